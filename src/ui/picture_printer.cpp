#include "ui/picture_printer.h"

#include "ui/message_box.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRect>

PicturePrinter::PicturePrinter(QWidget* parent, std::function<QImage()> picture)
    : m_parent(parent), m_picture(std::move(picture))
{
}

QRect PicturePrinter::pictureRectOnPage(QSize picture, QRect printable)
{
    if (picture.isEmpty() || printable.isEmpty())
        return {};
    // The largest size that fits and keeps the picture's shape: the area's
    // full width when the picture is wider in shape than the area, else its
    // full height. Exact 64-bit products, so rounding never pushes the
    // picture past the area.
    const qint64 byWidth = qint64(printable.width()) * picture.height();
    const qint64 byHeight = qint64(printable.height()) * picture.width();
    QSize size;
    if (byWidth <= byHeight)
        size = QSize(printable.width(), int(byWidth / picture.width()));
    else
        size = QSize(int(byHeight / picture.height()), printable.height());
    size = size.expandedTo(QSize(1, 1));
    const int left = printable.left() + (printable.width() - size.width()) / 2;
    return QRect(QPoint(left, printable.top()), size);
}

bool PicturePrinter::printPage(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QImage picture = m_picture();
    // The painter's origin is the printable area's corner.
    const QRect printable(QPoint(0, 0), printer.pageRect(QPrinter::DevicePixel).size().toSize());
    const QRect target = pictureRectOnPage(picture.size(), printable);
    if (!target.isEmpty()) {
        // Each picture pixel becomes a block of printer dots: smoothing would
        // blur the single-pixel orbit points into grey.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Into a PDF file the picture would otherwise go as a JPEG, whose
        // artefacts smear the points just the same.
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawImage(target, picture);
    }
    painter.end();
    return true;
}

void PicturePrinter::sayPrintFailed() const
{
    showWarning(m_parent, tr("印刷できませんでした。ﾌﾟﾘﾝﾀの設定を確かめてください。"));
}

void PicturePrinter::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printPage(printer))
        sayPrintFailed();
}

void PicturePrinter::preview()
{
    // The preview takes the default printer's page.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setObjectName(QStringLiteral("printPreview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* page) { printPage(*page); });
    dialog.exec();
}

bool PicturePrinter::printTo(const QString& printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    bool ready = true;
    if (printerName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printerName);
    } else {
        if (!printerName.isEmpty())
            printer.setPrinterName(printerName);
        // Without a print server Qt falls back to writing a PDF file of no
        // name: that is no printer.
        ready = printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat;
    }
    if (!ready || !printPage(printer)) {
        sayPrintFailed();
        return false;
    }
    return true;
}
