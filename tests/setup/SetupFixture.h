/*
 * Helpers and a gtest fixture for the installer tests. MakeZip writes real archives, Content reads
 * a file whole, and Write creates the parent folders before writing. SetupSandbox::SetUp builds
 * the folders, points HOME and XDG_CONFIG_HOME into the sandbox, and installs the clock, message,
 * starter and browser hooks. Tests then read messages and started and push answers. TearDown
 * removes the hooks and restores the saved environment.
 */
#pragma once
// A sandbox for the installer: its own source folder, home and desktop below a fresh temporary
// folder, an instant clock, and hooks that answer messages and record started programs.
#include "platform/Clock.h"
#include "platform/Files.h"
#include "setup/SetupEnvironment.h"
#include "setup/Unpacker.h"
#include "tests/support/TestFolders.h"
#include "ui/base/MessageBox.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

// Readable QString in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace horalis::setup::testing {

// One archive member as MakeZip writes it.
struct ZipEntry {
    std::string name; // a name ending with "/" is a folder entry
    std::string content;
    bool executable = false; // stored with Unix permissions 0755
};

// Writes a real archive with the zip library.
inline void MakeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path, so a test can rewrite the same
    // archive on each pass.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr) << path;
    for (const ZipEntry& entry : entries) {
        zip_int64_t index;
        // A trailing slash makes a folder entry, which carries no content.
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(zip, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The buffer is not copied, and libzip reads it when the archive is closed, so entries
            // must stay alive until zip_close.
            zip_source_t* source =
                zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0);
            index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        ASSERT_GE(index, 0) << entry.name;
        // The Unix file mode sits in the high 16 bits of the external attributes: a regular file
        // with mode 0755.
        if (entry.executable)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, (0100755u) << 16);
    }
    // zip_close is the point where the archive is actually written to disk.
    ASSERT_EQ(zip_close(zip), 0) << path;
}

inline std::optional<std::string> Content(const std::string& path) {
    return ReadWholeFile(path);
}

inline void Write(const std::string& path, const std::string& content) {
    auto slash = path.find_last_of('/');
    // Parent folders are made first, so a test can write deep paths such as
    // Card_files/styles/card.css in one call.
    ASSERT_TRUE(MakeFolders(path.substr(0, slash)));
    ASSERT_TRUE(WriteFileAtomically(path, content)) << path;
}

class SetupSandbox : public ::testing::Test {
protected:
    // Target is deliberately not created, so a plain install sees a new folder.
    void SetUp() override {
        root = temp_.Path();
        ASSERT_FALSE(root.empty()) << "no temporary folder";
        source = JoinPath(root, "source");
        home = JoinPath(root, "home");
        target = JoinPath(root, "target");
        ASSERT_TRUE(MakeFolders(source));
        ASSERT_TRUE(MakeFolders(home));
        // HOME points at the sandbox home, so ~ expansion and the Desktop folder stay inside the
        // sandbox.
        SaveEnvironment("HOME", home);
        // Points at root/config, which exists only when a test writes user-dirs.dirs there.
        SaveEnvironment("XDG_CONFIG_HOME", JoinPath(root, "config"));
        // Unset, so a desktop folder set outside the test cannot change where the launcher goes.
        SaveEnvironment("XDG_DESKTOP_DIR", std::nullopt);
        SetSourceFolder(source);
        // Sleeping only advances now, so retry loops finish at once.
        SetClock({[this] { return now; }, [this](unsigned ms) { now += ms; }});
        // Each message is recorded, then answered from the front of answers, or with yes once they
        // run out.
        SetMessageHook([this](const MessageRecord& record) {
            messages.push_back(record);
            if (answers.empty()) return true;
            bool answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // Records the program and its working folder instead of starting it, and reports success.
        SetProgramStarter([this](const QString& program, const QString& folder) {
            started.emplace_back(program.toStdString(), folder.toStdString());
            return true;
        });
        // A test that clicks Browse must install its own browser first.
        SetFolderBrowser([](QWidget*, const QString&, const QString&) {
            ADD_FAILURE() << "the folder browser was opened";
            return QString();
        });
    }

    void TearDown() override {
        // Empty hooks remove the test's lambdas, which capture this fixture.
        SetMessageHook({});
        SetProgramStarter({});
        SetFolderBrowser({});
        SetUnpackerFactory({});
        SetSourceFolder({});
        ResetClock();
        // Each variable goes back to its saved value, or is unset if it had none.
        for (auto& [name, value] : savedEnvironment) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    // Sets (or with nothing, removes) a variable for the test; TearDown restores it.
    void SaveEnvironment(const std::string& name, const std::optional<std::string>& value) {
        // The old value is saved before it is changed, so TearDown can restore it.
        const char* old = std::getenv(name.c_str());
        savedEnvironment.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    std::string In(const std::string& folder, const std::string& name) const {
        return JoinPath(folder, name);
    }
    std::string DesktopFile() const { return JoinPath(home, "Desktop/Ambrel Vorlane.desktop"); }

private:
    horalis::testing::TempFolder temp_{"horalis-setup"}; // removed, read-only folders too

protected:
    std::string root, source, home, target;
    // Starting time of the instant clock; only sleeps move it.
    uint64_t now = 1000;
    std::vector<MessageRecord> messages;
    std::deque<bool> answers; // answers to the messages in turn; OK once they run out
    // Each started program as a pair of program path and working folder.
    std::vector<std::pair<std::string, std::string>> started;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
};

} // namespace horalis::setup::testing
