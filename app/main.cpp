// The one command users type. It links no toolkit: the commands run here,
// and the window's program takes over when the window opens.
#include "cli/ProgramMain.h"

int main(int argc, char** argv) {
    return flagmill::RunProgram(argc, argv);
}
