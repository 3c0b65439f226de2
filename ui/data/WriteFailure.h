#pragma once
// The message of a data file that could not be written: what is in memory stays, so the user
// can free space and try again.
class QWidget;

namespace horalis {

void ShowWriteFailure(QWidget* owner = nullptr);

} // namespace horalis
