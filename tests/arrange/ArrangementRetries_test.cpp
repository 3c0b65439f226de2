// The retry loop of the arrangement dialog: how many attempts are made, when the settings are
// saved, and that a failure leaves the settings record and "Horalis.cfg" as they were.
#include "ArrangementFixture.h"

#include "arrange/ArrangeWithRetries.h"
#include "optimise/Random.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFolders.h"

#include <cstring>
#include <string>

namespace horalis::testing {
namespace {

class ArrangementRetries : public ArrangementTest {
protected:
    void SetUp() override {
        ArrangementTest::SetUp();
        UseSmallSchool();
        SeedRandom(3);
    }

    // A progress callback that spoils the views of the first `count` attempts just before their
    // consistency check, so those attempts end inconsistent.
    static ArrangementProgress SpoilFirstAttempts(int count, int& checks) {
        return [count, &checks](int kind, int) {
            if (kind != ProgressCheck || ++checks > count) return;
            OccupancyCell& cell = FindTeacherTimetable(kGermanTeacher)->cells[0][15];
            cell.occupant = k5a;
            cell.subject = kGerman;
        };
    }
    // Hours that can never be placed: every attempt ends with hours unplanned.
    static void MakeArrangementImpossible() {
        MakeTeacherUnavailable(kHistoryTeacher);
        Settings().RespectTeacherPreferences = 1;
    }
    static bool SameSettings(const ArrangementSettings& a, const ArrangementSettings& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(ArrangementRetries, SuccessSavesTheChosenSwitches) {
    ArrangementSettings chosen = Settings();
    chosen.UseTeachers = 0; // the dialog always plans teachers
    chosen.RespectRegulation10 = 0;
    chosen.UseRooms = 0;
    int calls = 0;
    const ArrangementOutcome outcome = ArrangeWithRetries(chosen, [&](int, int) { ++calls; });
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.attempts, 1);
    EXPECT_EQ(outcome.unplacedBlocks, 0);
    EXPECT_TRUE(outcome.lastConsistent);
    EXPECT_TRUE(outcome.written);
    EXPECT_GT(calls, 0);

    EXPECT_EQ(Settings().UseTeachers, 1);
    EXPECT_EQ(Settings().RespectRegulation10, 0);
    EXPECT_EQ(Settings().UseRooms, 0);
    EXPECT_EQ(Settings().RespectRoomRestrictions, 0); // goes off with the rooms
    const std::string saved = ReadWholeFile(ArrangementSettingsPath()).value_or("");
    ASSERT_EQ(saved.size(), sizeof(ArrangementSettings));
    EXPECT_EQ(std::memcmp(saved.data(), &Settings(), sizeof(ArrangementSettings)), 0);
    EXPECT_EQ(Timetable().loadedKind, FinalTimetable);
    EXPECT_TRUE(FileExists(TimetableFileName(FinalTimetable)));
}

TEST_F(ArrangementRetries, FailureRestoresTheSettingsAndSavesNothing) {
    MakeArrangementImpossible();
    const ArrangementSettings before = Settings();
    ArrangementSettings chosen = before;
    chosen.RespectIncompatibleSubjects = 0;
    chosen.ExtraRequirementsOn = 0;
    const ArrangementOutcome outcome = ArrangeWithRetries(chosen, {});
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.attempts, kArrangementAttempts);
    EXPECT_GT(outcome.unplacedBlocks, 0);
    EXPECT_TRUE(outcome.lastConsistent);
    EXPECT_TRUE(outcome.written); // nothing failed: the settings were not to be saved
    EXPECT_TRUE(SameSettings(Settings(), before));
    EXPECT_FALSE(FileExists(ArrangementSettingsPath()));
    // The last attempt was consistent: it is the final timetable, in its file as well.
    ExpectAttemptAccounted(outcome.unplacedBlocks, LogText(), "last attempt");
}

// Each inconsistent attempt grants one more, up to ten in all.
TEST_F(ArrangementRetries, InconsistentAttemptsRaiseTheLimit) {
    MakeArrangementImpossible();
    struct Case {
        int spoiled;
        int attempts;
    };
    for (const Case c : {Case{0, 5}, Case{1, 6}, Case{3, 8}, Case{5, 10}, Case{9, 10}}) {
        int checks = 0;
        const ArrangementOutcome outcome =
            ArrangeWithRetries(Settings(), SpoilFirstAttempts(c.spoiled, checks));
        EXPECT_FALSE(outcome.success) << c.spoiled;
        EXPECT_EQ(outcome.attempts, c.attempts) << c.spoiled;
    }
}

TEST_F(ArrangementRetries, EveryAttemptInconsistentLeavesTheStartTimetable) {
    ASSERT_TRUE(WriteFileAtomically(TimetableFileName(FinalTimetable), "earlier"));
    int checks = 0;
    const ArrangementOutcome outcome =
        ArrangeWithRetries(Settings(), SpoilFirstAttempts(99, checks));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.attempts, kMaxArrangementAttempts);
    EXPECT_FALSE(outcome.lastConsistent);
    EXPECT_EQ(Timetable().loadedKind, StartTimetable);
    EXPECT_EQ(ReadWholeFile(TimetableFileName(FinalTimetable)).value_or(""), "earlier");
    EXPECT_FALSE(FileExists(ArrangementSettingsPath()));
}

TEST_F(ArrangementRetries, ConsistentAttemptAfterInconsistentOnesSucceeds) {
    int checks = 0;
    const ArrangementOutcome outcome =
        ArrangeWithRetries(Settings(), SpoilFirstAttempts(2, checks));
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.attempts, 3);
    EXPECT_TRUE(outcome.written);
    ExpectAttemptAccounted(0, LogText(), "third attempt");
}

// An attempt whose files cannot be written is a failed arrangement: the settings go back as for
// any failure, no further attempt is made, and the final timetable file stays as it was.
TEST_F(ArrangementRetries, AFailedWriteIsAFailedArrangement) {
    for (const WriteFault& fault : kWriteFaults) {
        SCOPED_TRACE(fault.name);
        ASSERT_TRUE(WriteFileAtomically(TimetableFileName(FinalTimetable), "earlier"));
        const ArrangementSettings before = Settings();
        ArrangementSettings chosen = before;
        chosen.UseRooms = 0;
        ArrangementOutcome outcome;
        {
            const ScopedFileFault armed(fault.mode, fault.error);
            outcome = ArrangeWithRetries(chosen, {});
        }
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.attempts, 1);
        EXPECT_TRUE(outcome.written.Failed());
        EXPECT_EQ(outcome.written.Reason(), fault.reason);
        EXPECT_TRUE(SameSettings(Settings(), before));
        EXPECT_FALSE(FileExists(ArrangementSettingsPath()));
        if (fault.mode == FileFault::Every) {
            EXPECT_EQ(ReadText(TimetableFileName(FinalTimetable)), "earlier");
        }
    }
}

} // namespace
} // namespace horalis::testing
