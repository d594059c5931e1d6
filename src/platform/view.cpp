/*
 * Prints and previews a view. Each entry point builds a high-resolution QPrinter and a CPrintInfo
 * and asks OnPreparePrinting to set up or confirm the printer. PrintPage then opens one painter on
 * it and runs OnBeginPrinting, OnDraw and OnEndPrinting. Preview instead gives PrintPage to the
 * preview dialog, which calls it whenever it redraws. OnCmdMsg routes the three print commands
 * through HandleCommand.
 */
#include "platform/view.h"

#include "platform/app.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "res/resource_tables.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnUpdate()
{
    Invalidate(TRUE);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    // pInfo and its printer must not be null; every caller here points m_pPrinter at a local
    // printer.
    QPrinter& printer = *pInfo->m_pPrinter;
    if (pInfo->m_bPreview)
        return TRUE; // the preview takes the default printer's page
    if (pInfo->m_bDirect) {
        const QString name = QString::fromStdString(pInfo->m_printerName);
        // A name such as "out.PDF" switches to PDF output into that file and succeeds without
        // checking any printer.
        if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(name);
            return TRUE;
        }
        // An empty name keeps the default printer; the direct print then succeeds only if that
        // printer is valid and prints natively.
        if (!name.isEmpty())
            printer.setPrinterName(name);
        return printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat ? TRUE : FALSE;
    }
    QPrintDialog dialog(&printer, AfxGetMainWindow());
    return dialog.exec() == QDialog::Accepted ? TRUE : FALSE;
}

BOOL CView::PrintPage(QPrinter& printer, CPrintInfo& info)
{
    QPainter painter;
    // When the device cannot be opened, no printing hook runs and the caller reports the failure.
    if (!painter.begin(&printer))
        return FALSE;
    CPainterDC dc(&painter);
    OnBeginPrinting(&dc, &info);
    OnDraw(&dc);
    // Ending the painter finishes the print job before OnEndPrinting runs.
    painter.end();
    OnEndPrinting(&dc, &info);
    return TRUE;
}

void CView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    info.m_pPrinter = &printer;
    if (!OnPreparePrinting(&info))
        return;
    // A cancelled dialog returns above without a message; only a page that could not be printed is
    // reported.
    if (!PrintPage(printer, info)) {
        const char* text = LoadResString(IDS_PRINT_FAILED);
        AfxMessageBox(text ? text : "", MB_ICONEXCLAMATION);
    }
}

BOOL CView::PrintDirect(const std::string& printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    info.m_pPrinter = &printer;
    info.m_bDirect = TRUE;
    info.m_printerName = printerName;
    if (!OnPreparePrinting(&info) || !PrintPage(printer, info)) {
        const char* text = LoadResString(IDS_PRINT_FAILED);
        AfxMessageBox(text ? text : "", MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CView::OnFilePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    CPrintInfo info;
    info.m_pPrinter = &printer;
    info.m_bPreview = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    QPrintPreviewDialog preview(&printer, AfxGetMainWindow());
    preview.setObjectName(QStringLiteral("printPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, &info](QPrinter* p) { PrintPage(*p, info); });
    preview.exec();
}

BOOL CView::OnCmdMsg(UINT id, CCmdUI* pCmdUI)
{
    switch (id) {
    case ID_FILE_PRINT:
        return HandleCommand(pCmdUI, [this] { OnFilePrint(); });
    case ID_FILE_PRINT_DIRECT:
        // The command passes an empty name, so it prints to the default printer.
        return HandleCommand(pCmdUI, [this] { PrintDirect(std::string()); });
    case ID_FILE_PRINT_PREVIEW:
        return HandleCommand(pCmdUI, [this] { OnFilePrintPreview(); });
    default:
        return FALSE;
    }
}
