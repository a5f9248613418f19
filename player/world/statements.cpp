#include "player/world/statements.h"

#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/language/keywords.h"
#include "player/language/prepared_code.h"
#include "player/language/scanning.h"
#include "player/world/fight.h"
#include "player/world/game_paths.h"
#include "player/world/locations.h"
#include "player/world/world.h"

#include <array>

namespace orb {
using namespace gamefile::literals;

namespace {

constexpr std::string_view kCrLf = "\r\n";
// How many statements run between two heartbeats of the front end.
constexpr unsigned kHeartbeatInterval = 256;

// One statement being run: its prepared form and the flow of the code it
// belongs to.
struct Statement {
    World& world;
    const PreparedStatement& prepared;
    std::string_view text;
    Flow& flow;

    // The argument's value (for act, if and cmd: the head's).
    Value Argument() const {
        return Evaluate(world.in, prepared.expression, prepared.expressionLink);
    }
    std::string StringArgument() const {
        Value value = Argument();
        if (!world.in.lastResultIsString) Raise(kErrNeedString);
        return std::move(value).TakeString();
    }
};

template <Pane World::*pane, bool newLine>
void PrintTo(Statement& s) {
    std::string text = ToText(s.Argument());
    if (newLine) text += kCrLf;
    s.world.AppendText(s.world.*pane, text);
}

template <Pane World::*pane>
void NewLineIn(Statement& s) {
    s.world.AppendText(s.world.*pane, kCrLf);
}

template <Pane World::*pane>
void ClearPaneOf(Statement& s) {
    (s.world.*pane).Clear();
}

template <bool showDescription>
void Transfer(Statement& s) {
    std::string name = s.StringArgument();
    s.flow.exit = true;
    s.world.SetCurLocName(name);
    EnterLocation(s.world, showDescription);
}

// The items of a menu array: the text cells up to the first empty one, each
// "caption:location".
std::vector<std::string> MenuCells(World& world, const std::string& array) {
    std::vector<std::string> cells;
    const Variable* variable = world.in.variables.Find(array);
    for (size_t i = 0; variable && i < variable->strings.size(); ++i) {
        if (variable->strings[i].empty()) break;
        cells.push_back(variable->strings[i]);
    }
    return cells;
}

// Choosing item k runs the on-visit code of the location its cell names,
// reading the array as it is now.
void RunMenuItem(World& world, const std::string& array, int k) {
    Reporting(world.in, [&] {
        std::vector<std::string> cells = MenuCells(world, array);
        if (k < 1 || k > static_cast<int>(cells.size())) return;
        const std::string& cell = cells[static_cast<size_t>(k - 1)];
        size_t colon = cell.find(':');
        int i = FindLocation(world, colon == std::string::npos ? "" : cell.substr(colon + 1));
        if (i < 0) Raise(kErrNoLocation);
        RunCode(world, std::string(world.game.locations[static_cast<size_t>(i)].visit));
    });
}

// A file named by the game, inside its folder; error 53 when it leads out.
std::filesystem::path GameFile(const World& world, std::string_view name) {
    std::optional<std::filesystem::path> path = ResolveGamePath(world.game.folder, name);
    if (!path) Raise(kErrFileNotFound);
    return *path;
}

bool NamesAll(std::string_view text) {
    std::string lowered = gamefile::LowerCase(text);
    return lowered == "close all" || lowered == "close\tall";
}

// The handler of every row of the statement table, under the row's name.
namespace handlers {

using Handler = void (*)(Statement&);

void DoNothing(Statement&) {}

// No keyword: an assignment when the text holds an "=" outside quotes and
// brackets, else an expression whose value is printed in the main pane.
void None(Statement& s) {
    if (s.prepared.assignment) {
        Assign(s.world.in, *s.prepared.assignment);
        return;
    }
    s.world.AppendText(s.world.mainPane, ToText(s.Argument()) + std::string(kCrLf));
}

constexpr Handler Label = DoNothing;
constexpr Handler Cmd = DoNothing; // run by the command line, not where it stands
constexpr Handler Else = DoNothing;
constexpr Handler End = DoNothing;

constexpr Handler Print = PrintTo<&World::extraPane, false>;
constexpr Handler PrintLine = PrintTo<&World::extraPane, true>;
constexpr Handler NewLine = NewLineIn<&World::extraPane>;
constexpr Handler Clear = ClearPaneOf<&World::extraPane>;
constexpr Handler MainPrint = PrintTo<&World::mainPane, false>;
constexpr Handler MainPrintLine = PrintTo<&World::mainPane, true>;
constexpr Handler MainNewLine = NewLineIn<&World::mainPane>;
constexpr Handler MainClear = ClearPaneOf<&World::mainPane>;

void Cls(Statement& s) {
    s.world.mainPane.Clear();
    s.world.extraPane.Clear();
    s.world.commandLine.clear();
    s.world.actions.Clear();
}

void CmdClear(Statement& s) {
    s.world.commandLine.clear();
}

void Msg(Statement& s) {
    s.world.frontend.ShowMessage(ToText(s.Argument()), "Info", MessageIcon::Information);
}

void Act(Statement& s) {
    AddAction(s.world, s.prepared);
}
void DelAct(Statement& s) {
    DeleteAction(s.world, s.prepared);
}
void Cla(Statement& s) {
    s.world.actions.Clear();
}
void AddObj(Statement& s) {
    InsertObject(s.world, s.prepared);
}
void DelObj(Statement& s) {
    RemoveObject(s.world, s.prepared);
}
void KillObj(Statement& s) {
    s.world.objects.Clear();
}
void Unselect(Statement& s) {
    s.world.objects.Select(-1);
}
void Set(Statement& s) {
    Assign(s.world.in, *s.prepared.assignment);
}
void CopyArr(Statement& s) {
    CopyArray(s.world.in, s.prepared.expression, s.prepared.expressionLink);
}
void KillVar(Statement& s) {
    ResetVariables(s.world.in);
}

void KillAll(Statement& s) {
    ResetVariables(s.world.in);
    s.world.objects.Clear();
}

constexpr Handler Goto = Transfer<true>;
constexpr Handler XGoto = Transfer<false>;

void Gosub(Statement& s) {
    int i = FindLocation(s.world, s.StringArgument());
    if (i < 0) Raise(kErrNoLocation);
    // RunCode holds the code's prepared form, whatever the code does to the
    // location table.
    RunCode(s.world, s.world.game.locations[static_cast<size_t>(i)].visit);
}

void Jump(Statement& s) {
    s.flow.jumpLabel = s.StringArgument();
}
void Exit(Statement& s) {
    s.flow.exit = true;
}
void If(Statement& s) {
    RunSingleLineIf(s.world, s.prepared, s.flow);
}

void Menu(Statement& s) {
    std::string array = ToText(s.Argument());
    if (array.starts_with('$')) array.erase(0, 1);
    if (!s.world.in.lastResultIsString) Raise(kErrNeedString);
    std::vector<std::string> captions;
    for (const std::string& cell : MenuCells(s.world, array)) {
        size_t colon = cell.find(':');
        if (colon == std::string::npos) Raise(kErrNoColon);
        captions.push_back(cell.substr(0, colon));
    }
    int chosen = s.world.frontend.ShowPopupMenu(captions);
    if (chosen > 0) RunMenuItem(s.world, array, chosen);
}

void Fighting(Statement& s) {
    RunFight(s.world);
}

void Play(Statement& s) {
    std::string name = gamefile::LowerCase(s.StringArgument());
    std::string entry = name + "|";
    if (s.world.playList.find(entry) == std::string::npos) s.world.playList += entry;
    if (s.world.options.noSound) return;
    if (!s.world.frontend.PlaySound(GameFile(s.world, name))) Raise(kErrFileNotFound);
}

void Close(Statement& s) {
    if (NamesAll(s.text)) {
        s.world.playList.clear();
        s.world.frontend.StopAllSounds();
        return;
    }
    std::string entry = gamefile::LowerCase(s.StringArgument()) + "|";
    for (size_t at; (at = s.world.playList.find(entry)) != std::string::npos;) {
        s.world.playList.erase(at, entry.size());
    }
    entry.pop_back();
    if (!s.world.frontend.StopSound(GameFile(s.world, entry))) Raise(kErrFileNotFound);
}

void View(Statement& s) {
    std::string name = s.StringArgument();
    if (name.empty() || s.world.options.noPictures) {
        s.world.frontend.HidePicture();
        return;
    }
    if (!s.world.frontend.ShowPicture(GameFile(s.world, name))) Raise(kErrFileNotFound);
}

void Exec(Statement& s) {
    if (s.world.options.safeMode) return; // not even the argument is looked at
    s.world.frontend.OpenWithShell(GameFile(s.world, s.StringArgument()));
}

void Call(Statement& s) {
    s.world.scripts.ExecuteStatement("call " + s.StringArgument());
}

void Wait(Statement& s) {
    Value value = s.Argument();
    bool isText = s.world.in.lastResultIsString;
    int32_t milliseconds = ToInteger(value);
    if (isText) Raise(kErrNeedNumber);
    s.world.frontend.ProcessEvents();
    s.world.frontend.Sleep(std::max(milliseconds, 0));
}

void SaveGame(Statement& s) {
    std::string name = s.StringArgument();
    if (name.empty()) {
        s.world.host.SaveGameWithDialog();
    } else {
        s.world.host.SaveGame(GameFile(s.world, name));
    }
}

void OpenGame(Statement& s) {
    std::string name = s.StringArgument();
    if (name.empty()) {
        s.world.host.LoadGameWithDialog();
    } else {
        s.flow.exit = s.world.host.LoadGame(GameFile(s.world, name));
    }
}

void OpenQst(Statement& s) {
    std::string name = s.StringArgument();
    s.flow.exit = s.world.host.OpenGame(GameFile(s.world, name));
}

void NoSave(Statement& s) {
    s.world.saveEnabled = false;
}
void Save(Statement& s) {
    s.world.saveEnabled = true;
}
void RefInt(Statement& s) {
    ApplyStyling(s.world);
}

// Indexed by statement code.
constexpr std::array<Handler, kStatementCodes> kHandlers = {
#define ORB_STATEMENT_HANDLER(name, keyword, alias, argument) name,
    ORB_STATEMENT_TABLE(ORB_STATEMENT_HANDLER)
#undef ORB_STATEMENT_HANDLER
};

} // namespace handlers

// Runs one statement without "&" as an operation of its own: its errors are
// reported here and the code goes on with its next statement.
void Dispatch(World& world, const PreparedStatement& prepared, Flow& flow) {
    if (++world.statementsRun % kHeartbeatInterval == 0) world.frontend.Heartbeat();
    Statement statement{world, prepared, prepared.text, flow};
    Reporting(world.in,
              [&] { handlers::kHandlers[static_cast<size_t>(prepared.code)](statement); });
}

} // namespace

void RunStatement(World& world, std::string_view text, Flow& flow) {
    // Held for the run: the line's form outlives whatever the line does.
    std::shared_ptr<const PreparedLine> line = PreparedLineOf(world.in, text);
    RunStatement(world, *line, flow);
}

void RunStatement(World& world, const PreparedLine& line, Flow& flow) {
    if (line.steps.empty()) return;
    if (!line.Chained()) {
        Dispatch(world, line.steps.front().statement, flow);
        return;
    }
    // A chain "a & b & c" runs left to right and stops at the first statement
    // that jumps, exits or moves the game elsewhere.
    const PlaceMark place = world.MarkPlace();
    for (size_t k = 0; k < line.steps.size(); ++k) {
        const PreparedLine::Step& step = line.steps[k];
        if (!step.empty) Dispatch(world, step.statement, flow);
        if (k + 1 == line.steps.size() && line.endsWithRest) return;
        if (world.MovedSince(place) || !flow.jumpLabel.empty() || flow.exit || world.Stopping()) {
            return;
        }
    }
}

void ApplyStyling(World& world) {
    Styling styling;
    styling.fontName = TextSetting(world.in, "FNAME");
    styling.fontSize = NumericSetting(world.in, "FSIZE");
    styling.foreColor = NumericSetting(world.in, "FCOLOR");
    styling.backColor = NumericSetting(world.in, "BCOLOR");
    world.frontend.ApplyStyling(styling);
}

} // namespace orb
