// The player's engine: the world of the running game and the events that
// drive it. It has no window and no terminal; everything it shows or asks
// goes to a Frontend, and front ends call the event functions below.
#pragma once

#include "player/runtime/frontend.h"
#include "player/runtime/walkthrough.h"
#include "player/world/world.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace orb {

// The counter timer's period in milliseconds: the environment variable
// ORB_DELAY when it holds a positive number, else 500.
int TimerInterval();

// The file a saved game chosen in a dialog goes to: ".sav" is appended
// unless the name already ends with exactly that.
std::filesystem::path WithSavedGameExtension(const std::filesystem::path& chosen);

class Engine final : public WorldHost {
public:
    // Without a script engine of its own, the game's declarations are ignored
    // and `call` and `eval` report an error.
    explicit Engine(Frontend& frontend, std::unique_ptr<ScriptEngine> scripts = nullptr);

    World& world() { return world_; }
    const World& world() const { return world_; }
    bool HasGame() const { return world_.hasGame; }
    const LoadedGame& Game() const { return world_.game; }

    // Reads a game file into a new location table; the current game is
    // replaced only when the whole file is good. A failure is reported with
    // the player's message. Surrounding double quotes are removed first.
    bool LoadGameTable(std::string_view commandLinePath);
    // Loads a game file and starts a new game on it.
    bool OpenGameFile(std::string_view commandLinePath);
    // "Начать заново": the loaded game from its start location.
    void StartNewGame();
    // The loaded game, started anew and then set to a saved game instead of
    // entering its start location. When the saved game cannot be loaded (the
    // failure has been reported), the game starts from its start location
    // and the result is false.
    bool StartFromSavedGame(const std::filesystem::path& file);
    // A test run from the editor: the loaded game started anew, set to a
    // saved game when one is given, then `presetCode` run (the variables and
    // objects the author wants to start with), and `location` entered in
    // place of the start location. False when the saved game could not be
    // loaded (reported); the rest happens all the same.
    bool StartAt(std::string_view location, const std::filesystem::path& savedGame,
                 std::string_view presetCode);

    // Whether the player has chosen an action or entered a command since the
    // game started or was last saved or loaded: what leaving the game now
    // would lose.
    bool HasUnsavedProgress() const { return world_.hasGame && moves_ != movesAtRest_; }

    // Events of the window. Each runs the game code it causes to its end.
    void ChooseAction(int index);          // a click or Enter on an action
    void SelectAction(int index);          // the pointer over an action
    void SelectObject(int index);          // -1 for none
    void SetCommandLine(std::string text); // what the player has typed
    void SubmitCommandLine();              // Enter in the command line, "OK"
    void TimerTick();                      // the counter timer

    // The window closes: every running code text stops.
    void Close();
    // The player's answer to code that runs too long: every running code
    // text stops; the game stays playable.
    void StopRunningCode() { world_.stopRequested = true; }

    // Writes a saved game to exactly `file`; false (reported with the
    // player's message) when it cannot be written.
    bool WriteSavedGame(const std::filesystem::path& file);

    // Records the player's steps from now on, the game's random numbers
    // drawn from the recorder's seed; the caller starts the game anew. The
    // recording ends with StopRecording or when another game is loaded.
    void StartRecording(std::unique_ptr<WalkthroughRecorder> recorder);
    void StopRecording() { recorder_.reset(); }
    // The game's random numbers, its own and its script engine's, drawn from
    // `seed` from now on, the same on every run.
    void SetRandomSeed(uint64_t seed);
    // The recording, for the front end's dialog answers; nullptr when off.
    WalkthroughRecorder* Recording() { return recorder_.get(); }

    // WorldHost: saved games and game files.
    void SaveGame(const std::filesystem::path& file) override { WriteSavedGame(file); }
    bool LoadGame(const std::filesystem::path& file) override;
    bool OpenGame(const std::filesystem::path& file) override;
    void SaveGameWithDialog() override;
    bool LoadGameWithDialog() override;

private:
    class EventScope;
    void PrepareNewGame();
    void PlayerMoves() { ++moves_; }
    void ProgressIsSafe() { movesAtRest_ = moves_; }
    void RunHook(std::string_view variable);
    void RestartSounds();
    bool RunCommandDeclaration(std::string_view typed);

    Frontend& frontend_;
    std::unique_ptr<ScriptEngine> scripts_;
    World world_;
    std::unique_ptr<WalkthroughRecorder> recorder_;
    int eventDepth_ = 0;
    uint64_t moves_ = 0;
    uint64_t movesAtRest_ = 0;
    // The counter timer looks its location up again only when the name or
    // the game changes.
    struct {
        std::string name;
        int index = -1;
        std::string gameFile;
    } counter_;
};

} // namespace orb
