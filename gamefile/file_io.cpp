#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <string>

namespace gamefile {
namespace fs = std::filesystem;

namespace {

// Writes all bytes, retrying after signals and short writes.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

fs::path TemporaryPathBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                       std::to_string(counter++) + ".tmp";
    return target.parent_path() / name;
}

} // namespace

FileBytes ReadWholeFile(const fs::path& path, std::uintmax_t maxBytes) {
    FileBytes result;
    std::error_code ec;
    auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        result.failure = ReadFailure::Missing;
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.failure = ReadFailure::NotAFile;
        return result;
    }
    auto size = fs::file_size(path, ec);
    if (ec) {
        result.failure = ReadFailure::Unreadable;
        return result;
    }
    if (size > maxBytes) {
        result.failure = ReadFailure::TooLarge;
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.failure = ReadFailure::Unreadable;
        return result;
    }
    result.bytes.resize(static_cast<size_t>(size));
    in.read(result.bytes.data(), static_cast<std::streamsize>(size));
    // A file that changed size while being read is taken as far as it goes.
    result.bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) result.failure = ReadFailure::Unreadable;
    return result;
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    fs::path target = path.has_parent_path() ? path : fs::path(".") / path;
    fs::path temporary = TemporaryPathBeside(target);
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return false;
        mode = old.st_mode & 07777;
    }
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace gamefile
