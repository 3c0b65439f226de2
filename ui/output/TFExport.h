#pragma once
// The export dialogs: the output file and the outside program that opens it (a spreadsheet for
// CSV, a word processor for RTF), remembered in Export.cfg; TFExportTables adds whose
// timetables and what the cells show. The export commands write the file and start the
// program, or tell that the file was created; a file that could not be written is told.
#include "output/TableExport.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace horalis {

enum class ExportTarget { Excel, Word };

// The request a command fills and the dialog edits.
struct ExportRequest {
    ExportTarget target = ExportTarget::Excel;
    QString outputPath;
    bool startProgram = true;
    QString programPath;
    int view = 1;        // the timetable export only: 1 classes, 2 teachers, 3 rooms
    int contentMask = 1; // the timetable export only
    bool fullSubjectNames = false;
};

class TFExport : public QDialog {
    Q_OBJECT
public:
    // The output path is proposed as the remembered folder of the target and the file name;
    // a program not remembered or missing is offered to be searched for.
    TFExport(ExportTarget target, const QString& fileName, QWidget* owner = nullptr);

    QLineEdit* EditFileName = nullptr;
    QPushButton* BtnFileName = nullptr;
    QCheckBox* ChkStartProgram = nullptr;
    QLabel* LblProgram = nullptr;
    QLineEdit* EditProgram = nullptr;
    QPushButton* BtnProgram = nullptr;
    QPushButton* BtnFind = nullptr;
    QPushButton* BtnSearchProgramFiles = nullptr; // "BtnProgramFiles" in TFExportTables
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    const ExportRequest& Request() const { return request_; }
    // Asks whether to search for an unknown program (on opening); call after construction.
    void OfferSearch();

public Q_SLOTS:
    void ChkStartProgramClick();
    void BtnFileNameClick();
    void BtnProgramClick();
    void BtnFindClick();
    void BtnSearchProgramFilesClick();
    virtual void BtnOkClick();

protected:
    TFExport(ExportTarget target, const QString& fileName, bool tables, QWidget* owner);
    // Checks the fields, creates the output folder when asked; false keeps the dialog open.
    bool CheckAndStore();
    void Search(bool everywhere, bool ask);
    void AddExtraControls(QWidget* extra);

    ExportRequest request_;
    bool tables_ = false;
    QString programFile_; // "Excel.exe" or "WinWord.exe"
};

class TFExportTables : public TFExport {
    Q_OBJECT
public:
    TFExportTables(ExportTarget target, const QString& fileName, QWidget* owner = nullptr);

    QComboBox* CmbTableType = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* ChkFullSubjectNames = nullptr;

public Q_SLOTS:
    void CmbTableTypeChange();
    void BtnOkClick() override;
};

// The export commands. Each opens its dialog, writes the file and starts the program or tells
// that the file was created. False when nothing was written.
bool ExportTable(const TableGrid& grid, ExportTarget target, QWidget* owner);
bool ExportTimetable(ExportTarget target, QWidget* owner);
bool ExportTimetableByDays(QWidget* owner);

// Opens the file with the program (an argument list: blanks in paths are kept), or with the
// desktop's default program for its type when no program is given. False when it could not.
bool OpenWithProgram(const QString& program, const QString& file);
// Tests replace the desktop's default program here.
void SetDesktopOpenHook(std::function<bool(const QString& file)> hook);

} // namespace horalis
