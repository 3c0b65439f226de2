/*
 * Turns the stored timetables into the lines that the CSV and RTF writers and the print use.
 * ForEachEntity walks the class, teacher or room table in order and, for each entity that has a
 * timetable, LayOut builds one PeriodLines per period of its used range, asking a cell callback
 * for each day's items and spreading them over lines with PutItems. Heading then adds the title.
 * The CSV writer joins cells with ";" and CRLF, and the RTF writer builds one table row per
 * period. The Export commands load the final timetable first; the Write functions use whatever is
 * loaded.
 */
#include "output/TimetableExport.h"

#include "data/AfternoonStart.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "output/RtfWriter.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <functional>
#include <vector>

namespace horalis {

namespace {

// Widths in twips of the RTF label column and of each day column. TimetableRtfBytes turns them
// into cumulative right edges: with 6 days, 350, 1990, 3630, 5270, 6910, 8550, 10190.
constexpr int kLabelColumnWidth = 350; // twips
constexpr int kDayColumnWidth = 1640;

// The function-local static converts the UTF-8 literal to Windows-1251 once, on first use, and
// keeps the returned reference valid for every later call.
const std::string& MorningSuffix() {
    static const std::string text = Utf8ToCp1251(", сутрин");
    return text;
}

const std::string& AfternoonSuffix() {
    static const std::string text = Utf8ToCp1251(", следобед");
    return text;
}

// Spreads the items of one cell over the lines of its period.
void PutItems(PeriodLines& period, int day, const std::vector<std::string>& items) {
    // Lines only grow. A cell with fewer items leaves the extra lines of earlier days in place.
    if (period.lines.size() < items.size()) period.lines.resize(items.size());
    for (size_t line = 0; line < items.size(); ++line) {
        std::vector<std::string>& cells = period.lines[line];
        // Rows are padded with empty texts up to this day so that cells[day] exists even when
        // earlier days put nothing on this line.
        if (static_cast<int>(cells.size()) <= day) cells.resize(static_cast<size_t>(day) + 1);
        cells[static_cast<size_t>(day)] = items[line];
    }
}

// Lays out the written periods of an entity; items(day, period, out) appends one cell's items.
EntityLines LayOut(EntityId id, const PeriodRange& range,
                   const std::function<void(int, int, std::vector<std::string>&)>& items) {
    // With the default range {0, -1} (no lesson in any period) the loop below never runs and the
    // entity has no periods. The CSV and RTF still write its heading and day row.
    EntityLines entity{id, range, {}, {}};
    const int days = WeekDays();
    for (int period = range.first; period <= range.last; ++period) {
        PeriodLines& lines = entity.periods.emplace_back();
        lines.label = PeriodLabel(period);
        for (int day = 0; day < days; ++day) {
            std::vector<std::string> cell;
            items(day, period, cell);
            PutItems(lines, day, cell);
        }
    }
    return entity;
}

// Every part up to the class's largest part count, empty parts included (part 0 alone without
// groups).
EntityLines ClassLines(const ClassTimetable& record, const CellTextOptions& options,
                       bool groups = true) {
    const PeriodRange range = UsedPeriods(record);
    // Every cell gets the same number of parts, so a cell with fewer occupied parts still fills as
    // many lines as the busiest one and the days stay aligned. Example: two content boxes and a
    // largest part count of 2 give 4 lines per period.
    const int parts = groups ? LargestPartCount(record, range) : 1;
    return LayOut(record.classId, range, [&](int day, int period, std::vector<std::string>& out) {
        for (int part = 0; part < parts; ++part) {
            AppendClassPartItems(out, record.slots[day][period], part, options);
        }
    });
}

// The view is passed on so that AppendOccupancyItems picks the teacher order (class, subject,
// room) or the room order (class, teacher, subject). Both timetable kinds are read through
// OccupancyTimetable.
EntityLines OccupancyLines(int view, const OccupancyTimetable& record, int contentMask) {
    return LayOut(
        record.id, UsedPeriods(record), [&](int day, int period, std::vector<std::string>& out) {
            AppendOccupancyItems(out, view, record.cells[day][period], day, period, contentMask);
        });
}

// Calls back with the laid-out timetable of every entity of the view that has a timetable, in
// the order of its table.
void ForEachEntity(const TimetableExportOptions& options, bool fullSubjectNames,
                   const std::function<void(const EntityLines&)>& write) {
    // fitTeacherName stays empty, so exported teacher names are written whole.
    CellTextOptions cellOptions;
    cellOptions.contentMask = options.contentMask;
    cellOptions.fullSubjectNames = fullSubjectNames;
    const SchoolData& data = Data();
    // A view other than 1, 2 or 3 calls write for no entity, which gives an empty export.
    if (options.view == ClassesView) {
        for (const ClassRecord& row : data.classes) {
            if (const ClassTimetable* record = FindClassTimetable(row.id)) {
                write(ClassLines(*record, cellOptions));
            }
        }
    } else if (options.view == TeachersView) {
        for (const TeacherRecord& row : data.teachers) {
            if (const TeacherTimetable* record = FindTeacherTimetable(row.id)) {
                write(OccupancyLines(TeachersView, *record, options.contentMask));
            }
        }
    } else if (options.view == RoomsView) {
        for (const RoomRecord& row : data.rooms) {
            if (const RoomTimetable* record = FindRoomTimetable(row.id)) {
                write(OccupancyLines(RoomsView, *record, options.contentMask));
            }
        }
    }
}

bool StartsInAfternoon(const PeriodRange& range) {
    // An empty range never counts as afternoon, so an entity with no lessons gets no afternoon
    // suffix.
    return !range.Empty() && range.first >= AfternoonStartPeriod();
}

std::string Heading(int view, const EntityLines& entity, bool markTeacherAfternoon) {
    const bool afternoon = StartsInAfternoon(entity.range);
    if (view == ClassesView) {
        // A class's suffix comes from its shift in the class table, not from its used periods. An
        // id missing from the table (at == -1) is taken as morning.
        const int at = FindClass(entity.id);
        const bool shift = at >= 0 && Data().classes[at].shift != 0;
        return ClassText(entity.id) + (shift ? AfternoonSuffix() : MorningSuffix());
    }
    if (view == TeachersView) {
        // Teachers get the afternoon suffix only on request. The RTF writer asks for it; the CSV
        // writer and the print do not.
        return TeacherNumberAndName(entity.id) +
               (markTeacherAfternoon && afternoon ? AfternoonSuffix() : "");
    }
    // Every view other than classes and teachers ends here with the room heading.
    return RoomNumberAndName(entity.id) + (afternoon ? AfternoonSuffix() : "");
}

} // namespace

std::string TimetableHeading(int view, EntityId id, bool markTeacherAfternoon) {
    // A bare entity with only id and range is enough for Heading. An entity without a timetable
    // keeps the empty default range and so never gets an afternoon suffix.
    EntityLines entity;
    entity.id = id;
    if (view == ClassesView) {
        if (const ClassTimetable* record = FindClassTimetable(id))
            entity.range = UsedPeriods(*record);
    } else {
        // Any view but TeachersView looks the id up among the rooms.
        const OccupancyTimetable* record =
            view == TeachersView ? FindTeacherTimetable(id) : FindRoomTimetable(id);
        if (record != nullptr) entity.range = UsedPeriods(*record);
    }
    return Heading(view, entity, markTeacherAfternoon);
}

std::vector<EntityLines> TimetableTexts(const TimetableExportOptions& options) {
    std::vector<EntityLines> entities;
    // Subjects by their short names and no teacher afternoon mark, the same texts the CSV writes.
    ForEachEntity(options, false, [&](const EntityLines& entity) {
        entities.push_back(entity);
        entities.back().heading = Heading(options.view, entity, false);
    });
    return entities;
}

EntityLines OneTimetableText(int view, EntityId id, int contentMask, bool groups) {
    EntityLines entity;
    entity.id = id;
    if (view == ClassesView) {
        CellTextOptions cellOptions;
        cellOptions.contentMask = contentMask;
        if (const ClassTimetable* record = FindClassTimetable(id))
            entity = ClassLines(*record, cellOptions, groups);
    } else {
        const OccupancyTimetable* record =
            view == TeachersView ? FindTeacherTimetable(id) : FindRoomTimetable(id);
        if (record != nullptr) entity = OccupancyLines(view, *record, contentMask);
    }
    entity.heading = Heading(view, entity, false);
    return entity;
}

std::string TimetableCsvBytes(const TimetableExportOptions& options) {
    // Each entity starts with an empty line, its heading in the second column and the day names
    // shifted one column right. The period label is written on the first line of a period only.
    // Example: a period labelled 3 with two lines gives "3;a;b;..." then ";c;d;...".
    std::string out;
    const int days = WeekDays();
    // Lines are written whole, however long they are.
    ForEachEntity(options, false, [&](const EntityLines& entity) {
        out += "\r\n;" + Heading(options.view, entity, false) + "\r\n";
        for (int day = 0; day < days; ++day) out += ";" + DayName(day);
        out += "\r\n";
        for (const PeriodLines& period : entity.periods) {
            for (size_t line = 0; line < period.lines.size(); ++line) {
                if (line == 0) out += std::to_string(period.label);
                for (const std::string& text : period.lines[line]) out += ";" + text;
                out += "\r\n";
            }
        }
    });
    return out;
}

std::string TimetableRtfBytes(const TimetableExportOptions& options) {
    static const std::string title = Utf8ToCp1251("Седмично разписание");
    const int days = WeekDays();
    std::vector<int> edges{kLabelColumnWidth};
    for (int day = 0; day < days; ++day) edges.push_back(edges.back() + kDayColumnWidth);

    RtfWriter rtf;
    rtf.Paragraph(title);
    // Full subject names apply to class timetables only; the other views ignore the option.
    const bool fullNames = options.fullSubjectNames && options.view == ClassesView;
    // Cells are written whole, however long they are.
    ForEachEntity(options, fullNames, [&](const EntityLines& entity) {
        rtf.Paragraph();
        // Here markTeacherAfternoon is true, unlike in the CSV.
        rtf.Paragraph(RtfText(Heading(options.view, entity, true)) + "\r\n");
        rtf.TableStart(edges);
        rtf.HeaderRow();
        rtf.Cell("");
        for (int day = 0; day < days; ++day) rtf.Cell(DayName(day));
        rtf.RowEnd();
        for (const PeriodLines& period : entity.periods) {
            rtf.DataRow();
            rtf.Cell(std::to_string(period.label));
            for (int day = 0; day < days; ++day) {
                std::string cell;
                for (size_t line = 0; line < period.lines.size(); ++line) {
                    // "\par " breaks the lines of one period inside a single table cell, so a
                    // period stays one row however many items it shows.
                    if (line > 0) cell += "\\par ";
                    cell += RtfText(period.lines[line][static_cast<size_t>(day)]);
                }
                rtf.Cell(cell);
            }
            rtf.RowEnd();
        }
        rtf.TableEnd();
    });
    return rtf.Finish();
}

WriteResult WriteTimetableCsv(const std::string& path, const TimetableExportOptions& options) {
    // Writes from the timetable store as it stands, with no load first.
    return WriteFileAtomically(path, TimetableCsvBytes(options));
}

WriteResult WriteTimetableRtf(const std::string& path, const TimetableExportOptions& options) {
    return WriteFileAtomically(path, TimetableRtfBytes(options));
}

WriteResult ExportTimetableCsv(const std::string& path, const TimetableExportOptions& options) {
    // The final timetable is loaded first, so the export shows it whatever was loaded before.
    LoadTimetable(FinalTimetable, false);
    return WriteTimetableCsv(path, options);
}

WriteResult ExportTimetableRtf(const std::string& path, const TimetableExportOptions& options) {
    LoadTimetable(FinalTimetable, false);
    return WriteTimetableRtf(path, options);
}

} // namespace horalis
