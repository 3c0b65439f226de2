/*
 * Holds the six process-wide configuration records and builds their defaults, range repairs, reads
 * and writes. Each read puts the defaults in place, overlays a whole masked record from the folder
 * when one exists, then runs that record's repair. Writes mask the current in-memory record under
 * a new key. ReadConfigFiles reads all six in start-up order, and RememberProgramPath updates
 * Export.cfg and writes it at once.
 */
#include "data/ConfigFiles.h"

#include "data/ConfigMask.h"
#include "data/DataWrites.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

namespace horalis {
namespace {

// Upper bound for a repaired font size; sizes outside 1..200 fall back to the caller's default.
constexpr int32_t kMaxFontSize = 200;

// Packs as 0x00BBGGRR: Rgb(128,255,128) gives 0x0080FF80, red in the lowest byte.
uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red | (static_cast<uint32_t>(green) << 8) | (static_cast<uint32_t>(blue) << 16);
}

FontSetting Font(int32_t size, bool bold) {
    FontSetting font{};
    SetFixedText(font.name, "Tahoma");
    font.size = size;
    font.bold = bold ? 1 : 0;
    return font;
}

// A4 portrait in hundredths of a millimetre: 210 x 297 mm, left and top margins 15 mm, right and
// bottom 10 mm.
PageRecord DefaultPage() {
    return PageRecord{21000, 29700, 1500, 1500, 1000, 1000, 0};
}

// Forces the last byte to NUL so that a field read full from a file still ends inside its array; a
// shorter text keeps its own earlier terminator.
template <size_t N> void Terminate(char (&field)[N]) {
    field[N - 1] = 0;
}

// Bold and italic are clamped to 1 rather than reset, so any nonzero byte stays "on".
void RepairFont(FontSetting& font, int32_t defaultSize) {
    Terminate(font.name);
    if (font.size < 1 || font.size > kMaxFontSize) font.size = defaultSize;
    if (font.bold > 1) font.bold = 1;
    if (font.italic > 1) font.italic = 1;
}

void RepairPage(PageRecord& page) {
    if (page.orientation > 1) page.orientation = 0;
}

// Example: daysPerWeek 9 with range 4..7 gives the fallback 5; 6 stays 6.
uint8_t InRangeOr(uint8_t value, uint8_t low, uint8_t high, uint8_t fallback) {
    return value < low || value > high ? fallback : value;
}

// Defaults, then a whole stored record, then the repairs.
template <class Record>
bool ReadRecord(Record& record, const Record& defaults, const std::string& folder, const char* name,
                void (*repair)(Record&)) {
    // Defaults go in first so that a missing or short file, which ReadConfigRecord leaves
    // untouched, yields a full default record; the repair runs in either case, and the result
    // reports only whether the file was adopted.
    record = defaults;
    bool adopted = ReadConfigRecord(ProgramFilePath(folder, name), record);
    repair(record);
    return adopted;
}

} // namespace

// Function-local records: other start-up code may reach them before this file's globals exist.
SchoolSettings& School() {
    static SchoolSettings record = DefaultSchoolSettings();
    return record;
}
ListSettings& Lists() {
    static ListSettings record = DefaultListSettings();
    return record;
}
ViewSettings& View() {
    static ViewSettings record = DefaultViewSettings();
    return record;
}
PrinterSettings& Printer() {
    static PrinterSettings record = DefaultPrinterSettings();
    return record;
}
TimetablePrintSettings& TimetablePrint() {
    static TimetablePrintSettings record = DefaultTimetablePrintSettings();
    return record;
}
ExportSettings& Export() {
    static ExportSettings record = DefaultExportSettings();
    return record;
}

std::string GradeWord() {
    return Utf8ToCp1251(School().gradeWord == 0 ? "клас" : "курс");
}

std::string ProgramFilePath(const std::string& folder, std::string_view name) {
    return JoinPath(folder.empty() ? ProgramFolder() : folder, std::string(name));
}

SchoolSettings DefaultSchoolSettings() {
    // Second-term weeks per grade, indexed by grade minus one (index 0 is grade 1).
    static constexpr uint8_t kWeeksTerm2[13] = {13, 14, 14, 14, 16, 16, 16, 18, 18, 18, 18, 13, 13};
    SchoolSettings s{};
    s.reserved1 = 3;
    s.firstGrade = 1;
    s.lastGrade = 13;
    s.maxParallel = 6;
    s.daysPerWeek = 5;
    s.afternoonStart = 8;
    for (int g = 0; g < 13; ++g) {
        s.weeksTerm1[g] = 18;
        s.weeksTerm2[g] = kWeeksTerm2[g];
    }
    return s;
}

ListSettings DefaultListSettings() {
    ListSettings l{};
    l.autoNumberSubjects = 1;
    l.subjectsByNumber = 1;
    l.autoNumberTeachers = 1;
    l.teachersByNumber = 1;
    l.reserved6 = 1;
    return l;
}

ViewSettings DefaultViewSettings(const ConfigEnvironment& env) {
    ViewSettings v{};
    v.maximised = 1;
    v.treeWidth = 120;
    // With the default environment of 1024 x 768 this places the find window at 512, 480.
    v.findLeft = env.screenWidth / 2;
    v.findTop = env.screenHeight * 5 / 8;
    v.treeFont = Font(9, false);
    v.gridFont = Font(9, false);
    for (auto& flag : v.toolButtons) flag = 1;
    v.easyColour = Rgb(128, 255, 128);
    v.specialColour = Rgb(128, 255, 255);
    return v;
}

PrinterSettings DefaultPrinterSettings(const ConfigEnvironment& env) {
    PrinterSettings p{};
    p.printerKind = 1;
    SetFixedText(p.printerName, env.defaultPrinter);
    p.paperWidth = 21000;
    p.paperHeight = 29700;
    p.option271 = 1;
    p.option272 = 1;
    // The start-up printer check puts in the named printer's own paper size.
    p.page = DefaultPage();
    p.headerFont = Font(10, true);
    p.bodyFont = Font(10, false);
    p.lineThickness = 2;
    return p;
}

TimetablePrintSettings DefaultTimetablePrintSettings(const ConfigEnvironment& env) {
    TimetablePrintSettings t{};
    t.kind = 1;
    t.contentMask = 1;
    t.titleFont = Font(12, true);
    t.headerFont = Font(10, true);
    t.bodyFont = Font(10, false);
    t.lineThickness = 2;
    SetFixedText(t.printerName, env.defaultPrinter);
    t.page = DefaultPage();
    return t;
}

ExportSettings DefaultExportSettings() {
    ExportSettings e{};
    // A program folder too long for the field leaves the folders empty rather than cut short.
    const std::string folder = JoinPath(ProgramFolder(), "Export");
    SetFixedText(e.exportFolder, folder);
    SetFixedText(e.secondExportFolder, folder);
    return e;
}

void RepairSchoolSettings(SchoolSettings& s) {
    // The two grade bounds are reset together, so a range such as 5..3 or 0..13 becomes 1..13 and
    // never ends up half-repaired.
    if (s.firstGrade == 0 || s.lastGrade > 13 || s.lastGrade < s.firstGrade) {
        s.firstGrade = 1;
        s.lastGrade = 13;
    }
    // Sixteen parallel classes per grade at most, matching the letter positions 0..15 of the class
    // grid.
    if (s.maxParallel == 0 || s.maxParallel > 16) s.maxParallel = 6;
    s.daysPerWeek = InRangeOr(s.daysPerWeek, 4, 7, 5);
    // Only 0 and 1 are terms; any other byte means the first term.
    if (s.currentTerm > 1) s.currentTerm = 0;
    s.afternoonStart = InRangeOr(s.afternoonStart, 7, 9, 8);
}

void RepairListSettings(ListSettings& l) {
    l.letterStyle = InRangeOr(l.letterStyle, 0, 3, 0);
    l.teacherNameStyle = InRangeOr(l.teacherNameStyle, 0, 2, 0);
}

void RepairViewSettings(ViewSettings& v) {
    RepairFont(v.treeFont, 9);
    RepairFont(v.gridFont, 9);
}

void RepairPrinterSettings(PrinterSettings& p) {
    // The paper size and the two option bytes are left as read; only the choice bytes, texts, page
    // orientation and fonts are checked.
    p.printerKind = InRangeOr(p.printerKind, 0, 2, 1);
    Terminate(p.printerName);
    RepairPage(p.page);
    RepairFont(p.headerFont, 10);
    RepairFont(p.bodyFont, 10);
    p.lineThickness = InRangeOr(p.lineThickness, 1, 12, 2);
}

void RepairTimetablePrintSettings(TimetablePrintSettings& t) {
    t.kind = InRangeOr(t.kind, 1, 3, 1);
    RepairFont(t.titleFont, 12);
    RepairFont(t.headerFont, 10);
    RepairFont(t.bodyFont, 10);
    t.lineThickness = InRangeOr(t.lineThickness, 1, 12, 2);
    Terminate(t.printerName);
    RepairPage(t.page);
}

void RepairExportSettings(ExportSettings& e) {
    Terminate(e.exportFolder);
    Terminate(e.wordProcessorPath);
    Terminate(e.secondExportFolder);
    Terminate(e.spreadsheetPath);
}

bool ReadSchoolSettings(const std::string& folder) {
    return ReadRecord(School(), DefaultSchoolSettings(), folder, kSchoolFile, RepairSchoolSettings);
}

bool ReadListSettings(const std::string& folder) {
    return ReadRecord(Lists(), DefaultListSettings(), folder, kListsFile, RepairListSettings);
}

bool ReadViewSettings(const std::string& folder, const ConfigEnvironment& env) {
    return ReadRecord(View(), DefaultViewSettings(env), folder, kViewFile, RepairViewSettings);
}

bool ReadPrinterSettings(const std::string& folder, const ConfigEnvironment& env) {
    return ReadRecord(Printer(), DefaultPrinterSettings(env), folder, kPrinterFile,
                      RepairPrinterSettings);
}

bool ReadExportSettings(const std::string& folder) {
    return ReadRecord(Export(), DefaultExportSettings(), folder, kExportFile, RepairExportSettings);
}

bool ReadTimetablePrintSettings(const std::string& folder, const ConfigEnvironment& env) {
    return ReadRecord(TimetablePrint(), DefaultTimetablePrintSettings(env), folder,
                      kTimetablePrintFile, RepairTimetablePrintSettings);
}

// The adopted flags are dropped: a record whose file is missing simply keeps its defaults.
void ReadConfigFiles(const std::string& folder, const ConfigEnvironment& env) {
    ReadSchoolSettings(folder);
    ReadListSettings(folder);
    ReadViewSettings(folder, env);
    ReadPrinterSettings(folder, env);
    ReadExportSettings(folder);
    ReadTimetablePrintSettings(folder, env);
}

// Each write masks the current in-memory record; the process-wide record itself is not changed by
// the write.
WriteResult WriteSchoolSettings(const std::string& folder) {
    return WriteConfigRecord(ProgramFilePath(folder, kSchoolFile), School());
}

WriteResult WriteListSettings(const std::string& folder) {
    return WriteConfigRecord(ProgramFilePath(folder, kListsFile), Lists());
}

WriteResult WriteViewSettings(const std::string& folder) {
    return WriteConfigRecord(ProgramFilePath(folder, kViewFile), View());
}

WriteResult WritePrinterSettings(const std::string& folder) {
    return WriteConfigRecord(ProgramFilePath(folder, kPrinterFile), Printer());
}

WriteResult WriteExportSettings(const std::string& folder) {
    return WriteConfigRecord(ProgramFilePath(folder, kExportFile), Export());
}

WriteResult WriteTimetablePrintSettings(const std::string& folder) {
    return WriteConfigRecord(ProgramFilePath(folder, kTimetablePrintFile), TimetablePrint());
}

// Replaces every record's contents, so references obtained earlier from School() and the others
// see the defaults.
void ResetConfigRecords(const ConfigEnvironment& env) {
    School() = DefaultSchoolSettings();
    Lists() = DefaultListSettings();
    View() = DefaultViewSettings(env);
    Printer() = DefaultPrinterSettings(env);
    TimetablePrint() = DefaultTimetablePrintSettings(env);
    Export() = DefaultExportSettings();
}

bool RememberProgramPath(ExportProgram program, const std::string& path,
                         const std::string& folder) {
    // Any value other than Spreadsheet selects the word-processor field.
    auto& field = program == ExportProgram::Spreadsheet ? Export().spreadsheetPath
                                                        : Export().wordProcessorPath;
    // A path of 260 bytes or more is refused because the field needs room for its NUL; an
    // unchanged path returns false without writing.
    if (path.size() >= sizeof field || path == FixedText(field) || !FileExists(path)) return false;
    SetFixedText(field, path);
    // The path stays remembered for this session even when Export.cfg cannot be written; the
    // next successful write of the record keeps it.
    NoteDataWrite(WriteExportSettings(folder));
    return true;
}

} // namespace horalis
