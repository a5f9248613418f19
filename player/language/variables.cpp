/*
 * Stores game variables in a fixed array of slots: a name's home is the sum of its upper-cased
 * character codes, and lookup scans a window of slots from there, first for the name with case
 * ignored and then for a free slot. Each claim, freeing or replacement of a slot draws a new
 * layout number from one process-wide counter. VariableName remembers the slot it found under that
 * number and searches again only when the number changes. References and assignments are parsed
 * once, then SetVariable, GetVariable, ArrayPosition and CopyArray all reach a slot through
 * FindSlot.
 */
#include "player/language/variables.h"

#include "gamefile/cp1251.h"
#include "gamefile/version.h"
#include "player/language/evaluator.h"
#include "player/language/language_state.h"
#include "player/language/scanning.h"

#include <atomic>

namespace orb {
namespace {

// Characters that may not stand in a variable's name.
constexpr std::string_view kForbiddenInNames = " \t,=!<>()+-/*':";

// Equality of two short texts without a library call.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Refused when empty, when it starts with a digit, or when it holds any character of
// kForbiddenInNames; the "$" and any "[...]" are gone before this is called.
bool IsValidName(std::string_view name) {
    return !name.empty() && !(name.front() >= '0' && name.front() <= '9') &&
           name.find_first_of(kForbiddenInNames) == std::string_view::npos;
}

// Characters are upper-cased and counted as unsigned bytes, so codes above 127 add positively and
// spellings that differ only in case share a home: "ab" sums 65 + 66 = 131.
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

} // namespace

void Variable::Resize(int32_t count) {
    numbers.resize(static_cast<size_t>(count));
    strings.resize(static_cast<size_t>(count));
}

VariableName::VariableName(std::string_view name) : text_(name), home_(NameSum(name)) {}

VariableStore::VariableStore() : slots_(kVariableSlots) {
    NewLayout();
}

void VariableStore::NewLayout() {
    // One counter for every store of the process: a name's remembered slot
    // can only ever match the store it was found in.
    static std::atomic<uint64_t> layouts{0};
    layout_ = ++layouts;
}

// Searching for the name before any free slot finds a name stored beyond a slot that was freed
// later. Homes above kMaxNameSum are refused so the window stays inside the array: home 9950 scans
// slots 9950 to 10000, the last of the 10001.
int VariableStore::Probe(std::string_view name, int home) const {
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

// Never offers a free slot, so -1 means either an absent name or a too-large sum; testing InUse
// first keeps an empty name from matching a free slot.
int VariableStore::ProbeQuietly(std::string_view name, int home) const {
    if (home > kMaxNameSum) return -1;
    for (int i = home; i < home + kProbeWindow; ++i) {
        const Variable& variable = slots_[static_cast<size_t>(i)];
        if (variable.InUse() && gamefile::EqualsIgnoreCase(variable.name, name)) return i;
    }
    return -1;
}

int VariableStore::FindSlot(std::string_view name) const {
    return Probe(name, NameSum(name));
}

// The remembered slot, even a free one, stays right until some slot is claimed or freed, and
// either of those changes the layout.
int VariableStore::FindSlot(const VariableName& name) const {
    if (name.slotLayout_ != layout_) {
        name.slot_ = Probe(name.text_, name.home_);
        name.slotLayout_ = layout_;
    }
    return name.slot_;
}

const Variable* VariableStore::FindQuietly(std::string_view name) const {
    int slot = ProbeQuietly(name, NameSum(name));
    return slot < 0 ? nullptr : &Slot(slot);
}

// Kept apart from slot_ because a miss here is -1, where Probe answers with a free slot.
const Variable* VariableStore::FindQuietly(const VariableName& name) const {
    if (name.quietLayout_ != layout_) {
        name.quietSlot_ = ProbeQuietly(name.text_, name.home_);
        name.quietLayout_ = layout_;
    }
    return name.quietSlot_ < 0 ? nullptr : &Slot(name.quietSlot_);
}

const Variable* VariableStore::Find(std::string_view name) const {
    if (NameSum(name) > kMaxNameSum) Raise(kErrNameTooLong);
    return FindQuietly(name);
}

// Claiming a free slot changes the layout, since other names' remembered misses and free slots may
// no longer hold; writing FOO and then foo leaves the spelling foo.
Variable& VariableStore::Write(int index, std::string_view name) {
    Variable& variable = slots_[static_cast<size_t>(index)];
    if (!variable.InUse()) NewLayout();
    // Most writes spell the name as the last one did.
    if (!SameText(variable.name, name)) variable.name = std::string(name);
    return variable;
}

void VariableStore::Replace(int index, Variable variable) {
    slots_[static_cast<size_t>(index)] = std::move(variable);
    NewLayout();
}

void VariableStore::Clear() {
    // Most slots are free already; each new game clears them all.
    for (Variable& v : slots_) {
        // A free slot still holding cells is reset too, so afterwards no slot keeps a name or a
        // cell.
        if (v.InUse() || v.Count() != 0) v = Variable{};
    }
    NewLayout();
}

int VariableStore::CountInUse() const {
    int count = 0;
    for (const Variable& v : slots_)
        count += v.InUse() ? 1 : 0;
    return count;
}

// One leading "$" is taken, then the first "[" splits name from index, and FindOutside looks for
// its "]" from there; text after the "]" is dropped. " $a[i+1] " gives text true, index "i+1" and
// name "a".
VariableReference::VariableReference(std::string_view reference) {
    std::string_view written = TrimWhite(reference);
    text = TakeTextMark(written);
    if (size_t open = written.find('['); open != std::string_view::npos) {
        size_t close = FindOutside(written, "]", open);
        unclosedIndex = close == kNotFound;
        hasIndex = true;
        if (!unclosedIndex) index = written.substr(open + 1, close - open - 1);
        written = written.substr(0, open);
    }
    name = VariableName(written);
    validName = IsValidName(written);
}

void SetVariable(LanguageState& in, std::string_view reference, const Value& value) {
    SetVariable(in, VariableReference(reference), value);
}

// Every check and conversion comes before Write, so an error raised here leaves no slot newly
// claimed.
void SetVariable(LanguageState& in, const VariableReference& reference, const Value& value) {
    if (reference.text != value.IsString()) Raise(kErrTypeMismatch);
    int32_t index = 0;
    if (reference.hasIndex) {
        if (reference.unclosedIndex) Raise(kErrBadName);
        Value at = Evaluate(in, reference.index, reference.indexLink);
        if (at.IsString()) Raise(kErrTypeMismatch);
        index = ToInteger(at);
        if (index < 0) Raise(kErrIndex);
    }
    if (!reference.validName) Raise(kErrBadName);
    int32_t number = reference.text ? 0 : ToInteger(value);

    int slot = in.variables.FindSlot(reference.name);
    // The cap applies only to a write that would grow the array: x[1048576] raises on a shorter
    // array, while cells already present stay writable.
    if (index >= in.variables.Slot(slot).Count() && index >= kMaxArrayCells) {
        Raise(kErrOutOfMemory);
    }
    Variable& variable = in.variables.Write(slot, reference.name.Text());
    // Both arrays grow to index + 1, so writing $x[5] to a new variable also gives it six numbers,
    // each 0.
    if (index >= variable.Count()) variable.Resize(index + 1);
    if (reference.text) {
        variable.strings[static_cast<size_t>(index)] = value.string();
    } else {
        variable.numbers[static_cast<size_t>(index)] = number;
    }
}

AssignmentForm::AssignmentForm(std::string_view text, size_t start)
    : AssignmentForm(text, start, FindOutside(text, "=")) {}

// hasEquals is declared before expression and reference, so it is already set when they are built.
AssignmentForm::AssignmentForm(std::string_view text, size_t start, size_t equals)
    : hasEquals(equals != kNotFound),
      expression(hasEquals ? text.substr(equals + 1) : std::string_view()),
      reference(hasEquals && equals > start ? text.substr(start, equals - start)
                                            : std::string_view()) {}

void Assign(LanguageState& in, std::string_view text, size_t start) {
    Assign(in, AssignmentForm(text, start));
}

void Assign(LanguageState& in, const AssignmentForm& form) {
    if (!form.hasEquals) Raise(kErrNoEquals);
    if (AppendInPlace(in, form)) return;
    Value value = Evaluate(in, form.expression, form.value);
    SetVariable(in, form.reference, value);
}

Value GetVariable(const LanguageState& in, std::string_view name, int32_t index) {
    if (index < 0) Raise(kErrIndex);
    bool text = TakeTextMark(name);
    return GetVariable(in, VariableName(name), text, index);
}

// A never-written name maps to a free slot with no cells, so it, and any cell past the end, reads
// as 0 or the empty text.
Value GetVariable(const LanguageState& in, const VariableName& name, bool text, int32_t index) {
    if (index < 0) Raise(kErrIndex);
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
    CopyArray(in, text.substr(std::min(start, text.size())), ExpressionLink());
}

// The text "destination:source" is split at its first colon, and a "$" on either side is dropped
// because both arrays are copied. Both slots are found before Replace, and a variable copied onto
// itself is left alone.
void CopyArray(LanguageState& in, std::string_view argument, const ExpressionLink& link) {
    Value names = Evaluate(in, argument, link);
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
    in.variables.Replace(to, std::move(copy));
}

// Clearing first makes $ORBVER the only variable the store then holds.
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

int32_t NumericSetting(const LanguageState& in, const VariableName& name) {
    const Variable* variable = in.variables.FindQuietly(name);
    return variable && variable->Count() > 0 ? variable->numbers[0] : 0;
}

std::string TextSetting(const LanguageState& in, std::string_view name) {
    const Variable* variable = in.variables.FindQuietly(name);
    return variable && variable->Count() > 0 ? variable->strings[0] : std::string();
}

} // namespace orb
