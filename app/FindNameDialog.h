#pragma once
// Find Name: a small dialog with a field and the names of the definitions
// file that match its text (NameFinder.h), read from one version of the file
// that the dialog holds while it is open. Choosing a match (Enter, a double
// click or "Go To") closes the dialog with that match as its result.

#include <optional>
#include <vector>

#include <QDialog>

#include "definitions/Definitions.h"
#include "definitions/NameFinder.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace flagmill {

class TFindNameDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFindNameDialog)

public:
    explicit TFindNameDialog(TDefinitions definitions, QWidget* parent = nullptr);
    ~TFindNameDialog() override;

    // The match the user chose; empty unless the dialog was accepted.
    const std::optional<TNameMatch>& Chosen() const { return chosen_; }

private:
    void editFindTextChange();
    void ChooseCurrent();
    void ShowMatchCount(std::size_t shown);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TDefinitions definitions_;
    std::vector<TNameMatch> matches_;
    std::optional<TNameMatch> chosen_;
    QLineEdit* editFindText = nullptr;
    QTreeWidget* lstMatches = nullptr;
    QLabel* lblMatchCount = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

} // namespace flagmill
