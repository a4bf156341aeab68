#include "platform/file_dialog.h"
#include "platform/qt/qt_text.h"

#include <utility>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTreeView>

#include "platform/cp932.h"
#include "platform/main_window.h"

namespace qv {

namespace {

FileDialogHook g_fileDialogHook;
FolderDialogHook g_folderDialogHook;
FileDialogProbe g_fileDialogProbe;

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
// the Japanese locale, whatever the system's own.
class JapaneseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo info = files->fileInfo(mapToSource(index));
        if (index.column() == 1)
            return info.isDir() ? QString()
                                : JapaneseLocale().formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        return JapaneseLocale().toString(info.lastModified(), QLocale::ShortFormat);
    }
};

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
    for (const QString& filter : dialog.nameFilters())
        view.filters.push_back(ToCp932(filter));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr || details->model() == nullptr)
        return view;
    const QAbstractItemModel* model = details->model();
    const QModelIndex root = details->rootIndex();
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

}  // namespace

bool RunFileDialog(const FileDialogRequest& request, std::string& path, MainWindow* owner)
{
    if (g_fileDialogHook)
        return g_fileDialogHook(request, path);

    QFileDialog dialog(static_cast<QWidget*>(detail::OwnerWidgetOf(owner)));
    // The toolkit's own dialog, in the program's language and locale.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(JapaneseLocale());
    dialog.setProxyModel(new JapaneseFileColumns(&dialog));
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

bool RunFolderDialog(const FolderDialogRequest& request, std::string& path, MainWindow* owner)
{
    if (g_folderDialogHook)
        return g_folderDialogHook(request, path);

    QFileDialog dialog(static_cast<QWidget*>(detail::OwnerWidgetOf(owner)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(JapaneseLocale());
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
