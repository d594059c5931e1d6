#pragma once
// Document: what the window's caption calls the document -- a title and the
// path of the file it came from. It holds no data: the picture lives in the
// plot widget. New and Open only retitle it; Save writes the current picture
// as a PNG file under a new name and takes that name.
//
// Save always asks for a name, also for a document that came from a file,
// and never writes over an existing file, the one it was opened from
// included: the picture goes under a name that does not exist yet or
// nowhere. The save dialog opens in the folder saved to last (kept in the
// settings; at first the user's Pictures folder, or home without one) with
// a name made from the graph and its range, and comes back after a name that
// exists. A typed name is taken whole: Qt's dialog would read one with
// double quotes as a list of names and save under one of them. The file
// dialogs are Qt's own, so that they look and answer the same on every
// desktop (and in scripted tests).
//
// Failures are told in a message box over the window and leave the document
// as it was.

#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QImage;
class QWidget;

class Document : public QObject {
    Q_OBJECT

public:
    // window carries the file dialogs and messages (may be null).
    explicit Document(QWidget* window = nullptr, QObject* parent = nullptr);

    const QString& title() const { return m_title; }
    // The file the document came from or was saved to; empty when new.
    const QString& path() const { return m_path; }

    // An untitled document without a path.
    void newDocument();
    // Takes the file's name when it opens for reading; nothing is read.
    bool openDocument(const QString& path);
    // Writes picture as a PNG file under path, which must not exist yet,
    // and takes its name.
    bool savePicture(const QString& path, const QImage& picture);

    // Save as the user asks: the save dialog with suggestedName, then the
    // picture (taken once a name is chosen) under that name; after a name
    // that exists, the refusal message and the dialog again. False when
    // cancelled or not saved.
    bool saveAs(const QString& suggestedName, const std::function<QImage()>& picture);

    // The name Save suggests for a picture of kind drawn with params:
    // "zarn-ax-3.5-3.94.png" (the a range), "zarn-nx-3.9.png" (its a),
    // "zarn.png" before any run. Each number is written as the parameter
    // dialog shows it, with a deep zoom's extra digits when it has them, so
    // that names of neighbouring deep pictures differ.
    static QString pictureNameFor(GraphKind kind, const GraphParams& params);
    // The folder the save dialog opens in: the one saved to last while it
    // exists, else the user's Pictures folder, else the home folder.
    static QString saveFolder();

    // The open dialog ("openDialog"): an existing file, or empty when cancelled.
    QString askOpenPath() const;
    // The save dialog ("saveDialog", listing PNG files): a name, with
    // ".png" added when it has no extension, or empty when cancelled. It
    // never asks whether to replace a file: savePicture refuses whatever the
    // answer, so the question would mislead.
    QString askSavePath(const QString& suggestedName = QString()) const;

    // path with ".png" added when its file name has no extension; a name
    // with any extension, also another one, stays as it is.
    static QString withPngExtension(const QString& path);

signals:
    // Emitted whenever New, Open or Save retitles the document, also when
    // the title stays the same: the caption follows every one of them.
    void titleChanged(const QString& title);

private:
    void setTitle(const QString& title);
    void setPath(const QString& path);
    QString askPath(bool open, const QString& suggestedName = QString()) const;
    bool m_lastSaveNameTaken = false;

    QPointer<QWidget> m_window;
    QString m_title;
    QString m_path;
};
