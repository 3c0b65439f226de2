#pragma once
// The files and folders of the tests: a private temporary folder, whole-file text helpers and
// the demo school of the source tree (standard library only, so every test program can use it).
#include <map>
#include <string>

namespace horalis::testing {

// A fresh folder under /tmp, removed with everything in it when the object goes; Path() is
// empty when the folder could not be made.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "horalis-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void WriteText(const std::string& path, const std::string& bytes);
// The bytes of the file; empty when it cannot be read.
std::string ReadText(const std::string& path);

// Every file and folder below the folder with its bytes ("<dir>" for a folder), by path: what a
// failed write must leave exactly as it was.
std::map<std::string, std::string> FilesBelow(const std::string& folder);

// examples/demo-school of the source tree, or a part of it ("Data").
std::string DemoSchoolPath(const std::string& part = "");
// Copies the demo school (or the part) into the folder, which may exist already.
void CopyDemoSchool(const std::string& folder, const std::string& part = "");

} // namespace horalis::testing
