// Gripwise: operating-system services in the simulated game (Linux).
//
// Index
// - [SECTION] Clock, window, folder
// - [SECTION] Files
#include "seams/platform_services.h"

#include "sim_game.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gw::platform {

//-----------------------------------------------------------------------------
// [SECTION] Clock, window, folder
//-----------------------------------------------------------------------------

uint32_t TickCount() { return sim::GetLoader().tick; }

void* FindGameWindow() { return &sim::GetLoader(); }

// Codes of 256 and above are reported as up, so keysDown is never read past index 255.
bool KeyIsDown(uint32_t virtualKey) { return virtualKey < 256 && sim::GetLoader().keysDown[virtualKey]; }

const char* ProfileFolder() { return "SAMPFUNCS/Gripwise"; }

//-----------------------------------------------------------------------------
// [SECTION] Files
//-----------------------------------------------------------------------------

namespace {

// Call this right after the failing system call, before anything else can change errno. It returns
// false, so a failure can be written as `return Failed(error)` or as `call == 0 || Failed(error)`.
bool Failed(std::string& error) {
    error = std::strerror(errno);
    return false;
}

// Closes the descriptor on every way out.
struct Descriptor {
    // -1 means that no descriptor is held. Code that closes the descriptor itself sets the field
    // to -1 first, so the destructor never closes it a second time.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

const char* TextLineEnd() { return "\n"; }

EntryInfo InspectEntry(const std::string& path) {
    EntryInfo info;
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        // A path that does not exist (ENOENT, or ENOTDIR when a parent component is not a folder)
        // returns the default EntryInfo with no error. Any other stat failure marks the entry
        // Unknown and gives the reason.
        if (errno != ENOENT && errno != ENOTDIR) {
            info.kind = EntryKind::Unknown;
            info.error = std::strerror(errno);
        }
        return info;
    }
    if (S_ISREG(status.st_mode))
        info.kind = EntryKind::File;
    else if (S_ISDIR(status.st_mode))
        info.kind = EntryKind::Folder;
    else
        info.kind = EntryKind::Other;
    info.size = static_cast<uint64_t>(status.st_size);
    // The entry counts as read-only only when no write bit is set for the owner, the group or
    // others. For example, mode 0444 gives true and mode 0644 gives false.
    info.readOnly = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return info;
}

bool ResolvePath(const std::string& path, std::string& resolved, std::string& error) {
    // With a null buffer, realpath returns memory from malloc, so it is copied first and then
    // freed.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return Failed(error);
    resolved = real;
    std::free(real);
    return true;
}

bool CreateFolder(const std::string& path, std::string& error) {
    // The 0777 mode is reduced by the process umask.
    return ::mkdir(path.c_str(), 0777) == 0 || Failed(error);
}

bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr)
        return false;
    // The "." and ".." entries are skipped. Names are appended, in readdir's order, after whatever
    // the vector already holds.
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    return true;
}

bool ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& error) {
    Descriptor file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);   // a pipe does not block the open
    if (file.fd < 0)
        return Failed(error);
    struct stat status;
    if (::fstat(file.fd, &status) != 0)
        return Failed(error);
    // The type is checked with fstat on the open descriptor, so the object that is checked is the
    // same one that is read.
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (static_cast<uint64_t>(status.st_size) > maxBytes) {
        error = "the file is too large (" + std::to_string(status.st_size) + " bytes)";
        return false;
    }
    // Read to the end whatever size the file reports: files of /proc report 0 and have content.
    const size_t limit = static_cast<size_t>(maxBytes) + 1;
    // The buffer starts at the reported size plus 4096 bytes, capped at maxBytes + 1. For example,
    // st_size 0 with maxBytes 1000 starts at 1001 bytes.
    bytes.resize(std::min(limit, static_cast<size_t>(status.st_size) + 4096));
    size_t done = 0;
    // Reading at most maxBytes + 1 bytes is enough to prove that a file is over the limit without
    // reading all of it. The buffer doubles whenever it fills, but never grows past that limit.
    while (done < limit) {
        if (done == bytes.size())
            bytes.resize(std::min(limit, bytes.size() * 2));
        const ssize_t got = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failed(error);
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    // For example, with maxBytes 10, a /proc file that reported size 0 but yields 11 bytes ends
    // here, and its bytes are discarded.
    if (done > maxBytes) {
        bytes.clear();
        error = "the file is too large (over " + std::to_string(maxBytes) + " bytes)";
        return false;
    }
    bytes.resize(done);
    return true;
}

bool RemoveEntry(const std::string& path, std::string& error) {
    // A path that is already missing counts as removed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    return Failed(error);
}

bool WriteNewFile(const std::string& path, std::string_view bytes, const std::string& permissionsOf, std::string& error) {
    Descriptor file;
    // O_EXCL fails when the path already exists, and O_NOFOLLOW refuses a symbolic link there. So
    // only a file this call has just created is ever written.
    file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file.fd < 0)
        return Failed(error);
    // From here on the file is ours: a failure removes it.
    const auto fail = [&] {
        Failed(error);
        ::close(file.fd);
        file.fd = -1;
        ::unlink(path.c_str());
        return false;
    };
    struct stat original;
    // Permission bits are copied only when permissionsOf names an entry that stat can read.
    // Otherwise the file keeps 0666 less the umask, and no error is reported.
    if (!permissionsOf.empty() && ::stat(permissionsOf.c_str(), &original) == 0 &&
        ::fchmod(file.fd, original.st_mode & 07777) != 0)
        return fail();
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail();
        done += static_cast<size_t>(put);
    }
    // fd is cleared before close so the Descriptor destructor does not close it again. A failed
    // close also removes the new file.
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) == 0)
        return true;
    Failed(error);
    ::unlink(path.c_str());
    return false;
}

bool ReplaceFile(const std::string& source, const std::string& target, std::string& error) {
    // On Linux, rename replaces an existing target in one step.
    return std::rename(source.c_str(), target.c_str()) == 0 || Failed(error);
}

} // namespace gw::platform
