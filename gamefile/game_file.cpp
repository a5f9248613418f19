#include "game_file.h"

#include "coding.h"
#include "file_io.h"
#include "text_lines.h"
#include "version.h"

#include <array>
#include <charconv>

namespace gamefile {
namespace {

// Yields the pieces of SplitCrLf one at a time, without a vector of them all.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line) {
        if (done_) return false;
        size_t at = text_.find(kCrLf, pos_);
        if (at == std::string_view::npos) {
            // The piece after the last CR LF is a line too, as in SplitCrLf.
            line = text_.substr(pos_);
            done_ = true;
            return true;
        }
        line = text_.substr(pos_, at - pos_);
        pos_ = at + kCrLf.size();
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    bool done_ = false;
};

// The same lines read from a file a piece at a time, so that a large game's
// bytes are never all held beside the world made of them. A line is held
// whole until it has been taken.
class FileLineCursor {
public:
    explicit FileLineCursor(FileReader& file) : file_(file) {}

    bool Next(std::string_view& line) {
        if (done_) return false;
        for (;;) {
            size_t at = buffer_.find(kCrLf, scanFrom_);
            if (at != std::string::npos) {
                line = std::string_view(buffer_).substr(pos_, at - pos_);
                pos_ = scanFrom_ = at + kCrLf.size();
                return true;
            }
            if (!ReadMore()) {
                line = std::string_view(buffer_).substr(pos_);
                done_ = true;
                return true;
            }
        }
    }

    bool failed() const { return file_.failure() != ReadFailure::None; }

private:
    // The bytes of the file read at a time: large enough that the calls cost
    // nothing beside decoding, small beside any game worth measuring.
    static constexpr size_t kPieceBytes = 256 << 10;

    bool ReadMore() {
        // The line taken last goes; the unfinished one moves to the front
        // (once per line, as it stays there until it ends).
        buffer_.erase(0, pos_);
        // A CR at the end may begin a CR LF with the next piece.
        scanFrom_ = buffer_.empty() ? 0 : buffer_.size() - 1;
        pos_ = 0;
        return file_.ReadMore(buffer_, kPieceBytes);
    }

    FileReader& file_;
    std::string buffer_;
    size_t pos_ = 0;
    size_t scanFrom_ = 0;
    bool done_ = false;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The count line: optional blanks around a plain decimal number.
std::optional<long> ParseCount(std::string_view line) {
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    long value = 0;
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (line.empty() || ec != std::errc() || end != line.data() + line.size()) return std::nullopt;
    return value;
}

// Every line of the file needs at least its CR LF, except the very last one.
bool CountFitsInto(long count, size_t bytes) {
    auto linesNeeded =
        static_cast<unsigned long long>(kHeaderLines) +
        static_cast<unsigned long long>(kLinesPerLocation) * static_cast<unsigned long long>(count);
    return (linesNeeded - 1) * kCrLf.size() <= bytes;
}

GameFileError FromReadFailure(ReadFailure failure) {
    switch (failure) {
    case ReadFailure::None:
        return GameFileError::None;
    case ReadFailure::Missing:
        return GameFileError::Missing;
    case ReadFailure::NotAFile:
        return GameFileError::NotAFile;
    case ReadFailure::TooLarge:
        return GameFileError::TooLarge;
    case ReadFailure::Unreadable:
        return GameFileError::Unreadable;
    }
    return GameFileError::Unreadable;
}

GameFileResult Failed(GameFileError error) {
    return {std::nullopt, error};
}

// `bytes` is the size of the whole file, for refusing a count it cannot hold
// before anything is allocated for it.
template <class Lines>
GameFileResult ParseLines(Lines& cursor, size_t bytes) {
    std::string_view line;
    if (!cursor.Next(line)) return Failed(GameFileError::TooFewLines);
    auto count = ParseCount(line);
    if (!count || *count < 1 || *count > kMaxLocations) return Failed(GameFileError::BadCount);
    if (!CountFitsInto(*count, bytes)) return Failed(GameFileError::TooFewLines);

    GameFile game;
    for (int i = 1; i < kHeaderLines; ++i) {
        if (!cursor.Next(line)) return Failed(GameFileError::TooFewLines);
        if (i == 1) game.codedPassword = std::string(line);
        if (i == 3) game.declarations = DecodeText(line);
    }
    auto next = [&](std::string& field) {
        if (!cursor.Next(line)) return false;
        field = DecodeText(line);
        return true;
    };
    game.locations.resize(static_cast<size_t>(*count));
    std::array<LocationAction, kActionSlots> slots;
    for (Location& location : game.locations) {
        bool ok = next(location.name) && next(location.description) && next(location.visit);
        for (LocationAction& action : slots) {
            ok = ok && next(action.name) && next(action.reaction);
        }
        if (!ok) return Failed(GameFileError::TooFewLines);
        location.actions = ActionSlots(slots);
    }
    return {std::move(game), GameFileError::None};
}

} // namespace

std::string GameFile::Password() const {
    return DecodeText(codedPassword);
}

void GameFile::SetPassword(std::string_view plain) {
    codedPassword = EncodeText(plain);
}

GameFileResult ParseGameFile(std::string_view bytes) {
    LineCursor cursor(bytes);
    return ParseLines(cursor, bytes.size());
}

GameFileResult ReadGameFile(const std::filesystem::path& path) {
    FileReader file(path, kMaxGameFileBytes);
    if (file.failure() != ReadFailure::None) return Failed(FromReadFailure(file.failure()));
    FileLineCursor cursor(file);
    GameFileResult result = ParseLines(cursor, static_cast<size_t>(file.size()));
    // A read that failed part way is the file's failure, not a short file.
    if (cursor.failed()) return Failed(FromReadFailure(file.failure()));
    return result;
}

std::optional<std::string> ReadCodedPassword(const std::filesystem::path& path) {
    FileReader file(path, kMaxGameFileBytes);
    if (file.failure() != ReadFailure::None) return std::nullopt;
    FileLineCursor cursor(file);
    std::string_view line;
    if (!cursor.Next(line) || !cursor.Next(line) || cursor.failed()) return std::nullopt;
    return std::string(line);
}

std::string SerializeGameFile(const GameFile& game, std::string_view version) {
    return SerializeGameFile(GameFileParts{game.codedPassword, game.declarations, game.locations},
                             version);
}

std::string SerializeGameFile(const GameFileParts& game, std::string_view version,
                              const std::function<void(size_t)>& afterLocation) {
    std::string out;
    AppendFileLine(out, std::to_string(game.locations.size()));
    AppendFileLine(out, game.codedPassword);
    AppendFileLine(out, version);
    AppendCodedFileLine(out, game.declarations);
    for (int i = 4; i < kHeaderLines; ++i)
        AppendFileLine(out, "");
    size_t written = 0;
    for (const Location& location : game.locations) {
        AppendCodedFileLine(out, location.name);
        AppendCodedFileLine(out, location.description);
        AppendCodedFileLine(out, location.visit);
        for (const LocationAction& action : location.actions) {
            AppendCodedFileLine(out, action.name);
            AppendCodedFileLine(out, action.reaction);
        }
        if (afterLocation) afterLocation(++written);
    }
    return out;
}

bool WriteGameFile(const std::filesystem::path& path, const GameFile& game) {
    return WriteFileAtomically(path, SerializeGameFile(game, kVersionText));
}

} // namespace gamefile
