// A .ui form with number fields loaded at run time through QUiLoader: each
// field applies its stored settings in the stored order while it is loading,
// and is an ordinary field afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include <QFile>
#include <QLineEdit>

#include "numedit/ZelBinHexEdit.h"
#include "tests/install/FieldFormLoader.h"
#include "tests/support/WidgetTest.h"
#include "toolkit/Beep.h"

namespace flagmill {
namespace {

class FormLoadingTest : public test::WidgetTest {
protected:
    void SetUp() override {
        QFile file(QStringLiteral(NUMBER_FIELDS_FORM));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TFieldFormLoader loader;
        beepsBeforeLoading_ = BeepCount();
        form_.reset(loader.LoadForm(&file));
        ASSERT_NE(form_, nullptr) << loader.errorString().toStdString();
    }

    TZelBinHexEdit& Field(const char* name) const {
        auto* field = form_->findChild<TZelBinHexEdit*>(QString::fromLatin1(name));
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }

    std::unique_ptr<QWidget> form_;
    std::uint64_t beepsBeforeLoading_ = 0;
};

TEST_F(FormLoadingTest, each_field_ends_with_its_stored_settings_applied_in_stored_order) {
    // State: a form whose fields store values, bases, lengths and bounds.
    // Action: load it. Expected: values written before the base show in the
    // base; a stored HexLength leaves the text formatted with the default 8
    // digits; of a range below zero the earlier MaxValue is ignored.
    struct Row {
        const char* name;
        const char* text;
        TBaseFormat base;
        qint32 hexLength;
        qint64 minValue;
        qint64 maxValue;
    };
    const std::vector<Row> rows = {
        {"editDecimal", "31", TBaseFormat::Number, 8, 10, 100},
        {"editHexDigits", "$0000001F", TBaseFormat::HexaDecimal, 4, 0, 0},
        {"editBelowZero", "$00000000", TBaseFormat::HexaDecimal, 8, -10, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TZelBinHexEdit& field = Field(row.name);
        EXPECT_EQ(field.text(), row.text);
        EXPECT_EQ(field.BaseFormat(), row.base);
        EXPECT_EQ(field.HexLength(), row.hexLength);
        EXPECT_EQ(field.MinValue(), row.minValue);
        EXPECT_EQ(field.MaxValue(), row.maxValue);
    }
}

TEST_F(FormLoadingTest, stored_appearance_reaches_the_field) {
    const TZelBinHexEdit& decimal = Field("editDecimal");
    EXPECT_EQ(decimal.Alignment(), TZelBinHexEdit::taLeftJustify);
    EXPECT_EQ(decimal.Color(), QColor(255, 255, 0));
    EXPECT_EQ(decimal.Version(), "8.00.00.00");

    // The end of loading shows the disabled colour of a field stored disabled.
    const TZelBinHexEdit& disabled = Field("editDisabled");
    EXPECT_FALSE(disabled.isEnabled());
    EXPECT_EQ(disabled.palette().color(QPalette::Disabled, QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(disabled.Color(), QColor(255, 0, 0));

    auto* plain = form_->findChild<QLineEdit*>(QStringLiteral("editPlain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text(), "plain");
}

TEST_F(FormLoadingTest, a_stored_value_outside_its_stored_range_is_kept_while_loading) {
    // State: a field stores the value 5 and then the range 10 to 100.
    // Action: load the form. Expected: the value stays 5, without a beep.
    const TZelBinHexEdit& field = Field("editOutOfRange");

    EXPECT_EQ(field.text(), "$00000005");
    EXPECT_EQ(field.MinValue(), 10);
    EXPECT_EQ(BeepCount(), beepsBeforeLoading_);
}

TEST_F(FormLoadingTest, a_loaded_field_corrects_an_out_of_range_value_once_loading_is_over) {
    // State: the loaded field holds 5, below its stored range 10 to 100.
    // Action: raise the lower bound to 20. Expected: loading is over, so the
    // value is corrected to 20, with one beep.
    TZelBinHexEdit& field = Field("editOutOfRange");
    const std::uint64_t beepsBefore = BeepCount();

    field.SetMinValue(20);

    EXPECT_EQ(field.text(), "$00000014");
    EXPECT_EQ(BeepCount(), beepsBefore + 1);
}

} // namespace
} // namespace flagmill
