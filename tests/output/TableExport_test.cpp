/*
 * Tests turning a table grid into CSV and RTF bytes and writing them to files. Texts are
 * Windows-1251 and lines end with CR LF. A "|" splits a cell into pieces: in the CSV the pieces
 * become separate lines, in the RTF header they become blanks, and in RTF body rows they stay as
 * written.
 */
#include "output/TableExport.h"

#include "OutputFixture.h"

namespace horalis::testing {
namespace {

// A report grid: a number column that is not written, a column of two-line cells, a hidden
// column and a short row.
TableGrid ReportGrid() {
    TableGrid grid;
    grid.rows = {
        {W("No"), W("Учител"), W("Предмет|и часове"), W("Скрита")},
        {"1", W("01 Иван Петров"), W("Математика|4"), W("a|b|c")},
        {"2|x|y", W("02 Мария Илиева")},
        {"", "", "", ""},
    };
    grid.hidden = {false, false, false, true};
    return grid;
}

// Each grid line becomes as many lines as its visible cells have "|"-pieces; a hidden column
// is written but does not add lines; the first column is never written.
TEST(TableCsv, LinesPerPieceWithoutTheFirstColumn) {
    // The row "2|x|y" gives three lines although its first column is not written, and its missing
    // cells become empty fields. The hidden column keeps only "a" and "b" because the visible
    // cells give two lines.
    const std::string expected = CrLfLines({
        "Учител;Предмет;Скрита",
        ";и часове;",
        "01 Иван Петров;Математика;a",
        ";4;b",
        "02 Мария Илиева;;",
        ";;",
        ";;",
        ";;",
    });
    EXPECT_EQ(TableCsvBytes(ReportGrid()), expected);
}

TEST(TableCsv, EdgeShapes) {
    TableGrid oneColumn;
    oneColumn.rows = {{"a|b"}, {"c"}};
    // A lone first column is never written, yet its pieces still give lines: two for "a|b" and one
    // for "c".
    EXPECT_EQ(TableCsvBytes(oneColumn), "\r\n\r\n\r\n");
    EXPECT_EQ(TableCsvBytes(TableGrid{}), "");

    TableGrid emptyPieces;
    emptyPieces.rows = {{"", "|", "a||b"}};
    // "|" and "a||b" have two and three pieces, so there are three lines, with empty and missing
    // pieces written as empty fields.
    EXPECT_EQ(TableCsvBytes(emptyPieces), ";a\r\n;\r\n;b\r\n");

    TableGrid longCell;
    longCell.rows = {{"", std::string(600, 'x'), "y"}};
    EXPECT_EQ(TableCsvBytes(longCell), std::string(600, 'x') + ";y\r\n") << "written whole";
}

TEST(TableRtf, VisibleColumnsWithTheHeaderBarsAsBlanks) {
    // Every body row gets this head, without the \trhdr of the header row; its cells end at 1000,
    // 2000 and 3000 for the three visible columns.
    const std::string row = "\\trowd\\trgaph30\\trleft0\\trrh262\r\n"
                            "\\cellx1000\\cellx2000\\cellx3000\r\n"
                            "\\pard\\intbl\r\n";
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1251\r\n\\par\r\n{\r\n"
        "\\trowd\\trhdr\\trgaph30\\trleft0\\trrh262\r\n"
        "\\cellx1000\\cellx2000\\cellx3000\r\n"
        "\\pard\\intbl\r\n" +
        W("No\\cell Учител\\cell Предмет и часове\\cell \r\n\\row\r\n") + row +
        W("1\\cell 01 Иван Петров\\cell Математика|4\\cell \r\n\\row\r\n") + row +
        W("2|x|y\\cell 02 Мария Илиева\\cell \\cell \r\n\\row\r\n") + row +
        "\\cell \\cell \\cell \r\n\\row\r\n"
        "}\r\n}\r\n";
    EXPECT_EQ(TableRtfBytes(ReportGrid()), expected);
}

TEST(TableRtf, AtMost31ColumnsAndEscapedTexts) {
    TableGrid wide;
    wide.rows.resize(2);
    for (int column = 0; column < 40; ++column) {
        wide.rows[0].push_back("h" + std::to_string(column));
        wide.rows[1].push_back(column == 0 ? "{a}\\" : "");
    }
    wide.hidden.assign(40, false);
    wide.hidden[1] = true;
    const std::string rtf = TableRtfBytes(wide);
    // Of the 39 visible columns only 31 are written, so the last cell boundary is 31000; braces
    // and backslashes in a text get a backslash put before them.
    EXPECT_NE(rtf.find("\\cellx31000\r\n"), std::string::npos);
    EXPECT_EQ(rtf.find("\\cellx32000"), std::string::npos);
    EXPECT_NE(rtf.find("h0\\cell h2\\cell "), std::string::npos) << "the hidden column is left out";
    EXPECT_NE(rtf.find("h31\\cell \r\n"), std::string::npos) << "the 31st visible column is last";
    EXPECT_EQ(rtf.find("h32"), std::string::npos);
    EXPECT_NE(rtf.find("\\{a\\}\\\\\\cell "), std::string::npos);

    // An empty grid still gets the document frame.
    EXPECT_EQ(TableRtfBytes(TableGrid{}), "{\\rtf1\\ansi\\ansicpg1251\r\n\\par\r\n{\r\n}\r\n}\r\n");
}

using TableFiles = TempFolderTest;

TEST_F(TableFiles, WriteReplacesTheFileAndRefusesAMissingFolder) {
    const std::string csv = Path(kGridCsvFile);
    const std::string rtf = Path(kGridRtfFile);
    // The file exists beforehand, and after the write only the new bytes remain.
    ASSERT_TRUE(WriteFileAtomically(csv, "old contents that are longer"));
    ASSERT_TRUE(WriteTableCsv(csv, ReportGrid()));
    ASSERT_TRUE(WriteTableRtf(rtf, ReportGrid()));
    EXPECT_EQ(ReadBack(csv), TableCsvBytes(ReportGrid()));
    EXPECT_EQ(ReadBack(rtf), TableRtfBytes(ReportGrid()));
    // A path in a folder that does not exist makes both writers return false.
    EXPECT_FALSE(WriteTableCsv(Path("no/Grid.csv"), ReportGrid()));
    EXPECT_FALSE(WriteTableRtf(Path("no/Grid.rtf"), ReportGrid()));
}

} // namespace
} // namespace horalis::testing
