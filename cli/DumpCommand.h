#pragma once
// --dump: memory dumps as debuggers print them, decoded register by register.
//
// A dump line is an address, a colon and 32-bit words in hex, the words
// lying at the address and every 4 bytes after it:
//
//   0x40023800 <RCC>:\t0x03008883\t0x00000000     (gdb's x/Nxw)
//   0x40023800: 03008883 00000000                 (OpenOCD's mdw)
//
// The address may have "0x" or not, and a "<symbol+offset>" before the colon;
// a word may have "0x" or not. Words are little-endian, as the Cortex-M cores
// these dumps come from are: the register at the word's address takes its low
// bits, one at address + 1 the next byte, and so on, so a word covers every
// 8-bit and 16-bit register whose bytes lie in it. A 64-bit register takes
// the word at its address and the next one, when the dump gives both in a row.
//
// Each register the words cover gives one line, in the order of the words:
// "ADDRESS<tab>PERIPHERAL:REGISTER<tab>EXPRESSION". Words on which no
// register starts are counted on standard error, as are lines that hold no
// dump (a debugger's prompt, a blank line), which are passed over. A word
// that is not hex ends its line with a message naming the line and quoting
// at most 80 characters; the exit code is then 1. A line longer than
// kWholeLineBytes is passed over with a message.

#include <ostream>
#include <string>

#include "definitions/Definitions.h"

#include "cli/LineInput.h"

namespace flagmill {

// The words of in, decoded with the registers of an SVD file.
int DumpWords(const TDefinitions& definitions, const TChunkReader& in, std::ostream& out,
              std::ostream& err);

// The same, with the file named on the command line (the whole file is read).
int DumpWords(const std::string& fileName, const TChunkReader& in, std::ostream& out,
              std::ostream& err);

} // namespace flagmill
