#pragma once
// The program as main runs it: the command line on argv, standard input,
// output and error, then the window's program when the window opens.

namespace flagmill {

int RunProgram(int argc, char** argv);

} // namespace flagmill
