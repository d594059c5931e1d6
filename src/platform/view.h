#pragma once
// The view: a client window of the frame that draws the document, on screen,
// on paper and in print preview, through one OnDraw.
//
// Provides, as the old framework's view did:
// - OnDraw for every repaint of the window (after the background erase);
// - the print path: OnPreparePrinting (which calls DoPreparePrinting: the
//   standard print dialog, or no dialog for a direct print), OnBeginPrinting,
//   OnDraw on the printer page with one device dot per logical unit from the
//   top-left of the printable area, OnEndPrinting; one page;
// - print preview through the same path on a preview page;
// - OnUpdate from the document: a repaint.
// Not provided: mapping modes, page counts, scrolling.

#include "platform/wnd.h"

#include <string>

class CDocument;
class QPrinter;

struct CPrintInfo {
    QPrinter* m_pPrinter = nullptr;
    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;      // print without the dialog (print switches)
    std::string m_printerName;   // for a direct print: a printer, or a .pdf file path
};

class CView : public CWnd {
public:
    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* pDoc) { m_pDocument = pDoc; }

    virtual void OnDraw(CDC* pDC) = 0;
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnUpdate();

    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    void OnFilePrint();
    void OnFilePrintPreview();
    // Prints one page without a dialog, to the named printer or, for a name
    // ending in ".pdf", to that file. FALSE when nothing could be printed.
    BOOL PrintDirect(const std::string& printerName);

    void OnPaintClient(CDC* pDC) override { OnDraw(pDC); }
    BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI) override;

private:
    BOOL PrintPage(QPrinter& printer, CPrintInfo& info);

    CDocument* m_pDocument = nullptr;
};
