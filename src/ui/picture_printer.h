#pragma once
// PicturePrinter: prints the plot's picture on one page -- through the print
// dialog, in print preview, or straight to a named printer or PDF file.
//
// The picture fills the page's printable area as far as its shape allows,
// centred across the page at the top of the area, and is scaled without
// smoothing: each picture pixel becomes a block of printer dots, so the
// points stay sharp at any resolution. A null picture (what the window offers while a run
// draws) gives a blank page. When a page cannot be printed the user is told
// so; cancelling the print dialog prints nothing and says nothing.

#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QImage;
class QPrinter;
class QWidget;

class PicturePrinter {
    Q_DECLARE_TR_FUNCTIONS(PicturePrinter)

public:
    // picture is asked for the picture each time a page is drawn (print
    // preview draws again when its page setup changes). parent carries the
    // dialogs and messages.
    PicturePrinter(QWidget* parent, std::function<QImage()> picture);

    // The print dialog, then the page on the printer chosen there.
    void print();
    // The print preview window (object name "printPreview"), modal.
    void preview();
    // The page without a dialog: to printerName (the default printer for an
    // empty name) or, for a name ending in ".pdf" in any case, into that PDF
    // file. False, after saying so, when nothing could be printed.
    bool printTo(const QString& printerName);

    // Where a picture of the given size goes in the printable area: as large
    // as fits with its shape kept, centred across, at the top. Empty for an
    // empty picture or area.
    static QRect pictureRectOnPage(QSize picture, QRect printable);

private:
    bool printPage(QPrinter& printer) const;
    void sayPrintFailed() const;

    QWidget* m_parent;
    std::function<QImage()> m_picture;
};
