/*
 * Runs a loaded game for a front end that shows and asks everything. Each window event, such as an
 * action chosen, a command typed, a timer tick, a save or a load, runs the code it causes inside
 * an EventScope, which counts nested events and clears the stop request when the outermost ends.
 * New games pass through PrepareNewGame, which resets the script engine, panes, objects and
 * variables before a location is entered. A saved game is parsed whole before running state is
 * dropped. A move counter, compared with its value at the last new game, save or load, tells
 * whether progress would be lost.
 */
#include "player/runtime/engine.h"

#include "gamefile/command_line.h"
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "gamefile/text_lines.h"
#include "player/language/evaluator.h"
#include "player/language/number_text.h"
#include "player/language/scanning.h"
#include "player/language/statement_forms.h"
#include "player/runtime/saved_game.h"
#include "player/world/game_paths.h"
#include "player/world/locations.h"
#include "player/world/statements.h"

#include <cmath>
#include <cstdlib>

namespace orb {
using namespace gamefile::literals;

namespace {

constexpr int kDefaultTimerInterval = 500;

// The objects a new game gives the script engine, "ORB" first.
constexpr std::string_view kScriptObjectNames[] = {
    "ORB",     "Screen",  "MainForm", "TxtMain", "TxtUser", "Objects",
    "Actions", "UsrText", "BtnOK",    "ImgForm", "Image",
};

void ShowError(Frontend& frontend, const std::string& text) {
    frontend.ShowMessage(text, "Ошибка"_cp, MessageIcon::Error);
}

// A play-list entry of a saved game as a file of the game: our own entries
// are names inside the game's folder; entries written on Windows are full
// paths, of which the longest tail that exists inside the folder is taken.
std::optional<std::filesystem::path> PlayListFile(const std::filesystem::path& folder,
                                                  std::string_view entry) {
    // The entry is first tried as a name in the folder; then each tail after a "/" or "\" is tried
    // from the longest, so "d:\g\snd\a.wav" tries "g\snd\a.wav", "snd\a.wav", then "a.wav", and
    // the first that exists is returned.
    if (auto path = ResolveGamePath(folder, entry); path && std::filesystem::exists(*path)) {
        return path;
    }
    for (size_t at = entry.find_first_of("\\/"); at != std::string_view::npos;
         at = entry.find_first_of("\\/", at + 1)) {
        auto path = ResolveGamePath(folder, entry.substr(at + 1));
        if (path && std::filesystem::exists(*path)) return path;
    }
    return std::nullopt;
}

// The entries of a play list, each of which ends with "|".
std::vector<std::string> PlayListEntries(std::string_view playList) {
    std::vector<std::string> entries;
    size_t from = 0;
    // Text after the last "|" is no entry: "a|b|c" gives a and b, and "||" gives an empty entry.
    for (size_t bar; (bar = playList.find('|', from)) != std::string_view::npos; from = bar + 1) {
        entries.emplace_back(playList.substr(from, bar - from));
    }
    return entries;
}

} // namespace

// Unset, unreadable, below 1 or above the int32 maximum gives 500; any other value is rounded to
// an integer, so "2.6" gives 3.
int TimerInterval() {
    const char* delay = std::getenv("ORB_DELAY");
    if (!delay) return kDefaultTimerInterval;
    std::optional<double> number = ReadNumber(delay);
    if (!number || *number < 1 || *number > std::numeric_limits<int32_t>::max()) {
        return kDefaultTimerInterval;
    }
    return static_cast<int>(std::nearbyint(*number));
}

// The comparison keeps case, so "game.SAV" becomes "game.SAV.sav".
std::filesystem::path WithSavedGameExtension(const std::filesystem::path& chosen) {
    std::string name = chosen.string();
    if (!name.ends_with(".sav")) name += ".sav";
    return name;
}

// Marks the running of one event; when the outermost one ends, a request to
// stop running code has done its work.
class Engine::EventScope {
public:
    explicit EventScope(Engine& engine) : engine_(engine) { ++engine_.eventDepth_; }
    ~EventScope() {
        // Only the outermost scope clears the stop request, so an event begun while code is
        // running does not cancel a stop that the outer code still has to obey.
        if (--engine_.eventDepth_ == 0) engine_.world_.stopRequested = false;
    }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    Engine& engine_;
};

// A null script engine is replaced by NoScriptEngine, and scripts_ is declared before world_, so
// world_ is built on an engine that already exists.
Engine::Engine(Frontend& frontend, std::unique_ptr<ScriptEngine> scripts)
    : frontend_(frontend),
      scripts_(scripts ? std::move(scripts) : std::make_unique<NoScriptEngine>()),
      world_(frontend, *this, *scripts_) {}

// The world is touched only after the file reads as a game, so a failure keeps the current one. On
// success, the timer's remembered location and any recording are dropped, as both belong to the
// old table.
bool Engine::LoadGameTable(std::string_view commandLinePath) {
    std::string path(gamefile::StripCommandLineQuotes(commandLinePath));
    gamefile::GameFileResult read = gamefile::ReadGameFile(path);
    if (!read.game) {
        ShowError(frontend_, "Нельзя открыть файл \""_cp + gamefile::Cp1251FromUtf8(path) + "\"!");
        return false;
    }
    LoadedGame loaded;
    loaded.locations = std::move(read.game->locations);
    loaded.codedPassword = std::move(read.game->codedPassword);
    loaded.declarations = std::move(read.game->declarations);
    loaded.filePath = path;
    loaded.folder = std::filesystem::absolute(path).parent_path();
    loaded.BuildIndex();
    world_.ReplaceGame(std::move(loaded));
    world_.hasGame = true;
    counter_ = {};
    recorder_.reset();
    return true;
}

bool Engine::OpenGameFile(std::string_view commandLinePath) {
    if (!LoadGameTable(commandLinePath)) return false;
    StartNewGame();
    return true;
}

void Engine::StartNewGame() {
    if (!world_.hasGame) return;
    EventScope scope(*this);
    if (recorder_) recorder_->Restarted();
    PrepareNewGame();
    EnterLocation(world_, true);
}

// PrepareNewGame runs before the load, so a failed load still leaves a fresh game, which then
// enters its start location.
bool Engine::StartFromSavedGame(const std::filesystem::path& file) {
    if (!world_.hasGame) return false;
    EventScope scope(*this);
    PrepareNewGame();
    if (LoadGame(file)) return true;
    EnterLocation(world_, true);
    return false;
}

// The saved game loads first, then the preset code runs, then location is set, overriding whatever
// location either chose; with no saved game the result is true.
bool Engine::StartAt(std::string_view location, const std::filesystem::path& savedGame,
                     std::string_view presetCode) {
    if (!world_.hasGame) return false;
    EventScope scope(*this);
    PrepareNewGame();
    bool loaded = savedGame.empty() || LoadGame(savedGame);
    if (!presetCode.empty()) RunCode(world_, presetCode);
    world_.curLocName = location;
    EnterLocation(world_, true);
    return loaded;
}

// Everything a new game does before it enters its start location.
void Engine::PrepareNewGame() {
    // Marking progress safe first means a new game counts as unsaved only after the player's first
    // move. A script engine failure is shown, but the rest of the reset still runs; only "ORB" is
    // given the world.
    ProgressIsSafe();
    ScriptEngine& scripts = *scripts_;
    try {
        scripts.Reset();
        for (std::string_view name : kScriptObjectNames) {
            scripts.AddObject(std::string(name), name == "ORB" ? &world_ : nullptr);
        }
        scripts.AddCode(world_.game.declarations);
    } catch (const ScriptEngineFailure& failure) {
        ShowError(frontend_, "Ошибка в VBScript: \""_cp + failure.description + "\"");
    }
    world_.SetCurLocName("Начало"_cp);
    world_.playList.clear();
    frontend_.HidePicture();
    world_.objects.Clear();
    world_.mainPane.Clear();
    world_.extraPane.Clear();
    world_.saveEnabled = true;
    ResetVariables(world_.in);
    counter_ = {};
    frontend_.GameStarted(TimerInterval());
    frontend_.StopAllSounds();
}

void Engine::ChooseAction(int index) {
    // An index out of range is ignored and not counted as a move; the recorder hears of the choice
    // before the code runs.
    if (index < 0 || index >= world_.actions.Count()) return;
    if (recorder_) recorder_->ChoseAction(world_.actions.captions, index);
    EventScope scope(*this);
    PlayerMoves();
    world_.actions.selected = index;
    RunCode(world_, world_.actions.codes[static_cast<size_t>(index)]);
}

void Engine::SelectAction(int index) {
    if (index >= world_.actions.Count()) return;
    world_.actions.selected = index;
}

// The recorder is told only when the choice, with an out-of-range index taken as -1, differs from
// the current selection.
void Engine::SelectObject(int index) {
    int chosen = index >= 0 && index < world_.objects.Count() ? index : -1;
    if (recorder_ && chosen != world_.objects.selected) {
        recorder_->SelectedObject(world_.objects.items, chosen);
    }
    world_.objects.Select(index);
}

void Engine::SetCommandLine(std::string text) {
    world_.commandLine = std::move(text);
}

// The typed text is trimmed, and nothing happens for empty text or no game. Three handlers are
// tried in order: a leading "#" runs the rest as one statement unless DISABLECOMMODE is nonzero,
// then a matching cmd line of the current location, then the location named by $USERCOM.
void Engine::SubmitCommandLine() {
    std::string typed(TrimWhite(world_.commandLine));
    if (typed.empty() || !world_.hasGame) return;
    if (recorder_) recorder_->Entered(typed);
    EventScope scope(*this);
    PlayerMoves();
    if (typed.starts_with('#')) {
        if (NumericSetting(world_.in, "DISABLECOMMODE") != 0) {
            world_.ReportScriptError(kErrCommandModeOff);
            return;
        }
        Flow own;
        RunStatement(world_, std::string_view(typed).substr(1), own);
        return;
    }
    if (RunCommandDeclaration(typed)) {
        // Only a matched cmd declaration clears what was typed.
        world_.commandLine.clear();
        return;
    }
    std::string location = TextSetting(world_.in, "USERCOM");
    if (location.empty()) return;
    int i = FindLocation(world_, location);
    if (i < 0) {
        world_.ReportScriptError(kErrNoLocation);
        return;
    }
    RunCode(world_, std::string(world_.game.locations[static_cast<size_t>(i)].visit));
}

// Runs the first `cmd` line of the current location whose text, trimmed and
// with case ignored, equals what was typed; false when none does.
bool Engine::RunCommandDeclaration(std::string_view typed) {
    // Both sides are lower-cased and the head is trimmed, so typing "Look" matches a head that
    // evaluates to " look ". Each head is evaluated through Reporting with an empty result as its
    // fallback, and a line whose command stays empty is passed over.
    int here = FindLocation(world_, world_.curLocName);
    if (here < 0) return false;
    std::string visit = world_.game.locations[static_cast<size_t>(here)].visit;
    std::string wanted = gamefile::LowerCase(typed);
    for (std::string_view raw : gamefile::SplitCrLf(visit)) {
        std::string_view line = TrimWhite(raw);
        Recognized recognized = RecognizeStatement(line);
        if (recognized.code != kStmtCmd) continue;
        std::optional<HeadForm> form = ReadHead(line, recognized.argumentStart);
        std::optional<std::string> command =
            Reporting(world_.in, std::optional<std::string>(), [&] {
                if (!form) Raise(kErrOddQuotes);
                Value value = Evaluate(world_.in, form->head);
                if (!world_.in.lastResultIsString) Raise(kErrNeedString);
                return std::optional<std::string>(gamefile::LowerCase(TrimWhite(value.string())));
            });
        if (command && *command == wanted) {
            Flow own;
            RunStatement(world_, form->body, own);
            return true;
        }
    }
    return false;
}

void Engine::TimerTick() {
    if (!world_.hasGame) return;
    // While recording, a tick runs only between the player's steps: the
    // replay ticks there too.
    if (recorder_ && eventDepth_ > 0) return;
    EventScope scope(*this);
    std::string name = TextSetting(world_.in, "COUNTER");
    if (!name.empty()) {
        if (recorder_) recorder_->Ticked();
        // The remembered index is used only for the same location name in the same game file; any
        // other case looks the location up again.
        int index = name == counter_.name && world_.game.filePath == counter_.gameFile
                        ? counter_.index
                        : FindLocation(world_, name);
        if (index < 0) {
            world_.ReportScriptError(kErrNoLocation);
        } else {
            // The file is taken before the code runs because that code may open another game, and
            // the index must stay tied to the table it came from.
            std::string gameFile = world_.game.filePath;
            RunCode(world_, world_.game.locations[static_cast<size_t>(index)].visit);
            counter_ = {name, index, gameFile};
        }
    }
    // After Close, neither the variables window nor the styling is refreshed.
    if (world_.closing) return;
    frontend_.RefreshVariablesWindow();
    ApplyStyling(world_);
}

void Engine::Close() {
    world_.closing = true;
    frontend_.StopAllSounds();
}

void Engine::StartRecording(std::unique_ptr<WalkthroughRecorder> recorder) {
    recorder_ = std::move(recorder);
    if (recorder_) SetRandomSeed(recorder_->Seed());
}

void Engine::SetRandomSeed(uint64_t seed) {
    world_.in.random = RandomSource(seed);
    scripts_->SetRandomSeed(seed);
}

// A hook that names no existing location is skipped without an error, unlike the counter timer.
void Engine::RunHook(std::string_view variable) {
    std::string name = TextSetting(world_.in, variable);
    if (name.empty()) return;
    int i = FindLocation(world_, name);
    if (i >= 0) RunCode(world_, std::string(world_.game.locations[static_cast<size_t>(i)].visit));
}

bool Engine::WriteSavedGame(const std::filesystem::path& file) {
    EventScope scope(*this);
    // The hook runs before anything is gathered, so whatever it changes is saved.
    RunHook("ONGSAVE");
    // Only the sounds still playing are remembered. With sound switched off
    // nothing plays, and the list keeps what the game started.
    if (!world_.options.noSound) {
        std::string playing;
        for (const std::string& entry : PlayListEntries(world_.playList)) {
            if (world_.IsPlaying(entry)) playing += entry + "|";
        }
        world_.playList = playing;
    }
    if (!gamefile::WriteFileAtomically(file, SavedGameBytes(world_))) {
        ShowError(frontend_, "Нельзя сохранить игру!"_cp);
        return false;
    }
    // Progress counts as safe only once the file has been written.
    ProgressIsSafe();
    return true;
}

bool Engine::LoadGame(const std::filesystem::path& file) {
    EventScope scope(*this);
    gamefile::FileBytes bytes = gamefile::ReadWholeFile(file, kMaxSavedGameBytes);
    // The whole file is checked before anything of the running game goes, so
    // a damaged one keeps it; the check holds one variable at a time. The
    // variables are read again below straight into the store: the old and the
    // new game's variables are never in memory together.
    VariableSink checkOnly;
    std::optional<SavedState> state =
        bytes.ok() ? ParseSavedGame(bytes.bytes, checkOnly) : std::nullopt;
    if (!state) {
        ShowError(frontend_, "Нельзя загрузить игру!"_cp);
        return false;
    }
    // The running game is cleared only here, after the whole file has parsed.
    world_.actions.Clear();
    ResetVariables(world_.in);
    frontend_.StopAllSounds();
    world_.objects.Clear();
    frontend_.HidePicture();

    world_.playList = std::move(state->playList);
    world_.commandLine = std::move(state->commandLine);
    world_.mainPane.Replace(std::move(state->mainText));
    world_.extraPane.Replace(std::move(state->extraText));
    world_.SetCurLocName(std::move(state->location));
    world_.saveEnabled = state->saveEnabled;
    for (size_t k = 0; k < kMaxActions; ++k) {
        if (!state->captions[k].empty()) world_.actions.captions.push_back(state->captions[k]);
    }
    world_.actions.codes = std::move(state->codes);
    ++world_.actions.revision;
    // The second pass stores each variable into its saved slot, after ResetVariables left only
    // $ORBVER.
    ParseSavedGame(bytes.bytes, [this](int slot, Variable&& variable) {
        world_.in.variables.Replace(slot, std::move(variable));
    });
    for (std::string& object : state->objects)
        world_.objects.Add(std::move(object));

    ApplyStyling(world_);
    RestartSounds();
    // Selection comes after the objects are added, so the saved index has items to point at.
    world_.objects.Select(state->selectedObject);
    // ONGLOAD runs once the game is fully restored, and progress is marked safe after it.
    RunHook("ONGLOAD");
    ProgressIsSafe();
    return true;
}

void Engine::RestartSounds() {
    if (world_.options.noSound) return;
    for (const std::string& entry : PlayListEntries(world_.playList)) {
        // Entries whose file cannot be found are skipped without a message.
        if (auto file = PlayListFile(world_.game.folder, entry)) frontend_.PlaySound(*file);
    }
}

bool Engine::OpenGame(const std::filesystem::path& file) {
    return OpenGameFile(file.string());
}

void Engine::SaveGameWithDialog() {
    std::filesystem::path file = frontend_.AskSaveGamePath();
    if (!file.empty()) SaveGame(WithSavedGameExtension(file));
}

bool Engine::LoadGameWithDialog() {
    std::filesystem::path file = frontend_.AskLoadGamePath();
    return !file.empty() && LoadGame(file);
}

} // namespace orb
