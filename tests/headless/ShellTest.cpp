// The documents folder, separators and the executable's folder.

#include <gtest/gtest.h>

#include <cerrno>  // program_invocation_name
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "win32/Shell.h"

namespace {

namespace fs = std::filesystem;

// Puts the root of a fresh tree for "$ROOT", and the home in it for "$HOME"
// unless the text is for the user-dirs file, which names the home itself.
std::string Expand(std::string text, const std::string& root, bool homeToo = true) {
    // The marks are handled in this order, one after the other over the whole text. With a root of
    // /tmp/k, "$HOME/Docs" becomes /tmp/k/home/Docs.
    const std::pair<std::string, std::string> kMarks[] = {{"$ROOT", root}, {"$HOME", root + "/home"}};
    for (const auto& [mark, value] : kMarks) {
        // The user-dirs text keeps its "$HOME" as written, so resolving it is left to
        // DocumentsFolder().
        if (mark == "$HOME" && !homeToo) continue;
        // The search goes on behind the inserted value, so a value that held its own mark would
        // not be replaced without end.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so it needs a writable string, and
        // root is copied from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "kapui-shell-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        home = root + "/home";
        fs::create_directories(home + "/.config");
        // The old values are kept before either variable changes. An unset variable is kept as
        // nullopt rather than "", so that TearDown can unset it again.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("HOME", home.c_str(), 1);
        // A value from the session would lead the lookup away from the .config folder in the fresh
        // home.
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        fs::remove_all(root);
    }

    void Folders(const std::vector<std::string>& folders) const {
        for (const auto& folder : folders) fs::create_directories(Expand(folder, root));
    }
    // The folder is a finished path, unlike the entries of Folders(), while the text may still
    // hold "$ROOT".
    void Dirs(const std::string& folder, const std::string& text) const {
        fs::create_directories(folder);
        std::ofstream(folder + "/user-dirs.dirs") << Expand(text, root, false);
    }

    std::string root, home;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

struct DocumentsCase {
    const char* Name;
    const char* Dirs;  // the user-dirs.dirs in ~/.config; none when null
    std::vector<std::string> Folders;
    const char* Found;  // none when null
};

// Without a usable assignment the result falls back to $HOME/Documents, if that exists. A
// well-formed assignment rules the fallback out: ConfiguredButMissing has a Documents folder and
// still expects none. In MalformedLinesAreIgnored the folders Bare, Plural and Open exist, so a
// line accepted by mistake would give a different result.
const DocumentsCase kDocuments[] = {
    {"NoFileDocumentsExists", nullptr, {"$HOME/Documents"}, "$HOME/Documents"},
    {"NoFileNoFolder", nullptr, {}, nullptr},
    {"HomeRelative", "XDG_DOCUMENTS_DIR=\"$HOME/文書\"\n", {"$HOME/文書", "$HOME/Documents"}, "$HOME/文書"},
    {"HomeItself", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", {"$HOME/Documents"}, "$HOME"},
    {"Absolute", "XDG_DOCUMENTS_DIR=\"$ROOT/data/docs\"\n", {"$ROOT/data/docs"}, "$ROOT/data/docs"},
    {"Escapes",
     "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\" \\\\ \\$x\"\n",
     {"$HOME/My \"Docs\" \\ $x"},
     "$HOME/My \"Docs\" \\ $x"},
    {"CommentsOtherKeysAndSpacing",
     "# XDG_DOCUMENTS_DIR=\"$HOME/No\"\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n \t XDG_DOCUMENTS_DIR = \"$HOME/Docs\"  # "
     "mine\n",
     {"$HOME/No", "$HOME/Desk", "$HOME/Docs"},
     "$HOME/Docs"},
    {"LastAssignmentCounts",
     "XDG_DOCUMENTS_DIR=\"$HOME/One\"\nXDG_DOCUMENTS_DIR=\"$HOME/Two\"\n",
     {"$HOME/One", "$HOME/Two"},
     "$HOME/Two"},
    {"MalformedLinesAreIgnored",
     "XDG_DOCUMENTS_DIR=$HOME/Bare\nXDG_DOCUMENTS_DIR=\"relative\"\nXDG_DOCUMENTS_DIR=\"$HOMEx/y\"\n"
     "XDG_DOCUMENTS_DIRS=\"$HOME/Plural\"\nXDG_DOCUMENTS_DIR=\"$HOME/Open\nXDG_DOCUMENTS_DIR=\"~/Tilde\"\n",
     {"$HOME/Bare", "$HOME/Plural", "$HOME/Open", "$HOME/Documents"},
     "$HOME/Documents"},
    {"ConfiguredButMissing", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", {"$HOME/Documents"}, nullptr},
    {"NotAFolder", "XDG_DOCUMENTS_DIR=\"$HOME/.config/user-dirs.dirs\"\n", {}, nullptr},
};

class DocumentsFolderTest : public ShellTest, public ::testing::WithParamInterface<DocumentsCase> {};

TEST_P(DocumentsFolderTest, IsTheDesktopsDocumentsFolderWhenItExists) {
    if (GetParam().Dirs != nullptr) Dirs(home + "/.config", GetParam().Dirs);
    Folders(GetParam().Folders);
    const std::optional<std::string> found = win32::DocumentsFolder();
    if (GetParam().Found == nullptr)
        EXPECT_EQ(found, std::nullopt);
    else
        EXPECT_EQ(found, Expand(GetParam().Found, root));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(UserDirs, DocumentsFolderTest, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ShellTest, TheConfigHomeHoldsTheUserDirsUnlessItIsRelative) {
    Folders({"$HOME/Home", "$HOME/Config"});
    Dirs(home + "/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Home\"\n");
    Dirs(root + "/config", "XDG_DOCUMENTS_DIR=\"$HOME/Config\"\n");
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    EXPECT_EQ(win32::DocumentsFolder(), home + "/Config");
    const fs::path cwd = fs::current_path();
    // From here the relative "config" would lead to the folder written above. Getting Home
    // therefore shows that a relative value is ignored, not just that nothing was found there.
    fs::current_path(root);
    setenv("XDG_CONFIG_HOME", "config", 1);
    EXPECT_EQ(win32::DocumentsFolder(), home + "/Home");
    // The old folder comes back before TearDown removes the tree, and before later tests resolve
    // relative paths.
    fs::current_path(cwd);
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(win32::DocumentsFolder(), home + "/Home");
}

TEST_F(ShellTest, NoHomeNoDocuments) {
    // The folder exists, so a result of none can come only from the home being empty or unset.
    Folders({"$HOME/Documents"});
    setenv("HOME", "", 1);
    EXPECT_EQ(win32::DocumentsFolder(), std::nullopt);
    unsetenv("HOME");
    EXPECT_EQ(win32::DocumentsFolder(), std::nullopt);
}

TEST(PathAddSeparatorTest, AddsOneUnlessThereIsOne) {
    // An empty path stays empty, since a separator would turn it into the root. In code page 932
    // the last byte of 表 is 0x5C, the backslash; here it is part of a name and the slash is added.
    const std::pair<std::string, std::string> kCases[] = {
        {"", ""}, {"/", "/"}, {"/home/u", "/home/u/"}, {"/home/u/", "/home/u/"}, {"docs", "docs/"}, {"表", "表/"},
    };
    for (const auto& [path, result] : kCases) EXPECT_EQ(win32::PathAddSeparator(path), result) << path;
}

TEST(ExecutableFolderTest, IsTheFolderOfThisProgram) {
    // The name is the one the program was started with and may be relative, so canonical() depends
    // on the current folder still being the one from the start.
    const fs::path program = fs::canonical(program_invocation_name);
    EXPECT_EQ(win32::ExecutableFolder(), program.parent_path().string());
}

}  // namespace
