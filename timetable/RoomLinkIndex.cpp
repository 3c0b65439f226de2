#include "timetable/RoomLinkIndex.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <bit>

namespace horalis {

namespace {

constexpr int kWords = RoomCandidates::kWords;
constexpr int kMaxRooms = kWords * 64;
constexpr int kMaxLinks = 4096;
constexpr int kMaxPartners = 256;

using RowBits = uint64_t[kWords];

// The room ids of the table with their rows, sorted by id (a duplicated id keeps every row).
struct RoomRows {
    int count = 0;
    uint32_t keys[kMaxRooms]; // id in the high half, row in the low half

    void Take(const RecordTable<RoomRecord>& rooms) {
        count = 0;
        for (int row = 0; row < rooms.Count(); ++row) {
            keys[count++] = (uint32_t{rooms[row].id} << 16) | static_cast<uint32_t>(row);
        }
        std::sort(keys, keys + count);
    }
};

// The links of one kind: sorted keys (room in the high half, partner in the low half) for the
// single questions, and for each linked partner the rows of the rooms linked to it, with the
// rows of the rooms without any link, for the walks. Fixed storage, so that taking the index
// allocates nothing; links or rooms too many for it are read from the tables.
struct LinkSet {
    bool usable = false;
    int count = 0;
    uint32_t keys[kMaxLinks];
    int partnerCount = 0;
    EntityId partners[kMaxPartners];
    uint64_t linkedRows[kMaxPartners][kWords];
    uint64_t unlinkedRows[kWords];

    void Take(const RecordTable<RoomLink>& links, const RoomRows& rooms) {
        usable = links.Count() <= kMaxLinks;
        count = 0;
        partnerCount = 0;
        if (!usable) return;
        for (const RoomLink& link : links) {
            keys[count++] = (uint32_t{link.room} << 16) | link.partner;
        }
        std::sort(keys, keys + count);
        TakeRows(rooms);
    }

    void TakeRows(const RoomRows& rooms) {
        std::fill(std::begin(unlinkedRows), std::end(unlinkedRows), 0);
        for (int row = 0; row < rooms.count; ++row)
            unlinkedRows[row / 64] |= uint64_t{1} << (row % 64);
        for (int i = 0; i < count; ++i) {
            const EntityId partner = static_cast<EntityId>(keys[i] & 0xFFFF);
            if (PartnerAt(partner) >= 0) continue;
            if (partnerCount == kMaxPartners) {
                usable = false;
                return;
            }
            // Kept sorted for the lookups.
            EntityId* end = partners + partnerCount;
            EntityId* at = std::lower_bound(partners, end, partner);
            const int position = static_cast<int>(at - partners);
            std::copy_backward(at, end, end + 1);
            std::copy_backward(linkedRows[position], linkedRows[partnerCount],
                               linkedRows[partnerCount + 1]);
            *at = partner;
            std::fill(std::begin(linkedRows[position]), std::end(linkedRows[position]), 0);
            ++partnerCount;
        }
        for (int i = 0; i < count; ++i) {
            const uint32_t room = keys[i] >> 16;
            const int partner = PartnerAt(static_cast<EntityId>(keys[i] & 0xFFFF));
            const uint32_t* first =
                std::lower_bound(rooms.keys, rooms.keys + rooms.count, room << 16);
            for (const uint32_t* at = first; at != rooms.keys + rooms.count && (*at >> 16) == room;
                 ++at) {
                const uint32_t row = *at & 0xFFFF;
                linkedRows[partner][row / 64] |= uint64_t{1} << (row % 64);
                unlinkedRows[row / 64] &= ~(uint64_t{1} << (row % 64));
            }
        }
    }

    int PartnerAt(EntityId partner) const {
        const EntityId* end = partners + partnerCount;
        const EntityId* at = std::lower_bound(partners, end, partner);
        return at != end && *at == partner ? static_cast<int>(at - partners) : -1;
    }

    // No link of the room at all, or one to the partner.
    bool Accepts(EntityId room, EntityId partner) const {
        const uint32_t key = (uint32_t{room} << 16) | partner;
        const uint32_t* end = keys + count;
        const uint32_t* at = std::lower_bound(keys, end, key);
        if (at != end && *at == key) return true;
        if (at != end && (*at >> 16) == room) return false;
        return at == keys || (*(at - 1) >> 16) != room;
    }

    // Keeps in the first words of rows only those whose links accept the partner.
    void Restrict(EntityId partner, RowBits& rows, int words) const {
        const int at = PartnerAt(partner);
        for (int w = 0; w < words; ++w) {
            rows[w] &= unlinkedRows[w] | (at >= 0 ? linkedRows[at][w] : 0);
        }
    }
};

// The rows of the last walks, by subject and teacher: the exchange tests ask for the same few
// lessons over and over, and restricting the rows costs two bisections and a pass over the
// words. Emptied when a scope begins.
struct WalkCache {
    static constexpr int kEntries = 16;
    bool used[kEntries] = {};
    EntityId subjects[kEntries];
    EntityId teachers[kEntries];
    uint64_t rows[kEntries][kWords];

    static int SlotOf(EntityId subject, EntityId teacher) {
        return static_cast<int>((subject * 31u + teacher) % kEntries);
    }
};

struct LinkIndex {
    int depth = 0;
    WalkCache walks;
    RoomRows rooms;
    int viewCount = 0;
    int viewOfRow[kMaxRooms]; // position in the store's room timetables, -1 when none
    LinkSet subjects;
    LinkSet teachers;
};

thread_local LinkIndex index;

} // namespace

RoomLinkScope::RoomLinkScope() {
    if (index.depth++ > 0) return;
    const SchoolData& data = Data();
    // A room table too long for the rows leaves the walks to the table; the single questions
    // still use the keys.
    index.rooms.count = 0;
    if (data.rooms.Count() <= kMaxRooms) index.rooms.Take(data.rooms);
    const int viewRows = std::min(data.rooms.Count(), kMaxRooms);
    for (int row = 0; row < viewRows; ++row)
        index.viewOfRow[row] = IndexOfRoomTimetable(data.rooms[row].id);
    index.viewCount = viewRows;
    index.subjects.Take(data.roomSubjects, index.rooms);
    index.teachers.Take(data.roomTeachers, index.rooms);
    std::fill(std::begin(index.walks.used), std::end(index.walks.used), false);
}

RoomLinkScope::~RoomLinkScope() {
    --index.depth;
}

bool IndexedSubjectLinksAccept(EntityId room, EntityId subject) {
    if (index.depth > 0 && index.subjects.usable) return index.subjects.Accepts(room, subject);
    return LinksAccept(Data().roomSubjects, room, subject);
}

bool IndexedTeacherLinksAccept(EntityId room, EntityId teacher) {
    if (index.depth > 0 && index.teachers.usable) return index.teachers.Accepts(room, teacher);
    return LinksAccept(Data().roomTeachers, room, teacher);
}

const int* RoomViewPositions(int& rows) {
    rows = index.depth > 0 ? index.viewCount : 0;
    return index.depth > 0 ? index.viewOfRow : nullptr;
}

RoomCandidates::RoomCandidates(EntityId subject, EntityId teacher, int after)
    : row_(after), count_(Data().rooms.Count()) {
    indexed_ = index.depth > 0 && index.subjects.usable && index.teachers.usable &&
               index.rooms.count == count_;
    if (!indexed_) return;
    // Only the words that hold rows of the table; the others stay empty.
    const int words = (count_ + 63) / 64;
    WalkCache& walks = index.walks;
    const int slot = WalkCache::SlotOf(subject, teacher);
    if (walks.used[slot] && walks.subjects[slot] == subject && walks.teachers[slot] == teacher) {
        std::copy(walks.rows[slot], walks.rows[slot] + words, rows_);
        return;
    }
    std::fill(rows_, rows_ + words, ~uint64_t{0});
    index.subjects.Restrict(subject, rows_, words);
    if (teacher != 0) index.teachers.Restrict(teacher, rows_, words);
    walks.used[slot] = true;
    walks.subjects[slot] = subject;
    walks.teachers[slot] = teacher;
    std::copy(rows_, rows_ + words, walks.rows[slot]);
}

int RoomCandidates::Next() {
    if (!indexed_) {
        if (row_ + 1 >= count_) return -1;
        return ++row_;
    }
    for (int row = row_ + 1; row < count_;) {
        const int word = row / 64;
        const uint64_t bits = rows_[word] >> (row % 64);
        if (bits != 0) {
            row_ = row + std::countr_zero(bits);
            return row_ < count_ ? row_ : -1;
        }
        row = (word + 1) * 64;
    }
    row_ = count_;
    return -1;
}

} // namespace horalis
