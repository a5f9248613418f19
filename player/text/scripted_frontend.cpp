/*
 * Implements the engine's front end without a screen: dialogs take their answers from queues
 * filled beforehand, and each message, question, menu, sound, picture, fight and style change
 * becomes a JSON event passed to the sink. StartCommand resets the stop reason and records the
 * statement count and deadline; OverLimits, through Heartbeat and Sleep, then checks Ctrl+C and
 * those limits and stops the engine's code. The game's clock is tickCount_, advanced by waits,
 * fights and the session rather than by real time. Sounds are tracked only as a list of files
 * marked playing.
 */
#include "player/text/scripted_frontend.h"

#include "gamefile/cp1251.h"
#include "player/runtime/engine.h"
#include "player/text/ctrl_c.h"
#include "player/world/fight.h"

#include <algorithm>
#include <chrono>

namespace orb {
namespace {

// A fight window without a screen runs its turns at once; a fight whose
// sides cannot hurt each other still ends.
constexpr int kMaxFightTurns = 100000;

const char* IconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return "info";
    case MessageIcon::Error:
        return "error";
    case MessageIcon::Question:
        return "question";
    }
    return "info";
}

std::vector<std::string> Utf8List(const std::vector<std::string>& cp1251) {
    std::vector<std::string> out;
    for (const std::string& item : cp1251)
        out.push_back(gamefile::Utf8FromCp1251(item));
    return out;
}

} // namespace

void ScriptedFrontend::SetPlaying(const std::filesystem::path& file, bool playing) {
    // Marking a file twice keeps one entry, so one unmark clears it.
    auto it = std::find(playing_.begin(), playing_.end(), file);
    if (playing && it == playing_.end()) playing_.push_back(file);
    if (!playing && it != playing_.end()) playing_.erase(it);
}

// A file as events show it: relative to the game's folder when inside it.
std::string ScriptedFrontend::Shown(const std::filesystem::path& file) const {
    if (engine_) {
        // A file outside the folder yields a path starting with "..", and that file is shown
        // whole: with folder /g, /g/snd/a.wav shows as "snd/a.wav".
        std::filesystem::path relative = file.lexically_relative(engine_->Game().folder);
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    return file.generic_string();
}

void ScriptedFrontend::ShowMessage(const std::string& text, const std::string& title,
                                   MessageIcon icon) {
    Emit(JsonObject("message")
             .SetText("title", title)
             .SetText("text", text)
             .Set("icon", IconName(icon)));
}

void ScriptedFrontend::ShowScriptError(int code, const std::string& report) {
    Emit(JsonObject("script_error").Set("code", int64_t{code}).SetText("text", report));
}

std::optional<std::string> ScriptedFrontend::AskText(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& initial) {
    std::optional<std::string> answer;
    // With the queue empty the answer is nullopt (Cancel), recorded in the event as null.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    JsonObject event("input");
    event.SetText("prompt", prompt).SetText("title", title).SetText("default", initial);
    if (answer) {
        event.SetText("answer", *answer);
    } else {
        event.Set("answer", nullptr);
    }
    Emit(event);
    return answer;
}

bool ScriptedFrontend::AskYesNo(const std::string& text, const std::string& title) {
    std::optional<std::string> answer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // The comparison ignores case; "да" is converted to CP1251 because answers are CP1251. No
    // answer counts as No.
    bool yes = answer && (gamefile::EqualsIgnoreCase(*answer, "yes") ||
                          gamefile::EqualsIgnoreCase(*answer, gamefile::Cp1251FromUtf8("да")));
    Emit(JsonObject("question").SetText("title", title).SetText("text", text).Set("answer", yes));
    return yes;
}

int ScriptedFrontend::ShowPopupMenu(const std::vector<std::string>& items) {
    int chosen = 0;
    if (!menuChoices_.empty()) {
        chosen = menuChoices_.front();
        menuChoices_.pop_front();
    }
    // Items are numbered from 1 and 0 means dismissed; a choice out of range, such as 5 for three
    // items, becomes 0.
    if (chosen < 0 || chosen > static_cast<int>(items.size())) chosen = 0;
    Emit(JsonObject("menu").Set("items", Utf8List(items)).Set("chosen", int64_t{chosen}));
    return chosen;
}

std::filesystem::path ScriptedFrontend::NextPath() {
    if (filePaths_.empty()) return {};
    std::filesystem::path path = filePaths_.front();
    filePaths_.pop_front();
    return path;
}

std::filesystem::path ScriptedFrontend::AskSaveGamePath() {
    return NextPath();
}
std::filesystem::path ScriptedFrontend::AskLoadGamePath() {
    return NextPath();
}

void ScriptedFrontend::StartCommand() {
    stopReason_.reset();
    // The statement limit is counted from the total at this point.
    if (engine_) statementsAtStart_ = engine_->world().statementsRun;
    deadline_ = std::chrono::steady_clock::now() + limits_.time;
}

bool ScriptedFrontend::OverLimits() {
    if (stopReason_) return true;
    // Ctrl+C is checked first; once a reason is set, every later call returns true until
    // StartCommand.
    if (ctrl_c::Take()) {
        stopReason_ = ctrl_c::kStoppedByCtrlC;
    } else if (limits_.statements > 0 && engine_ &&
               engine_->world().statementsRun - statementsAtStart_ >= limits_.statements) {
        stopReason_ = "Код квеста остановлен: превышен предел операторов (--max-statements " +
                      std::to_string(limits_.statements) + ").";
    } else if (limits_.time.count() > 0 && std::chrono::steady_clock::now() >= deadline_) {
        stopReason_ = "Код квеста остановлен: превышен предел времени (--max-seconds " +
                      std::to_string(limits_.time.count()) + ").";
    }
    return stopReason_.has_value();
}

void ScriptedFrontend::Heartbeat() {
    if (OverLimits() && engine_) engine_->StopRunningCode();
}

void ScriptedFrontend::Sleep(int milliseconds) {
    // The event and the clock advance happen even when not sleeping, so the game sees the same
    // time either way.
    Emit(JsonObject("wait").Set("ms", int64_t{milliseconds}));
    AdvanceClock(milliseconds);
    if (sleeping_) {
        auto duration = std::chrono::milliseconds(milliseconds);
        if (limits_.time.count() > 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline_ - std::chrono::steady_clock::now());
            // The real sleep is cut to the time left before the deadline.
            duration = std::min(duration, left);
        }
        ctrl_c::SleepUnlessCtrlC(duration);
    }
    Heartbeat();
}

bool ScriptedFrontend::PlaySound(const std::filesystem::path& file) {
    Emit(JsonObject("sound").Set("op", "play").Set("file", Shown(file)));
    // A sound is marked playing only when its file exists, and the result reports that.
    bool exists = std::filesystem::is_regular_file(file);
    if (exists) SetPlaying(file, true);
    return exists;
}

bool ScriptedFrontend::StopSound(const std::filesystem::path& file) {
    Emit(JsonObject("sound").Set("op", "close").Set("file", Shown(file)));
    SetPlaying(file, false);
    return std::filesystem::is_regular_file(file);
}

void ScriptedFrontend::StopAllSounds() {
    playing_.clear();
    Emit(JsonObject("sound").Set("op", "close all").Set("file", ""));
}

bool ScriptedFrontend::IsPlaying(const std::filesystem::path& file) {
    return std::find(playing_.begin(), playing_.end(), file) != playing_.end();
}

bool ScriptedFrontend::ShowPicture(const std::filesystem::path& file) {
    Emit(JsonObject("picture").Set("file", Shown(file)));
    return std::filesystem::is_regular_file(file);
}

void ScriptedFrontend::HidePicture() {
    Emit(JsonObject("picture").Set("file", ""));
}

void ScriptedFrontend::OpenWithShell(const std::filesystem::path& file) {
    Emit(JsonObject("exec").Set("file", Shown(file)));
}

void ScriptedFrontend::RunFight(Fight& fight) {
    int turns = 0;
    // At least one turn is run; turns counts the turns after the first, so a fight over after two
    // turns reports 2.
    do {
        fight.Turn();
        AdvanceClock(fight.Interval());
    } while (!fight.Over() && ++turns < kMaxFightTurns);
    Emit(JsonObject("fight")
             .Set("hero_health", int64_t{fight.Hero().health})
             .Set("enemy_health", int64_t{fight.Enemy().health})
             .Set("turns", int64_t{turns + 1}));
}

void ScriptedFrontend::ApplyStyling(const Styling& styling) {
    // Only a change of styling is emitted.
    if (styling == styling_) return;
    styling_ = styling;
    Emit(JsonObject("styling")
             .SetText("font", styling.fontName)
             .Set("size", int64_t{styling.fontSize})
             .Set("fore_color", int64_t{styling.foreColor})
             .Set("back_color", int64_t{styling.backColor}));
}

void ScriptedFrontend::GameStarted(int /*timerInterval*/) {
    // A new game resets the remembered styling, so a style other than the default is emitted
    // again.
    styling_ = {};
}

} // namespace orb
