#pragma once
// The RTF of the Word exports: plain paragraphs and simple tables, built in memory and written
// whole. No font table, colour table or code page is written; the Windows-1251 texts go out as
// their single-byte codes.
#include <string>
#include <string_view>
#include <vector>

namespace horalis {

// Escapes the characters that RTF reads as control characters ("\", "{", "}"), so that a name
// holding one cannot break the document.
std::string RtfText(std::string_view text);

class RtfWriter {
public:
    // Starts the document: "{\rtf1\ansi\ansicpg1251" (its texts are Windows-1251 bytes).
    RtfWriter();

    // The text (already RTF) directly followed by the line "\par".
    void Paragraph(std::string_view text = {});
    // "{" and the right edges (twips) of the columns of the rows that follow.
    void TableStart(std::vector<int> rightEdges);
    // A row definition and "\pard\intbl"; the header row repeats on every page.
    void HeaderRow();
    void DataRow();
    // One cell of the current row: the text (already RTF), "\cell" and a blank.
    void Cell(std::string_view text);
    void RowEnd();
    void TableEnd();
    // Closes the document and gives its bytes.
    std::string Finish();

private:
    void Row(const char* definition);

    std::string out_;
    std::vector<int> rightEdges_;
};

} // namespace horalis
