#include "player/world/world.h"

#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/language/scanning.h"
#include "player/world/game_paths.h"
#include "player/world/locations.h"
#include "player/world/statements.h"

namespace orb {
using namespace gamefile::literals;

void LoadedGame::BuildIndex() {
    index.clear();
    for (size_t i = 0; i < locations.size(); ++i) {
        index.emplace(gamefile::LowerCase(locations[i].name), static_cast<int>(i));
    }
}

World::World(WorldFrontend& f, WorldHost& h, ScriptEngine& s)
    : frontend(f), host(h), scripts(s), in(*this) {
    ResetVariables(in);
}

void World::ReplaceGame(LoadedGame loaded) {
    game = std::move(loaded);
    ++placeChanges_;
}

void World::SetCurLocName(std::string name) {
    curLocName = std::move(name);
    ++placeChanges_;
}

PlaceMark World::MarkPlace() {
    if (!lastMark_.place || lastMark_.changes != placeChanges_) {
        lastMark_ = {placeChanges_, std::make_shared<const std::pair<std::string, std::string>>(
                                        curLocName, game.filePath)};
    }
    return lastMark_;
}

void World::AppendText(Pane& pane, std::string_view text) {
    static const VariableName kDisableScroll("DISABLESCROLL");
    pane.Append(text, NumericSetting(in, kDisableScroll) == 0);
}

void World::ReportScriptError(int code) {
    frontend.ShowScriptError(code, ScriptErrorReport(code, curLocName));
}

bool World::HasObject(std::string_view name) {
    return objects.Find(name) >= 0;
}

std::optional<std::string> World::LocationDescription(std::string_view name) {
    int i = FindLocation(*this, name);
    if (i < 0) return std::nullopt;
    return game.locations[static_cast<size_t>(i)].description;
}

std::optional<std::string> World::AskInput(std::string_view prompt) {
    return frontend.AskText(std::string(prompt), "ORB", "");
}

Value World::EvalScript(std::string_view expression) {
    return scripts.Eval(std::string(expression));
}

bool World::IsPlaying(std::string_view file) {
    std::optional<std::filesystem::path> path = ResolveGamePath(game.folder, file);
    return path && frontend.IsPlaying(*path);
}

SystemState World::ReadSystemState() {
    return {commandLine,     curLocName,          objects.SelectedName(), actions.SelectedCaption(),
            objects.Count(), frontend.TickCount()};
}

void World::ExecStat(const std::string& statement) {
    Flow own;
    RunStatement(*this, statement, own);
}

Value World::Eval(const std::string& expression) {
    return Evaluate(in, expression);
}

} // namespace orb
