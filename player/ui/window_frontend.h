// The engine's front end made of the player's windows: dialogs run their own
// event loops, the panes and lists are brought up to date before anything
// modal appears, and code that runs too long without waiting for the player
// is offered to be stopped.
#pragma once

#include "player/runtime/frontend.h"

#include <chrono>

namespace orb::ui {

class MainWindow;

// How long game code may run without waiting for the player before the
// player is asked whether to stop it.
inline constexpr std::chrono::milliseconds kDefaultRunawayPatience{5000};
// A `wait` longer than this is offered to be stopped as well: the window does
// not answer the player while the game sleeps.
inline constexpr std::chrono::milliseconds kDefaultSleepPatience{30000};

class WindowFrontend : public Frontend {
public:
    explicit WindowFrontend(MainWindow& window) : window_(window) {}

    void SetRunawayPatience(std::chrono::milliseconds patience) { patience_ = patience; }
    void SetSleepPatience(std::chrono::milliseconds patience) { sleepPatience_ = patience; }
    // Code begins to run for an event (outermost or nested): its time counts
    // from now.
    void CodeStarts() { Resumed(); }

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    void ShowScriptError(int code, const std::string& report) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    int ShowPopupMenu(const std::vector<std::string>& items) override;
    std::filesystem::path AskSaveGamePath() override;
    std::filesystem::path AskLoadGamePath() override;
    void ProcessEvents() override;
    void Sleep(int milliseconds) override;
    void Heartbeat() override;
    bool PlaySound(const std::filesystem::path& file) override;
    bool StopSound(const std::filesystem::path& file) override;
    void StopAllSounds() override {}
    bool IsPlaying(const std::filesystem::path&) override { return false; }
    bool ShowPicture(const std::filesystem::path& file) override;
    void HidePicture() override;
    void OpenWithShell(const std::filesystem::path& file) override;
    void RunFight(Fight& fight) override;
    void ApplyStyling(const Styling& styling) override;
    void RefreshVariablesWindow() override;
    void GameStarted(int timerInterval) override;

private:
    using Clock = std::chrono::steady_clock;
    // The player has had the window: the code's time starts again.
    void Resumed() { resumed_ = Clock::now(); }
    // Asks whether to stop the running code; true when the player says so.
    bool OfferToStop();

    MainWindow& window_;
    std::chrono::milliseconds patience_ = kDefaultRunawayPatience;
    std::chrono::milliseconds sleepPatience_ = kDefaultSleepPatience;
    Clock::time_point resumed_ = Clock::now();
};

} // namespace orb::ui
