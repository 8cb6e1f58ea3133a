// Where a group's word is met: the group list's tooltip and description
// name the places its Where entry gives, while that group is chosen.
#include "tests/app/MainWindowTest.h"

namespace flagmill::test {
namespace {

class GroupPlacesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteDefinitions("[CodeBases]\n"
                         "Linux=\n"
                         "[Linux:clone flags]\n"
                         "Bit9=CLONE_VM\n"
                         "Where=clone(flags) | unshare(flags)\n"
                         "[Linux:no places]\n"
                         "Bit1=FIRST\n");
        OpenWindow();
        ChooseEntry(Combo("cmbCodeBase"), QStringLiteral("Linux"));
    }
};

TEST_F(GroupPlacesTest, the_group_list_names_the_places_of_the_chosen_group) {
    QComboBox* groups = Combo("cmbSection");
    ChooseEntry(groups, QStringLiteral("clone flags"));
    EXPECT_EQ(ShownText(groups->toolTip()), QLatin1String("Met in: clone(flags), unshare(flags)"));
    EXPECT_EQ(groups->accessibleDescription(),
              QLatin1String("Met in: clone(flags), unshare(flags)"));
    EXPECT_EQ(ShownText(groups->itemData(groups->currentIndex(), Qt::ToolTipRole).toString()),
              QLatin1String("Met in: clone(flags), unshare(flags)"));
    // A group without places, and "None", say nothing.
    ChooseEntry(groups, QStringLiteral("no places"));
    EXPECT_TRUE(groups->toolTip().isEmpty());
    ChooseEntry(groups, QStringLiteral("None"));
    EXPECT_TRUE(groups->toolTip().isEmpty());
    EXPECT_TRUE(groups->accessibleDescription().isEmpty());
}

} // namespace
} // namespace flagmill::test
