#pragma once
// The Names panel below the window's seed layout: the upper 32 bit boxes of
// a 64-bit word, the word's expression as an editable line, and a table of
// the group's fields (bits, name, value, value name) followed by the
// combinations the word sets. The panel only shows and reports: the window
// owns the word, and every change the user asks for goes back to it.

#include <array>
#include <cstdint>
#include <functional>

#include <QString>
#include <QWidget>

#include "app/NamesPanelModel.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace flagmill {

class TBitBox;

class TNamesPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNamesPanel)

public:
    explicit TNamesPanel(QWidget* parent = nullptr);

    // Entry k is the box of the word's bit 32 + k (chkBit(32 + k)); entry 0
    // stays empty, and all are null until CreateUpperBoxes.
    const std::array<TBitBox*, kBitCount + 1>& UpperBoxes() const { return upperBoxes_; }
    // Builds the upper boxes when first wanted, hidden; whether it did now.
    bool CreateUpperBoxes();
    bool UpperShown() const;
    QLineEdit* ExpressionLine() const { return editNames_; }
    QTableWidget* FieldsTable() const { return tblFields_; }

    // Shows the upper boxes (once created) or not, and lays the panel out
    // for it; the height it then needs.
    int SetUpperShown(bool shown);
    // The group's fields the table's rows show, from now on.
    void SetModel(const TNamesPanelModel& model);
    // The fields and the expression of word, as they now are.
    void Show(std::uint64_t word, const QString& expression);
    // The field of a table row, or null for a combination's row.
    const TPanelField* FieldOfRow(int row) const;

    // The user entered an expression in the line.
    void SetOnExpressionEntered(std::function<void(const QString&)> handler);
    // The user set a field to a value that fits it.
    void SetOnFieldValueChosen(std::function<void(const TPanelField&, std::uint64_t)> handler);

private:
    void ShowFields(std::uint64_t word);
    void SetCell(int row, int column, const QString& text, bool editable,
                 const QString& tooltip = QString());

    QGroupBox* grpUpperBits_ = nullptr;
    QLabel* lblNames_ = nullptr;
    QLineEdit* editNames_ = nullptr;
    QLabel* lblFields_ = nullptr;
    QTableWidget* tblFields_ = nullptr;
    std::array<TBitBox*, kBitCount + 1> upperBoxes_{};
    TNamesPanelModel model_;
    // The fields the table's rows show: the model's, kept apart so that a
    // row's field outlives a change of model during an edit.
    std::vector<TPanelField> fields_;
    std::function<void(const QString&)> onExpressionEntered_;
    std::function<void(const TPanelField&, std::uint64_t)> onFieldValueChosen_;
};

} // namespace flagmill
