#include "gamefile/file_io.h"

#include "gamefile/file_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace gamefile {
namespace fs = std::filesystem;
using faults::Call;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
// A name taken by a file of an earlier process with our number is passed
// over; this many tries are far more than such leftovers can be.
constexpr int kTemporaryNameTries = 100;

// The system calls of reading and writing, each open to an injected fault.

bool Failed(Call call, int& error) {
    std::optional<int> fault = faults::Due(call);
    if (!fault || *fault == 0) return false;
    error = *fault;
    return true;
}

// Part of the bytes when a short transfer is due, else all of them.
size_t TransferSize(Call call, size_t size, bool& fail) {
    std::optional<int> fault = faults::Due(call);
    fail = fault && *fault != 0;
    if (fail) errno = *fault;
    if (fault && *fault == 0) return size - size / 2;
    return size;
}

int OpenFile(const char* path, int flags, mode_t mode = 0) {
    if (int error = 0; Failed(Call::Open, error)) {
        errno = error;
        return -1;
    }
    return ::open(path, flags, mode);
}

ssize_t ReadSome(int fd, char* data, size_t size) {
    bool fail = false;
    size = TransferSize(Call::Read, size, fail);
    return fail ? -1 : ::read(fd, data, size);
}

ssize_t WriteSome(int fd, const char* data, size_t size) {
    bool fail = false;
    size = TransferSize(Call::Write, size, fail);
    return fail ? -1 : ::write(fd, data, size);
}

int SyncFile(int fd) {
    if (int error = 0; Failed(Call::Sync, error)) {
        errno = error;
        return -1;
    }
    return ::fsync(fd);
}

// The descriptor is released even when a failure is reported.
int CloseFile(int fd) {
    int result = ::close(fd);
    if (int error = 0; Failed(Call::Close, error)) {
        errno = error;
        return -1;
    }
    return result;
}

int RenameFile(const char* from, const char* to) {
    if (int error = 0; Failed(Call::Rename, error)) {
        errno = error;
        return -1;
    }
    return ::rename(from, to);
}

// Writes all bytes, retrying after signals and short writes.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = WriteSome(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads up to `size` bytes, fewer when the file ends sooner.
// The process number of a temporary file of our naming, else 0.
long TemporaryFileOwner(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kTemporarySuffix)) return 0;
    name.remove_suffix(kTemporarySuffix.size());
    size_t numberDot = name.rfind('.');
    if (numberDot == std::string_view::npos || numberDot == 0) return 0;
    size_t pidDot = name.rfind('.', numberDot - 1);
    if (pidDot == std::string_view::npos || pidDot == 0) return 0;
    auto digits = [](std::string_view text) {
        return !text.empty() &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string_view pid = name.substr(pidDot + 1, numberDot - pidDot - 1);
    if (!digits(pid) || !digits(name.substr(numberDot + 1))) return 0;
    long owner = 0;
    auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), owner);
    return ec == std::errc() && end == pid.data() + pid.size() ? owner : 0;
}

bool ProcessIsGone(long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of writers that were killed mid-save: our
// naming, a regular file, and no process of its number running any more. A
// file that cannot be removed stays; the save goes on all the same.
void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        long owner = TemporaryFileOwner(name);
        if (owner == 0 || owner == ::getpid()) continue;
        std::error_code statError;
        if (!it->is_regular_file(statError) || it->is_symlink(statError)) continue;
        if (ProcessIsGone(owner)) ::unlink(it->path().c_str());
    }
}

// Makes a rename durable. A folder that cannot be synced changes nothing:
// the new file is in place either way.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates a new temporary file beside the target; -1 on failure.
int CreateTemporary(const fs::path& target, mode_t mode, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        temporary = TemporaryPathBeside(target, ::getpid(), counter++);
        int fd = OpenFile(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

fs::path TemporaryPathBeside(const fs::path& target, long pid, unsigned number) {
    std::string name = "." + target.filename().string() + "." + std::to_string(pid) + "." +
                       std::to_string(number) + std::string(kTemporarySuffix);
    return target.parent_path() / name;
}

FileReader::FileReader(const fs::path& path, std::uintmax_t maxBytes) {
    // Not blocking: a named pipe is refused below instead of waited on.
    fd_ = OpenFile(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        failure_ =
            errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable;
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        failure_ = ReadFailure::Unreadable;
    } else if (!S_ISREG(status.st_mode)) {
        failure_ = ReadFailure::NotAFile;
    } else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        failure_ = ReadFailure::TooLarge;
    } else {
        size_ = static_cast<std::uintmax_t>(status.st_size);
    }
}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileReader::ReadMore(std::string& bytes, size_t most) {
    if (failure_ != ReadFailure::None) return false;
    most = static_cast<size_t>(std::min<std::uintmax_t>(most, size_ - done_));
    while (most > 0) {
        size_t old = bytes.size();
        bytes.resize(old + most);
        ssize_t n = ReadSome(fd_, bytes.data() + old, most);
        bytes.resize(old + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n > 0) {
            done_ += static_cast<std::uintmax_t>(n);
            return true;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        failure_ = ReadFailure::Unreadable;
        return false;
    }
    // A file that shrank while being read is taken as far as it goes.
    return false;
}

FileBytes ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileReader reader(path, maxBytes);
    FileBytes result;
    if (reader.failure() == ReadFailure::None)
        result.bytes.reserve(static_cast<size_t>(reader.size()));
    while (reader.ReadMore(result.bytes, static_cast<size_t>(reader.size()))) {
    }
    result.failure = reader.failure();
    if (!result.ok()) result.bytes.clear();
    return result;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    fs::path target = path.has_parent_path() ? path : fs::path(".") / path;
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return false;
        mode = old.st_mode & 07777;
    }
    RemoveStaleTemporaries(target.parent_path());
    fs::path temporary;
    int fd = CreateTemporary(target, mode, temporary);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && SyncFile(fd) == 0;
    ok = (CloseFile(fd) == 0) && ok;
    if (ok) ok = RenameFile(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void EndProgram(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace gamefile
