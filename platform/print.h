// Printing, print preview and print setup. The program draws each page
// through a callback on a printing device context (IsPrinting() true, the
// printer's resolution as LogPixelsX/Y); the preview calls the same callback
// for its pages, so preview and paper agree.
#pragma once

#include <functional>
#include <string>

#include "platform/dc.h"

namespace qv {

struct PrintPageInfo {
    int page = 1;       // 1-based
    int pageCount = 1;
    Size pageSize;      // the printable area in device pixels
    int dpiX = 0;
    int dpiY = 0;
    bool preview = false;
};

// Draws one page. The context is fresh for every page (default objects and
// attributes, origin at the printable area's top-left corner).
using DrawPageFn = std::function<void(Dc& dc, const PrintPageInfo& page)>;

struct PrintJob {
    std::string title;     // CP932: the document's name in the print queue
    int pageCount = 1;
    // File-system bytes. When set, the pages are written to this PDF file
    // without asking (the preview ignores it).
    std::string pdfPath;
};

enum class PrintResult { printed, cancelled, failed };

// Asks with the print dialog (printer, pages, copies) unless the job names a
// PDF file, then prints.
PrintResult PrintDocument(const PrintJob& job, const DrawPageFn& drawPage);

// The preview window over the pages; its print button prints them on the
// chosen printer. `printed` when the user printed from it.
PrintResult ShowPrintPreview(const PrintJob& job, const DrawPageFn& drawPage);

// The paper the program prints on, kept between jobs for the session.
enum class PaperSize { a4, a3, b4, b5, letter };

struct PrintSettings {
    std::string printerName;  // CP932; empty for the system's default printer
    PaperSize paper = PaperSize::a4;
    bool landscape = false;
};

PrintSettings GetPrintSettings();
void SetPrintSettings(const PrintSettings& settings);

// The print setup dialog: printer, paper size and orientation. True when the
// user confirmed (the settings are then changed).
bool ShowPrintSetup();

// Tests: while set, the print setup dialog is not shown; the hook answers in
// its place, changing the settings it is handed and returning whether it
// confirmed. Returns the hook set before.
using PrintSetupHook = std::function<bool(PrintSettings& settings)>;
PrintSetupHook SetPrintSetupHook(PrintSetupHook hook);

// Tests: while set, the preview window opens, renders its pages, hands its
// page count to the probe and closes again (ShowPrintPreview then gives
// cancelled).
void SetPrintPreviewProbeForTests(std::function<void(int pageCount)> probe);

}  // namespace qv
