#include "player/text/json_session.h"

#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "player/script/vbs_engine.h"
#include "player/text/ctrl_c.h"
#include "player/text/list_numbers.h"

#include <charconv>
#include <istream>

namespace orb {
namespace {

// The most timer ticks one `tick` runs: days of a game's counter timer, in a
// command that still ends in a moment.
constexpr int kMaxTicksPerCommand = 1000000;

std::vector<std::string> Utf8List(const std::vector<std::string>& cp1251) {
    std::vector<std::string> out;
    for (const std::string& item : cp1251)
        out.push_back(gamefile::Utf8FromCp1251(item));
    return out;
}

// Waiting for a command, Ctrl+C ends the program.
bool ReadCommand(std::istream& in, std::string& line) {
    ctrl_c::AtPrompt waiting(false);
    return static_cast<bool>(std::getline(in, line));
}

} // namespace

JsonSession::JsonSession(ScriptedFrontend::Sink sink, const SessionOptions& options)
    : sink_(sink), frontend_(sink), engine_(frontend_, std::make_unique<vbs::VbsEngine>()) {
    frontend_.Attach(engine_);
    frontend_.SetSleeping(options.sleeping);
    frontend_.SetCodeLimits(options.limits);
    if (options.seed) engine_.SetRandomSeed(*options.seed);
    for (const std::string& answer : options.answers)
        frontend_.QueueAnswer(answer);
    for (int choice : options.menuChoices)
        frontend_.QueueMenuChoice(choice);
}

bool JsonSession::Open(std::string_view path) {
    frontend_.StartCommand();
    if (!engine_.OpenGameFile(path)) return false;
    if (frontend_.StopReason()) Emit(JsonObject("error").Set("text", *frontend_.StopReason()));
    Emit(JsonObject("ready"));
    return true;
}

JsonObject JsonSession::State() const {
    const World& world = engine_.world();
    JsonObject state("state");
    state.SetText("location", world.curLocName)
        .SetText("main", world.mainPane.Text())
        .SetText("extra", world.extraPane.Text())
        .Set("actions", Utf8List(world.actions.captions))
        .Set("objects", Utf8List(world.objects.items))
        .Set("selected_object", int64_t{world.objects.selected + 1})
        .SetText("command_line", world.commandLine)
        .Set("save_enabled", world.saveEnabled);
    return state;
}

bool JsonSession::Execute(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t space = line.find(' ');
    std::string_view command = line.substr(0, space);
    std::string_view argument = space == std::string_view::npos ? "" : line.substr(space + 1);
    if (command == "quit") {
        Emit(JsonObject("ok").Set("command", "quit"));
        return false;
    }
    refusal_.reset();
    frontend_.StartCommand();
    if (!RunCommand(command, argument)) {
        Emit(JsonObject("bad_command").Set("text", std::string(line)));
    } else if (frontend_.StopReason()) {
        Emit(JsonObject("error")
                 .Set("command", std::string(command))
                 .Set("text", *frontend_.StopReason()));
    } else if (refusal_) {
        Emit(JsonObject("error").Set("command", std::string(command)).Set("text", *refusal_));
    } else {
        Emit(JsonObject("ok").Set("command", std::string(command)));
    }
    return true;
}

// False when the command cannot be read.
bool JsonSession::RunCommand(std::string_view command, std::string_view argument) {
    std::optional<int> number = WholeNumber(argument);
    std::string text = gamefile::Cp1251FromUtf8(argument);
    const World& world = engine_.world();
    if (command == "act" && number) {
        if (ActionExists(world, *number)) {
            engine_.ChooseAction(*number - 1);
        } else {
            refusal_ = NoSuchAction(*number);
        }
    } else if (command == "enter") {
        engine_.SetCommandLine(text);
        engine_.SubmitCommandLine();
    } else if (command == "tick" && number && *number > kMaxTicksPerCommand) {
        refusal_ = "Не больше " + std::to_string(kMaxTicksPerCommand) + " тиков за команду.";
    } else if (command == "tick" && (argument.empty() || (number && *number >= 0))) {
        for (int i = 0; i < (argument.empty() ? 1 : *number) && !frontend_.OverLimits(); ++i) {
            frontend_.AdvanceClock(TimerInterval());
            engine_.TimerTick();
        }
    } else if (command == "select" && number) {
        if (ObjectNumberExists(world, *number)) {
            engine_.SelectObject(*number - 1);
        } else {
            refusal_ = NoSuchObject(*number);
        }
    } else if (command == "save" && !argument.empty()) {
        frontend_.QueueFilePath(std::string(argument));
        if (engine_.world().saveEnabled) engine_.SaveGameWithDialog();
    } else if (command == "load" && !argument.empty()) {
        frontend_.QueueFilePath(std::string(argument));
        engine_.LoadGameWithDialog();
    } else if (command == "restart" && argument.empty()) {
        engine_.StartNewGame();
    } else if (command == "open" && !argument.empty()) {
        engine_.OpenGameFile(argument);
    } else if (command == "answer") {
        frontend_.QueueAnswer(text);
    } else if (command == "cancel" && argument.empty()) {
        frontend_.QueueAnswer(std::nullopt);
    } else if (command == "choose" && number) {
        frontend_.QueueMenuChoice(*number);
    } else if (command == "state" && argument.empty()) {
        Emit(State());
    } else {
        return false;
    }
    return true;
}

int RunJsonMode(std::string_view gamePath, const SessionOptions& options, std::istream& in,
                std::ostream& out) {
    auto print = [&out](const JsonObject& event) {
        out << event.Serialize() << "\n" << std::flush;
    };
    ctrl_c::Install(-1);
    JsonSession session(print, options);
    if (!session.Open(gamePath)) return 1;
    for (std::string line; ReadCommand(in, line);) {
        if (!session.Execute(line)) break;
    }
    out.flush();
    gamefile::EndProgram(0);
}

} // namespace orb
