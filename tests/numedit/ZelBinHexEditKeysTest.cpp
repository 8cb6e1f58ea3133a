// Keystrokes through the real number field with Qt Test's key helpers: what
// the field shows afterwards and how often it beeped, for each base.
#include <string>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>

#include "tests/numedit/NumberFieldFixture.h"

namespace flagmill::test {
namespace {

// One keystroke: a press and a release of key with modifiers; text as the
// platform would send it (empty: what Qt Test derives from the key).
struct TStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
};

// Qt names letter keys by their capital, so the key code is the upper-case Latin-1 value while the
// text keeps the case as written. "f" becomes key 0x46 (Qt::Key_F) with text "f", which lets a row
// show that the field itself does the upper-casing.
std::vector<TStroke> Chars(const char* chars) {
    std::vector<TStroke> strokes;
    for (const char* c = chars; *c != '\0'; ++c) {
        const QChar upper = QChar::fromLatin1(*c).toUpper();
        strokes.push_back({static_cast<Qt::Key>(upper.unicode()), Qt::NoModifier, QString(*c)});
    }
    return strokes;
}

TStroke Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {key, modifiers, {}};
}

TStroke Ctrl(Qt::Key key) {
    return Key(key, Qt::ControlModifier);
}

// Takes the list by value, so the caller's list stays as it was and calls can be chained:
// Chars("5-") + Key(...) + Ctrl(...) keeps that order. A braced list cannot stand left of +, so a
// row that starts from one names std::vector<TStroke> first.
std::vector<TStroke> operator+(std::vector<TStroke> strokes, const TStroke& stroke) {
    strokes.push_back(stroke);
    return strokes;
}

// Click sends the press and then the release before the next stroke starts, so whatever the field
// does at key release has happened between two strokes.
void Send(QWidget* widget, const std::vector<TStroke>& strokes) {
    for (const TStroke& stroke : strokes) {
        QTest::sendKeyEvent(QTest::Click, widget, stroke.key, stroke.text, stroke.modifiers);
    }
}

struct TFieldKeysRow {
    // Also becomes part of the test's name in GoogleTest, so it must be unique within its suite
    // and consist of letters, digits and underscores.
    const char* name;
    TBaseFormat base;
    // The numbers in a TShownField are the selection's start and length. With length 0 the start
    // is the caret, so {"$1F", 3, 0} is a caret behind the F.
    TShownField before;
    std::vector<TStroke> strokes;
    TShownField after;
    std::uint64_t beeps;
};

// GoogleTest finds this through the row's namespace and prints the name on failure in place of the
// raw bytes of the struct.
void PrintTo(const TFieldKeysRow& row, std::ostream* os) {
    *os << row.name;
}

class FieldKeys : public NumberFieldTest, public testing::WithParamInterface<TFieldKeysRow> {};

TEST_P(FieldKeys, leave_the_expected_text_selection_and_beeps) {
    const TFieldKeysRow& row = GetParam();
    // Known text for the paste rows. In a hex field it has four usable characters, c, b, a and d,
    // and five refused ones, l, i, p, o and r; hence "$CBAD" and five beeps.
    QGuiApplication::clipboard()->setText(QStringLiteral("clipboard"));
    Prepare(row.base, row.before.text, row.before.selStart, row.before.selLength);
    Send(field_, row.strokes);
    EXPECT_EQ(Shown(), row.after);
    EXPECT_EQ(Beeps(), row.beeps);
}

const TBaseFormat kHex = TBaseFormat::HexaDecimal;
const TBaseFormat kBinary = TBaseFormat::Binary;
const TBaseFormat kDecimal = TBaseFormat::Number;

// "$00000000" has nine characters, so with the caret at 9 both "1" and "2" are refused, while with
// all nine selected "$1f" replaces them. Backspace at caret 1 takes the "$" and the release puts
// it back. Delete at caret 0 would hit the "$", so the whole number gives way to "$0" with the
// zero selected; at caret 1 it removes just the "1". The rows with "\x7f" and "\x16" send a
// control code as text and must end like those without.
INSTANTIATE_TEST_SUITE_P(
    Hex, FieldKeys,
    testing::Values(TFieldKeysRow{"typed_text_gets_dollar_and_upper_case",
                                  kHex,
                                  {"$00000000", 0, 9},
                                  Chars("$1f"),
                                  {"$1F", 3, 0},
                                  0},
                    TFieldKeysRow{"full_field_beeps_at_each_further_digit",
                                  kHex,
                                  {"$00000000", 9, 0},
                                  Chars("12"),
                                  {"$00000000", 9, 0},
                                  2},
                    TFieldKeysRow{"backspace_after_dollar_is_repaired_at_release",
                                  kHex,
                                  {"$0", 1, 0},
                                  {Key(Qt::Key_Backspace)},
                                  {"$0", 1, 0},
                                  0},
                    TFieldKeysRow{"delete_before_dollar_selects_a_zero",
                                  kHex,
                                  {"$1F", 0, 0},
                                  {Key(Qt::Key_Delete)},
                                  {"$0", 1, 1},
                                  0},
                    TFieldKeysRow{"delete_with_x_server_text_deletes_like_delete",
                                  kHex,
                                  {"$1F", 1, 0},
                                  {TStroke{Qt::Key_Delete, Qt::NoModifier, "\x7f"}},
                                  {"$F", 1, 0},
                                  0},
                    TFieldKeysRow{"shift_delete_before_dollar_selects_a_zero",
                                  kHex,
                                  {"$1F", 0, 0},
                                  {Key(Qt::Key_Delete, Qt::ShiftModifier)},
                                  {"$0", 1, 1},
                                  0},
                    TFieldKeysRow{"ctrl_delete_before_dollar_selects_a_zero",
                                  kHex,
                                  {"$1F", 0, 0},
                                  {Ctrl(Qt::Key_Delete)},
                                  {"$0", 1, 1},
                                  0},
                    TFieldKeysRow{"alt_delete_before_dollar_selects_a_zero",
                                  kHex,
                                  {"$1F", 0, 0},
                                  {Key(Qt::Key_Delete, Qt::AltModifier)},
                                  {"$0", 1, 1},
                                  0},
                    TFieldKeysRow{"alt_delete_after_dollar_deletes_a_digit",
                                  kHex,
                                  {"$1F", 1, 0},
                                  {Key(Qt::Key_Delete, Qt::AltModifier)},
                                  {"$F", 1, 0},
                                  0},
                    TFieldKeysRow{"ctrl_x_of_everything_leaves_a_selected_zero",
                                  kHex,
                                  {"$1F", 0, 3},
                                  {Ctrl(Qt::Key_X)},
                                  {"$0", 1, 1},
                                  0},
                    TFieldKeysRow{"ctrl_v_pastes_through_the_rules",
                                  kHex,
                                  {"$1F", 0, 3},
                                  {Ctrl(Qt::Key_V)},
                                  {"$CBAD", 5, 0},
                                  5},
                    TFieldKeysRow{"ctrl_v_with_x_server_text_pastes_too",
                                  kHex,
                                  {"$1F", 0, 3},
                                  {TStroke{Qt::Key_V, Qt::ControlModifier, "\x16"}},
                                  {"$CBAD", 5, 0},
                                  5},
                    TFieldKeysRow{"shift_insert_pastes",
                                  kHex,
                                  {"$1F", 0, 3},
                                  {Key(Qt::Key_Insert, Qt::ShiftModifier)},
                                  {"$CBAD", 5, 0},
                                  5}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing "00" at caret 1 of "11" gives "101" with the caret at 2, then "1001" with it at 3. In the
// arrow row the caret goes 3, 2, 0, 1, and Up followed by Down must leave it at 1. Backspace over
// everything empties the field, and the release puts in a "0" that is selected, so the next digit
// typed replaces it.
INSTANTIATE_TEST_SUITE_P(
    Binary, FieldKeys,
    testing::Values(
        TFieldKeysRow{"two_beeps", kBinary, {"1", 1, 0}, Chars("2"), {"1", 1, 0}, 1},
        TFieldKeysRow{
            "digits_insert_at_the_caret", kBinary, {"11", 1, 0}, Chars("00"), {"1001", 3, 0}, 0},
        TFieldKeysRow{"arrows_home_and_end_move_the_caret",
                      kBinary,
                      {"101", 3, 0},
                      std::vector<TStroke>{Key(Qt::Key_Left), Key(Qt::Key_Home), Key(Qt::Key_Right),
                                           Key(Qt::Key_Up)} +
                          Key(Qt::Key_Down),
                      {"101", 1, 0},
                      0},
        TFieldKeysRow{"shift_end_selects_to_the_end",
                      kBinary,
                      {"101", 1, 0},
                      {Key(Qt::Key_End, Qt::ShiftModifier)},
                      {"101", 1, 2},
                      0},
        TFieldKeysRow{"backspace_of_everything_leaves_a_selected_zero",
                      kBinary,
                      {"101", 0, 3},
                      {Key(Qt::Key_Backspace)},
                      {"0", 0, 1},
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

// In "-42-" the first minus has to survive its own key release: the last one then turns "-42" into
// "42", whereas a lost first minus would make the row end with "-42". The shortcut row sends nine
// strokes, and each must beep and change nothing. Ctrl+Delete at the start of "123" leaves "23",
// where deleting a word would empty the field. Alt+5 neither types nor beeps.
INSTANTIATE_TEST_SUITE_P(
    Decimal, FieldKeys,
    testing::Values(
        TFieldKeysRow{
            "minus_toggles_the_sign", kDecimal, {"0", 0, 1}, Chars("-42-"), {"42", 2, 0}, 0},
        TFieldKeysRow{
            "digit_in_front_of_minus_beeps", kDecimal, {"-5", 0, 0}, Chars("3"), {"-5", 0, 0}, 1},
        TFieldKeysRow{
            "enter_and_escape_reaching_the_field_beep",
            kDecimal,
            {"12", 2, 0},
            {Key(Qt::Key_Return), Key(Qt::Key_Escape), Key(Qt::Key_Enter, Qt::KeypadModifier)},
            {"12", 2, 0},
            3},
        TFieldKeysRow{"qt_editing_shortcuts_are_refused_control_codes",
                      kDecimal,
                      {"123", 1, 0},
                      {Ctrl(Qt::Key_Z), Ctrl(Qt::Key_Y),
                       Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), Ctrl(Qt::Key_K),
                       Ctrl(Qt::Key_A), Ctrl(Qt::Key_E), Ctrl(Qt::Key_Backspace), Ctrl(Qt::Key_U),
                       Ctrl(Qt::Key_W)},
                      {"123", 1, 0},
                      9},
        TFieldKeysRow{"ctrl_delete_deletes_one_character_not_a_word",
                      kDecimal,
                      {"123", 0, 0},
                      {Ctrl(Qt::Key_Delete)},
                      {"23", 0, 0},
                      0},
        TFieldKeysRow{"shift_delete_with_a_caret_deletes_the_next_digit",
                      kDecimal,
                      {"123", 1, 0},
                      {Key(Qt::Key_Delete, Qt::ShiftModifier)},
                      {"13", 1, 0},
                      0},
        TFieldKeysRow{"shift_delete_with_x_server_text_deletes_the_next_digit",
                      kDecimal,
                      {"123", 1, 0},
                      {TStroke{Qt::Key_Delete, Qt::ShiftModifier, "\x7f"}},
                      {"13", 1, 0},
                      0},
        TFieldKeysRow{"meta_delete_of_everything_selects_a_zero",
                      kDecimal,
                      {"123", 0, 3},
                      {Key(Qt::Key_Delete, Qt::MetaModifier)},
                      {"0", 0, 1},
                      0},
        TFieldKeysRow{"ctrl_alt_delete_at_the_start_deletes_a_digit",
                      kDecimal,
                      {"123", 0, 0},
                      {Key(Qt::Key_Delete, Qt::ControlModifier | Qt::AltModifier)},
                      {"23", 0, 0},
                      0},
        TFieldKeysRow{"alt_digit_types_nothing",
                      kDecimal,
                      {"1", 1, 0},
                      {Key(Qt::Key_5, Qt::AltModifier)},
                      {"1", 1, 0},
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberFieldTest, copy_and_cut_put_the_selection_on_the_clipboard) {
    // State: "$1F" with "1F" selected. Action: Ctrl+C, then Ctrl+Insert, then Ctrl+X.
    Prepare(TBaseFormat::HexaDecimal, "$1F", 1, 2);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A marker is set before each key, so a "1F" left by the previous copy cannot pass for the
    // result of the next one.
    clipboard->setText("before");
    QTest::keyClick(field_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "1F");
    clipboard->setText("before");
    QTest::keyClick(field_, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "1F");
    clipboard->setText("before");
    QTest::keyClick(field_, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "1F");
    EXPECT_EQ(Shown(), (TShownField{"$0", 1, 1}));
    EXPECT_EQ(Beeps(), 0U);
}

// With the "$" inside the selection a hex field replaces the number by "$0" and does not cut,
// although Shift+Delete on a selection in a decimal field does cut.
TEST_F(NumberFieldTest, delete_rule_leaves_the_clipboard_alone) {
    Prepare(TBaseFormat::HexaDecimal, "$1F", 0, 3);
    QGuiApplication::clipboard()->setText("kept");
    QTest::keyClick(field_, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), (TShownField{"$0", 1, 1}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(NumberFieldTest, shift_delete_cuts_a_selection_and_deletes_after_a_caret) {
    // State: "123" with a caret or a selection. Action: Shift+Delete.
    // Expected: a selection goes to the clipboard; a caret deletes the next
    // digit and leaves the clipboard alone.
    struct Row {
        const char* name;
        TShownField before;
        TShownField after;
        const char* clipboardAfter;
    };
    // With the caret at 3 there is no next digit, and the key must neither change the text nor
    // beep. In the last row the selection starts at 1 and is 2 long, so "23" moves to the
    // clipboard and "1" stays.
    const std::vector<Row> rows = {
        {"caret", {"123", 1, 0}, {"13", 1, 0}, "kept"},
        {"caret at the end", {"123", 3, 0}, {"123", 3, 0}, "kept"},
        {"selection", {"123", 1, 2}, {"1", 1, 0}, "23"},
    };
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Prepare(TBaseFormat::Number, row.before.text, row.before.selStart, row.before.selLength);
        clipboard->setText("kept");
        QTest::keyClick(field_, Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(Shown(), row.after);
        EXPECT_EQ(clipboard->text(), row.clipboardAfter);
        EXPECT_EQ(Beeps(), 0U);
    }
}

TEST_F(NumberFieldTest, delete_with_alt_or_meta_and_shift_deletes_without_cutting) {
    // State: "123" with "2" selected. Action: Shift+Alt+Delete, then Shift+Meta+Delete.
    // Expected: each removes the selection as a plain Delete would; the clipboard is kept.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Shift+Delete cuts when no other modifier is held; adding Alt or Meta turns it back into a
    // delete. Both rounds start from "123" again, since the first leaves "13".
    for (const Qt::KeyboardModifier held : {Qt::AltModifier, Qt::MetaModifier}) {
        Prepare(TBaseFormat::Number, "123", 1, 1);
        clipboard->setText("kept");
        QTest::keyClick(field_, Qt::Key_Delete, Qt::ShiftModifier | held);
        EXPECT_EQ(Shown(), (TShownField{"13", 1, 0})) << "modifier " << held;
        EXPECT_EQ(clipboard->text(), "kept") << "modifier " << held;
    }
}

TEST_F(NumberFieldTest, a_selection_made_leftwards_grows_and_shrinks_from_the_caret) {
    // State: "12345" in a decimal field, caret at the end.
    // Action: Shift+Left twice, then Shift+Home and Shift+Right.
    // Expected: each key release leaves the selection as the keys made it,
    //           so it keeps growing leftwards and shrinks from its left end.
    Prepare(TBaseFormat::Number, "12345", 5, 0);

    QTest::keyClick(field_, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(field_, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), (TShownField{"12345", 3, 2}));
    // Shown() gives the same start and length whichever end the caret is on, so the caret is
    // checked by itself. It must be at the left end, because the next Shift+key moves the caret
    // and keeps the other end.
    EXPECT_EQ(field_->cursorPosition(), 3);

    // Home takes the caret to 0 and Right to 1, with the anchor still at 5: start 1, length 4. If
    // a release had set the selection anew with the caret on the right, the anchor would be 3 and
    // the result start 1, length 2.
    QTest::keyClick(field_, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(field_, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Shown(), (TShownField{"12345", 1, 4}));
    EXPECT_EQ(Beeps(), 0U);
}

TEST_F(NumberFieldTest, read_only_field_beeps_at_every_character_but_copy) {
    // State: read-only decimal field "12", all selected.
    // Action: a digit, "-", Backspace, Ctrl+V, Ctrl+X, Delete, Ctrl+C.
    // Expected: five beeps; text and selection unchanged; Ctrl+C copies.
    Prepare(TBaseFormat::Number, "12", 0, 2);
    field_->setReadOnly(true);
    QGuiApplication::clipboard()->setText("99");
    // Seven strokes, five beeps: "5", "-", Backspace, Ctrl+V and Ctrl+X count one each, Delete and
    // Ctrl+C none. The copy comes last, so its result is what the clipboard holds at the end.
    Send(field_, Chars("5-") + Key(Qt::Key_Backspace) + Ctrl(Qt::Key_V) + Ctrl(Qt::Key_X) +
                     Key(Qt::Key_Delete) + Ctrl(Qt::Key_C));
    EXPECT_EQ(Shown(), (TShownField{"12", 0, 2}));
    EXPECT_EQ(Beeps(), 5U);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
}

TEST_F(NumberFieldTest, field_claims_its_keys_ahead_of_window_shortcuts_but_not_ctrl_letters) {
    // State: window shortcuts on "5" and Ctrl+Z. Action: type 5, then Ctrl+Z.
    // Expected: the field takes "5"; the window's Ctrl+Z fires and the field never beeps.
    Prepare(TBaseFormat::Number, "1", 1, 0);
    QAction five(&window_);
    five.setShortcut(Qt::Key_5);
    QAction undo(&window_);
    undo.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
    // A shortcut works once its action belongs to a widget; without these calls neither key could
    // trigger anything, and a count of 0 for "5" would prove nothing.
    window_.addAction(&five);
    window_.addAction(&undo);
    QSignalSpy fiveSpy(&five, &QAction::triggered);
    QSignalSpy undoSpy(&undo, &QAction::triggered);
    // Qt first offers a key to the focused widget as a shortcut override. The field accepts it for
    // "5", so the key arrives as ordinary input and "1" becomes "15".
    QTest::keyClick(field_, Qt::Key_5);
    // Here the field leaves the override unaccepted, so the action fires and the key press does
    // not reach the field. With no such action the same key does reach it and beeps, as the
    // decimal rows show.
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field_->text(), "15");
    EXPECT_EQ(fiveSpy.count(), 0);
    EXPECT_EQ(undoSpy.count(), 1);
    EXPECT_EQ(Beeps(), 0U);
}

TEST_F(NumberFieldTest, release_rule_runs_once_per_key_not_per_auto_repeat) {
    // State: decimal field emptied by Backspace held down (repeated presses).
    // Action: auto-repeat releases, then the real release.
    // Expected: empty until the real release, which leaves "0" selected.
    Prepare(TBaseFormat::Number, "12", 2, 0);
    // The events are built by hand to set the auto-repeat flag, their last argument: the first
    // press is a real one, the second a repeat, and both releases count as repeats. From caret 2,
    // "12" becomes "1" and then "".
    for (int i = 0; i < 2; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, {}, i > 0);
        QApplication::sendEvent(field_, &press);
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, {}, true);
        QApplication::sendEvent(field_, &repeatRelease);
    }
    // Had the rule run at a repeat release, a "0" would stand here, and holding the key longer
    // would delete and restore it over and over.
    EXPECT_EQ(field_->text(), "");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field_, &release);
    EXPECT_EQ(Shown(), (TShownField{"0", 0, 1}));
}

TEST_F(NumberFieldTest, key_up_handler_sees_the_text_before_the_release_rule_repairs_it) {
    // State: "12" all selected. Action: Backspace.
    // Expected: the handler sees the emptied text; the release rule then leaves "0" selected.
    Prepare(TBaseFormat::Number, "12", 0, 2);
    QStringList seen;
    field_->SetOnKeyUp(
        [&seen](TZelBinHexEdit& field, int&, Qt::KeyboardModifiers) { seen << field.text(); });
    QTest::keyClick(field_, Qt::Key_Backspace);
    // One entry, an empty string: the handler ran once for the release, and it ran before the "0"
    // was put in.
    EXPECT_EQ(seen, QStringList{""});
    EXPECT_EQ(Shown(), (TShownField{"0", 0, 1}));
}

TEST_F(NumberFieldTest, release_rule_repairs_nothing_in_a_read_only_field) {
    // State: read-only field holding a text the rule would repair.
    // Action: press and release Shift. Expected: text and caret as they were.
    struct Row {
        const char* name;
        TBaseFormat base;
        QString text;
    };
    // Each text is unfinished for its base: a hex number without its "$", a "$" without digits,
    // and no digits at all. In a writable decimal field the last one would turn into a selected
    // "0".
    const std::vector<Row> rows = {{"hex_without_dollar", TBaseFormat::HexaDecimal, "1F"},
                                   {"hex_dollar_alone", TBaseFormat::HexaDecimal, "$"},
                                   {"empty_decimal", TBaseFormat::Number, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        field_->setText("0"); // the previous row's text need not convert
        Prepare(row.base, row.text, 0, 0);
        field_->setReadOnly(true);
        QTest::keyClick(field_, Qt::Key_Shift);
        EXPECT_EQ(Shown(), (TShownField{row.text, 0, 0}));
        EXPECT_EQ(Beeps(), 0U);
    }
}

TEST_F(NumberFieldTest, key_press_handler_may_change_or_clear_the_character) {
    // The handler turns "x" into "7" and clears "9"; the cleared one beeps.
    Prepare(TBaseFormat::Number, "1", 1, 0);
    field_->SetOnKeyPress([](TZelBinHexEdit&, char16_t& key) {
        if (key == u'x') {
            key = u'7';
        } else if (key == u'9') {
            // Zero stands for no character, yet the key still counts as refused and beeps.
            key = 0;
        }
    });
    // "x" arrives as "7" and goes in at caret 1, giving "17" with the caret at 2; "9" is cleared
    // and adds nothing but the beep.
    Send(field_, Chars("x9"));
    EXPECT_EQ(Shown(), (TShownField{"17", 2, 0}));
    EXPECT_EQ(Beeps(), 1U);
}

TEST_F(NumberFieldTest, key_down_handler_clearing_delete_stops_the_delete_rule) {
    Prepare(TBaseFormat::HexaDecimal, "$1F", 0, 3);
    field_->SetOnKeyDown([](TZelBinHexEdit&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete) {
            key = 0;
        }
    });
    QTest::keyClick(field_, Qt::Key_Delete);
    // With the key let through, this would be "$0" with the zero selected. The release leaves the
    // complete "$1F" and its selection alone.
    EXPECT_EQ(Shown(), (TShownField{"$1F", 0, 3}));
}

} // namespace
} // namespace flagmill::test
