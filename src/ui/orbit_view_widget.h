#pragma once
// OrbitViewWidget: one of the orbit panel's three pictures (orbit_views.h)
// at the widget's own size. It draws the picture anew from the orbit it was
// given whenever the orbit or the size changes, reads the coordinates under
// its own pointer (readoutChanged; empty off the plot area) and offers to
// save the picture as a PNG file from its context menu.

#include "engine/orbit/orbit_views.h"

#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class OrbitViewWidget : public QWidget {
    Q_OBJECT

public:
    OrbitViewWidget(OrbitView view, QWidget* parent = nullptr);

    OrbitView view() const { return m_view; }
    void setOrbit(std::shared_ptr<const OrbitData> data);
    // The picture as it shows (null before the first orbit).
    const QImage& picture() const { return m_picture.image; }
    // A histogram widget draws only once the histogram is there.
    bool hasPicture() const { return !m_picture.image.isNull(); }

signals:
    void readoutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The histogram's axis title and readout word are words of the
    // interface: a change of language draws the picture anew in it.
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void save();
    // Reads the picture at m_pointer into the panel's last line.
    void emitReadout();

    OrbitView m_view;
    std::shared_ptr<const OrbitData> m_data;
    OrbitPicture m_picture;
    bool m_dirty = false;             // m_data not drawn yet: drawn when the widget shows
    std::optional<QPoint> m_pointer;  // where the pointer was last read, while it is over the view
};
