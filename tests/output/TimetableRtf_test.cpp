/*
 * Checks the word-processor export byte for byte: whole RTF documents for the room and class
 * views, single properties of the teacher view, escaping of names, and the file writer. The
 * expected documents are assembled from fixed pieces (title, one heading and header row per
 * entity, data rows and closing braces), so each test spells out only its cell text. The last two
 * tests drive RtfWriter and RtfText directly. They show the control words each call emits, that
 * Cell passes its text through unchanged, and that RtfText does the escaping.
 */
#include "output/RtfWriter.h"
#include "output/TimetableExport.h"

#include "OutputFixture.h"

namespace horalis::testing {
namespace {

using TimetableRtf = ExportSchoolTest;

// The frame of every table of a five-day week.
const std::string kEdges = "\\cellx350\\cellx1990\\cellx3630\\cellx5270\\cellx6910\\cellx8550\r\n";
// Each table opens a group and starts with a row marked \trhdr as the header row. Its first cell,
// over the period numbers, is empty, and one \cell closes each of the six cells. The edges in
// kEdges place the period column's right edge at 350 and each day 1640 further, so the fifth day
// ends at 350 + 5 × 1640 = 8550.
const std::string kHeader = "{\r\n\\trowd\\trhdr\\trgaph30\\trleft0\\trrh262\r\n" + kEdges +
                            "\\pard\\intbl\r\n" +
                            W("\\cell Понеделник\\cell Вторник\\cell Сряда\\cell Четвъртък"
                              "\\cell Петък\\cell \r\n\\row\r\n");
// A data row repeats the row definition and edges without \trhdr, so only the first row is the
// header.
const std::string kRow = "\\trowd\\trgaph30\\trleft0\\trrh262\r\n" + kEdges + "\\pard\\intbl\r\n";
const std::string kRowEnd = "\r\n\\row\r\n";
// The document opens as RTF 1 in ANSI with code page 1251, followed by the title paragraph.
const std::string kTitle =
    "{\\rtf1\\ansi\\ansicpg1251\r\n" + W("Седмично разписание") + "\\par\r\n";

// Before each entity's table come an empty paragraph and the heading as a paragraph of its own.
std::string Heading(std::string_view utf8) {
    return "\\par\r\n" + W(utf8) + "\r\n\\par\r\n" + kHeader;
}

// Rooms with every item: each item after the first in a cell stands after "\par ".
TEST_F(TimetableRtf, RoomsWithEveryItem) {
    // An empty day cell still writes the separators for all three items: two \par before its
    // \cell.
    const std::string empty3 = "\\par \\par \\cell ";
    // In a room cell the items run class, teacher, subject. Every table closes with "}" and the
    // document adds one more at the end. The room without lessons gets its heading and header row
    // but no data row.
    const std::string expected =
        kTitle + Heading("101 Мат. кабинет") + kRow +
        W("1\\cell 10 а\\par Иван Петров\\par Математика\\cell 10 а\\par Иван Петров\\par "
          "Химия\\cell ") +
        empty3 + empty3 + empty3 + kRowEnd + "}\r\n" + Heading("102 Езиков") + kRow +
        W("2\\cell 10 а\\par Мария Илиева\\par Английски\\cell ") + empty3 + empty3 + empty3 +
        empty3 + kRowEnd + "}\r\n" + Heading("201 Салон") + kRow +
        W("3\\cell 10 а, б\\par Георги Колев\\par Физическо\\cell ") + empty3 + empty3 + empty3 +
        empty3 + kRowEnd + "}\r\n" + Heading("301 Лаборатория, следобед") + kRow +
        W("1\\cell 11 а\\par Анна Димова\\par Математика\\cell ") + empty3 + empty3 + empty3 +
        empty3 + kRowEnd + kRow + W("2\\cell 11 а\\par Анна Димова\\par Химия\\cell ") + empty3 +
        empty3 + empty3 + empty3 + kRowEnd + "}\r\n" + Heading("401 Склад") + "}\r\n" + "}\r\n";
    EXPECT_EQ(TimetableRtfBytes({RoomsView, 7, false}), expected);
}

// Classes with full subject names and rooms: every part up to the largest part count of the
// class follows in every cell, empty parts included.
TEST_F(TimetableRtf, ClassesWithFullNamesAndGroups) {
    Data().classes.Remove(1, 2); // 10 а alone
    // With subject and room ticked, and at most two parts in 10 а, a cell holds four entries, so
    // an empty cell has three \par before \cell.
    const std::string none = "\\par \\par \\par \\cell ";
    // An empty second part still writes its empty entries, as in periods 1 and 3. In period 2 the
    // second part's room is empty while its subject shows. Full names replace the short subject
    // names that the CSV uses.
    const std::string expected =
        kTitle + Heading("10 а, сутрин") + kRow +
        W("1\\cell Математика\\par 101\\par \\par \\cell Химия\\par 101\\par \\par \\cell ") +
        none + none + none + kRowEnd + kRow +
        W("2\\cell Английски език\\par 102\\par Немски език\\par \\cell ") + none + none + none +
        none + kRowEnd + kRow +
        W("3\\cell Физическо възпитание и спорт\\par 201\\par \\par \\cell ") + none + none + none +
        none + kRowEnd + "}\r\n" + "}\r\n";
    EXPECT_EQ(TimetableRtfBytes({ClassesView, kContentFirst | kContentThird, true}), expected);
}

TEST_F(TimetableRtf, FullNamesOnlyForClassTimetables) {
    // The teacher view, with subjects ticked and full names asked for, must show the short name
    // and no word of the full one.
    const std::string rtf = TimetableRtfBytes({TeachersView, kContentSecond, true});
    EXPECT_NE(rtf.find(W("\\cell Физическо\\cell ")), std::string::npos);
    EXPECT_EQ(rtf.find(W("възпитание")), std::string::npos);
}

TEST_F(TimetableRtf, TeachersOfTheAfternoonAreMarkedInTheRtfOnly) {
    // The RTF heading of the afternoon teacher carries the afternoon mark while a morning
    // teacher's stays plain. The CSV heading of the same teacher shows no mark.
    const std::string rtf = TimetableRtfBytes({TeachersView, kContentFirst, false});
    EXPECT_NE(rtf.find(W("\r\n04 Анна Димова, следобед\r\n\\par\r\n")), std::string::npos);
    EXPECT_NE(rtf.find(W("\r\n01 Иван Петров\r\n\\par\r\n")), std::string::npos);
    const std::string csv = TimetableCsvBytes({TeachersView, kContentFirst, false});
    EXPECT_NE(csv.find(W(";04 Анна Димова\r\n")), std::string::npos);

    // The last argument adds the mark only for a teacher. A room stays plain with it set, and the
    // afternoon class is marked even with it clear.
    EXPECT_EQ(TimetableHeading(TeachersView, kDimova, true), W("04 Анна Димова, следобед"));
    EXPECT_EQ(TimetableHeading(TeachersView, kDimova, false), W("04 Анна Димова"));
    EXPECT_EQ(TimetableHeading(RoomsView, kStore, true), W("401 Склад"));
    EXPECT_EQ(TimetableHeading(ClassesView, kClass11a, false), W("11 а, следобед"));
}

TEST_F(TimetableRtf, ControlCharactersOfNamesAreEscaped) {
    // A room name with braces and a backslash must come out with a backslash before each of them,
    // right in the heading.
    SetFixedText(Data().rooms[0].name, W("Каб{1}\\А"));
    const std::string rtf = TimetableRtfBytes({RoomsView, kContentFirst, false});
    EXPECT_NE(rtf.find(W("101 Каб\\{1\\}\\\\А\r\n\\par")), std::string::npos);
}

TEST_F(TimetableRtf, WritesTheFile) {
    const TimetableExportOptions options{ClassesView, 7, true};
    const std::string path = Path(kTimetableRtfFile);
    ASSERT_TRUE(WriteTimetableRtf(path, options));
    // The written file must equal the bytes built in memory, and a target in a missing folder
    // fails.
    EXPECT_EQ(ReadBack(path), TimetableRtfBytes(options));
    EXPECT_FALSE(WriteTimetableRtf(Path("missing/Horalis.rtf"), options));
}

TEST(RtfWriter, WritesParagraphsAndTablesByteForByte) {
    RtfWriter rtf;
    rtf.Paragraph("One");
    // Paragraph with no text writes a bare \par line.
    rtf.Paragraph();
    // TableStart takes the right edge of each cell, and every later row writes these edges after
    // its row definition.
    rtf.TableStart({100, 250});
    // HeaderRow and DataRow differ only by \trhdr, and \pard\intbl follows the edges in both.
    rtf.HeaderRow();
    rtf.Cell("A");
    // An empty cell writes only its separator, so two cells give "A\cell \cell ".
    rtf.Cell("");
    rtf.RowEnd();
    rtf.DataRow();
    // Cell writes its text unchanged, so a control word in it stays live. Names must go through
    // RtfText first.
    rtf.Cell("x\\par y");
    rtf.RowEnd();
    // TableEnd closes the table group and Finish closes the document group.
    rtf.TableEnd();
    EXPECT_EQ(rtf.Finish(), "{\\rtf1\\ansi\\ansicpg1251\r\n"
                            "One\\par\r\n"
                            "\\par\r\n"
                            "{\r\n"
                            "\\trowd\\trhdr\\trgaph30\\trleft0\\trrh262\r\n"
                            "\\cellx100\\cellx250\r\n"
                            "\\pard\\intbl\r\n"
                            "A\\cell \\cell \r\n"
                            "\\row\r\n"
                            "\\trowd\\trgaph30\\trleft0\\trrh262\r\n"
                            "\\cellx100\\cellx250\r\n"
                            "\\pard\\intbl\r\n"
                            "x\\par y\\cell \r\n"
                            "\\row\r\n"
                            "}\r\n"
                            "}\r\n");
}

TEST(RtfWriter, EscapesControlCharactersOnly) {
    // Only braces and backslash get a backslash in front.
    EXPECT_EQ(RtfText("a{b}c\\d"), "a\\{b\\}c\\\\d");
    // Bytes above 0x7F and ASCII punctuation such as pipe, semicolon and double quote pass through
    // unchanged.
    EXPECT_EQ(RtfText("\xC0\xE1 |;\""), "\xC0\xE1 |;\"");
    EXPECT_EQ(RtfText(""), "");
}

} // namespace
} // namespace horalis::testing
