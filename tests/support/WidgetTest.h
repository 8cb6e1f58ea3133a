#pragma once
// Fixture of the widget tests: fails a test that leaves a modal dialog open
// (it would block a real user) and closes any top-level window it left behind.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace flagmill::test {

class WidgetTest : public testing::Test {
protected:
    void TearDown() override {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected modal dialog left open: "
                          << modal->windowTitle().toStdString();
            modal->close();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->close();
        }
        QApplication::processEvents();
    }
};

} // namespace flagmill::test
