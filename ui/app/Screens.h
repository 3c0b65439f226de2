#pragma once
// The photographs of horalis-screens, by area: each area's file photographs its own windows
// on the demo school the main window has loaded.
#include <QString>

class QWidget;

namespace horalis {

class TFMain;

// Lets pending paints and layouts run.
void Settle();
// Saves the widget's picture as FOLDER/NAME.png and prints the path.
void Photograph(QWidget* widget, const QString& folder, const QString& name);

void PhotographArrangeWindows(TFMain& main, const QString& folder);
void PhotographDataWindows(TFMain& main, const QString& folder);
void PhotographEditorWindows(TFMain& main, const QString& folder);
void PhotographOutputWindows(TFMain& main, const QString& folder);
void PhotographArchiveWindows(TFMain& main, const QString& folder);

} // namespace horalis
