// Every path that changes the word leads to the same state: random sequences
// of box clicks, Enter in a number field, Paste Names, field edits and
// expression edits over the shipped library's groups and over SVD registers
// (a small file of the repository, and the vendors' files beside a
// developer's checkout), each followed by a
// check of the boxes, the three texts, the expression and the fields against
// the word as the definitions' own model writes it (the command line's
// --decode). The word each step should give is worked out here, apart from
// the window.
#include <charconv>
#include <random>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "definitions/BitNames.h"
#include "definitions/Definitions.h"
#include "definitions/FlagGroup.h"
#include "definitions/FlagWord.h"
#include "definitions/IniFile.h"
#include "definitions/IniFlagGroup.h"
#include "tests/app/NamesPanelFixture.h"
#include "tests/definitions/SvdFiles.h"
#include "toolkit/ClipboardText.h"

namespace flagmill::test {
namespace {

constexpr int kSteps = 600;
constexpr int kStepsPerGroup = 12;
constexpr int kStepsPerSvdFile = 240;

struct TGroupCase {
    std::string codeBase;
    std::string group;
    TFlagGroup low;
    std::optional<TFlagGroup> upper;
};

// Every register of an SVD file's peripherals, as the window lists them.
std::vector<TGroupCase> RegistersOf(const std::string& bytes) {
    const TDefinitions definitions = TDefinitions::OfBytes(bytes);
    std::vector<TGroupCase> cases;
    for (const std::string& peripheral : definitions.CodeBaseList()) {
        const std::vector<std::string> registers = definitions.GroupList(peripheral);
        for (std::size_t i = 1; i < registers.size(); ++i) {
            cases.push_back({peripheral, registers[i], definitions.Group(peripheral, registers[i]),
                             std::nullopt});
        }
    }
    return cases;
}

std::vector<TGroupCase> LibraryGroups() {
    const TIniFile file("Nibwick.ini");
    const TIniSnapshot snapshot = file.Snapshot();
    std::vector<TGroupCase> cases;
    const std::vector<std::string> sections = snapshot.ReadSectionNames();
    for (const std::string& codeBase : CodeBaseList(snapshot)) {
        if (codeBase == kNoneEntry) {
            continue;
        }
        const std::vector<std::string> groups = VectorGroupList(sections, codeBase);
        for (std::size_t i = 1; i < groups.size(); ++i) {
            TGroupCase entry{codeBase, groups[i],
                             ReadFlagGroup(snapshot, codeBase + ":" + groups[i]), std::nullopt};
            const std::string& upper = entry.low.upperGroup;
            if (!upper.empty() && upper != groups[i] &&
                std::find(groups.begin() + 1, groups.end(), upper) != groups.end()) {
                entry.upper = ReadFlagGroup(snapshot, codeBase + ":" + upper);
            }
            cases.push_back(std::move(entry));
        }
    }
    return cases;
}

// The fields as the word holds them: each group's fields, the upper one's
// shifted by 32, an overlapping one left out.
struct TFieldSpec {
    std::uint64_t mask = 0;
    int lsb = 0;
    std::vector<std::pair<std::uint64_t, std::string>> values; // as the word holds them
    const TFlagField* source = nullptr;
};

std::vector<TFieldSpec> FieldsOf(const TGroupCase& entry) {
    std::vector<TFieldSpec> fields;
    std::uint64_t taken = 0;
    const auto add = [&](const TFlagGroup& group, int shift) {
        for (const TFlagField& field : group.fields) {
            const std::uint64_t mask = std::uint64_t{field.mask} << shift;
            if (mask == 0 || (mask & taken) != 0) {
                continue;
            }
            taken |= mask;
            TFieldSpec expected{mask, 0, {}, &field};
            while (((mask >> expected.lsb) & 1U) == 0) {
                ++expected.lsb;
            }
            for (const TFieldValue& value : field.values) {
                // A register's value typed by name: one that names one value.
                const bool unique =
                    !group.registerFields ||
                    (value.dontCare == 0 &&
                     std::count_if(field.values.begin(), field.values.end(),
                                   [&](const TFieldValue& other) {
                                       return other.value == value.value ||
                                              (!other.names.empty() && !value.names.empty() &&
                                               other.names.front() == value.names.front());
                                   }) == 1);
                if (!value.names.empty() && unique) {
                    expected.values.emplace_back(std::uint64_t{value.value} << shift,
                                                 value.names.front());
                }
            }
            fields.push_back(std::move(expected));
        }
    };
    add(entry.low, 0);
    if (entry.upper) {
        add(*entry.upper, 32);
    }
    return fields;
}

QString Decimal(std::uint64_t word) {
    return QString::number(word);
}

QString Hex(std::uint64_t word) {
    return QLatin1Char('$') + QString::number(word, 16).toUpper();
}

QString Binary(std::uint64_t word, int width) {
    return word == 0 ? QString(width, QLatin1Char('0')) : QString::number(word, 2);
}

class NamesPanelPropertyTest : public NamesPanelTest {
protected:
    std::mt19937_64 random_{20270103};

    std::uint64_t RandomWord(int width) {
        const std::uint64_t word = random_();
        // Sparse words as often as dense ones, so that names and fields show.
        const std::uint64_t sparse = word & random_() & random_();
        const std::uint64_t chosen = (random_() % 2 == 0) ? word : sparse;
        return width == 64 ? chosen : chosen & ((std::uint64_t{1} << width) - 1);
    }

    void Drive(const std::vector<TGroupCase>& groups, int steps);
    void DriveSvdFile(const std::string& bytes, int steps) {
        WriteDefinitions(bytes);
        Reopen();
        Drive(RegistersOf(bytes), steps);
    }

    void Check(const TGroupCase& entry, const TFlagWord& reference, std::uint64_t word) {
        // The fields show 32 bits, or 64 with the panel on a 64-bit word.
        const int width = std::max(reference.Width(), 32);
        ASSERT_EQ(ShownWord(), word);
        EXPECT_EQ(Texts(), (WordTexts{Decimal(word), Hex(word), Binary(word, width)}));
        EXPECT_EQ(Expression().toStdString(), reference.Format(word));
        const std::vector<TFieldSpec> fields = FieldsOf(entry);
        const std::vector<QStringList> rows = Rows();
        ASSERT_GE(rows.size(), fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const TFieldSpec& field = fields[i];
            const std::uint64_t held = word & field.mask;
            EXPECT_EQ(rows[i].at(2), QString::number(held >> field.lsb)) << i;
            QString name;
            for (const auto& [value, valueName] : field.values) {
                if (value == held) {
                    name = QString::fromStdString(valueName);
                }
            }
            if (entry.low.registerFields) {
                // Don't-care bits and isDefault name values too.
                name = QString::fromStdString(FieldValueName(*field.source, held));
            }
            EXPECT_EQ(rows[i].at(3), name) << i;
        }
        // The rows after the fields are the combinations the word sets; each
        // is written in the expression.
        for (std::size_t i = fields.size(); i < rows.size(); ++i) {
            std::uint64_t mask = 0;
            const QByteArray hex = rows[i].at(0).mid(1).toLatin1();
            std::from_chars(hex.constData(), hex.constData() + hex.size(), mask, 16);
            EXPECT_EQ(word & mask, mask) << rows[i].join(QLatin1Char(' ')).toStdString();
        }
    }
};

TEST_F(NamesPanelPropertyTest, every_path_leads_to_the_state_the_words_decode_gives) {
    const std::vector<TGroupCase> groups = LibraryGroups();
    ASSERT_GT(groups.size(), 10U);
    Drive(groups, kSteps);
}

TEST_F(NamesPanelPropertyTest, every_path_leads_to_the_registers_decode_in_an_svd_file) {
    const std::string bytes =
        FileBytes(std::string(FLAGMILL_SOURCE_DIR) + "/tests/app/svd/window.svd");
    ASSERT_FALSE(bytes.empty());
    DriveSvdFile(bytes, kStepsPerSvdFile);
}

TEST_F(NamesPanelPropertyTest, every_path_leads_to_the_registers_decode_in_vendors_svd_files) {
    const std::optional<std::filesystem::path> dir = RealSvdDir();
    if (!dir) {
        GTEST_SKIP() << "the vendors' SVD files (../shared/svd) are not beside this checkout";
    }
    for (const std::string& name : RealSvdNames()) {
        SCOPED_TRACE(name);
        const std::string bytes = FileBytes(*dir / name);
        if (bytes.empty()) {
            continue;
        }
        DriveSvdFile(bytes, kStepsPerSvdFile);
        if (HasFailure()) {
            return;
        }
    }
}

void NamesPanelPropertyTest::Drive(const std::vector<TGroupCase>& groups, int steps) {
    ASSERT_FALSE(groups.empty());
    OpenPanel();
    std::uint64_t word = 0;
    const TGroupCase* entry = nullptr;
    std::optional<TFlagWord> reference;
    for (int step = 0; step < steps; ++step) {
        if (step % kStepsPerGroup == 0) {
            const TGroupCase* previous = entry;
            entry = &groups[random_() % groups.size()];
            ChooseGroup(entry->codeBase.c_str(), entry->group.c_str());
            reference = entry->upper ? TFlagWord(entry->low, *entry->upper) : TFlagWord(entry->low);
            // A code base change passes through "None", a 32-bit word, and a
            // narrower word has no upper bits: they are cleared.
            if (reference->Width() == 32 || previous == nullptr ||
                previous->codeBase != entry->codeBase) {
                word &= 0xFFFFFFFFU;
            }
            // A narrower register clears the bits it lacks.
            if (reference->Width() < 32) {
                word &= (std::uint64_t{1} << reference->Width()) - 1;
            }
        }
        const int width = reference->Width();
        const std::vector<TFieldSpec> fields = FieldsOf(*entry);
        const int path = static_cast<int>(random_() % 5);
        SCOPED_TRACE(testing::Message() << "step " << step << " path " << path << " group "
                                        << entry->codeBase << ":" << entry->group);
        switch (path) {
        case 0: { // a box click
            const int bit = static_cast<int>(random_() % static_cast<std::uint64_t>(width)) + 1;
            Box(bit)->click();
            word ^= std::uint64_t{1} << (bit - 1);
            break;
        }
        case 1: { // Enter in a number field
            const std::uint64_t typed = RandomWord(width);
            const int field = static_cast<int>(random_() % 3);
            const char* names[] = {"editDecimal", "editHex", "editBinary"};
            const QString texts[] = {Decimal(typed), Hex(typed),
                                     Binary(typed, std::max(width, 32))};
            EnterInField(names[field], texts[field]);
            word = typed;
            break;
        }
        case 2: { // Paste Names
            const std::uint64_t pasted = RandomWord(width);
            SetClipboardText(QString::fromStdString(reference->Format(pasted)));
            Control<QAction>("actPasteNames")->trigger();
            word = pasted;
            break;
        }
        case 3: { // a field edit, by name or by number
            if (fields.empty()) {
                Box(1)->click();
                word ^= 1U;
                break;
            }
            const std::size_t row = random_() % fields.size();
            const TFieldSpec& field = fields[row];
            const std::uint64_t width_mask = field.mask >> field.lsb;
            std::uint64_t value = random_() & width_mask;
            QString text = QString::number(value);
            if (!field.values.empty() && random_() % 2 == 0) {
                const auto& named = field.values[random_() % field.values.size()];
                value = named.first >> field.lsb;
                text = QString::fromStdString(named.second);
            } else if (random_() % 2 == 0) {
                text = Hex(value);
            }
            EditField(static_cast<int>(row), text);
            word = (word & ~field.mask) | ((value << field.lsb) & field.mask);
            break;
        }
        default: { // an expression typed into the line
            const std::uint64_t typed = RandomWord(width);
            EnterExpression(QString::fromStdString(reference->Format(typed)));
            word = typed;
            break;
        }
        }
        Check(*entry, *reference, word);
        if (HasFatalFailure() || HasFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace flagmill::test
