// A language host for tests: objects, locations and answers are set by the
// test; script errors are recorded.
#pragma once

#include "player/language/language_state.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

class TestLanguageHost : public orb::LanguageHost {
public:
    void ReportScriptError(int code) override { errors.push_back(code); }
    bool HasObject(std::string_view name) override;
    std::optional<std::string> LocationDescription(std::string_view name) override;
    std::optional<std::string> AskInput(std::string_view prompt) override;
    orb::Value EvalScript(std::string_view expression) override;
    bool IsPlaying(std::string_view file) override { return playing.count(std::string(file)) > 0; }
    orb::SystemState ReadSystemState() override {
        ++stateReads;
        return state;
    }

    std::vector<int> errors;
    std::vector<std::string> objects;                // Windows-1251
    std::map<std::string, std::string> descriptions; // lower-cased name -> description
    std::deque<std::optional<std::string>> answers;  // for input boxes
    std::vector<std::string> prompts;
    std::map<std::string, orb::Value> scriptValues; // eval results; others fail
    std::function<void()> onEvalScript;             // what the script does besides
    std::set<std::string> playing;
    orb::SystemState state;
    int stateReads = 0;
};

} // namespace testing_support
