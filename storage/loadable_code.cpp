/*
 * Decides whether a shared object may be loaded, loads it, and works out where such files lie from
 * the running program. loadedEntry asks codeFileProblem first and reaches dlopen only when the
 * answer is an empty string, which means no objection. codeFileProblem judges type, owner, mode
 * and completeness through one open descriptor, and the folder by its resolved name; the first
 * objection found ends the checks.
 */
#include "storage/loadable_code.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why `status` (of what `what` names: "it", or "its folder ...") bars loading.
std::string ownershipProblem(const struct stat &status, const std::string &what)
{
    char text[PATH_MAX + 128];
    // Either bit is enough: mode 0775 has the group's write bit and is refused. The sticky bit
    // earns no exception, so a folder of mode 1777 is refused too.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        std::snprintf(text, sizeof text, "%s is writable by others than its owner (mode %04o)", what.c_str(),
                      unsigned(status.st_mode & 07777));
    else if (status.st_uid != 0 && status.st_uid != ::geteuid())
        std::snprintf(text, sizeof text, "%s is owned by user %u, neither root nor the user running the program",
                      what.c_str(), unsigned(status.st_uid));
    else
        return {};
    return text;
}

bool readAt(int fd, void *into, std::size_t size, off_t offset)
{
    return ::pread(fd, into, size, offset) == ssize_t(size);
}

// Whether the shared object's headers and the segments they map all lie
// within its `size` bytes. What is no ELF file of this system's kind the
// loader refuses by itself.
bool wholeObject(int fd, off_t size)
{
    Elf64_Ehdr header {};
    // A file shorter than the header is damaged only if it begins with the ELF magic: 40 bytes
    // starting so give false, while 40 bytes of text give true and are left to the loader.
    if (!readAt(fd, &header, sizeof header, 0))
        return size < off_t(SELFMAG) || std::memcmp(&header, ELFMAG, std::min<std::size_t>(SELFMAG, std::size_t(size))) != 0;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return true;
    const auto within = [&](std::uint64_t offset, std::uint64_t length) {
        // Subtracting keeps a huge offset or length from wrapping round: with size 1000 and offset
        // 900, length 100 passes and 101 does not.
        return offset <= std::uint64_t(size) && length <= std::uint64_t(size) - offset;
    };
    if (header.e_phentsize != sizeof(Elf64_Phdr) || !within(header.e_phoff, std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr)))
        return false;
    if (header.e_shoff != 0 && !within(header.e_shoff, std::uint64_t(header.e_shnum) * header.e_shentsize))
        return false;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment {};
        // p_filesz counts, not p_memsz: memory beyond the file's share is zero-filled and needs no
        // bytes here.
        if (!readAt(fd, &segment, sizeof segment, off_t(header.e_phoff + i * sizeof segment))
            || !within(segment.p_offset, segment.p_filesz))
            return false;
    }
    return true;
}

} // namespace

std::string codeFileProblem(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat status {};
    std::string problem;
    if (::fstat(fd, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = "it is not a plain file";
    else
        problem = ownershipProblem(status, "it");
    char real[PATH_MAX];
    // Links are resolved, so the folder judged is the one the file really lies in. The result is
    // absolute, so a slash is always found; for "/x.so" it is the first character and the folder
    // is "/".
    if (problem.empty() && ::realpath(path, real) != nullptr) {
        char *const slash = std::strrchr(real, '/');
        const std::string folder = slash == real ? std::string("/") : std::string(real, std::size_t(slash - real));
        struct stat folderStatus {};
        if (::stat(folder.c_str(), &folderStatus) == 0)
            problem = ownershipProblem(folderStatus, "its folder " + folder);
    }
    if (problem.empty() && !wholeObject(fd, status.st_size)) {
        char text[128];
        std::snprintf(text, sizeof text, "it is damaged: its %lld bytes are fewer than its own headers say",
                      static_cast<long long>(status.st_size));
        problem = text;
    }
    ::close(fd);
    return problem.empty() ? problem : std::string(path) + ": " + problem;
}

void *loadedEntry(const char *path, const char *entry, std::string &why)
{
    why = codeFileProblem(path);
    if (!why.empty())
        return nullptr;
    // RTLD_NOW makes an unresolved function fail here, with a reason, and not at its first call.
    void *const library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (void *const symbol = library ? dlsym(library, entry) : nullptr)
        return symbol;
    const char *const error = dlerror();
    why = error ? error : "it cannot be loaded";
    return nullptr;
}

std::string partFilePath(const char *file, std::string &why)
{
    char self[PATH_MAX];
    // readlink adds no terminating null and cuts silently, so a full buffer counts as too long;
    // errno is set only when it returns -1.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
    if (length <= 0 || length >= ssize_t(sizeof self)) {
        why = std::string("cannot tell where the program is: /proc/self/exe: ")
            + std::strerror(length < 0 ? errno : ENAMETOOLONG);
        return {};
    }
    std::size_t folder = std::size_t(length);
    while (folder > 0 && self[folder - 1] != '/')
        --folder;
    return std::string(self, folder) + WIZARD_PARTS_FROM_PROGRAM + '/' + file;
}
