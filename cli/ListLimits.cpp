/*
 * Words the notices about list entries that lie out of reach. Both public functions start from a
 * TListReach, say nothing when its Missing count is 0, and otherwise join the count, the place
 * where the list ended and what follows from it into one sentence.
 */
#include "cli/ListLimits.h"

namespace flagmill {

namespace {

// The two forms carry the verb as well as the noun, so that both agree with the count: 1 gives "1
// key lies" and 3 gives "3 keys lie".
std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Where a list ended: its bytes ran out, or an empty name ended it.
std::string ListEnd(const TListReach& reach, const char* list, const char* emptyName) {
    if (reach.end == TListEnd::EmptyName) {
        return std::string("the ") + emptyName + " that ends the " + list;
    }
    return "the " + std::to_string(kIniNameListBytes) + " bytes of the " + list;
}

} // namespace

std::vector<std::string> DescribeFileLimits(const TGroupDirectory& directory) {
    std::vector<std::string> sentences;
    const TListReach& sections = directory.SectionReach();
    if (sections.Missing() > 0) {
        const bool one = sections.Missing() == 1;
        sentences.push_back(Counted(sections.Missing(), "section lies", "sections lie") + " past " +
                            ListEnd(sections, "section list", "empty section name") + "; " +
                            (one ? "its group" : "their groups") + " cannot be reached" +
                            (sections.lastCut ? ", and the name cut short there is left out" : ""));
    }
    // Checked apart from the sections, so a file can get both sentences, the one on sections
    // first.
    const TListReach& codeBases = directory.CodeBaseReach();
    if (codeBases.Missing() > 0) {
        sentences.push_back(
            "CodeBases: " + Counted(codeBases.Missing(), "code base lies", "code bases lie") +
            " past " + ListEnd(codeBases, "key list", "entry without a key") + "; " +
            (codeBases.Missing() == 1 ? "it is" : "they are") + " not listed");
    }
    return sentences;
}

std::string DescribeKeyLimit(const TListReach& reach) {
    if (reach.Missing() == 0) {
        return {};
    }
    return Counted(reach.Missing(), "key lies", "keys lie") + " past " +
           ListEnd(reach, "key list", "entry without a key") +
           "; of those, only Bit1 to Bit32 and Upper are read";
}

} // namespace flagmill
