#pragma once
// The one message of a file that could not be written: "Грешка при запис на файла.", then the
// file's path and the system's reason when they are known. What is in memory stays, so the user
// can free space and save again; no success message follows it.
#include "platform/WriteResult.h"

#include <QString>

#include <string>

class QWidget;

namespace horalis {

void ShowWriteFailure(QWidget* owner, const QString& path = {}, const QString& reason = {});
// The same for a path in the program's own form and an errno value (0: reason unknown).
void ShowWriteFailure(QWidget* owner, const std::string& path, int error);
// The same for a failed write result (its path and its system error or refusal reason).
void ShowWriteFailure(QWidget* owner, const WriteResult& failure);

} // namespace horalis
