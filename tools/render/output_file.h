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
// every old file back. A failure anywhere removes every temporary file, and
// so does SIGTERM or SIGINT (temp_files.h); a signal while the files take
// their names waits until all have them (or all are put back).
//
// A name held by anything but a regular file -- a folder, a FIFO, a device,
// a symbolic link (dangling or not) -- is never written to, with or without
// --force: writing through a link would change another file, and replacing
// a FIFO or a device would take it from whatever uses it.

#include <QByteArray>

#include <cstddef>
#include <string>
#include <vector>

struct OutputFile {
    std::string path;
    QByteArray bytes;
    // A file written already, as it goes along (a table streamed during the
    // run), into a temporary file from createTemporary: it takes the place
    // of bytes, and from here on writeOutputs names or removes it.
    std::string written;
};

// Writes size bytes of data to fd, again after an interrupted or partial
// write. Returns 0, or the system's error (ENOSPC for a write that took
// nothing).
int writeWhole(int fd, const char* data, std::size_t size);

// A new temporary file in path's folder, open for writing (*fd), its name in
// *temp and known to a signal (temp_files.h). Empty on success, else the
// system's reason.
std::string createTemporary(const std::string& path, int* fd, std::string* temp);
// Removes a temporary file that will not take its name.
void removeTemporary(const std::string& temp);

// Why path cannot be written, or empty when it can: nothing has the name
// yet, or (with replace) a regular file has it. Checked before the run, so
// that a bad target stops a call before minutes of running; writeOutputs
// checks again.
std::string outputTargetProblem(const std::string& path, bool replace);

// Writes every file or none, as above. Empty on success, else a message
// naming the file and the system's reason ("could not write x.png: No space
// left on device").
std::string writeOutputs(const std::vector<OutputFile>& files, bool replace);
