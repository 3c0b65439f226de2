#pragma once
// The import from the school-administration product: its two programs in the program folder's
// "Scolmar" folder, the importer started with the running program's path.
#include <string>

class QWidget;

namespace horalis {

// The path of an outside program of the folder: the native name when that file exists, else
// the name with ".exe"; empty when neither exists. missing gets the path looked for last.
std::string FindOutsideProgram(const std::string& folder, const std::string& name,
                               std::string& missing);

// Checks for "VudareRazazo" and then "Importer" (a missing one gives "Липсващ файл" with its
// path) and starts the importer with the program's own path. True when it was started; the
// caller then closes the main window.
bool StartScolmarImport(const std::string& ownPath, QWidget* owner = nullptr);

} // namespace horalis
