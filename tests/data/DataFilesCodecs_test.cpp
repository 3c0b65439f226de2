/*
 * Checks the semicolon-separated text row codecs for every record kind. HeaderLine gives each
 * file's quoted column names, or nothing. ParseRow trims blanks, requires a nonzero identifier
 * followed by a separator, and reads out-of-range codes as zero. FormatRow writes zero and
 * no-colour fields as empty columns and omits derived fields. Helper readers for class letters,
 * hour-block pairs and a teacher's own class are checked on their own. Round trips confirm that
 * every stored field reads back to the same bytes.
 */
#include "data/ClassLetters.h"
#include "data/RecordTable.h"
#include "data/RowCodecs.h"
#include "tests/data/SchoolDataSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horalis {
namespace {

using sdtest::L;
using sdtest::Put;
using sdtest::PutLetters;
using sdtest::W;

// The fields of one row split at ";".
std::vector<std::string> SplitFields(std::string_view row) {
    // Starts with one empty field, so "" gives one field and a trailing ";" gives a trailing empty
    // field; for example "1;5;" splits into "1", "5" and "". Quotes and blanks are kept as they
    // are.
    std::vector<std::string> fields(1);
    for (char c : row) {
        if (c == ';')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Multi-byte fields of the packed records are compared as values (+field): a reference to
// them could be misaligned.
template <class Record> std::string Format(const Record& record) {
    // A refused row fails the calling test through EXPECT_TRUE, but the possibly partial line is
    // still returned so the following checks can report it.
    std::string line;
    EXPECT_TRUE(FormatRow(record, line));
    return line;
}

TEST(DataFilesCodecs, HeadersListTheQuotedColumnNames) {
    EXPECT_EQ(HeaderLine(DataFile::Subjects),
              W("\"ID\";\"Номер\";\"Име\";\"Мемо\";\"Цв.1\";\"Цв.2\";\"Пълно име\";\"Раздел\";"
                "\"Трудност\""));
    EXPECT_EQ(HeaderLine(DataFile::SubjectGroups), "\"GROUP\";\"CLASS\";\"SUBJECT\"");
    EXPECT_EQ(HeaderLine(DataFile::Classes),
              W("\"ID\";\"Клас\";\"Буква\";\"Символ\";\"Учи\";\"План\""));
    EXPECT_EQ(HeaderLine(DataFile::RoomsTeachers), W("\"Кабинет\";\"Учител\""));
    EXPECT_EQ(HeaderLine(DataFile::RoomsSubjects), W("\"Кабинет\";\"Предмет\""));
    // These three files are written without a header line.
    for (DataFile kind :
         {DataFile::UserHourBlocks, DataFile::ClassGroups, DataFile::ClassGroupsTeachers})
        EXPECT_EQ(HeaderLine(kind), "") << DataFileName(kind);

    // Each grade's name stands above its term-1 column; its term-2 column has no name.
    const std::vector<std::string> plans = SplitFields(HeaderLine(DataFile::PlansHours));
    // Two leading columns, then a term-1 and term-2 pair for each of 12 grades: 2 + 24 = 26
    // fields. Grade g's name sits at 2 + 2(g-1), so grade 12 lands at index 24.
    ASSERT_EQ(plans.size(), 2u + 2 * 12);
    EXPECT_EQ(plans[2], W("\"1 к\""));
    EXPECT_EQ(plans[3], "");
    EXPECT_EQ(plans[24], W("\"12 к\""));
    EXPECT_EQ(plans[25], "");

    // A header read as a row is refused: its first field holds no digit.
    for (int k = 0; k < kDataFileCount; ++k) {
        // Every header is offered to the subject parser, whatever its kind, because only the first
        // field's lack of digits matters.
        const auto kind = static_cast<DataFile>(k);
        SubjectRecord subject;
        // Kinds without a header are skipped.
        if (!HeaderLine(kind).empty()) {
            EXPECT_FALSE(ParseRow(HeaderLine(kind), subject)) << DataFileName(kind);
        }
    }
}

TEST(DataFilesCodecs, SubjectRowsIgnoreBlanksAroundFields) {
    SubjectRecord plain, padded;
    ASSERT_TRUE(ParseRow(W("3;05;Химия;ХИМ"), plain));
    // Spaces and tabs around every field are trimmed, so both rows must produce identical bytes.
    ASSERT_TRUE(ParseRow(W(" 3 ;  05 \t; Химия  ; ХИМ "), padded));
    EXPECT_TRUE(SameBytes(plain, padded));
    EXPECT_EQ(+plain.id, 3);
    EXPECT_STREQ(plain.number, "05");
    EXPECT_EQ(std::string(plain.name), W("Химия"));
    // A missing first colour reads as kNoColour, while a missing second colour reads as 0.
    EXPECT_EQ(+plain.colour, kNoColour);
    EXPECT_EQ(+plain.secondColour, 0u);
}

TEST(DataFilesCodecs, IdentifierMustBeFollowedBySeparator) {
    SubjectRecord subject;
    // "7" has no separator after the id and is refused; "7;" is accepted, with every later field
    // left empty.
    EXPECT_FALSE(ParseRow("7", subject));
    ASSERT_TRUE(ParseRow("7;", subject));
    EXPECT_EQ(+subject.id, 7);
    EXPECT_STREQ(subject.number, "");
    EXPECT_STREQ(subject.name, "");

    struct Case {
        const char* row;
        bool accepted;
    };
    const Case cases[] = {
        {"0;01;x", false}, {"abc;01", false}, {"", false}, {"70000;01", false}, {"65535;01", true}};
    for (const Case& c : cases) EXPECT_EQ(ParseRow(c.row, subject), c.accepted) << c.row;

    StudyPlanRecord plan;
    ClassRecord klass;
    TeacherRecord teacher;
    RoomRecord room;
    ClassGroupRecord group;
    SubjectGroupRecord subjectGroup;
    EXPECT_FALSE(ParseRow("7", plan));
    // Class rows are tried with a four-digit id, but each of these parsers still needs the
    // separator.
    EXPECT_FALSE(ParseRow("1001", klass));
    EXPECT_FALSE(ParseRow("7", teacher));
    EXPECT_FALSE(ParseRow("7", room));
    EXPECT_FALSE(ParseRow("7", group));
    EXPECT_FALSE(ParseRow("7", subjectGroup));
    EXPECT_TRUE(ParseRow("7;", plan));
    EXPECT_TRUE(ParseRow("7;", teacher));
    EXPECT_TRUE(ParseRow("7;", room));
    EXPECT_TRUE(ParseRow("7;", group));
}

TEST(DataFilesCodecs, SubjectFlagsOutOfRangeReadZero) {
    SubjectRecord s;
    // Columns 8 to 13 are section, easy, competence group, abstract, parent subject and special.
    // Easy 2, competence group 3 and special 2 read as 0, while section 9 and abstract 4 are kept.
    ASSERT_TRUE(ParseRow("1;01;a;b;;;c;9;2;3;4;500;2", s));
    EXPECT_EQ(s.section, 9);
    EXPECT_EQ(s.easy, 0);
    EXPECT_EQ(s.competenceGroup, 0);
    EXPECT_EQ(s.abstract, 4);
    EXPECT_EQ(+s.parentSubject, 500);
    EXPECT_EQ(s.special, 0);
    ASSERT_TRUE(ParseRow("1;01;a;b;;;c;;1;2;;;1", s));
    EXPECT_EQ(s.easy, 1);
    EXPECT_EQ(s.competenceGroup, 2);
    EXPECT_EQ(s.special, 1);
}

TEST(DataFilesCodecs, SubjectRowHasThirteenColumns) {
    SubjectRecord s{};
    s.id = 3;
    Put(s.number, "05");
    Put(s.name, "Химия");
    Put(s.abbreviation, "ХИМ");
    // The low byte is red, so 10 | 20<<8 | 30<<16 is written as RGB(10,20,30). The zero second
    // colour and the zero fields give empty columns.
    s.colour = 10 | (20 << 8) | (30 << 16);
    Put(s.fullName, "Химия и опазване на околната среда");
    s.easy = 1;
    EXPECT_EQ(Format(s), W("3;05;Химия;ХИМ;RGB(10,20,30);;Химия и опазване на околната "
                           "среда;;1;;;;"));
    s = {};
    s.id = 1;
    s.colour = kNoColour;
    // Even an all-empty subject keeps all 13 columns: 12 separators.
    EXPECT_EQ(SplitFields(Format(s)).size(), 13u);
    EXPECT_EQ(Format(s), "1;;;;;;;;;;;;");
}

TEST(DataFilesCodecs, PlanHoursRowEndsAtTheLastGradeWithHours) {
    struct Case {
        int grade; // 1-based grade holding hours, 0 = none
        size_t columns;
    };
    // Columns are 2 + 2 × the last grade holding hours. Grade 4 gives 10 and grade 13 gives 28,
    // two past the header's 12 grades; no hours gives just plan and subject.
    const Case cases[] = {{0, 2}, {1, 4}, {4, 10}, {13, 28}};
    for (const Case& c : cases) {
        PlanHoursRecord r{};
        r.plan = 1;
        r.subject = 5;
        if (c.grade > 0) r.term1Hours[c.grade - 1] = 2;
        const std::string line = Format(r);
        EXPECT_EQ(SplitFields(line).size(), c.columns) << line;
        PlanHoursRecord back;
        ASSERT_TRUE(ParseRow(line, back));
        EXPECT_TRUE(SameBytes(back, r)) << line;
    }
    PlanHoursRecord r{};
    r.plan = 1;
    r.subject = 5;
    r.term2Hours[3] = 3;
    r.term1Hours[1] = 1;
    // Term-1 hours of grade 2 go to field 2 + 2·1 = 4, and term-2 hours of grade 4 go to field 2 +
    // 2·3 + 1 = 9. Zero hours between them are empty, and nothing follows the last nonzero field.
    EXPECT_EQ(Format(r), "1;5;;;1;;;;;3");

    PlanHoursRecord refused;
    // A zero plan or an empty subject refuses the row.
    EXPECT_FALSE(ParseRow("0;5;1", refused));
    EXPECT_FALSE(ParseRow("1;;1", refused));
}

TEST(DataFilesCodecs, ClassLetterRule) {
    struct Case {
        std::string field;
        std::string letter;
    };
    const Case cases[] = {
        {W("б"), W("б")}, {W("Б"), W("б")}, {W("  в "), W("в")}, {W("я"), W("я")},
        {W("Я"), W("я")}, {W("й"), W("а")}, {"x", W("а")},       {"", W("а")},
        {"   ", W("а")},  {"\xA8", W("а")}, // Ё
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(1, static_cast<char>(ReadClassLetter(c.field))), c.letter) << c.field;
}

TEST(DataFilesCodecs, ClassRowsTakeTheirIdFromGradeAndLetter) {
    ClassRecord c;
    // The first field (999) is ignored, and the id comes from grade and letter. 10 б gives 1002
    // and 1 р gives 116, which fits grade × 100 plus the letter's place with й skipped.
    ASSERT_TRUE(ParseRow(W("999;10;Б;10 б;1;12;1;5"), c));
    EXPECT_EQ(+c.id, 1002);
    EXPECT_EQ(c.grade, 10);
    EXPECT_EQ(c.letter, L("б"));
    EXPECT_EQ(std::string(c.symbol), W("10 б"));
    EXPECT_EQ(c.shift, 1);
    EXPECT_EQ(+c.homeRoom, 12);
    EXPECT_EQ(c.zeroHoursAllowed, 1);
    EXPECT_EQ(c.freeFirstHoursAllowed, 5);

    // Shift 2, zero-hours flag 2 and free-first-hours 6 are out of range and read as 0;
    // free-first-hours 5 was kept above.
    ASSERT_TRUE(ParseRow(W("1;1;р;;2;;2;6"), c));
    EXPECT_EQ(+c.id, 116);
    EXPECT_EQ(c.shift, 0);
    EXPECT_EQ(c.zeroHoursAllowed, 0);
    EXPECT_EQ(c.freeFirstHoursAllowed, 0);

    // Grades outside 1..13 are refused, and so is a zero first field, even though the id is
    // derived.
    EXPECT_FALSE(ParseRow(W("1;14;а"), c)); // no class key for grade 14
    EXPECT_FALSE(ParseRow(W("1;0;а"), c));
    EXPECT_FALSE(ParseRow(W("0;10;а"), c));

    ClassRecord r{};
    r.id = 1002;
    r.grade = 10;
    r.letter = L("б");
    Put(r.symbol, "10 б");
    r.shift = 1;
    r.freeFirstHoursAllowed = 1;
    r.studyPlan = 4; // kept in memory only
    // The zero home room is written empty, but the zero-hours flag is written as 0. The study plan
    // is not written at all.
    EXPECT_EQ(Format(r), W("1002;10;б;10 б;1;;0;1"));
}

TEST(DataFilesCodecs, ClassHoursRowsClampTheirCodes) {
    struct Case {
        const char* layout;
        uint8_t expected;
    };
    const Case cases[] = {{"0", 0}, {"5", 5}, {"6", 0}, {"8", 0}, {"9", 9}, {"10", 0}};
    for (const Case& c : cases) {
        ClassHoursRecord r;
        // Layout codes 0 to 5 and 9 are kept, while 6, 8 and 10 read as 0. The room-kind code 3
        // and the values in the last two columns read as 0 as well.
        ASSERT_TRUE(ParseRow(std::string("1001;1;5;2;;;;") + c.layout + ";3;7;1", r));
        EXPECT_EQ(r.layout, c.expected) << c.layout;
        EXPECT_EQ(r.roomKind, 0);
        EXPECT_EQ(r.combinedNumber, 0); // derived again after the load
        EXPECT_EQ(r.reserved, 0);
    }
    ClassHoursRecord r;
    ASSERT_TRUE(ParseRow(W("1001;2;5;3;4;2;а, в ,б;1;2"), r));
    EXPECT_EQ(r.block, 2);
    EXPECT_EQ(r.term1Hours, 3);
    EXPECT_EQ(r.term2Hours, 4);
    EXPECT_EQ(r.groups, 2);
    // Combined letters are trimmed and stored in sorted order, whatever order the row lists them
    // in.
    EXPECT_EQ(LetterList(r.combinedLetters), W("а,б,в"));
    EXPECT_EQ(r.roomKind, 2);
    // A zero class or an empty subject column refuses the row.
    EXPECT_FALSE(ParseRow("0;1;5;2", r));
    EXPECT_FALSE(ParseRow("1001;1;;2", r));

    ClassHoursRecord out = sdtest::Hours(1001, 1, 5, 0, 2);
    out.layout = 9;
    out.combinedNumber = 3;
    PutLetters(out.combinedLetters, "аб");
    const std::string line = Format(out);
    // Zero term-1 hours and zero groups are written empty, while room kind 0 is written as 0. The
    // combined number is written even though parsing reads it back as 0, which gives 11 fields
    // with a trailing empty one.
    EXPECT_EQ(line, W("1001;1;5;;2;;а,б;9;0;3;"));
    EXPECT_EQ(SplitFields(line).size(), 11u);
}

TEST(DataFilesCodecs, HourBlockPairsReader) {
    struct Case {
        std::string text;
        std::vector<std::pair<int, int>> pairs;
        // stop is the offset where reading ended: after the last pair's separator and blanks, or 0
        // when the first pair is unusable. Digit-free text between numbers is skipped, as
        // "a1b2c3d4" shows.
        size_t stop; // text.size() when the whole text was read
    };
    const Case cases[] = {
        {"2 x 2, 1 x 1", {{2, 2}, {1, 1}}, 12},
        {"", {}, 0},
        {"   ", {}, 3},
        {"2x2", {{2, 2}}, 3},
        {"2 x 2 , ", {{2, 2}}, 8},
        {"2x2,1x0", {{2, 2}}, 4}, // a size of 0 stops at its pair
        {"0 x 2", {}, 0},
        {"0x2", {}, 0}, // decimal only: a count of 0
        {"3", {}, 0},   // a count without a size
        {"1x1,1x1,1x1,1x1,1x1,1x1", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 20},
        {"300 x 1", {}, 0},
        {"a1b2c3d4", {{1, 2}, {3, 4}}, 8},
    };
    for (const Case& c : cases) {
        uint8_t counts[kHourBlockPairs], sizes[kHourBlockPairs];
        // Counts are filled with 7 first, so the checks prove that every slot past the last pair
        // read is cleared to 0.
        std::fill(std::begin(counts), std::end(counts), 7);
        const size_t stop = ReadHourBlockPairs(c.text, counts, sizes);
        EXPECT_EQ(stop, c.stop) << c.text;
        for (int k = 0; k < kHourBlockPairs; ++k) {
            const bool held = k < static_cast<int>(c.pairs.size());
            EXPECT_EQ(counts[k], held ? c.pairs[k].first : 0) << c.text << " pair " << k;
            EXPECT_EQ(sizes[k], held ? c.pairs[k].second : 0) << c.text << " pair " << k;
        }
    }
    // Pairs whose count or size is 0, such as 0 x 5 and 3 x 0, are left out of the text.
    const uint8_t counts[kHourBlockPairs] = {2, 0, 1, 3, 0};
    const uint8_t sizes[kHourBlockPairs] = {2, 5, 1, 0, 0};
    EXPECT_EQ(FormatHourBlockPairs(counts, sizes), "2 x 2, 1 x 1");

    HourBlockRecord r;
    ASSERT_TRUE(ParseRow("1001;5;2 x 2, 1 x 1", r));
    EXPECT_EQ(Format(r), "1001;5;2 x 2, 1 x 1");
    // A zero subject refuses the row.
    EXPECT_FALSE(ParseRow("1001;0;2 x 2", r));
}

TEST(DataFilesCodecs, TeacherOwnClassRule) {
    struct Case {
        std::string field;
        int grade;
        std::string letter;
    };
    // The field is a grade from 1 to 13, optional blanks, then a letter up to р in either case. "3
    // с" and "3 Я" keep grade 3 with no letter, while й, a comma, a Latin letter or a missing
    // letter clear both.
    const Case cases[] = {
        {W("3 а"), 3, W("а")}, {W("3а"), 3, W("а")},
        {W("3 А"), 3, W("а")}, {W(" 12  р"), 12, W("р")},
        {W("3 с"), 3, ""},     {W("3 Я"), 3, ""},
        {"3 x", 0, ""},        {"3", 0, ""},
        {W("0 а"), 0, ""},     {"", 0, ""},
        {W("14 а"), 0, ""},    {W("3 й"), 0, ""},
        {W("3, а"), 0, ""},
    };
    for (const Case& c : cases) {
        // Both outputs start at 99, so each case proves the reader writes both, even when it
        // refuses.
        uint8_t grade = 99, letter = 99;
        ReadOwnClass(c.field, grade, letter);
        EXPECT_EQ(grade, c.grade) << c.field;
        EXPECT_EQ(letter == 0 ? std::string() : std::string(1, static_cast<char>(letter)), c.letter)
            << c.field;
    }

    TeacherRecord t = sdtest::Teacher("04", "Иван Петров");
    t.id = 4;
    Put(t.abbreviation, "ИП");
    t.primaryTeacher = 1;
    t.ownClassGrade = 3;
    t.ownClassLetter = L("а");
    EXPECT_EQ(Format(t), W("4;04;Иван Петров;ИП;;;1;3 а"));
    t.ownClassLetter = L("с");
    // A letter the reader would drop empties the own-class column, although the primary-teacher
    // flag is still written.
    EXPECT_EQ(Format(t), W("4;04;Иван Петров;ИП;;;1;"));
    t.ownClassLetter = L("а");
    t.ownClassGrade = 0;
    t.primaryTeacher = 0;
    EXPECT_EQ(Format(t), W("4;04;Иван Петров;ИП;;;;"));
}

TEST(DataFilesCodecs, LinkRowsRefuseAndSkipZeroIds) {
    RoomLink link;
    // Both ids must be nonzero, both to parse and to format.
    EXPECT_FALSE(ParseRow("0;5", link));
    EXPECT_FALSE(ParseRow("5;0", link));
    EXPECT_FALSE(ParseRow("5", link));
    ASSERT_TRUE(ParseRow("5;6", link));
    EXPECT_EQ(+link.room, 5);
    EXPECT_EQ(+link.partner, 6);
    std::string line;
    EXPECT_FALSE(FormatRow(RoomLink{0, 6}, line));
    EXPECT_FALSE(FormatRow(RoomLink{5, 0}, line));
    EXPECT_EQ(Format(RoomLink{5, 6}), "5;6");

    ClassGroupTeacherLink teacher;
    // The teacher is optional and reads as 0; only a zero group is refused.
    ASSERT_TRUE(ParseRow("5", teacher));
    EXPECT_EQ(+teacher.teacher, 0);
    EXPECT_FALSE(ParseRow("0;3", teacher));
    EXPECT_EQ(Format(ClassGroupTeacherLink{5, 0}), "5;");

    SubjectGroupRecord group;
    // The class may be empty and reads as 0. A zero subject, or a group number above 255, refuses
    // the row.
    ASSERT_TRUE(ParseRow("3;;7", group));
    EXPECT_EQ(group.group, 3);
    EXPECT_EQ(+group.classId, 0);
    EXPECT_EQ(+group.subject, 7);
    EXPECT_FALSE(ParseRow("3;1001;0", group));
    EXPECT_FALSE(ParseRow("256;1001;7", group)); // the group number is a byte
    // Brace order is class, group, subject, while the row puts the group first, as the header
    // lists.
    EXPECT_EQ(Format(SubjectGroupRecord{0, 3, 7}), "3;;7");
}

TEST(DataFilesCodecs, AssignmentAndCombinedGroupLetters) {
    TeacherHoursRecord a;
    ASSERT_TRUE(ParseRow(W("4;5;8;а, в ,б;1"), a));
    // Assignment letters are sorted, like combined class-hour letters.
    EXPECT_EQ(LetterList(a.letters), W("а,б,в"));
    EXPECT_EQ(a.combined, 1);
    EXPECT_EQ(Format(a), W("4;5;8;а,б,в;1"));
    EXPECT_FALSE(ParseRow(W("4;5;0;а"), a));

    ClassGroupRecord g;
    ASSERT_TRUE(ParseRow(W("2;1;201;9;в,Б,а;3;2;1;2"), g));
    // Class-group letters keep the row's order and are only lowercased; the byte after the last
    // letter is 0.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(g.letters), 3), W("вба"));
    EXPECT_EQ(g.letters[3], 0);
    EXPECT_EQ(Format(g), W("2;1;201;9;в,б,а;3;2;1;2"));
    ClassGroupRecord bare{};
    bare.id = 2;
    // An otherwise empty group still writes all nine columns.
    EXPECT_EQ(Format(bare), "2;;;;;;;;");
}

TEST(DataFilesCodecs, RoomRowHasFiveColumns) {
    RoomRecord r{};
    r.id = 12;
    Put(r.number, "101");
    r.colour = kNoColour;
    r.secondColour = 0x0000FF;
    Put(r.name, "Физика");
    r.morningClass = 1001; // derived, not stored
    // Columns are id, number, first colour, second colour and name. 0x0000FF has red in the low
    // byte, so it prints RGB(255,0,0).
    EXPECT_EQ(Format(r), W("12;101;;RGB(255,0,0);Физика"));
    RoomRecord back;
    // The morning class is not stored, so it must be cleared before the bytes are compared.
    ASSERT_TRUE(ParseRow(Format(r), back));
    r.morningClass = 0;
    EXPECT_TRUE(SameBytes(back, r));
}

// Every record a dialog could store is written and read back to the same bytes (derived
// fields, which no file holds, are zero).
template <class Record> void ExpectRowRoundTrip(const std::vector<Record>& records) {
    // An ASSERT failure here ends only this helper call, not the calling test.
    for (const Record& record : records) {
        std::string line;
        ASSERT_TRUE(FormatRow(record, line));
        Record back;
        ASSERT_TRUE(ParseRow(line, back)) << line;
        EXPECT_TRUE(SameBytes(back, record)) << line;
    }
}

TEST(DataFilesCodecs, RowsRoundTripForEveryRecordKind) {
    SubjectRecord subject{};
    // Values at their limits: id 65535, section 255, quotes inside a text field, and a letter list
    // that fills the field.
    subject.id = 65535;
    Put(subject.number, "9999");
    Put(subject.name, "Инф. технологии");
    Put(subject.abbreviation, "I ЧЕ");
    subject.colour = 0x123456;
    subject.secondColour = 0xFFFFFF;
    Put(subject.fullName, "\"Информационни\" технологии");
    subject.section = 255;
    subject.easy = 1;
    subject.competenceGroup = 2;
    subject.abstract = 1;
    subject.parentSubject = 301;
    subject.special = 1;
    SubjectRecord plainSubject{};
    plainSubject.id = 1;
    plainSubject.colour = kNoColour;
    ExpectRowRoundTrip<SubjectRecord>({subject, plainSubject});

    ExpectRowRoundTrip<SubjectGroupRecord>({{1001, 1, 5}, {0, 255, 65535}});

    StudyPlanRecord plan{};
    plan.id = 2;
    Put(plan.number, "02");
    Put(plan.name, "Общообразователен");
    plan.fromGrade = 1;
    plan.toGrade = 12;
    ExpectRowRoundTrip<StudyPlanRecord>({plan});

    ClassHoursRecord hours = sdtest::Hours(1316, 255, 5, 40);
    hours.groups = 6;
    hours.layout = 3;
    hours.roomKind = 1;
    PutLetters(hours.combinedLetters, "абвгдежзиклмнопр");
    ExpectRowRoundTrip<ClassHoursRecord>({hours});

    HourBlockRecord blocks{1001, 5, {1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}};
    ExpectRowRoundTrip<HourBlockRecord>({blocks});

    TeacherRecord teacher = sdtest::Teacher("12", "Мария Иванова-Петрова");
    teacher.id = 7;
    Put(teacher.abbreviation, "МИП");
    teacher.colour = 0;
    teacher.secondColour = 0x010203;
    teacher.ownClassGrade = 13;
    teacher.ownClassLetter = L("р");
    ExpectRowRoundTrip<TeacherRecord>({teacher});

    ExpectRowRoundTrip<TeacherHoursRecord>({sdtest::Assignment(7, 5, 8, "абв", true)});

    ClassGroupRecord group{};
    group.id = 3;
    group.groupNumber = 9;
    group.subject = 201;
    group.grade = 11;
    PutLetters(group.letters, "ва");
    group.term1Hours = 2;
    group.term2Hours = 3;
    group.layout = 9;
    group.roomKind = 2;
    ExpectRowRoundTrip<ClassGroupRecord>({group});
    ExpectRowRoundTrip<ClassGroupTeacherLink>({{3, 7}, {3, 0}});
    ExpectRowRoundTrip<RoomLink>({{1, 65535}});
}

} // namespace
} // namespace horalis
