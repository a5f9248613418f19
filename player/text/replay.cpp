/*
 * Plays a walkthrough against a game and either writes the transcript or compares it with an
 * expected one. RunReplay reads and parses the walkthrough, reads the expected transcript when one
 * is given, and builds a Replay whose JsonSession passes every front-end event to Print. Open
 * queues the opening answers and opens the game; each Play then writes the step, queues its
 * answers, runs it on the engine and prints the state or the changed screen. Answers no dialog
 * took are cleared after each step, so they never reach the next one. With an expected transcript
 * the output is captured, and FirstDifference reports the first unequal line.
 */
#include "player/text/replay.h"

#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "player/runtime/walkthrough.h"
#include "player/text/screen.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace orb {
namespace {

// An expected transcript larger than this is refused rather than read.
constexpr uintmax_t kMaxTranscriptBytes = 256u << 20;

// An event as one line: its type, then its fields as JSON values.
std::string EventLine(const JsonObject& event) {
    // The "type" field is skipped because the type already leads the line: a "message" event with
    // fields type, title and text becomes "< message title=... text=...".
    std::string line = "< " + event.Type();
    for (const auto& [key, value] : event.Fields()) {
        if (key != "type") line += " " + key + "=" + JsonValueText(value);
    }
    return line;
}

// A CR before each LF is dropped so CR LF and LF compare equal, and a final newline adds no empty
// line: "a\nb\n" gives {"a","b"}, while "a\n\nb" gives {"a","","b"}.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

void QueueAnswers(ScriptedFrontend& frontend, const std::vector<DialogAnswer>& answers) {
    for (const DialogAnswer& answer : answers) {
        switch (answer.kind) {
        case DialogAnswer::Kind::Text:
            // Text is converted from UTF-8 to CP1251 for the game; a missing text queues nullopt,
            // which AskText takes as Cancel.
            frontend.QueueAnswer(answer.text ? std::optional(gamefile::Cp1251FromUtf8(*answer.text))
                                             : std::nullopt);
            break;
        case DialogAnswer::Kind::YesNo:
            // Yes/no answers share the text queue, since AskYesNo reads its answer from that same
            // queue.
            frontend.QueueAnswer(answer.yes ? "yes" : "no");
            break;
        case DialogAnswer::Kind::Menu:
            frontend.QueueMenuChoice(answer.item);
            break;
        }
    }
}

// The index of the action or object a step names; nullopt when the list has
// none such.
std::optional<int> Named(const WalkthroughStep& step, const std::vector<std::string>& list) {
    // A number is counted from 1: number 3 on a list of five gives index 2, and number 6 gives
    // nullopt.
    if (step.number) {
        if (*step.number > static_cast<int>(list.size())) return std::nullopt;
        return *step.number - 1;
    }
    // The lists hold CP1251, so the caption is converted before comparing; with duplicate captions
    // the first match wins.
    auto it = std::find(list.begin(), list.end(), gamefile::Cp1251FromUtf8(step.caption));
    if (it == list.end()) return std::nullopt;
    return static_cast<int>(it - list.begin());
}

class Replay {
public:
    // session_ is declared before screen_, so it is built first; screen_ needs
    // session_.engine().world() to exist.
    Replay(const ReplayOptions& options, std::ostream& out)
        : json_(options.json), out_(out),
          session_([this](const JsonObject& event) { Print(event); }, SessionFor(options)),
          screen_(session_.engine().world(), out) {}

    bool Open(std::string_view gamePath, const Walkthrough& walk) {
        // The opening answers are queued before Open so that dialogs raised while the game starts
        // can take them.
        QueueAnswers(session_.frontend(), walk.opening);
        if (!session_.Open(gamePath)) return false;
        session_.frontend().ClearAnswers();
        if (json_) {
            Print(session_.State());
        } else {
            // The first display shows everything; each step afterwards shows only what changed.
            screen_.Show(true);
        }
        return true;
    }

    void Play(const WalkthroughStep& step) {
        if (json_) {
            Print(JsonObject("step").Set("line", int64_t{step.line}).Set("text", step.source));
        } else {
            out_ << "\n> " << step.source << "\n";
        }
        QueueAnswers(session_.frontend(), step.answers);
        Run(step);
        session_.frontend().ClearAnswers();
        if (json_) {
            Print(session_.State());
        } else {
            screen_.Show(false);
        }
    }

private:
    static SessionOptions SessionFor(const ReplayOptions& options) {
        SessionOptions session;
        // Without a seed from the walkthrough or the options, 0 is used; sleeping is off, so waits
        // advance the game's clock without real delay.
        session.seed = options.seed.value_or(0);
        session.sleeping = false;
        return session;
    }

    void Run(const WalkthroughStep& step) {
        Engine& engine = session_.engine();
        const World& world = engine.world();
        using Kind = WalkthroughStep::Kind;
        switch (step.kind) {
        case Kind::Act:
            if (auto index = Named(step, world.actions.captions)) {
                engine.ChooseAction(*index);
            } else {
                Refuse("Нет такого действия.");
            }
            break;
        case Kind::Select:
            // A select step with neither caption nor number clears the selection by passing -1.
            if (step.caption.empty() && !step.number) {
                engine.SelectObject(-1);
            } else if (auto index = Named(step, world.objects.items)) {
                engine.SelectObject(*index);
            } else {
                Refuse("Нет такого предмета.");
            }
            break;
        case Kind::Enter:
            engine.SetCommandLine(gamefile::Cp1251FromUtf8(step.caption));
            engine.SubmitCommandLine();
            break;
        case Kind::Tick:
            // The front end's clock moves by one timer interval before each tick, so the game's
            // tick count sees the time pass as it would live.
            for (int i = 0; i < step.ticks; ++i) {
                session_.frontend().AdvanceClock(TimerInterval());
                engine.TimerTick();
            }
            break;
        case Kind::Restart:
            engine.StartNewGame();
            break;
        }
    }

    // A step that names nothing is printed as a "refused" event, in text mode "< refused
    // text=...".
    void Refuse(const std::string& text) { Print(JsonObject("refused").Set("text", text)); }

    void Print(const JsonObject& event) {
        out_ << (json_ ? event.Serialize() : EventLine(event)) << "\n";
    }

    bool json_;
    std::ostream& out_;
    JsonSession session_;
    Screen screen_;
};

// Files over the limit or unreadable yield nullopt and a message on err, which callers turn into
// exit status 2.
std::optional<std::string> ReadText(const std::filesystem::path& file, uintmax_t limit,
                                    std::ostream& err) {
    gamefile::FileBytes read = gamefile::ReadWholeFile(file, limit);
    if (read.ok()) return std::move(read.bytes);
    err << "Нельзя прочитать файл \"" << file.string() << "\".\n";
    return std::nullopt;
}

// A line of a transcript for the author; past its end, says so.
std::string LineAt(const std::vector<std::string_view>& lines, size_t i) {
    return i < lines.size() ? std::string(lines[i]) : std::string("(конец текста)");
}

} // namespace

std::string FirstDifference(std::string_view expected, std::string_view actual) {
    std::vector<std::string_view> want = Lines(expected);
    std::vector<std::string_view> got = Lines(actual);
    size_t count = std::max(want.size(), got.size());
    for (size_t i = 0; i < count; ++i) {
        bool same = i < want.size() && i < got.size() && want[i] == got[i];
        if (same) continue;
        std::ostringstream text;
        text << "строка " << i + 1 << ":\n";
        // The step the difference came from, when there is one before it.
        for (size_t k = std::min(i, got.size()); k-- > 0;) {
            if (got[k].starts_with("> ")) {
                text << "  после шага: " << got[k].substr(2) << "\n";
                break;
            }
        }
        text << "  ожидалось: " << LineAt(want, i) << "\n";
        text << "  получено:  " << LineAt(got, i) << "\n";
        return text.str();
    }
    return {};
}

int RunReplay(std::string_view gamePath, const ReplayOptions& options, std::ostream& out,
              std::ostream& err) {
    std::optional<std::string> text = ReadText(options.walkthrough, kMaxWalkthroughBytes, err);
    if (!text) return 2;
    auto read = ReadWalkthrough(*text);
    if (auto* error = std::get_if<WalkthroughError>(&read)) {
        err << options.walkthrough.string() << ":" << error->line << ": " << error->text << "\n";
        return 2;
    }
    const Walkthrough& walk = std::get<Walkthrough>(read);
    std::optional<std::string> expected;
    if (options.expected) {
        expected = ReadText(*options.expected, kMaxTranscriptBytes, err);
        if (!expected) return 2;
    }

    // A seed in the walkthrough overrides the one from the options.
    ReplayOptions played = options;
    if (walk.seed) played.seed = walk.seed;
    std::ostringstream transcript;
    // With an expected transcript the output is captured for comparison instead of written to out.
    std::ostream& to = expected ? transcript : out;
    Replay replay(played, to);
    if (!replay.Open(gamePath, walk)) return 1;
    for (const WalkthroughStep& step : walk.steps)
        replay.Play(step);
    to << std::flush;
    if (!expected) return 0;
    std::string difference = FirstDifference(*expected, transcript.str());
    if (difference.empty()) return 0;
    err << "Прохождение \"" << options.walkthrough.string() << "\" расходится с \""
        << options.expected->string() << "\", " << difference;
    return 1;
}

} // namespace orb
