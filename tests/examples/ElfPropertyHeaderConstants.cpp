// ELF words beyond the section, segment and dynamic flags: the C library's <elf.h>.
#include <elf.h>

#include "tests/examples/HeaderConstants.h"
#include "tests/examples/ShiftedConstant.h"

namespace flagmill {

namespace {
// Bits are numbered afresh within each word, so a value means something only together with its
// section: 1 is IBT here but BTI in the AArch64 feature_1 word.
constexpr std::string_view kX86Feature1 = "ELF:x86 feature_1";
// The four ISA levels are separate bits (1, 2, 4, 8) and not a running level number, so a word can
// carry several at once, such as 3 for baseline and V2.
constexpr std::string_view kX86Isa1 = "ELF:x86 ISA_1";
constexpr std::string_view kAarch64Feature1 = "ELF:AArch64 feature_1";
// One byte holding two numbers: the symbol type in the low four bits and the binding in the high
// four. Types therefore go in as the header gives them, while bindings are shifted left by 4:
// STB_WEAK is 2 and stands in the byte as 0x20. Unshifted it would equal STT_FUNC.
constexpr std::string_view kStInfoSymbol = "ELF:st_info (symbol)";
// Visibility is a number in the low two bits, so STV_PROTECTED (3) is a value of its own and not
// STV_INTERNAL (1) with STV_HIDDEN (2). The AArch64 flag is a separate bit, 0x80, of the same
// byte.
constexpr std::string_view kStOtherSymbol = "ELF:st_other (symbol)";
constexpr std::string_view kSectionGroupFlags = "ELF:section group";
constexpr std::string_view kSyminfoFlags = "ELF:Syminfo";
// Single-bit flags surround a two-bit float ABI field with mask 6, whose values are 0, 2, 4 and 6.
// Quad (6) equals the mask itself, and soft is 0, so it shows as no set bit.
constexpr std::string_view kRiscVEFlags = "ELF:RISC-V e_flags";
// The top byte holds the EABI version as a number under EF_ARM_EABIMASK: version 5 is 0x05000000,
// which shares bits with versions 1 and 4. The lower flags are independent bits.
constexpr std::string_view kArmEFlags = "ELF:ARM e_flags";
constexpr std::string_view kLiblistLFlags = "ELF:liblist l_flags";
} // namespace

std::vector<THeaderConstant> ElfPropertyHeaderConstants() {
    // Single-bit flags go through FLAGMILL_HEADER_CONSTANT; masks and the values of numeric
    // fields, zero included, go through FLAGMILL_HEADER_VALUE. STB_LOCAL is 0, so its shifted and
    // plain entries denote the same value.
    return {
        FLAGMILL_HEADER_CONSTANT(kX86Feature1, GNU_PROPERTY_X86_FEATURE_1_IBT),
        FLAGMILL_HEADER_CONSTANT(kX86Feature1, GNU_PROPERTY_X86_FEATURE_1_SHSTK),

        FLAGMILL_HEADER_CONSTANT(kX86Isa1, GNU_PROPERTY_X86_ISA_1_BASELINE),
        FLAGMILL_HEADER_CONSTANT(kX86Isa1, GNU_PROPERTY_X86_ISA_1_V2),
        FLAGMILL_HEADER_CONSTANT(kX86Isa1, GNU_PROPERTY_X86_ISA_1_V3),
        FLAGMILL_HEADER_CONSTANT(kX86Isa1, GNU_PROPERTY_X86_ISA_1_V4),

        FLAGMILL_HEADER_CONSTANT(kAarch64Feature1, GNU_PROPERTY_AARCH64_FEATURE_1_BTI),
        FLAGMILL_HEADER_CONSTANT(kAarch64Feature1, GNU_PROPERTY_AARCH64_FEATURE_1_PAC),

        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_NOTYPE),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_OBJECT),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_FUNC),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_SECTION),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_FILE),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_COMMON),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_TLS),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STT_GNU_IFUNC),
        FLAGMILL_SHIFTED_CONSTANT(kStInfoSymbol, STB_LOCAL, 4),
        FLAGMILL_HEADER_VALUE(kStInfoSymbol, STB_LOCAL),
        FLAGMILL_SHIFTED_CONSTANT(kStInfoSymbol, STB_GLOBAL, 4),
        FLAGMILL_SHIFTED_CONSTANT(kStInfoSymbol, STB_WEAK, 4),
        FLAGMILL_SHIFTED_CONSTANT(kStInfoSymbol, STB_GNU_UNIQUE, 4),

        FLAGMILL_HEADER_VALUE(kStOtherSymbol, STV_DEFAULT),
        FLAGMILL_HEADER_VALUE(kStOtherSymbol, STV_INTERNAL),
        FLAGMILL_HEADER_VALUE(kStOtherSymbol, STV_HIDDEN),
        FLAGMILL_HEADER_VALUE(kStOtherSymbol, STV_PROTECTED),
        FLAGMILL_HEADER_CONSTANT(kStOtherSymbol, STO_AARCH64_VARIANT_PCS),

        FLAGMILL_HEADER_CONSTANT(kSectionGroupFlags, GRP_COMDAT),

        FLAGMILL_HEADER_CONSTANT(kSyminfoFlags, SYMINFO_FLG_DIRECT),
        FLAGMILL_HEADER_CONSTANT(kSyminfoFlags, SYMINFO_FLG_PASSTHRU),
        FLAGMILL_HEADER_CONSTANT(kSyminfoFlags, SYMINFO_FLG_COPY),
        FLAGMILL_HEADER_CONSTANT(kSyminfoFlags, SYMINFO_FLG_LAZYLOAD),

        FLAGMILL_HEADER_CONSTANT(kRiscVEFlags, EF_RISCV_RVC),
        FLAGMILL_HEADER_VALUE(kRiscVEFlags, EF_RISCV_FLOAT_ABI),
        FLAGMILL_HEADER_VALUE(kRiscVEFlags, EF_RISCV_FLOAT_ABI_SOFT),
        FLAGMILL_HEADER_VALUE(kRiscVEFlags, EF_RISCV_FLOAT_ABI_SINGLE),
        FLAGMILL_HEADER_VALUE(kRiscVEFlags, EF_RISCV_FLOAT_ABI_DOUBLE),
        FLAGMILL_HEADER_VALUE(kRiscVEFlags, EF_RISCV_FLOAT_ABI_QUAD),
        FLAGMILL_HEADER_CONSTANT(kRiscVEFlags, EF_RISCV_RVE),
        FLAGMILL_HEADER_CONSTANT(kRiscVEFlags, EF_RISCV_TSO),

        FLAGMILL_HEADER_CONSTANT(kArmEFlags, EF_ARM_ABI_FLOAT_SOFT),
        FLAGMILL_HEADER_CONSTANT(kArmEFlags, EF_ARM_ABI_FLOAT_HARD),
        FLAGMILL_HEADER_CONSTANT(kArmEFlags, EF_ARM_LE8),
        FLAGMILL_HEADER_CONSTANT(kArmEFlags, EF_ARM_BE8),
        FLAGMILL_HEADER_VALUE(kArmEFlags, EF_ARM_EABIMASK),
        FLAGMILL_HEADER_VALUE(kArmEFlags, EF_ARM_EABI_UNKNOWN),
        FLAGMILL_HEADER_VALUE(kArmEFlags, EF_ARM_EABI_VER1),
        FLAGMILL_HEADER_VALUE(kArmEFlags, EF_ARM_EABI_VER2),
        FLAGMILL_HEADER_VALUE(kArmEFlags, EF_ARM_EABI_VER3),
        FLAGMILL_HEADER_VALUE(kArmEFlags, EF_ARM_EABI_VER4),
        FLAGMILL_HEADER_VALUE(kArmEFlags, EF_ARM_EABI_VER5),

        FLAGMILL_HEADER_CONSTANT(kLiblistLFlags, LL_EXACT_MATCH),
        FLAGMILL_HEADER_CONSTANT(kLiblistLFlags, LL_IGNORE_INT_VER),
        FLAGMILL_HEADER_CONSTANT(kLiblistLFlags, LL_REQUIRE_MINOR),
        FLAGMILL_HEADER_CONSTANT(kLiblistLFlags, LL_EXPORTS),
        FLAGMILL_HEADER_CONSTANT(kLiblistLFlags, LL_DELAY_LOAD),
        FLAGMILL_HEADER_CONSTANT(kLiblistLFlags, LL_DELTA),
    };
}

} // namespace flagmill
