/*
 * Tests the six masked config files of the program folder and the shared records they fill. Each
 * file holds a record image: byte 0 carries a key taken from a millisecond source, and the other
 * bytes are masked with a sequence starting at that key. Writes go through a temporary file. Reads
 * accept only a whole record, mend out-of-range choices and texts without an end, and restore the
 * defaults when the file is missing or short. SetUp points the program folder at a temporary
 * folder and resets the records, and TearDown also restores the default key source.
 */
#include "data/ConfigFiles.h"
#include "data/ConfigMask.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace horalis {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Raw bytes of a record, with byte 0 as the slot where the key is kept.
template <class Record> std::string Bytes(const Record& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class ConfigFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(folder.Path());
        ResetConfigRecords();
    }
    void TearDown() override {
        SetConfigKeySource({});
        ResetConfigRecords();
        SetProgramFolder("");
    }
    // Stores a record image under key 200, cut or padded to size bytes.
    template <class Record> void Store(const char* name, const Record& record, size_t size) {
        // The image is masked with the fixed key 200, so a read must unmask it before repairing.
        std::string image = MaskConfigRecord(&record, sizeof record, 200);
        // Padding with 0x55 lets a size below the record's make a short file and a larger size
        // make a file with extra bytes.
        image.resize(size, '\x55');
        WriteText(folder / name, image);
    }
    TempFolder folder;
};

TEST(ConfigMask, KeyMasksEachByteWithItsOwnValue) {
    struct Case {
        size_t position;
        uint8_t mask;
    };
    // On a zero record each stored byte is the mask itself: byte i after the first gets key + i −
    // 1 modulo 256. So byte 56 is 200 + 55 = 255, and byte 57 wraps to 0.
    const Case cases[] = {{1, 200}, {2, 201}, {55, 254}, {56, 255}, {57, 0}, {58, 1}, {63, 6}};
    uint8_t zero[64] = {};
    const std::string stored = MaskConfigRecord(zero, sizeof zero, 200);
    ASSERT_EQ(stored.size(), 64u);
    EXPECT_EQ(static_cast<uint8_t>(stored[0]), 200);
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint8_t>(stored[c.position]), c.mask) << "byte " << c.position;

    uint8_t back[64];
    // Unmasking gives the record back with the key left in byte 0.
    ASSERT_TRUE(UnmaskConfigRecord(stored, back, sizeof back));
    EXPECT_EQ(back[0], 200);
    for (size_t i = 1; i < sizeof back; ++i) EXPECT_EQ(back[i], 0) << i;
}

TEST(ConfigMask, ShortImageChangesNothing) {
    uint8_t record[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // An image one byte short of the record is refused before anything is written, so byte 8 stays
    // 9.
    EXPECT_FALSE(UnmaskConfigRecord(std::string(8, 'x'), record, sizeof record));
    EXPECT_EQ(record[8], 9);
    EXPECT_FALSE(UnmaskConfigRecord("", record, 0));
}

TEST(ConfigMask, KeyComesFromMillisecondsAndStaysInRange) {
    struct Case {
        std::vector<unsigned> milliseconds; // successive takes
        uint8_t key;
    };
    // Below 32 the key is taken again; a source stuck outside the range (0, 5000) must not
    // hang the writer.
    const Case cases[] = {{{5}, 32},        {{500}, 131}, {{999}, 230},
                          {{0, 4, 10}, 33}, {{0}, 32},    {{5000}, 232}};
    // The key is milliseconds / 5 + 31: 500 gives 131, 999 gives 230, and 5000 gives 1031 but ends
    // at 232. Both 0 and 4 give 31 and are taken again, so the takes 0, 4, 10 end at 10 / 5 + 31 =
    // 33. A source that always gives 0 ends at 32.
    for (const Case& c : cases) {
        size_t take = 0;
        SetConfigKeySource([&] {
            // Returns the takes in turn and then keeps repeating the last one.
            unsigned ms = c.milliseconds[std::min(take, c.milliseconds.size() - 1)];
            ++take;
            return ms;
        });
        EXPECT_EQ(NewConfigKey(), c.key) << "first take " << c.milliseconds[0];
    }
    // With the default source, every key must stay between 32 and 232.
    SetConfigKeySource({});
    for (int i = 0; i < 50; ++i) {
        uint8_t key = NewConfigKey();
        EXPECT_GE(key, 32);
        EXPECT_LE(key, 232);
    }
}

TEST_F(ConfigFilesTest, DefaultsOfEveryRecord) {
    // The screen size and default printer are passed in for the defaults.
    const ConfigEnvironment env{1280, 1024, Utf8ToCp1251("Принтер 1")};
    ResetConfigRecords(env);

    // School.cfg: the listed bytes, zero elsewhere; term 2 holds the year's weeks minus 18.
    std::string school(64, '\0');
    for (auto [offset, value] : {std::pair{1, 3}, {3, 1}, {4, 13}, {5, 6}, {6, 5}, {8, 8}})
        school[offset] = static_cast<char>(value);
    const int yearWeeks[13] = {31, 32, 32, 32, 34, 34, 34, 36, 36, 36, 36, 31, 31};
    // Bytes 9 to 21 hold 18 weeks of term 1 per grade, and bytes 25 to 37 hold the rest of the
    // year. For example, grade 1 has 31 − 18 = 13.
    for (int g = 0; g < 13; ++g) {
        school[9 + g] = 18;
        school[25 + g] = static_cast<char>(yearWeeks[g] - 18);
    }
    EXPECT_EQ(Bytes(School()), school);
    EXPECT_EQ(CurrentTerm(), 1);

    const ListSettings& l = Lists();
    // Byte 0 is the key slot, so it is left out of the comparison.
    EXPECT_EQ(Bytes(l).substr(1), std::string("\1\1\1\1\0\1\0\0", 8));

    const ViewSettings& v = View();
    EXPECT_EQ(v.maximised, 1);
    EXPECT_EQ(+v.left, 0);
    EXPECT_EQ(+v.width, 0);
    EXPECT_EQ(+v.treeWidth, 120);
    EXPECT_EQ(+v.findLeft, 640);
    EXPECT_EQ(+v.findTop, 640);
    for (const FontSetting* f : {&v.treeFont, &v.gridFont}) {
        EXPECT_EQ(FixedText(f->name), "Tahoma");
        EXPECT_EQ(+f->size, 9);
        EXPECT_EQ(f->bold, 0);
        EXPECT_EQ(f->italic, 0);
    }
    for (uint8_t flag : v.toolButtons) EXPECT_EQ(flag, 1);
    for (uint8_t flag : v.treeNodeFlags) EXPECT_EQ(flag, 0);
    EXPECT_EQ(+v.easyColour, 0x0080FF80u);
    EXPECT_EQ(+v.specialColour, 0x00FFFF80u);

    const PrinterSettings& p = Printer();
    EXPECT_EQ(p.printerKind, 1);
    // The default printer name comes from the environment passed above.
    EXPECT_EQ(FixedText(p.printerName), env.defaultPrinter);
    EXPECT_EQ(+p.paperWidth, 21000);
    EXPECT_EQ(+p.paperHeight, 29700);
    EXPECT_EQ(p.option271, 1);
    EXPECT_EQ(p.option272, 1);
    // The same page layout is the default of both print records.
    const PageRecord page{21000, 29700, 1500, 1500, 1000, 1000, 0};
    EXPECT_EQ(Bytes(p.page), Bytes(page));
    EXPECT_EQ(+p.headerFont.size, 10);
    EXPECT_EQ(p.headerFont.bold, 1);
    EXPECT_EQ(p.bodyFont.bold, 0);
    EXPECT_EQ(p.lineThickness, 2);

    const TimetablePrintSettings& t = TimetablePrint();
    EXPECT_EQ(t.kind, 1);
    EXPECT_EQ(t.contentMask, 1);
    EXPECT_EQ(+t.titleFont.size, 12);
    EXPECT_EQ(t.titleFont.bold, 1);
    EXPECT_EQ(+t.headerFont.size, 10);
    EXPECT_EQ(t.headerFont.bold, 1);
    EXPECT_EQ(FixedText(t.bodyFont.name), "Tahoma");
    EXPECT_EQ(t.bodyFont.bold, 0);
    EXPECT_EQ(t.lineThickness, 2);
    EXPECT_EQ(FixedText(t.printerName), env.defaultPrinter);
    EXPECT_EQ(Bytes(t.page), Bytes(page));

    const ExportSettings& e = Export();
    // Both export folders default to Export under the program folder.
    EXPECT_EQ(FixedText(e.exportFolder), folder.Path() + "/Export");
    EXPECT_EQ(FixedText(e.secondExportFolder), folder.Path() + "/Export");
    EXPECT_EQ(FixedText(e.wordProcessorPath), "");
    EXPECT_EQ(FixedText(e.spreadsheetPath), "");
}

// One row per file: how to change its record, read it and write it.
struct FileCase {
    const char* name;
    size_t size;
    // Returns the live record's bytes, so a case can compare before and after.
    std::function<std::string()> bytes;
    std::function<void()> change;
    std::function<bool(const std::string&)> read;
    std::function<WriteResult(const std::string&)> write;
};

// Each size is the exact length that the file on disk must have.
std::vector<FileCase> FileCases() {
    return {
        {"School.cfg", 64, [] { return Bytes(School()); }, [] { School().lastGrade = 12; },
         [](auto& f) { return ReadSchoolSettings(f); },
         [](auto& f) { return WriteSchoolSettings(f); }},
        {"Lists.cfg", 9, [] { return Bytes(Lists()); }, [] { Lists().letterStyle = 3; },
         [](auto& f) { return ReadListSettings(f); }, [](auto& f) { return WriteListSettings(f); }},
        {"View.cfg", 192, [] { return Bytes(View()); }, [] { View().gridFont.size = 14; },
         [](auto& f) { return ReadViewSettings(f); }, [](auto& f) { return WriteViewSettings(f); }},
        {"Printer.cfg", 375, [] { return Bytes(Printer()); },
         [] { SetFixedText(Printer().printerName, "Laser"); },
         [](auto& f) { return ReadPrinterSettings(f); },
         [](auto& f) { return WritePrinterSettings(f); }},
        {"Export.cfg", 1041, [] { return Bytes(Export()); },
         [] { SetFixedText(Export().spreadsheetPath, "/opt/calc"); },
         [](auto& f) { return ReadExportSettings(f); },
         [](auto& f) { return WriteExportSettings(f); }},
        {"PrintHoralis.cfg", 403, [] { return Bytes(TimetablePrint()); },
         [] { TimetablePrint().kind = 3; }, [](auto& f) { return ReadTimetablePrintSettings(f); },
         [](auto& f) { return WriteTimetablePrintSettings(f); }},
    };
}

TEST_F(ConfigFilesTest, EveryFileWritesAMaskedRecordThatReadsBack) {
    unsigned ms = 100;
    // A fixed source makes the key predictable: 100 ms gives 100 / 5 + 31 = 51, and 600 ms gives
    // 151.
    SetConfigKeySource([&] { return ms; });
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        c.change();
        const std::string changed = c.bytes();
        ms = 100;
        ASSERT_TRUE(c.write(folder.Path()));
        const std::string first = ReadText(folder / c.name);
        ms = 600;
        ASSERT_TRUE(c.write(folder.Path()));
        const std::string second = ReadText(folder / c.name);
        ASSERT_EQ(first.size(), c.size);
        ASSERT_EQ(second.size(), c.size);
        EXPECT_EQ(static_cast<uint8_t>(first[0]), 100 / 5 + 31);
        EXPECT_EQ(static_cast<uint8_t>(second[0]), 600 / 5 + 31);
        // The same record written with two keys gives different files.
        EXPECT_NE(first, second);
        // The temporary file is gone after a successful write.
        EXPECT_FALSE(FileExists(TemporaryPathFor(folder / c.name)));

        ResetConfigRecords();
        EXPECT_TRUE(c.read(folder.Path()));
        // All bytes except the key slot come back as changed, and the key slot holds the key read
        // from the file.
        EXPECT_EQ(c.bytes().substr(1), changed.substr(1));
        EXPECT_EQ(static_cast<uint8_t>(c.bytes()[0]), 600 / 5 + 31); // the key of the file
    }
}

TEST_F(ConfigFilesTest, MissingOrShortFilesKeepTheDefaults) {
    const auto cases = FileCases();
    for (const FileCase& c : cases) {
        ResetConfigRecords();
        const std::string defaults = c.bytes();
        // change runs before each read, so matching the defaults shows that a failed read puts the
        // defaults back rather than only skipping the file.
        c.change();
        EXPECT_FALSE(c.read(folder.Path())) << c.name;
        EXPECT_EQ(c.bytes(), defaults) << c.name << " missing";

        // The file is one byte short of a whole record.
        WriteText(folder / c.name, std::string(c.size - 1, '\x40'));
        c.change();
        EXPECT_FALSE(c.read(folder.Path())) << c.name;
        EXPECT_EQ(c.bytes(), defaults) << c.name << " short";
    }
}

TEST_F(ConfigFilesTest, ReadConfigFilesReadsAllSix) {
    for (const FileCase& c : FileCases()) c.change();
    std::vector<std::string> written;
    for (const FileCase& c : FileCases()) {
        // An empty folder argument means the program folder.
        ASSERT_TRUE(c.write("")); // the program folder
        written.push_back(c.bytes().substr(1));
    }
    ResetConfigRecords();
    ReadConfigFiles();
    size_t i = 0;
    for (const FileCase& c : FileCases()) EXPECT_EQ(c.bytes().substr(1), written[i++]) << c.name;
}

TEST_F(ConfigFilesTest, SchoolFileIsTakenOnlyWhole) {
    SchoolSettings stored = DefaultSchoolSettings();
    stored.maxParallel = 9;
    struct Case {
        size_t size;
        int maxParallel;
    };
    // 63 bytes and an empty file are refused and leave the default 6, while 64 and 65 bytes are
    // taken.
    for (const Case& c : {Case{63, 6}, Case{64, 9}, Case{65, 9}, Case{0, 6}}) {
        Store("School.cfg", stored, c.size);
        EXPECT_EQ(ReadSchoolSettings(), c.size >= 64) << c.size;
        EXPECT_EQ(School().maxParallel, c.maxParallel) << c.size << " bytes";
    }
}

TEST_F(ConfigFilesTest, SchoolValuesOutOfRangeAreRepaired) {
    struct Case {
        const char* what;
        std::function<void(SchoolSettings&)> store;
        std::function<void(const SchoolSettings&)> expect;
    };
    auto grades = [](int first, int last) {
        return [=](const SchoolSettings& s) {
            EXPECT_EQ(s.firstGrade, first);
            EXPECT_EQ(s.lastGrade, last);
        };
    };
    auto set = [](size_t offset, uint8_t value) {
        return [=](SchoolSettings& s) { reinterpret_cast<uint8_t*>(&s)[offset] = value; };
    };
    auto expectByte = [](size_t offset, uint8_t value) {
        return [=](const SchoolSettings& s) {
            EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s)[offset], value);
        };
    };
    // Grades with first 0 or 20, last 14, or first after last become 1 to 13. Byte 5 keeps 16 but
    // turns 0 and 17 into 6. Byte 6 keeps 4 and 7 but turns 3 and 9 into 5. Byte 7 keeps 1 but
    // turns 2 into 0. Byte 8 keeps 9 but turns 6 and 10 into 8. The weeks at byte 9 and the byte
    // at 41 are not checked.
    const Case cases[] = {
        {"first 5 last 3", [](auto& s) { s.firstGrade = 5, s.lastGrade = 3; }, grades(1, 13)},
        {"first 0", [](auto& s) { s.firstGrade = 0, s.lastGrade = 7; }, grades(1, 13)},
        {"last 14", [](auto& s) { s.firstGrade = 2, s.lastGrade = 14; }, grades(1, 13)},
        {"first 20", [](auto& s) { s.firstGrade = 20, s.lastGrade = 13; }, grades(1, 13)},
        {"5 to 5 kept", [](auto& s) { s.firstGrade = 5, s.lastGrade = 5; }, grades(5, 5)},
        {"8 to 12 kept", [](auto& s) { s.firstGrade = 8, s.lastGrade = 12; }, grades(8, 12)},
        {"parallel 0", set(5, 0), expectByte(5, 6)},
        {"parallel 17", set(5, 17), expectByte(5, 6)},
        {"parallel 16 kept", set(5, 16), expectByte(5, 16)},
        {"9 days", set(6, 9), expectByte(6, 5)},
        {"3 days", set(6, 3), expectByte(6, 5)},
        {"4 days kept", set(6, 4), expectByte(6, 4)},
        {"7 days kept", set(6, 7), expectByte(6, 7)},
        {"term 2", set(7, 2), expectByte(7, 0)},
        {"term 1 kept", set(7, 1), expectByte(7, 1)},
        {"afternoon 6", set(8, 6), expectByte(8, 8)},
        {"afternoon 10", set(8, 10), expectByte(8, 8)},
        {"afternoon 9 kept", set(8, 9), expectByte(8, 9)},
        {"weeks taken as they are", set(9, 0), expectByte(9, 0)},
        {"shift taken as it is", set(41, 7), expectByte(41, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchoolSettings stored = DefaultSchoolSettings();
        c.store(stored);
        Store("School.cfg", stored, 64);
        ASSERT_TRUE(ReadSchoolSettings());
        c.expect(School());
    }
}

TEST_F(ConfigFilesTest, ChoicesOutOfRangeAndUnterminatedTextsAreMended) {
    // A damaged file must not hand a reader an index past its table, a zero font height or a
    // text without its end.
    ListSettings lists = DefaultListSettings();
    lists.letterStyle = 9;
    lists.teacherNameStyle = 3;
    lists.romanGrades = 1;
    Store("Lists.cfg", lists, 9);
    // Style choices past their tables return to 0, while romanGrades keeps its 1.
    ReadListSettings();
    EXPECT_EQ(Lists().letterStyle, 0);
    EXPECT_EQ(Lists().teacherNameStyle, 0);
    EXPECT_EQ(Lists().romanGrades, 1);

    ViewSettings view = DefaultViewSettings();
    std::memset(view.treeFont.name, 'A', sizeof view.treeFont.name);
    view.gridFont.size = 0;
    view.treeFont.size = 11;
    Store("View.cfg", view, 192);
    ReadViewSettings();
    // A name filled to its last byte reads as 31 characters, because the last byte has become the
    // end. A zero font size takes the default 9, while 11 is kept.
    EXPECT_EQ(FixedText(View().treeFont.name), std::string(31, 'A'));
    EXPECT_EQ(+View().treeFont.size, 11);
    EXPECT_EQ(View().gridFont.size, 9);

    PrinterSettings printer = DefaultPrinterSettings();
    printer.printerKind = 2;
    std::memset(printer.printerName, 'P', sizeof printer.printerName);
    printer.lineThickness = 13;
    printer.bodyFont.size = -4;
    printer.page.orientation = 1;
    printer.paperWidth = -1; // kept as read
    Store("Printer.cfg", printer, 375);
    ReadPrinterSettings();
    // Thickness 13 and font size -4 are mended to 2 and 10. The printer kind, orientation 1 and
    // the negative paper width are kept, and the full name is cut to 259 characters.
    EXPECT_EQ(Printer().printerKind, 2);
    EXPECT_EQ(FixedText(Printer().printerName).size(), 259u);
    EXPECT_EQ(Printer().lineThickness, 2);
    EXPECT_EQ(Printer().bodyFont.size, 10);
    EXPECT_EQ(Printer().page.orientation, 1);
    EXPECT_EQ(+Printer().paperWidth, -1);

    TimetablePrintSettings print = DefaultTimetablePrintSettings();
    print.kind = 4;
    print.lineThickness = 0;
    print.titleFont.size = 100000;
    print.page.orientation = 2;
    print.contentMask = 7;
    Store("PrintHoralis.cfg", print, 403);
    ReadTimetablePrintSettings();
    // Kind 4, thickness 0, title size 100000 and orientation 2 go back to their defaults, while
    // the content mask 7 is kept.
    EXPECT_EQ(TimetablePrint().kind, 1);
    EXPECT_EQ(TimetablePrint().lineThickness, 2);
    EXPECT_EQ(+TimetablePrint().titleFont.size, 12);
    EXPECT_EQ(TimetablePrint().page.orientation, 0);
    EXPECT_EQ(TimetablePrint().contentMask, 7);

    ExportSettings exports = DefaultExportSettings();
    std::memset(exports.spreadsheetPath, 'x', sizeof exports.spreadsheetPath);
    Store("Export.cfg", exports, 1041);
    ReadExportSettings();
    // The overfilled path is cut to 259 characters, and the other path keeps its default.
    EXPECT_EQ(FixedText(Export().spreadsheetPath).size(), 259u);
    EXPECT_EQ(FixedText(Export().exportFolder), folder.Path() + "/Export");
}

TEST_F(ConfigFilesTest, FailedWriteLeavesNoFileAndReportsIt) {
    const std::string missing = folder / "no-such-folder";
    EXPECT_FALSE(WriteSchoolSettings(missing));
    // A failed write leaves no file behind.
    EXPECT_FALSE(FileExists(missing + "/School.cfg"));

    ASSERT_TRUE(WriteListSettings());
    const std::string before = ReadText(folder / "Lists.cfg");
    // A folder in the temporary file's place makes the write fail, and Lists.cfg keeps its earlier
    // bytes.
    ASSERT_TRUE(MakeFolders(folder / "Lists.tmp")); // the temporary file cannot be made
    Lists().autoNumberSubjects = 0;
    EXPECT_FALSE(WriteListSettings());
    EXPECT_EQ(ReadText(folder / "Lists.cfg"), before);
}

TEST_F(ConfigFilesTest, ProgramPathIsRememberedOnlyWhenValidAndNew) {
    const std::string program = folder / "Excel.exe";
    WriteText(program, "x");
    struct Case {
        const char* what;
        std::string path;
        bool taken;
    };
    // A missing file and a 260-character path are refused. An existing file is taken and written
    // to Export.cfg at once, and passing the same path again returns false because nothing
    // changes.
    const Case cases[] = {
        {"missing file", folder / "WinWord.exe", false},
        {"too long", "/" + std::string(259, 'a'), false},
        {"existing file", program, true},
        {"same as stored", program, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RememberProgramPath(ExportProgram::Spreadsheet, c.path), c.taken) << c.what;
    }
    EXPECT_EQ(FixedText(Export().spreadsheetPath), program);
    // Only the spreadsheet entry changes.
    EXPECT_EQ(FixedText(Export().wordProcessorPath), "");
    ResetConfigRecords();
    ASSERT_TRUE(ReadExportSettings()); // written at once
    EXPECT_EQ(FixedText(Export().spreadsheetPath), program);
}

TEST(FixedText, StoresOnlyWhatFitsWithItsEnd) {
    char field[8];
    // Filling the field with z first shows which bytes SetFixedText writes.
    std::memset(field, 'z', sizeof field);
    EXPECT_TRUE(SetFixedText(field, "abc"));
    EXPECT_EQ(FixedText(field), "abc");
    // The last byte is zero after a short text, so the unused tail is cleared rather than left as
    // z.
    EXPECT_EQ(field[7], 0);
    EXPECT_TRUE(SetFixedText(field, "1234567"));
    // Seven characters fit with their end in 8 bytes. Eight characters are refused, and the field
    // keeps the seven.
    EXPECT_FALSE(SetFixedText(field, "12345678"));
    EXPECT_EQ(FixedText(field), "1234567");
}

TEST_F(ConfigFilesTest, GradeWordFollowsTheSchool) {
    EXPECT_EQ(GradeWord(), Utf8ToCp1251("клас"));
    // Setting gradeWord to 2 changes the word GradeWord returns; both words are compared in
    // Windows-1251.
    School().gradeWord = 2;
    EXPECT_EQ(GradeWord(), Utf8ToCp1251("курс"));
}

} // namespace
} // namespace horalis
