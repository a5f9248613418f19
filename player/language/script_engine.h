// The outside script engine that runs a game's declarations (`call`, `eval`),
// and the object through which its code reaches back into the game's own
// language.
#pragma once

#include "player/language/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

// Given to the script engine under the name "ORB".
class ScriptHostObject {
public:
    virtual ~ScriptHostObject() = default;
    // Runs one statement line; `jump` and `exit` act only inside it.
    virtual void ExecStat(const std::string& statement) = 0;
    // The value of an expression; the empty value when it fails.
    virtual Value Eval(const std::string& expression) = 0;

    // The player's other named objects as script code sees them (names in
    // lower case): a property read or a method call, and a property write.
    // nullopt / false when the object has no such member.
    virtual std::optional<Value> GetMember(std::string_view object, std::string_view member,
                                           const std::vector<Value>& arguments) = 0;
    virtual bool PutMember(std::string_view object, std::string_view member,
                           const std::vector<Value>& arguments, const Value& value) = 0;

    // The dialogs script code may show: a message box (true for Yes when
    // `question`), and an input box (nullopt on Cancel).
    virtual bool ScriptMessage(const std::string& text, const std::string& title,
                               bool question) = 0;
    virtual std::optional<std::string> ScriptInput(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& initial) = 0;

    // Asked now and then while script code runs, so that the player may be
    // offered to stop it as game code; false when the code must stop.
    virtual bool ScriptMayGoOn() { return true; }
};

// A failure of the engine at a new game, with the engine's description.
struct ScriptEngineFailure {
    std::string description;
};

class ScriptEngine {
public:
    virtual ~ScriptEngine() = default;

    // Forgets all code and named objects of the previous game.
    virtual void Reset() = 0;
    // Makes a named object of the player known (`object` only for "ORB").
    virtual void AddObject(const std::string& name, ScriptHostObject* object) = 0;
    // Adds the game's declarations; throws ScriptEngineFailure.
    virtual void AddCode(const std::string& code) = 0;
    // Throw ScriptError with the engine's error number.
    virtual Value Eval(const std::string& expression) = 0;
    virtual void ExecuteStatement(const std::string& statement) = 0;
    // Code that runs longer is stopped with an error; 0: no limit.
    virtual void SetTimeout(int /*milliseconds*/) {}
    // Random numbers come from this seed from now on, and a reseed that
    // would read the clock draws from it instead, so that a recorded play
    // replays the same.
    virtual void SetRandomSeed(uint64_t /*seed*/) {}
};

// Without an engine, declarations are ignored and `eval` and `call` report
// an error.
class NoScriptEngine : public ScriptEngine {
public:
    // The error reported: "the component cannot create the object".
    static constexpr int kNoEngineError = 429;

    void Reset() override {}
    void AddObject(const std::string&, ScriptHostObject*) override {}
    void AddCode(const std::string&) override {}
    Value Eval(const std::string&) override;
    void ExecuteStatement(const std::string&) override;
};

} // namespace orb
