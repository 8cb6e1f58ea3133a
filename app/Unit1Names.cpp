// The word in names: the expression of the word under the boxes' captions,
// shown as the "Bits" group's tooltip and description, and copied and pasted
// from the context menu of the group and of every box.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QStringList>

#include "app/BitBox.h"
#include "app/PlainTextTooltip.h"
#include "app/Unit1.h"
#include "toolkit/Application.h"
#include "toolkit/Beep.h"
#include "toolkit/ClipboardText.h"
#include "toolkit/ErrorBox.h"

namespace flagmill {

namespace {
const QString kPasteFailure = QStringLiteral("Paste Names did not understand the clipboard:");

// The reader's messages are written for the command line, lower case and
// without full stops; a box shows each line as a sentence.
QString AsSentences(const std::string& lines) {
    QStringList sentences = QString::fromStdString(lines).split(QLatin1Char('\n'));
    for (QString& sentence : sentences) {
        if (sentence.isEmpty()) {
            continue;
        }
        sentence[0] = sentence[0].toUpper();
        if (!sentence.endsWith(QLatin1Char('.'))) {
            sentence += QLatin1Char('.');
        }
    }
    return sentences.join(QLatin1Char('\n'));
}
} // namespace

void TfrmMain::CreateNameActions() {
    actCopyNames = new QAction(QStringLiteral("Copy Names"), this);
    actCopyNames->setObjectName(QStringLiteral("actCopyNames"));
    actPasteNames = new QAction(QStringLiteral("Paste Names"), this);
    actPasteNames->setObjectName(QStringLiteral("actPasteNames"));
    connect(actCopyNames, &QAction::triggered, this, &TfrmMain::actCopyNamesClick);
    connect(actPasteNames, &QAction::triggered, this, &TfrmMain::actPasteNamesClick);

    std::vector<QWidget*> holders{grpBits};
    for (int bit = 1; bit <= kBitCount; ++bit) {
        holders.push_back(BitBoxes[static_cast<std::size_t>(bit)]);
    }
    for (QWidget* holder : holders) {
        holder->setContextMenuPolicy(Qt::ActionsContextMenu);
        holder->addActions({actCopyNames, actPasteNames});
    }
    ShowNames();
}

void TfrmMain::ShowNames() {
    // Captions are set before the boxes are gathered; the first gathered
    // state is shown once the actions exist.
    if (actCopyNames == nullptr) {
        return;
    }
    const std::uint64_t word = SumBitBoxes();
    const QString expression = QString::fromStdString(flagWord_.Format(word));
    grpBits->setToolTip(PlainTextTooltip(expression));
    grpBits->setAccessibleDescription(expression);
    ShowRegisterTooltips(word);
    ShowPanel(word, expression);
}

void TfrmMain::actCopyNamesClick() {
    SetClipboardText(grpBits->accessibleDescription());
}

void TfrmMain::actPasteNamesClick() {
    const QByteArray text = ClipboardUtf8();
    ApplyExpression(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                    kPasteFailure);
}

// As if the user ticked the boxes: each changed box rewrites the texts.
bool TfrmMain::ApplyExpression(std::string_view text, const QString& heading) {
    // Any text, a megabyte of it too: the reading keeps what its message
    // shows, so the box stays small.
    const TExpressionReading reading = flagWord_.Read(text);
    if (!reading.Understood()) {
        Beep();
        ShowErrorBox(ApplicationTitle(),
                     heading + QLatin1Char('\n') + AsSentences(DescribeBadTerms(reading)));
        return false;
    }
    // A 64-bit register's upper half is composed with the Names panel open;
    // closed, the boxes hold 32 bits and cutting the rest would lose them.
    if ((reading.word & ~UsableBits()) != 0) {
        Beep();
        ShowErrorBox(ApplicationTitle(),
                     heading + QLatin1Char('\n') +
                         QStringLiteral("The word has bits above bit %1; open View > Names "
                                        "to compose all of its %2 bits.")
                             .arg(wordWidth_)
                             .arg(flagWord_.Width()));
        return false;
    }
    ApplyWord(reading.word);
    return true;
}

} // namespace flagmill
