/*
 * Runs the export dialogs and the export commands. A command builds a TFExport or TFExportTables
 * from the remembered folder and program of its target. When that program is not found, it offers
 * a search before showing the dialog. On OK, the dialog fills its ExportRequest in place through
 * CheckAndStore (and, in TFExportTables, the BtnOkClick override), so Request() is read only after
 * acceptance. Finish then saves a changed folder or program to the export settings in one write.
 * It calls the command's writer with the output path, and finally opens the file or tells that it
 * was created.
 */
#include "ui/output/TFExport.h"

#include "data/ConfigFiles.h"
#include "output/DayTimetableExport.h"
#include "output/ProgramSearch.h"
#include "output/TimetableExport.h"
#include "platform/Process.h"
#include "timetable/TimetableFiles.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/TFWait.h"
#include "ui/base/WriteFailure.h"
#include "ui/output/OutputWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace horalis {
namespace {

// A function-local static, so the hook exists before any caller sets it. It stays empty, meaning
// the desktop default, until SetDesktopOpenHook fills it.
std::function<bool(const QString&)>& DesktopOpenHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}

bool IsWord(ExportTarget target) {
    return target == ExportTarget::Word;
}

// The remembered folder and program of the target (paths as the file system spells them).
char (&FolderField(ExportTarget target))[260] {
    // Returns a reference into the export settings, so Remember writes straight into them. Word
    // uses exportFolder, while Excel uses secondExportFolder.
    return IsWord(target) ? Export().exportFolder : Export().secondExportFolder;
}

char (&ProgramField(ExportTarget target))[260] {
    return IsWord(target) ? Export().wordProcessorPath : Export().spreadsheetPath;
}

// FixedText turns the fixed 260-byte field into a string. An empty field gives an empty path,
// which later reads as "no program".
QString Remembered(const char (&field)[260]) {
    return QString::fromStdString(FixedText(field));
}

bool ProgramExists(const QString& path) {
    // An empty path is never a program, even though QFileInfo would also reject it.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The search of the office programs: the program folders and below /opt, then (everywhere)
// below the folders where suites unpack themselves.
QString SearchOfficeProgram(ExportTarget target, bool everywhere) {
    // OfficeProgramNames supplies the candidate names; only the kind of program depends on the
    // target.
    const std::vector<std::string> names =
        OfficeProgramNames(IsWord(target) ? OfficeKind::WordProcessor : OfficeKind::Spreadsheet);
    // Each stage runs only while nothing has been found, so a hit in the program folders wins over
    // /opt, and /opt wins over the wider roots.
    std::string found = FindProgram(names, ProgramFolders(), false);
    if (found.empty()) found = FindProgram(names, {"/opt"}, true);
    // The wider roots are searched only for "everywhere", which is the Find button and the offer
    // on opening. HOME adds ~/.local only when the variable is set.
    if (found.empty() && everywhere) {
        std::vector<std::string> roots{"/usr/lib", "/usr/local", "/snap"};
        if (const char* home = std::getenv("HOME")) roots.emplace_back(std::string(home) + "/.local");
        found = FindProgram(names, roots, true);
    }
    return QString::fromStdString(found);
}

// Stores a path into a remembered field when it fits and differs; true when it changed.
bool Remember(char (&field)[260], const QString& path) {
    // Compares the raw bytes, so the same path in another spelling counts as a change.
    const std::string bytes = path.toStdString();
    if (bytes == FixedText(field)) return false;
    // SetFixedText's result is returned, so a path that does not fit gives false, and no settings
    // write follows from it.
    return SetFixedText(field, bytes);
}

} // namespace

// The public form is the plain export dialog (tables false), which TFExportTables does not use.
TFExport::TFExport(ExportTarget target, const QString& fileName, QWidget* owner)
    : TFExport(target, fileName, false, owner) {}

TFExport::TFExport(ExportTarget target, const QString& fileName, bool tables, QWidget* owner)
    : QDialog(owner), tables_(tables) {
    request_.target = target;
    const bool word = IsWord(target);
    // programFile_ only names the program in the label and in the search messages. The search
    // itself uses OfficeProgramNames.
    programFile_ = word ? QStringLiteral("WinWord.exe") : QStringLiteral("Excel.exe");
    const QString application = word ? QStringLiteral("Word") : QStringLiteral("Excel");
    // tables picks the object name and title here. Later it also picks the search question, the
    // folder wording, the BtnSearchProgramFiles object name and whether BtnFind follows the check
    // box.
    if (tables) {
        setObjectName(QStringLiteral("FExportTables"));
        setWindowTitle(QStringLiteral(" Експорт на разписанието в ") + application);
    } else {
        setObjectName(QStringLiteral("FExport"));
        setWindowTitle(QStringLiteral(" Експорт на таблица в ") + application);
    }
    const QString folder = Remembered(FolderField(target));
    // The proposed output is the remembered folder joined with the command's default file name.
    request_.outputPath = QDir(folder).filePath(fileName);
    request_.programPath = Remembered(ProgramField(target));

    EditFileName = new QLineEdit(request_.outputPath, this);
    EditFileName->setObjectName(QStringLiteral("EditFileName"));
    BtnFileName = NewButton("BtnFileName", QStringLiteral("..."), this);
    ChkStartProgram = new QCheckBox(word ? QStringLiteral(" Стартирай Microsoft Word")
                                         : QStringLiteral(" Стартирай Microsoft Excel"), this);
    ChkStartProgram->setObjectName(QStringLiteral("ChkStartProgram"));
    // Starts checked with every program control enabled. ChkStartProgramClick keeps them in step
    // only from the first click on.
    ChkStartProgram->setChecked(true);
    LblProgram = NewLabel(QStringLiteral("Точен път до външната програма (%1)").arg(programFile_), this, "LblProgram");
    EditProgram = new QLineEdit(request_.programPath, this);
    EditProgram->setObjectName(QStringLiteral("EditProgram"));
    BtnProgram = NewButton("BtnProgram", QStringLiteral("..."), this);
    BtnFind = NewButton("BtnFind", QStringLiteral("Търси навсякъде"), this);
    // The object name differs by mode, as the header notes, so lookups by name must use the mode's
    // name.
    BtnSearchProgramFiles = NewButton(tables ? "BtnProgramFiles" : "BtnSearchProgramFiles",
                                      QStringLiteral("Търси в Program Files"), this);
    BtnOk = NewButton("BtnOk", QStringLiteral("OK"), this);
    BtnOk->setDefault(true);
    BtnCancel = NewButton("BtnCancel", QStringLiteral("Отказ"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(NewLabel(QStringLiteral("Изходен текстов файл"), this), 0, 0, 1, 2);
    grid->addWidget(EditFileName, 1, 0);
    grid->addWidget(BtnFileName, 1, 1);
    grid->addWidget(ChkStartProgram, 2, 0, 1, 2);
    grid->addWidget(LblProgram, 3, 0, 1, 2);
    grid->addWidget(EditProgram, 4, 0);
    grid->addWidget(BtnProgram, 4, 1);
    auto* searches = new QHBoxLayout;
    searches->addWidget(BtnFind);
    searches->addWidget(BtnSearchProgramFiles);
    searches->addStretch(1);
    grid->addLayout(searches, 5, 0, 1, 2);
    grid->setColumnMinimumWidth(0, 380);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(ChkStartProgram, &QCheckBox::clicked, this, &TFExport::ChkStartProgramClick);
    connect(BtnFileName, &QPushButton::clicked, this, &TFExport::BtnFileNameClick);
    connect(BtnProgram, &QPushButton::clicked, this, &TFExport::BtnProgramClick);
    connect(BtnFind, &QPushButton::clicked, this, &TFExport::BtnFindClick);
    connect(BtnSearchProgramFiles, &QPushButton::clicked, this, &TFExport::BtnSearchProgramFilesClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFExport::BtnOkClick);
    // Cancel rejects without touching request_, so the command's RunDialog returns false and
    // nothing is written.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFExport::AddExtraControls(QWidget* extra) {
    // Relies on the constructor having set a QVBoxLayout on the dialog. Index 0 puts the extra
    // controls above the file and program grid.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, extra);
}

void TFExport::OfferSearch() {
    // A remembered program that still exists asks nothing. An empty or vanished one leads to the
    // question.
    if (ProgramExists(request_.programPath)) return;
    const QStringList question =
        tables_ ? QStringList{QStringLiteral("Местоположението на файла %1 е неизвестно.").arg(programFile_),
                              QStringLiteral("Искате ли да го потърсим автоматично?")}
                : QStringList{QStringLiteral("Местоположението на файла %1 е неизвестно.").arg(programFile_),
                              QStringLiteral("Искате ли да го потърсим?")};
    if (!ShowMessage(MessageKind::Question, question, {}, this)) return;
    // The offer searches everywhere but does not move focus, since it runs before the dialog is
    // shown.
    Search(true, false);
}

void TFExport::Search(bool everywhere, bool focus) {
    // The busy box covers the whole search, which can walk large trees below /usr/lib or /snap.
    ShowBusyBox(this, {}, QStringLiteral("Търсене на %1...").arg(programFile_));
    const QString found = SearchOfficeProgram(request_.target, everywhere);
    HideBusyBox();
    // A failed search leaves the edit and the remembered program as they were.
    if (found.isEmpty()) return;
    request_.programPath = found;
    EditProgram->setText(found);
    // The found program is remembered at once, not only on OK. The settings file is written only
    // when the stored bytes changed.
    if (Remember(ProgramField(request_.target), found))
        WriteSettingsOrTell(&WriteExportSettings, kExportFile, this);
    if (focus) EditProgram->setFocus();
}

void TFExport::ChkStartProgramClick() {
    const bool start = ChkStartProgram->isChecked();
    LblProgram->setEnabled(start);
    EditProgram->setEnabled(start);
    BtnProgram->setEnabled(start);
    // In tables mode BtnFind stays enabled whatever the check box says.
    if (!tables_) BtnFind->setEnabled(start);
}

void TFExport::BtnFileNameClick() {
    const bool word = IsWord(request_.target);
    // The dialog opens in the folder of the current text. The first filter matches the target: RTF
    // for Word, CSV for Excel.
    QFileDialog dialog(this, {}, QFileInfo(EditFileName->text()).absolutePath(),
                       word ? QStringLiteral("RTF файлове (*.rtf);;Всички файлове (*)")
                            : QStringLiteral("CSV файлове (*.csv);;Всички файлове (*)"));
    dialog.setObjectName(QStringLiteral("OutputFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(EditFileName->text());
    if (ExecDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditFileName->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void TFExport::BtnProgramClick() {
    QFileDialog dialog(this, {}, QFileInfo(EditProgram->text()).absolutePath(),
                       QStringLiteral("Изпълними файлове (*)"));
    dialog.setObjectName(QStringLiteral("ProgramFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Only programs are listed.
    dialog.setFilter(QDir::AllDirs | QDir::Executable | QDir::Files | QDir::NoDotAndDotDot);
    if (ExecDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditProgram->setText(dialog.selectedFiles().first());
}

void TFExport::BtnFindClick() {
    Search(true, true);
}

void TFExport::BtnSearchProgramFilesClick() {
    Search(false, true);
}

bool TFExport::CheckAndStore() {
    // The output path is trimmed, so one made only of blanks counts as empty and keeps the dialog
    // open.
    const QString output = EditFileName->text().trimmed();
    if (output.isEmpty()) {
        ShowFieldMessage(FieldProblem::MustBeFilled, QStringLiteral("Изходен текстов файл"), EditFileName);
        return false;
    }
    request_.outputPath = output;
    request_.startProgram = ChkStartProgram->isChecked();
    const QString program = EditProgram->text().trimmed();
    // An empty program means the desktop's default program for the file's type.
    if (ProgramExists(program) || program.isEmpty()) {
        request_.programPath = program;
    } else if (request_.startProgram) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Файлът"), program, QStringLiteral("не е открит.")}, {}, this);
        FocusControl(EditProgram);
        return false;
    }
    // The folder is taken from the output path, relative to the current directory when the path is
    // relative.
    const QString folder = QFileInfo(output).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        const QString first = tables_ ? QStringLiteral("Папката %1").arg(folder)
                                      : QStringLiteral("Директорията %1").arg(folder);
        if (!ShowMessage(MessageKind::Question,
                         {first, QStringLiteral("не съществува."), QStringLiteral("Искате ли да я създадем?")},
                         {}, this))
            return false;
        std::error_code error;
        // The error_code overload does not throw. Success is judged by checking the folder again,
        // not by error.
        std::filesystem::create_directories(folder.toStdString(), error);
        if (!QFileInfo(folder).isDir()) {
            // Told in both dialogs: the folder could not be made.
            ShowMessage(MessageKind::Error, {QStringLiteral("Грешка при създаване на папка"), folder}, {}, this);
            return false;
        }
    }
    return true;
}

void TFExport::BtnOkClick() {
    // accept() only after the checks pass, so a refused field keeps the dialog open with its
    // values.
    if (CheckAndStore()) accept();
}

TFExportTables::TFExportTables(ExportTarget target, const QString& fileName, QWidget* owner)
    : TFExport(target, fileName, true, owner) {
    auto* extra = new QWidget(this);
    // The extra controls sit in their own widget, which AddExtraControls puts above the base grid.
    CmbTableType = NewCombo("CmbTableType", extra);
    CmbTableType->addItems(TableTypeItems());
    auto* boxes = new QGroupBox(QStringLiteral("Съдържание"), extra);
    auto* boxesLayout = new QVBoxLayout(boxes);
    QCheckBox** checks[] = {&Check1, &Check2, &Check3};
    const char* names[] = {"Check1", "Check2", "Check3"};
    for (int i = 0; i < 3; ++i) {
        *checks[i] = new QCheckBox(boxes);
        (*checks[i])->setObjectName(QString::fromLatin1(names[i]));
        boxesLayout->addWidget(*checks[i]);
    }
    // Check1 starts checked, so the default mask is 1, matching ExportRequest's contentMask.
    Check1->setChecked(true);
    ChkFullSubjectNames = new QCheckBox(QStringLiteral(" Пълни имена на предметите"), extra);
    ChkFullSubjectNames->setObjectName(QStringLiteral("ChkFullSubjectNames"));
    // Full subject names are offered for Word only. For Excel the box stays hidden and
    // fullSubjectNames stays false.
    ChkFullSubjectNames->setVisible(IsWord(target));
    auto* extraLayout = new QGridLayout(extra);
    extraLayout->setContentsMargins(0, 0, 0, 0);
    extraLayout->addWidget(NewLabel(QStringLiteral("Разписание на"), extra), 0, 0);
    extraLayout->addWidget(CmbTableType, 0, 1);
    extraLayout->addWidget(boxes, 1, 0, 1, 2);
    extraLayout->addWidget(ChkFullSubjectNames, 2, 0, 1, 2);
    AddExtraControls(extra);
    connect(CmbTableType, &QComboBox::currentIndexChanged, this, &TFExportTables::CmbTableTypeChange);
    // Called once by hand so the check boxes get their captions before the combo is first changed.
    CmbTableTypeChange();
}

void TFExportTables::CmbTableTypeChange() {
    // The view number is the combo index plus one. For example, index 1 gives view 2, which
    // ExportRequest lists as teachers.
    const int view = CmbTableType->currentIndex() + 1;
    const QStringList captions = ContentCaptions(view);
    // Captions are indexed 0 to 2 and need at least three entries.
    Check1->setText(captions[0]);
    Check2->setText(captions[1]);
    Check3->setText(captions[2]);
    // Full subject names apply to the class timetables only.
    ChkFullSubjectNames->setEnabled(view == 1);
}

void TFExportTables::BtnOkClick() {
    // view and contentMask are stored before the base checks. A refused field leaves them set, but
    // the dialog stays open.
    request_.view = CmbTableType->currentIndex() + 1;
    // Each box adds its own bit. For example, Check1 and Check3 checked give 1 | 4 = 5.
    request_.contentMask = (Check1->isChecked() ? 1 : 0) | (Check2->isChecked() ? 2 : 0) |
                           (Check3->isChecked() ? 4 : 0);
    // Hidden (Excel) or disabled (not view 1) leaves fullSubjectNames at its previous value.
    if (ChkFullSubjectNames->isVisible() && ChkFullSubjectNames->isEnabled())
        request_.fullSubjectNames = ChkFullSubjectNames->isChecked();
    TFExport::BtnOkClick();
}

// ---- The commands ----

bool OpenWithProgram(const QString& program, const QString& file) {
    // An empty program means the desktop's default. A set hook replaces QDesktopServices.
    if (program.isEmpty()) {
        if (DesktopOpenHook()) return DesktopOpenHook()(file);
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
    // The file goes as a single argument, so blanks in its path need no quoting.
    return StartProcess(program.toStdString(), {file.toStdString()});
}

void SetDesktopOpenHook(std::function<bool(const QString& file)> hook) {
    // An empty function clears the hook, since OpenWithProgram tests it for emptiness.
    DesktopOpenHook() = std::move(hook);
}

namespace {

// After the dialog: the remembered folder and program, then the file, then the program or the
// message. write gives false when the file could not be written.
bool Finish(TFExport& dialog, const std::function<WriteResult(const std::string&)>& write, QWidget* owner) {
    // Request() is the dialog's own request, so Finish reads what CheckAndStore left.
    const ExportRequest& request = dialog.Request();
    bool changed = false;
    const QString folder = QFileInfo(request.outputPath).absolutePath();
    // A folder is remembered only when it exists and differs from the stored one.
    if (!folder.isEmpty() && folder != Remembered(FolderField(request.target)) && QFileInfo(folder).isDir())
        changed |= Remember(FolderField(request.target), folder);
    // An empty program is stored too, clearing the remembered one. A missing one leaves it as it
    // was.
    if (ProgramExists(request.programPath) || request.programPath.isEmpty())
        changed |= Remember(ProgramField(request.target), request.programPath);
    // Both fields share one settings write, made before the file is written, so the choices are
    // kept even if writing fails.
    if (changed) WriteSettingsOrTell(&WriteExportSettings, kExportFile, owner);

    // A failed write is the only case that returns false once the dialog was accepted.
    if (!write(request.outputPath.toStdString())) {
        ShowWriteFailure(owner, request.outputPath);
        return false;
    }
    if (request.startProgram) {
        if (OpenWithProgram(request.programPath, request.outputPath)) return true;
        // A program that will not start is reported by its path, or by the file when the desktop
        // default failed. The file exists either way, so the information message still follows and
        // the result is true.
        ShowMessage(MessageKind::Error,
                    {QStringLiteral("Програмата не може да бъде стартирана."),
                     request.programPath.isEmpty() ? request.outputPath : request.programPath},
                    {}, owner);
    }
    ShowMessage(MessageKind::Information, {QStringLiteral("Създаден е файл"), request.outputPath}, {}, owner);
    return true;
}

bool RunDialog(TFExport& dialog) {
    // The search offer runs before exec, so its question appears before the dialog.
    dialog.OfferSearch();
    return ExecDialog(dialog) == QDialog::Accepted;
}

} // namespace

bool ExportTable(const TableGrid& grid, ExportTarget target, QWidget* owner) {
    // The default file name follows the target: the RTF name for Word, the CSV name for Excel.
    TFExport dialog(target, QString::fromLatin1(IsWord(target) ? kGridRtfFile : kGridCsvFile), owner);
    if (!RunDialog(dialog)) return false;
    // The writer captures grid by reference, and grid outlives the call since Finish runs inside
    // this function.
    return Finish(dialog, [&](const std::string& path) {
        return IsWord(target) ? WriteTableRtf(path, grid) : WriteTableCsv(path, grid);
    }, owner);
}

bool ExportTimetable(ExportTarget target, QWidget* owner) {
    // The timetable is loaded before the dialog is built.
    LoadTimetable(FinalTimetable, false);
    TFExportTables dialog(target, QString::fromLatin1(IsWord(target) ? kTimetableRtfFile : kTimetableCsvFile),
                          owner);
    if (!RunDialog(dialog)) return false;
    // The options are copied from the accepted request, so the writer sees the last OK's choices.
    TimetableExportOptions options;
    options.view = dialog.Request().view;
    options.contentMask = dialog.Request().contentMask;
    options.fullSubjectNames = dialog.Request().fullSubjectNames;
    return Finish(dialog, [&](const std::string& path) {
        return IsWord(target) ? ExportTimetableRtf(path, options) : ExportTimetableCsv(path, options);
    }, owner);
}

bool ExportTimetableByDays(QWidget* owner) {
    // The day timetable goes to CSV only, so the target is fixed to Excel and its remembered
    // folder and program.
    TFExport dialog(ExportTarget::Excel, QString::fromLatin1(kDayTimetableCsvFile), owner);
    if (!RunDialog(dialog)) return false;
    return Finish(dialog, [](const std::string& path) -> WriteResult { return ExportDayTimetableCsv(path); }, owner);
}

} // namespace horalis
