/*
 * Fills a main window that the caller owns with stock Qt widgets at fixed pixel positions, and
 * returns plain pointers to the two combo boxes and the 32 check boxes. The widgets belong to the
 * window, so the pointers are good only while it lives. A second call on the same window would
 * replace the central widget, which deletes the earlier boxes, and add the menus again.
 */
#include "bench/BareMainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

namespace flagmill::bench {

TBareControls BuildBareWindow(QMainWindow& window) {
    TBareControls controls;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* bitVectors = new QGroupBox(QStringLiteral("Bit Vectors"), client);
    bitVectors->setGeometry(380, 5, 360, 115);
    new QLabel(QStringLiteral("Vector Group:"), bitVectors);
    new QLabel(QStringLiteral("Code Base:"), bitVectors);
    for (int i = 0; i < 2; ++i) {
        auto* list = new QComboBox(bitVectors);
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        // An editable combo box brings its own completer; passing null removes it.
        list->setCompleter(nullptr);
        list->addItem(QStringLiteral("None"));
        list->setGeometry(85, 32 + 40 * i, 250, 21);
        (i == 0 ? controls.section : controls.codeBase) = list;
    }
    for (int i = 0; i < 3; ++i) {
        new QPushButton(QStringLiteral("button"), client);
    }
    auto* bits = new QGroupBox(QStringLiteral("Bits"), client);
    bits->setGeometry(10, 125, 730, 249);
    for (int bit = 1; bit <= 32; ++bit) {
        auto* box = new QCheckBox(QStringLiteral("Bit %1").arg(bit), bits);
        // Fills four columns of eight, top to bottom. Bit 10 has column 9 / 8 = 1 and row 9 % 8 =
        // 1, so it sits at x = 199, y = 51.
        box->setGeometry(24 + 175 * ((bit - 1) / 8), 24 + 27 * ((bit - 1) % 8), 160, 17);
        controls.bitBoxes[static_cast<std::size_t>(bit)] = box;
    }
    auto* values = new QGroupBox(QStringLiteral("Values"), client);
    values->setGeometry(10, 5, 350, 115);
    for (const char* text : {"Decimal:", "Binary:", "Hex:"}) {
        new QLabel(QLatin1String(text), values);
    }
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit(QStringLiteral("0"), values);
        field->setGeometry(68, 32 + 40 * (i % 2), 90, 21);
    }
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&About"));
    window.resize(750, 404);
    return controls;
}

} // namespace flagmill::bench
