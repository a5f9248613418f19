// Any texts given to the script engine compile and run, or fail with an error
// of their own; nothing crashes, hangs or leaks. The input is cut at "\n%%\n"
// into parts, given as a game gives them: the first as declarations, the rest
// as `call` statements and `eval` expressions in turn, so that later parts
// call and redefine what earlier ones defined. The object "Game" runs code
// nested inside a call and starts a new game while code runs.
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"

#include <chrono>
#include <string_view>
#include <vector>

namespace {

using namespace orb::vbs;

constexpr std::string_view kSeparator = "\n%%\n";
// A few parts are enough to define, call and redefine.
constexpr size_t kMaxParts = 8;
// Endless loops run until this time-out, so it sets the pace of the
// campaign; finite code of a few thousand statements still ends first.
constexpr std::chrono::milliseconds kLoopTimeout{5};

class Game : public Object {
public:
    explicit Game(Interpreter& in) : in_(in) {}

    std::string ClassName() const override { return "Test"; }
    Variant Call(const std::string& member, std::vector<Variant>& arguments) override {
        if (member == "run" && arguments.size() == 1) {
            in_.Execute(ToText(arguments[0]));
            return {};
        }
        if (member == "eval" && arguments.size() == 1) return in_.Evaluate(ToText(arguments[0]));
        if (member == "restart") {
            in_.Reset();
            return {};
        }
        Fail(kNoSuchMember);
    }

private:
    Interpreter& in_;
};

std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < kMaxParts) {
        size_t at = text.find(kSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(text);
    return parts;
}

template <class Body>
void Try(Body&& body) {
    try {
        body();
    } catch (const VbsError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Interpreter in;
    in.SetTimeout(kLoopTimeout);
    in.AddObject("Game", std::make_shared<Game>(in));
    std::vector<std::string_view> parts = Parts(text);
    Try([&] { in.AddCode(parts[0]); });
    for (size_t i = 1; i < parts.size(); ++i) {
        if (i % 2 == 1) {
            Try([&] { in.Execute(parts[i]); });
        } else {
            Try([&] { in.Evaluate(parts[i]); });
        }
    }
    return 0;
}
