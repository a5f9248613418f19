#include "player/runtime/walkthrough.h"

#include "gamefile/cp1251.h"

#include <algorithm>
#include <charconv>

namespace orb {
namespace {

constexpr std::string_view kSpaces = " \t";

std::string_view TrimStart(std::string_view text) {
    size_t start = text.find_first_not_of(kSpaces);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::optional<int64_t> Number(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A caption a line can name by its text: one that reads back the same and is
// the first of its kind in the list; any other is named by its number.
std::string Naming(const std::vector<std::string>& captions, int index) {
    const std::string& caption = captions[static_cast<size_t>(index)];
    bool readable = !caption.empty() && caption.front() != '#' &&
                    caption.find_first_of("\r\n") == std::string::npos &&
                    kSpaces.find(caption.front()) == std::string_view::npos &&
                    kSpaces.find(caption.back()) == std::string_view::npos;
    bool first = std::find(captions.begin(), captions.end(), caption) == captions.begin() + index;
    if (readable && first) return gamefile::Utf8FromCp1251(caption);
    return "#" + std::to_string(index + 1);
}

// An answer typed into an input box stays on its line.
std::string OneLine(std::string_view cp1251) {
    std::string text = gamefile::Utf8FromCp1251(cp1251);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

class Reader {
public:
    std::variant<Walkthrough, WalkthroughError> Read(std::string_view text) {
        int number = 0;
        bool header = false;
        while (!text.empty()) {
            size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++number;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
            line = TrimStart(line);
            if (line.empty() || line.starts_with('#')) continue;
            std::optional<std::string> error = header ? Line(line, number) : Header(line);
            if (error) return WalkthroughError{number, *error};
            header = true;
        }
        if (!header) return WalkthroughError{number, NoHeader()};
        return std::move(walk_);
    }

private:
    static std::string NoHeader() {
        return "нет первой строки «" + std::string(kWalkthroughHeader) + " " +
               std::to_string(kWalkthroughVersion) + " ИГРА»";
    }

    std::optional<std::string> Header(std::string_view line) {
        auto [keyword, rest] = Split(line);
        auto [version, game] = Split(rest);
        if (keyword != kWalkthroughHeader || !Number(version)) return NoHeader();
        if (Number(version) != kWalkthroughVersion) {
            return "прохождение записано в версии " + std::string(version) +
                   ", а читается версия " + std::to_string(kWalkthroughVersion);
        }
        walk_.game = std::string(game);
        return std::nullopt;
    }

    std::optional<std::string> Line(std::string_view line, int number) {
        auto [keyword, argument] = Split(line);
        if (keyword == "seed") {
            uint64_t seed = 0;
            auto [end, ec] =
                std::from_chars(argument.data(), argument.data() + argument.size(), seed);
            bool whole =
                !argument.empty() && ec == std::errc() && end == argument.data() + argument.size();
            if (!whole || !walk_.steps.empty() || walk_.seed) {
                return "seed ЧИСЛО — только раз и до первого шага";
            }
            walk_.seed = seed;
            return std::nullopt;
        }
        if (std::optional<DialogAnswer> answer = Answer(keyword, argument)) {
            (walk_.steps.empty() ? walk_.opening : walk_.steps.back().answers).push_back(*answer);
            return std::nullopt;
        }
        if (keyword == "answer" || keyword == "choose")
            return "не читается ответ: " + std::string(line);
        WalkthroughStep step;
        step.line = number;
        step.source = std::string(line);
        if (!ReadStep(step, keyword, argument)) return "не читается шаг: " + std::string(line);
        walk_.steps.push_back(std::move(step));
        return std::nullopt;
    }

    static std::optional<DialogAnswer> Answer(std::string_view keyword, std::string_view argument) {
        using Kind = DialogAnswer::Kind;
        if (keyword == "answer") return DialogAnswer{Kind::Text, std::string(argument)};
        if (argument.empty() && keyword == "cancel") return DialogAnswer{Kind::Text, std::nullopt};
        if (argument.empty() && (keyword == "yes" || keyword == "no")) {
            return DialogAnswer{Kind::YesNo, std::nullopt, keyword == "yes"};
        }
        auto item = Number(argument);
        if (keyword == "choose" && item && *item >= 0 && *item <= INT32_MAX) {
            return DialogAnswer{Kind::Menu, std::nullopt, false, static_cast<int>(*item)};
        }
        return std::nullopt;
    }

    static bool ReadStep(WalkthroughStep& step, std::string_view keyword,
                         std::string_view argument) {
        using Kind = WalkthroughStep::Kind;
        if (keyword == "act" || keyword == "select") {
            step.kind = keyword == "act" ? Kind::Act : Kind::Select;
            if (argument.starts_with('#')) {
                auto number = Number(argument.substr(1));
                if (!number || *number < 1 || *number > INT32_MAX) return false;
                step.number = static_cast<int>(*number);
            } else {
                step.caption = std::string(argument);
            }
            return step.kind == Kind::Select || !argument.empty();
        }
        if (keyword == "enter") {
            step.kind = Kind::Enter;
            step.caption = std::string(argument);
            return !argument.empty();
        }
        if (keyword == "tick") {
            step.kind = Kind::Tick;
            auto ticks = argument.empty() ? std::optional<int64_t>(1) : Number(argument);
            if (!ticks || *ticks < 0 || *ticks > kMaxTicksPerLine) return false;
            step.ticks = static_cast<int>(*ticks);
            return true;
        }
        step.kind = Kind::Restart;
        return keyword == "restart" && argument.empty();
    }

    // The keyword and the rest after one space.
    static std::pair<std::string_view, std::string_view> Split(std::string_view line) {
        size_t space = line.find(' ');
        if (space == std::string_view::npos) return {line, {}};
        return {line.substr(0, space), line.substr(space + 1)};
    }

    Walkthrough walk_;
};

} // namespace

std::variant<Walkthrough, WalkthroughError> ReadWalkthrough(std::string_view text) {
    return Reader().Read(text);
}

std::unique_ptr<WalkthroughRecorder> WalkthroughRecorder::Create(const std::filesystem::path& file,
                                                                 std::string_view gameFileName,
                                                                 uint64_t seed) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return nullptr;
    std::unique_ptr<WalkthroughRecorder> recorder(new WalkthroughRecorder(std::move(out), seed));
    recorder->Write(std::string(kWalkthroughHeader) + " " + std::to_string(kWalkthroughVersion) +
                    " " + std::string(gameFileName));
    recorder->Write("seed " + std::to_string(seed));
    if (recorder->failed_) return nullptr;
    return recorder;
}

WalkthroughRecorder::WalkthroughRecorder(std::ofstream out, uint64_t seed)
    : out_(std::move(out)), seed_(seed) {}

WalkthroughRecorder::~WalkthroughRecorder() {
    WriteTicks();
}

void WalkthroughRecorder::ChoseAction(const std::vector<std::string>& captions, int index) {
    Step("act " + Naming(captions, index));
}

void WalkthroughRecorder::Entered(std::string_view typed) {
    Step("enter " + OneLine(typed));
}

void WalkthroughRecorder::SelectedObject(const std::vector<std::string>& items, int index) {
    Step(index < 0 ? std::string("select") : "select " + Naming(items, index));
}

void WalkthroughRecorder::Restarted() {
    // Before anything else the replay starts the game itself.
    if (anythingWritten_ || pendingTicks_ > 0) Step("restart");
}

void WalkthroughRecorder::AnsweredText(const std::optional<std::string>& answer) {
    Answer(answer ? "answer " + OneLine(*answer) : std::string("cancel"));
}

void WalkthroughRecorder::AnsweredYesNo(bool yes) {
    Answer(yes ? "yes" : "no");
}

void WalkthroughRecorder::ChoseMenuItem(int item) {
    Answer("choose " + std::to_string(item));
}

void WalkthroughRecorder::Step(const std::string& line) {
    WriteTicks();
    Write(line);
    anythingWritten_ = true;
}

// A dialog of a tick belongs to the ticks so far.
void WalkthroughRecorder::Answer(const std::string& line) {
    WriteTicks();
    Write("  " + line);
    anythingWritten_ = true;
}

void WalkthroughRecorder::WriteTicks() {
    while (pendingTicks_ > 0) {
        int ticks = std::min(pendingTicks_, kMaxTicksPerLine);
        Write("tick " + std::to_string(ticks));
        pendingTicks_ -= ticks;
        anythingWritten_ = true;
    }
}

void WalkthroughRecorder::Write(const std::string& line) {
    if (failed_) return;
    out_ << line << '\n';
    out_.flush();
    failed_ = !out_.good();
}

} // namespace orb
