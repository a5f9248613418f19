// The state of the script language shared by every evaluation: the variable
// store, the random source, the kind of the last result, and the host that
// gives the language what lies outside it (objects, locations, dialogs,
// sound, the outside script engine, the running game's state).
#pragma once

#include "player/language/random_source.h"
#include "player/language/script_error.h"
#include "player/language/text_cache.h"
#include "player/language/value.h"
#include "player/language/variables.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

// What the system values read from the running game.
struct SystemState {
    std::string commandLine;
    std::string currentLocation;
    std::string selectedObject; // empty when none is selected
    std::string selectedAction; // empty when none is selected
    int32_t objectCount = 0;
    int32_t tickCount = 0; // milliseconds since the computer started
};

class LanguageHost {
public:
    virtual ~LanguageHost() = default;

    // Shows the report of a script error (called once per error).
    virtual void ReportScriptError(int code) = 0;

    virtual bool HasObject(std::string_view name) = 0;
    // The raw description of the location of that name, or nullopt.
    virtual std::optional<std::string> LocationDescription(std::string_view name) = 0;
    // The input box titled "ORB"; nullopt on Cancel.
    virtual std::optional<std::string> AskInput(std::string_view prompt) = 0;
    // An expression of the outside script engine; raises a ScriptError when
    // the engine fails or there is none.
    virtual Value EvalScript(std::string_view expression) = 0;
    // Whether the sound file (relative to the game's folder) plays.
    virtual bool IsPlaying(std::string_view file) = 0;
    virtual SystemState ReadSystemState() = 0;
};

// Limits of nesting: evaluations inside evaluations (indexes, substitutions,
// desc, eval) and, in the statements, code run inside code. Deeper nesting is
// error 28 long before the process stack is in danger, also in builds whose
// frames are several times larger (sanitizers).
inline constexpr int kMaxNesting = 1000;
inline constexpr std::uintptr_t kStackBudget = 3u << 20;
// Expressions may go this much deeper than code, so that the statements of
// the deepest code still evaluate and only the code that nests too deep fails.
inline constexpr std::uintptr_t kExpressionHeadroom = 1u << 20;
inline constexpr int kExpressionNestingHeadroom = 100;

// Compiled expressions and prepared code kept by their text: many times the
// working set of any game, yet a small part of the memory a large game takes.
// The longest texts kept are far beyond what games write (an expression of a
// few lines, a location's code); longer ones are prepared for each use.
inline constexpr size_t kExpressionCacheBytes = 8u << 20;
inline constexpr size_t kLongestKeptExpression = 64u << 10;
inline constexpr size_t kPreparedCodeCacheBytes = 16u << 20;
inline constexpr size_t kLongestKeptCode = 4u << 20;
inline constexpr size_t kPreparedLineCacheBytes = 4u << 20;
inline constexpr size_t kLongestKeptLine = 1u << 20;

class PreparedCode;
struct PreparedLine;

struct LanguageState {
    explicit LanguageState(LanguageHost& h) : host(h) {}

    LanguageHost& host;
    VariableStore variables;
    RandomSource random;
    // Set by every evaluation: whether its result was a text.
    bool lastResultIsString = false;

    int nesting = 0;
    std::uintptr_t stackBase = 0;

    // The values of the evaluations under way, each one's operands and
    // working stack above those of the evaluation it is nested in; kept
    // between evaluations, so that evaluating allocates nothing.
    std::vector<Value> values;
    TextCache<CompiledExpression> expressions{kExpressionCacheBytes, kLongestKeptExpression};
    TextCache<PreparedCode> preparedCode{kPreparedCodeCacheBytes, kLongestKeptCode};
    TextCache<PreparedLine> preparedLines{kPreparedLineCacheBytes, kLongestKeptLine};

    void ShowScriptError(int code) { host.ReportScriptError(code); }
};

// One level of nesting for the scope of a call; error 28 beyond the limits.
class NestingGuard {
public:
    enum class Level { Code, Expression };
    NestingGuard(LanguageState& in, Level level);
    ~NestingGuard() { --in_.nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    LanguageState& in_;
};

// Runs `body` as one operation of the language: a script error raised inside
// and not caught by a nested operation is reported here, once, and the
// operation yields `fallback`; its caller goes on normally.
template <class T, class Body>
T Reporting(LanguageState& in, T fallback, Body&& body) {
    int code = 0;
    try {
        return body();
    } catch (const ScriptError& e) {
        code = e.code();
    } catch (const std::bad_alloc&) {
        code = kErrOutOfMemory;
    }
    in.ShowScriptError(code); // outside the handler: the report may run game code
    return fallback;
}

template <class Body>
void Reporting(LanguageState& in, Body&& body) {
    Reporting(in, 0, [&] {
        body();
        return 0;
    });
}

} // namespace orb
