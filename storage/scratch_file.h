// A temporary file for a run's own use, which nobody else can open and
// which goes with the run, however it ends.
#pragma once

#include <QString>
#include <cstdio>

namespace files {

// A new file in `folder`, open for reading and writing: without a name from
// the start where the file system allows it, else with one taken away at
// once. Null with errno set when it cannot be made.
std::FILE *unlinkedTemporaryFile(const QString &folder);

} // namespace files
