// The value model of TZelBinHexEdit: text as the only store of the value, the
// value properties, the base, the range with its exit check and reaction, and
// the loading and designing flags.
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "numedit/ZelBinHexEdit.h"
#include "tests/numedit/NumberFieldFixture.h"
#include "tests/support/WidgetTest.h"
#include "toolkit/Beep.h"

namespace flagmill {
namespace {

using test::WidgetTest;

// Drives one or more TZelBinHexEdit objects through their setters, setText, the Qt property system
// or focus changes, then compares text, value, bounds, signals, focus and beeps with expected
// results. The plain fixture serves tests that build their own field. The focus fixture supplies a
// shown field_ and its neighbour other_, for tests where the focus moves. Beeps are read as
// differences of a running count, so a baseline has to be taken after any setup that beeps itself.
// Many tests call setText to plant a value, because it bypasses the formatting and range reaction
// of the value properties.
class ZelBinHexEditValueTest : public WidgetTest {
protected:
    // Unsigned subtraction of two readings gives the beeps of this test alone, whatever earlier
    // tests added to the count.
    std::uint64_t BeepsSinceStart() const { return BeepCount() - beepsAtStart_; }

private:
    // The initializer runs when the fixture is built, and GoogleTest builds a new fixture for each
    // test, so the baseline predates the first statement of the test body.
    std::uint64_t beepsAtStart_ = BeepCount();
};

// The field entered by Tab in a shown, active window beside another field, so
// that the focus can leave it the way a user would leave it.
class ZelBinHexEditFocusTest : public test::NumberFieldTest {
protected:
    // The base SetUp has to run first because field_ is used right after it. Giving the field the
    // focus here is what lets LeaveField produce a real focus loss.
    void SetUp() override {
        NumberFieldTest::SetUp();
        field_->setFocus(Qt::TabFocusReason);
    }

    // Qt delivers the focus-out inside setFocus, so the exit check and its reaction have finished,
    // or thrown, by the time this returns.
    void LeaveField() { other_->setFocus(Qt::TabFocusReason); }
    std::uint64_t BeepsSinceStart() const { return Beeps(); }

    // A decimal field whose range is 10 to 20.
    void UseDecimalRange10To20() {
        // MaxValue has to be written before MinValue: with MaxValue still 0, a MinValue of 10
        // would be above it and be ignored. The MinValue write also finds the initial value 0
        // below 10, corrects it to 10 and beeps once, so callers that count beeps take their own
        // baseline afterwards.
        field_->SetBaseFormat(TBaseFormat::Number);
        field_->SetMaxValue(20);
        field_->SetMinValue(10);
    }
};

TEST_F(ZelBinHexEditValueTest, new_field_holds_zero_in_hexadecimal_without_range) {
    // The const object also proves that the getters used below can be called on a const field.
    const TZelBinHexEdit field;

    EXPECT_EQ(field.text(), "$00000000");
    EXPECT_EQ(field.AsInteger(), 0);
    // AsBin gives a single digit although BinLength is 32, while AsHex does pad to HexLength.
    EXPECT_EQ(field.AsBin(), "0");
    EXPECT_EQ(field.AsHex(), "$00000000");
    EXPECT_EQ(field.BaseFormat(), TBaseFormat::HexaDecimal);
    EXPECT_EQ(field.BinLength(), 32);
    EXPECT_EQ(field.HexLength(), 8);
    EXPECT_EQ(field.MinValue(), 0);
    EXPECT_EQ(field.MaxValue(), 0);
    EXPECT_FALSE(field.IsLoading());
    EXPECT_FALSE(field.IsDesigning());
}

TEST_F(ZelBinHexEditValueTest, writing_as_integer_formats_the_value_in_the_base) {
    struct Row {
        const char* name;
        TBaseFormat base;
        qint32 hexLength;
        qint64 value;
        QString text;
    };
    // HexLength is a minimum width, not a limit: -1 needs 16 hex digits and shows them all at
    // HexLength 8. At HexLength 20 the padding is dropped altogether, so 255 gives "$FF" and not
    // twenty digits. Binary and decimal texts ignore HexLength.
    const std::vector<Row> rows = {
        {"hex pads to HexLength", TBaseFormat::HexaDecimal, 8, 255, "$000000FF"},
        {"binary has no padding", TBaseFormat::Binary, 8, 255, "11111111"},
        {"decimal", TBaseFormat::Number, 8, 255, "255"},
        {"negative hex shows all 16 digits", TBaseFormat::HexaDecimal, 8, -1, "$FFFFFFFFFFFFFFFF"},
        {"negative binary shows all 64 bits", TBaseFormat::Binary, 8, -1, QString(64, '1')},
        {"negative decimal", TBaseFormat::Number, 8, -42, "-42"},
        {"shorter HexLength", TBaseFormat::HexaDecimal, 4, 255, "$00FF"},
        {"HexLength above 16 adds no zeros", TBaseFormat::HexaDecimal, 20, 255, "$FF"},
        {"largest value", TBaseFormat::Number, 8, INT64_MAX, "9223372036854775807"},
        {"smallest value", TBaseFormat::Number, 8, INT64_MIN, "-9223372036854775808"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        field.SetBaseFormat(row.base);
        field.SetHexLength(row.hexLength);

        field.SetAsInteger(row.value);

        EXPECT_EQ(field.text(), row.text);
        // Reading back parses the text, so this checks the round trip as well: sixteen F digits or
        // 64 ones have to come back as -1, and both ends of the 64-bit range have to survive.
        EXPECT_EQ(field.AsInteger(), row.value);
    }
}

TEST_F(ZelBinHexEditValueTest, switching_the_base_keeps_the_value_and_rewrites_the_text) {
    // State: a hex field showing 255. Action: switch the base around.
    // Expected: each base shows the same value.
    TZelBinHexEdit field;
    field.SetAsInteger(255);

    field.SetBaseFormat(TBaseFormat::Binary);
    EXPECT_EQ(field.text(), "11111111");
    field.SetBaseFormat(TBaseFormat::HexaDecimal);
    EXPECT_EQ(field.text(), "$000000FF");
    field.SetBaseFormat(TBaseFormat::Number);
    EXPECT_EQ(field.text(), "255");
}

TEST_F(ZelBinHexEditValueTest, switching_to_the_current_base_leaves_an_unformatted_text_alone) {
    TZelBinHexEdit field;
    // setText stores the string as given, so the field now holds a readable value in a form that
    // its own formatting would not produce.
    field.setText("$FF");

    // A rewrite would have padded the text to "$000000FF", so the unchanged "$FF" shows that
    // setting the same base does nothing.
    field.SetBaseFormat(TBaseFormat::HexaDecimal);

    EXPECT_EQ(field.text(), "$FF");
}

TEST_F(ZelBinHexEditValueTest, reading_accepts_the_whole_integer_syntax_in_both_text_bases) {
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    // The dollar decides how the digits are read, not the base: "$1F" in a decimal field is 16 +
    // 15 = 31.
    field.setText("$1F");
    EXPECT_EQ(field.AsInteger(), 31);

    field.SetBaseFormat(TBaseFormat::HexaDecimal);
    // Without a dollar the digits are decimal even in a hex field, so "12" is twelve, which is C
    // in hex and 1100 in binary, and not 18.
    field.setText("12");
    EXPECT_EQ(field.AsInteger(), 12);
    EXPECT_EQ(field.AsHex(), "$0000000C");
    EXPECT_EQ(field.AsBin(), "1100");
}

TEST_F(ZelBinHexEditValueTest, writes_of_an_equal_value_keep_the_text_as_it_is) {
    // State: a hex field showing "$FF", shorter than its formatted form.
    // Action: write the value it already holds through AsBin and AsHex.
    // Expected: the text stays "$FF" and no change is signalled.
    TZelBinHexEdit field;
    field.setText("$FF");
    // The spy is created after setText so that the planted text is not counted as a change.
    QSignalSpy changes(&field, &QLineEdit::textChanged);

    // Eight ones are 255, the value "$FF" already has, so the write is skipped before any
    // formatting could pad the text.
    field.SetAsBin("11111111");
    EXPECT_EQ(field.text(), "$FF");
    field.SetAsHex("FF");
    EXPECT_EQ(field.text(), "$FF");
    EXPECT_EQ(changes.count(), 0);

    // AsInteger compares texts, not values: the formatted text differs.
    field.SetAsInteger(255);
    EXPECT_EQ(field.text(), "$000000FF");
    EXPECT_EQ(changes.count(), 1);
    // The formatted text now equals the one shown, so the second identical write signals nothing
    // and the count stays at 1.
    field.SetAsInteger(255);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ZelBinHexEditValueTest, string_writes_compare_values_not_texts) {
    // State: a hex field showing the padded "$000000FF".
    // Action: write a string through AsHex or AsBin.
    // Expected: the text changes only when the string's value differs.
    struct Row {
        const char* name;
        bool asHex;
        QString written;
        QString after;
        int changes;
    };
    // The first two strings both mean 255 and leave the padded text alone. "abc" read as binary is
    // 0, which differs from 255, so the field is rewritten as a padded zero.
    const std::vector<Row> rows = {
        {"as hex with the same value unpadded", true, "$FF", "$000000FF", 0},
        {"as bin with the same value", false, "11111111", "$000000FF", 0},
        {"as bin without binary digits is zero", false, "abc", "$00000000", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        field.SetAsInteger(255);
        // Created after the write of 255, so the counts below cover the string write alone.
        QSignalSpy changes(&field, &QLineEdit::textChanged);

        if (row.asHex) {
            field.SetAsHex(row.written);
        } else {
            field.SetAsBin(row.written);
        }

        EXPECT_EQ(field.text(), row.after);
        EXPECT_EQ(changes.count(), row.changes);
    }
}

TEST_F(ZelBinHexEditValueTest, as_hex_write_on_an_unreadable_text_names_the_current_text) {
    // State: hex field holding "$" alone. Action: write AsHex "G", which
    // would not convert either. Expected: the current text is read first and
    // its error escapes; the text stays.
    TZelBinHexEdit field;
    field.setText("$");

    // The message is what tells the two failures apart: '$' comes from reading the field, while
    // '$G' would come from converting the written string. Checking the exception type alone would
    // miss a swapped order.
    try {
        field.SetAsHex("G");
        ADD_FAILURE() << "no EConvertError";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'$' is not a valid integer value");
    }
    EXPECT_EQ(field.text(), "$");
}

TEST_F(ZelBinHexEditValueTest, as_hex_write_puts_the_dollar_in_front_when_missing) {
    struct Row {
        const char* name;
        QString written;
        qint64 value;
    };
    // A string without a dollar gets one before it is converted, so "255" is read as $255 = 2*256
    // + 5*16 + 5 = 597. A dollar that is already there is not doubled.
    const std::vector<Row> rows = {
        {"lower-case digits", "1f", 31},
        {"with its dollar", "$1F", 31},
        {"decimal-looking digits are hex", "255", 597},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;

        field.SetAsHex(row.written);

        EXPECT_EQ(field.AsInteger(), row.value);
    }
}

TEST_F(ZelBinHexEditValueTest,
       as_hex_write_of_a_text_that_does_not_convert_raises_and_changes_nothing) {
    struct Row {
        const char* name;
        QString written;
        const char* message;
    };
    // Each message quotes the string after the dollar was put in front, which is why an empty
    // string is reported as '$'. The same prefix spoils "0x1F" and "-1", since neither a second
    // prefix nor a sign may follow the dollar.
    const std::vector<Row> rows = {
        {"empty", "", "'$' is not a valid integer value"},
        {"0x prefix after the dollar", "0x1F", "'$0x1F' is not a valid integer value"},
        {"not a digit", "G", "'$G' is not a valid integer value"},
        {"sign after the dollar", "-1", "'$-1' is not a valid integer value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        // The current text has to be readable here, because SetAsHex reads it first; otherwise the
        // error would be about the field and not about the written string.
        field.setText("$FF");

        try {
            field.SetAsHex(row.written);
            ADD_FAILURE() << "no EConvertError";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
        EXPECT_EQ(field.text(), "$FF");
    }
}

TEST_F(ZelBinHexEditValueTest, as_bin_write_weighs_only_ones_and_zeros) {
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    field.SetAsInteger(5);

    // One foreign character makes the whole string 0. If the 2 were merely skipped, the leading 1
    // would still count and the field would not show "0".
    field.SetAsBin("102");
    EXPECT_EQ(field.text(), "0");

    // 110 is 4 + 2 = 6. The result appears in decimal because the field's base governs the text,
    // whichever property was written.
    field.SetAsBin("110");
    EXPECT_EQ(field.text(), "6");
}

TEST_F(ZelBinHexEditValueTest, reading_a_text_that_does_not_convert_raises_except_in_binary) {
    struct Row {
        const char* name;
        TBaseFormat base;
        QString text;
        const char* message; // nullptr: the read gives `value`
        qint64 value;
    };
    // A row with a message expects the read to raise; a row with nullptr expects the value 0. In
    // the last row the two leading ones lie beyond the 64 lowest digits and are lost, which leaves
    // 64 zeros.
    const std::vector<Row> rows = {
        {"lone minus", TBaseFormat::Number, "-", "'-' is not a valid integer value", 0},
        {"lone dollar", TBaseFormat::HexaDecimal, "$", "'$' is not a valid integer value", 0},
        {"empty decimal", TBaseFormat::Number, "", "'' is not a valid integer value", 0},
        {"non-ASCII digit-like", TBaseFormat::Number, QString::fromUtf8("1\u0661"),
         "'1\u0661' is not a valid integer value", 0},
        {"empty binary reads 0", TBaseFormat::Binary, "", nullptr, 0},
        {"any other character reads 0", TBaseFormat::Binary, "1x1", nullptr, 0},
        {"non-ASCII reads 0", TBaseFormat::Binary, QString::fromUtf8("1\u00e9"), nullptr, 0},
        {"only the last 64 digits count", TBaseFormat::Binary, "11" + QString(64, '0'), nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        field.SetBaseFormat(row.base);
        // The text goes in after the base is set, because a base switch reads the current text and
        // would itself raise on most of these strings.
        field.setText(row.text);

        if (row.message == nullptr) {
            EXPECT_EQ(field.AsInteger(), row.value);
            continue;
        }
        try {
            field.AsInteger();
            ADD_FAILURE() << "no EConvertError";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
        // The other accessors go through the same read. SetAsBin raises as well, although "1" is a
        // fine string, because it needs the current value for its comparison.
        EXPECT_THROW(field.AsBin(), EConvertError);
        EXPECT_THROW(field.AsHex(), EConvertError);
        EXPECT_THROW(field.SetAsBin("1"), EConvertError);
    }
}

TEST_F(ZelBinHexEditValueTest, a_base_switch_that_cannot_read_the_value_keeps_the_base) {
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    field.setText("-");

    // The value is read before the new base is stored, so a failure leaves both base and text as
    // they were. A bound write works the other way round and keeps the new bound even when the
    // read fails.
    EXPECT_THROW(field.SetBaseFormat(TBaseFormat::HexaDecimal), EConvertError);

    EXPECT_EQ(field.BaseFormat(), TBaseFormat::Number);
    EXPECT_EQ(field.text(), "-");
}

TEST_F(ZelBinHexEditValueTest, a_switch_away_from_binary_never_raises) {
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Binary);
    field.setText("abc");

    // In binary "abc" reads as 0 instead of raising, so the switch has a value to format and the
    // user's text is replaced by "0".
    field.SetBaseFormat(TBaseFormat::Number);

    EXPECT_EQ(field.text(), "0");
}

TEST_F(ZelBinHexEditValueTest, length_writes_change_no_text_until_the_next_value_write) {
    TZelBinHexEdit field;
    field.SetAsInteger(255);

    field.SetHexLength(4);
    field.SetBinLength(4);
    EXPECT_EQ(field.text(), "$000000FF");

    // The value is still 255, but its text at HexLength 4 is "$00FF". SetAsInteger compares texts,
    // so this equal value is enough to bring the new length into the field.
    field.SetAsInteger(255);
    EXPECT_EQ(field.text(), "$00FF");
}

TEST_F(ZelBinHexEditValueTest, bounds_written_in_the_wrong_order_are_ignored) {
    enum Bound { Min, Max };
    struct Write {
        Bound bound;
        qint64 value;
    };
    struct Row {
        const char* name;
        std::vector<Write> writes;
        qint64 min;
        qint64 max;
    };
    // Both bounds start at 0, and a write that would put MinValue above MaxValue is dropped
    // without an error. Writing Min 5 first meets MaxValue 0 and is lost, so the later Max 10
    // gives 0 to 10. A range above zero therefore needs MaxValue first, and one below zero needs
    // MinValue first. Equal bounds are allowed.
    const std::vector<Row> rows = {
        {"above zero, max first", {{Max, 10}, {Min, 5}}, 5, 10},
        {"above zero, min first loses min", {{Min, 5}, {Max, 10}}, 0, 10},
        {"below zero, min first", {{Min, -10}, {Max, -5}}, -10, -5},
        {"below zero, max first loses max", {{Max, -5}, {Min, -10}}, -10, 0},
        {"max below min", {{Max, 10}, {Min, 5}, {Max, 4}}, 5, 10},
        {"min above max", {{Max, 10}, {Min, 11}}, 0, 10},
        {"equal bounds", {{Max, 7}, {Min, 7}}, 7, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        // No reaction should get in the way of the bound checks.
        field.SetOnInvalidEntry([](TZelBinHexEdit&) {});

        for (const Write& write : row.writes) {
            if (write.bound == Min) {
                field.SetMinValue(write.value);
            } else {
                field.SetMaxValue(write.value);
            }
        }

        EXPECT_EQ(field.MinValue(), row.min);
        EXPECT_EQ(field.MaxValue(), row.max);
    }
}

TEST_F(ZelBinHexEditValueTest, a_bound_write_corrects_a_value_outside_the_new_range_with_one_beep) {
    struct Row {
        const char* name;
        QString before;
        qint64 maxValue;
        qint64 minValue; // written after maxValue
        QString after;
        std::uint64_t beeps;
    };
    // In the first row 500 is cut to 100 by the MaxValue write, and the MinValue write of 0 then
    // repeats the current bound and does nothing. In the second row 20 fits 0 to 100, and only
    // MinValue 50 moves it. The value goes to the bound it crossed.
    const std::vector<Row> rows = {
        {"max below the value", "500", 100, 0, "100", 1},
        {"min above the value", "20", 100, 50, "50", 1},
        {"inside the range", "50", 100, 10, "50", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        field.SetBaseFormat(TBaseFormat::Number);
        field.setText(row.before);
        // Taken anew for each row, since a count from the start of the test would add up the beeps
        // of the rows before.
        const std::uint64_t beeps = BeepCount();

        field.SetMaxValue(row.maxValue);
        field.SetMinValue(row.minValue);

        EXPECT_EQ(field.text(), row.after);
        EXPECT_EQ(BeepCount() - beeps, row.beeps);
    }
}

TEST_F(ZelBinHexEditValueTest, max_value_0_below_a_negative_min_value_checks_against_0) {
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    field.SetMinValue(-10);
    field.SetMaxValue(10);
    field.setText("5");

    // With MinValue at -10 a MaxValue of 0 is a real upper bound, so 5 is outside -10 to 0 and is
    // corrected to 0. Zero means no range only when both bounds are 0.
    field.SetMaxValue(0);

    EXPECT_EQ(field.text(), "0");
    EXPECT_EQ(BeepsSinceStart(), 1U);
}

TEST_F(ZelBinHexEditValueTest, a_bound_write_that_sets_no_range_or_repeats_checks_nothing) {
    // State: MaxValue 100, and a text above it put in directly.
    // Action: write MaxValue 100 again, then MaxValue 0 (no range left).
    // Expected: neither write touches the value or beeps.
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    field.SetMaxValue(100);
    // The text goes in after the range is set, so nothing has checked it yet and any correction
    // seen below would have to come from the bound writes.
    field.setText("500");

    field.SetMaxValue(100);
    EXPECT_EQ(field.text(), "500");
    // This write does change the bound, but with both bounds at 0 there is no range left to check
    // 500 against.
    field.SetMaxValue(0);
    EXPECT_EQ(field.text(), "500");
    EXPECT_EQ(field.MaxValue(), 0);
    EXPECT_EQ(BeepsSinceStart(), 0U);
}

TEST_F(ZelBinHexEditValueTest, a_min_value_write_that_repeats_or_sets_no_range_checks_nothing) {
    // State: a range below or above zero, and a text outside it put in directly.
    // Action: write MinValue again, or 0 while MaxValue is 0.
    // Expected: no correction, no beep; the bound is as written.
    struct Row {
        const char* name;
        qint64 maxValue;
        qint64 minValue; // written after maxValue
        QString text;
        qint64 written;
    };
    const std::vector<Row> rows = {
        {"repeat of the current bound", 100, 10, "5", 10},
        {"zero with max zero removes the range", 0, -10, "-50", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TZelBinHexEdit field;
        field.SetBaseFormat(TBaseFormat::Number);
        field.SetMaxValue(row.maxValue);
        field.SetMinValue(row.minValue);
        field.setText(row.text);
        // In the first row the setup itself beeps, because MinValue 10 corrects the initial 0. The
        // baseline is taken after that, so the row can demand no beeps at all.
        const std::uint64_t beeps = BeepCount();

        field.SetMinValue(row.written);

        EXPECT_EQ(field.text(), row.text);
        EXPECT_EQ(field.MinValue(), row.written);
        EXPECT_EQ(BeepCount() - beeps, 0U);
    }
}

TEST_F(ZelBinHexEditValueTest, a_bound_write_on_an_unreadable_text_stores_the_bound_then_raises) {
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    field.setText("-");

    // The bound is stored first and the value is read for the check afterwards, so the caller gets
    // the error although the write took effect.
    EXPECT_THROW(field.SetMaxValue(100), EConvertError);
    EXPECT_EQ(field.MaxValue(), 100);

    // This depends on the 100 stored by the failed write above: against a MaxValue of 0, MinValue
    // 10 would be ignored for its order and would not be stored.
    EXPECT_THROW(field.SetMinValue(10), EConvertError);
    EXPECT_EQ(field.MinValue(), 10);
}

TEST_F(ZelBinHexEditValueTest, an_invalid_entry_handler_replaces_the_correction) {
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    field.setText("500");
    std::vector<TZelBinHexEdit*> senders;
    field.SetOnInvalidEntry([&senders](TZelBinHexEdit& sender) { senders.push_back(&sender); });

    field.SetMaxValue(100);

    // Comparing with a one-element list checks two things at once: the handler ran exactly once,
    // and it was given the field itself.
    EXPECT_EQ(senders, std::vector<TZelBinHexEdit*>{&field});
    EXPECT_EQ(field.text(), "500");
    EXPECT_EQ(BeepsSinceStart(), 0U);
}

TEST_F(ZelBinHexEditValueTest, while_loading_a_value_outside_the_stored_range_stays_uncorrected) {
    // State: stored settings applied through the property system, in the
    // order of a stored form, between BeginLoading and EndLoading.
    // Expected: no correction, no handler, no beep; the range is stored.
    TZelBinHexEdit field;
    int handlerCalls = 0;
    field.SetOnInvalidEntry([&handlerCalls](TZelBinHexEdit&) { ++handlerCalls; });

    field.BeginLoading();
    EXPECT_TRUE(field.IsLoading());
    // The value arrives while the base is still hexadecimal, so it is first shown as hex. The
    // BaseFormat write that follows turns it into "500", which shows that base switches still
    // convert while loading.
    field.setProperty("AsInteger", qint64{500});
    field.setProperty("BaseFormat", "Number");
    field.setProperty("MaxValue", qint64{100});
    field.setProperty("MinValue", qint64{10});
    // EndLoading does not catch up on the skipped checks: 500 stays above the stored MaxValue of
    // 100, with no handler call and no beep.
    field.EndLoading();

    EXPECT_FALSE(field.IsLoading());
    EXPECT_EQ(field.text(), "500");
    EXPECT_EQ(field.MaxValue(), 100);
    EXPECT_EQ(field.MinValue(), 10);
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_EQ(BeepsSinceStart(), 0U);
}

TEST_F(ZelBinHexEditValueTest, a_stored_range_below_zero_loses_its_max_value_while_loading) {
    // MaxValue comes before MinValue in a stored form, so -5 meets MinValue 0.
    TZelBinHexEdit field;

    field.BeginLoading();
    // Loading suspends the check of the value, not the order check of the bounds, so -5 is dropped
    // as lying below MinValue 0. MinValue -10 is then accepted against MaxValue 0, and the range
    // becomes -10 to 0.
    field.setProperty("MaxValue", qint64{-5});
    field.setProperty("MinValue", qint64{-10});
    field.EndLoading();

    EXPECT_EQ(field.MinValue(), -10);
    EXPECT_EQ(field.MaxValue(), 0);
}

TEST_F(ZelBinHexEditValueTest, stored_settings_of_the_main_window_fields_give_their_texts) {
    struct Row {
        const char* base;
        QString text;
    };
    const std::vector<Row> rows = {{"Number", "0"}, {"HexaDecimal", "$00000000"}, {"Binary", "0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.base);
        TZelBinHexEdit field;
        QSignalSpy changes(&field, &QLineEdit::textChanged);

        field.BeginLoading();
        // Both strings equal the 0 the field already holds, so neither write touches the text. Any
        // change counted below comes from the base switch.
        field.setProperty("AsBin", "0");
        field.setProperty("AsHex", "$00000000");
        field.setProperty("BaseFormat", row.base);
        field.EndLoading();

        EXPECT_EQ(field.text(), row.text);
        // The HexaDecimal row sets the base the field already has and signals nothing; the other
        // two rows rewrite the text once.
        EXPECT_EQ(changes.count(), row.text == "$00000000" ? 0 : 1);
    }
}

TEST_F(ZelBinHexEditValueTest, in_design_mode_a_value_write_tests_the_range_on_the_old_value) {
    // State: range 10..20 holding 15, designing. Action: write 25.
    // Expected: the reaction sees the old value 15 inside the range and only
    // beeps; the write then stores 25 as asked.
    TZelBinHexEdit field;
    field.SetBaseFormat(TBaseFormat::Number);
    field.SetMaxValue(20);
    // 15 is written between the two bounds so that MinValue 10 finds a value inside the range and
    // corrects nothing during the setup.
    field.SetAsInteger(15);
    field.SetMinValue(10);
    field.SetDesigning(true);
    const std::uint64_t beeps = BeepCount();

    field.SetAsInteger(25);

    EXPECT_EQ(field.text(), "25");
    EXPECT_EQ(BeepCount() - beeps, 1U);
}

TEST_F(ZelBinHexEditValueTest, in_design_mode_an_out_of_range_write_raises_the_handler_once) {
    TZelBinHexEdit field;
    // The range is 0 to 20 here, so -1 counts as below it. 25 and -1 each raise the handler; 7 is
    // inside and does not, even though the old value at that moment is -1.
    field.SetMaxValue(20);
    field.SetDesigning(true);
    int handlerCalls = 0;
    field.SetOnInvalidEntry([&handlerCalls](TZelBinHexEdit&) { ++handlerCalls; });

    field.SetAsInteger(25);
    field.SetAsInteger(-1);
    field.SetAsInteger(7);

    EXPECT_EQ(handlerCalls, 2);
}

TEST_F(ZelBinHexEditFocusTest, in_design_mode_a_value_out_of_range_is_reacted_to_without_focus) {
    // State: range 10..20, designing, no handler, the focus in the other field.
    // Action: write a value outside the range.
    // Expected: the reaction corrects the old value only when that one is out
    //           of range too, beeps once and leaves the focus; the written value stays.
    struct Row {
        const char* name;
        QString before;
        qint64 written;
        QStringList texts;
    };
    // The list holds each text the field passes through. With 7 in the field, a write of 5 first
    // triggers the correction of the old value to 10, and then 5 is stored, giving "10", "5". With
    // 15 there is nothing to correct, so "5" is the only change.
    const std::vector<Row> rows = {
        {"below, old value inside", "15", 5, {"5"}},
        {"below, old value below too", "7", 5, {"10", "5"}},
        {"above, old value above too", "25", 30, {"20", "30"}},
    };
    field_->SetBaseFormat(TBaseFormat::Number);
    field_->SetMaxValue(20);
    field_->SetAsInteger(15);
    field_->SetMinValue(10);
    field_->SetDesigning(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        field_->setText(row.before);
        // In the first row this takes the focus from the field, which runs the exit check; 15 is
        // inside the range, so the check passes quietly and the focus stays with other_.
        other_->setFocus(Qt::OtherFocusReason);
        QStringList texts;
        const QMetaObject::Connection recording = QObject::connect(
            field_, &QLineEdit::textChanged, [&texts](const QString& text) { texts << text; });
        const std::uint64_t beeps = BeepCount();

        field_->SetAsInteger(row.written);

        EXPECT_EQ(texts, row.texts);
        EXPECT_EQ(BeepCount() - beeps, 1U);
        EXPECT_EQ(QApplication::focusWidget(), other_);
        // The lambda holds a reference to this row's list, which dies at the end of the loop body,
        // so the connection has to be cut before the next row changes the text.
        QObject::disconnect(recording);
    }
}

TEST_F(ZelBinHexEditValueTest, outside_design_mode_a_value_write_stores_any_value_silently) {
    TZelBinHexEdit field;
    field.SetMaxValue(20);

    // The same write with designing switched on would raise the reaction. Outside design mode the
    // range is left to the bound writes and the exit check.
    field.SetAsInteger(25);

    EXPECT_EQ(field.AsInteger(), 25);
    EXPECT_EQ(BeepsSinceStart(), 0U);
}

TEST_F(ZelBinHexEditFocusTest, leaving_the_field_corrects_a_value_outside_a_two_sided_range) {
    struct Row {
        const char* name;
        QString typed;
        QString after;
        std::uint64_t beeps;
        bool focusBack;
    };
    // The bounds belong to the range, so 20 passes. A corrected field also takes the focus back,
    // which is how the user learns which entry was changed.
    const std::vector<Row> rows = {
        {"below the range", "5", "10", 1, true},
        {"above the range", "25", "20", 1, true},
        {"inside the range", "15", "15", 0, false},
        {"on a bound", "20", "20", 0, false},
    };
    UseDecimalRange10To20();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row without a correction leaves the focus in the other field, so the field has to be
        // entered again or the next LeaveField would not be an exit.
        field_->setFocus(Qt::TabFocusReason);
        field_->setText(row.typed);
        const std::uint64_t beeps = BeepCount();

        LeaveField();

        EXPECT_EQ(field_->text(), row.after);
        EXPECT_EQ(BeepCount() - beeps, row.beeps);
        EXPECT_EQ(QApplication::focusWidget(), row.focusBack ? field_ : other_);
    }
}

TEST_F(ZelBinHexEditValueTest, a_correction_on_exit_leaves_the_field_the_focus_went_to_alone) {
    // State: two ranged fields, the first holding a value below its range,
    //        the second one above its own, written by the program.
    // Action: Tab from the first to the second.
    // Expected: only the first is corrected and takes the focus back; the
    //           second was never entered, so it is not left or checked.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    TZelBinHexEdit* fields[2] = {new TZelBinHexEdit(&window), new TZelBinHexEdit(&window)};
    for (TZelBinHexEdit* field : fields) {
        layout->addWidget(field);
        field->SetBaseFormat(TBaseFormat::Number);
        field->SetMaxValue(20);
        // Each field starts at 0 and is corrected to 10 with a beep by this write, which is why
        // the baseline is taken later. Both fields belong to the window and are deleted with it.
        field->SetMinValue(10);
    }
    window.show();
    window.activateWindow();
    // Focus widgets and focus events depend on an active window, so the test stops here instead of
    // reporting misleading focus failures.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    fields[0]->setFocus(Qt::TabFocusReason);
    fields[0]->setText("5");
    fields[1]->setText("25");
    int secondExits = 0;
    QObject::connect(fields[1], &TZelBinHexEdit::exited, [&secondExits] { ++secondExits; });
    const std::uint64_t beeps = BeepCount();

    QTest::keyClick(fields[0], Qt::Key_Tab);

    EXPECT_EQ(fields[0]->text(), "10");
    EXPECT_EQ(fields[1]->text(), "25");
    EXPECT_EQ(secondExits, 0);
    EXPECT_EQ(BeepCount() - beeps, 1U);
    EXPECT_EQ(QApplication::focusWidget(), fields[0]);
}

TEST_F(ZelBinHexEditFocusTest, leaving_the_field_raises_exited_before_the_exit_check) {
    UseDecimalRange10To20();
    field_->setText("5");
    QStringList textsAtExit;
    QObject::connect(field_, &TZelBinHexEdit::exited,
                     [this, &textsAtExit] { textsAtExit << field_->text(); });

    LeaveField();

    // A single entry "5" shows that the signal came before the correction to 10, and that taking
    // the focus back did not cause a second exit.
    EXPECT_EQ(textsAtExit, QStringList{"5"});
    EXPECT_EQ(field_->text(), "10");
}

TEST_F(ZelBinHexEditFocusTest, leaving_the_field_checks_nothing_when_a_bound_is_zero) {
    // The bound writes enforce a range with one bound at 0; the exit check
    // needs both bounds non-zero.
    struct Row {
        const char* name;
        qint64 minValue;
        qint64 maxValue;
        QString text;
    };
    const std::vector<Row> rows = {
        {"zero to a hundred", 0, 100, "500"},
        {"minus a hundred to zero", -100, 0, "-500"},
    };
    field_->SetBaseFormat(TBaseFormat::Number);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        field_->setFocus(Qt::TabFocusReason);
        field_->SetMaxValue(row.maxValue);
        // In the second row the field still holds "500" from the first. MaxValue 0 leaves no range
        // and checks nothing, then MinValue -100 makes the range -100 to 0 and corrects the value
        // to 0 with a beep. That is why the text and the baseline follow only after both bound
        // writes.
        field_->SetMinValue(row.minValue);
        field_->setText(row.text);
        const std::uint64_t beeps = BeepCount();

        LeaveField();

        EXPECT_EQ(field_->text(), row.text);
        EXPECT_EQ(BeepCount() - beeps, 0U);
        EXPECT_EQ(QApplication::focusWidget(), other_);
    }
}

TEST_F(ZelBinHexEditFocusTest, leaving_the_field_with_an_unreadable_text_raises) {
    // State: decimal field holding "-" alone, range 10..20.
    // Action: the program moves the focus away.
    // Expected: the exit check cannot read the value, and its error reaches
    //           whoever moved the focus; the text is not corrected.
    UseDecimalRange10To20();
    field_->setText("-");

    try {
        // The exception travels out of the focus-out handling through setFocus, so any code that
        // moves the focus away from such a field has to expect it.
        LeaveField();
        ADD_FAILURE() << "no EConvertError";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'-' is not a valid integer value");
    }
    EXPECT_EQ(field_->text(), "-");
}

TEST_F(ZelBinHexEditFocusTest, leaving_the_field_with_a_handler_leaves_value_and_focus_to_it) {
    UseDecimalRange10To20();
    field_->setText("25");
    int handlerCalls = 0;
    field_->SetOnInvalidEntry([&handlerCalls](TZelBinHexEdit&) { ++handlerCalls; });
    const std::uint64_t beeps = BeepCount();

    LeaveField();

    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(field_->text(), "25");
    // With a handler set, neither the beep nor the clamping nor the return of the focus takes
    // place; the handler would have to do whatever it wants done.
    EXPECT_EQ(BeepCount() - beeps, 0U);
    EXPECT_EQ(QApplication::focusWidget(), other_);
}

TEST_F(ZelBinHexEditFocusTest, opening_a_popup_is_no_exit) {
    UseDecimalRange10To20();
    field_->setText("25");
    QSignalSpy exits(field_, &TZelBinHexEdit::exited);

    // The event is sent directly, so no popup is needed and the field does not really lose the
    // focus. Its reason is what matters: an ordinary exit would have corrected 25 to 20.
    QFocusEvent popupFocusOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(field_, &popupFocusOut);

    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(field_->text(), "25");
}

TEST_F(ZelBinHexEditFocusTest, a_bound_write_gives_the_field_the_focus_unless_designing) {
    struct Row {
        const char* name;
        bool designing;
        QWidget* focusAfter;
    };
    field_->SetBaseFormat(TBaseFormat::Number);
    // The rows hold field_ and other_ themselves, so they can only be built in the test body,
    // after SetUp.
    const std::vector<Row> rows = {{"running", false, field_}, {"designing", true, other_}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the bound left by the row before. Without this the later write of 100 would
        // repeat the current bound, check nothing and leave "500" in place.
        field_->SetMaxValue(0);
        field_->SetDesigning(row.designing);
        field_->setText("500");
        // Leaving with "500" is harmless at this point because both bounds are 0, so the exit
        // check does not apply and the focus stays in the other field.
        other_->setFocus();

        field_->SetMaxValue(100);

        EXPECT_EQ(field_->text(), "100");
        EXPECT_EQ(QApplication::focusWidget(), row.focusAfter);
    }
}

TEST_F(ZelBinHexEditFocusTest, a_hidden_field_is_corrected_without_taking_the_focus) {
    field_->SetBaseFormat(TBaseFormat::Number);
    // The focus moves away before the field is hidden, so that hiding it does not make Qt choose a
    // new focus widget and blur the final check.
    other_->setFocus();
    field_->hide();
    field_->setText("500");

    field_->SetMaxValue(100);

    EXPECT_EQ(field_->text(), "100");
    // Counting from the start works here because the setup writes no MinValue and so causes no
    // beep; the single one belongs to the correction, which a hidden field still gets.
    EXPECT_EQ(BeepsSinceStart(), 1U);
    EXPECT_EQ(QApplication::focusWidget(), other_);
}

} // namespace
} // namespace flagmill
