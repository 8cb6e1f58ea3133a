// What a screen reader finds: the built program runs on an Xvfb of the run's
// own, and its accessibility tree is read over a real AT-SPI bus with the
// client library screen readers use. The test re-runs itself inside a D-Bus
// session of its own, so no desktop session's bus is read or changed.
#include <atspi/atspi.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/ToolkitEnvironment.h"
#include "tests/support/XvfbSession.h"

namespace flagmill::test {
namespace {

// Set in the environment of the run inside the private D-Bus session.
constexpr const char* kPrivateBusMark = "FLAGMILL_TEST_PRIVATE_BUS";
constexpr const char* kApplicationName = "Flagmill";
// The program needs a moment to start and to register with the bus; a loaded
// machine may need many.
constexpr int kStartTimeoutMs = 60'000;
constexpr int kPollMs = 100;

// One accessible object as read from the bus.
struct TNode {
    std::string role;
    std::string name;
    std::string description;
    std::vector<std::string> labelledBy;
    std::vector<TNode> children;
};

std::string TakeString(gchar* text) {
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

std::vector<std::string> LabelNames(AtspiAccessible* accessible) {
    std::vector<std::string> names;
    GArray* relations = atspi_accessible_get_relation_set(accessible, nullptr);
    if (relations == nullptr) {
        return names;
    }
    for (guint i = 0; i < relations->len; ++i) {
        AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
        if (atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY) {
            for (gint t = 0; t < atspi_relation_get_n_targets(relation); ++t) {
                AtspiAccessible* target = atspi_relation_get_target(relation, t);
                names.push_back(TakeString(atspi_accessible_get_name(target, nullptr)));
                g_object_unref(target);
            }
        }
        g_object_unref(relation);
    }
    g_array_free(relations, TRUE);
    return names;
}

TNode ReadTree(AtspiAccessible* accessible) {
    TNode node;
    node.role = TakeString(atspi_accessible_get_role_name(accessible, nullptr));
    node.name = TakeString(atspi_accessible_get_name(accessible, nullptr));
    node.description = TakeString(atspi_accessible_get_description(accessible, nullptr));
    node.labelledBy = LabelNames(accessible);
    const gint count = atspi_accessible_get_child_count(accessible, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr);
        if (child != nullptr) {
            node.children.push_back(ReadTree(child));
            g_object_unref(child);
        }
    }
    return node;
}

// The running application registered under name, or null.
AtspiAccessible* FindApplication(const char* name) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* found = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count && found == nullptr; ++i) {
        AtspiAccessible* application = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (application == nullptr) {
            continue;
        }
        if (TakeString(atspi_accessible_get_name(application, nullptr)) == name &&
            atspi_accessible_get_child_count(application, nullptr) > 0) {
            found = application;
        } else {
            g_object_unref(application);
        }
    }
    g_object_unref(desktop);
    return found;
}

// The tree as indented lines of role and name. A list's entries are its
// contents, not controls, so a combo box is shown without its children.
void Render(const TNode& node, int depth, std::string& out) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + node.role + " \"" + node.name +
           "\"\n";
    if (node.role == "combo box") {
        return;
    }
    for (const TNode& child : node.children) {
        Render(child, depth + 1, out);
    }
}

void Collect(const TNode& node, const std::string& role, std::vector<const TNode*>& found) {
    if (node.role == role) {
        found.push_back(&node);
    }
    for (const TNode& child : node.children) {
        Collect(child, role, found);
    }
}

void CollectNames(const TNode& node, std::vector<std::string>& names) {
    names.push_back(node.name);
    for (const TNode& child : node.children) {
        CollectNames(child, names);
    }
}

// A new directory under the system's temporary one; empty on failure.
std::string MakeTempDir(const char* pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    return mkdtemp(path.data()) != nullptr ? path : std::string();
}

// The built program with its own X display and working directory.
class TProgram final {
public:
    TProgram(const std::string& display, const std::string& workDir,
             const std::string& runtimeDir) {
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (chdir(workDir.c_str()) != 0) {
                _exit(127);
            }
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            setenv("DISPLAY", display.c_str(), 1);
            UseTestToolkitEnvironment("xcb");
            setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
            // Qt's bridge otherwise waits for a screen reader to announce itself.
            setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
            execl(FLAGMILL_PROGRAM, FLAGMILL_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~TProgram() {
        if (IsRunning()) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // Reaps the program once it has ended, so its id is never used again here.
    bool IsRunning() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) != 0) {
            pid_ = -1;
        }
        return pid_ > 0;
    }

private:
    pid_t pid_ = -1;
};

class AccessibilityTree : public testing::Test {
protected:
    // One program for all cases: they only read its tree.
    static void SetUpTestSuite() {
        if (std::getenv(kPrivateBusMark) == nullptr || !TXvfbSession::IsOnPath("Xvfb")) {
            return;
        }
        xvfb_ = std::make_unique<TXvfbSession>();
        if (!xvfb_->IsRunning()) {
            failure_ = "Xvfb is installed but did not start";
            return;
        }
        // No Nibwick.ini: both lists hold their default entry only.
        workDir_ = MakeTempDir("flagmill-a11y-XXXXXX");
        runtimeDir_ = MakeTempDir("flagmill-a11y-run-XXXXXX");
        if (workDir_.empty() || runtimeDir_.empty()) {
            failure_ = "no temporary directory";
            return;
        }
        program_ = std::make_unique<TProgram>(xvfb_->Display(), workDir_, runtimeDir_);
        atspi_init();
        AtspiAccessible* application = nullptr;
        for (int waited = 0; waited < kStartTimeoutMs && program_->IsRunning(); waited += kPollMs) {
            application = FindApplication(kApplicationName);
            if (application != nullptr) {
                break;
            }
            usleep(kPollMs * 1000);
        }
        if (application == nullptr) {
            failure_ = "the program never appeared on the accessibility bus";
            return;
        }
        tree_ = std::make_unique<TNode>(ReadTree(application));
        g_object_unref(application);
    }

    static void TearDownTestSuite() {
        program_.reset();
        xvfb_.reset();
        for (const std::string& dir : {workDir_, runtimeDir_}) {
            if (!dir.empty()) {
                std::filesystem::remove_all(dir);
            }
        }
    }

    void SetUp() override {
        if (std::getenv(kPrivateBusMark) == nullptr) {
            GTEST_SKIP() << "dbus-run-session is not installed";
        }
        if (xvfb_ == nullptr) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        ASSERT_TRUE(failure_.empty()) << failure_;
        ASSERT_NE(tree_, nullptr);
    }

    // The main window: the application's first child.
    static const TNode& Window() { return tree_->children.at(0); }

    static inline std::unique_ptr<TXvfbSession> xvfb_;
    static inline std::unique_ptr<TProgram> program_;
    static inline std::unique_ptr<TNode> tree_;
    static inline std::string failure_;
    static inline std::string workDir_;
    static inline std::string runtimeDir_;
};

TEST_F(AccessibilityTree, every_control_is_announced_by_its_role_and_name) {
    // The covered apply buttons are listed too, named for what they do; the
    // lists are named by their current entry, as Qt names them on Linux.
    std::string bits;
    for (int bit = 1; bit <= 32; ++bit) {
        bits += "      check box \"Bit " + std::to_string(bit) + "\"\n";
    }
    const std::string expected = "frame \"Flagmill v 0.2b\"\n"
                                 "  filler \"\"\n"
                                 "    panel \"Bit Vectors\"\n"
                                 "      label \"Vector Group:\"\n"
                                 "      label \"Code Base:\"\n"
                                 "      combo box \"None\"\n"
                                 "      combo box \"None\"\n"
                                 "    push button \"Apply Decimal\"\n"
                                 "    push button \"Apply Hex\"\n"
                                 "    push button \"Apply Binary\"\n"
                                 "    panel \"Bits\"\n" +
                                 bits +
                                 "    panel \"Values\"\n"
                                 "      label \"Decimal:\"\n"
                                 "      label \"Binary:\"\n"
                                 "      label \"Hex:\"\n"
                                 "      text \"Binary\"\n"
                                 "      text \"Hex\"\n"
                                 "      text \"Decimal\"\n"
                                 "  menu bar \"\"\n"
                                 "    menu item \"File\"\n"
                                 "      popup menu \"\"\n"
                                 "        menu item \"Exit\"\n"
                                 "    menu item \"Search\"\n"
                                 "      popup menu \"\"\n"
                                 "        menu item \"Find Name...\"\n"
                                 "    menu item \"View\"\n"
                                 "      popup menu \"\"\n"
                                 "        menu item \"Names\"\n"
                                 "    menu item \"Help\"\n"
                                 "      popup menu \"\"\n"
                                 "        menu item \"About\"\n";
    std::string shown;
    Render(Window(), 0, shown);

    EXPECT_EQ(shown, expected);
}

TEST_F(AccessibilityTree, the_lists_are_announced_with_their_labels) {
    std::vector<const TNode*> lists;
    Collect(Window(), "combo box", lists);
    std::vector<std::string> labels;
    for (const TNode* list : lists) {
        labels.push_back(list->labelledBy.empty() ? "" : list->labelledBy.front());
    }

    EXPECT_EQ(labels, (std::vector<std::string>{"Vector Group:", "Code Base:"}));
}

TEST_F(AccessibilityTree, bit_boxes_describe_their_bit_counted_from_0_with_its_value_in_hex) {
    std::vector<const TNode*> boxes;
    Collect(Window(), "check box", boxes);
    ASSERT_EQ(boxes.size(), 32U);
    struct Row {
        std::size_t box;
        const char* description;
    };
    const std::vector<Row> rows = {{1, "bit 0 $1"}, {3, "bit 2 $4"}, {32, "bit 31 $80000000"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.box);
        EXPECT_EQ(boxes.at(row.box - 1)->description, row.description);
    }
}

TEST_F(AccessibilityTree, no_object_is_announced_by_its_object_name) {
    // The program's object names: kind prefix and role, or a numbered plain name.
    const std::regex objectName(
        R"(^((act|btn|chk|cmb|edit|grp|frm|pnl|tbl|lbl)[A-Z]\w*|(Label|GroupBox|File|Search|View|Help|Exit|About)\d+)$)");
    std::vector<std::string> names;
    CollectNames(*tree_, names);
    ASSERT_GT(names.size(), 50U);
    for (const std::string& name : names) {
        EXPECT_FALSE(std::regex_match(name, objectName)) << name;
    }
}

// The first node of role and name, depth first, or null.
const TNode* FindNode(const TNode& node, const std::string& role, const std::string& name) {
    if (node.role == role && node.name == name) {
        return &node;
    }
    for (const TNode& child : node.children) {
        if (const TNode* found = FindNode(child, role, name)) {
            return found;
        }
    }
    return nullptr;
}

// The first accessible of role and name below accessible, as a new reference.
AtspiAccessible* FindAccessible(AtspiAccessible* accessible, const std::string& role,
                                const std::string& name) {
    if (TakeString(atspi_accessible_get_role_name(accessible, nullptr)) == role &&
        TakeString(atspi_accessible_get_name(accessible, nullptr)) == name) {
        g_object_ref(accessible);
        return accessible;
    }
    const gint count = atspi_accessible_get_child_count(accessible, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(accessible, i, nullptr);
        if (child == nullptr) {
            continue;
        }
        AtspiAccessible* found = FindAccessible(child, role, name);
        g_object_unref(child);
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(AccessibilityTree, the_names_panel_opened_from_its_menu_item_announces_its_controls) {
    AtspiAccessible* application = FindApplication(kApplicationName);
    ASSERT_NE(application, nullptr);
    // Action: View > Names, through the menu item's own accessible action.
    AtspiAccessible* item = FindAccessible(application, "menu item", "Names");
    ASSERT_NE(item, nullptr) << "no menu item \"Names\"";
    ASSERT_TRUE(atspi_action_do_action(ATSPI_ACTION(item), 0, nullptr));
    // Expected: the panel and its controls, named for what they are.
    std::unique_ptr<TNode> opened;
    for (int waited = 0; waited < kStartTimeoutMs; waited += kPollMs) {
        opened = std::make_unique<TNode>(ReadTree(application));
        if (FindNode(*opened, "text", "Expression") != nullptr) {
            break;
        }
        usleep(kPollMs * 1000);
    }
    ASSERT_TRUE(atspi_action_do_action(ATSPI_ACTION(item), 0, nullptr)); // closed again
    g_object_unref(item);
    g_object_unref(application);
    const TNode* expression = FindNode(*opened, "text", "Expression");
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(expression->labelledBy, std::vector<std::string>{"Expression:"});
    const TNode* table = FindNode(*opened, "table", "Fields");
    ASSERT_NE(table, nullptr);
    std::vector<std::string> headers;
    for (const TNode& child : table->children) {
        if (child.role == "table column header") {
            headers.push_back(child.name);
        }
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Bits", "Name", "Value", "Value name"}));
    EXPECT_NE(FindNode(*opened, "filler", "Names"), nullptr);
    // No control of the panel is announced by its object name.
    const std::regex objectName(R"(^(pnl|tbl|edit|lbl|grp)[A-Z]\w*$)");
    std::vector<std::string> names;
    CollectNames(*opened, names);
    for (const std::string& name : names) {
        EXPECT_FALSE(std::regex_match(name, objectName)) << name;
    }
}

} // namespace
} // namespace flagmill::test

// glib and the accessibility library keep type data and caches for the
// process's life; the sanitizer build would report them as leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libatspi.so\nleak:libdbus-1.so\n";
}

// Runs the tests inside a D-Bus session of their own, whose accessibility bus
// the program and the reader share. The session starts without a display, so
// nothing it launches touches the X server the developer works on.
int main(int argc, char** argv) {
    using flagmill::test::kPrivateBusMark;
    using flagmill::test::TXvfbSession;
    if (std::getenv(kPrivateBusMark) == nullptr && TXvfbSession::IsOnPath("dbus-run-session")) {
        setenv(kPrivateBusMark, "1", 1);
        for (const char* variable :
             {"DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"}) {
            unsetenv(variable);
        }
        // The path itself: in dbus-run-session's child, /proc/self/exe is not us.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<char*> command = {const_cast<char*>("dbus-run-session"),
                                      const_cast<char*>("--"), self.data()};
        for (int i = 1; i < argc; ++i) {
            command.push_back(argv[i]);
        }
        command.push_back(nullptr);
        execvp(command.front(), command.data());
        return 127;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
