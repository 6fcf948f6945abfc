// One fleet run per depot at a time: a run holds the lock on its output
// folder while it writes there, so that two runs never mix their files.
#pragma once

#include <QString>
#include <chrono>

namespace cli {

class DepotLock {
public:
    // Takes the lock on `folder`, waiting up to `patience` for a run that
    // holds it. Check held() after; `error` says why it was not taken.
    explicit DepotLock(const QString &folder, std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~DepotLock();
    DepotLock(const DepotLock &) = delete;
    DepotLock &operator=(const DepotLock &) = delete;

    bool held() const { return held_; }
    QString error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    QString error_;
};

} // namespace cli
