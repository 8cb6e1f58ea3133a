// For any group, however its names are chosen (bars, blanks, numbers, "Bit n",
// names shared by bits, values and combinations, overlapping fields), every
// word written as names reads back as the word, and an expression read,
// written and read again keeps its word.
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "definitions/FlagWord.h"
#include "definitions/IniFlagGroup.h"

namespace flagmill {
namespace {

using TRandom = std::mt19937_64;

// The names are picked to be mistaken for something else: for a number, for another bit's "Bit n",
// for two names because of a bar, or for a shorter name because of blanks at the ends. A new kind
// of awkward name belongs here, and the tests below will draw it.
const std::vector<std::string>& NamePool() {
    static const std::vector<std::string> pool = {
        "A",      "B",      "O_RDONLY", "Reserved", "A|B",   "|",   " X",      "X ",    " ",
        "",       "16",     "0x10",     "$4",       "0",     "-1",  "1f",      "Bit 7", "Bit 1",
        "Bit 40", "Bit 64", "\xC3\xA9", "A B",      "09",    "0b2", "SIGCHLD", "ff",    "\t",
        "0644",   "7UL",    "Bit 07",   "$",        "NAME|", "+3"};
    return pool;
}

// The remainder runs from 0 to 99, so 0 percent never holds and 100 always does. Each call uses up
// one draw, so adding or removing a call changes everything generated after it from the same seed.
bool Chance(TRandom& random, int percent) {
    return static_cast<int>(random() % 100) < percent;
}

std::string RandomName(TRandom& random) {
    if (Chance(random, 70)) {
        return NamePool()[random() % NamePool().size()];
    }
    // The letters are those that make up bars, number prefixes and "Bit", so short random strings
    // often come close to a meaningful one. The length is 0 to 4, so the name can be empty.
    static const std::string letters = "AB|$0x1 -9Bit";
    std::string name;
    for (std::size_t n = random() % 5; n > 0; --n) {
        name += letters[random() % letters.size()];
    }
    return name;
}

TNameList RandomNames(TRandom& random) {
    TNameList names;
    // There are one or two names, never an empty list, though a name itself may be empty or repeat
    // the other.
    for (std::size_t n = 1 + random() % 2; n > 0; --n) {
        names.push_back(RandomName(random));
    }
    return names;
}

// A mask of a few bits, often next to each other as fields are.
std::uint32_t RandomMask(TRandom& random) {
    if (Chance(random, 10)) {
        return 0;
    }
    if (Chance(random, 60)) {
        const unsigned width = 1 + static_cast<unsigned>(random() % 8);
        // The shift stops where the run still fits 32 bits. A width of 8 allows shifts 0 to 24,
        // and the last gives 0xFF000000.
        const unsigned shift = static_cast<unsigned>(random() % (33 - width));
        return static_cast<std::uint32_t>(((std::uint64_t{1} << width) - 1) << shift);
    }
    std::uint32_t mask = 0;
    // Up to three bits are drawn and may coincide, so the mask can hold fewer, or none at all.
    for (std::size_t n = random() % 4; n > 0; --n) {
        mask |= std::uint32_t{1} << (random() % 32);
    }
    return mask;
}

// Built by hand, so that it holds what a file's reading would skip too.
TFlagGroup RandomGroup(TRandom& random) {
    // Captions start as the defaults, and those not replaced below stay "Bit n", which random
    // names can then clash with.
    TFlagGroup group = FlagGroupOfCaptions(UnnamedGroup());
    for (int bit = 1; bit <= kBitCount; ++bit) {
        if (Chance(random, 60)) {
            group.captions[static_cast<std::size_t>(bit)] = RandomName(random);
        }
        if (Chance(random, 15)) {
            group.aliases[static_cast<std::size_t>(bit)] = RandomNames(random);
        }
    }
    // Masks are drawn independently, so fields may overlap each other or hold no bit.
    for (std::size_t f = random() % 4; f > 0; --f) {
        TFlagField field{RandomMask(random), RandomName(random), {}};
        for (std::size_t v = random() % 5; v > 0; --v) {
            // Most values are cut to the mask, but about 15 in 100 keep all their bits and can lie
            // outside it, which a file's reading would reject.
            const auto value = static_cast<std::uint32_t>(random());
            field.values.push_back(
                {Chance(random, 85) ? value & field.mask : value, RandomNames(random)});
        }
        group.fields.push_back(field);
    }
    for (std::size_t c = random() % 4; c > 0; --c) {
        group.combinations.push_back({RandomMask(random), RandomNames(random)});
    }
    return group;
}

// Words made of the group's own parts as well as random bits.
std::uint64_t RandomWord(TRandom& random, const TFlagGroup& group, int width) {
    std::uint64_t word = 0;
    if (Chance(random, 30)) {
        word = random();
    }
    for (const TFlagField& field : group.fields) {
        if (!field.values.empty() && Chance(random, 50)) {
            // The field's bits are cleared before the value goes in: with mask 6 and value 4, the
            // word 3 becomes 1 and then 5. The mask is widened before it is inverted; inverting it
            // at 32 bits would clear the upper half of the word as well.
            word = (word & ~std::uint64_t{field.mask}) |
                   field.values[random() % field.values.size()].value;
        }
    }
    for (const TCombination& combination : group.combinations) {
        if (Chance(random, 40)) {
            word |= combination.mask;
        }
    }
    if (Chance(random, 20)) {
        word |= std::uint64_t{1} << (random() % 64);
    }
    // For a 32-bit word the upper half is cut off, since the steps above can set bits there.
    return width == 64 ? word : word & 0xFFFFFFFFU;
}

// A text of terms a user might paste: the group's names, numbers, "Bit n".
std::string RandomExpression(TRandom& random, const TFlagGroup& group) {
    std::string text;
    for (std::size_t n = 1 + random() % 5; n > 0; --n) {
        if (!text.empty()) {
            text += Chance(random, 50) ? " | " : "|";
        }
        switch (random() % 4) {
        case 0:
            text += group.captions[1 + random() % kBitCount];
            break;
        case 1:
            text += RandomName(random);
            break;
        case 2:
            // The digits are decimal but read as hexadecimal after the $, so "$100" means 256. Any
            // decimal digits are also valid hexadecimal ones.
            text += "$" + std::to_string(random() % 100000);
            break;
        default:
            text += "Bit " + std::to_string(1 + random() % 64);
            break;
        }
    }
    return text;
}

// The first loop goes from word to text and back, the second from an expression to a word, to text
// and back. The failure count belongs to the caller and carries over from group to group, so one
// fault ends the run after five reports instead of thousands.
void ExpectRoundTrips(const TFlagWord& flagWord, const TFlagGroup& group, TRandom& random,
                      int& failures) {
    for (int i = 0; i < 100 && failures < 5; ++i) {
        const std::uint64_t word = RandomWord(random, group, flagWord.Width());
        const std::string text = flagWord.Format(word);
        const TExpressionReading reading = flagWord.Read(text);
        // The word alone is not enough: text that Format wrote must also be understood in full.
        if (!reading.Understood() || reading.word != word) {
            ++failures;
            ADD_FAILURE() << word << " written as \"" << text << "\" reads as " << reading.word
                          << ": " << DescribeBadTerms(reading);
        }
    }
    for (int i = 0; i < 50 && failures < 5; ++i) {
        const std::string expression = RandomExpression(random, group);
        const TExpressionReading first = flagWord.Read(expression);
        // A random expression may well be nonsense, so one that is not understood is skipped. Only
        // the text written from its word has to read back.
        if (!first.Understood()) {
            continue;
        }
        const std::string text = flagWord.Format(first.word);
        const TExpressionReading again = flagWord.Read(text);
        if (!again.Understood() || again.word != first.word) {
            ++failures;
            ADD_FAILURE() << "\"" << expression << "\" reads as " << first.word << ", written as \""
                          << text << "\" reads as " << again.word;
        }
    }
}

TEST(FlagWordPropertyTest, any_group_reads_back_every_word_it_writes) {
    TRandom random(20261216); // fixed, so that a failure repeats
    int failures = 0;
    for (int g = 0; g < 400 && failures < 5; ++g) {
        const TFlagGroup group = RandomGroup(random);
        ExpectRoundTrips(TFlagWord(group), group, random, failures);
    }
}

TEST(FlagWordPropertyTest, any_pair_of_groups_reads_back_every_64_bit_word_it_writes) {
    TRandom random(6403);
    int failures = 0;
    for (int g = 0; g < 200 && failures < 5; ++g) {
        const TFlagGroup low = RandomGroup(random);
        const TFlagGroup upper = RandomGroup(random);
        // Both halves draw from the same names, so they can clash across the word. Words are built
        // from the low group's parts; bits of the upper half come from the random parts of
        // RandomWord.
        ExpectRoundTrips(TFlagWord(low, upper), low, random, failures);
    }
}

// The same group written as a section, so that its reading meets the names too.
std::string SectionOf(const TFlagGroup& group) {
    std::string text = "[CodeBases]\nK=\n[K:G]\n";
    auto quoted = [](const std::string& value) { return "\"" + value + "\""; };
    // A bar inside a name is not escaped, so "A|B" goes out as two names. An empty first name
    // leaves the line empty and gets no bar after it: "" and "A" are written as just "A".
    auto joined = [&](const TNameList& names) {
        std::string line;
        for (const std::string& name : names) {
            line += (line.empty() ? "" : "|") + name;
        }
        return quoted(line);
    };
    for (int bit = 1; bit <= kBitCount; ++bit) {
        const auto b = static_cast<std::size_t>(bit);
        text += "Bit" + std::to_string(bit) + "=" + quoted(group.captions[b]) + "\n";
        if (!group.aliases[b].empty()) {
            text += "Alias" + std::to_string(bit) + "=" + joined(group.aliases[b]) + "\n";
        }
    }
    for (std::size_t f = 0; f < group.fields.size(); ++f) {
        // Entries count from 1 in the file and from 0 in the vector. Masks and values are written
        // in decimal, which the reader takes without a prefix.
        const std::string key = "Field" + std::to_string(f + 1);
        text +=
            key + "=" + std::to_string(group.fields[f].mask) + " " + group.fields[f].name + "\n";
        for (const TFieldValue& value : group.fields[f].values) {
            text += key + "." + std::to_string(value.value) + "=" + joined(value.names) + "\n";
        }
    }
    for (std::size_t c = 0; c < group.combinations.size(); ++c) {
        text += "Combination" + std::to_string(c + 1) + "=" +
                std::to_string(group.combinations[c].mask) + " " +
                joined(group.combinations[c].names) + "\n";
    }
    return text;
}

TEST(FlagWordPropertyTest, any_section_read_from_a_file_reads_back_every_word_it_writes) {
    TRandom random(1712);
    int failures = 0;
    for (int g = 0; g < 200 && failures < 5; ++g) {
        // The group under test is the one read back, not the random one. Reading skips bad entries
        // and may split names, so words and expressions have to be drawn from what it kept.
        const TFlagGroup group =
            ReadFlagGroup(TIniSnapshot::OfBytes(SectionOf(RandomGroup(random))), "K:G");
        ExpectRoundTrips(TFlagWord(group), group, random, failures);
    }
}

} // namespace
} // namespace flagmill
