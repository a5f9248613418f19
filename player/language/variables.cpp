#include "player/language/variables.h"

#include "gamefile/cp1251.h"
#include "gamefile/version.h"
#include "player/language/evaluator.h"
#include "player/language/language_state.h"
#include "player/language/scanning.h"

namespace orb {
namespace {

// Characters that may not stand in a variable's name.
constexpr std::string_view kForbiddenInNames = " \t,=!<>()+-/*':";

void CheckName(std::string_view name) {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9') ||
        name.find_first_of(kForbiddenInNames) != std::string_view::npos) {
        Raise(kErrBadName);
    }
}

int NameSum(std::string_view name) {
    int sum = 0;
    for (char c : name)
        sum += static_cast<unsigned char>(gamefile::UpperChar(c));
    return sum;
}

// Removes a leading "$"; returns whether there was one.
bool TakeTextMark(std::string_view& name) {
    if (!name.starts_with('$')) return false;
    name.remove_prefix(1);
    return true;
}

void GrowTo(Variable& variable, int32_t index) {
    if (index < variable.Count()) return;
    if (index >= kMaxArrayCells) Raise(kErrOutOfMemory);
    variable.Resize(index + 1);
}

} // namespace

void Variable::Resize(int32_t count) {
    numbers.resize(static_cast<size_t>(count));
    strings.resize(static_cast<size_t>(count));
}

int VariableStore::FindSlot(std::string_view name) const {
    int home = NameSum(name);
    if (home > kMaxNameSum) Raise(kErrNameTooLong);
    for (int i = home; i < home + kProbeWindow; ++i) {
        if (gamefile::EqualsIgnoreCase(slots_[static_cast<size_t>(i)].name, name)) return i;
    }
    for (int i = home; i < home + kProbeWindow; ++i) {
        if (!slots_[static_cast<size_t>(i)].InUse()) return i;
    }
    // Every slot of the window holds another name: refuse rather than
    // overwrite one of them.
    Raise(kErrNameTooLong);
}

const Variable* VariableStore::FindQuietly(std::string_view name) const {
    int home = NameSum(name);
    if (home > kMaxNameSum) return nullptr;
    for (int i = home; i < home + kProbeWindow; ++i) {
        const Variable& variable = slots_[static_cast<size_t>(i)];
        if (variable.InUse() && gamefile::EqualsIgnoreCase(variable.name, name)) return &variable;
    }
    return nullptr;
}

const Variable* VariableStore::Find(std::string_view name) const {
    if (NameSum(name) > kMaxNameSum) Raise(kErrNameTooLong);
    return FindQuietly(name);
}

void VariableStore::Clear() {
    // Most slots are free already; each new game clears them all.
    for (Variable& v : slots_) {
        if (v.InUse() || v.Count() != 0) v = Variable{};
    }
}

int VariableStore::CountInUse() const {
    int count = 0;
    for (const Variable& v : slots_)
        count += v.InUse() ? 1 : 0;
    return count;
}

void SetVariable(LanguageState& in, std::string_view reference, const Value& value) {
    std::string_view name = TrimWhite(reference);
    bool text = TakeTextMark(name);
    if (text != value.IsString()) Raise(kErrTypeMismatch);

    int32_t index = 0;
    if (size_t open = name.find('['); open != std::string_view::npos) {
        size_t close = FindOutside(name, "]", open);
        if (close == kNotFound) Raise(kErrBadName);
        Value at = Evaluate(in, name.substr(open + 1, close - open - 1));
        if (at.IsString()) Raise(kErrTypeMismatch);
        index = ToInteger(at);
        if (index < 0) Raise(kErrIndex);
        name = name.substr(0, open);
    }
    CheckName(name);
    int32_t number = text ? 0 : ToInteger(value);

    Variable& variable = in.variables.Slot(in.variables.FindSlot(name));
    GrowTo(variable, index);
    variable.name = std::string(name);
    if (text) {
        variable.strings[static_cast<size_t>(index)] = value.string();
    } else {
        variable.numbers[static_cast<size_t>(index)] = number;
    }
}

void Assign(LanguageState& in, std::string_view text, size_t start) {
    size_t equals = FindOutside(text, "=");
    if (equals == kNotFound) Raise(kErrNoEquals);
    Value value = Evaluate(in, text.substr(equals + 1));
    std::string_view reference = equals > start ? text.substr(start, equals - start) : "";
    SetVariable(in, reference, value);
}

Value GetVariable(const LanguageState& in, std::string_view name, int32_t index) {
    if (index < 0) Raise(kErrIndex);
    bool text = TakeTextMark(name);
    const Variable& variable = in.variables.Slot(in.variables.FindSlot(name));
    if (index < variable.Count()) {
        auto cell = static_cast<size_t>(index);
        return text ? Value::String(variable.strings[cell])
                    : Value::Integer(variable.numbers[cell]);
    }
    return text ? Value::String({}) : Value::Integer(0);
}

int32_t ArrayPosition(const LanguageState& in, int32_t start, std::string_view name,
                      const Value& sought) {
    if (start < 0) Raise(kErrIndex);
    bool text = TakeTextMark(name);
    const Variable& variable = in.variables.Slot(in.variables.FindSlot(name));
    for (int32_t i = start; i < variable.Count(); ++i) {
        auto cell = static_cast<size_t>(i);
        Value value =
            text ? Value::String(variable.strings[cell]) : Value::Integer(variable.numbers[cell]);
        if (CompareValues(value, sought) == 0) return i;
    }
    return -1;
}

void CopyArray(LanguageState& in, std::string_view text, size_t start) {
    Value names = Evaluate(in, text.substr(std::min(start, text.size())));
    if (!in.lastResultIsString) Raise(kErrNeedString);
    const std::string& both = names.string();
    size_t colon = both.find(':');
    if (colon == std::string::npos) Raise(kErrNoColon);
    std::string_view destination = std::string_view(both).substr(0, colon);
    std::string_view source = std::string_view(both).substr(colon + 1);
    TakeTextMark(destination);
    TakeTextMark(source);

    int to = in.variables.FindSlot(destination);
    int from = in.variables.FindSlot(source);
    if (to == from) return;
    Variable copy = in.variables.Slot(from);
    copy.name = std::string(destination);
    in.variables.Slot(to) = std::move(copy);
}

void ResetVariables(LanguageState& in) {
    in.variables.Clear();
    SetVariable(in, "$ORBVER", Value::String(std::string(gamefile::kVersionText)));
}

int CountVariables(const LanguageState& in) {
    return in.variables.CountInUse();
}

int32_t NumericSetting(const LanguageState& in, std::string_view name) {
    const Variable* variable = in.variables.FindQuietly(name);
    return variable && variable->Count() > 0 ? variable->numbers[0] : 0;
}

std::string TextSetting(const LanguageState& in, std::string_view name) {
    const Variable* variable = in.variables.FindQuietly(name);
    return variable && variable->Count() > 0 ? variable->strings[0] : std::string();
}

} // namespace orb
