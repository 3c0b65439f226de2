/*
 * Accumulates an RTF document in one string, appending in call order. The constructor opens the
 * document group and Finish closes it and hands the text over. Rows need TableStart first, since
 * each row repeats the right edges it stored. Each row is HeaderRow or DataRow, then its Cells,
 * then RowEnd.
 */
#include "output/RtfWriter.h"

namespace horalis {

namespace {
constexpr const char* kLineEnd = "\r\n";
} // namespace

std::string RtfText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Only these three characters are escaped; every other byte, line breaks and bytes above
        // 127 included, is copied as it is.
        if (c == '\\' || c == '{' || c == '}') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

RtfWriter::RtfWriter() {
    // The texts are Windows-1251 bytes: without the code page a reader takes them as Western
    // European and shows every Cyrillic letter as another character.
    out_ = "{\\rtf1\\ansi\\ansicpg1251";
    out_ += kLineEnd;
}

void RtfWriter::Paragraph(std::string_view text) {
    out_ += text;
    out_ += "\\par";
    out_ += kLineEnd;
}

void RtfWriter::TableStart(std::vector<int> rightEdges) {
    out_ += "{";
    out_ += kLineEnd;
    rightEdges_ = std::move(rightEdges);
}

void RtfWriter::Row(const char* definition) {
    out_ += definition;
    out_ += kLineEnd;
    for (int edge : rightEdges_) out_ += "\\cellx" + std::to_string(edge);
    out_ += kLineEnd;
    out_ += "\\pard\\intbl";
    out_ += kLineEnd;
}

void RtfWriter::HeaderRow() {
    Row("\\trowd\\trhdr\\trgaph30\\trleft0\\trrh262");
}

void RtfWriter::DataRow() {
    Row("\\trowd\\trgaph30\\trleft0\\trrh262");
}

void RtfWriter::Cell(std::string_view text) {
    out_ += text;
    // The blank ends the control word, so the next cell's text cannot run into it.
    out_ += "\\cell ";
}

void RtfWriter::RowEnd() {
    out_ += kLineEnd;
    out_ += "\\row";
    out_ += kLineEnd;
}

void RtfWriter::TableEnd() {
    out_ += "}";
    out_ += kLineEnd;
}

std::string RtfWriter::Finish() {
    out_ += "}";
    out_ += kLineEnd;
    // The text is moved out, so Finish is the last call on the writer.
    return std::move(out_);
}

} // namespace horalis
