// Built-in functions on arrays, code, objects, dialogs and the engine itself.
#include "gamefile/cp1251.h"
#include "player/script/vbs_builtin_functions.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"
#include "player/script/vbs_locale.h"
#include "player/script/vbs_objects.h"

namespace orb::vbs::misc {
namespace {

// The dimension is 1-based, defaults to 1, and must not exceed the array's number of dimensions.
// The lower bound is always 0. For an array with upper bounds 4 and 2, UBound(a, 2) is 2.
Variant Bound(Args& a, bool upper) {
    if (!a[0].IsArray()) Fail(kTypeMismatch);
    const ArrayData& array = a[0].array();
    int32_t dimension = IntegerArgument(a, 1, 1);
    if (dimension < 1 || static_cast<size_t>(dimension) > array.upper.size()) Fail(kSubscript);
    return Variant::Long(upper ? array.upper[static_cast<size_t>(dimension) - 1] : 0);
}

} // namespace

Variant Array(Interpreter&, Args& a) {
    // The call's arguments become the items of a one-dimensional array, in order.
    return Variant::Array(ArrayData::Of(std::move(a)));
}

Variant LBound(Interpreter&, Args& a) {
    return Bound(a, false);
}

Variant UBound(Interpreter&, Args& a) {
    return Bound(a, true);
}

// Only the engine's own safe objects are made; every other one is refused,
// so nothing reaches files, programs or the network.
Variant CreateObject(Interpreter& in, Args& a) {
    // The name is lowered first, so matching ignores letter case.
    std::string name = gamefile::LowerCase(ToText(a[0]));
    if (std::shared_ptr<Object> made = MakeBuiltinObject(in, name, false))
        return Variant::Object(std::move(made));
    Fail(kCannotCreateObject);
}

Variant GetObject(Interpreter&, Args&) {
    // Always refused, with the same error CreateObject gives for a name it does not know.
    Fail(kCannotCreateObject);
}

Variant Eval(Interpreter& in, Args& a) {
    // EvaluateHere yields the expression's value. Execute and ExecuteGlobal run statements and
    // give Empty.
    return in.EvaluateHere(ToText(a[0]));
}

Variant Execute(Interpreter& in, Args& a) {
    in.ExecuteHere(ToText(a[0]));
    return {};
}

Variant ExecuteGlobal(Interpreter& in, Args& a) {
    in.ExecuteGlobally(ToText(a[0]));
    return {};
}

Variant GetRef(Interpreter& in, Args& a) {
    return in.ReferenceTo(ToText(a[0]));
}

Variant GetLocale(Interpreter&, Args&) {
    return Variant::Long(CurrentLocale().id);
}

// SetLocale([id]): the previous locale; 0 or none the game's own.
Variant SetLocale(Interpreter&, Args& a) {
    // The current locale is read before any change so it can be returned. An unknown id fails
    // before SetCurrentLocale, so the locale stays as it was.
    int32_t previous = CurrentLocale().id;
    int32_t id = IntegerArgument(a, 0, 0);
    const Locale* locale = id == 0 ? &GameLocale() : FindLocale(id);
    if (!locale) Fail(kInvalidCall);
    SetCurrentLocale(*locale);
    return Variant::Long(previous);
}

Variant MsgBox(Interpreter& in, Args& a) {
    std::string text = ToText(a[0]);
    int buttons = IntegerArgument(a, 1, 0);
    std::string title = Given(a, 2) ? ToText(a[2]) : "VBScript";
    // Without a message handler the result is 1. A handler's result is narrowed to 16 bits.
    return Variant::Integer(static_cast<int16_t>(
        in.dialogs().message ? in.dialogs().message(text, buttons, title) : 1));
}

Variant InputBox(Interpreter& in, Args& a) {
    std::string prompt = ToText(a[0]);
    std::string title = Given(a, 1) ? ToText(a[1]) : "VBScript";
    std::string initial = Given(a, 2) ? ToText(a[2]) : "";
    std::optional<std::string> answer =
        in.dialogs().input ? in.dialogs().input(prompt, title, initial) : std::nullopt;
    return Variant::String(answer.value_or(""));
}

Variant ScriptEngine(Interpreter&, Args&) {
    // The engine name and the version numbers below are fixed values.
    return Variant::String("VBScript");
}

Variant ScriptEngineMajorVersion(Interpreter&, Args&) {
    return Variant::Long(5);
}

Variant ScriptEngineMinorVersion(Interpreter&, Args&) {
    return Variant::Long(8);
}

Variant ScriptEngineBuildVersion(Interpreter&, Args&) {
    return Variant::Long(1);
}

} // namespace orb::vbs::misc
