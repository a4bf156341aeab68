#include "platform/file_dialog.h"
#include "platform/qt/qt_text.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/cp932.h"
#include "platform/main_window.h"

namespace qv {

namespace {

FileDialogHook g_fileDialogHook;

// "name (patterns)" as the toolkit expects it; the name keeps its own text
// and the patterns follow in parentheses, separated by blanks.
QString FilterText(const FileFilter& filter)
{
    QString patterns = QString::fromStdString(filter.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return FromCp932(filter.name) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

}  // namespace

bool RunFileDialog(const FileDialogRequest& request, std::string& path, MainWindow* owner)
{
    if (g_fileDialogHook)
        return g_fileDialogHook(request, path);

    QFileDialog dialog(static_cast<QWidget*>(detail::OwnerWidgetOf(owner)));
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    std::swap(g_fileDialogHook, hook);
    return hook;
}

}  // namespace qv
