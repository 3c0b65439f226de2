#pragma once
// The installer's only window: the target folder, the install and cancel buttons and the status
// of the running installation.
#include "setup/Unpacker.h"
#include "ui/base/MessageBox.h"

#include <QWidget>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace horalis::setup {

// The title of every message of the installer.
QString MessageCaption();

class TFMain : public QWidget {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
    ~TFMain() override;

    // The temporary folder of the last installation attempt (empty before the first).
    const std::string& TemporaryFolder() const { return temporaryFolder_; }

public slots:
    void BtnBrowseClick();
    void BtnInstallClick();
    void BtnCancelClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Outcome { Stay, CloseWindow };

    Outcome Install();
    bool PrepareTargetFolder(std::string& target);
    bool CreateFolders(const std::string& target);
    bool CopyArchives(const std::string& source);
    bool UnpackArchives();
    bool MoveUnpackedFiles(const std::string& from, const std::string& to, bool topLevel);
    void CopyForms(const std::string& source, const std::string& target);
    void CreateShortcut(const std::string& target, const QString& program);

    bool Say(MessageKind kind, const QStringList& lines);
    void CopyFailed(const std::string& path);
    void FormClose();
    void ShowStep(const QString& step);
    void ShowFile(const std::string& name, const std::string& folder);
    void SetBusy(bool busy);

    QLabel* LblFolder = nullptr;
    QLineEdit* EditFolder = nullptr;
    QPushButton* BtnBrowse = nullptr;
    QPushButton* BtnInstall = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* LblStatus1 = nullptr; // the step
    QLabel* LblStatus2 = nullptr; // the file
    QLabel* LblStatus3 = nullptr; // the folder it comes from or goes to

    std::unique_ptr<Unpacker> unpacker_;
    std::string temporaryFolder_;
    bool existingFolder_ = false;
    bool busy_ = false;
};

} // namespace horalis::setup
