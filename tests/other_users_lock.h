// Another user's lock on a folder: flock(1) run as that user (setpriv), held
// until the lock goes out of scope. For what a user who may only read a
// folder can do to those who write in it. Needs an administrator.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class OtherUsersLock {
public:
    // A user who owns nothing here and is in none of its groups.
    static constexpr int kUser = 12347;

    // Locks `folder` as kUser; held() tells whether it took.
    explicit OtherUsersLock(const QString &folder)
    {
        holder_.start(QStringLiteral("setpriv"),
                      {"--reuid", QString::number(kUser), "--regid", QString::number(kUser), "--clear-groups",
                       "flock", "--exclusive", folder, "sleep", "600"});
        if (!holder_.waitForStarted(-1))
            return;
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const QDeadlineTimer patience(std::chrono::minutes(1));
        while (fd >= 0 && !patience.hasExpired() && holder_.state() == QProcess::Running) {
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                held_ = true;
                break;
            }
            ::flock(fd, LOCK_UN);
            QThread::msleep(10);
        }
        if (fd >= 0)
            ::close(fd);
    }

    ~OtherUsersLock()
    {
        holder_.kill();
        holder_.waitForFinished(-1);
    }

    OtherUsersLock(const OtherUsersLock &) = delete;
    OtherUsersLock &operator=(const OtherUsersLock &) = delete;

    bool held() const { return held_; }

private:
    QProcess holder_;
    bool held_ = false;
};
