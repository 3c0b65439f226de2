/*
 * Builds the Windows-1251 lines shown after a variant is stored, restored or deleted. Fixed texts
 * are written here in UTF-8 and pass through T, and paths pass through Utf8ToCp1251, so every
 * returned line has one encoding. ArchiveFailureLines puts a failure together in a fixed order:
 * the action's headline, StepText's description of the step, the failing path, FileErrorText's
 * reason, then extra lines for a leftover folder or a failed put-back.
 */
#include "archive/ArchiveTexts.h"

#include "platform/Codec1251.h"

#include <cerrno>

namespace horalis {
namespace {

std::string T(const char* utf8) { return Utf8ToCp1251(utf8); }

// Keeps what follows the last '/'. For a path with no '/', npos plus one wraps to 0, so the whole
// path comes back.
std::string FolderNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Done has no text. ArchiveFailureLines never asks for it, because it returns early on a success.
const char* StepText(ArchiveStep step) {
    switch (step) {
    case ArchiveStep::FolderExists: return "Папката вече съществува:";
    case ArchiveStep::CreateFolder: return "Папката не може да бъде създадена:";
    case ArchiveStep::WriteDescription: return "Описанието не може да бъде записано:";
    case ArchiveStep::CopyFile: return "Файлът не може да бъде копиран:";
    case ArchiveStep::FolderMissing: return "Папката на варианта не съществува:";
    case ArchiveStep::StoreCurrent: return "Текущите данни не могат да бъдат записани в архива:";
    case ArchiveStep::MoveIntoPlace: return "Файлът не може да бъде заместен:";
    case ArchiveStep::PutBack: return "Файлът не може да бъде върнат:";
    case ArchiveStep::RemoveFile: return "Файлът не може да бъде изтрит:";
    case ArchiveStep::Done: break;
    }
    return "";
}

} // namespace

std::vector<std::string> StoredLines(const std::string& folder) {
    return {T("Текущите данни са записани"), T("успешно в папката"), Utf8ToCp1251(folder)};
}

std::vector<std::string> RestoredLines(const std::string& safetyFolder) {
    return {T("Данните са копирани успешно."),
            T("Предишните данни са записани в ") + Utf8ToCp1251(FolderNameOf(safetyFolder)) +
                "."};
}

std::string FileErrorText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return T("Няма достатъчно място на диска.");
    case EACCES:
    case EPERM: return T("Достъпът е отказан.");
    case EROFS: return T("Дискът е защитен срещу запис.");
    case ENOENT: return T("Файлът не съществува.");
    case EEXIST: return T("Вече съществува такава папка.");
    case EIO: return T("Грешка при четене или запис на диска.");
    case ENOTEMPTY: return T("Папката не е празна.");
    default: break;
    }
    // Error numbers not listed above take this numeric form, e.g. 123 gives "Системна грешка
    // 123.".
    return T("Системна грешка ") + std::to_string(error) + ".";
}

std::vector<std::string> ArchiveFailureLines(ArchiveAction action, const ArchiveOutcome& outcome) {
    if (outcome.Ok()) return {};
    std::vector<std::string> lines;
    switch (action) {
    case ArchiveAction::Store: lines.push_back(T("Данните не са записани в архива.")); break;
    case ArchiveAction::Restore:
        lines.push_back(outcome.step == ArchiveStep::PutBack
                            ? T("Данните са възстановени частично.")
                            : T("Данните не са възстановени."));
        // PutBack already reports a partial restore, and FolderMissing stops before anything
        // starts. Every other restore step leaves the current files as they were, either untouched
        // or fully put back.
        if (outcome.step != ArchiveStep::PutBack && outcome.step != ArchiveStep::FolderMissing)
            lines.push_back(T("Текущите данни са без промяна."));
        break;
    case ArchiveAction::Delete: lines.push_back(T("Архивният вариант не е изтрит.")); break;
    }
    lines.push_back(T(StepText(outcome.step)));
    lines.push_back(Utf8ToCp1251(outcome.path));
    // For these two steps the error stored by the caller only restates what the step text already
    // says, so no reason line is added.
    if (outcome.step != ArchiveStep::FolderMissing && outcome.step != ArchiveStep::FolderExists)
        lines.push_back(FileErrorText(outcome.error));
    if (outcome.leftover)
        lines.push_back(T("Непълната папка на варианта не можа да бъде изтрита."));
    // Here outcome.folder is the variant stored before the restore, which holds the earlier state
    // the user needs to recover.
    if (outcome.step == ArchiveStep::PutBack)
        lines.push_back(T("Предишните данни са в ") + Utf8ToCp1251(FolderNameOf(outcome.folder)) +
                        ".");
    return lines;
}

std::string NoVariantsText() { return T("Няма записани данни."); }

} // namespace horalis
