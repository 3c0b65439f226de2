#pragma once
// The checks of a dialog's fields, without any window: each gives the problem found (the
// caller shows FieldMessageLines for it and moves the focus to the field) and the value.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace horalis {

enum class FieldProblem {
    None,
    MustBeFilled, // "Полето "..."" / "трябва да бъде попълнено."
    InvalidData,  // "Невалидни данни" / "в поле "..."."
    OutOfRange, // "Допустимите стойности" / "в полето "..."" / "са от %d до %d."
};

// The lines of the message of a problem, in Windows-1251; the caption is the caption of the
// field's label (Windows-1251). The bounds are used by OutOfRange only. None gives no lines.
std::vector<std::string> FieldMessageLines(FieldProblem problem, std::string_view caption,
                                           int lower = 0, int upper = 0);

// The text without its leading and trailing bytes 01-20.
std::string_view TrimControlBytes(std::string_view text);

struct FieldCheck {
    FieldProblem problem = FieldProblem::None;
    std::string text; // the text in its type's normal form; "" when the field is empty
    bool Ok() const { return problem == FieldProblem::None; }
};

// The text of an edit or combo box checked against its value type: trimmed; "" and "-" count
// as empty (MustBeFilled when required, else success with ""); for the types 11 to 19 every ","
// becomes "." first; a text that is no value of the type is InvalidData (see NormalFormOf).
FieldCheck CheckFieldText(std::string_view text, int type, bool required);

struct NumberCheck {
    FieldProblem problem = FieldProblem::None;
    int value = 0; // 0 when the field is empty
    bool Ok() const { return problem == FieldProblem::None; }
};

// A whole-number field: CheckFieldText with INTEGER, then the range lower..upper (no range
// when lower >= upper). An empty field that is not required passes with 0. A number that a
// 32-bit int cannot hold is out of range, or invalid data when there is no range.
NumberCheck CheckNumberText(std::string_view text, bool required, int lower, int upper);

struct ListItem {
    std::string_view text;
    int value; // the number attached to the item
};

struct ListCheck {
    FieldProblem problem = FieldProblem::None;
    int value = 0;
    int index = -1; // the matching item, which the caller selects; -1 when none
    bool Ok() const { return problem == FieldProblem::None; }
};

// A combo box whose items carry numbers: the trimmed text must equal the text of an item; the
// first such item gives the value. An item carrying 0 is accepted only as the first item with
// the text "-" (the "none" entry). An empty text is MustBeFilled when required, else 0.
ListCheck CheckListText(std::string_view text, std::span<const ListItem> items, bool required);

// A text as dialogs store it in a record of a data file: trimmed of bytes 01-20; when more than
// 3 bytes remain, every run of bytes 01-20 shrinks to its last byte; every ";" (the files'
// separator) becomes ",".
std::string CleanStoredText(std::string_view text);

} // namespace horalis
