/*
 * Shows one orbit view as an image that drawOrbitView makes at the widget's current size from the
 * last OrbitData given. The image is drawn again when new data arrives, when the widget is
 * resized, when it is shown after being marked dirty, and when the language changes. While the
 * pointer is over the widget, its position is kept and turned into readout text through
 * orbitViewReadout. The context menu saves that same image as a PNG file.
 */
#include "ui/orbit_view_widget.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>

OrbitViewWidget::OrbitViewWidget(OrbitView view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setMouseTracking(true);
    // Wide enough for the tick labels of [0, 1] in tenths.
    setMinimumSize(360, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OrbitViewWidget::setOrbit(std::shared_ptr<const OrbitData> data)
{
    // The histogram waits for its counts; the other views draw from the values.
    if (m_view == OrbitView::Histogram && data && !data->complete)
        return;
    m_data = std::move(data);
    redraw();
}

void OrbitViewWidget::redraw()
{
    // A view in a hidden tab draws when it comes up.
    m_dirty = !isVisible();
    // With no data or no area, the previous image stays as it is.
    if (m_dirty || !m_data || width() <= 0 || height() <= 0)
        return;
    OrbitViewTexts texts;
    texts.count = tr(kOrbitCountWord).toStdString();
    texts.logCount = tr(kOrbitLogCountWord).toStdString();
    m_picture = drawOrbitView(m_view, *m_data, size(), font(), texts);
    update();
}

void OrbitViewWidget::showEvent(QShowEvent*)
{
    if (m_dirty)
        redraw();
}

void OrbitViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Before the first drawing, only white is shown.
    if (m_picture.image.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_picture.image);
}

void OrbitViewWidget::resizeEvent(QResizeEvent*)
{
    redraw();
}

void OrbitViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    emitReadout();
}

void OrbitViewWidget::emitReadout()
{
    const std::optional<std::string> text =
        m_pointer ? orbitViewReadout(m_picture, m_pointer->x(), m_pointer->y()) : std::nullopt;
    emit readoutChanged(text ? QString::fromStdString(*text) : QString());
}

void OrbitViewWidget::leaveEvent(QEvent*)
{
    m_pointer.reset();
    emit readoutChanged(QString());
}

void OrbitViewWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        redraw();
        // The panel's last line reads the pointer in the new words at once.
        if (m_pointer && isVisible())
            emitReadout();
    }
    QWidget::changeEvent(event);
}

void OrbitViewWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* saveAction = menu.addAction(tr("PNGで保存..."));
    // Save stays disabled until an image exists, so the menu never tries to save a null image.
    saveAction->setEnabled(hasPicture());
    if (menu.exec(event->globalPos()) == saveAction)
        save();
}

void OrbitViewWidget::save()
{
    QString path = QFileDialog::getSaveFileName(this, tr("図を保存"), QString(), tr("PNG画像 (*.png)"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".png" added, so "orbit" becomes "orbit.png"; a name with any
    // other suffix is still written as PNG.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    if (!m_picture.image.save(path, "PNG"))
        QMessageBox::warning(this, tr("図を保存"), tr("%1 に保存できませんでした。").arg(path));
}
