#pragma once
// A plain Qt main window with the main window's layout: the same widget kinds
// and counts in the same places, on stock Qt classes and without handlers.
// Benchmarks measure the program's window against it.

#include <array>

class QCheckBox;
class QComboBox;
class QMainWindow;

namespace flagmill::bench {

struct TBareControls final {
    QComboBox* codeBase = nullptr;
    QComboBox* section = nullptr;
    // Entry k is the box of bit k; entry 0 stays empty.
    std::array<QCheckBox*, 33> bitBoxes{};
};

TBareControls BuildBareWindow(QMainWindow& window);

} // namespace flagmill::bench
