#pragma once
// The main window's place between sessions: its size and position, where
// its toolbar and the orbit panel dock and which bars show, kept in
// QSettings when it closes and put back when the next window opens.
//
// The first start opens the window at two thirds of the screen's available
// area, in its middle, with the orbit panel hidden. A kept place is used
// only when it can be: the settings file is the user's to edit, copy and
// damage, and Qt's own readers trust what they read.
//
// - The place (saveGeometry's record) must be whole: Qt's header and version
//   and exactly the fields that version holds. Qt reads a cut record as far
//   as it goes and makes a window of whatever the rest reads as (a 111 x 80
//   window from most cuts). A whole place whose size does not fit the
//   screen is not used either; one that fits but lies partly off the screen
//   moves just onto it.
// - The bars' and docks' state (saveState's record) is kept with a digest of
//   its bytes and used only when the digest matches. Qt's reader takes the
//   counts and dock area numbers of the record as they stand: a changed
//   count of dock areas makes it index its four areas out of bounds (a crash
//   at every start), a changed count of toolbar lines makes it loop for
//   minutes. Checking the record against Qt's format would mean repeating
//   Qt's private reader field by field; the digest refuses any change at
//   all, whatever Qt would make of it, and a state kept before the digest
//   was is treated like a damaged one (the first start's bars).

#include <QByteArray>
#include <QRect>

class QMainWindow;
class QSettings;

// The first start's place on a screen whose available area is available.
QRect initialWindowGeometry(const QRect& available);

// A kept window place checked against the screen's available area: a size
// that does not fit in it (or is empty) gives a null rectangle, the first
// start's place is taken then; a place that fits but lies partly off the
// area comes back moved just onto it.
QRect fittedWindowGeometry(const QRect& kept, const QRect& available);

// Whether record is a whole window place as QWidget::saveGeometry writes it:
// Qt's mark, a version this Qt reads, and every field of that version, no
// byte more or less.
bool isWholeGeometryRecord(const QByteArray& record);

// The digest kept beside the bars' state.
QByteArray windowStateDigest(const QByteArray& state);

// Puts the window where the settings kept it, or at the first start's place
// where they hold nothing usable; the bars and docks likewise.
void restoreWindowPlace(QMainWindow& window, const QSettings& settings);
// Keeps the window's place, bars and docks.
void saveWindowPlace(const QMainWindow& window, QSettings& settings);
