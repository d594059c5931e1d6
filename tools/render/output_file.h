#pragma once
// How zarn-render writes its files (the picture, the counts, the table of the
// exponents): all of them or none, and only ever as regular files.
//
// Every file is first written whole into a temporary file in its target's
// folder; only when every one of them is complete do they take their names.
// Without --force a name is taken by a hard link, which fails if the name
// exists, so nothing existing is ever touched. With --force each temporary
// file replaces its target by a rename, the old file being kept under a
// temporary name until the last rename has succeeded, so that a failure puts
// every old file back. A failure anywhere removes every temporary file.
//
// A name held by anything but a regular file -- a folder, a FIFO, a device,
// a symbolic link (dangling or not) -- is never written to, with or without
// --force: writing through a link would change another file, and replacing
// a FIFO or a device would take it from whatever uses it.

#include <QByteArray>

#include <string>
#include <vector>

struct OutputFile {
    std::string path;
    QByteArray bytes;
};

// Why path cannot be written, or empty when it can: nothing has the name
// yet, or (with replace) a regular file has it. Checked before the run, so
// that a bad target stops a call before minutes of running; writeOutputs
// checks again.
std::string outputTargetProblem(const std::string& path, bool replace);

// Writes every file or none, as above. Empty on success, else a message
// naming the file and the system's reason ("could not write x.png: No space
// left on device").
std::string writeOutputs(const std::vector<OutputFile>& files, bool replace);
