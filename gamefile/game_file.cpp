#include "game_file.h"

#include "coding.h"
#include "file_io.h"
#include "text_lines.h"
#include "version.h"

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

} // namespace

std::string GameFile::Password() const {
    return DecodeText(codedPassword);
}

void GameFile::SetPassword(std::string_view plain) {
    codedPassword = EncodeText(plain);
}

GameFileResult ParseGameFile(std::string_view bytes) {
    LineCursor cursor(bytes);
    std::string_view line;
    if (!cursor.Next(line)) return Failed(GameFileError::TooFewLines);
    auto count = ParseCount(line);
    if (!count || *count < 1 || *count > kMaxLocations) return Failed(GameFileError::BadCount);
    if (!CountFitsInto(*count, bytes.size())) return Failed(GameFileError::TooFewLines);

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
    for (Location& location : game.locations) {
        bool ok = next(location.name) && next(location.description) && next(location.visit);
        for (LocationAction& action : location.actions) {
            ok = ok && next(action.name) && next(action.reaction);
        }
        if (!ok) return Failed(GameFileError::TooFewLines);
    }
    return {std::move(game), GameFileError::None};
}

GameFileResult ReadGameFile(const std::filesystem::path& path) {
    FileBytes file = ReadWholeFile(path, kMaxGameFileBytes);
    if (!file.ok()) return Failed(FromReadFailure(file.failure));
    return ParseGameFile(file.bytes);
}

std::optional<std::string> ReadCodedPassword(const std::filesystem::path& path) {
    FileBytes file = ReadWholeFile(path, kMaxGameFileBytes);
    if (!file.ok()) return std::nullopt;
    LineCursor cursor(file.bytes);
    std::string_view line;
    if (!cursor.Next(line) || !cursor.Next(line)) return std::nullopt;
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
