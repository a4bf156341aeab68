#include "platform/file_dialog.h"
#include "platform/qt/qt_text.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QToolButton>
#include <QTreeView>

#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/main_window.h"
#include "platform/profile.h"

namespace qv {

namespace {

FileDialogHook g_fileDialogHook;
FolderDialogHook g_folderDialogHook;
FileDialogProbe g_fileDialogProbe;
Profile* g_folderProfile = nullptr;
std::string g_defaultFolder;

// An absolute path that names a folder now (a kept folder is outside input:
// it may be gone, or be a file by now).
bool IsFolder(const std::string& path)
{
    FileStatus status;
    return !path.empty() && path[0] == '/' && GetFileStatus(path, &status) && status.isDirectory;
}

// Where a dialog starts: the folder it is given when that is a folder (or,
// for `givenOnly`, whatever it is given), else the one kept for its kind,
// else the default folder.
std::string StartFolder(const std::string& given, bool givenOnly, const LastFolder& kind)
{
    if (!given.empty() && (givenOnly || IsFolder(given)))
        return given;
    const std::string kept = RememberedFolder(kind);
    return IsFolder(kept) ? kept : g_defaultFolder;
}

void KeepFolder(const LastFolder& kind, const std::string& folder)
{
    if (g_folderProfile != nullptr && !kind.entry.empty() && !folder.empty())
        g_folderProfile->WriteString(kind.section, kind.entry, folder);
}

// The folder of a chosen file: its path up to the last separator.
std::string FolderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return std::string();
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

// "name (patterns)" as the toolkit expects it, the patterns written once: a
// name that ends in patterns of its own ("ＤＸＦファイル (*.DXF)") has them
// replaced by those that filter, separated by blanks.
QString FilterText(const FileFilter& filter)
{
    QString patterns = QString::fromStdString(filter.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString name = FromCp932(filter.name).trimmed();
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    name.remove(ownPatterns);
    return name + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

const QLocale& JapaneseLocale()
{
    static const QLocale locale(QLocale::Japanese, QLocale::Japan);
    return locale;
}

// The dialog's files as the rest of the program speaks: sizes and dates in
// the Japanese locale, whatever the system's own, and the type as the
// toolkit's own Japanese names it ("フォルダ", "DXF ファイル"; the type
// names of the file model's icon provider have no translation).
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case 1:
            return info.isDir() ? QString()
                                : JapaneseLocale().formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (info.isDir())
                return QCoreApplication::translate("QFileDialog", "Folder");
            if (info.suffix().isEmpty())
                return QCoreApplication::translate("QFileDialog", "File");
            return QCoreApplication::translate("QFileDialog", "%1 File").arg(info.suffix().toUpper());
        default:
            return JapaneseLocale().toString(info.lastModified(), QLocale::ShortFormat);
        }
    }
};

// The toolkit's own dialog in the program's language and locale.
void MakeJapanese(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(JapaneseLocale());
    dialog.setProxyModel(new JapaneseFileColumns(&dialog));
}

// Every column of the detail view as wide as its texts; the name takes the
// rest.
void FitColumns(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// What the probe of the tests is shown: the dialog open on its folder.
FileDialogView ViewOf(QFileDialog& dialog)
{
    FileDialogView view;
    view.folder = QFile::encodeName(dialog.directory().absolutePath()).toStdString();
    for (const QString& filter : dialog.nameFilters())
        view.filters.push_back(ToCp932(filter));
    auto shown = [&view](const QString& text) {
        QString plain = text;
        plain.remove(QLatin1Char('&'));
        if (!plain.trimmed().isEmpty())
            view.labels.push_back(ToCp932(plain));
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisibleTo(&dialog))
            shown(label->text());
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&dialog))
            continue;
        if (qobject_cast<const QToolButton*>(button) != nullptr)
            shown(button->toolTip());
        else
            shown(button->text());
    }
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr || details->model() == nullptr)
        return view;
    const QAbstractItemModel* model = details->model();
    const QModelIndex root = details->rootIndex();
    for (int column = 0; column < model->columnCount(root); ++column)
        if (!details->header()->isSectionHidden(column))
            shown(model->headerData(column, Qt::Horizontal).toString());
    // The folder is read in the background.
    QElapsedTimer clock;
    clock.start();
    while (model->rowCount(root) == 0 && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    const QFontMetrics metrics(details->font());
    for (int row = 0; row < model->rowCount(root); ++row) {
        FileDialogView::Row shown;
        for (int column = 0; column < 4; ++column) {
            const QString text = model->index(row, column, root).data().toString();
            shown.cells[static_cast<std::size_t>(column)] = ToCp932(text);
            if (column > 0 && details->header()->sectionSize(column) < metrics.horizontalAdvance(text))
                shown.fits = false;
        }
        view.rows.push_back(shown);
    }
    return view;
}

bool ShowFileDialog(const FileDialogRequest& request, std::string& path, MainWindow* owner)
{
    QFileDialog dialog(static_cast<QWidget*>(detail::OwnerWidgetOf(owner)));
    MakeJapanese(dialog);
    FitColumns(dialog);
    if (!request.title.empty())
        dialog.setWindowTitle(FromCp932(request.title));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const FileFilter& filter : request.filters)
        filters << FilterText(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // "*.bmp", ".bmp" and "bmp" all name the same extension.
    QString suffix = QString::fromStdString(request.defaultExtension);
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!request.folder.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(request.folder)));
    if (!request.initialName.empty())
        dialog.selectFile(FromCp932(request.initialName));
    if (g_fileDialogProbe) {
        dialog.show();
        g_fileDialogProbe(ViewOf(dialog));
        dialog.reject();
        return false;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}

bool ShowFolderDialog(const FolderDialogRequest& request, std::string& path, MainWindow* owner)
{
    QFileDialog dialog(static_cast<QWidget*>(detail::OwnerWidgetOf(owner)));
    MakeJapanese(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.title.empty())
        dialog.setWindowTitle(FromCp932(request.title));
    if (!request.folder.empty()) {
        // Opened in the folder's parent with the folder itself selected.
        const QFileInfo folder(QFile::decodeName(QByteArray::fromStdString(request.folder)));
        if (folder.isDir()) {
            dialog.setDirectory(folder.absolutePath());
            dialog.selectFile(folder.absoluteFilePath());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = QFile::encodeName(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath()).toStdString();
    return true;
}

}  // namespace

void SetFileDialogFolders(Profile* profile, const std::string& defaultFolder)
{
    g_folderProfile = profile;
    g_defaultFolder = defaultFolder;
}

std::string RememberedFolder(const LastFolder& kind)
{
    if (g_folderProfile == nullptr || kind.entry.empty())
        return std::string();
    return g_folderProfile->GetString(kind.section, kind.entry);
}

bool RunFileDialog(const FileDialogRequest& given, std::string& path, MainWindow* owner)
{
    FileDialogRequest request = given;
    // A folder the program gives is where it opens, as the program says.
    request.folder = StartFolder(given.folder, true, given.lastFolder);
    bool chosen = false;
    if (g_fileDialogHook)
        chosen = g_fileDialogHook(request, path);
    else
        chosen = ShowFileDialog(request, path, owner);
    if (chosen)
        KeepFolder(request.lastFolder, FolderOf(path));
    return chosen;
}

bool RunFolderDialog(const FolderDialogRequest& given, std::string& path, MainWindow* owner)
{
    FolderDialogRequest request = given;
    request.folder = StartFolder(given.folder, false, given.lastFolder);
    bool chosen = false;
    if (g_folderDialogHook)
        chosen = g_folderDialogHook(request, path);
    else
        chosen = ShowFolderDialog(request, path, owner);
    if (chosen)
        KeepFolder(request.lastFolder, path);
    return chosen;
}

FolderDialogHook SetFolderDialogHook(FolderDialogHook hook)
{
    std::swap(g_folderDialogHook, hook);
    return hook;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    std::swap(g_fileDialogHook, hook);
    return hook;
}

void SetFileDialogProbeForTests(FileDialogProbe probe)
{
    g_fileDialogProbe = std::move(probe);
}

}  // namespace qv
