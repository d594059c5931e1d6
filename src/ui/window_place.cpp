#include "ui/window_place.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

namespace {

const QString kGeometryKey = QStringLiteral("mainWindow/geometry");
const QString kStateKey = QStringLiteral("mainWindow/state");
const QString kStateDigestKey = QStringLiteral("mainWindow/stateDigest");
const QString kStatusBarKey = QStringLiteral("mainWindow/statusBarVisible");

// QWidget::saveGeometry's mark and the newest version this Qt writes and
// reads: 2 added the screen's width, 3 the widget's own geometry.
constexpr quint32 kGeometryMagic = 0x1D9D0CB;
constexpr quint16 kGeometryMajorVersion = 3;

}  // namespace

QRect initialWindowGeometry(const QRect& available)
{
    const QSize size(available.width() * 2 / 3, available.height() * 2 / 3);
    const QPoint corner =
        available.topLeft() + QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2);
    return QRect(corner, size);
}

QRect fittedWindowGeometry(const QRect& kept, const QRect& available)
{
    if (kept.width() <= 0 || kept.height() <= 0 || kept.width() > available.width() ||
        kept.height() > available.height())
        return QRect();
    const int x = std::clamp(kept.x(), available.left(), available.right() + 1 - kept.width());
    const int y = std::clamp(kept.y(), available.top(), available.bottom() + 1 - kept.height());
    return QRect(QPoint(x, y), kept.size());
}

bool isWholeGeometryRecord(const QByteArray& record)
{
    QDataStream in(record);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;  // read past: no minor version adds a field
    in >> magic >> major >> minor;
    if (in.status() != QDataStream::Ok || magic != kGeometryMagic || major < 1 || major > kGeometryMajorVersion)
        return false;
    QRect frame;
    QRect normal;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    in >> frame >> normal >> screenNumber >> maximized >> fullScreen;
    if (major >= 2) {
        qint32 screenWidth = 0;
        in >> screenWidth;
    }
    if (major >= 3) {
        QRect geometry;
        in >> geometry;
    }
    return in.status() == QDataStream::Ok && in.atEnd();
}

QByteArray windowStateDigest(const QByteArray& state)
{
    return QCryptographicHash::hash(state, QCryptographicHash::Sha256).toHex();
}

void restoreWindowPlace(QMainWindow& window, const QSettings& settings)
{
    // The first start, a kept place that cannot be read, or a kept size that
    // does not fit the screen (a damaged settings file can hold any numbers,
    // and the canvas would take that size): two thirds of the screen, in its
    // middle. A kept place partly off the screen moves onto it. (Qt itself
    // moves a kept place that lies off every screen back onto one.)
    const QByteArray place = settings.value(kGeometryKey).toByteArray();
    const bool restored = isWholeGeometryRecord(place) && window.restoreGeometry(place);
    const QScreen* screen = restored ? QGuiApplication::screenAt(window.geometry().center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QRect fitted = restored ? fittedWindowGeometry(window.geometry(), available) : QRect();
        window.setGeometry(fitted.isNull() ? initialWindowGeometry(available) : fitted);
    }
    const QByteArray state = settings.value(kStateKey).toByteArray();
    if (!state.isEmpty() && settings.value(kStateDigestKey).toByteArray() == windowStateDigest(state))
        window.restoreState(state);
    // saveState keeps the toolbars but not the status bar.
    window.statusBar()->setVisible(settings.value(kStatusBarKey, true).toBool());
}

void saveWindowPlace(const QMainWindow& window, QSettings& settings)
{
    const QByteArray state = window.saveState();
    settings.setValue(kGeometryKey, window.saveGeometry());
    settings.setValue(kStateKey, state);
    settings.setValue(kStateDigestKey, windowStateDigest(state));
    settings.setValue(kStatusBarKey, !window.statusBar()->isHidden());
}
