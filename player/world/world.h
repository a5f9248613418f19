// The running game: the location table, the current location, both panes,
// the actions, the inventory, the command line and the language's state.
// Statements change it; windows show it.
#pragma once

#include "gamefile/game_file.h"
#include "player/language/language_state.h"
#include "player/language/script_engine.h"
#include "player/world/actions.h"
#include "player/world/objects.h"
#include "player/world/pane.h"
#include "player/world/world_frontend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orb {

// The game file as the player holds it, with the globals its reader sets.
struct LoadedGame {
    std::vector<gamefile::Location> locations;
    std::string filePath;         // the path it was opened by (native)
    std::filesystem::path folder; // every file name a game gives is taken inside it
    std::string codedPassword;    // line 1 as stored, decoded only when checked
    std::string declarations;     // the game's script declarations
    // Lower-cased location name -> index of the first location of that name.
    std::unordered_map<std::string, int> index;

    void BuildIndex();
};

// What lies outside the world: saved games and game files, which replace it.
class WorldHost {
public:
    virtual ~WorldHost() = default;
    virtual void SaveGame(const std::filesystem::path& file) = 0;
    virtual bool LoadGame(const std::filesystem::path& file) = 0;
    virtual bool OpenGame(const std::filesystem::path& file) = 0;
    // The menu commands "Сохранить..." and "Загрузить..." with their dialogs.
    virtual void SaveGameWithDialog() = 0;
    virtual bool LoadGameWithDialog() = 0;
};

// Options of the user that the statements obey.
struct PlayerOptions {
    bool noSound = false;    // play records sounds but does not play them
    bool noPictures = false; // view shows nothing
    bool safeMode = true;    // the script engine's safe subset: exec does nothing
};

// Where the game is as running code saw it when it started: it stops once
// the current location or the game file differs.
struct PlaceMark {
    uint64_t changes = 0;
    std::shared_ptr<const std::pair<std::string, std::string>> place; // location, game file
};

struct World final : LanguageHost, ScriptHostObject {
    World(WorldFrontend& frontend, WorldHost& host, ScriptEngine& scripts);

    WorldFrontend& frontend;
    WorldHost& host;
    ScriptEngine& scripts;
    LanguageState in;
    PlayerOptions options;

    // Read freely; change only through ReplaceGame and SetCurLocName, which
    // count the changes for MovedSince.
    LoadedGame game;
    bool hasGame = false;
    std::string curLocName;
    void ReplaceGame(LoadedGame loaded);
    void SetCurLocName(std::string name);
    PlaceMark MarkPlace();
    // Whether the current location or the game file differs from the mark's
    // (the names compared exactly); cheap while neither has been set since.
    bool MovedSince(const PlaceMark& mark) const {
        return mark.changes != placeChanges_ &&
               (curLocName != mark.place->first || game.filePath != mark.place->second);
    }

    Pane mainPane;  // the description pane
    Pane extraPane; // the additional pane
    ActionList actions;
    ObjectList objects;
    std::string commandLine;
    // Sounds started by play: lower-cased names, each followed by "|".
    std::string playList;
    bool saveEnabled = true;

    // Set when the window closes: every running code text stops.
    bool closing = false;
    // Set by the player's request to stop code that runs too long; cleared
    // when the event that ran it is over.
    bool stopRequested = false;
    bool Stopping() const { return closing || stopRequested; }
    // Statements run so far, for the front end's heartbeat.
    uint64_t statementsRun = 0;

    // Appends to a pane, scrolled to its end unless DISABLESCROLL is set.
    void AppendText(Pane& pane, std::string_view text);

    // LanguageHost
    void ReportScriptError(int code) override;
    bool HasObject(std::string_view name) override;
    std::optional<std::string> LocationDescription(std::string_view name) override;
    std::optional<std::string> AskInput(std::string_view prompt) override;
    Value EvalScript(std::string_view expression) override;
    bool IsPlaying(std::string_view file) override;
    SystemState ReadSystemState() override;

    // ScriptHostObject
    void ExecStat(const std::string& statement) override;
    Value Eval(const std::string& expression) override;
    std::optional<Value> GetMember(std::string_view object, std::string_view member,
                                   const std::vector<Value>& arguments) override;
    bool PutMember(std::string_view object, std::string_view member,
                   const std::vector<Value>& arguments, const Value& value) override;
    bool ScriptMessage(const std::string& text, const std::string& title, bool question) override;
    std::optional<std::string> ScriptInput(const std::string& prompt, const std::string& title,
                                           const std::string& initial) override;
    bool ScriptMayGoOn() override;

private:
    uint64_t placeChanges_ = 0;
    PlaceMark lastMark_; // taken at placeChanges_, or older
};

} // namespace orb
