/*
 * Takes an exclusive advisory lock on the folder itself, so no lock file appears in it, by polling
 * until a deadline.
 */
#include "cli/depot_lock.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace cli {

DepotLock::DepotLock(const QString &folder, std::chrono::milliseconds patience)
{
    // Without O_CLOEXEC, a program started meanwhile would inherit the descriptor and could keep
    // the lock after this one closes it.
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // The lock ends with the process that holds it, however that ends.
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    // Tries before looking at the clock, so a patience of zero still gets one attempt.
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            // Whole seconds, rounded down: 1500 ms reads as 1.
            error_ = QStringLiteral("another fleet run is writing there, and has not ended in the %1 seconds "
                                    "this one waited")
                         .arg(std::chrono::duration_cast<std::chrono::seconds>(patience).count());
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

DepotLock::~DepotLock()
{
    // Also open after a wait that failed.
    if (fd_ >= 0)
        ::close(fd_);  // releases the lock
}

} // namespace cli
