// Whole-file reads with a size limit, and writes that never leave a damaged
// target behind: the text goes to a temporary file beside the target, which is
// then renamed over it. Every file the programs save goes through here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gamefile {

enum class ReadFailure { None, Missing, NotAFile, TooLarge, Unreadable };

struct FileBytes {
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
    bool ok() const { return failure == ReadFailure::None; }
};

// Reads the whole file; fails for a missing file, a directory or anything but
// a regular file, and a file larger than maxBytes (checked before reading).
FileBytes ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// A file read a piece at a time, with the checks of ReadWholeFile, for a
// reader that need not hold the whole file beside what it makes of it.
class FileReader {
public:
    FileReader(const std::filesystem::path& path, std::uintmax_t maxBytes);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    ReadFailure failure() const { return failure_; }
    // The size the file had when it was opened.
    std::uintmax_t size() const { return size_; }
    // Appends up to `most` bytes to `bytes`; false at the end of the file or
    // on a failure (then failure() says so). Nothing past size() is read.
    bool ReadMore(std::string& bytes, size_t most);

private:
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    std::uintmax_t done_ = 0;
    ReadFailure failure_ = ReadFailure::None;
};

// Writes bytes to path through a temporary file in the same folder and a
// rename, so a failure at any step leaves an existing file as it was.
// Temporary files that writers killed earlier left in that folder go first.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The temporary file a writer uses beside `target`: ".NAME.PID.N.tmp".
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target, long pid,
                                          unsigned number);

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ,
// which by default ends the program with the save half done. Every program
// calls this first, so that such a write fails like a full disk and the
// failure is reported as any other.
void IgnoreFileSizeSignal();

// Ends a command-line program once its work is done: the output is flushed
// and every file it wrote is closed by then, and the memory of a large game
// goes back to the system at once instead of one text at a time, which
// takes longer than opening the game did.
[[noreturn]] void EndProgram(int status);

} // namespace gamefile
