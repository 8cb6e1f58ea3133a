/*
 * Searches the held definitions anew at each change of the typed text and lets the user take one
 * match away as the result. A search replaces matches_ and the list together, and each listed row
 * carries its index into matches_. Choosing follows that index back, copies the match to chosen_
 * and only then accepts the dialog. The field keeps the focus throughout, because an event filter
 * hands the list's navigation keys over to it.
 */
#include "app/FindNameDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/FormLook.h"
#include "definitions/SvdDevice.h"
#include "definitions/SvdNameFinder.h"
#include "toolkit/Beep.h"

namespace flagmill {

namespace {

// A text as short as "_" matches most of a large library; the list shows
// this many, and the count says how many more there are.
constexpr std::size_t kListedMatches = 1000;
constexpr QSize kDialogSize(520, 360);

// The columns from left to right; kColumnCount stays last so that it equals their number.
enum TMatchColumn : int { kNameColumn, kGroupColumn, kPlaceColumn, kColumnCount };

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Registers, fields and value names of an SVD file; names of an INI file's groups.
std::vector<TNameMatch> MatchesIn(const TDefinitions& definitions, std::string_view text) {
    if (const TSvdDevice* device = definitions.Svd()) {
        return FindSvdNames(*device, text);
    }
    // An SVD file that holds no device has no names to offer, so the INI groups are not asked in
    // its place.
    if (definitions.Format() == TDefinitions::TFormat::Svd) {
        return {};
    }
    return FindNames(definitions.Ini(), text);
}

// Left, Right, Home and End are not among these keys: they stay with the field and move its text
// cursor.
bool MovesInList(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

TFindNameDialog::TFindNameDialog(TDefinitions definitions, QWidget* parent)
    : QDialog(parent), definitions_(std::move(definitions)) {
    setObjectName(QStringLiteral("dlgFindName"));
    setWindowTitle(tr("Find Name"));
    setFont(FormFont());

    auto* label = new QLabel(tr("&Name:"), this);
    label->setObjectName(QStringLiteral("lblFindText"));
    editFindText = new QLineEdit(this);
    editFindText->setObjectName(QStringLiteral("editFindText"));
    editFindText->setAccessibleName(tr("Name"));
    label->setBuddy(editFindText);

    lstMatches = new QTreeWidget(this);
    lstMatches->setObjectName(QStringLiteral("lstMatches"));
    lstMatches->setAccessibleName(tr("Matches"));
    lstMatches->setColumnCount(kColumnCount);
    lstMatches->setHeaderLabels({tr("Name"), tr("Code base:Group"), tr("Stands for")});
    lstMatches->setRootIsDecorated(false);
    lstMatches->setUniformRowHeights(true);
    lstMatches->setAllColumnsShowFocus(true);
    lstMatches->header()->setStretchLastSection(true);
    lstMatches->setColumnWidth(kNameColumn, 180);
    lstMatches->setColumnWidth(kGroupColumn, 200);

    lblMatchCount = new QLabel(this);
    lblMatchCount->setObjectName(QStringLiteral("lblMatchCount"));

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->setObjectName(QStringLiteral("btnsFindName"));
    buttons_->button(QDialogButtonBox::Ok)->setText(tr("&Go To"));
    buttons_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnGoTo"));
    buttons_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(editFindText);
    layout->addWidget(lstMatches, 1);
    layout->addWidget(lblMatchCount);
    layout->addWidget(buttons_);
    resize(kDialogSize);

    connect(editFindText, &QLineEdit::textChanged, this, &TFindNameDialog::editFindTextChange);
    connect(buttons_, &QDialogButtonBox::accepted, this, &TFindNameDialog::ChooseCurrent);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the list reaches the default button, which chooses.
    connect(lstMatches, &QTreeWidget::itemDoubleClicked, this, &TFindNameDialog::ChooseCurrent);
    // A disabled default button ignores Enter too, so without a current row neither the mouse nor
    // the keyboard can choose through it.
    connect(lstMatches, &QTreeWidget::currentItemChanged, this, [this] {
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(lstMatches->currentItem() != nullptr);
    });
    // Up and Down in the field move among the matches, as in a search box.
    editFindText->installEventFilter(this);
    // The field is still empty here, so this call sets the starting state: no rows, "Go To"
    // disabled and the prompt in the count line. It needs every widget above to exist.
    editFindTextChange();
}

TFindNameDialog::~TFindNameDialog() = default;

void TFindNameDialog::editFindTextChange() {
    const std::string text = editFindText->text().trimmed().toStdString();
    // Blanks around the text do not count: " abc " looks for "abc", and a field of blanks alone
    // lists nothing without a search.
    matches_ = text.empty() ? std::vector<TNameMatch>() : MatchesIn(definitions_, text);
    // The old rows' indexes belong to the previous matches_, so those rows go before new ones are
    // made.
    lstMatches->clear();
    QList<QTreeWidgetItem*> items;
    // Of 2500 matches 1000 get a row, while matches_ keeps all 2500 for the count.
    const std::size_t shown = std::min(matches_.size(), kListedMatches);
    items.reserve(static_cast<qsizetype>(shown));
    for (std::size_t i = 0; i < shown; ++i) {
        const TNameMatch& match = matches_[i];
        // The items have no owner until addTopLevelItems hands them to the list.
        auto* item = new QTreeWidgetItem(
            {Text(match.name), Text(match.codeBase) + QLatin1Char(':') + Text(match.group),
             Text(match.place)});
        item->setData(kNameColumn, Qt::UserRole, static_cast<qulonglong>(i));
        items << item;
    }
    // In one go: a thousand single insertions cost a thousand model updates.
    lstMatches->addTopLevelItems(items);
    // With the first match current, Enter chooses it at once and Down starts from it.
    lstMatches->setCurrentItem(items.isEmpty() ? nullptr : items.front());
    // Set here as well because an empty list that stays empty has no change of current item to
    // signal, as in the constructor's call.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(!items.isEmpty());
    ShowMatchCount(shown);
}

// The blank field is tested first, since matches_ is empty then too and would read as a failed
// search. With 2500 matches and 1000 shown the text names both numbers; with exactly 1000 it names
// only the total.
void TFindNameDialog::ShowMatchCount(std::size_t shown) {
    if (editFindText->text().trimmed().isEmpty()) {
        lblMatchCount->setText(tr("Type a name or a part of one."));
    } else if (matches_.empty()) {
        lblMatchCount->setText(tr("No name matches."));
    } else if (shown < matches_.size()) {
        lblMatchCount->setText(
            tr("%1 matches, the first %2 listed.").arg(matches_.size()).arg(shown));
    } else {
        lblMatchCount->setText(matches_.size() == 1 ? tr("1 match.")
                                                    : tr("%1 matches.").arg(matches_.size()));
    }
}

// Serves both the button and a double click. Without a current row it beeps and leaves the dialog
// open, with chosen_ still empty.
void TFindNameDialog::ChooseCurrent() {
    const QTreeWidgetItem* item = lstMatches->currentItem();
    if (item == nullptr) {
        Beep();
        return;
    }
    const auto index = item->data(kNameColumn, Qt::UserRole).toULongLong();
    // A copy, made before accept so that Chosen() is already filled when the caller learns of the
    // acceptance.
    chosen_ = matches_.at(static_cast<std::size_t>(index));
    accept();
}

bool TFindNameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editFindText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (MovesInList(*key)) {
            // sendEvent delivers at once and does not take ownership, so an event on the stack is
            // enough.
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(lstMatches, &forwarded);
            // The key ends here; otherwise the field would handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace flagmill
