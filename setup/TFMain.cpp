/*
 * Implements the installer window. BtnInstallClick runs Install, which goes through fixed steps in
 * order: obtain the unpacker, check or create the target folder, and create a fresh temporary
 * folder and the fixed subfolders. It then copies the source folder's zip archives into the
 * temporary folder, unpacks them there, and moves the results into the target. Last it copies the
 * HTML forms, creates the desktop launcher and offers to start the program. Each step reports its
 * own error, and Install's Outcome decides whether the window stays for another attempt or closes;
 * closing removes the temporary folder.
 */
#include "setup/TFMain.h"

#include "platform/Clock.h"
#include "platform/Files.h"
#include "setup/DesktopLink.h"
#include "setup/InstallFiles.h"
#include "setup/SetupEnvironment.h"
#include "ui/base/MessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis::setup {
namespace {

const QString kProductName = QStringLiteral("Ambrel Vorlane");
const QString kCannotInstall = QStringLiteral("Продуктът не може да се инсталира.");
constexpr unsigned kFilePauseMs = 50;
constexpr unsigned kFolderRemovalPauseMs = 100;

QString Text(const std::string& path) {
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(path);
}

// The product's program in the target folder: the native "Vorlane" when the archives brought
// one, else "Vorlane.exe".
QString ProductProgram(const std::string& target) {
    // The native file is preferred. The fallback name is returned without checking whether that
    // file exists.
    std::string native = JoinPath(target, "Vorlane");
    return Text(FileExists(native) ? native : JoinPath(target, "Vorlane.exe"));
}

QPixmap Picture() {
    // A 120 by 220 pixel gradient, with the product title in white wrapped inside an 8-pixel
    // margin, stands beside the form.
    QPixmap pixmap(120, 220);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    gradient.setColorAt(1, QColor(0x9c, 0xc3, 0xe6));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(pixmap.rect().adjusted(8, 8, -8, -8),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, kProductName);
    return pixmap;
}

} // namespace

QString MessageCaption() {
    return QStringLiteral(" Инсталиране");
}

TFMain::TFMain(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral(" Инсталиране на ") + kProductName);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImgPicture"));
    picture->setPixmap(Picture());
    picture->setAlignment(Qt::AlignTop);

    auto* explanation = new QLabel(
        QStringLiteral("Моля, въведете името на папката, в която искате да инсталирате\n"
                       "продукта. Инсталацията не променя настройките на операционната система,\n"
                       "така че ако по-късно решите да деинсталирате, можете просто да изтриете\n"
                       "папката заедно с нейното съдържание."),
        this);
    explanation->setObjectName(QStringLiteral("LblExplanation"));

    LblFolder = new QLabel(QStringLiteral("Папка"), this);
    EditFolder = new QLineEdit(DefaultTargetFolder(), this);
    EditFolder->setMaxLength(259);
    LblFolder->setBuddy(EditFolder);
    BtnBrowse = new QPushButton(QStringLiteral("..."), this);
    BtnBrowse->setFixedWidth(32);
    BtnInstall = new QPushButton(QStringLiteral("Инсталиране"), this);
    BtnInstall->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    LblStatus1 = new QLabel(this);
    LblStatus2 = new QLabel(this);
    LblStatus3 = new QLabel(this);
    LblFolder->setObjectName(QStringLiteral("LblFolder"));
    EditFolder->setObjectName(QStringLiteral("EditFolder"));
    BtnBrowse->setObjectName(QStringLiteral("BtnBrowse"));
    BtnInstall->setObjectName(QStringLiteral("BtnInstall"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    LblStatus1->setObjectName(QStringLiteral("LblStatus1"));
    LblStatus2->setObjectName(QStringLiteral("LblStatus2"));
    LblStatus3->setObjectName(QStringLiteral("LblStatus3"));

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(LblFolder);
    folderRow->addWidget(EditFolder, 1);
    folderRow->addWidget(BtnBrowse);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(BtnInstall);
    buttonRow->addWidget(BtnCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(explanation);
    right->addSpacing(12);
    right->addLayout(folderRow);
    right->addSpacing(8);
    right->addWidget(LblStatus1);
    right->addWidget(LblStatus2);
    right->addWidget(LblStatus3);
    right->addStretch(1);
    right->addLayout(buttonRow);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);

    connect(BtnBrowse, &QPushButton::clicked, this, &TFMain::BtnBrowseClick);
    connect(BtnInstall, &QPushButton::clicked, this, &TFMain::BtnInstallClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFMain::BtnCancelClick);
    // outside a dialog the default button does not take Enter by itself
    connect(EditFolder, &QLineEdit::returnPressed, this, &TFMain::BtnInstallClick);
}

TFMain::~TFMain() {
    // Runs FormClose again for a window destroyed without a close event. Running it twice does no
    // harm, because it resets the pointer and removes the temporary folder only while that folder
    // exists.
    FormClose();
}

void TFMain::BtnBrowseClick() {
    QString chosen =
        BrowseForFolder(this, QStringLiteral(" Избор на директория"), EditFolder->text());
    // A cancelled dialog returns empty text, which leaves the entry unchanged.
    if (!chosen.isEmpty()) EditFolder->setText(chosen);
}

void TFMain::BtnCancelClick() {
    close();
}

void TFMain::BtnInstallClick() {
    // busy_ makes a repeated click or Enter return at once, and makes closeEvent refuse to close
    // while installing. It is cleared before close() so that the close is accepted.
    if (busy_) return;
    busy_ = true;
    Outcome outcome = Install();
    busy_ = false;
    // Clears all three status lines whether the installation succeeded or not.
    ShowStep({});
    if (outcome == Outcome::CloseWindow) close();
}

TFMain::Outcome TFMain::Install() {
    // The unpacker is created once and kept for later attempts; FormClose releases it.
    if (!unpacker_) unpacker_ = CreateUnpacker();
    if (!unpacker_) {
        Say(MessageKind::Error, {QStringLiteral("Фатална грешка."), kCannotInstall});
        return Outcome::CloseWindow;
    }
    // Failures up to and including folder creation return Stay, so the user can change the folder
    // and try again. From copying on, failures close the window, and the close removes the
    // temporary folder.
    std::string target;
    if (!PrepareTargetFolder(target)) return Outcome::Stay;

    ShowStep(QStringLiteral("Създаване на директории..."));
    if (!CreateFolders(target)) return Outcome::Stay;

    const std::string source = SourceFolder();
    ShowStep(QStringLiteral("Копиране на файлове..."));
    if (!CopyArchives(source)) return Outcome::CloseWindow;

    ShowStep(QStringLiteral("Разархивиране на файлове..."));
    if (!UnpackArchives()) return Outcome::CloseWindow;

    ShowStep(QStringLiteral("Копиране на файлове..."));
    if (!MoveUnpackedFiles(temporaryFolder_, target, true)) return Outcome::CloseWindow;

    ShowStep(QStringLiteral("Копиране на HTML файлове..."));
    // Form copying and the shortcut skip or report their own failures and never stop the
    // installation.
    CopyForms(source, target);

    ShowStep({});
    const QString program = ProductProgram(target);
    CreateShortcut(target, program);

    // The program starts only when the user answers yes; a failed start is not reported.
    if (Say(MessageKind::Question, {QStringLiteral("Инсталацията завърши успешно."),
                                    QStringLiteral("Искате ли да стартирате продукта?")}))
        StartProgram(program, Text(target));
    return Outcome::CloseWindow;
}

bool TFMain::PrepareTargetFolder(std::string& target) {
    // surrounding blanks are typing slips, "~" is the home folder as in a shell
    QString text = EditFolder->text().trimmed();
    if (text.isEmpty()) {
        Say(MessageKind::Error, {QStringLiteral("Моля, въведете директория.")});
        EditFolder->setFocus();
        return false;
    }
    // Only "~" alone or followed by "/" is expanded, so "~/school" becomes "<home>/school".
    // "~user" is kept literally and so taken relative to the current folder.
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        text = QDir::homePath() + text.mid(1);
    // absoluteFilePath resolves a relative entry against the current folder, and cleanPath removes
    // "." and ".." parts and a trailing slash.
    target = QDir::cleanPath(QFileInfo(text).absoluteFilePath()).toStdString();

    // MoveUnpackedFiles reads this flag and keeps existing data files only when installing into a
    // folder that was already there.
    existingFolder_ = FolderExists(target);
    if (existingFolder_) {
        // For an existing folder the user's answer is the result, and no folder is created.
        return Say(MessageKind::Question,
                   {QStringLiteral("Въведената директория вече съществува."),
                    QStringLiteral("Вашите файлове с данни (ако има такива)"),
                    QStringLiteral("ще бъдат запазени."),
                    QStringLiteral("Искате ли да продължите?")});
    }
    if (MakeFolders(target)) return true;
    Say(MessageKind::Error, {QStringLiteral("Грешка при създаване на директория"), Text(target)});
    return false;
}

bool TFMain::CreateFolders(const std::string& target) {
    // a temporary folder left by an earlier attempt goes before a new one is chosen
    if (!temporaryFolder_.empty() && FolderExists(temporaryFolder_))
        RemoveFolderTree(temporaryFolder_, kFolderRemovalPauseMs);
    // The folder lies below the target, so the later moves can usually rename instead of copying.
    temporaryFolder_ = NextTemporaryFolder(target);
    // The temporary folder is made first, then the three fixed subfolders. The first folder that
    // cannot be made is reported and stops the step.
    for (const std::string& folder :
         {temporaryFolder_, JoinPath(target, kDataFolder), JoinPath(target, kBlanksFolder),
          JoinPath(target, kBillFolder)}) {
        if (MakeFolders(folder)) continue;
        Say(MessageKind::Error,
            {QStringLiteral("Грешка при създаване на директория"), Text(folder)});
        return false;
    }
    return true;
}

bool TFMain::CopyArchives(const std::string& source) {
    // Hidden archives are skipped. The first copy that fails is reported and stops the
    // installation.
    for (const std::string& name : ListFiles(source, "zip", true)) {
        ShowFile(name, source);
        // A short pause per file keeps each name readable in the status lines.
        SleepMs(kFilePauseMs);
        const std::string path = JoinPath(source, name);
        if (CopyFileReplacing(path, JoinPath(temporaryFolder_, name))) continue;
        CopyFailed(path);
        return false;
    }
    return true;
}

bool TFMain::UnpackArchives() {
    // the archives copied in, not those that unpacking may bring along
    for (const std::string& name : ListFiles(temporaryFolder_, "zip")) {
        ShowFile(name, temporaryFolder_);
        SleepMs(kFilePauseMs);
        const std::string path = JoinPath(temporaryFolder_, name);
        if (!unpacker_->UnpackAll(path, temporaryFolder_)) {
            Say(MessageKind::Error,
                {QStringLiteral("Грешка при разархивиране на файл"), Text(path), kCannotInstall});
            return false;
        }
        // An unpacked archive left behind only takes space in the temporary folder.
        (void)DeleteFileRetrying(path);
    }
    return true;
}

bool TFMain::MoveUnpackedFiles(const std::string& from, const std::string& to, bool topLevel) {
    // The top-level target already exists. A nested one is created here, and failing to create it
    // is reported like a failed copy.
    if (!topLevel && !MakeFolders(to)) {
        CopyFailed(from);
        return false;
    }
    for (const std::string& name : ListFiles(from)) {
        if (existingFolder_ && IsDataFile(name)) continue; // the user's data stay as they are
        // Only top-level files are sorted into subfolders: "x.ccf" goes to "<target>/Data/x.ccf",
        // while "sub/y.htm" keeps its place as "<target>/sub/y.htm". Skipped data files stay in
        // the temporary folder and are deleted with it.
        const std::string folder = topLevel ? JoinPath(to, SubfolderFor(name)) : to;
        const std::string path = JoinPath(from, name);
        ShowFile(name, folder);
        if (MoveFileReplacing(path, JoinPath(folder, name))) continue;
        CopyFailed(path);
        return false;
    }
    // folders of the archives keep their place below the target folder
    for (const std::string& name : ListFolders(from))
        if (!MoveUnpackedFiles(JoinPath(from, name), JoinPath(to, name), false)) return false;
    return true;
}

void TFMain::CopyForms(const std::string& source, const std::string& target) {
    const std::string blanks = JoinPath(target, kBlanksFolder);
    for (const std::string& name : ListFiles(source, "htm", true)) {
        ShowFile(name, blanks);
        CopyFileReplacing(JoinPath(source, name), JoinPath(blanks, name)); // a failure is skipped
        // the companion folder is made only when the form has one
        const std::string companion = name.substr(0, name.size() - 4) + "_files";
        if (FolderExists(JoinPath(source, companion)))
            CopyFolderContent(JoinPath(source, companion), JoinPath(blanks, companion));
    }
}

void TFMain::CreateShortcut(const std::string& target, const QString& program) {
    // The product name serves as both the launcher's title and its description, and the target
    // folder is its working folder. A failure is only reported.
    if (CreateDesktopLink(DesktopFolder(), kProductName, kProductName, program, Text(target)))
        return;
    Say(MessageKind::Error, {QStringLiteral("Грешка при създаване на икона")});
}

bool TFMain::Say(MessageKind kind, const QStringList& lines) {
    // For questions the result is the user's answer, which the callers use as their decision.
    return ShowMessage(kind, lines, MessageCaption(), this);
}

void TFMain::CopyFailed(const std::string& path) {
    Say(MessageKind::Error,
        {QStringLiteral("Грешка при копиране на файл."), Text(path), kCannotInstall});
}

void TFMain::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore(); // the installation closes the window itself when it ends
        return;
    }
    // Cleanup runs only when the close is accepted.
    FormClose();
    event->accept();
}

void TFMain::FormClose() {
    // The unpacker is released before the temporary folder is removed.
    unpacker_.reset();
    if (!temporaryFolder_.empty() && FolderExists(temporaryFolder_))
        RemoveFolderTree(temporaryFolder_, kFolderRemovalPauseMs);
}

void TFMain::ShowStep(const QString& step) {
    LblStatus1->setText(step);
    LblStatus2->clear();
    LblStatus3->clear();
    // Repaints the labels during the blocking work while keyboard and mouse input waits, so these
    // calls cannot start a second action.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFMain::ShowFile(const std::string& name, const std::string& folder) {
    LblStatus2->setText(Text(name));
    LblStatus3->setText(Text(folder));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace horalis::setup
