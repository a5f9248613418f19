#include "player/script/vbs_engine.h"

#include "gamefile/cp1251.h"
#include "player/language/script_error.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"

namespace orb::vbs {
namespace {

// vbYesNo and vbYesNoCancel ask a question; MsgBox answers vbYes or vbNo.
constexpr int kYesNoButtons = 4;
constexpr int kYesNoCancelButtons = 3;
constexpr int kButtonMask = 7;
constexpr int kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7;

std::vector<orb::Value> Values(const std::vector<Variant>& arguments) {
    std::vector<orb::Value> values;
    for (const Variant& argument : arguments)
        values.push_back(ToValue(argument));
    return values;
}

// "ORB": the game's own language.
class OrbObject : public Object {
public:
    explicit OrbObject(ScriptHostObject& host) : host_(host) {}

    std::string ClassName() const override { return "clsORBOps"; }
    Variant Call(const std::string& member, std::vector<Variant>& arguments) override {
        if (arguments.size() != 1)
            Fail(member == "execstat" || member == "eval" ? kArgumentCount : kNoSuchMember);
        if (member == "execstat") {
            host_.ExecStat(ToText(arguments[0]));
            return {};
        }
        if (member == "eval") return FromValue(host_.Eval(ToText(arguments[0])));
        Fail(kNoSuchMember);
    }

private:
    ScriptHostObject& host_;
};

// The player's panes, lists and buttons, reached through the game's "ORB".
class PlayerObject : public Object {
public:
    PlayerObject(std::string name, ScriptHostObject* host) : name_(std::move(name)), host_(host) {}

    std::string ClassName() const override { return "Object"; }
    Variant Call(const std::string& member, std::vector<Variant>& arguments) override {
        std::optional<orb::Value> value =
            host_ ? host_->GetMember(name_, member, Values(arguments)) : std::nullopt;
        if (!value) Fail(kNoSuchMember);
        return FromValue(*value);
    }
    void Let(const std::string& member, std::vector<Variant>& arguments,
             const Variant& value) override {
        if (!host_ || !host_->PutMember(name_, member, Values(arguments), ToValue(value))) {
            Fail(kNoSuchMember);
        }
    }

private:
    std::string name_;
    ScriptHostObject* host_;
};

// Runs a call into the interpreter: its errors become the player's script
// errors with the engine's numbers; code the player stopped yields nothing.
template <class Body>
auto Guarded(Body&& body) {
    int code = 0;
    try {
        return body();
    } catch (const StopRequested&) {
        return decltype(body())();
    } catch (const VbsError& error) {
        code = error.number();
    } catch (const std::bad_alloc&) {
        code = kOutOfMemory;
    }
    Raise(code);
}

} // namespace

Variant FromValue(const orb::Value& value) {
    switch (value.kind()) {
    case orb::Value::Kind::Empty:
        return {};
    case orb::Value::Kind::Integer:
        return Variant::Long(value.integer());
    case orb::Value::Kind::Real:
        return Variant::Double(value.real());
    case orb::Value::Kind::String:
        return Variant::String(value.string());
    }
    return {};
}

orb::Value ToValue(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
    case Variant::Type::Error:
        return {};
    case Variant::Type::Boolean:
        return orb::Value::Boolean(value.boolean());
    case Variant::Type::Byte:
    case Variant::Type::Integer:
    case Variant::Type::Long:
        return orb::Value::Integer(ToLong(value));
    case Variant::Type::Single:
    case Variant::Type::Double:
    case Variant::Type::Currency:
        return orb::Value::Real(ToDouble(value));
    case Variant::Type::Date:
    case Variant::Type::String:
        return orb::Value::String(ToText(value)); // the game's language has no dates
    case Variant::Type::Object:
        return ToValue(ValueOf(value));
    case Variant::Type::Array:
        break;
    }
    Fail(kTypeMismatch);
}

VbsEngine::VbsEngine() {
    interpreter_.SetTimeout(std::chrono::milliseconds(kDefaultTimeoutMs));
}

void VbsEngine::Reset() {
    interpreter_.Reset();
    host_ = nullptr;
}

void VbsEngine::AddObject(const std::string& name, ScriptHostObject* object) {
    if (object) {
        host_ = object;
        interpreter_.AddObject(name, std::make_shared<OrbObject>(*object));
        interpreter_.SetKeepRunning([object] { return object->ScriptMayGoOn(); });
        interpreter_.SetDialogs({
            [object](const std::string& text, int buttons, const std::string& title) {
                int kind = buttons & kButtonMask;
                bool question = kind == kYesNoButtons || kind == kYesNoCancelButtons;
                bool yes = object->ScriptMessage(text, title, question);
                return question ? (yes ? kAnswerYes : kAnswerNo) : kAnswerOk;
            },
            [object](const std::string& prompt, const std::string& title,
                     const std::string& initial) {
                return object->ScriptInput(prompt, title, initial);
            },
        });
        return;
    }
    interpreter_.AddObject(name, std::make_shared<PlayerObject>(gamefile::LowerCase(name), host_));
}

void VbsEngine::AddCode(const std::string& code) {
    try {
        interpreter_.AddCode(code);
    } catch (const StopRequested&) {
        // the player stopped the declarations' own code: the game goes on
    } catch (const VbsError& error) {
        throw ScriptEngineFailure{Describe(error)};
    } catch (const ScriptError& error) {
        throw ScriptEngineFailure{Describe(VbsError(error.code()))};
    } catch (const std::bad_alloc&) {
        throw ScriptEngineFailure{Describe(VbsError(kOutOfMemory))};
    }
}

Value VbsEngine::Eval(const std::string& expression) {
    return Guarded([&] { return ToValue(interpreter_.Evaluate(expression)); });
}

void VbsEngine::ExecuteStatement(const std::string& statement) {
    Guarded([&] {
        interpreter_.Execute(statement);
        return 0;
    });
}

void VbsEngine::SetTimeout(int milliseconds) {
    interpreter_.SetTimeout(std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0));
}

} // namespace orb::vbs
