// Every way text can get into the number field: Ctrl+V, Shift+Insert, the
// context menu, an input-method commit, and drops, which it refuses.
#include <string>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include "tests/numedit/NumberFieldFixture.h"

#include "numtext/KeyRules.h"
#include "numtext/PasteRule.h"

namespace flagmill::test {
namespace {

// One paste by key: the clipboard text, the key that pastes it and what the field shows after that
// key's release. The read-only state is set once the field has its text.
struct TFieldPasteRow {
    const char* name;
    TBaseFormat base;
    bool readOnly;
    TShownField before;
    QString clipboard;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    TShownField after;
    std::uint64_t beeps;
};

void PrintTo(const TFieldPasteRow& row, std::ostream* os) {
    *os << row.name;
}

class FieldPaste : public NumberFieldTest, public testing::WithParamInterface<TFieldPasteRow> {};

TEST_P(FieldPaste, leaves_the_expected_text_selection_and_beeps) {
    const TFieldPasteRow& row = GetParam();
    QGuiApplication::clipboard()->setText(row.clipboard);
    Prepare(row.base, row.before.text, row.before.selStart, row.before.selLength);
    field_->setReadOnly(row.readOnly);
    QTest::keyClick(field_, row.key, row.modifiers);
    EXPECT_EQ(Shown(), row.after);
    EXPECT_EQ(Beeps(), row.beeps);
}

const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

INSTANTIATE_TEST_SUITE_P(
    Rows, FieldPaste,
    testing::Values(TFieldPasteRow{"hex_dollar_and_lower_case",
                                   TBaseFormat::HexaDecimal,
                                   false,
                                   {"$00000000", 0, 9},
                                   "$1f",
                                   Qt::Key_V,
                                   kCtrl,
                                   {"$1F", 3, 0},
                                   0},
                    TFieldPasteRow{"decimal_negative_number",
                                   TBaseFormat::Number,
                                   false,
                                   {"25", 0, 2},
                                   "-40",
                                   Qt::Key_V,
                                   kCtrl,
                                   {"-40", 3, 0},
                                   0},
                    TFieldPasteRow{"binary_with_a_blank",
                                   TBaseFormat::Binary,
                                   false,
                                   {"0", 0, 1},
                                   "10 1",
                                   Qt::Key_V,
                                   kCtrl,
                                   {"101", 3, 0},
                                   1},
                    TFieldPasteRow{"line_break_and_non_ascii_are_refused",
                                   TBaseFormat::Number,
                                   false,
                                   {"7", 1, 0},
                                   "1\u00e9\uff12"
                                   "2\r\n",
                                   Qt::Key_Insert,
                                   kShift,
                                   {"712", 3, 0},
                                   4},
                    TFieldPasteRow{"all_refused_empties_the_selection_then_the_release_repairs",
                                   TBaseFormat::Number,
                                   false,
                                   {"25", 0, 2},
                                   "ab",
                                   Qt::Key_V,
                                   kCtrl,
                                   {"0", 0, 1},
                                   2},
                    TFieldPasteRow{"ctrl_v_in_a_read_only_field_beeps_once",
                                   TBaseFormat::Number,
                                   true,
                                   {"25", 0, 2},
                                   "-40",
                                   Qt::Key_V,
                                   kCtrl,
                                   {"25", 0, 2},
                                   1},
                    TFieldPasteRow{"shift_insert_in_a_read_only_field_beeps_per_character",
                                   TBaseFormat::Number,
                                   true,
                                   {"25", 0, 2},
                                   "-40",
                                   Qt::Key_Insert,
                                   kShift,
                                   {"25", 0, 2},
                                   3},
                    TFieldPasteRow{"pasted_control_codes_run_no_command",
                                   TBaseFormat::Number,
                                   false,
                                   {"12", 1, 1},
                                   "3\b\x16\x18\x03"
                                   "4",
                                   Qt::Key_V,
                                   kCtrl,
                                   {"134", 3, 0},
                                   4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberFieldTest, paste_of_a_clipboard_without_text_only_removes_the_selection) {
    // State: "12345" with "23" selected; the clipboard holds an image only.
    // Action: Shift+Insert. Expected: "145", caret at 1, no beep.
    auto* image = new QMimeData;
    image->setImageData(QImage(2, 2, QImage::Format_RGB32));
    // The clipboard takes ownership, so the object is made with new and not deleted here. It holds
    // image data alone and gives no text to paste.
    QGuiApplication::clipboard()->setMimeData(image);
    Prepare(TBaseFormat::Number, "12345", 1, 2);
    QTest::keyClick(field_, Qt::Key_Insert, Qt::ShiftModifier);
    // The selection is removed even when no character follows, so an empty paste still turns
    // "12345" into "145".
    EXPECT_EQ(Shown(), (TShownField{"145", 1, 0}));
    EXPECT_EQ(Beeps(), 0U);
}

TEST_F(NumberFieldTest, paste_with_a_key_press_handler_shows_it_each_step) {
    // The handler sees the field as the paste has left it so far.
    QGuiApplication::clipboard()->setText("$1f");
    Prepare(TBaseFormat::HexaDecimal, "$00000000", 0, 9);
    QStringList seen;
    field_->SetOnKeyPress([&seen](TZelBinHexEdit& field, char16_t&) { seen << field.text(); });
    // "$1f" is three characters, so four calls are expected. The first shows the field before
    // Ctrl+V does anything, the second with the selection gone. After "$" the field reads "$0";
    // the "1" takes the place of that zero, which is why the last call sees "$1" and not "$01".
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    // First Ctrl+V itself, then each pasted character.
    EXPECT_EQ(seen, (QStringList{"$00000000", "", "$0", "$1"}));
    EXPECT_EQ(field_->text(), "$1F");
}

// Large pastes through the widget give what the paste rule and the release of
// Ctrl+V give on the same text and selection; the rule's own tables pin what
// that is.
struct TLargePasteRow {
    const char* name;
    TBaseFormat base;
    TShownField before;
    // Repeated to fill the clipboard; its length is a divisor, so it must not be empty.
    std::u16string pattern;
};

void PrintTo(const TLargePasteRow& row, std::ostream* os) {
    *os << row.name;
}

class LargeFieldPaste : public NumberFieldTest,
                        public testing::WithParamInterface<TLargePasteRow> {};

TEST_P(LargeFieldPaste, gives_what_the_rule_gives_for_a_quarter_megabyte) {
    const TLargePasteRow& row = GetParam();
    // The division rounds down, so the text has at most 262,144 UTF-16 units and ends with a whole
    // pattern: "$1f" is repeated 87,381 times for 262,143 units.
    const QString clipboard = QString::fromStdU16String(row.pattern)
                                  .repeated(static_cast<qsizetype>((1 << 18) / row.pattern.size()));
    TInputSettings settings;
    settings.base = row.base;
    // The rules work on a std::string, which toStdString fills with UTF-8. The starting texts are
    // ASCII, so start and length mean the same in both forms.
    TFieldState expected{row.before.text.toStdString(), row.before.selStart, row.before.selLength};
    // PasteText changes expected in place and returns the number of beeps. The release rule has to
    // follow it, as the release of V follows the paste in the widget; without it a row whose paste
    // leaves an incomplete text would not match.
    const std::uint64_t expectedBeeps = PasteText(expected, settings, clipboard.toStdString(), {});
    ApplyReleaseRule(expected, settings);

    QGuiApplication::clipboard()->setText(clipboard);
    Prepare(row.base, row.before.text, row.before.selStart, row.before.selLength);
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    // The texts the rules leave here are ASCII: characters and UTF-16 units agree.
    EXPECT_EQ(Shown(), (TShownField{QString::fromStdString(expected.text), expected.selStart,
                                    expected.selLength}));
    EXPECT_EQ(Beeps(), expectedBeeps);
}

// Some rows replace a selection, others insert at a caret: "0123456789" goes in front of "12345".
// The multi-byte pattern has characters of 2, 3, 4 and 3 bytes in UTF-8 but 1, 1, 2 and 1 units in
// UTF-16, so it shows whether the widget and the rule count beeps alike when bytes, units and
// characters differ.
INSTANTIATE_TEST_SUITE_P(
    Rows, LargeFieldPaste,
    testing::Values(
        TLargePasteRow{"decimal_zeros", TBaseFormat::Number, {"25", 0, 2}, u"0"},
        TLargePasteRow{
            "decimal_digits_before_text", TBaseFormat::Number, {"12345", 0, 0}, u"0123456789"},
        TLargePasteRow{"decimal_signs_and_digits", TBaseFormat::Number, {"25", 0, 2}, u"-1"},
        TLargePasteRow{"decimal_mixed",
                       TBaseFormat::Number,
                       {"25", 0, 2},
                       u"$0123456789-abcdefABCDEF+ xy\t\r\n\u00e9\U0001F600"},
        TLargePasteRow{"binary_digits", TBaseFormat::Binary, {"0", 0, 1}, u"01"},
        TLargePasteRow{"binary_lines", TBaseFormat::Binary, {"101", 1, 1}, u"10\r\n"},
        TLargePasteRow{
            "hex_dollar_and_digits", TBaseFormat::HexaDecimal, {"$00000000", 0, 9}, u"$1f"},
        TLargePasteRow{
            "hex_digits_without_dollar", TBaseFormat::HexaDecimal, {"$00000000", 0, 9}, u"a"},
        TLargePasteRow{"hex_multi_byte_characters",
                       TBaseFormat::HexaDecimal,
                       {"$1F", 1, 0},
                       u"\u00e9\u20ac\U0001F600\uff10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberFieldTest, megabyte_of_decimal_zeros_keeps_255_and_beeps_for_each_other_one) {
    // State: "25" all selected. Action: Ctrl+V of 1,048,576 zeros.
    // Expected: 255 zeros, caret at the end, one beep for each refused zero.
    QGuiApplication::clipboard()->setText(QString(1 << 20, u'0'));
    // The selected "25" goes first, so all 255 places are free for zeros.
    Prepare(TBaseFormat::Number, "25", 0, 2);
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(), (TShownField{QString(255, u'0'), 255, 0}));
    EXPECT_EQ(Beeps(), (1U << 20) - 255U);
}

TEST_F(NumberFieldTest, paste_without_a_key_press_handler_changes_the_text_once) {
    // Nothing can see the field between two pasted characters, so the field
    // shows the outcome once; with a handler it shows each step (above).
    QGuiApplication::clipboard()->setText("$1fz$2e");
    Prepare(TBaseFormat::HexaDecimal, "$00000000", 0, 9);
    QStringList texts;
    // Connected after Prepare, so setting the starting text is not in the list.
    QObject::connect(field_, &QLineEdit::textChanged, field_,
                     [&texts](const QString& text) { texts << text; });
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    // Of the seven characters the "z" beeps and the second "$" starts the number over, so "$2E" is
    // left. One entry means that neither the emptied field nor "$1F" was shown on the way.
    EXPECT_EQ(texts, QStringList{"$2E"});
    EXPECT_EQ(Beeps(), 1U);
}

// Opens the field's context menu and, once it shows, hands it to inspect.
template <typename Inspect> void WithContextMenu(QWidget* field, Inspect inspect) {
    bool shown = false;
    // The timer is started first because sendEvent does not return while the menu is open; the
    // zero delay lets it fire inside the menu's own event loop. That also keeps the references in
    // the lambda valid, as it runs before this function ends.
    QTimer::singleShot(0, field, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = menu != nullptr;
        if (menu != nullptr) {
            inspect(*menu);
            // Closing the menu ends its event loop and lets sendEvent return; it comes after
            // inspect, which needs the menu open.
            menu->close();
        }
    });
    const QPoint centre = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, field->mapToGlobal(centre));
    QApplication::sendEvent(field, &event);
    // If no menu opened, the checks in inspect would not have run, and the test could pass without
    // them.
    EXPECT_TRUE(shown);
}

// Looks the action up by object name, which unlike the visible text has no mnemonic or shortcut in
// it. The result is null if the menu has no action so named.
QAction* FindAction(const QMenu& menu, const char* name) {
    return menu.findChild<QAction*>(QString::fromLatin1(name));
}

TEST_F(NumberFieldTest, context_menu_offers_no_undo_or_redo) {
    Prepare(TBaseFormat::Number, "12", 0, 1);
    QStringList texts;
    WithContextMenu(field_, [&texts](QMenu& menu) {
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                // Menu text can hold a shortcut after a tab and an "&" before the mnemonic letter:
                // "Cu&t\tCtrl+X" becomes "Cut".
                texts << action->text().section('\t', 0, 0).remove('&');
            }
        }
    });
    EXPECT_EQ(texts, (QStringList{"Cut", "Copy", "Paste", "Delete", "Select All"}));
}

TEST_F(NumberFieldTest, context_menu_paste_goes_through_the_paste_rule) {
    QGuiApplication::clipboard()->setText("-4x0");
    Prepare(TBaseFormat::Number, "25", 0, 2);
    WithContextMenu(field_, [](QMenu& menu) {
        QAction* paste = FindAction(menu, "actionPaste");
        // A failed ASSERT leaves just this lambda; WithContextMenu still closes the menu.
        ASSERT_NE(paste, nullptr);
        EXPECT_TRUE(paste->isEnabled());
        paste->trigger();
    });
    EXPECT_EQ(field_->text(), "-40");
    EXPECT_EQ(Beeps(), 1U);
}

TEST_F(NumberFieldTest, context_menu_cut_may_empty_the_field_until_the_next_key_release) {
    // Like any menu command, Cut brings no key release, so nothing repairs the text yet.
    Prepare(TBaseFormat::HexaDecimal, "$1F", 0, 3);
    WithContextMenu(field_, [](QMenu& menu) { FindAction(menu, "actionCut")->trigger(); });
    EXPECT_EQ(field_->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "$1F");
    // Shift types nothing, but its release is the first since the cut and runs the repair.
    QTest::keyClick(field_, Qt::Key_Shift);
    EXPECT_EQ(Shown(), (TShownField{"$0", 1, 1}));
}

TEST_F(NumberFieldTest, context_menu_paste_of_refused_characters_leaves_the_field_empty) {
    // State: "25" all selected, clipboard "ab". Action: menu Paste, later a key.
    // Expected: empty, two beeps; a menu command brings no key release, so
    // only the next key release repairs the text.
    QGuiApplication::clipboard()->setText("ab");
    Prepare(TBaseFormat::Number, "25", 0, 2);
    WithContextMenu(field_, [](QMenu& menu) { FindAction(menu, "actionPaste")->trigger(); });
    EXPECT_EQ(field_->text(), "");
    EXPECT_EQ(Beeps(), 2U);
    QTest::keyClick(field_, Qt::Key_Shift);
    EXPECT_EQ(Shown(), (TShownField{"0", 0, 1}));
}

TEST_F(NumberFieldTest, context_menu_of_a_read_only_field_offers_copy_only) {
    // Text on the clipboard and a selection in the field make sure that the read-only state
    // disables the actions, and not a lack of anything to paste, cut or delete.
    QGuiApplication::clipboard()->setText("1");
    Prepare(TBaseFormat::Number, "12", 0, 2);
    field_->setReadOnly(true);
    WithContextMenu(field_, [](QMenu& menu) {
        EXPECT_FALSE(FindAction(menu, "actionCut")->isEnabled());
        EXPECT_TRUE(FindAction(menu, "actionCopy")->isEnabled());
        EXPECT_FALSE(FindAction(menu, "actionPaste")->isEnabled());
        EXPECT_FALSE(FindAction(menu, "actionDelete")->isEnabled());
    });
}

TEST_F(NumberFieldTest, input_method_commit_is_pasted_and_composition_is_not_shown) {
    Prepare(TBaseFormat::HexaDecimal, "$00000000", 0, 9);
    QInputMethodEvent composing(QStringLiteral("12"), {});
    QApplication::sendEvent(field_, &composing);
    // The composition must not remove the selected zeros either, since the commit is to replace
    // them.
    EXPECT_EQ(field_->text(), "$00000000");
    QInputMethodEvent commit;
    // The commit follows the paste rules: "$", "1" and "f" replace the selection and "z" beeps. No
    // key release comes after it, so "$1F" is the paste's own result.
    commit.setCommitString(QStringLiteral("$1fz"));
    QApplication::sendEvent(field_, &commit);
    EXPECT_EQ(Shown(), (TShownField{"$1F", 3, 0}));
    EXPECT_EQ(Beeps(), 1U);
}

TEST_F(NumberFieldTest, dropped_text_is_refused) {
    // A plain line edit would accept the drag and insert "5".
    Prepare(TBaseFormat::Number, "12", 1, 0);
    // Both events keep a pointer to this object, so it has to outlive them.
    QMimeData data;
    data.setText(QStringLiteral("5"));
    const QPoint centre = field_->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field_, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent although the drag was refused, which a real drag would not do: the field must refuse
    // the drop by itself.
    QApplication::sendEvent(field_, &drop);
    EXPECT_EQ(field_->text(), "12");
}

} // namespace
} // namespace flagmill::test
