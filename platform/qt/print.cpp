/*
 * Prints a job's pages to a printer or a PDF file, shows them in a preview, and lets the user
 * choose printer, paper and orientation. Printing and preview each set up a new QPrinter from the
 * shared settings and hand it to RenderPages, which calls the caller's drawing function page by
 * page. The setup dialog, or the hook that replaces it, changes those settings for the jobs that
 * start afterwards. They are held in memory here, and nothing in this code saves them.
 */
#include "platform/print.h"
#include "platform/qt/qt_text.h"

#include <utility>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/qt/painter_dc.h"

namespace qv {

namespace {

PrintSettings& Settings()
{
    static PrintSettings settings;
    return settings;
}

std::function<void(int)>& PreviewProbe()
{
    static std::function<void(int)> probe;
    return probe;
}

// Paths go through Qt's file name decoding, unlike the job title and the printer name, which are
// converted from CP932.
QString FromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// A4 is also the answer for a value that has no case here.
QPageSize::PageSizeId PageSizeOf(PaperSize paper)
{
    switch (paper) {
    case PaperSize::a3: return QPageSize::A3;
    // Japanese printers mean the JIS B sizes.
    case PaperSize::b4: return QPageSize::JisB4;
    case PaperSize::b5: return QPageSize::JisB5;
    case PaperSize::letter: return QPageSize::Letter;
    default: return QPageSize::A4;
    }
}

// An empty printer name leaves the printer that QPrinter picked by itself. The print dialog opens
// after this, so the user can still change what is set here.
void ApplySettings(QPrinter& printer)
{
    const PrintSettings& s = Settings();
    if (!s.printerName.empty())
        printer.setPrinterName(FromCp932(s.printerName));
    printer.setPageSize(QPageSize(PageSizeOf(s.paper)));
    printer.setPageOrientation(s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* DialogParent()
{
    return QApplication::activeWindow();
}

// Draws pages `from`..`to` on the printer, each through a fresh context. One
// context lives for the whole job so that the printer's painter stays open
// from the first page to the last.
void RenderPages(QPrinter& printer, const PrintJob& job, const DrawPageFn& drawPage, bool preview, int from,
                 int to)
{
    DeviceCaps caps;
    caps.printing = true;
    caps.logPixelsX = printer.resolution();
    caps.logPixelsY = printer.resolution();
    auto* device = static_cast<QPaintDevice*>(&printer);
    auto keepOpen = CreatePainterDcOnDevice(device, caps);
    PrintPageInfo info;
    info.pageCount = job.pageCount;
    info.dpiX = caps.logPixelsX;
    info.dpiY = caps.logPixelsY;
    info.preview = preview;
    for (int page = from; page <= to; ++page) {
        // The first page is open as soon as painting begins, so a break goes only between pages:
        // pages 3 to 5 need two.
        if (page > from)
            printer.newPage();
        auto dc = CreatePainterDcOnDevice(device, caps);
        // The number within the document, not within the printed range: for pages 3 to 5 the
        // drawing function sees 3, 4 and 5, while pageCount stays that of the whole job.
        info.page = page;
        info.pageSize = dc->DeviceSize();
        if (drawPage)
            drawPage(*dc, info);
    }
}

}  // namespace

PrintSettings GetPrintSettings()
{
    return Settings();
}

void SetPrintSettings(const PrintSettings& settings)
{
    Settings() = settings;
}

void SetPrintPreviewProbeForTests(std::function<void(int pageCount)> probe)
{
    PreviewProbe() = std::move(probe);
}

// A PDF path prints every page without asking; otherwise the print dialog comes first and may
// narrow the range or cancel. A job without pages fails before a printer is set up.
PrintResult PrintDocument(const PrintJob& job, const DrawPageFn& drawPage)
{
    if (job.pageCount < 1)
        return PrintResult::failed;
    QPrinter printer(QPrinter::HighResolution);
    ApplySettings(printer);
    printer.setDocName(FromCp932(job.title));
    int from = 1;
    int to = job.pageCount;
    std::string partPath;
    if (!job.pdfPath.empty()) {
        // Written beside the target and renamed over it once complete, so a
        // failed job leaves an earlier file as it was.
        partPath = job.pdfPath + ".part";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(FromPath(partPath));
    } else {
        QPrintDialog dialog(&printer, DialogParent());
        dialog.setMinMax(1, job.pageCount);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, job.pageCount > 1);
        if (dialog.exec() != QDialog::Accepted)
            return PrintResult::cancelled;
        // A first page of 0 means that no range was entered, and the whole job is printed.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            from = std::clamp(printer.fromPage(), 1, job.pageCount);
            // The lower bound is `from`, so the range is never empty. In a job of 10 pages, 4 to
            // 20 becomes 4 to 10, and 4 with no last page also runs to 10.
            to = std::clamp(printer.toPage() > 0 ? printer.toPage() : job.pageCount, from, job.pageCount);
        }
    }
    RenderPages(printer, job, drawPage, false, from, to);
    // The contexts of RenderPages are gone by now, so the state is read after the painting. A
    // non-empty partPath marks a PDF job, whose partial file has to be removed.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        if (!partPath.empty())
            RemoveFile(partPath);
        return PrintResult::failed;
    }
    if (!partPath.empty()) {
        FileStatus st;
        // The order matters: the rename is reached only when the file exists and is not empty, so
        // an empty result cannot replace an earlier PDF.
        if (!GetFileStatus(partPath, &st) || st.size == 0 || std::rename(partPath.c_str(), job.pdfPath.c_str()) != 0) {
            RemoveFile(partPath);
            return PrintResult::failed;
        }
    }
    return PrintResult::printed;
}

PrintResult ShowPrintPreview(const PrintJob& job, const DrawPageFn& drawPage)
{
    if (job.pageCount < 1)
        return PrintResult::failed;
    QPrinter printer(QPrinter::HighResolution);
    ApplySettings(printer);
    printer.setDocName(FromCp932(job.title));
    QPrintPreviewDialog dialog(&printer, DialogParent());
    // The preview asks for its pages again when, for example, the page setup changes, so drawPage
    // must be able to draw the same page more than once. The captured references stay valid
    // because the dialog does not outlive this function.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        RenderPages(*target, job, drawPage, true, 1, job.pageCount);
    });
    // With a probe set, the dialog is opened without blocking and events are pumped until the
    // preview has pages or five seconds have passed. The probe then gets the count, 0 if none
    // came, and the call ends as cancelled.
    if (auto& probe = PreviewProbe()) {
        dialog.open();
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        QElapsedTimer timer;
        timer.start();
        while (widget && widget->pageCount() == 0 && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        probe(widget ? widget->pageCount() : 0);
        dialog.reject();
        return PrintResult::cancelled;
    }
    return dialog.exec() == QDialog::Accepted ? PrintResult::printed : PrintResult::cancelled;
}

namespace {

PrintSetupHook& SetupHook()
{
    static PrintSetupHook hook;
    return hook;
}

}  // namespace

// Returns the hook that was set before, so that a caller can put it back. An empty hook brings the
// dialog back.
PrintSetupHook SetPrintSetupHook(PrintSetupHook hook)
{
    PrintSetupHook previous = std::move(SetupHook());
    SetupHook() = std::move(hook);
    return previous;
}

// Works on a copy of the settings, which replaces the shared ones only on acceptance; after a
// cancel or a refusal by the hook they are as before.
bool ShowPrintSetup()
{
    PrintSettings s = Settings();
    if (SetupHook()) {
        if (!SetupHook()(s))
            return false;
        Settings() = s;
        return true;
    }
    QDialog dialog(DialogParent());
    dialog.setWindowTitle(QString::fromUtf8("プリンタの設定"));
    auto* form = new QFormLayout;

    auto* printers = new QComboBox;
    // The empty name stored with this entry is the one ApplySettings skips, so choosing it leaves
    // the printer to Qt.
    printers->addItem(QString::fromUtf8("通常使うプリンタ"), QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printers->addItem(name, name);
    // A saved printer that is no longer installed is not found (-1), and the default entry is
    // selected instead.
    int current = printers->findData(FromCp932(s.printerName));
    printers->setCurrentIndex(current >= 0 ? current : 0);
    form->addRow(QString::fromUtf8("プリンタ名:"), printers);

    auto* paper = new QComboBox;
    const std::pair<const char*, PaperSize> papers[] = {
        {"A4", PaperSize::a4}, {"A3", PaperSize::a3}, {"B4", PaperSize::b4}, {"B5", PaperSize::b5},
        {"レター", PaperSize::letter}};
    for (const auto& [label, size] : papers) {
        // The enum value travels as the item's data and is cast back after the dialog, so the
        // order of the list is free to change.
        paper->addItem(QString::fromUtf8(label), static_cast<int>(size));
        if (size == s.paper)
            paper->setCurrentIndex(paper->count() - 1);
    }
    form->addRow(QString::fromUtf8("用紙サイズ:"), paper);

    auto* portrait = new QRadioButton(QString::fromUtf8("縦"));
    auto* landscape = new QRadioButton(QString::fromUtf8("横"));
    (s.landscape ? landscape : portrait)->setChecked(true);
    // Once laid out, both radio buttons are children of the dialog, and Qt lets only one of such
    // siblings be checked.
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(landscape);
    form->addRow(QString::fromUtf8("印刷の向き:"), orientation);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    s.printerName = ToCp932(printers->currentData().toString());
    s.paper = static_cast<PaperSize>(paper->currentData().toInt());
    s.landscape = landscape->isChecked();
    Settings() = s;
    return true;
}

}  // namespace qv
