// The front end of orb-text on a terminal: message boxes, input boxes and
// menus are asked on the terminal, sounds and pictures are named.
#pragma once

#include "player/runtime/frontend.h"
#include "player/text/terminal_input.h"

#include <ostream>

namespace orb {

class Engine;

class TerminalFrontend : public Frontend {
public:
    TerminalFrontend(TerminalInput& in, std::ostream& out) : in_(in), out_(out) {}

    // The engine whose running code Ctrl+C stops.
    void Attach(Engine& engine) { engine_ = &engine; }

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    void ShowScriptError(int code, const std::string& report) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    int ShowPopupMenu(const std::vector<std::string>& items) override;
    std::filesystem::path AskSaveGamePath() override;
    std::filesystem::path AskLoadGamePath() override;
    void ProcessEvents() override {}
    void Sleep(int milliseconds) override;
    void Heartbeat() override { StopOnCtrlC(); }
    bool PlaySound(const std::filesystem::path& file) override;
    bool StopSound(const std::filesystem::path& file) override;
    void StopAllSounds() override {}
    bool IsPlaying(const std::filesystem::path&) override { return false; }
    bool ShowPicture(const std::filesystem::path& file) override;
    void HidePicture() override {}
    void OpenWithShell(const std::filesystem::path& file) override;
    void RunFight(Fight& fight) override;
    void ApplyStyling(const Styling&) override {}
    void GameStarted(int timerInterval) override { timerInterval_ = timerInterval; }

    int TimerPeriod() const { return timerInterval_; }

private:
    // Reads the player's answer; nullopt at the end of the input.
    std::optional<std::string> Answer(const std::string& question);
    // Stops the running code when Ctrl+C has been pressed.
    void StopOnCtrlC();
    bool Stopping() const;

    TerminalInput& in_;
    std::ostream& out_;
    Engine* engine_ = nullptr;
    int timerInterval_ = 0;
};

// A text of the engine for the terminal: UTF-8, CR LF as line breaks.
std::string ForTerminal(std::string_view cp1251);

} // namespace orb
