#pragma once
// The six masked configuration records of the program folder, held in process-wide records
// that every part reads directly. Each is read over its defaults and (School.cfg) repaired.
// Texts in the records are NUL-terminated Windows-1251 bytes in fixed fields; the folder and
// program paths of Export.cfg are kept as the file system spells them.
#include "data/FixedText.h"
#include "platform/WriteResult.h"

#include <algorithm>
#include <bit>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace horalis {

static_assert(std::endian::native == std::endian::little, "records are stored little-endian");

#pragma pack(push, 1)
// School.cfg: the school's calendar frame.
struct SchoolSettings {
    uint8_t key;
    uint8_t reserved1;      // 3
    uint8_t gradeWord;      // 0 "клас", nonzero "курс"
    uint8_t firstGrade;     // 1
    uint8_t lastGrade;      // 13
    uint8_t maxParallel;    // 6
    uint8_t daysPerWeek;    // 5
    uint8_t currentTerm;    // 0 first term, 1 second term
    uint8_t afternoonStart; // 8
    uint8_t weeksTerm1[13]; // 18 each
    uint8_t reserved22[3];
    uint8_t weeksTerm2[13];
    uint8_t reserved38[3];
    uint8_t gradeShift[13]; // 0 morning, 1 afternoon
    uint8_t reserved54[10];
};
static_assert(sizeof(SchoolSettings) == 64);
static_assert(offsetof(SchoolSettings, weeksTerm2) == 25 &&
              offsetof(SchoolSettings, gradeShift) == 41);

// Lists.cfg: numbering, ordering and naming in the lists.
struct ListSettings {
    uint8_t key;
    uint8_t autoNumberSubjects; // 1
    uint8_t subjectsByNumber;   // 1
    uint8_t autoNumberTeachers; // 1
    uint8_t teachersByNumber;   // 1
    uint8_t romanGrades;        // 0
    uint8_t reserved6;          // 1
    uint8_t letterStyle;        // 0..3
    uint8_t teacherNameStyle;   // 0..2
};
static_assert(sizeof(ListSettings) == 9);

// A font of the view and print records: name, size in points, bold and italic bytes.
struct FontSetting {
    char name[32];
    int32_t size;
    uint8_t bold;
    uint8_t italic;
};
static_assert(sizeof(FontSetting) == 38);

// The page layout of a print, in hundredths of a millimetre.
struct PageRecord {
    int32_t paperWidth;   // 21000
    int32_t paperHeight;  // 29700
    int32_t marginLeft;   // 1500
    int32_t marginTop;    // 1500
    int32_t marginRight;  // 1000
    int32_t marginBottom; // 1000
    uint8_t orientation;  // 0 portrait, 1 landscape
};
static_assert(sizeof(PageRecord) == 25);

// View.cfg: window placement (pixels), fonts, tool buttons, regulation colours.
struct ViewSettings {
    uint8_t key;
    uint8_t maximised;         // 1
    int32_t left;              // 0
    int32_t top;               // 0
    int32_t width;             // 0
    int32_t height;            // 0
    int32_t treeWidth;         // 120
    int32_t findLeft;          // half the screen width
    int32_t findTop;           // five eighths of the screen height
    FontSetting treeFont;      // "Tahoma", 9
    FontSetting gridFont;      // "Tahoma", 9
    uint8_t toolButtons[32];   // 1 = shown, in the order of the main window's tool buttons
    uint8_t treeNodeFlags[32]; // written at close, 0 each
    uint32_t easyColour;       // RGB(128,255,128), 0x00BBGGRR
    uint32_t specialColour;    // RGB(128,255,255)
    uint8_t reserved178[14];
};
static_assert(sizeof(ViewSettings) == 192);
static_assert(offsetof(ViewSettings, treeFont) == 30 && offsetof(ViewSettings, gridFont) == 68 &&
              offsetof(ViewSettings, toolButtons) == 106 &&
              offsetof(ViewSettings, treeNodeFlags) == 138 &&
              offsetof(ViewSettings, easyColour) == 170 &&
              offsetof(ViewSettings, specialColour) == 174);

// Printer.cfg: the printer and the layout of the grid print.
struct PrinterSettings {
    uint8_t key;
    uint8_t printerKind;   // 0 default printer, 1 named printer, 2 character mode
    char printerName[260]; // the system's default printer
    int32_t paperWidth;    // 21000, kept as read
    int32_t paperHeight;   // 29700, kept as read
    uint8_t reserved270;
    uint8_t option271; // 1, kept as read
    uint8_t option272; // 1, kept as read
    PageRecord page;
    FontSetting headerFont; // "Tahoma", 10, bold
    FontSetting bodyFont;   // "Tahoma", 10
    uint8_t lineThickness;  // 1..12, 2
};
static_assert(sizeof(PrinterSettings) == 375);
static_assert(offsetof(PrinterSettings, paperWidth) == 262 &&
              offsetof(PrinterSettings, option271) == 271 &&
              offsetof(PrinterSettings, page) == 273 &&
              offsetof(PrinterSettings, headerFont) == 298 &&
              offsetof(PrinterSettings, bodyFont) == 336 &&
              offsetof(PrinterSettings, lineThickness) == 374);

// PrintHoralis.cfg: the timetable print.
struct TimetablePrintSettings {
    uint8_t key;
    uint8_t kind;           // 1 classes, 2 teachers, 3 rooms
    uint8_t contentMask;    // bits 1, 2, 4 as in the timetable viewer; 1
    FontSetting titleFont;  // "Tahoma", 12, bold
    FontSetting headerFont; // "Tahoma", 10, bold
    FontSetting bodyFont;   // "Tahoma", 10
    uint8_t lineThickness;  // 1..12, 2
    char printerName[260];  // the print itself uses the printer of Printer.cfg
    PageRecord page;
};
static_assert(sizeof(TimetablePrintSettings) == 403);
static_assert(offsetof(TimetablePrintSettings, titleFont) == 3 &&
              offsetof(TimetablePrintSettings, lineThickness) == 117 &&
              offsetof(TimetablePrintSettings, printerName) == 118 &&
              offsetof(TimetablePrintSettings, page) == 378);

// Export.cfg: export folders and the outside programs.
struct ExportSettings {
    uint8_t key;
    char exportFolder[260];       // program folder + "/Export"
    char wordProcessorPath[260];  // WinWord.exe, empty
    char secondExportFolder[260]; // the same as the first
    char spreadsheetPath[260];    // Excel.exe, empty
};
static_assert(sizeof(ExportSettings) == 1041);
static_assert(offsetof(ExportSettings, wordProcessorPath) == 261 &&
              offsetof(ExportSettings, secondExportFolder) == 521 &&
              offsetof(ExportSettings, spreadsheetPath) == 781);
#pragma pack(pop)

// What the defaults need from the screen and the system; the user interface supplies the
// real values, the core and the tests use these.
struct ConfigEnvironment {
    int screenWidth = 1024;
    int screenHeight = 768;
    std::string defaultPrinter; // Windows-1251; empty when there is none
};

// The process-wide records (defaults until read).
SchoolSettings& School();
ListSettings& Lists();
ViewSettings& View();
PrinterSettings& Printer();
TimetablePrintSettings& TimetablePrint();
ExportSettings& Export();

// Current term as 1 or 2.
inline int CurrentTerm() {
    return School().currentTerm == 1 ? 2 : 1;
}

// The grade word of School.cfg in Windows-1251: "клас", or "курс" when the school has courses.
std::string GradeWord();

// File names of the records in the program folder.
inline constexpr const char* kSchoolFile = "School.cfg";
inline constexpr const char* kListsFile = "Lists.cfg";
inline constexpr const char* kViewFile = "View.cfg";
inline constexpr const char* kPrinterFile = "Printer.cfg";
inline constexpr const char* kTimetablePrintFile = "PrintHoralis.cfg";
inline constexpr const char* kExportFile = "Export.cfg";

// A file of the program folder: folder/name, the program folder when folder is empty.
std::string ProgramFilePath(const std::string& folder, std::string_view name);

// Defaults of each record (key byte 0).
SchoolSettings DefaultSchoolSettings();
ListSettings DefaultListSettings();
ViewSettings DefaultViewSettings(const ConfigEnvironment& env = {});
PrinterSettings DefaultPrinterSettings(const ConfigEnvironment& env = {});
TimetablePrintSettings DefaultTimetablePrintSettings(const ConfigEnvironment& env = {});
ExportSettings DefaultExportSettings();

// Field repairs after reading. School.cfg gets its range repairs; every record gets its texts
// NUL-terminated, and bytes that choose among fixed alternatives (styles, kinds, line
// thickness, font sizes) outside their range get their defaults, so that no reader indexes
// past a table or divides by a zero font height.
void RepairSchoolSettings(SchoolSettings& school);
void RepairListSettings(ListSettings& lists);
void RepairViewSettings(ViewSettings& view);
void RepairPrinterSettings(PrinterSettings& printer);
void RepairTimetablePrintSettings(TimetablePrintSettings& print);
void RepairExportSettings(ExportSettings& exports);

// Read operations: defaults, then the file of the folder (empty: the program folder) when it
// holds a whole record, then the repairs. They return true when the file was adopted.
bool ReadSchoolSettings(const std::string& folder = "");
bool ReadListSettings(const std::string& folder = "");
bool ReadViewSettings(const std::string& folder = "", const ConfigEnvironment& env = {});
bool ReadPrinterSettings(const std::string& folder = "", const ConfigEnvironment& env = {});
bool ReadExportSettings(const std::string& folder = "");
bool ReadTimetablePrintSettings(const std::string& folder = "", const ConfigEnvironment& env = {});

// All six, in the start-up order School, Lists, View, Printer, Export, PrintHoralis.
void ReadConfigFiles(const std::string& folder = "", const ConfigEnvironment& env = {});

// Write operations: the in-memory record, masked under a new key, written atomically. A failed
// write leaves the old file and gives false.
[[nodiscard]] WriteResult WriteSchoolSettings(const std::string& folder = "");
[[nodiscard]] WriteResult WriteListSettings(const std::string& folder = "");
[[nodiscard]] WriteResult WriteViewSettings(const std::string& folder = "");
[[nodiscard]] WriteResult WritePrinterSettings(const std::string& folder = "");
[[nodiscard]] WriteResult WriteExportSettings(const std::string& folder = "");
[[nodiscard]] WriteResult WriteTimetablePrintSettings(const std::string& folder = "");

// Puts every record back to its defaults (tests, and before reading).
void ResetConfigRecords(const ConfigEnvironment& env = {});

// Remembers the path of an outside program in Export.cfg: only a path shorter than 260
// characters that differs from the stored one and names an existing file is taken, and the
// file is then written at once. True when the path was taken.
enum class ExportProgram { WordProcessor, Spreadsheet };
bool RememberProgramPath(ExportProgram program, const std::string& path,
                         const std::string& folder = "");

} // namespace horalis
