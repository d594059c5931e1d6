#pragma once
// Writing a new file without ever touching an existing one.
//
// The bytes go to a temporary file in the target's folder first; only a
// complete file is then linked in under the final name, and the link fails
// if that name exists already. So an existing file is never truncated or
// replaced, and a failed write leaves no partial file behind.

#include <QByteArray>

#include <string>
#include <sys/types.h>

// The process's umask. Linux shows it in /proc without changing it; the
// umask() round trip is the fallback, as it briefly changes a setting every
// thread shares. New files get 0666 less this, as the shell's would.
mode_t currentUmask();

enum class NewFileResult { Written, AlreadyExists, Failed };

NewFileResult writeNewFile(const std::string& path, const QByteArray& bytes);
