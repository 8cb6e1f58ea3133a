// x86 control words with C library and kernel headers: <fpu_control.h>, <fenv.h> and
// <asm/debugreg.h>.
#include <asm/debugreg.h>
#include <fenv.h>
#include <fpu_control.h>

#include "tests/examples/HeaderConstants.h"
#include "tests/examples/ShiftedConstant.h"

namespace flagmill {

namespace {
// Builds the table for two x86 control words, the x87 control word and debug register DR7, from
// header constants and from values typed in after the processor manual. The rounding field has two
// sets of names with equal values, so _FPU_RC_DOWN and FE_DOWNWARD are both 0x400. Zero has three
// names here, _FPU_SINGLE, _FPU_RC_NEAREST and FE_TONEAREST, which belong to two different fields.
constexpr std::string_view kX87ControlWord = "x86:x87 control";
// Breakpoint n has its enable bits at 2n and 2n+1, its R/W field at 16+4n and its LEN field at
// 18+4n. For n = 3 that gives L3 as 0x40, R/W3 as 0x30000000 and LEN3 as 0xC0000000.
constexpr std::string_view kDr7 = "x86:DR7";

// Makes an entry from a name and number written by hand, for fields such as "R/W0" that are no C
// identifier. No header backs the pair, so a changed value has to be checked against the manual.
constexpr THeaderConstant Documented(std::string_view section, std::string_view name,
                                     std::uint64_t value) {
    return THeaderConstant{section, name, value};
}
} // namespace

std::vector<THeaderConstant> X86ControlHeaderConstants() {
    // DR_LEN_ constants already sit two bits up, above the R/W bits, so one shift of 16 serves
    // both fields: DR_RW_WRITE, 1, becomes 0x10000 and DR_LEN_2, 4, becomes 0x40000. DR_RW_READ
    // and DR_LEN_4 fill their fields, so their values equal the masks R/W0 and LEN0.
    return {
        FLAGMILL_HEADER_CONSTANT(kX87ControlWord, _FPU_MASK_IM),
        FLAGMILL_HEADER_CONSTANT(kX87ControlWord, _FPU_MASK_DM),
        FLAGMILL_HEADER_CONSTANT(kX87ControlWord, _FPU_MASK_ZM),
        FLAGMILL_HEADER_CONSTANT(kX87ControlWord, _FPU_MASK_OM),
        FLAGMILL_HEADER_CONSTANT(kX87ControlWord, _FPU_MASK_UM),
        FLAGMILL_HEADER_CONSTANT(kX87ControlWord, _FPU_MASK_PM),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, _FPU_SINGLE),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, _FPU_DOUBLE),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, _FPU_EXTENDED),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, _FPU_RC_NEAREST),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, FE_TONEAREST),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, _FPU_RC_DOWN),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, FE_DOWNWARD),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, _FPU_RC_UP),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, FE_UPWARD),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, _FPU_RC_ZERO),
        FLAGMILL_HEADER_VALUE(kX87ControlWord, FE_TOWARDZERO),

        // Intel 64 and IA-32 Architectures Software Developer's Manual, Volume 3B, section 18.2.4
        // "Debug Control Register (DR7)"; the aliases and breakpoint 0's field values come from
        // <asm/debugreg.h>.
        Documented(kDr7, "L0", 1),
        FLAGMILL_HEADER_CONSTANT(kDr7, DR_LOCAL_ENABLE),
        Documented(kDr7, "G0", 2),
        FLAGMILL_HEADER_CONSTANT(kDr7, DR_GLOBAL_ENABLE),
        Documented(kDr7, "L1", 4),
        Documented(kDr7, "G1", 8),
        Documented(kDr7, "L2", 0x10),
        Documented(kDr7, "G2", 0x20),
        Documented(kDr7, "L3", 0x40),
        Documented(kDr7, "G3", 0x80),
        Documented(kDr7, "LE", 0x100),
        FLAGMILL_HEADER_CONSTANT(kDr7, DR_LOCAL_SLOWDOWN),
        Documented(kDr7, "GE", 0x200),
        FLAGMILL_HEADER_CONSTANT(kDr7, DR_GLOBAL_SLOWDOWN),
        Documented(kDr7, "RTM", 0x800),
        Documented(kDr7, "GD", 0x2000),
        Documented(kDr7, "R/W0", 0x30000),
        FLAGMILL_SHIFTED_CONSTANT(kDr7, DR_RW_EXECUTE, DR_CONTROL_SHIFT),
        FLAGMILL_HEADER_VALUE(kDr7, DR_RW_EXECUTE),
        FLAGMILL_SHIFTED_CONSTANT(kDr7, DR_RW_WRITE, DR_CONTROL_SHIFT),
        FLAGMILL_SHIFTED_CONSTANT(kDr7, DR_RW_READ, DR_CONTROL_SHIFT),
        Documented(kDr7, "LEN0", 0xC0000),
        FLAGMILL_SHIFTED_CONSTANT(kDr7, DR_LEN_1, DR_CONTROL_SHIFT),
        FLAGMILL_HEADER_VALUE(kDr7, DR_LEN_1),
        FLAGMILL_SHIFTED_CONSTANT(kDr7, DR_LEN_2, DR_CONTROL_SHIFT),
        FLAGMILL_SHIFTED_CONSTANT(kDr7, DR_LEN_4, DR_CONTROL_SHIFT),
        FLAGMILL_SHIFTED_CONSTANT(kDr7, DR_LEN_8, DR_CONTROL_SHIFT),
        Documented(kDr7, "R/W1", 0x300000),
        Documented(kDr7, "LEN1", 0xC00000),
        Documented(kDr7, "R/W2", 0x3000000),
        Documented(kDr7, "LEN2", 0xC000000),
        Documented(kDr7, "R/W3", 0x30000000),
        Documented(kDr7, "LEN3", 0xC0000000),
    };
}

} // namespace flagmill
