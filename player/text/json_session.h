// orb-text's machine mode: commands in, one JSON object per line out.
//
//   act N          choose action N (from 1) as a click
//   enter TEXT     type TEXT into the command line and press Enter
//   tick [N]       N ticks of the counter timer (1 when not given)
//   select N       select object N (from 1), 0 for none
//   save PATH      "Сохранить..." with the dialog answered by PATH
//   load PATH      "Загрузить..." with the dialog answered by PATH
//   restart        "Начать заново"
//   open PATH      "Открыть..." with PATH
//   answer TEXT    the answer of the next input box; `cancel` for Cancel
//   choose N       the item of the next popup menu (0 dismisses it)
//   state          print the state
//   quit
//
// Every command ends with {"type":"ok","command":...}; a line that cannot be
// read gives {"type":"bad_command","text":...}, and a command that cannot be
// carried out (an action or object number the lists do not have) gives
// {"type":"error","command":...,"text":...} instead of "ok".
#pragma once

#include "player/runtime/engine.h"
#include "player/text/scripted_frontend.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

struct SessionOptions {
    std::optional<uint64_t> seed; // a repeatable random source
    bool sleeping = true;         // whether `wait` really sleeps
    // Answers queued before the game starts, for the dialogs its start
    // location asks before any command is read (Windows-1251).
    std::vector<std::string> answers;
    std::vector<int> menuChoices;
};

class JsonSession {
public:
    JsonSession(ScriptedFrontend::Sink sink, const SessionOptions& options);

    // Opens the game: the events of its start, then {"type":"ready"}. False
    // when it cannot be opened (the message has been printed).
    bool Open(std::string_view path);
    // Runs one command line; false after `quit`.
    bool Execute(std::string_view line);

    Engine& engine() { return engine_; }
    ScriptedFrontend& frontend() { return frontend_; }
    JsonObject State() const;

private:
    void Emit(const JsonObject& event) { sink_(event); }
    bool RunCommand(std::string_view command, std::string_view argument);
    // A number of the lists that is not there is refused with this text.
    std::optional<std::string> refusal_;

    ScriptedFrontend::Sink sink_;
    ScriptedFrontend frontend_;
    Engine engine_;
};

// Reads commands from `in` until it ends or `quit`, printing to `out`.
// Returns the process's exit status when the game cannot be opened; else
// the process ends when the commands do (gamefile::EndProgram).
int RunJsonMode(std::string_view gamePath, const SessionOptions& options, std::istream& in,
                std::ostream& out);

} // namespace orb
