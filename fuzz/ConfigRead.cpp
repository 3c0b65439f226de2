// Feeds arbitrary bytes as each of the seven configuration files of a private program folder
// through the real readers: nothing may crash, and every record must come out in range.
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/ConfigMask.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

using namespace horalis;

namespace {

// Kept in a plain array: the clean-up at exit runs after static strings are destroyed. A memory
// file system is preferred, since rewriting a file on disk waits for the disk on many systems.
char folderPath[64];

const std::string& Folder() {
    static const std::string folder = [] {
        const char* base = FolderExists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::snprintf(folderPath, sizeof folderPath, "%s/horalis-fuzz-config-XXXXXX", base);
        if (!::mkdtemp(folderPath)) std::abort();
        SetProgramFolder(folderPath);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folderPath, ignored);
        });
        return std::string(folderPath);
    }();
    return folder;
}

// A plain write: the readers are under test, and the atomic writer's flush to disk would slow
// every run down.
void Put(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void Check(bool condition) {
    if (!condition) std::abort();
}

template <size_t N> bool Terminated(const char (&field)[N]) {
    return field[N - 1] == 0;
}

bool FontInRange(const FontSetting& font) {
    return Terminated(font.name) && font.size >= 1 && font.size <= 200 && font.bold <= 1 &&
           font.italic <= 1;
}

// A repaired record is left alone by a second repair.
template <class Record> void CheckSettled(const Record& record, void (*repair)(Record&)) {
    Record again = record;
    repair(again);
    Check(std::memcmp(&again, &record, sizeof record) == 0);
}

// Masking and unmasking under any key gives the record back.
template <class Record> void CheckMaskRoundTrip(const Record& record, uint8_t key) {
    Record back{};
    Check(UnmaskConfigRecord(MaskConfigRecord(&record, sizeof record, key), &back, sizeof back));
    Check(std::memcmp(reinterpret_cast<const char*>(&back) + 1,
                      reinterpret_cast<const char*>(&record) + 1, sizeof record - 1) == 0);
    Check(reinterpret_cast<const uint8_t*>(&back)[0] == key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Folder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {kSchoolFile, kListsFile, kViewFile, kPrinterFile, kExportFile,
                             kTimetablePrintFile, kArrangementSettingsFile})
        Put(JoinPath(folder, name), bytes);

    ReadConfigFiles(folder);
    LoadArrangementSettings(folder);

    const SchoolSettings& s = School();
    Check(s.firstGrade >= 1 && s.firstGrade <= s.lastGrade && s.lastGrade <= 13);
    Check(s.maxParallel >= 1 && s.maxParallel <= 16);
    Check(s.daysPerWeek >= 4 && s.daysPerWeek <= 7);
    Check(s.currentTerm <= 1);
    Check(s.afternoonStart >= 7 && s.afternoonStart <= 9);
    Check(Lists().letterStyle <= 3 && Lists().teacherNameStyle <= 2);
    Check(FontInRange(View().treeFont) && FontInRange(View().gridFont));
    const PrinterSettings& p = Printer();
    Check(p.printerKind <= 2 && Terminated(p.printerName) && p.page.orientation <= 1);
    Check(FontInRange(p.headerFont) && FontInRange(p.bodyFont));
    Check(p.lineThickness >= 1 && p.lineThickness <= 12);
    const TimetablePrintSettings& t = TimetablePrint();
    Check(t.kind >= 1 && t.kind <= 3 && Terminated(t.printerName) && t.page.orientation <= 1);
    Check(FontInRange(t.titleFont) && FontInRange(t.headerFont) && FontInRange(t.bodyFont));
    Check(t.lineThickness >= 1 && t.lineThickness <= 12);
    const ExportSettings& e = Export();
    Check(Terminated(e.exportFolder) && Terminated(e.wordProcessorPath) &&
          Terminated(e.secondExportFolder) && Terminated(e.spreadsheetPath));

    const ArrangementSettings& a = Settings();
    Check(a.DaysPerWeek >= 4 && a.DaysPerWeek <= 6);
    Check(a.AfternoonFirstPeriod == s.afternoonStart);
    Check(a.AllowedTeacherWindows <= 8 && a.ExtraRequirementsMask != 0);
    for (int grade = 1; grade <= 13; ++grade) Check(MaxDailyHoursOfGrade(grade) != 0);

    CheckSettled(School(), RepairSchoolSettings);
    CheckSettled(Lists(), RepairListSettings);
    CheckSettled(View(), RepairViewSettings);
    CheckSettled(Printer(), RepairPrinterSettings);
    CheckSettled(TimetablePrint(), RepairTimetablePrintSettings);
    CheckSettled(Export(), RepairExportSettings);
    CheckSettled(Settings(), RepairArrangementSettings);

    const uint8_t key = size > 0 ? data[0] : 0;
    CheckMaskRoundTrip(School(), key);
    CheckMaskRoundTrip(Export(), key);
    return 0;
}
