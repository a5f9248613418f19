// A front end without a screen: every dialog is answered from queues filled
// in advance, and everything the engine shows becomes an event (a JSON
// object). orb-text's machine mode prints the events; tests read them.
#pragma once

#include "player/runtime/frontend.h"
#include "player/text/json.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace orb {

class Engine;

class ScriptedFrontend : public Frontend {
public:
    using Sink = std::function<void(const JsonObject&)>;

    explicit ScriptedFrontend(Sink sink) : sink_(std::move(sink)) {}

    // The engine whose game folder names files in events, and whose code
    // the limits and Ctrl+C stop.
    void Attach(Engine& engine) { engine_ = &engine; }

    // Limits on the code one command of the machine mode runs, so that a
    // script never hangs on a game's endless loop; 0 for none. Code over
    // them is stopped as the window's "stop?" question stops it, and so is
    // code running when Ctrl+C is pressed.
    struct CodeLimits {
        uint64_t statements = 0;
        std::chrono::seconds time{0};
    };
    void SetCodeLimits(const CodeLimits& limits) { limits_ = limits; }
    // A command begins: its code has the whole of the limits again.
    void StartCommand();
    // Why the code of the command was stopped (UTF-8); nullopt when it was not.
    const std::optional<std::string>& StopReason() const { return stopReason_; }
    // Whether the command is over its limits (or Ctrl+C was pressed); its
    // code has to stop.
    bool OverLimits();
    // Whether wait really sleeps.
    void SetSleeping(bool sleeping) { sleeping_ = sleeping; }

    // Answers for the next input box (nullopt: Cancel), popup menu (0:
    // dismissed) and file dialogs. Without one, the dialog is cancelled.
    void QueueAnswer(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }
    void QueueMenuChoice(int item) { menuChoices_.push_back(item); }
    void QueueFilePath(std::filesystem::path path) { filePaths_.push_back(std::move(path)); }
    // Forgets the answers no dialog has taken.
    void ClearAnswers() {
        answers_.clear();
        menuChoices_.clear();
        filePaths_.clear();
    }
    // Which sounds report as playing.
    void SetPlaying(const std::filesystem::path& file, bool playing);

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    void ShowScriptError(int code, const std::string& report) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    // Answered from the same queue: "yes" or "да" is Yes, anything else No.
    bool AskYesNo(const std::string& text, const std::string& title) override;
    int ShowPopupMenu(const std::vector<std::string>& items) override;
    std::filesystem::path AskSaveGamePath() override;
    std::filesystem::path AskLoadGamePath() override;
    void ProcessEvents() override {}
    // Sleeps when sleeping is on, never past the time limit nor a Ctrl+C.
    void Sleep(int milliseconds) override;
    void Heartbeat() override;
    bool PlaySound(const std::filesystem::path& file) override;
    bool StopSound(const std::filesystem::path& file) override;
    void StopAllSounds() override;
    bool IsPlaying(const std::filesystem::path& file) override;
    bool ShowPicture(const std::filesystem::path& file) override;
    void HidePicture() override;
    void OpenWithShell(const std::filesystem::path& file) override;
    void RunFight(Fight& fight) override;
    void ApplyStyling(const Styling& styling) override;
    void GameStarted(int timerInterval) override;
    int32_t TickCount() override { return tickCount_; }

    // The clock seen by the game: milliseconds, advanced by the session.
    void AdvanceClock(int milliseconds) { tickCount_ += milliseconds; }

private:
    std::filesystem::path NextPath();
    std::string Shown(const std::filesystem::path& file) const;
    void Emit(const JsonObject& event) { sink_(event); }

    Sink sink_;
    Engine* engine_ = nullptr;
    CodeLimits limits_;
    uint64_t statementsAtStart_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    std::optional<std::string> stopReason_;
    bool sleeping_ = true;
    std::deque<std::optional<std::string>> answers_;
    std::deque<int> menuChoices_;
    std::deque<std::filesystem::path> filePaths_;
    std::vector<std::filesystem::path> playing_;
    Styling styling_;
    int32_t tickCount_ = 0;
};

} // namespace orb
