// The Names panel in a real X server, driven by real X key events: its
// shortcut, the Tab cycle through it, an expression typed and entered, a
// field's value chosen in place, and a 64-bit capability set. With
// FLAGMILL_SCREENSHOT_DIR set, the panel is also photographed there.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/Unit1.h"
#include "numedit/ZelBinHexEdit.h"
#include "tests/e2e/MainWindowInRealX.h"
#include "toolkit/Beep.h"

namespace flagmill::test {
namespace {

class NamesPanelInRealX : public MainWindowInRealXBase {
protected:
    void WriteDefinitions(const QString& fileName) override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(FLAGMILL_EXAMPLES_DIR "/Nibwick.ini"), fileName));
    }
    QLineEdit* NamesLine() { return Control<QLineEdit>(QStringLiteral("editNames")); }
    QTableWidget* Table() { return Control<QTableWidget>(QStringLiteral("tblFields")); }
    QString Hex() { return Control<TZelBinHexEdit>(QStringLiteral("editHex"))->text(); }

    QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr) {
            focus = focus->parentWidget();
        }
        return focus != nullptr ? focus->objectName() : QString();
    }

    // The group chosen as the user would from the keyboard: each Down on a
    // closed list chooses the next entry.
    void ChooseGroup(const QString& codeBase, const QString& group) {
        for (const auto& [name, text] :
             {std::pair{"cmbCodeBase", codeBase}, {"cmbSection", group}}) {
            auto* list = Control<QComboBox>(QLatin1String(name));
            list->setFocus(Qt::TabFocusReason);
            const int index = list->findText(text);
            ASSERT_GT(index, 0) << text.toStdString();
            QStringList keys{"key", "--delay", "5"};
            for (int step = 0; step < index; ++step) {
                keys << "Down";
            }
            XdotoolAndSettle(keys);
            ASSERT_EQ(list->currentText(), text);
        }
    }

    void OpenWithShortcut() {
        XdotoolAndSettle({"key", "ctrl+n"});
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                const auto* line = window_->findChild<QLineEdit*>(QStringLiteral("editNames"));
                return line != nullptr && line->isVisible();
            },
            5000));
    }

    void Photograph(const char* name) {
        const QByteArray dir = qgetenv("FLAGMILL_SCREENSHOT_DIR");
        if (dir.isEmpty()) {
            return;
        }
        QApplication::processEvents();
        QProcess import;
        import.start(QStringLiteral("import"),
                     {"-window", QString::number(window_->winId()),
                      QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))});
        ASSERT_TRUE(import.waitForFinished(20'000));
    }
};

TEST_F(NamesPanelInRealX, ctrl_n_opens_the_panel_and_tab_runs_through_it_back_to_the_first_field) {
    ChooseGroup(QStringLiteral("Linux files"), QStringLiteral("open flags"));
    Control<QWidget>(QStringLiteral("editDecimal"))->setFocus(Qt::TabFocusReason);
    OpenWithShortcut();
    Box(32)->setFocus(Qt::TabFocusReason);
    XdotoolAndSettle({"key", "Tab"});
    EXPECT_EQ(FocusName(), QLatin1String("editNames"));
    XdotoolAndSettle({"key", "Tab"});
    EXPECT_EQ(FocusName(), QLatin1String("tblFields"));
    // The table does not keep Tab among its cells.
    XdotoolAndSettle({"key", "Tab"});
    EXPECT_EQ(FocusName(), QLatin1String("editDecimal"));
    XdotoolAndSettle({"key", "shift+Tab"});
    EXPECT_EQ(FocusName(), QLatin1String("tblFields"));
    // Ctrl+N again closes it; the window is as before.
    XdotoolAndSettle({"key", "ctrl+n"});
    EXPECT_EQ(window_->findChild<QLineEdit*>(QStringLiteral("editNames")), nullptr);
    EXPECT_EQ(window_->centralWidget()->height(), 386);
}

TEST_F(NamesPanelInRealX, a_typed_expression_and_a_field_value_chosen_in_place_set_the_word) {
    ChooseGroup(QStringLiteral("Linux files"), QStringLiteral("open flags"));
    OpenWithShortcut();
    NamesLine()->setFocus(Qt::TabFocusReason);
    XdotoolAndSettle({"key", "ctrl+a", "BackSpace"});
    XdotoolAndSettle({"type", "--delay", "10", "O_CREAT | O_SYNC"});
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(Hex(), QLatin1String("$101040"));
    EXPECT_EQ(NamesLine()->text(), QLatin1String("O_RDONLY | O_CREAT | O_SYNC"));
    // The access mode's value, chosen from its list with the keyboard.
    Table()->setFocus(Qt::TabFocusReason);
    Table()->setCurrentCell(0, 2);
    XdotoolAndSettle({"key", "F2"});
    XdotoolAndSettle({"key", "ctrl+a"});
    XdotoolAndSettle({"type", "--delay", "10", "O_RDWR"});
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(Hex(), QLatin1String("$101042"));
    EXPECT_TRUE(Box(2)->isChecked());
    EXPECT_EQ(Table()->item(0, 3)->text(), QLatin1String("O_RDWR"));
    Photograph("names-open-flags.png");
    // A value that does not fit the field beeps once and changes nothing.
    const std::uint64_t beeps = BeepCount();
    XdotoolAndSettle({"key", "F2"});
    XdotoolAndSettle({"key", "ctrl+a"});
    XdotoolAndSettle({"type", "--delay", "10", "9"});
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(Hex(), QLatin1String("$101042"));
    // Tab from the editor leaves the table, the value taken.
    XdotoolAndSettle({"key", "F2"});
    XdotoolAndSettle({"key", "ctrl+a"});
    XdotoolAndSettle({"type", "--delay", "10", "O_WRONLY"});
    XdotoolAndSettle({"key", "Tab"});
    EXPECT_EQ(Hex(), QLatin1String("$101041"));
    EXPECT_EQ(FocusName(), QLatin1String("editDecimal"));
}

TEST_F(NamesPanelInRealX, a_capability_set_is_entered_as_one_64_bit_word) {
    ChooseGroup(QStringLiteral("Linux capabilities"), QStringLiteral("capabilities 0-31"));
    OpenWithShortcut();
    auto* hex = Control<TZelBinHexEdit>(QStringLiteral("editHex"));
    hex->setFocus(Qt::TabFocusReason);
    XdotoolAndSettle({"key", "ctrl+a"});
    XdotoolAndSettle({"type", "--delay", "10", "$1C0000024C1"});
    XdotoolAndSettle({"key", "Return"});
    EXPECT_EQ(Hex(), QLatin1String("$1C0000024C1"));
    EXPECT_TRUE(Box(39)->isChecked()); // CAP_PERFMON
    EXPECT_TRUE(Box(40)->isChecked()); // CAP_BPF
    EXPECT_TRUE(Box(41)->isChecked()); // CAP_CHECKPOINT_RESTORE
    EXPECT_EQ(NamesLine()->text(),
              QLatin1String("CAP_CHOWN | CAP_SETGID | CAP_SETUID | CAP_NET_BIND_SERVICE | "
                            "CAP_NET_RAW | CAP_PERFMON | CAP_BPF | CAP_CHECKPOINT_RESTORE"));
    Photograph("names-capabilities.png");
}

} // namespace
} // namespace flagmill::test
