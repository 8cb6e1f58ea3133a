#pragma once
// The main window hosted in a real X server, in a working directory of its
// own whose Nibwick.ini the test chooses, with its controls found by name.

#include <memory>

#include <QCheckBox>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "app/Unit1.h"
#include "tests/support/RealXTest.h"

namespace flagmill::test {

class MainWindowInRealXBase : public RealXTest {
protected:
    // Writes the definitions file the window starts with.
    virtual void WriteDefinitions(const QString& fileName) = 0;

    void SetUp() override {
        RealXTest::SetUp();
        if (IsSkipped() || HasFailure()) {
            return;
        }
        oldDir_ = QDir::currentPath();
        ASSERT_TRUE(dir_.isValid());
        WriteDefinitions(dir_.filePath(QStringLiteral("Nibwick.ini")));
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        window_ = std::make_unique<TfrmMain>();
        ShowAndFocus(*window_);
    }

    void TearDown() override {
        window_.reset();
        if (!oldDir_.isEmpty()) {
            QDir::setCurrent(oldDir_);
        }
        RealXTest::TearDown();
    }

    template <typename T> T* Control(const QString& name) {
        T* control = window_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QCheckBox* Box(int bit) { return Control<QCheckBox>(QStringLiteral("chkBit%1").arg(bit)); }

    std::unique_ptr<TfrmMain> window_;

private:
    QTemporaryDir dir_;
    QString oldDir_;
};

} // namespace flagmill::test
