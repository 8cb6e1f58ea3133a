/*
 * Places the panel's widgets by fixed coordinates, fills them from the model and passes on what
 * the user enters. SetModel changes the set of fields, and the next Show writes the rows for a
 * word: first one row per field, then one per combination the word sets. Row numbers therefore
 * double as indexes into fields_, which the value editor relies on through FieldOfRow. An edited
 * value or expression goes out through a handler, and the table changes only when Show is called
 * with the resulting word.
 */
#include "app/NamesPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "app/BitBox.h"
#include "app/BitBoxLayout.h"
#include "app/FormLook.h"
#include "toolkit/Beep.h"

namespace flagmill {

namespace {

// The order of the table's columns, used for writing cells and for finding a row's value and value
// name; kColumnCount stays last so that it equals their number.
enum TColumn : int { kBitsColumn, kNameColumn, kValueColumn, kValueNameColumn, kColumnCount };

constexpr int kPanelWidth = 750;
constexpr int kMargin = 10;
// The upper boxes stand closer than the seed's, so that a 64-bit word's
// window still fits a screen 768 pixels high.
constexpr int kUpperRowTop = 20;
constexpr int kUpperRowStep = 20;
constexpr int kBitsPerColumn = 8;
// Eight rows of boxes: 20 + 8 * 20 + 6 gives a height of 186.
constexpr QSize kUpperGroupSize(kBitGroupSize.width(),
                                kUpperRowTop + kBitsPerColumn * kUpperRowStep + 6);
// How far the expression line and the table move down when the upper boxes show: 186 + 3 = 189.
constexpr int kUpperHeight = kUpperGroupSize.height() + 3;
constexpr int kLineHeight = 21;
constexpr int kLineLeft = 85;
constexpr int kTableHeight = 120;
constexpr int kGap = 6;

// Highest bit first, as in "[7:4]"; a field of a single bit repeats it, as in "[5:5]".
QString BitsText(const TPanelField& field) {
    return QStringLiteral("[%1:%2]").arg(field.msb).arg(field.lsb);
}

// Without leading zeros: 31 gives "$1F".
QString HexText(std::uint64_t value) {
    return QStringLiteral("$%1").arg(value, 0, 16).toUpper();
}

// Edits a field's value in place: the field's value names to choose from
// where it has them (a number may still be typed), a number otherwise. What
// names no value or does not fit the field is refused with a beep, and
// nothing changes; the table itself is never written, the window shows the
// new word.
class TFieldValueDelegate final : public QStyledItemDelegate {
public:
    // The handler is held by reference to the panel's own member, so one set after the delegate
    // was made is still the one called.
    TFieldValueDelegate(TNamesPanel& panel, QTableWidget& table,
                        std::function<void(const TPanelField&, std::uint64_t)>& chosen)
        : QStyledItemDelegate(&table), panel_(panel), table_(table), chosen_(chosen) {}

    // A combination's row has no field and so gets no editor. The kind of editor made here decides
    // how the two methods below read and fill it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& index) const override {
        const TPanelField* field = panel_.FieldOfRow(index.row());
        if (field == nullptr) {
            return nullptr;
        }
        QWidget* editor = nullptr;
        if (field->values.empty()) {
            editor = new QLineEdit(parent);
        } else {
            auto* list = new QComboBox(parent);
            list->setEditable(true);
            // Keeps Enter from adding a typed number to the list as if it were one of the field's
            // names.
            list->setInsertPolicy(QComboBox::NoInsert);
            for (const TPanelFieldValue& value : field->values) {
                list->addItem(QString::fromStdString(value.name));
            }
            editor = list;
        }
        editor->setObjectName(QStringLiteral("editFieldValue"));
        editor->setAccessibleName(
            QStringLiteral("Value of %1").arg(QString::fromStdString(field->name)));
        return editor;
    }

    // Starts from the value's name where the row shows one and from the decimal number otherwise.
    // All of it is selected, so that the first key typed replaces it.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString name = index.siblingAtColumn(kValueNameColumn).data().toString();
        const QString shown = name.isEmpty() ? index.data().toString() : name;
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            list->setCurrentText(shown);
            list->lineEdit()->selectAll();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(shown);
            line->selectAll();
        }
    }

    // Leaves the item model alone: the text is turned into a number that fits the field and goes
    // to the handler.
    void setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                      const QModelIndex& index) const override {
        const TPanelField* field = panel_.FieldOfRow(index.row());
        if (field == nullptr) {
            return;
        }
        QString text;
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            text = list->currentText();
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            text = line->text();
        }
        const std::optional<std::uint64_t> value =
            TNamesPanelModel::ReadFieldValue(*field, text.toStdString());
        if (!value) {
            Beep();
            return;
        }
        // A copy: the handler shows the new word, which rebuilds the rows.
        const TPanelField chosenField = *field;
        if (chosen_) {
            chosen_(chosenField, *value);
        }
    }

private:
    // Tab leaves the table as it leaves every other control, with the value
    // taken, rather than moving on to the next cell.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor != nullptr && event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
                // The value is committed while the editor still exists, and closing comes second.
                // A refused value beeps, and the editor closes all the same.
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                // The table gets the key once the editor is closed; as its own Tab navigation is
                // off, the key moves the focus on to the next or previous control.
                QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers());
                QCoreApplication::sendEvent(&table_, &again);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    TNamesPanel& panel_;
    QTableWidget& table_;
    std::function<void(const TPanelField&, std::uint64_t)>& chosen_;
};

} // namespace

// Builds everything but the upper boxes, which wait for CreateUpperBoxes. The handlers are still
// empty at this point, so the connections test them each time they fire.
TNamesPanel::TNamesPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlNames"));
    setAccessibleName(tr("Names"));

    lblNames_ = CreateLabel(this, "lblNames", QPoint(kMargin + 13, 0), tr("Expression:"));
    editNames_ = new QLineEdit(this);
    editNames_->setObjectName(QStringLiteral("editNames"));
    editNames_->setAccessibleName(tr("Expression"));
    lblNames_->setBuddy(editNames_);
    connect(editNames_, &QLineEdit::returnPressed, this, [this] {
        if (onExpressionEntered_) {
            onExpressionEntered_(editNames_->text());
        }
    });

    tblFields_ = new QTableWidget(0, kColumnCount, this);
    tblFields_->setObjectName(QStringLiteral("tblFields"));
    tblFields_->setAccessibleName(tr("Fields"));
    tblFields_->setHorizontalHeaderLabels({tr("Bits"), tr("Name"), tr("Value"), tr("Value name")});
    tblFields_->verticalHeader()->hide();
    tblFields_->horizontalHeader()->setStretchLastSection(true);
    tblFields_->setColumnWidth(kBitsColumn, 70);
    tblFields_->setColumnWidth(kNameColumn, 200);
    tblFields_->setColumnWidth(kValueColumn, 150);
    // Tab leaves the table: a keyboard user is not kept among its cells.
    tblFields_->setTabKeyNavigation(false);
    tblFields_->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers apply to the whole table; the flags SetCell gives an item limit editing to
    // the fields' value cells.
    tblFields_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    tblFields_->setItemDelegateForColumn(
        kValueColumn, new TFieldValueDelegate(*this, *tblFields_, onFieldValueChosen_));
    // Enter on a field's row edits its value.
    connect(tblFields_, &QTableWidget::activated, this, [this](const QModelIndex& index) {
        if (FieldOfRow(index.row()) != nullptr) {
            tblFields_->edit(index.siblingAtColumn(kValueColumn));
        }
    });
    // No layout manager is at work here, so this call gives the line, the table and the panel
    // their first geometry.
    SetUpperShown(false);
}

// Later calls find the group in place and return false, so a caller can do its own work on new
// boxes just once.
bool TNamesPanel::CreateUpperBoxes() {
    if (grpUpperBits_ != nullptr) {
        return false;
    }
    grpUpperBits_ = new QGroupBox(tr("Bits 33 to 64"), this);
    grpUpperBits_->setObjectName(QStringLiteral("grpUpperBits"));
    grpUpperBits_->setGeometry(QRect(QPoint(kMargin, 0), kUpperGroupSize));
    for (int bit = 1; bit <= kBitCount; ++bit) {
        // The box is made under its number in the whole word, 33 to 64, but stored under 1 to 32.
        TBitBox* box = CreateBitBox(grpUpperBits_, kBitCount + bit);
        // Keeps the x position the box was created with and sets its row anew: bit 10 is in the
        // second row of its column, (10 - 1) % 8 = 1, at 20 + 1 * 20 = 40.
        box->move(box->x(), kUpperRowTop + (bit - 1) % kBitsPerColumn * kUpperRowStep);
        upperBoxes_[static_cast<std::size_t>(bit)] = box;
    }
    return true;
}

bool TNamesPanel::UpperShown() const {
    // isHidden asks about the group alone; isVisible would also be false while the window around
    // it is not shown.
    return grpUpperBits_ != nullptr && !grpUpperBits_->isHidden();
}

// Room is made by shown alone, so CreateUpperBoxes comes before a call with true. With the boxes
// the table starts at 189 + 5 + 21 + 6 = 221 and the panel is 221 + 120 + 10 = 351 high; without
// them these are 32 and 162.
int TNamesPanel::SetUpperShown(bool shown) {
    if (grpUpperBits_ != nullptr) {
        grpUpperBits_->setVisible(shown);
    }
    const int top = shown ? kUpperHeight : 0;
    lblNames_->move(kMargin + 13, top + 8);
    editNames_->setGeometry(kLineLeft, top + 5, kPanelWidth - kMargin - kLineLeft, kLineHeight);
    const int tableTop = top + 5 + kLineHeight + kGap;
    tblFields_->setGeometry(kMargin, tableTop, kPanelWidth - 2 * kMargin, kTableHeight);
    const int height = tableTop + kTableHeight + kMargin;
    resize(kPanelWidth, height);
    return height;
}

// The cells keep their old content until the next Show, while FieldOfRow answers from the new
// fields at once, so a Show for the current word belongs right after this.
void TNamesPanel::SetModel(const TNamesPanelModel& model) {
    model_ = model;
    fields_ = model_.Fields();
}

void TNamesPanel::Show(std::uint64_t word, const QString& expression) {
    // The user's own text stays while the word is what it was.
    if (editNames_->text() != expression) {
        editNames_->setText(expression);
        // Brings the start of a long expression into view; setText would leave the cursor at its
        // end.
        editNames_->setCursorPosition(0);
    }
    ShowFields(word);
}

// Rows from fields_.size() on belong to combinations. The pointer leads into fields_ and holds
// only until the next SetModel.
const TPanelField* TNamesPanel::FieldOfRow(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= fields_.size()) {
        return nullptr;
    }
    return &fields_[static_cast<std::size_t>(row)];
}

void TNamesPanel::SetOnExpressionEntered(std::function<void(const QString&)> handler) {
    onExpressionEntered_ = std::move(handler);
}

void TNamesPanel::SetOnFieldValueChosen(
    std::function<void(const TPanelField&, std::uint64_t)> handler) {
    onFieldValueChosen_ = std::move(handler);
}

void TNamesPanel::ShowFields(std::uint64_t word) {
    const std::vector<TPanelCombination> combinations = model_.SetCombinations(word);
    // The number of rows depends on the word: five fields and two combinations set make seven
    // rows, and clearing a bit may take one away.
    const std::size_t rows = fields_.size() + combinations.size();
    if (tblFields_->rowCount() != static_cast<int>(rows)) {
        tblFields_->setRowCount(static_cast<int>(rows));
    }
    int row = 0;
    for (const TPanelField& field : fields_) {
        const QString description = QString::fromStdString(field.description);
        const std::uint64_t value = TNamesPanelModel::FieldValue(field, word);
        SetCell(row, kBitsColumn, BitsText(field), false, description);
        SetCell(row, kNameColumn, QString::fromStdString(field.name), false, description);
        // The one editable cell of a row, in decimal, which ReadFieldValue accepts when it is
        // typed back.
        SetCell(row, kValueColumn, QString::number(value), true, description);
        SetCell(row, kValueNameColumn,
                QString::fromStdString(TNamesPanelModel::FieldValueName(field, word)), false,
                description);
        ++row;
    }
    // These cells pass no tooltip, which also clears the description a field's row may have left
    // in the same place.
    for (const TPanelCombination& combination : combinations) {
        SetCell(row, kBitsColumn, HexText(combination.mask), false);
        SetCell(row, kNameColumn, QString::fromStdString(combination.name), false);
        SetCell(row, kValueColumn, tr("set"), false);
        SetCell(row, kValueNameColumn, tr("combination"), false);
        ++row;
    }
}

// Writes only what differs, so that a change repaints the cells it changes.
void TNamesPanel::SetCell(int row, int column, const QString& text, bool editable,
                          const QString& tooltip) {
    QTableWidgetItem* item = tblFields_->item(row, column);
    if (item == nullptr) {
        // Rows that setRowCount adds have no items yet; setItem hands the new one to the table.
        item = new QTableWidgetItem;
        tblFields_->setItem(row, column, item);
    }
    // Compared on every call, since a row can change between field and combination when the model
    // changes.
    const Qt::ItemFlags flags = editable
                                    ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (item->flags() != flags) {
        item->setFlags(flags);
    }
    if (item->text() != text) {
        item->setText(text);
    }
    if (item->toolTip() != tooltip) {
        item->setToolTip(tooltip);
    }
}

} // namespace flagmill
