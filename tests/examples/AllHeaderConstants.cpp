/*
 * Joins the tables of header constants into one vector by calling a list of functions that take no
 * arguments and each return a table of their own. The tables are appended in the order of the
 * list, and nothing is sorted or dropped on the way. No state is kept, so each call builds the
 * whole vector again.
 */
#include "tests/examples/HeaderConstants.h"

namespace flagmill {

// A new table function has to be named in this list as well as written, or its constants are
// absent from the result.
std::vector<THeaderConstant> AllHeaderConstants() {
    std::vector<THeaderConstant> all;
    // The braces hold plain function names, which decay to pointers. They must all have the same
    // signature, or the type of the list can't be deduced.
    for (const auto part : {CLibraryHeaderConstants,
                            KernelHeaderConstants,
                            ProcessHeaderConstants,
                            SignalHeaderConstants,
                            CapabilityHeaderConstants,
                            KernelFileHeaderConstants,
                            CLibraryFileHeaderConstants,
                            TerminalHeaderConstants,
                            KernelTerminalHeaderConstants,
                            NetworkHeaderConstants,
                            KernelNetworkHeaderConstants,
                            MemoryHeaderConstants,
                            EventHeaderConstants,
                            ElfHeaderConstants,
                            CpuHeaderConstants,
                            PciHeaderConstants,
                            DeviceHeaderConstants,
                            DocumentedRegisterConstants,
                            IoUringHeaderConstants,
                            PerfHeaderConstants,
                            SecurityHeaderConstants,
                            KernelFileSystemHeaderConstants,
                            KernelProcessHeaderConstants,
                            KernelMemoryHeaderConstants,
                            KernelSocketHeaderConstants,
                            CLibrarySystemHeaderConstants,
                            CpuFeatureConstants,
                            PciCapabilityHeaderConstants,
                            DeviceBusHeaderConstants,
                            VideoHeaderConstants,
                            UsbHeaderConstants,
                            ElfPropertyHeaderConstants,
                            X86ControlHeaderConstants,
                            DocumentedWordConstants}) {
        // The named copy is needed: begin() and end() below must belong to the same vector, and
        // two calls of part() would return two different ones.
        const std::vector<THeaderConstant> constants = part();
        all.insert(all.end(), constants.begin(), constants.end());
    }
    return all;
}

} // namespace flagmill
