#pragma once
// The life of the program: the single-instance guard, the two long-lived windows, the message
// loop.
#include <functional>
#include <string>

namespace horalis {

class TFMain;

// The name of the single-instance guard.
inline constexpr const char* kInstanceGuardName = "HORALIS_MUTEX_NAME";

// A program folder that holds no school yet is offered the demo school at `example` ("" when the
// installation ships none). True when the school was copied; a copy that fails names the file.
bool OfferExampleSchool(const std::string& example, const std::string& programFolder);

// Runs the program and returns its exit code: a second start shows "Програмата вече е
// стартирана." and returns 0 at once; otherwise the main window and the find window are created
// and the message loop runs until the main window closes. afterShow, when given, runs once the
// main window is shown (the screenshot tool drives the window from there).
// When HORALIS_MESSAGE_LOG names a file, messages are appended to it instead of being shown and
// every question is answered with Cancel (unattended runs: tests, screenshots).
int RunHoralis(int& argc, char** argv, const std::function<void(TFMain&)>& afterShow = {});

} // namespace horalis
