#pragma once
// A vector group of an INI definitions file as the model of its word
// (FlagGroup.h): the bit names the boxes show (Bit1 to Bit32, read as ever),
// and the entries a reader that knows only those keys passes over: aliases,
// fields with named values, named combinations, and the group that holds the
// word's bits 32 to 63.
//
// The entries, in a section [Code base:Group] (numbers in any form that
// ReadNumberLiteral reads; "|" separates a name from its aliases):
//
//   Bit5=O_ASYNC                 bit 5's caption and first name, as ever
//   Alias5=FASYNC                further names of bit 5 (Alias1 to Alias32)
//   Field1=$3 O_ACCMODE          field 1: its mask, then its own name (optional)
//   Field1.0=O_RDONLY            a named value of field 1, positioned within
//   Field1.1=O_WRONLY            the mask as the word holds it; zero too
//   Combination1=$101000 O_SYNC  a name for a set of two or more bits; within
//                                a field, its bits are a value the field holds
//                                (Combination1=$4100001 PER_SVR4: a domain and
//                                two flags)
//   Zero=PROT_NONE               the name of the word 0, for words of
//                                independent flags that have no field
//   Upper=capabilities 32-63     the group of this code base that holds bits
//                                32 to 63 of the same 64-bit word
//   Where=open(flags) | /proc/self/fdinfo/FD flags
//                                the places where a programmer meets the
//                                word: calls and their arguments or fields,
//                                files, registers; found by --find
//   OctalBits=$1FF               the bits that --format strace writes as one
//                                octal number, as traces write a mode (0644)
//   TraceStyle=shifts            how --format strace writes the bits: shifts,
//                                each as 1<<NAME (names of bit numbers, as
//                                capabilities); signals, as a signal set
//                                ([HUP INT], SIG left out)
//
// A bad entry (a field overlapping an earlier one, a combination wholly within
// fields, a value outside its mask, a name that another bit, value or combination of the
// group already has, a number that does not read) is skipped, and the rest of
// the group stands; problems says which and why.

#include <string_view>

#include "definitions/FlagGroup.h"
#include "definitions/IniSnapshot.h"

namespace flagmill {

// The group of section "<code base>:<group>" in one version of the file. An
// absent section gives the default captions and nothing else.
TFlagGroup ReadFlagGroup(const TIniSnapshot& file, std::string_view section);

} // namespace flagmill
