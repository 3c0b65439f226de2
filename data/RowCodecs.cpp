/*
 * Converts each data-file row to and from its record. RowReader takes one column per call from a
 * FieldScanner, so the order of calls in a parser is the file's column order. RowWriter appends
 * columns to the caller's line, with a separator before all but the first. Parsers start from a
 * zeroed record and stop with false at the first required identifier that reads as zero. Writers
 * return true, except for a room link with a zero end. Headers are built once.
 */
#include "data/RowCodecs.h"

#include "data/ClassLetters.h"
#include "data/TextDialect.h"
#include "platform/Codec1251.h"

#include <array>
#include <initializer_list>

namespace horalis {
namespace {

// Valid layouts are 0..5 plus 9 (kUserBlocks); the class-hours parser turns any other value into
// 0, and room kinds are limited to 0..2.
constexpr unsigned kLastBlockingKind = 5;
constexpr unsigned kUserBlocks = 9;
constexpr unsigned kLastRoomKind = 2;

// Reads the columns of one row in order.
class RowReader {
public:
    explicit RowReader(std::string_view row) : fields_(row) {}
    std::string_view Field() { return fields_.Next(); }
    template <class T> T Number() { return ReadNumberAs<T>(fields_.Next()); }
    uint8_t Limited(unsigned max) { return ReadLimited(fields_.Next(), max); }
    template <size_t N> void Text(char (&text)[N]) { ReadText(fields_.Next(), text); }
    Colour ColourOr(Colour fallback) { return ReadColour(fields_.Next(), fallback); }
    // A required identifier, 0 (refused) unless nonzero and, where asked, ended by ";".
    // Returned by value: the packed record fields cannot be bound to references.
    template <class T> T Required(bool needsSeparator = false) {
        const T id = Number<T>();
        // LastEndedBySeparator refers to the field just read, so a required identifier not
        // followed by ";" gives 0 even when its digits are nonzero.
        return needsSeparator && !fields_.LastEndedBySeparator() ? T(0) : id;
    }

private:
    FieldScanner fields_;
};

// Appends the columns of one row, ";" between them.
class RowWriter {
public:
    explicit RowWriter(std::string& line) : line_(line) {}
    RowWriter& Number(uint64_t value) {
        Next();
        AppendNumber(line_, value);
        return *this;
    }
    RowWriter& Nonzero(uint64_t value) {
        Next();
        AppendNonzero(line_, value);
        return *this;
    }
    template <size_t N> RowWriter& Text(const char (&text)[N]) {
        Next();
        AppendText(line_, text);
        return *this;
    }
    RowWriter& Raw(std::string_view text) {
        Next();
        line_ += text;
        return *this;
    }
    RowWriter& ColourOr(Colour colour, Colour fallback) {
        Next();
        AppendColour(line_, colour, fallback);
        return *this;
    }
    RowWriter& Letters(const uint8_t (&letters)[kLetterSetSize]) {
        return Raw(LetterList(letters));
    }

private:
    // The separator goes before every column but the first. An empty column still gets its
    // separator, so two numbers followed by Raw("") give "1;2;".
    void Next() {
        if (!first_) AppendSeparator(line_);
        first_ = false;
    }
    std::string& line_;
    bool first_ = true;
};

// Subjects and teachers open their rows alike: id (ended by ";"), number, name, abbreviation,
// colour and second colour.
template <class Record> bool ReadNamedHead(RowReader& in, Record& record) {
    record.id = in.Required<EntityId>(true);
    if (record.id == 0) return false;
    in.Text(record.number);
    in.Text(record.name);
    in.Text(record.abbreviation);
    record.colour = in.ColourOr(kNoColour);
    record.secondColour = in.ColourOr(0);
    return true;
}

// The writer of the same columns; the caller appends the rest of the row.
template <class Record> RowWriter WriteNamedHead(std::string& line, const Record& r) {
    RowWriter out(line);
    out.Number(r.id)
        .Text(r.number)
        .Text(r.name)
        .Text(r.abbreviation)
        .ColourOr(r.colour, kNoColour)
        .ColourOr(r.secondColour, 0);
    return out;
}

// Quotes each name after converting it to Windows-1251 and joins them with ";". An empty name
// yields an empty column, so {"A", "", "B"} becomes "A";;"B" with the quotes.
std::string MakeHeader(std::initializer_list<const char*> names) {
    std::string header;
    bool first = true;
    for (const char* name : names) {
        if (!first) header += ';';
        first = false;
        if (*name != 0) header += '"' + Utf8ToCp1251(name) + '"'; // "" = an unnamed column
    }
    return header;
}

// Each grade 1 to 12 adds ";" plus the quoted name plus ";", leaving an empty column after every
// grade, as in ...;"1 к";;"2 к";... with a trailing ";".
std::string PlanHoursHeader() {
    std::string header = MakeHeader({"ID", "Предмет"});
    for (int grade = 1; grade <= 12; ++grade)
        header += ";\"" + std::to_string(grade) + Utf8ToCp1251(" к") + "\";";
    return header;
}

// Built once on the first call. The entries must follow the order of the DataFile values, because
// HeaderLine indexes the array by the enum's integer value; an empty string marks a file without a
// header.
const std::array<std::string, kDataFileCount>& Headers() {
    static const std::array<std::string, kDataFileCount> headers = {
        MakeHeader(
            {"ID", "Номер", "Име", "Мемо", "Цв.1", "Цв.2", "Пълно име", "Раздел", "Трудност"}),
        MakeHeader({"GROUP", "CLASS", "SUBJECT"}),
        MakeHeader({"ID", "Номер", "Име", "От", "До"}),
        PlanHoursHeader(),
        MakeHeader({"ID", "Клас", "Буква", "Символ", "Учи", "План"}),
        MakeHeader({"Паралелка", "Блок", "Предмет", "1 ср.", "2 ср.", "Групи", "Сборна"}),
        std::string(), // UserHourBlocks.csv
        MakeHeader({"ID", "Номер", "Име", "Мемо", "Цв.1", "Цв.2", "Начален", "Паралелка"}),
        MakeHeader({"Учител", "Предмет", "Клас", "Паралелки", "Сборна"}),
        MakeHeader({"ID", "Номер", "Цв.1", "Цв.2", "Име", "Предмети"}),
        MakeHeader({"Кабинет", "Учител"}),
        MakeHeader({"Кабинет", "Предмет"}),
        std::string(), // ClassGroups.csv
        std::string(), // ClassGroupsTeachers.csv
    };
    return headers;
}

} // namespace

std::string_view HeaderLine(DataFile kind) {
    const int index = static_cast<int>(kind);
    // Values outside 0..kDataFileCount-1 give an empty view instead of an out-of-range index; any
    // other view refers to the static array and stays valid.
    if (index < 0 || index >= kDataFileCount) return {};
    return Headers()[static_cast<size_t>(index)];
}

// ---- readers ----

bool ParseRow(std::string_view row, SubjectRecord& record) {
    record = {};
    RowReader in(row);
    if (!ReadNamedHead(in, record)) return false;
    // After the shared head come the full name, section, easy, competence group, abstract, parent
    // subject and special; the reserved byte has no column and stays 0.
    in.Text(record.fullName);
    record.section = in.Number<uint8_t>();
    record.easy = in.Limited(1);
    record.competenceGroup = in.Limited(2);
    record.abstract = in.Number<uint8_t>();
    record.parentSubject = in.Number<EntityId>();
    record.special = in.Limited(1);
    return true;
}

bool ParseRow(std::string_view row, SubjectGroupRecord& record) {
    record = {};
    RowReader in(row);
    // The group number comes first and must be nonzero and followed by ";"; the class may be 0,
    // but the subject is required.
    record.group = in.Required<uint8_t>(true);
    if (record.group == 0) return false;
    record.classId = in.Number<EntityId>();
    record.subject = in.Required<EntityId>();
    return record.subject != 0;
}

bool ParseRow(std::string_view row, StudyPlanRecord& record) {
    record = {};
    RowReader in(row);
    record.id = in.Required<EntityId>(true);
    if (record.id == 0) return false;
    in.Text(record.number);
    in.Text(record.name);
    record.fromGrade = in.Number<uint8_t>();
    record.toGrade = in.Number<uint8_t>();
    return true;
}

bool ParseRow(std::string_view row, PlanHoursRecord& record) {
    record = {};
    RowReader in(row);
    // No separator check here. After the two ids come kGrades pairs of term-1 and term-2 hours,
    // interleaved per grade, in the order FormatRow writes them.
    record.plan = in.Required<EntityId>();
    if (record.plan == 0) return false;
    record.subject = in.Required<EntityId>();
    if (record.subject == 0) return false;
    for (int grade = 0; grade < kGrades; ++grade) {
        record.term1Hours[grade] = in.Number<uint8_t>();
        record.term2Hours[grade] = in.Number<uint8_t>();
    }
    return true;
}

bool ParseRow(std::string_view row, ClassRecord& record) {
    record = {};
    RowReader in(row);
    record.id = in.Required<EntityId>(true);
    if (record.id == 0) return false;
    record.grade = in.Number<uint8_t>();
    // ReadClassLetter never refuses: an unreadable letter becomes а, so such a row takes the id of
    // the а class of its grade.
    record.letter = ReadClassLetter(in.Field());
    in.Text(record.symbol);
    record.shift = in.Limited(1);
    record.homeRoom = in.Number<EntityId>();
    record.zeroHoursAllowed = in.Limited(1);
    record.freeFirstHoursAllowed = in.Limited(5);
    // The stored id always follows from grade and letter.
    record.id = ClassKey(record.grade, record.letter);
    return record.id != 0;
}

bool ParseRow(std::string_view row, ClassHoursRecord& record) {
    record = {};
    RowReader in(row);
    record.classId = in.Required<EntityId>();
    if (record.classId == 0) return false;
    record.block = in.Number<uint8_t>();
    record.subject = in.Required<EntityId>();
    if (record.subject == 0) return false;
    record.term1Hours = in.Number<uint8_t>();
    record.term2Hours = in.Number<uint8_t>();
    record.groups = in.Number<uint8_t>();
    ReadLetterSet(in.Field(), record.combinedLetters);
    const uint8_t layout = in.Number<uint8_t>();
    // For example, layout 7 becomes 0, while 3 and 9 are kept.
    record.layout = (layout > kLastBlockingKind && layout != kUserBlocks) ? 0 : layout;
    record.roomKind = in.Limited(kLastRoomKind);
    // The combined number and the reserved column are derived again after the load.
    return true;
}

bool ParseRow(std::string_view row, HourBlockRecord& record) {
    record = {};
    RowReader in(row);
    record.classId = in.Required<EntityId>();
    if (record.classId == 0) return false;
    record.subject = in.Required<EntityId>();
    if (record.subject == 0) return false;
    // The row is accepted whatever offset ReadHourBlockPairs returns, keeping the complete pairs
    // read before any stop.
    ReadHourBlockPairs(in.Field(), record.counts, record.sizes);
    return true;
}

bool ParseRow(std::string_view row, TeacherRecord& record) {
    record = {};
    RowReader in(row);
    if (!ReadNamedHead(in, record)) return false;
    record.primaryTeacher = in.Number<uint8_t>();
    // An own-class text such as "3 а" is split into grade and letter; an unusable value leaves
    // both 0 without refusing the row.
    ReadOwnClass(in.Field(), record.ownClassGrade, record.ownClassLetter);
    return true;
}

bool ParseRow(std::string_view row, TeacherHoursRecord& record) {
    record = {};
    RowReader in(row);
    record.teacher = in.Required<EntityId>();
    if (record.teacher == 0) return false;
    record.subject = in.Required<EntityId>();
    if (record.subject == 0) return false;
    // Teacher hours need a nonzero grade as well as both ids; the derived hours byte has no column
    // and stays 0 here.
    record.grade = in.Required<uint8_t>();
    if (record.grade == 0) return false;
    ReadLetterSet(in.Field(), record.letters);
    record.combined = in.Number<uint8_t>();
    return true;
}

bool ParseRow(std::string_view row, RoomRecord& record) {
    record = {};
    RowReader in(row);
    // Room rows carry the colours before the name, unlike the subject and teacher head; the
    // derived owner classes have no column and stay 0.
    record.id = in.Required<EntityId>(true);
    if (record.id == 0) return false;
    in.Text(record.number);
    record.colour = in.ColourOr(kNoColour);
    record.secondColour = in.ColourOr(0);
    in.Text(record.name);
    return true;
}

bool ParseRow(std::string_view row, RoomLink& record) {
    record = {};
    RowReader in(row);
    record.room = in.Required<EntityId>();
    if (record.room == 0) return false;
    record.partner = in.Required<EntityId>();
    return record.partner != 0;
}

bool ParseRow(std::string_view row, ClassGroupRecord& record) {
    record = {};
    RowReader in(row);
    record.id = in.Required<EntityId>(true);
    if (record.id == 0) return false;
    record.groupNumber = in.Number<uint8_t>();
    record.subject = in.Number<EntityId>();
    record.grade = in.Number<uint8_t>();
    // Class-group letters use ReadLettersInOrder rather than ReadLetterSet, and layout and room
    // kind are taken as read, without the limits of the class-hours parser.
    ReadLettersInOrder(in.Field(), record.letters);
    record.term1Hours = in.Number<uint8_t>();
    record.term2Hours = in.Number<uint8_t>();
    record.layout = in.Number<uint8_t>();
    record.roomKind = in.Number<uint8_t>();
    return true;
}

bool ParseRow(std::string_view row, ClassGroupTeacherLink& record) {
    record = {};
    RowReader in(row);
    record.group = in.Required<EntityId>();
    if (record.group == 0) return false;
    record.teacher = in.Number<EntityId>();
    return true;
}

// ---- writers ----

bool FormatRow(const SubjectRecord& r, std::string& line) {
    WriteNamedHead(line, r)
        .Text(r.fullName)
        .Nonzero(r.section)
        .Nonzero(r.easy)
        .Nonzero(r.competenceGroup)
        .Nonzero(r.abstract)
        .Nonzero(r.parentSubject)
        .Nonzero(r.special);
    return true;
}

bool FormatRow(const SubjectGroupRecord& r, std::string& line) {
    RowWriter(line).Number(r.group).Nonzero(r.classId).Number(r.subject);
    return true;
}

bool FormatRow(const StudyPlanRecord& r, std::string& line) {
    RowWriter(line).Number(r.id).Text(r.number).Text(r.name).Number(r.fromGrade).Number(r.toGrade);
    return true;
}

bool FormatRow(const PlanHoursRecord& r, std::string& line) {
    RowWriter out(line);
    out.Number(r.plan).Number(r.subject);
    // Trailing grades with both terms 0 are dropped: hours only in grades 1..3 give the two ids
    // plus six hour columns.
    int grades = kGrades;
    while (grades > 0 && r.term1Hours[grades - 1] == 0 && r.term2Hours[grades - 1] == 0) --grades;
    for (int grade = 0; grade < grades; ++grade)
        out.Nonzero(r.term1Hours[grade]).Nonzero(r.term2Hours[grade]);
    return true;
}

bool FormatRow(const ClassRecord& r, std::string& line) {
    // The letter byte is turned into a one-character text so that Text writes it like the other
    // texts; the study plan and term totals get no column.
    const char letter[2] = {static_cast<char>(r.letter), 0};
    RowWriter(line)
        .Number(r.id)
        .Number(r.grade)
        .Text(letter)
        .Text(r.symbol)
        .Number(r.shift)
        .Nonzero(r.homeRoom)
        .Number(r.zeroHoursAllowed)
        .Number(r.freeFirstHoursAllowed);
    return true;
}

bool FormatRow(const ClassHoursRecord& r, std::string& line) {
    RowWriter(line)
        .Number(r.classId)
        .Number(r.block)
        .Number(r.subject)
        .Nonzero(r.term1Hours)
        .Nonzero(r.term2Hours)
        .Nonzero(r.groups)
        .Letters(r.combinedLetters)
        .Number(r.layout)
        .Number(r.roomKind)
        .Nonzero(r.combinedNumber)
        .Nonzero(r.reserved);
    return true;
}

bool FormatRow(const HourBlockRecord& r, std::string& line) {
    RowWriter(line).Number(r.classId).Number(r.subject).Raw(
        FormatHourBlockPairs(r.counts, r.sizes));
    return true;
}

bool FormatRow(const TeacherRecord& r, std::string& line) {
    std::string ownClass;
    // The own class is written as grade, blank and letter only when the grade is 1..kGrades and
    // the letter is one of the class letters; otherwise the column is empty.
    const int index = LetterIndex(r.ownClassLetter);
    if (r.ownClassGrade >= 1 && r.ownClassGrade <= kGrades && index >= 0 && index < kClassLetters) {
        AppendNumber(ownClass, r.ownClassGrade);
        ownClass += ' ';
        ownClass += static_cast<char>(LetterAt(index));
    }
    WriteNamedHead(line, r).Nonzero(r.primaryTeacher).Raw(ownClass);
    return true;
}

bool FormatRow(const TeacherHoursRecord& r, std::string& line) {
    RowWriter(line).Number(r.teacher).Number(r.subject).Number(r.grade).Letters(r.letters).Nonzero(
        r.combined);
    return true;
}

bool FormatRow(const RoomRecord& r, std::string& line) {
    RowWriter(line)
        .Number(r.id)
        .Text(r.number)
        .ColourOr(r.colour, kNoColour)
        .ColourOr(r.secondColour, 0)
        .Text(r.name);
    return true;
}

bool FormatRow(const RoomLink& r, std::string& line) {
    // A link with a zero end is left out of the file, as its parser would refuse it on reload.
    if (r.room == 0 || r.partner == 0) return false;
    RowWriter(line).Number(r.room).Number(r.partner);
    return true;
}

bool FormatRow(const ClassGroupRecord& r, std::string& line) {
    RowWriter(line)
        .Number(r.id)
        .Nonzero(r.groupNumber)
        .Nonzero(r.subject)
        .Nonzero(r.grade)
        .Letters(r.letters)
        .Nonzero(r.term1Hours)
        .Nonzero(r.term2Hours)
        .Nonzero(r.layout)
        .Nonzero(r.roomKind);
    return true;
}

bool FormatRow(const ClassGroupTeacherLink& r, std::string& line) {
    RowWriter(line).Number(r.group).Nonzero(r.teacher);
    return true;
}

// ---- column rules shared with the dialogs ----

size_t ReadHourBlockPairs(std::string_view text, uint8_t (&counts)[kHourBlockPairs],
                          uint8_t (&sizes)[kHourBlockPairs]) {
    // Both arrays are zeroed first, so the slots not read stay 0 and FormatHourBlockPairs skips
    // them.
    for (int k = 0; k < kHourBlockPairs; ++k) counts[k] = sizes[k] = 0;
    constexpr uint64_t kLargest = 255;
    // For "2 x 2, 1 x 1", the runs 2 and 2 form pair 0 and the runs 1 and 1 form pair 1; no
    // further run is found, so text.size() is returned. For "3 x 0", the size 0 stops reading and
    // the offset of the 3 is returned, leaving no pair.
    size_t pos = 0;
    for (int pair = 0;; ++pair) {
        const NumberScan count = ScanNumber(text.substr(pos), false);
        if (!count.found) return text.size();
        const size_t countAt = pos + count.start;
        if (pair == kHourBlockPairs || count.value == 0 || count.value > kLargest) return countAt;
        pos += count.end;
        const NumberScan size = ScanNumber(text.substr(pos), false);
        if (!size.found || size.value == 0 || size.value > kLargest) return countAt;
        pos += size.end;
        counts[pair] = static_cast<uint8_t>(count.value);
        sizes[pair] = static_cast<uint8_t>(size.value);
    }
}

std::string FormatHourBlockPairs(const uint8_t (&counts)[kHourBlockPairs],
                                 const uint8_t (&sizes)[kHourBlockPairs]) {
    std::string text;
    for (int k = 0; k < kHourBlockPairs; ++k) {
        // Half-filled pairs are skipped, so reading the text back packs the remaining pairs into
        // the leading slots.
        if (counts[k] == 0 || sizes[k] == 0) continue;
        if (!text.empty()) text += ", ";
        AppendNumber(text, counts[k]);
        text += " x ";
        AppendNumber(text, sizes[k]);
    }
    return text;
}

uint8_t ReadClassLetter(std::string_view field) {
    // Blanks before the letter are skipped, and only the first non-blank byte decides. An accepted
    // byte below 0xE0 is upper case and moves up by 0x20, so 0xC1 gives 0xE1.
    constexpr uint8_t kFirstLetter = 0xE0; // а
    for (char c : field) {
        const auto byte = static_cast<uint8_t>(c);
        if (IsBlankByte(byte)) continue;
        const int index = LetterIndex(byte);
        if (index < 0) return kFirstLetter;
        return byte < 0xE0 ? static_cast<uint8_t>(byte + 0x20) : byte;
    }
    return kFirstLetter;
}

void ReadOwnClass(std::string_view field, uint8_t& grade, uint8_t& letter) {
    grade = 0;
    letter = 0;
    const NumberScan scan = ScanNumber(field);
    // A grade of 0 or above kGrades leaves both outputs 0.
    if (scan.value == 0 || scan.value > kGrades) return;
    size_t at = scan.end;
    while (at < field.size() && IsBlankByte(static_cast<unsigned char>(field[at]))) ++at;
    // A grade with nothing but blanks after it, such as "3", also gives no own class.
    if (at == field.size()) return;
    const int index = LetterIndex(static_cast<uint8_t>(field[at]));
    if (index < 0) return;
    grade = static_cast<uint8_t>(scan.value);
    if (index < kClassLetters) letter = LetterAt(index); // a letter after р stays empty
}

} // namespace horalis
