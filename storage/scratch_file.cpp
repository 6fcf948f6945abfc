/*
 * Makes a nameless scratch file: O_TMPFILE first, and where that fails a named file that is
 * unlinked at once and lives on through its descriptor.
 */
#include "storage/scratch_file.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace files {

std::FILE *unlinkedTemporaryFile(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    int fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        QByteArray name = path + "/oskel-wizard-spool-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    std::FILE *file = fd >= 0 ? ::fdopen(fd, "w+b") : nullptr;
    if (!file && fd >= 0) {
        // close may overwrite errno, which must still tell why fdopen failed.
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

} // namespace files
