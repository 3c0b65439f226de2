/*
 * Checks the text of dialog fields and builds the message lines for a failed check. CheckFieldText
 * trims control bytes and normalises the text through NormalFormOf. CheckNumberText adds a range
 * test on top of it, and CheckListText matches a text against combo-box items. Messages are built
 * from Windows-1251 fragments with the field caption in quotes, and CleanStoredText prepares a
 * text for storage in a data file.
 */
#include "util/FieldChecks.h"

#include "util/NumberFormat.h"
#include "util/TypeChecks.h"
#include "util/ValueTypes.h"

#include <climits>

namespace horalis {
namespace {

// Message texts, Windows-1251: "Полето", "трябва да бъде попълнено.", "Невалидни данни",
// "в поле", "Допустимите стойности", "в полето", "са от ", " до ".
constexpr std::string_view kTheField = "\xCF\xEE\xEB\xE5\xF2\xEE";
constexpr std::string_view kMustBeFilled =
    "\xF2\xF0\xFF\xE1\xE2\xE0 \xE4\xE0 \xE1\xFA\xE4\xE5 \xEF\xEE\xEF\xFA\xEB\xED\xE5\xED\xEE.";
constexpr std::string_view kInvalidData =
    "\xCD\xE5\xE2\xE0\xEB\xE8\xE4\xED\xE8 \xE4\xE0\xED\xED\xE8";
constexpr std::string_view kInField = "\xE2 \xEF\xEE\xEB\xE5";
constexpr std::string_view kAllowedValues =
    "\xC4\xEE\xEF\xF3\xF1\xF2\xE8\xEC\xE8\xF2\xE5 \xF1\xF2\xEE\xE9\xED\xEE\xF1\xF2\xE8";
constexpr std::string_view kInTheField = "\xE2 \xEF\xEE\xEB\xE5\xF2\xEE";
constexpr std::string_view kAreFrom = "\xF1\xE0 \xEE\xF2 ";
constexpr std::string_view kTo = " \xE4\xEE ";

// Bytes 01 to 20 hex, which are the control bytes and the space; byte 00 is not included.
bool IsControlByte(char c) {
    return c >= 0x01 && c <= 0x20;
}

std::string Quoted(std::string_view caption) {
    return "\"" + std::string(caption) + "\"";
}

std::string Joined(std::string_view a, std::string_view b) {
    return std::string(a) + std::string(b);
}

} // namespace

std::vector<std::string> FieldMessageLines(FieldProblem problem, std::string_view caption,
                                           int lower, int upper) {
    switch (problem) {
    case FieldProblem::MustBeFilled:
        // An empty caption leaves out the quoted part, so the first line is kTheField alone.
        return {caption.empty() ? std::string(kTheField) : Joined(kTheField, " " + Quoted(caption)),
                std::string(kMustBeFilled)};
    case FieldProblem::InvalidData:
        return {std::string(kInvalidData), Joined(kInField, " " + Quoted(caption) + ".")};
    case FieldProblem::OutOfRange:
        // With caption X, lower 1 and upper 12, the lines are kAllowedValues, then kInTheField
        // followed by a space and "X" in quotes, then kAreFrom followed by "1", kTo and "12.".
        return {std::string(kAllowedValues), Joined(kInTheField, " " + Quoted(caption)),
                Joined(kAreFrom,
                       std::to_string(lower) + std::string(kTo) + std::to_string(upper) + ".")};
    // None falls through to the empty list after the switch.
    case FieldProblem::None:
        break;
    }
    return {};
}

std::string_view TrimControlBytes(std::string_view text) {
    while (!text.empty() && IsControlByte(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsControlByte(text.back())) text.remove_suffix(1);
    return text;
}

FieldCheck CheckFieldText(std::string_view text, int type, bool required) {
    const std::string_view trimmed = TrimControlBytes(text);
    // Trimming comes first, so a "-" with blanks around it also counts as empty.
    if (trimmed.empty() || trimmed == "-") {
        if (required) return {FieldProblem::MustBeFilled, ""};
        return {FieldProblem::None, ""};
    }
    std::string candidate(trimmed);
    // For these types a decimal comma is accepted: "3,5" is checked as "3.5".
    if (type >= 11 && type <= 19)
        for (char& c : candidate)
            if (c == ',') c = '.';
    // NormalFormOf gives no value for text that is not of the type; otherwise its normal form is
    // the text returned.
    auto normal = NormalFormOf(type, candidate);
    if (!normal) return {FieldProblem::InvalidData, ""};
    return {FieldProblem::None, std::move(*normal)};
}

NumberCheck CheckNumberText(std::string_view text, bool required, int lower, int upper) {
    const FieldCheck field = CheckFieldText(text, kTypeInteger, required);
    // A required empty field or invalid text passes its problem on with the value 0.
    if (!field.Ok()) return {field.problem, 0};
    if (field.text.empty()) return {FieldProblem::None, 0};
    // The normal form holds only a sign and digits; a double orders even huge ones rightly.
    const double number = LeadingNumber(field.text);
    // For example, "5000000000" reads as 5e9, above INT_MAX, so fitsInt is false and the value is
    // 0.
    const bool fitsInt = number >= INT_MIN && number <= INT_MAX;
    const int value = fitsInt ? static_cast<int>(number) : 0;
    // With no range (lower >= upper, such as 0 and 0) only the int test counts, so an oversized
    // number is InvalidData.
    if (lower >= upper) return {fitsInt ? FieldProblem::None : FieldProblem::InvalidData, value};
    if (fitsInt && value >= lower && value <= upper) return {FieldProblem::None, value};
    // An out-of-range result keeps the value read, or 0 when the number did not fit an int.
    return {FieldProblem::OutOfRange, value};
}

ListCheck CheckListText(std::string_view text, std::span<const ListItem> items, bool required) {
    const std::string_view trimmed = TrimControlBytes(text);
    if (trimmed.empty()) {
        if (required) return {FieldProblem::MustBeFilled, 0, -1};
        return {FieldProblem::None, 0, -1};
    }
    for (size_t i = 0; i < items.size(); ++i) {
        // The comparison is exact on the trimmed text, so case and inner blanks must match, and
        // the first matching item decides.
        if (items[i].text != trimmed) continue;
        const bool noneEntry = i == 0 && items[i].text == "-";
        // A match carrying 0 that is not the leading "-" item rejects the text at once; later
        // items with the same text are not tried.
        if (items[i].value == 0 && !noneEntry) return {FieldProblem::InvalidData, 0, -1};
        return {FieldProblem::None, items[i].value, static_cast<int>(i)};
    }
    return {FieldProblem::InvalidData, 0, -1};
}

std::string CleanStoredText(std::string_view text) {
    const std::string_view trimmed = TrimControlBytes(text);
    std::string clean;
    clean.reserve(trimmed.size());
    // Texts of 3 bytes or fewer keep their runs. Longer texts drop each control byte that is
    // followed by another, so a run keeps only its last byte: "a\t\t b" becomes "a b".
    const bool shrinkRuns = trimmed.size() > 3;
    for (size_t i = 0; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (shrinkRuns && IsControlByte(c) && i + 1 < trimmed.size() &&
            IsControlByte(trimmed[i + 1]))
            continue;
        clean += c == ';' ? ',' : c;
    }
    return clean;
}

} // namespace horalis
