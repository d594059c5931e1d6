#pragma once
// How zarn-render writes each of its files: whole or not at all. Without
// --force an existing file is never touched (writeNewFile); with it the file
// is replaced as a whole, so a reader sees the old file or the new one.

#include <QByteArray>

#include <string>

enum class OutputResult { Written, AlreadyExists, Failed };

OutputResult writeOutputFile(const std::string& path, const QByteArray& bytes, bool replace);

// Whether something (a file, a folder, a dangling link) already has this name.
bool outputNameTaken(const std::string& path);
