/*
 * Tests the setup helpers in two groups. The plain functions are checked from tables of names:
 * where a file belongs by its extension, how an archive entry path is normalised or refused, how
 * unpack messages read, and how a desktop entry quotes the program path. The sandboxed tests use
 * the `root`, `source` and `target` folders and the `now` counter of `SetupSandbox`. There they
 * copy, move, list and remove real files, and unpack zip archives built by `MakeZip` through
 * `CreateUnpacker`.
 */
#include "SetupFixture.h"

#include "setup/DesktopLink.h"
#include "setup/InstallFiles.h"

#include <unistd.h>

namespace horalis::setup::testing {
namespace {

// Extensions are matched without regard to case, and only the final one counts, so "Data.ccf.bak"
// gets no folder. ".ccf" alone gets none either, nor do "ccf" and "accf", which have no dot. A jpg
// goes to "Bill_files" only for the names checked and unchecked, and "html" is not "htm".
TEST(SubfolderFor, FollowsExtensionsAndNamesWithoutRegardToCase) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"School.ccf", "Data"},
        {"SCHOOL.CCF", "Data"},
        {"Bill.htm", "Blanks"},
        {"Bill.HTM", "Blanks"},
        {"Bill.html", ""},
        {"Checked.jpg", "Bill_files"},
        {"unchecked.JPG", "Bill_files"},
        {"Other.jpg", ""},
        {"Vorlane.exe", ""},
        {"a.db", ""},
        {".ccf", ""},
        {"x.ccf", "Data"},
        {"ccf", ""},
        {"accf", ""},
        {"Data.ccf.bak", ""},
    };
    for (const auto& [name, folder] : cases) EXPECT_EQ(SubfolderFor(name), folder) << name;
}

// A refused entry yields an empty path.
TEST(EntryPathInFolder, KeepsEntriesInsideTheFolder) {
    struct Case {
        const char* name;
        const char* path;
        bool refused;
    };
    // Backslashes become slashes, "." and empty parts are dropped, and a trailing slash goes.
    // "a..b/..c" is kept because ".." counts only as a whole part. Any ".." that climbs out, even
    // "Help/.." landing on the folder itself, is refused, as are absolute paths and drive letters.
    const Case cases[] = {
        {"Vorlane.exe", "Vorlane.exe", false},
        {"Help/Index.txt", "Help/Index.txt", false},
        {"Help\\Index.txt", "Help/Index.txt", false},
        {"./Help//Index.txt", "Help/Index.txt", false},
        {"Help/", "Help", false},
        {"./", "", false},
        {"a..b/..c", "a..b/..c", false},
        {"../evil.txt", "", true},
        {"Help/../../evil.txt", "", true},
        {"Help/..", "", true},
        {"..\\evil.txt", "", true},
        {"/etc/evil", "", true},
        {"\\evil", "", true},
        {"C:/evil", "", true},
        {"C:evil", "", true},
    };
    for (const Case& c : cases) {
        // The flag starts opposite to the expected value, so each case proves the function sets
        // it.
        bool refused = !c.refused;
        EXPECT_EQ(EntryPathInFolder(c.name, refused), c.path) << c.name;
        EXPECT_EQ(refused, c.refused) << c.name;
    }
}

// Code 0 gives no message; any other code prefixes the text with "Zip error N:" and a newline.
TEST(FormatUnpackMessage, FormatsOnlyRealMessages) {
    EXPECT_EQ(FormatUnpackMessage(0, "ignored"), "");
    EXPECT_EQ(FormatUnpackMessage(19, "Not a zip archive"), "Zip error 19:\nNot a zip archive");
}

TEST(DesktopEntryText, QuotesTheProgramAndEscapesValues) {
    struct Case {
        QString program;
        QString exec;
    };
    // The path is always quoted, with spaces left as they are. In the expected text, ", ` and $
    // each gain two preceding backslashes, a backslash becomes four, and % is doubled.
    const Case cases[] = {
        {QStringLiteral("/home/u/Vorlane/Vorlane"),
         QStringLiteral("Exec=\"/home/u/Vorlane/Vorlane\"")},
        {QStringLiteral("/home/u/My Apps/Vorlane"),
         QStringLiteral("Exec=\"/home/u/My Apps/Vorlane\"")},
        {QStringLiteral("/a\"b`c$d/V"), QStringLiteral("Exec=\"/a\\\\\"b\\\\`c\\\\$d/V\"")},
        {QStringLiteral("/100%/V"), QStringLiteral("Exec=\"/100%%/V\"")},
        {QStringLiteral("/a\\b/V"), QStringLiteral("Exec=\"/a\\\\\\\\b/V\"")},
    };
    for (const Case& c : cases) {
        QString text =
            DesktopEntryText(QStringLiteral("Ambrel Vorlane"), QStringLiteral("Ambrel Vorlane"),
                             c.program, QStringLiteral("/home/u"));
        EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
        EXPECT_TRUE(text.contains(c.exec + QLatin1Char('\n'))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nName=Ambrel Vorlane\n")));
    }
}

class InstallFilesTest : public SetupSandbox {};

// A name is in use whether a folder or a plain file holds it, so a file named Temp2 moves the
// choice on to Temp3.
TEST_F(InstallFilesTest, NextTemporaryFolderSkipsEveryNameInUse) {
    ASSERT_TRUE(MakeFolders(target));
    EXPECT_EQ(NextTemporaryFolder(target), In(target, "Temp1"));
    ASSERT_TRUE(MakeFolders(In(target, "Temp1")));
    EXPECT_EQ(NextTemporaryFolder(target), In(target, "Temp2"));
    Write(In(target, "Temp2"), "a file of that name");
    EXPECT_EQ(NextTemporaryFolder(target), In(target, "Temp3"));
}

// With `true`, names starting with a dot are skipped. The extension must match whole, without
// regard to case, so "d.zipx" is left out. The folder "f.zip" and the link "g.zip" are not listed
// as files, and names come in byte order. A missing folder gives an empty list.
TEST_F(InstallFilesTest, ListFilesFiltersByExtensionAndHiddenNames) {
    for (const char* name : {"b.zip", "A.ZIP", ".c.zip", "d.zipx", "e.txt"})
        Write(In(source, name), name);
    ASSERT_TRUE(MakeFolders(In(source, "f.zip")));
    ::symlink("b.zip", In(source, "g.zip").c_str());
    using Names = std::vector<std::string>;
    EXPECT_EQ(ListFiles(source, "zip", true), (Names{"A.ZIP", "b.zip"}));
    EXPECT_EQ(ListFiles(source, "zip"), (Names{".c.zip", "A.ZIP", "b.zip"}));
    EXPECT_EQ(ListFiles(source), (Names{".c.zip", "A.ZIP", "b.zip", "d.zipx", "e.txt"}));
    EXPECT_EQ(ListFolders(source), Names{"f.zip"});
    EXPECT_TRUE(ListFiles(In(root, "missing")).empty());
}

// Mode 0755 must survive the copy. No temporary file may remain, and neither a missing source nor
// a missing target folder creates the target.
TEST_F(InstallFilesTest, CopyReplacesTheTargetAndKeepsTheExecuteRight) {
    Write(In(source, "tool"), "new");
    ::chmod(In(source, "tool").c_str(), 0755);
    Write(In(target, "tool"), "old");
    ASSERT_TRUE(CopyFileReplacing(In(source, "tool"), In(target, "tool")));
    EXPECT_EQ(Content(In(target, "tool")), "new");
    EXPECT_EQ(::access(In(target, "tool").c_str(), X_OK), 0);
    EXPECT_EQ(ListFiles(target), std::vector<std::string>{"tool"}); // no temporary left
    EXPECT_FALSE(CopyFileReplacing(In(source, "missing"), In(target, "x")));
    EXPECT_FALSE(CopyFileReplacing(In(source, "tool"), In(root, "missing/x")));
    EXPECT_FALSE(FileExists(In(target, "x")));
}

// The source name must be gone after the move.
TEST_F(InstallFilesTest, MoveReplacesTheTarget) {
    Write(In(source, "a.txt"), "new");
    Write(In(target, "a.txt"), "old");
    ASSERT_TRUE(MoveFileReplacing(In(source, "a.txt"), In(target, "a.txt")));
    EXPECT_EQ(Content(In(target, "a.txt")), "new");
    EXPECT_FALSE(FileExists(In(source, "a.txt")));
}

// The tree holds three folders: Temp1, sub and deeper. The read-only file still goes, and removing
// the link must leave "kept" and its file intact. Each folder adds a pause of 100 to `now`.
TEST_F(InstallFilesTest, RemoveFolderTreeRemovesReadOnlyFilesButNeverFollowsLinks) {
    const std::string kept = In(root, "kept");
    Write(In(kept, "precious.txt"), "precious");
    const std::string tree = In(target, "Temp1");
    Write(In(tree, "a.txt"), "a");
    Write(In(tree, "sub/deeper/b.txt"), "b");
    SetReadOnly(In(tree, "sub/deeper/b.txt"), true);
    ::symlink(kept.c_str(), In(tree, "link").c_str());
    EXPECT_TRUE(RemoveFolderTree(tree, 100));
    EXPECT_FALSE(std::filesystem::exists(tree));
    EXPECT_EQ(Content(In(kept, "precious.txt")), "precious");
    EXPECT_GE(now, 1000u + 3 * 100); // a pause before each folder goes
}

class UnpackerTest : public SetupSandbox {};

// Names ending in "/" are folders, and "Deep/er" is made without an entry of its own. The third
// field marks "tool" executable, so only it gets the execute right. After success the message is
// empty.
TEST_F(UnpackerTest, UnpacksEverythingWithFolders) {
    MakeZip(In(source, "p.zip"), {{"a.txt", "a"},
                                  {"Sub/", ""},
                                  {"Sub/b.txt", "b"},
                                  {"Deep/er/c.txt", "c"},
                                  {"Empty/", ""},
                                  {"tool", "x", true}});
    auto unpacker = CreateUnpacker();
    ASSERT_NE(unpacker, nullptr);
    ASSERT_TRUE(MakeFolders(target));
    ASSERT_TRUE(unpacker->UnpackAll(In(source, "p.zip"), target));
    EXPECT_EQ(Content(In(target, "a.txt")), "a");
    EXPECT_EQ(Content(In(target, "Sub/b.txt")), "b");
    EXPECT_EQ(Content(In(target, "Deep/er/c.txt")), "c");
    EXPECT_TRUE(FolderExists(In(target, "Empty")));
    EXPECT_EQ(::access(In(target, "tool").c_str(), X_OK), 0);
    EXPECT_NE(::access(In(target, "a.txt").c_str(), X_OK), 0);
    EXPECT_EQ(unpacker->LastMessage(), "");
}

// Because "first.txt" precedes the refused "../evil.txt" yet is never written, the whole archive
// is judged before any entry is unpacked. An existing link in the target must not be written
// through.
TEST_F(UnpackerTest, FailuresLeaveAMessageAndWriteNothingUnsafe) {
    auto unpacker = CreateUnpacker();
    ASSERT_NE(unpacker, nullptr);
    ASSERT_TRUE(MakeFolders(target));
    Write(In(source, "bad.zip"), "not an archive");
    EXPECT_FALSE(unpacker->UnpackAll(In(source, "bad.zip"), target));
    EXPECT_EQ(unpacker->LastMessage().rfind("Zip error ", 0), 0u) << unpacker->LastMessage();
    EXPECT_FALSE(unpacker->UnpackAll(In(source, "missing.zip"), target));

    MakeZip(In(source, "evil.zip"), {{"first.txt", "first"}, {"../evil.txt", "evil"}});
    EXPECT_FALSE(unpacker->UnpackAll(In(source, "evil.zip"), target));
    EXPECT_FALSE(FileExists(In(root, "evil.txt")));
    EXPECT_FALSE(FileExists(In(target, "first.txt")));

    // an entry may not be written through a link already in the folder
    Write(In(root, "outside.txt"), "outside");
    ::symlink(In(root, "outside.txt").c_str(), In(target, "link.txt").c_str());
    MakeZip(In(source, "link.zip"), {{"link.txt", "overwritten"}});
    EXPECT_FALSE(unpacker->UnpackAll(In(source, "link.zip"), target));
    EXPECT_EQ(Content(In(root, "outside.txt")), "outside");
}

} // namespace
} // namespace horalis::setup::testing
