#include "player/language/evaluator.h"

#include "gamefile/cp1251.h"
#include "player/language/builtins.h"
#include "player/language/operators.h"
#include "player/language/scanning.h"

#include <array>
#include <limits>
#include <vector>

namespace orb {

// One operand of a compiled expression. Operands are read in the order the
// text has them, before any operator runs, exactly as the compiler reads
// them while it scans the text the first time.
struct Operand {
    enum class Kind : uint8_t {
        Constant,    // a number, or a literal without "<<"
        Substituted, // a literal with "<<expression>>" parts
        Variable,
    };
    Kind kind = Kind::Constant;
    bool text = false;        // a variable's text cell ("$name")
    bool systemValue = false; // reading it refreshes the system values first
    bool indexed = false;
    Value constant;
    std::string literal; // the literal's text, doubled apostrophes undone
    // The index text inside the expression's text.
    size_t indexStart = 0;
    size_t indexLength = 0;
    VariableName name;
    ExpressionLink index;
};

struct CompiledExpression {
    struct Entry {
        uint8_t code = kOpOperand;
        uint16_t operand = 0; // for kOpOperand: its number in `operands`
    };
    std::vector<Entry> program;
    std::vector<Operand> operands;
    // "$s + x" or "$s & x" where x reads and calls nothing that could change
    // anything (so it may be evaluated twice): see AppendInPlace.
    bool appendsToFirst = false;
    // Whole numbers only: number constants, plain numeric variables, and
    // the integer operators; see RunOnIntegers.
    bool integersOnly = false;

    size_t Bytes() const {
        size_t bytes = sizeof(*this) + program.capacity() * sizeof(Entry) +
                       operands.capacity() * sizeof(Operand);
        for (const Operand& operand : operands)
            bytes += operand.literal.capacity() + operand.name.Text().capacity();
        return bytes;
    }
};

namespace {

static_assert(kMaxProgramEntries <= std::numeric_limits<uint16_t>::max());

// A stack of fixed capacity; pushing beyond it is error 9.
template <class T>
class FixedStack {
public:
    void Push(T value) {
        if (size_ == kMaxStackEntries) Raise(kErrIndex);
        items_[static_cast<size_t>(size_++)] = std::move(value);
    }
    T Pop() { return std::move(items_[static_cast<size_t>(--size_)]); }
    T& Top() { return items_[static_cast<size_t>(size_ - 1)]; }
    int Size() const { return size_; }

private:
    std::array<T, kMaxStackEntries> items_{};
    int size_ = 0;
};

// The names of the system values; reading one refreshes them all first.
constexpr std::string_view kSystemValueNames[] = {
    "rnd", "countobj", "msecscount", "$user_text", "$usrtxt", "$curloc", "$selobj", "$selact",
};

bool IsSystemValueName(std::string_view lowered) {
    for (std::string_view name : kSystemValueNames) {
        if (name == lowered) return true;
    }
    return false;
}

// The longest spelling of a function or prefix operator ("$strcomp").
constexpr size_t kLongestWord = 8;

// Texts at least this long have the mates of their brackets found in one
// scan (BracketMates) when the first index is met; shorter ones are searched
// directly, which costs less for them.
constexpr size_t kLongTextForMates = 4096;

// The mates of the long text whose compilation is under way, innermost
// first: the compilations of its indexes, nested in it, ask them.
thread_local const BracketMates* tEnclosingMates = nullptr;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsIdentifierChar(char c) {
    return c == '$' || IsDigit(c) || static_cast<unsigned char>(c) >= 65;
}
bool StartsIdentifier(char c) {
    auto code = static_cast<unsigned char>(c);
    bool cyrillicLetter = code >= 0xC0; // А..я; Ё and ё are not among them
    return c == '$' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || cyrillicLetter;
}

Value Evaluate(LanguageState& in, std::string_view text, const ExpressionLink* link);
std::optional<int> CheckSyntax(std::string_view text, int depth);

// The value of an operand now.
Value ReadOperand(LanguageState& in, const Operand& operand, std::string_view text) {
    switch (operand.kind) {
    case Operand::Kind::Constant:
        return operand.constant;
    case Operand::Kind::Substituted:
        return Value::String(SubstituteExpressions(in, operand.literal));
    case Operand::Kind::Variable:
        break;
    }
    int32_t index = 0;
    if (operand.indexed) {
        Value at =
            Evaluate(in, text.substr(operand.indexStart, operand.indexLength), &operand.index);
        if (at.IsString()) Raise(kErrTypeMismatch);
        index = ToInteger(at);
    }
    if (operand.systemValue) RefreshSystemValues(in);
    return GetVariable(in, operand.name, operand.text, index);
}

// An operand as a syntax check sees it: nested expressions are checked.
void CheckOperand(const Operand& operand, std::string_view text, int depth) {
    if (operand.kind == Operand::Kind::Variable && operand.indexed) {
        std::string_view index = text.substr(operand.indexStart, operand.indexLength);
        if (auto error = CheckSyntax(index, depth + 1)) Raise(*error);
        return;
    }
    if (operand.kind != Operand::Kind::Substituted) return;
    std::string_view literal = operand.literal;
    for (size_t open = FindOutside(literal, "<<"); open != kNotFound;) {
        size_t close = FindOutside(literal, ">>", open + 2);
        if (close == kNotFound) Raise(kErrBrackets);
        if (auto error = CheckSyntax(literal.substr(open + 2, close - open - 2), depth + 1)) {
            Raise(*error);
        }
        open = FindOutside(literal, "<<", close + 2);
    }
}

// Lends mates to the compilations nested in the one that built them.
class MatesLent {
public:
    explicit MatesLent(const BracketMates& mates) : before_(tEnclosingMates) {
        tEnclosingMates = &mates;
    }
    ~MatesLent() { tEnclosingMates = before_; }
    MatesLent(const MatesLent&) = delete;
    MatesLent& operator=(const MatesLent&) = delete;

private:
    const BracketMates* before_;
};

// Compiles one expression into `out`. With an interpreter, every operand is
// read the moment it is scanned and its value pushed on the interpreter's
// value stack, so variables are read while the text is compiled; without one
// (a syntax check) nested expressions are only checked. The text is not
// copied: the position just past its end reads as the end marker.
class Compiler {
public:
    Compiler(LanguageState* in, std::string_view text, int depth, CompiledExpression& out)
        : in_(in), text_(text), depth_(depth), table_(BuildOperatorTable()), out_(out) {}

    void Compile();

private:
    char At(size_t pos) const { return pos < text_.size() ? text_[pos] : '\0'; }
    bool StandsAt(size_t pos, std::string_view word) const;
    void Push(uint8_t code);
    void Emit(CompiledExpression::Entry entry);
    void EmitOperand(Operand operand);
    void Reduce(int priority);
    void ReadOperand();
    void ReadNumber();
    void ReadString();
    void ReadIdentifier();
    bool ReadWord(std::string_view identifier);
    void ReadVariable(std::string_view identifier, size_t start);
    size_t MateOf(std::string_view part, size_t open);
    uint8_t RecogniseOperator();
    bool HandleOperator(uint8_t code); // true when the expression is complete
    void SkipBlanks() {
        while (IsBlank(At(pos_)))
            ++pos_;
    }

    LanguageState* in_;
    std::string_view text_;
    int depth_;
    const OperatorTable& table_;
    CompiledExpression& out_;
    size_t pos_ = 0;
    int operands_ = 0;
    bool operandMode_ = true;
    FixedStack<uint8_t> ops_;
    FixedStack<int> counts_;
    // Built for a long text of this compilation's own, and lent to the
    // compilations nested in it while this one runs.
    std::optional<BracketMates> mates_;
    std::optional<MatesLent> lent_;
};

bool Compiler::StandsAt(size_t pos, std::string_view word) const {
    if (word.empty()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (gamefile::LowerChar(At(pos + i)) != word[i]) return false;
    }
    return true;
}

// The "]" closing the "[" at `open` of a part of the text (or of the text).
size_t Compiler::MateOf(std::string_view part, size_t open) {
    if (tEnclosingMates && tEnclosingMates->Covers(part)) {
        return tEnclosingMates->MateOf(part, open);
    }
    if (text_.size() < kLongTextForMates || text_.size() >= std::numeric_limits<uint32_t>::max()) {
        return FindOutside(part, "]", open);
    }
    mates_.emplace(text_);
    lent_.emplace(*mates_);
    return mates_->MateOf(part, open);
}

void Compiler::Compile() {
    Push(kOpBottom);
    for (;;) {
        SkipBlanks();
        if (operandMode_) {
            ReadOperand();
            continue;
        }
        if (HandleOperator(RecogniseOperator())) return;
    }
}

void Compiler::Push(uint8_t code) {
    ops_.Push(code);
    if (table_[code].arguments > 0) counts_.Push(table_[code].arguments);
}

void Compiler::Emit(CompiledExpression::Entry entry) {
    if (static_cast<int>(out_.program.size()) == kMaxProgramEntries) Raise(kErrIndex);
    out_.program.push_back(entry);
}

// Reads the operand (or checks it) and emits it.
void Compiler::EmitOperand(Operand operand) {
    if (in_) {
        in_->values.push_back(orb::ReadOperand(*in_, operand, text_));
    } else {
        CheckOperand(operand, text_, depth_);
    }
    Emit({kOpOperand, static_cast<uint16_t>(out_.operands.size())});
    out_.operands.push_back(std::move(operand));
    ++operands_;
    operandMode_ = false;
}

void Compiler::Reduce(int priority) {
    for (;;) {
        uint8_t top = ops_.Top();
        int topPriority = table_[top].priority;
        if (topPriority < priority || topPriority == kPriorityBarrier) return;
        Emit({ops_.Pop(), 0});
        if (IsFunction(top)) {
            operands_ -= table_[top].arguments - 1;
        } else if (IsBinaryOperator(top)) {
            operands_ -= 1;
        }
        if (operands_ < 1) Raise(kErrSyntax);
    }
}

void Compiler::ReadOperand() {
    char c = At(pos_);
    if (IsDigit(c)) {
        ReadNumber();
    } else if (c == '\'') {
        ReadString();
    } else if (c == '+') {
        ++pos_; // a unary plus changes nothing
    } else if (c == '-') {
        Push(kOpNegate);
        ++pos_;
    } else if (c == '(') {
        Push(kOpOpen);
        ++pos_;
    } else if (StartsIdentifier(c)) {
        ReadIdentifier();
    } else {
        Raise(kErrSyntax);
    }
}

void Compiler::ReadNumber() {
    int64_t number = 0;
    for (; IsDigit(At(pos_)); ++pos_) {
        number = number * 10 + (At(pos_) - '0');
        if (number > std::numeric_limits<int32_t>::max()) Raise(kErrOverflow);
    }
    if (ops_.Top() == kOpNegate) {
        ops_.Pop();
        number = -number;
    }
    Operand operand;
    operand.constant = Value::Integer(static_cast<int32_t>(number));
    EmitOperand(std::move(operand));
}

void Compiler::ReadString() {
    std::string literal;
    for (++pos_;; ++pos_) {
        if (pos_ >= text_.size()) Raise(kErrOddQuotes);
        if (text_[pos_] != '\'') {
            literal += text_[pos_];
        } else if (At(pos_ + 1) == '\'') {
            literal += '\'';
            ++pos_;
        } else {
            break;
        }
    }
    ++pos_;
    Operand operand;
    if (FindOutside(literal, "<<") == kNotFound) {
        operand.constant = Value::String(std::move(literal)); // nothing to substitute
    } else {
        operand.kind = Operand::Kind::Substituted;
        operand.literal = std::move(literal);
    }
    EmitOperand(std::move(operand));
}

void Compiler::ReadIdentifier() {
    size_t start = pos_;
    while (IsIdentifierChar(At(pos_))) {
        if (text_[pos_] == '[') {
            size_t close = MateOf(text_, pos_);
            if (close == kNotFound) Raise(kErrBrackets);
            pos_ = close;
        }
        ++pos_;
    }
    std::string_view identifier = text_.substr(start, pos_ - start);
    SkipBlanks();
    if (!ReadWord(identifier)) ReadVariable(identifier, start);
}

// A function or a prefix operator; false when the identifier is neither.
bool Compiler::ReadWord(std::string_view identifier) {
    if (identifier.size() > kLongestWord) return false;
    char buffer[kLongestWord];
    for (size_t i = 0; i < identifier.size(); ++i)
        buffer[i] = gamefile::LowerChar(identifier[i]);
    std::string_view lowered(buffer, identifier.size());
    for (int code = kOpMin; code <= kOpInStr; ++code) {
        if (lowered == table_[code].name || lowered == table_[code].alternative) {
            if (At(pos_) != '(') Raise(kErrNoBrackets);
            Push(static_cast<uint8_t>(code));
            ops_.Push(kOpOpen); // the function's own count governs its bracket
            ++pos_;
            return true;
        }
    }
    if (lowered == table_[kOpNo].name || lowered == table_[kOpObj].name) {
        Push(lowered == table_[kOpNo].name ? kOpNo : kOpObj);
        return true;
    }
    return false;
}

void Compiler::ReadVariable(std::string_view identifier, size_t start) {
    Operand operand;
    operand.kind = Operand::Kind::Variable;
    std::string_view name = identifier;
    if (size_t open = identifier.find('['); open != std::string_view::npos) {
        size_t close = MateOf(identifier, open);
        operand.indexed = true;
        operand.indexStart = start + open + 1;
        operand.indexLength = close - open - 1;
        name = identifier.substr(0, open);
    }
    operand.systemValue = IsSystemValueName(gamefile::LowerCase(name));
    operand.text = name.starts_with('$');
    operand.name = VariableName(operand.text ? name.substr(1) : name);
    EmitOperand(std::move(operand));
}

uint8_t Compiler::RecogniseOperator() {
    for (int code = kOpEnd; code <= kOpJoin; ++code) {
        const OperatorRow& row = table_[code];
        std::string_view spelling;
        if (StandsAt(pos_, row.name)) {
            spelling = row.name;
        } else if (StandsAt(pos_, row.alternative)) {
            spelling = row.alternative;
        } else {
            continue;
        }
        if (code == kOpAnd || code == kOpOr) {
            // Word operators must be set off by blanks or brackets.
            char before = At(pos_ - 1);
            char after = At(pos_ + spelling.size());
            if (!(IsBlank(before) || before == ')') || !(IsBlank(after) || after == '(')) {
                Raise(kErrSyntax);
            }
        }
        pos_ += spelling.size();
        return static_cast<uint8_t>(code);
    }
    Raise(kErrUnknownOperator);
}

bool Compiler::HandleOperator(uint8_t code) {
    operandMode_ = code != kOpClose;
    Reduce(table_[code].priority);
    if (code != kOpEnd && code != kOpComma && code != kOpClose) {
        Push(code);
        return false;
    }
    if (--counts_.Top() < 0) Raise(kErrArgumentCount);
    switch (code) {
    case kOpEnd:
        if (ops_.Size() != 1) Raise(kErrBrackets);
        if (counts_.Top() != 0) Raise(kErrArgumentCount);
        return true;
    case kOpComma:
        if (counts_.Top() == 0) Raise(kErrArgumentCount);
        return false;
    default: // kOpClose
        if (ops_.Top() != kOpOpen) Raise(kErrBrackets);
        if (counts_.Top() != 0) Raise(kErrArgumentCount);
        ops_.Pop();
        counts_.Pop();
        return false;
    }
}

std::optional<int> CheckSyntax(std::string_view text, int depth) {
    if (depth > kMaxNesting) return kErrStackOverflow;
    try {
        CompiledExpression scratch;
        Compiler(nullptr, text, depth, scratch).Compile();
        return std::nullopt;
    } catch (const ScriptError& e) {
        return e.code();
    }
}

int32_t Checked(int64_t n) {
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
        Raise(kErrOverflow);
    }
    return static_cast<int32_t>(n);
}

Value Add(const Value& a, const Value& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    if (a.IsString() && b.IsString()) return JoinTexts(a.string(), b.string());
    if (a.kind() == Value::Kind::Integer && b.kind() == Value::Kind::Integer) {
        int64_t sum = int64_t{a.integer()} + b.integer();
        if (sum >= std::numeric_limits<int32_t>::min() &&
            sum <= std::numeric_limits<int32_t>::max()) {
            return Value::Integer(static_cast<int32_t>(sum));
        }
        return Value::Real(static_cast<double>(sum));
    }
    return Value::Real(ToNumber(a) + ToNumber(b));
}

// Runs a compiled program on the interpreter's value stack, above the values
// of its operands.
class Runner {
public:
    // `below`: values the full program would hold under these (they count
    // against the capacity).
    Runner(LanguageState& in, size_t operandsAt, int below = 0)
        : in_(in), operandsAt_(operandsAt), below_(below) {}
    Value Run(const CompiledExpression& compiled) {
        return Run(compiled, 0, compiled.program.size());
    }
    // Runs entries first..last-1 of the program, which must leave one value.
    Value Run(const CompiledExpression& compiled, size_t first, size_t last);

private:
    void Push(Value value) {
        if (below_ + depth_ == kMaxStackEntries) Raise(kErrIndex);
        in_.values.push_back(std::move(value));
        ++depth_;
    }
    Value Pop() {
        if (depth_ == 0) Raise(kErrSyntax);
        --depth_;
        Value value = std::move(in_.values.back());
        in_.values.pop_back();
        return value;
    }
    Value Apply(uint8_t code);

    LanguageState& in_;
    size_t operandsAt_;
    int below_;
    int depth_ = 0;
};

Value Runner::Run(const CompiledExpression& compiled, size_t first, size_t last) {
    for (size_t k = first; k < last; ++k) {
        const CompiledExpression::Entry& entry = compiled.program[k];
        if (entry.code == kOpOperand) {
            Push(std::move(in_.values[operandsAt_ + entry.operand]));
        } else {
            Push(Apply(entry.code));
        }
    }
    Value result = Pop();
    if (depth_ != 0) Raise(kErrSyntax);
    return result;
}

// The operators on two integers, the common case, without conversions; the
// same results and errors as the general rules below.
Value ApplyToIntegers(uint8_t code, int64_t x, int64_t y) {
    switch (code) {
    case kOpAdd: {
        int64_t sum = x + y;
        if (sum < std::numeric_limits<int32_t>::min() ||
            sum > std::numeric_limits<int32_t>::max()) {
            return Value::Real(static_cast<double>(sum));
        }
        return Value::Integer(static_cast<int32_t>(sum));
    }
    case kOpNotEqual:
        return Value::Boolean(x != y);
    case kOpLessEqual:
        return Value::Boolean(x <= y);
    case kOpGreaterEqual:
        return Value::Boolean(x >= y);
    case kOpEqual:
        return Value::Boolean(x == y);
    case kOpLess:
        return Value::Boolean(x < y);
    case kOpGreater:
        return Value::Boolean(x > y);
    case kOpMultiply:
        return Value::Integer(Checked(x * y));
    case kOpDivide:
        if (y == 0) Raise(kErrDivisionByZero);
        return Value::Integer(Checked(x / y));
    case kOpSubtract:
        return Value::Integer(Checked(x - y));
    case kOpAnd:
        return Value::Integer(static_cast<int32_t>(x & y));
    case kOpOr:
        return Value::Integer(static_cast<int32_t>(x | y));
    default: // kOpJoin
        return JoinTexts(std::to_string(x), std::to_string(y));
    }
}

Value Runner::Apply(uint8_t code) {
    if (IsFunction(code)) {
        int count = BuildOperatorTable()[code].arguments;
        std::array<Value, 3> args;
        for (int i = count - 1; i >= 0; --i)
            args[static_cast<size_t>(i)] = Pop();
        return CallFunction(in_, code, std::span<const Value>(args.data(), size_t(count)));
    }
    Value b = Pop();
    switch (code) {
    case kOpNegate:
        return Value::Integer(Checked(-int64_t{ToInteger(b)}));
    case kOpNo:
        return Value::Integer(~ToInteger(b));
    case kOpObj:
        return Value::Boolean(in_.host.HasObject(ToText(b)));
    default:
        break;
    }
    Value a = Pop();
    if (a.kind() == Value::Kind::Integer && b.kind() == Value::Kind::Integer) {
        return ApplyToIntegers(code, a.integer(), b.integer());
    }
    switch (code) {
    case kOpAdd:
        return Add(a, b);
    case kOpNotEqual:
        return Value::Boolean(CompareValues(a, b) != 0);
    case kOpLessEqual:
        return Value::Boolean(CompareValues(a, b) <= 0);
    case kOpGreaterEqual:
        return Value::Boolean(CompareValues(a, b) >= 0);
    case kOpEqual:
        return Value::Boolean(CompareValues(a, b) == 0);
    case kOpLess:
        return Value::Boolean(CompareValues(a, b) < 0);
    case kOpGreater:
        return Value::Boolean(CompareValues(a, b) > 0);
    case kOpJoin: {
        std::string left = ToText(a);
        return JoinTexts(left, ToText(b));
    }
    default:
        break;
    }
    // The integer operators convert their left operand first.
    int64_t x = ToInteger(a);
    int64_t y = ToInteger(b);
    return ApplyToIntegers(code, x, y);
}

// Operations that only compute their result from their operands: no dialog,
// no outside script, no random draw, no substitution.
bool ChangesNothing(uint8_t code) {
    switch (code) {
    case kOpRand:
    case kOpInput:
    case kOpEval:
    case kOpIsPlay:
    case kOpDesc:
        return false;
    default:
        return true;
    }
}

bool ReadsNothingElse(const Operand& operand) {
    return operand.kind == Operand::Kind::Constant ||
           (operand.kind == Operand::Kind::Variable && !operand.indexed && !operand.systemValue);
}

// Whether a program is "$name, x..., +" or "...&" where x is a whole
// expression of its own that changes nothing.
bool AppendsToFirst(const CompiledExpression& compiled) {
    const auto& program = compiled.program;
    if (program.size() < 3 || program.front().code != kOpOperand) return false;
    const Operand& first = compiled.operands[program.front().operand];
    if (first.kind != Operand::Kind::Variable || !first.text || !ReadsNothingElse(first)) {
        return false;
    }
    uint8_t last = program.back().code;
    if (last != kOpAdd && last != kOpJoin) return false;
    const OperatorTable& table = BuildOperatorTable();
    int depth = 0; // values above the first operand's
    for (size_t k = 1; k + 1 < program.size(); ++k) {
        uint8_t code = program[k].code;
        if (code == kOpOperand) {
            if (!ReadsNothingElse(compiled.operands[program[k].operand])) return false;
            ++depth;
            continue;
        }
        if (!ChangesNothing(code)) return false;
        int takes = IsFunction(code) ? table[code].arguments : (IsBinaryOperator(code) ? 2 : 1);
        if (depth < takes) return false;
        depth -= takes - 1;
    }
    return depth == 1;
}

// Programs short enough for RunOnIntegers' fixed stack.
constexpr size_t kMaxIntegerProgram = 16;

bool IntegersOnly(const CompiledExpression& compiled) {
    if (compiled.program.size() > kMaxIntegerProgram) return false;
    for (const CompiledExpression::Entry& entry : compiled.program) {
        if (entry.code == kOpOperand) {
            const Operand& operand = compiled.operands[entry.operand];
            bool number = operand.kind == Operand::Kind::Constant &&
                          operand.constant.kind() == Value::Kind::Integer;
            bool numericVariable = operand.kind == Operand::Kind::Variable && !operand.text &&
                                   ReadsNothingElse(operand);
            if (!number && !numericVariable) return false;
        } else if (entry.code == kOpJoin || entry.code == kOpObj ||
                   !(IsBinaryOperator(entry.code) || entry.code == kOpNegate ||
                     entry.code == kOpNo)) {
            return false;
        }
    }
    return true;
}

// A program of IntegersOnly: the operands are read first, in order, as
// always; then the operators run on plain integers with the results and
// errors of the general rules. nullopt when a sum leaves 32 bits (a real
// number, which the general rules then take on).
std::optional<int32_t> RunOnIntegers(LanguageState& in, const CompiledExpression& compiled) {
    std::array<int64_t, kMaxIntegerProgram> read; // NOLINT: filled before use
    for (size_t k = 0; k < compiled.operands.size(); ++k) {
        const Operand& operand = compiled.operands[k];
        if (operand.kind == Operand::Kind::Constant) {
            read[k] = operand.constant.integer();
        } else {
            const Variable& variable = in.variables.Slot(in.variables.FindSlot(operand.name));
            read[k] = variable.Count() > 0 ? variable.numbers[0] : 0;
        }
    }
    std::array<int64_t, kMaxIntegerProgram> stack; // NOLINT: filled before use
    size_t depth = 0;
    for (const CompiledExpression::Entry& entry : compiled.program) {
        if (entry.code == kOpOperand) {
            stack[depth++] = read[entry.operand];
            continue;
        }
        if (depth == 0) Raise(kErrSyntax);
        int64_t y = stack[--depth];
        if (entry.code == kOpNegate) {
            stack[depth++] = Checked(-y);
            continue;
        }
        if (entry.code == kOpNo) {
            stack[depth++] = ~static_cast<int32_t>(y);
            continue;
        }
        if (depth == 0) Raise(kErrSyntax);
        int64_t x = stack[--depth];
        Value result = ApplyToIntegers(entry.code, x, y);
        if (result.kind() != Value::Kind::Integer) return std::nullopt;
        stack[depth++] = result.integer();
    }
    if (depth != 1) Raise(kErrSyntax);
    return static_cast<int32_t>(stack[0]);
}

// Gives the value stack back to its height at the start of an evaluation,
// also when the evaluation fails.
class StackMark {
public:
    explicit StackMark(std::vector<Value>& values) : values_(values), height_(values.size()) {}
    ~StackMark() {
        values_.erase(values_.begin() + static_cast<ptrdiff_t>(height_), values_.end());
    }
    StackMark(const StackMark&) = delete;
    StackMark& operator=(const StackMark&) = delete;
    size_t Height() const { return height_; }

private:
    std::vector<Value>& values_;
    size_t height_;
};

// The compiled form of a text: from the link, from the cache, or compiled now
// (reading its operands as it goes). Texts that fail to compile are never
// kept, so their errors come again at the same point.
Value EvaluateNow(LanguageState& in, std::string_view text, const ExpressionLink* link) {
    std::shared_ptr<const CompiledExpression> compiled = link ? link->compiled : nullptr;
    if (!compiled) {
        compiled = in.expressions.Find(text);
        if (compiled && link) link->compiled = compiled;
    }
    if (compiled) {
        // The short ways: a single operand is its own value; a program on
        // whole numbers runs on plain integers, unless a sum leaves 32 bits
        // (then it runs again the long way, its reads having no effect).
        if (compiled->program.size() == 1) return ReadOperand(in, compiled->operands.front(), text);
        if (compiled->integersOnly) {
            if (std::optional<int32_t> number = RunOnIntegers(in, *compiled)) {
                return Value::Integer(*number);
            }
        }
    }
    StackMark mark(in.values);
    if (compiled) {
        for (const Operand& operand : compiled->operands)
            in.values.push_back(ReadOperand(in, operand, text));
    } else {
        auto fresh = std::make_shared<CompiledExpression>();
        Compiler(&in, text, in.nesting, *fresh).Compile();
        fresh->appendsToFirst = AppendsToFirst(*fresh);
        fresh->integersOnly = IntegersOnly(*fresh);
        in.expressions.Insert(text, fresh, fresh->Bytes());
        if (link) link->compiled = fresh;
        compiled = std::move(fresh);
    }
    return Runner(in, mark.Height()).Run(*compiled);
}

Value Evaluate(LanguageState& in, std::string_view text, const ExpressionLink* link) {
    Value result = Reporting(in, Value(), [&] {
        NestingGuard guard(in, NestingGuard::Level::Expression);
        return EvaluateNow(in, text, link);
    });
    in.lastResultIsString = result.IsString();
    return result;
}

// The text x of "$s = $s + x": appended to the cell in place; false when
// that would not give exactly what evaluating and assigning gives (a number
// to add, an error, a text too long, a cell not yet there), and then
// nothing has changed.
bool TryAppend(LanguageState& in, const AssignmentForm& form, const CompiledExpression& compiled) {
    const Operand& first = compiled.operands[compiled.program.front().operand];
    const VariableReference& target = form.reference;
    if (!gamefile::EqualsIgnoreCase(first.name.Text(), target.name.Text())) return false;
    StackMark mark(in.values);
    try {
        NestingGuard guard(in, NestingGuard::Level::Expression);
        int slot = in.variables.FindSlot(target.name);
        if (in.variables.Slot(slot).Count() == 0) return false;
        in.values.emplace_back(); // the first operand, which stays in its cell
        for (size_t k = 1; k < compiled.operands.size(); ++k)
            in.values.push_back(ReadOperand(in, compiled.operands[k], form.expression));
        Value tail = Runner(in, mark.Height(), 1).Run(compiled, 1, compiled.program.size() - 1);
        if (compiled.program.back().code == kOpAdd && !tail.IsString()) return false;
        std::string addition = ToText(tail);
        const std::string& cell = in.variables.Slot(slot).strings[0];
        if (cell.size() + addition.size() > kMaxTextLength) return false;
        in.variables.Write(slot, target.name.Text()).strings[0].append(addition);
    } catch (const ScriptError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    in.lastResultIsString = true;
    return true;
}

} // namespace

bool AppendInPlace(LanguageState& in, const AssignmentForm& form) {
    const CompiledExpression* compiled = form.value.compiled.get();
    const VariableReference& target = form.reference;
    if (!compiled || !compiled->appendsToFirst || !target.text || target.hasIndex ||
        !target.validName) {
        return false;
    }
    return TryAppend(in, form, *compiled);
}

Value Evaluate(LanguageState& in, std::string_view text) {
    return Evaluate(in, text, nullptr);
}

Value Evaluate(LanguageState& in, std::string_view text, const ExpressionLink& link) {
    return Evaluate(in, text, &link);
}

std::string SubstituteExpressions(LanguageState& in, std::string_view text) {
    static const VariableName kDisableSubstitution("DISABLESUBEX");
    size_t open = FindOutside(text, "<<");
    if (open == kNotFound || NumericSetting(in, kDisableSubstitution) != 0) {
        return std::string(text);
    }
    std::string result;
    size_t from = 0;
    while (open != kNotFound) {
        size_t close = FindOutside(text, ">>", open + 2);
        if (close == kNotFound) Raise(kErrBrackets);
        result.append(text.substr(from, open - from));
        result += ToText(Evaluate(in, text.substr(open + 2, close - open - 2)));
        from = close + 2;
        open = FindOutside(text, "<<", from);
    }
    result.append(text.substr(from));
    return result;
}

std::optional<int> CheckExpressionSyntax(std::string_view text) {
    return CheckSyntax(text, 0);
}

} // namespace orb
