// The script engine of the player: runs a game's declarations and the `call`
// statements and `eval` expressions that reach them.
#pragma once

#include "player/language/script_engine.h"
#include "player/script/vbs_interpreter.h"

namespace orb::vbs {

// How long code may run by default before it is stopped.
inline constexpr int kDefaultTimeoutMs = 10000;

class VbsEngine final : public ScriptEngine {
public:
    VbsEngine();

    void Reset() override;
    void AddObject(const std::string& name, ScriptHostObject* object) override;
    void AddCode(const std::string& code) override;
    Value Eval(const std::string& expression) override;
    void ExecuteStatement(const std::string& statement) override;
    void SetTimeout(int milliseconds) override;
    void SetRandomSeed(uint64_t seed) override { interpreter_.FixRandomSeed(seed); }

private:
    Interpreter interpreter_;
    ScriptHostObject* host_ = nullptr; // the game's "ORB"
};

// Between the player's values and the engine's.
Variant FromValue(const orb::Value& value);
orb::Value ToValue(const Variant& value); // error 13 for arrays and objects

} // namespace orb::vbs
