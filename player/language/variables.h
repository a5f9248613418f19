// The variable store: every variable is an array of numbers and an array of
// texts side by side, sharing one length. `name` addresses the numbers,
// `$name` the texts; `x` alone means `x[0]`. A variable lives in a slot whose
// number follows from its name (saved games store slot numbers).
#pragma once

#include "player/language/expression_link.h"
#include "player/language/value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

struct LanguageState;

inline constexpr int kVariableSlots = 10001;
// A name is placed at the sum of its upper-cased character codes and may
// move at most this many slots further.
inline constexpr int kProbeWindow = 51;
inline constexpr int kMaxNameSum = kVariableSlots - kProbeWindow;
// Far beyond any game; a write past it is refused (error 7) instead of
// claiming gigabytes.
inline constexpr int32_t kMaxArrayCells = 1 << 20;

struct Variable {
    std::string name; // as last written; empty for a free slot
    std::vector<int32_t> numbers;
    std::vector<std::string> strings;

    int32_t Count() const { return static_cast<int32_t>(numbers.size()); }
    bool InUse() const { return !name.empty(); }
    void Resize(int32_t count);
};

// A variable's name as code writes it (without "$" and index), with the slot
// it was last found in. The slot is looked for again only after the store's
// layout (which names hold which slots) has changed, so code that reads and
// writes the same few variables over and over finds them at once.
class VariableName {
public:
    explicit VariableName(std::string_view name = {});
    const std::string& Text() const { return text_; }

private:
    friend class VariableStore;
    static constexpr uint64_t kNoLayout = ~uint64_t{0};
    std::string text_;
    int home_; // the sum of its upper-cased character codes
    mutable int slot_ = -1;
    mutable uint64_t slotLayout_ = kNoLayout;
    mutable int quietSlot_ = -1; // FindQuietly's answer, -1 for none
    mutable uint64_t quietLayout_ = kNoLayout;
};

class VariableStore {
public:
    VariableStore();

    // The slot of a name (no "$", no index): the one holding it, else the
    // first free one of its window. Error 4016 when the name's code sum is
    // too large, and when its window is full of other names.
    int FindSlot(std::string_view name) const;
    int FindSlot(const VariableName& name) const;

    // The variable stored under a name, or nullptr; error 4016 only for a
    // name whose code sum is too large. Reads never need a free slot, so a
    // full window is no error for them.
    const Variable* Find(std::string_view name) const;
    // The same without any error: for the switches the player reads on its
    // own account (COUNTER, USERCOM, DISABLESCROLL, ...).
    const Variable* FindQuietly(std::string_view name) const;
    const Variable* FindQuietly(const VariableName& name) const;

    const Variable& Slot(int index) const { return slots_[static_cast<size_t>(index)]; }
    // The variable of a slot for a write that stores `name` into it (in the
    // spelling given).
    Variable& Write(int index, std::string_view name);
    // Replaces a whole slot (copyarr, loading a saved game).
    void Replace(int index, Variable variable);

    // Empties every slot.
    void Clear();
    int CountInUse() const;

    // Changes whenever a slot starts or stops holding a name. No two stores
    // ever share a value, so a name may be looked up in several stores.
    uint64_t Layout() const { return layout_; }

private:
    int Probe(std::string_view name, int home) const;
    int ProbeQuietly(std::string_view name, int home) const;
    void NewLayout();

    std::vector<Variable> slots_;
    uint64_t layout_ = 0;
};

// The target of a write, `name`, `$name`, `name[expr]` or `$name[expr]`, read
// once. The index points into the text read, which must outlive it.
struct VariableReference {
    explicit VariableReference(std::string_view reference);

    bool text = false;          // the text cell ("$")
    bool unclosedIndex = false; // a "[" without its "]"
    bool hasIndex = false;
    std::string_view index; // between the brackets
    VariableName name;      // before the "["
    bool validName = false;
    ExpressionLink indexLink;
};

// reference = value; the reference in any of the four forms.
void SetVariable(LanguageState& in, std::string_view reference, const Value& value);
void SetVariable(LanguageState& in, const VariableReference& reference, const Value& value);

// The assignment statement, read once: the first "=" of the whole text
// outside quotes and brackets, the reference before it (from the argument's
// start), the expression after it. Views point into the statement's text.
struct AssignmentForm {
    AssignmentForm(std::string_view text, size_t start);

    bool hasEquals = false;
    std::string_view expression;
    ExpressionLink value;
    VariableReference reference;

private:
    AssignmentForm(std::string_view text, size_t start, size_t equals);
};

// The assignment statement: reference from `start` up to the first "=" of the
// whole text outside quotes and brackets, expression after it.
void Assign(LanguageState& in, std::string_view text, size_t start);
void Assign(LanguageState& in, const AssignmentForm& form);

// A cell, or 0 / the empty text when it was never written.
Value GetVariable(const LanguageState& in, std::string_view name, int32_t index);
// The same for a name without "$"; `text` reads the text cell.
Value GetVariable(const LanguageState& in, const VariableName& name, bool text, int32_t index);

// The first index from `start` on whose cell equals `sought` as "=" compares,
// or -1.
int32_t ArrayPosition(const LanguageState& in, int32_t start, std::string_view name,
                      const Value& sought);

// copyarr 'destination:source'.
void CopyArray(LanguageState& in, std::string_view text, size_t start);
// The same for the argument's text where it stands in prepared code.
void CopyArray(LanguageState& in, std::string_view argument, const ExpressionLink& link);

// Empties the store and sets $ORBVER to the program's version.
void ResetVariables(LanguageState& in);

int CountVariables(const LanguageState& in);

// Numeric cell 0 of a variable, for the switches games set (DISABLESUBEX...);
// never raises an error.
int32_t NumericSetting(const LanguageState& in, std::string_view name);
int32_t NumericSetting(const LanguageState& in, const VariableName& name);
// Text cell 0 of a variable (USERCOM, COUNTER...); never raises an error.
std::string TextSetting(const LanguageState& in, std::string_view name);

} // namespace orb
