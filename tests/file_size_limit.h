// A smaller largest file size, as on a disk that fills up part-way.
#pragma once

#include <csignal>
#include <sys/resource.h>

// Lowers the size a file of this process, and of the programs it starts,
// may grow to, for the lifetime of the object. With SIGXFSZ ignored a write past the limit fails with EFBIG, as on
// a disk that fills up in the middle of a save.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        active_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0
               && ::sigaction(SIGXFSZ, &ignore, &savedAction_) == 0;
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        active_ = active_ && ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &savedAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return active_; }

private:
    rlimit saved_{};
    struct sigaction savedAction_ {};
    bool active_ = false;
};
