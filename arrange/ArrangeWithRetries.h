#pragma once
// The arrangement as the dialog "Начално автоматично подреждане" runs it: the chosen switches
// go into the settings record, attempts are made until one places every block in a consistent
// store (five attempts, raised by one for each inconsistent attempt up to ten), and the record
// is saved on success or put back as it was on failure. An attempt whose files cannot be written
// is a failure too.
#include "arrange/InitialArrangement.h"
#include "data/ArrangementSettings.h"

#include <atomic>
#include <string>
#include <vector>

namespace horalis {

constexpr int kArrangementAttempts = 5;     // attempts when every attempt is consistent
constexpr int kMaxArrangementAttempts = 10; // each inconsistent attempt adds one, up to this

struct ArrangementOutcome {
    bool success = false;        // an attempt placed every block in a consistent store
    int attempts = 0;            // attempts run
    int unplacedBlocks = 0;      // blocks the last attempt left unplaced (listed in the log)
    bool lastConsistent = false; // the last attempt was stored as the final timetable
    // The first failed write: of an attempt's log, final timetable or snapshot (the arrangement
    // then failed and stopped: another attempt would meet the same disk), or of "Horalis.cfg"
    // after a success.
    WriteResult written;
    bool settingsSaved = false; // "Horalis.cfg" was written (success only)
    bool interrupted = false;   // stop was asked for: no attempt began after that
    // When every attempt ended inconsistent: the cause found in the data, as the lines of the
    // data check's section (Windows-1251, heading first); also appended to the log. Empty when
    // an attempt was consistent or no cause was found.
    std::vector<std::string> inconsistencyCause;
};

// chosen: the settings record with the dialog's switches; UseTeachers is always taken as on, and
// the room restrictions go off with UseRooms. On success the record stays and is saved to
// "Horalis.cfg"; on failure the record is put back exactly as it was before the call and nothing
// is saved. The final timetable is the last consistent attempt (stored in its file), or, when
// the last attempt was inconsistent, the start timetable is left loaded.
// stop, when given, is looked at before each attempt: once it is set no further attempt begins
// and the outcome is a failure with interrupted set (the record is put back).
ArrangementOutcome ArrangeWithRetries(const ArrangementSettings& chosen,
                                      const ArrangementProgress& progress,
                                      const std::atomic<bool>* stop = nullptr);

} // namespace horalis
