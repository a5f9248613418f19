// Walkthroughs: the player's steps through a game, kept as a UTF-8 text file
// that `orb` records and `orb-text --replay` plays again. One line a step:
//
//   orb-walkthrough 1 demo.gam     the format's version and the game's file
//   seed 1234                      the random numbers the game drew
//   act Войти в маяк               a step: the first action with this caption
//   act #3                         ... or the third action
//     answer Смотритель            the steps' dialogs, in the order asked:
//     cancel                       an input box, Cancel
//     yes / no                     a question
//     choose 2                     a popup menu's item (0: dismissed)
//   enter осмотреться              a command typed and sent
//   select Фонарь / select #2      an object chosen; `select` alone: none
//   tick 3                         the counter timer ticked three times
//   restart                        "Начать заново"
//
// Dialogs before the first step are those of the game's start. Blank lines
// and lines starting with "#" are comments; spaces before a line's keyword
// are not read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orb {

inline constexpr int kWalkthroughVersion = 1;
inline constexpr std::string_view kWalkthroughHeader = "orb-walkthrough";
// The ticks of one `tick` line: a walkthrough is read whole into memory.
inline constexpr int kMaxTicksPerLine = 1000000;
// A walkthrough file larger than this is refused rather than read.
inline constexpr uintmax_t kMaxWalkthroughBytes = 64u << 20;

// An answer to a dialog: input box text (UTF-8) or nullopt for Cancel; a
// question's yes or no; a popup menu's item.
struct DialogAnswer {
    enum class Kind { Text, YesNo, Menu } kind = Kind::Text;
    std::optional<std::string> text;
    bool yes = false;
    int item = 0;
};

struct WalkthroughStep {
    int line = 0;       // where it stands in the file, from 1
    std::string source; // the line as written, without its indent
    enum class Kind { Act, Enter, Select, Tick, Restart } kind = Kind::Act;
    // What act and select name: a caption (UTF-8), or a number from 1 when
    // `number` is set; select without either chooses no object.
    std::string caption;
    std::optional<int> number;
    int ticks = 0;
    std::vector<DialogAnswer> answers;
};

struct Walkthrough {
    std::string game; // the file name of the game recorded, for the reader
    std::optional<uint64_t> seed;
    std::vector<DialogAnswer> opening; // the dialogs of the game's start
    std::vector<WalkthroughStep> steps;
};

struct WalkthroughError {
    int line = 0;
    std::string text; // UTF-8
};

// Reads a walkthrough's text; the first line it cannot read is the error.
std::variant<Walkthrough, WalkthroughError> ReadWalkthrough(std::string_view text);

// Writes the player's steps to a walkthrough file as they are taken. Every
// line reaches the file at once, so a crash loses nothing written. Texts
// given are Windows-1251, as in the engine.
class WalkthroughRecorder {
public:
    // Creates (or empties) `file` and writes the header; nullptr when it
    // cannot be written.
    static std::unique_ptr<WalkthroughRecorder>
    Create(const std::filesystem::path& file, std::string_view gameFileName, uint64_t seed);
    ~WalkthroughRecorder();

    uint64_t Seed() const { return seed_; }
    // Whether a line could not be written: the file is not the whole walk.
    bool Failed() const { return failed_; }

    void ChoseAction(const std::vector<std::string>& captions, int index);
    void Entered(std::string_view typed);
    void SelectedObject(const std::vector<std::string>& items, int index); // -1: none
    void Ticked() { ++pendingTicks_; }
    void Restarted();
    void AnsweredText(const std::optional<std::string>& answer);
    void AnsweredYesNo(bool yes);
    void ChoseMenuItem(int item);

private:
    WalkthroughRecorder(std::ofstream out, uint64_t seed);
    void Step(const std::string& line);
    void Answer(const std::string& line);
    void WriteTicks();
    void Write(const std::string& line);

    std::ofstream out_;
    uint64_t seed_;
    int pendingTicks_ = 0;
    bool anythingWritten_ = false;
    bool failed_ = false;
};

} // namespace orb
