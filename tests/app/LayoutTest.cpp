// The main window's layout: every control at its place, in creation order,
// with its caption; the client area, font, icon, menu and border.
#include <set>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include "app/FormLook.h"
#include "tests/app/MainWindowTest.h"
#include "tests/support/FormFont.h"

namespace flagmill::test {
namespace {

// Checks the main window against a table of expected geometry, parents and captions, and against
// literal values for the font, icon, menus and resize limits. Most tests use the window that the
// fixture opens; the centring test builds its own, because it must place the window before the
// first show. One table serves three checks: its rectangles and captions are compared row by row,
// its row order gives the expected creation order under each parent, and its names select the
// controls measured before and after maximising. Moving, adding or reordering a row therefore
// affects several tests.
struct ControlPlace {
    const char* name;
    const char* parent;
    QRect rect; // labels: width 0, sized to their text
    const char* caption;
};

// The layout table, in creation order.
const std::vector<ControlPlace> kPlaces = {
    {"GroupBox1", "frmMainClient", {380, 5, 360, 115}, "Bit Vectors"},
    {"Label4", "GroupBox1", {13, 74, 0, 13}, "Vector Group:"},
    {"Label5", "GroupBox1", {24, 35, 0, 13}, "Code Base:"},
    {"cmbSection", "GroupBox1", {85, 72, 250, 21}, ""},
    {"cmbCodeBase", "GroupBox1", {85, 32, 250, 21}, ""},
    {"btnDec", "frmMainClient", {32, 80, 75, 25}, "btnDec"},
    {"btnHex", "frmMainClient", {128, 80, 75, 25}, "btnHex"},
    {"btnBin", "frmMainClient", {224, 80, 75, 25}, "btnBin"},
    {"grpBits", "frmMainClient", {10, 125, 730, 249}, "Bits"},
    {"grpOutput", "frmMainClient", {10, 5, 350, 115}, "Values"},
    {"Label1", "grpOutput", {23, 35, 0, 13}, "Decimal:"},
    {"Label2", "grpOutput", {32, 74, 0, 13}, "Binary:"},
    {"Label3", "grpOutput", {173, 35, 0, 13}, "Hex:"},
    {"editBinary", "grpOutput", {68, 72, 220, 21}, "0"},
    {"editHex", "grpOutput", {198, 32, 90, 21}, "$00000000"},
    {"editDecimal", "grpOutput", {68, 32, 90, 21}, "0"},
};

// Tries each widget kind in turn, since Qt has no common caption property. Combo boxes match none
// of the casts and give a null string, which compares equal to the empty caption in their table
// rows.
QString CaptionOf(QWidget* control) {
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        return box->title();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    return {};
}

// The named widget children of parent, in creation (stacking) order.
QStringList NamedChildren(QWidget* parent) {
    // Qt keeps children in stacking order, which is creation order until something is raised or
    // lowered, so a raise() in the window would show up here as a changed order.
    QStringList names;
    for (QObject* child : parent->children()) {
        // Layouts and other non-widget children, unnamed widgets and Qt's own "qt_" helpers are
        // left out, so the lists compare only controls the form names itself.
        if (child->isWidgetType() && !child->objectName().isEmpty() &&
            !child->objectName().startsWith(QLatin1String("qt_"))) {
            names << child->objectName();
        }
    }
    return names;
}

// Writes no definitions before opening the window, and the tests expect the plain captions "Bit 1"
// to "Bit 32".
class LayoutTest : public MainWindowTest {
protected:
    void SetUp() override {
        // This override hides the base version, which must be called explicitly for its
        // preparation to happen.
        MainWindowTest::SetUp();
        OpenWindow();
    }
};

TEST_F(LayoutTest, every_control_has_its_place_parent_and_caption) {
    for (const ControlPlace& place : kPlaces) {
        SCOPED_TRACE(place.name);
        QWidget* control = Control<QWidget>(place.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(place.parent));
        EXPECT_EQ(CaptionOf(control), QLatin1String(place.caption));
        if (place.rect.width() == 0) {
            EXPECT_EQ(control->pos(), place.rect.topLeft());
            EXPECT_EQ(control->height(), place.rect.height());
            // A label's width follows its text and font, so the table cannot fix it in pixels.
            // Label4, for example, must stand at (13, 74) with height 13, and its width must equal
            // its own size hint.
            EXPECT_EQ(control->width(), control->sizeHint().width());
        } else {
            EXPECT_EQ(control->geometry(), place.rect);
        }
    }
}

TEST_F(LayoutTest, bit_boxes_stand_in_four_columns_of_eight) {
    // The spacing is uneven (columns 175, 175 and 176 apart, rows 27 or 28), so the positions are
    // listed rather than computed from a step.
    const int lefts[] = {24, 199, 374, 550};
    const int tops[] = {24, 51, 78, 106, 133, 161, 188, 216};
    for (int bit = 1; bit <= 32; ++bit) {
        SCOPED_TRACE(bit);
        QCheckBox* box = Box(bit);
        EXPECT_EQ(box->parentWidget()->objectName(), QLatin1String("grpBits"));
        // Bits run down a column before moving right: bit 32 gives 31 / 8 = 3 and 31 % 8 = 7, so
        // it stands at (550, 216).
        EXPECT_EQ(box->geometry(), QRect(lefts[(bit - 1) / 8], tops[(bit - 1) % 8], 160, 17));
        EXPECT_EQ(box->text(), QStringLiteral("Bit %1").arg(bit));
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isTristate());
    }
    // A position written out by hand, so that a mistake in the index arithmetic above cannot go
    // unnoticed.
    EXPECT_EQ(Box(11)->pos(), QPoint(199, 78));
}

TEST_F(LayoutTest, controls_are_created_in_layout_order) {
    QStringList expectedTop;
    QStringList expectedGroupBox1;
    QStringList expectedOutput;
    for (const ControlPlace& place : kPlaces) {
        const QString parent = QLatin1String(place.parent);
        // Must be a reference, or the names would be added to a copy. Every parent other than the
        // two named here counts as top level, so a table row under a new parent needs its own
        // list.
        QStringList& list = parent == QLatin1String("GroupBox1")   ? expectedGroupBox1
                            : parent == QLatin1String("grpOutput") ? expectedOutput
                                                                   : expectedTop;
        list << QLatin1String(place.name);
    }
    QStringList expectedBits;
    for (int bit = 1; bit <= 32; ++bit) {
        expectedBits << QStringLiteral("chkBit%1").arg(bit);
    }
    // The Names panel exists only while it is open.
    EXPECT_EQ(NamedChildren(Window().centralWidget()), expectedTop);
    EXPECT_EQ(NamedChildren(Control<QWidget>("GroupBox1")), expectedGroupBox1);
    EXPECT_EQ(NamedChildren(Control<QWidget>("grpOutput")), expectedOutput);
    EXPECT_EQ(NamedChildren(Control<QWidget>("grpBits")), expectedBits);
}

TEST_F(LayoutTest, window_has_its_caption_client_area_font_and_icon) {
    EXPECT_EQ(Window().objectName(), QLatin1String("frmMain"));
    EXPECT_EQ(Window().windowTitle(), QLatin1String("Flagmill v 0.2b"));
    EXPECT_EQ(Window().centralWidget()->size(), QSize(750, 386));

    const QFont font = Field("editHex")->font();
    EXPECT_EQ(font.pixelSize(), 11);
    ExpectFormFontFamily(font);
    EXPECT_EQ(Control<QLabel>("Label1")->font(), font);

    const QImage icon = Window().windowIcon().pixmap(32, 32).toImage();
    // Stops here on a missing or differently sized icon, because the colour limits below are meant
    // for the 32 by 32 image.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    std::set<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            colours.insert(icon.pixel(x, y));
        }
    }
    // A blank image would give a single colour. Pixels are compared with their alpha, so
    // transparency counts as a colour too.
    EXPECT_GT(colours.size(), 2U);
    EXPECT_LE(colours.size(), 16U);
}

TEST_F(LayoutTest,
       menu_offers_file_exit_search_find_name_view_names_and_help_about_with_access_keys) {
    QMenuBar* bar = Window().menuBar();
    EXPECT_EQ(bar->objectName(), QLatin1String("MainMenu1"));
    auto* file = Control<QMenu>("File1");
    auto* search = Control<QMenu>("Search1");
    auto* view = Control<QMenu>("View1");
    auto* help = Control<QMenu>("Help1");
    // Comparing whole lists fixes the order of the menus and also fails on any extra one; the same
    // holds for the entries of each menu below.
    EXPECT_EQ(bar->actions(), (QList<QAction*>{file->menuAction(), search->menuAction(),
                                               view->menuAction(), help->menuAction()}));
    EXPECT_EQ(view->actions(), QList<QAction*>{Control<QAction>("actNames")});
    EXPECT_EQ(file->title(), QLatin1String("&File"));
    EXPECT_EQ(search->title(), QLatin1String("&Search"));
    EXPECT_EQ(help->title(), QLatin1String("&Help"));
    EXPECT_EQ(file->actions(), QList<QAction*>{Control<QAction>("Exit1")});
    EXPECT_EQ(search->actions(), QList<QAction*>{Control<QAction>("actFindName")});
    EXPECT_EQ(help->actions(), QList<QAction*>{Control<QAction>("About1")});
    EXPECT_EQ(Control<QAction>("Exit1")->text(), QLatin1String("E&xit"));
    EXPECT_EQ(Control<QAction>("actFindName")->text(), QLatin1String("&Find Name..."));
    EXPECT_EQ(Control<QAction>("About1")->text(), QLatin1String("&About"));
    // Find Name has the shortcut that finds, Names Ctrl+N, and nothing else one.
    for (QAction* item : Window().findChildren<QAction*>()) {
        // Any action not named here must have an empty shortcut, so giving another action one
        // means adding a case.
        const QKeySequence expected =
            item->objectName() == QLatin1String("actFindName") ? QKeySequence(QKeySequence::Find)
            : item->objectName() == QLatin1String("actNames")  ? QKeySequence(Qt::CTRL | Qt::Key_N)
                                                               : QKeySequence();
        EXPECT_EQ(item->shortcut(), expected) << item->objectName().toStdString();
    }
}

TEST_F(LayoutTest, apply_buttons_lie_under_the_values_group_and_a_click_there_applies_nothing) {
    // State: the decimal field holds a number that Enter would apply.
    // Action: a click where each apply button lies.
    // Expected: the values group takes the click; no box changes.
    Field("editDecimal")->setText(QStringLiteral("7"));
    QWidget* client = Window().centralWidget();
    for (const char* name : {"btnDec", "btnHex", "btnBin"}) {
        SCOPED_TRACE(name);
        QPushButton* button = Button(name);
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        // The centre of btnDec is (69, 92), which hits the bare group. Those of btnHex and btnBin,
        // (165, 92) and (261, 92), fall on editBinary inside it, hence the ancestor test below.
        const QPoint centre = button->geometry().center();
        QWidget* hit = client->childAt(centre);
        QWidget* values = Control<QWidget>("grpOutput");
        EXPECT_TRUE(hit == values || values->isAncestorOf(hit));
        // The click goes to the native window, so Qt picks the receiver by position as for a real
        // mouse; sent to the button itself, it would bypass the group on top. The point is mapped
        // because the window's coordinates also include the menu bar.
        QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {},
                          client->mapTo(&Window(), centre));
    }
    // Had a click applied the decimal field, the word would now be 7.
    EXPECT_EQ(BoxWord(), 0U);
    // A group that did not fill its background would let the buttons beneath show through.
    EXPECT_TRUE(Control<QGroupBox>("grpOutput")->autoFillBackground());
}

TEST_F(LayoutTest, border_cannot_resize_but_a_maximised_window_keeps_every_control_in_place) {
    // State: the window at its normal size.
    // Action: maximise it.
    // Expected: it may grow, never shrink; every control keeps its place;
    // the border's resize step is too large ever to be reached.
    const QSize normal = Window().size();
    EXPECT_EQ(Window().minimumSize(), normal);
    EXPECT_GE(Window().sizeIncrement().width(), 32767);
    // Resize steps are counted from the base size, so the first width above normal is at least
    // 32767 pixels more.
    EXPECT_EQ(Window().baseSize(), normal);
    EXPECT_TRUE(Window().windowFlags() & Qt::WindowMaximizeButtonHint);

    // Each geometry is relative to the control's parent. The 16 table rows come first, so index 16
    // in a mismatch is bit 1.
    const auto placesNow = [this] {
        std::vector<QRect> places;
        for (const ControlPlace& place : kPlaces) {
            places.push_back(Control<QWidget>(place.name)->geometry());
        }
        for (int bit = 1; bit <= 32; ++bit) {
            places.push_back(Box(bit)->geometry());
        }
        return places;
    };
    const std::vector<QRect> before = placesNow();
    Window().showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Window().isMaximized(); }));
    // The maximised state can be reported before the new size arrives; without this wait the
    // comparison could pass on a window that has not grown yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window().width() > normal.width(); }));
    EXPECT_EQ(placesNow(), before);
}

TEST_F(LayoutTest, window_is_first_shown_centred_on_its_screen) {
    // State: a fresh window, not yet shown.
    // Action: place it as the program does at start, then show it.
    // Expected: the centre of its frame is the centre of the screen's work area.
    TfrmMain window;
    // Has to come before show(), as the test is about where the window first appears.
    CentreOnScreen(window);
    window.show();
    // The frame is added by the window system, so its geometry is read only once the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(window.screen(), nullptr);
    EXPECT_EQ(window.frameGeometry().center(), window.screen()->availableGeometry().center());
}

} // namespace
} // namespace flagmill::test
