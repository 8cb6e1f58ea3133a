#pragma once
// The small definitions file the tests share: two code bases, three vector
// groups, a few named bits (bits 3 to 31 of "Process flags" stay unnamed).

namespace flagmill::test {

inline constexpr const char* kExampleDefinitions = "[CodeBases]\n"
                                                   "Kernel=\n"
                                                   "Network=1\n"
                                                   "[Kernel:Process flags]\n"
                                                   "Bit1=Running\n"
                                                   "Bit2=Sleeping\n"
                                                   "Bit32=Zombie\n"
                                                   "[Kernel:Memory flags]\n"
                                                   "Bit1=Dirty\n"
                                                   "[Network:Link state]\n"
                                                   "Bit1=Up\n";

} // namespace flagmill::test
