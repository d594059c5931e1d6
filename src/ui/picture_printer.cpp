#include "ui/picture_printer.h"

#include "res/resource.h"
#include "res/resource_tables.h"
#include "ui/message_box.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

PicturePrinter::PicturePrinter(QWidget* parent, std::function<QImage()> picture)
    : m_parent(parent), m_picture(std::move(picture))
{
}

bool PicturePrinter::printPage(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QImage picture = m_picture();
    if (!picture.isNull())
        painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    return true;
}

void PicturePrinter::sayPrintFailed() const
{
    showWarning(m_parent, QString::fromUtf8(loadResString(IDS_PRINT_FAILED)));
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
