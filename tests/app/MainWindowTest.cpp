/*
 * Drives the main window the way a user would and reads back what it shows. Each test runs in its
 * own temporary working directory, so a relative file name reaches only that test's definitions.
 * SetUp must come first, then any definitions file, then OpenWindow, since the control helpers
 * look controls up in the window it builds. From then on every box toggle appends the three texts
 * to a shared record, which TakeRewrites hands over and empties.
 */
#include "tests/app/MainWindowTest.h"

#include <ostream>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QtTest/QTest>

namespace flagmill::test {

void PrintTo(const WordTexts& texts, std::ostream* out) {
    *out << '"' << texts.decimal.toStdString() << "\", \"" << texts.hex.toStdString() << "\", \""
         << texts.binary.toStdString() << '"';
}

void MainWindowTest::SetUp() {
    oldDir_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    ASSERT_TRUE(QDir::setCurrent(dir_->path()));
}

void MainWindowTest::TearDown() {
    // The window goes while its working directory still exists, and the process leaves that
    // directory before it is deleted.
    window_.reset();
    QDir::setCurrent(oldDir_);
    dir_.reset();
    WidgetTest::TearDown();
}

void MainWindowTest::WriteDefinitions(std::string_view content) {
    QFile file(QStringLiteral("Nibwick.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.data(), static_cast<qint64>(content.size()));
}

void MainWindowTest::OpenWindow() {
    window_ = std::make_unique<TfrmMain>();
    for (int bit = 1; bit <= 32; ++bit) {
        // Connected after construction, so slots the constructor connected to the same signal run
        // first and the record holds the texts they leave. The window as context ends the
        // connections with it.
        QObject::connect(Box(bit), &QCheckBox::toggled, window_.get(),
                         [this] { rewrites_.push_back(Texts()); });
    }
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

QCheckBox* MainWindowTest::Box(int bit) {
    return Control<QCheckBox>(QStringLiteral("chkBit%1").arg(bit).toLatin1().constData());
}

WordTexts MainWindowTest::Texts() {
    return {Field("editDecimal")->text(), Field("editHex")->text(), Field("editBinary")->text()};
}

quint32 MainWindowTest::BoxWord() {
    quint32 word = 0;
    for (int bit = 1; bit <= 32; ++bit) {
        if (Box(bit)->isChecked()) {
            // Box 1 is the lowest bit: boxes 1 and 32 checked give 0x80000001.
            word |= quint32{1} << (bit - 1);
        }
    }
    return word;
}

void MainWindowTest::SetBoxWord(quint32 word) {
    for (int bit = 1; bit <= 32; ++bit) {
        Box(bit)->setChecked((word >> (bit - 1) & 1U) != 0);
    }
    // setChecked emits toggled for each box that changes; dropping those records leaves
    // TakeRewrites only what the test itself causes.
    rewrites_.clear();
}

QStringList MainWindowTest::Captions() {
    QStringList captions;
    for (int bit = 1; bit <= 32; ++bit) {
        captions << Box(bit)->text();
    }
    return captions;
}

QStringList MainWindowTest::Entries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) {
        entries << list->itemText(i);
    }
    return entries;
}

void MainWindowTest::FocusByTab(QWidget* control) {
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void MainWindowTest::ChooseEntry(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(index, 0) << text.toStdString();
    ChooseIndex(list, index);
}

void MainWindowTest::ChooseIndex(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    // Item rectangles and clicks need the popup on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // A long list shows part of its entries: bring the entry into view first.
    const QModelIndex entry = view->model()->index(index, list->modelColumn());
    view->scrollTo(entry);
    const QRect item = view->visualRect(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QApplication::processEvents();
}

std::vector<WordTexts> MainWindowTest::TakeRewrites() {
    // Leaves an empty record, so the next call starts from here.
    return std::exchange(rewrites_, {});
}

} // namespace flagmill::test
