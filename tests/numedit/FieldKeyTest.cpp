// What each key means to the number field, for the key events of both the
// offscreen platform and a real X server, which differ in their text.
#include "numedit/FieldKey.h"

#include <gtest/gtest.h>
#include <string>

#include "numtext/CharCodes.h"

namespace flagmill {
namespace {

// One key event and the meaning expected of it: key, modifiers and text go into InterpretKey(),
// while typed, command and claimed are compared with its result.
struct TKeyRow {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The text the platform sends with the event, which may be empty or a control character:
    // Ctrl+V comes with "v" in one row and with "\x16" in another, and both must mean the same.
    QString text;
    // Empty when the key types nothing. No row expects both typed characters and a command, and
    // some, such as Tab, expect neither.
    std::u32string typed;
    TKeyCommand command;
    // Whether the field takes the key before the form or the window's shortcuts can. It is
    // independent of typed: Enter types its code and is still unclaimed, so the form has it first.
    bool claimed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TKeyRow.
// A failure then shows the row's name instead of its bytes.
void PrintTo(const TKeyRow& row, std::ostream* os) {
    *os << row.name;
}

class FieldKeyMeaning : public testing::TestWithParam<TKeyRow> {};

// The checks do not stop at the first mismatch, so a failing row reports each part that differs.
TEST_P(FieldKeyMeaning, types_commands_and_claims_as_the_table_says) {
    const TKeyRow& row = GetParam();
    const TFieldKey meaning = InterpretKey(row.key, row.modifiers, row.text);
    EXPECT_EQ(meaning.typed, row.typed);
    EXPECT_EQ(meaning.command, row.command);
    EXPECT_EQ(meaning.claimed, row.claimed);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// The count comes before the character: swapped, Code(26) would give 26 characters of value 1
// instead of the single code 26.
std::u32string Code(char32_t c) {
    return std::u32string(1, c);
}

// Ctrl with a letter is expected to type the letter's place in the alphabet, whichever text came
// with it: Z with "z" gives 26, A with "\x01" gives 1, and the left bracket follows Z with 27. Of
// these control letters just C, V and X are claimed. Backspace and Delete differ: Ctrl+Backspace
// types the delete code, while the Delete key types nothing even when its text is "\x7f", and
// remains the Delete command under each modifier tried. Alt+F types nothing despite its text "f".
// The closing lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Keys, FieldKeyMeaning,
    testing::Values(
        TKeyRow{"digit", Qt::Key_5, kNone, "5", U"5", TKeyCommand::None, true},
        TKeyRow{"keypad_digit", Qt::Key_5, Qt::KeypadModifier, "5", U"5", TKeyCommand::None, true},
        TKeyRow{"shifted_letter_types_its_text", Qt::Key_F, kShift, "F", U"F", TKeyCommand::None,
                true},
        TKeyRow{"letter_without_text_types_lower_case", Qt::Key_F, kNone, "", U"f",
                TKeyCommand::None, true},
        TKeyRow{"non_ascii_text_is_typed_for_the_filter_to_refuse", Qt::Key_unknown, kNone,
                "\u00e9", U"\u00e9", TKeyCommand::None, true},
        TKeyRow{"ctrl_v_offscreen_text", Qt::Key_V, kCtrl, "v", Code(charcode::kCtrlV),
                TKeyCommand::None, true},
        TKeyRow{"ctrl_v_x_server_text", Qt::Key_V, kCtrl, "\x16", Code(charcode::kCtrlV),
                TKeyCommand::None, true},
        TKeyRow{"ctrl_c", Qt::Key_C, kCtrl, "c", Code(charcode::kCtrlC), TKeyCommand::None, true},
        TKeyRow{"ctrl_x", Qt::Key_X, kCtrl | kShift, "X", Code(charcode::kCtrlX), TKeyCommand::None,
                true},
        TKeyRow{"ctrl_z_types_26_and_leaves_window_shortcuts_first", Qt::Key_Z, kCtrl, "z",
                Code(26), TKeyCommand::None, false},
        TKeyRow{"ctrl_a_types_1", Qt::Key_A, kCtrl, "\x01", Code(1), TKeyCommand::None, false},
        TKeyRow{"ctrl_bracket_types_escape_code", Qt::Key_BracketLeft, kCtrl, "", Code(27),
                TKeyCommand::None, false},
        TKeyRow{"ctrl_digit_types_nothing", Qt::Key_5, kCtrl, "5", U"", TKeyCommand::None, false},
        TKeyRow{"backspace_x_server_text", Qt::Key_Backspace, kNone, "\b",
                Code(charcode::kBackspace), TKeyCommand::None, true},
        TKeyRow{"backspace_offscreen_text", Qt::Key_Backspace, kNone, "",
                Code(charcode::kBackspace), TKeyCommand::None, true},
        TKeyRow{"ctrl_backspace_types_delete_code_not_word_deletion", Qt::Key_Backspace, kCtrl, "",
                Code(charcode::kDelete), TKeyCommand::None, true},
        TKeyRow{"enter_goes_to_the_form_first", Qt::Key_Return, kNone, "\r", Code(charcode::kEnter),
                TKeyCommand::None, false},
        TKeyRow{"keypad_enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Code(charcode::kEnter),
                TKeyCommand::None, false},
        TKeyRow{"ctrl_enter_types_line_feed", Qt::Key_Return, kCtrl, "", Code(10),
                TKeyCommand::None, false},
        TKeyRow{"escape_goes_to_the_form_first", Qt::Key_Escape, kNone, "\x1b",
                Code(charcode::kEscape), TKeyCommand::None, false},
        TKeyRow{"tab_is_the_forms", Qt::Key_Tab, kNone, "\t", U"", TKeyCommand::None, false},
        TKeyRow{"delete_x_server_text_types_nothing", Qt::Key_Delete, kNone, "\x7f", U"",
                TKeyCommand::Delete, true},
        TKeyRow{"shift_delete", Qt::Key_Delete, kShift, "", U"", TKeyCommand::Delete, true},
        TKeyRow{"ctrl_delete_is_still_delete", Qt::Key_Delete, kCtrl, "", U"", TKeyCommand::Delete,
                true},
        TKeyRow{"alt_delete_is_still_delete", Qt::Key_Delete, Qt::AltModifier, "", U"",
                TKeyCommand::Delete, true},
        TKeyRow{"meta_shift_delete_is_still_delete", Qt::Key_Delete,
                Qt::MetaModifier | Qt::ShiftModifier, "\x7f", U"", TKeyCommand::Delete, true},
        TKeyRow{"ctrl_insert_copies", Qt::Key_Insert, kCtrl, "", U"", TKeyCommand::Copy, true},
        TKeyRow{"shift_insert_pastes", Qt::Key_Insert, kShift, "", U"", TKeyCommand::PasteRequest,
                true},
        TKeyRow{"left", Qt::Key_Left, kNone, "", U"", TKeyCommand::MoveLeft, true},
        TKeyRow{"ctrl_right_moves_a_word", Qt::Key_Right, kCtrl, "", U"", TKeyCommand::WordRight,
                true},
        TKeyRow{"shift_home", Qt::Key_Home, kShift, "", U"", TKeyCommand::Home, true},
        TKeyRow{"up_stays_in_the_field", Qt::Key_Up, kNone, "", U"", TKeyCommand::Stay, true},
        TKeyRow{"alt_letter_is_for_menus", Qt::Key_F, Qt::AltModifier, "f", U"", TKeyCommand::None,
                false},
        TKeyRow{"function_key_is_not_the_fields", Qt::Key_F1, kNone, "", U"", TKeyCommand::None,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace flagmill
