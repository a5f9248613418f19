#include "player/script/vbs_interpreter.h"

#include "gamefile/cp1251.h"
#include "player/script/vbs_builtins.h"
#include "player/script/vbs_classes.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_locale.h"
#include "player/script/vbs_objects.h"
#include "player/script/vbs_parser.h"

#include <pthread.h>

#include <bit>
#include <cmath>
#include <unordered_set>

namespace orb::vbs {

// The Err object: the last error caught under On Error Resume Next.
class ErrObject : public Object {
public:
    void Set(const VbsError& error) {
        number_ = error.number();
        description_ = error.description().empty() ? DescriptionOf(number_) : error.description();
        source_ = error.source().empty() ? "VBScript" : error.source();
    }
    void Clear() {
        number_ = 0;
        description_.clear();
        source_.clear();
    }

    std::string ClassName() const override { return "ErrObject"; }
    Variant Call(const std::string& member, Arguments& arguments) override {
        if (member == "number" || member.empty()) return Variant::Long(number_);
        if (member == "description") return Variant::String(description_);
        if (member == "source") return Variant::String(source_);
        if (member == "helpfile") return Variant::String("");
        if (member == "helpcontext") return Variant::Long(0);
        if (member == "clear") {
            Clear();
            return {};
        }
        if (member == "raise") Raise(arguments);
        Fail(kNoSuchMember);
    }
    void Let(const std::string& member, Arguments&, const Variant& value) override {
        if (member == "number") {
            number_ = ToLong(value);
        } else if (member == "description") {
            description_ = ToText(value);
        } else if (member == "source") {
            source_ = ToText(value);
        } else {
            Fail(kNoSuchMember);
        }
    }

private:
    // Err.Raise number[, source[, description]]
    [[noreturn]] static void Raise(Arguments& arguments) {
        if (arguments.empty()) Fail(kArgumentNotOptional);
        if (arguments.size() > 5) Fail(kArgumentCount);
        int number = ToLong(arguments[0]);
        std::string source =
            arguments.size() > 1 && !arguments[1].IsEmpty() ? ToText(arguments[1]) : "";
        std::string description =
            arguments.size() > 2 && !arguments[2].IsEmpty() ? ToText(arguments[2]) : "";
        throw VbsError(number, description, source);
    }

    int number_ = 0;
    std::string description_;
    std::string source_;
};

// GetRef: a procedure called through its reference's default member.
class ProcedureReference : public Object {
public:
    ProcedureReference(Interpreter& in, ProcedurePtr procedure)
        : in_(in), procedure_(std::move(procedure)) {}
    std::string ClassName() const override { return "Object"; }
    Variant Call(const std::string& member, Arguments& arguments) override {
        if (!member.empty()) Fail(kNoSuchMember);
        return in_.CallWithValues(procedure_, arguments);
    }

private:
    Interpreter& in_;
    ProcedurePtr procedure_;
};

namespace {
uint64_t scopesMade = 0;
}

struct Interpreter::Scope {
    const uint64_t serial = ++scopesMade; // never 0, never the same twice
    std::unordered_map<std::string, Variant> variables;
    std::unordered_map<std::string, Ref> references; // ByRef parameters
    std::unordered_set<std::string> constants;
    const Procedure* procedure = nullptr; // none at the global level
    std::shared_ptr<ClassInstance> me;    // the instance a member runs for
    std::vector<Variant> with;            // the objects of With blocks, innermost last
    bool resumeNext = false;
    bool explicitNames = false;
};

// One entry of the host into the engine: the outermost one starts the clock
// of the time-out. Each entry runs global code of its own, so an On Error
// Resume Next of one text does not reach into the next.
class Interpreter::Entry {
public:
    explicit Entry(Interpreter& in)
        : in_(in), scope_(in.scope_), global_(in.global_.get()),
          resumeNext_(in.global_->resumeNext), explicitNames_(in.global_->explicitNames) {
        if (in_.entries_++ == 0) {
            in_.deadline_ = std::chrono::steady_clock::now() + in_.timeout_;
            in_.work_ = 0;
        }
        in_.global_->resumeNext = false;
        in_.global_->explicitNames = false;
    }
    ~Entry() {
        global_->resumeNext = resumeNext_;
        global_->explicitNames = explicitNames_;
        in_.scope_ = scope_;
        if (--in_.entries_ == 0) {
            in_.retiredScopes_.clear();
            in_.scope_ = in_.global_.get();
            in_.ReleaseInstances(false);
        }
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    Interpreter& in_;
    Scope* scope_;
    Scope* global_; // the global scope of its own text, kept alive while it runs
    bool resumeNext_;
    bool explicitNames_;
};

// The object of a With block, for the statements inside it.
class Interpreter::WithScope {
public:
    WithScope(Interpreter& in, Variant object) : scope_(*in.scope_) {
        scope_.with.push_back(std::move(object));
    }
    ~WithScope() { scope_.with.pop_back(); }
    WithScope(const WithScope&) = delete;
    WithScope& operator=(const WithScope&) = delete;

private:
    Scope& scope_;
};

namespace {

// The lowest address the stack of this thread may grow to; 0 when unknown.
std::uintptr_t StackLimit() {
    thread_local const std::uintptr_t limit = [] {
        std::uintptr_t low = 0;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0) return low;
        void* address = nullptr;
        size_t size = 0;
        if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
            low = reinterpret_cast<std::uintptr_t>(address);
        }
        pthread_attr_destroy(&attributes);
        return low;
    }();
    return limit;
}

// How much a text or an array weighs as work.
uint64_t Weight(const Variant& v) {
    if (v.IsString()) return v.string().size() / kTextBytesPerWork;
    if (v.IsArray()) return v.array().items.size() / kArrayItemsPerWork;
    return 0;
}

bool IsProcedureExit(Stmt::ExitWhat what) {
    return what == Stmt::ExitWhat::Sub || what == Stmt::ExitWhat::Function ||
           what == Stmt::ExitWhat::Property;
}

} // namespace

Interpreter::Interpreter() : instances_(std::make_shared<ObjectRegistry>()) {
    std::uintptr_t limit = StackLimit();
    stackFloor_ = limit != 0 ? limit + kStackReserve : 0;
    Reset();
}

Interpreter::~Interpreter() {
    retiredScopes_.clear();
    global_.reset();
    objects_.clear();
    ForgetInstances();
}

void Interpreter::Reset() {
    ++namesMade_;
    procedures_.clear();
    classes_.clear();
    objects_.clear();
    if (entries_ > 0) retiredScopes_.push_back(std::move(global_));
    global_ = std::make_unique<Scope>();
    if (entries_ == 0) {
        scope_ = global_.get();
        ForgetInstances();
    }
    ++instances_->generation;
    err_ = std::make_shared<ErrObject>();
    objects_["err"] = err_;
    SetCurrentLocale(GameLocale());
}

void Interpreter::AddObject(const std::string& name, std::shared_ptr<vbs::Object> object) {
    ++namesMade_;
    objects_[gamefile::LowerCase(name)] = std::move(object);
}

void Interpreter::AddCode(std::string_view text) {
    Entry entry(*this);
    scope_ = global_.get();
    RunProgram(ParseProgram(text));
    ReleaseInstances(true);
}

Variant Interpreter::Evaluate(std::string_view expression) {
    Entry entry(*this);
    scope_ = global_.get();
    Variant value = EvaluateHere(expression);
    ReleaseInstances(true);
    return value;
}

void Interpreter::Execute(std::string_view statements) {
    Entry entry(*this);
    scope_ = global_.get();
    ExecuteHere(statements);
    ReleaseInstances(true);
}

Variant Interpreter::EvaluateHere(std::string_view expression) {
    ExprPtr tree = ParseExpressionText(expression);
    return Eval(*tree);
}

void Interpreter::ExecuteHere(std::string_view statements) {
    RunProgram(ParseProgram(statements));
}

void Interpreter::ExecuteGlobally(std::string_view statements) {
    Program program = ParseProgram(statements);
    Scope* saved = scope_;
    struct Restore {
        Interpreter& in;
        Scope* saved;
        ~Restore() { in.scope_ = saved; }
    } restore{*this, saved};
    scope_ = global_.get();
    RunProgram(program);
}

// The text's procedures and classes become known and its statements run;
// the statements are freed when they have run, the procedures when nothing
// can call them any more.
void Interpreter::RunProgram(const Program& program) {
    Define(program);
    bool explicitBefore = scope_->explicitNames;
    scope_->explicitNames = explicitBefore || program.explicitNames;
    Hoist(program.declarations);
    RunBlock(program.statements);
}

// A later definition of a name replaces an earlier one.
void Interpreter::Define(const Program& program) {
    ++namesMade_;
    for (const ProcedurePtr& procedure : program.procedures)
        procedures_[procedure->name] = procedure;
    for (const ClassPtr& def : program.classes)
        classes_[def->name] = def;
}

// Dim and Const take effect from the start of their procedure or text.
void Interpreter::Hoist(const Declarations& declarations) {
    ++namesMade_;
    for (const Declared* declared : declarations.variables) {
        if (scope_->variables.count(declared->name) || scope_->references.count(declared->name))
            continue;
        Variant& variable = scope_->variables[declared->name];
        if (!declared->isArray) continue;
        if (declared->bounds.empty()) {
            variable = Variant::Array(ArrayData()); // dynamic, not yet sized
            continue;
        }
        try {
            std::vector<int32_t> upper;
            for (const ExprPtr& bound : declared->bounds)
                upper.push_back(ToLong(Eval(*bound)));
            ArrayData array = SizedArray(upper);
            array.fixed = true;
            variable = Variant::Array(std::move(array));
        } catch (const VbsError&) {
            // bounds that are no constants are taken when the Dim runs
        }
    }
    for (const Stmt* constant : declarations.constants) {
        for (size_t i = 0; i < constant->declared.size(); ++i) {
            const std::string& name = constant->declared[i].name;
            if (scope_->constants.count(name)) continue;
            try {
                scope_->variables[name] = Eval(*constant->values[i]);
                scope_->constants.insert(name);
            } catch (const VbsError&) {
                // reported when its line runs
            }
        }
    }
}

double Interpreter::NextRandom() {
    // xorshift64*: enough for games, and the same sequence after Randomize n.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    lastRandom_ = static_cast<double>((random_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
    return lastRandom_;
}

void Interpreter::Reseed(std::optional<double> seed) {
    uint64_t base;
    if (seed && std::fabs(*seed * 65536.0) < 0x1p63) {
        base = static_cast<uint64_t>(static_cast<int64_t>(*seed * 65536.0));
    } else if (seed) {
        base = std::bit_cast<uint64_t>(*seed); // too large to scale: its bits will do
    } else if (fixedSeed_) {
        base = ++*fixedSeed_;
    } else {
        base = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    random_ = base * 0x9E3779B97F4A7C15ull + 0x853C49E6748FEA9Bull;
    if (random_ == 0) random_ = 1;
}

void Interpreter::FixRandomSeed(uint64_t seed) {
    fixedSeed_ = seed;
    Reseed(std::nullopt);
}

void Interpreter::LookAtTheClock() {
    if (keepRunning_ && !keepRunning_()) throw StopRequested{};
    if (timeout_.count() > 0 && std::chrono::steady_clock::now() > deadline_) Fail(kTimeout);
}

ArrayData Interpreter::SizedArray(const std::vector<int32_t>& upper) {
    ArrayData array = ArrayData::Sized(upper);
    Work(1 + array.items.size() / kArrayItemsPerWork);
    return array;
}

void Interpreter::StackExhausted() {
    Fail(kOutOfStack);
}

// ---- Instances --------------------------------------------------------------

void Interpreter::ReleaseInstances(bool runTerminators) {
    while (!instances_->released.empty()) {
        Object* object = instances_->released.back();
        instances_->released.pop_back();
        auto* instance = dynamic_cast<ClassInstance*>(object);
        bool terminates = runTerminators && instance && instance->def().terminate &&
                          !instance->terminated && instance->generation == instances_->generation;
        if (!terminates) {
            instances_->alive.erase(object);
            delete object;
            continue;
        }
        instance->terminated = true;
        std::shared_ptr<ClassInstance> me = ClassInstance::Revive(instance);
        try {
            Invoke(instance->def().terminate, me, {});
        } catch (const VbsError& error) {
            if (error.number() == kTimeout) throw;
            // an error in Class_Terminate ends only it
        }
    }
}

// Frees every instance, also those that refer to each other, without their
// Class_Terminate: the game they belonged to is over.
void Interpreter::ForgetInstances() {
    std::vector<Variant> fields;
    std::vector<Object*> alive(instances_->alive.begin(), instances_->alive.end());
    for (Object* object : alive) {
        for (Variant& held : object->TakeContents())
            fields.push_back(std::move(held));
    }
    fields.clear();
    ReleaseInstances(false);
}

std::shared_ptr<ClassInstance> Interpreter::Instance(const Variant& v) const {
    if (!v.IsObject() || !v.object()) return nullptr;
    return std::dynamic_pointer_cast<ClassInstance>(v.object());
}

// ---- Names ---------------------------------------------------------------

bool Interpreter::IsConstant(const std::string& name) const {
    if (scope_->constants.empty() && global_->constants.empty()) return false;
    bool local = scope_->variables.count(name) || scope_->references.count(name);
    return local ? scope_->constants.count(name) > 0 : global_->constants.count(name) > 0;
}

Variant* Interpreter::FindSlot(const std::string& name) {
    if (!scope_->references.empty()) {
        if (auto it = scope_->references.find(name); it != scope_->references.end())
            return it->second.slot;
    }
    if (auto it = scope_->variables.find(name); it != scope_->variables.end()) return &it->second;
    if (scope_->me) {
        if (Variant* field = scope_->me->Field(name, true)) return field;
    }
    if (scope_ != global_.get()) {
        if (auto it = global_->variables.find(name); it != global_->variables.end())
            return &it->second;
    }
    return nullptr;
}

// A variable of the current scope found before is taken from the name's
// cache; one found elsewhere is looked up each time, as a new variable of
// the current scope may hide it.
Variant* Interpreter::FindSlot(const Expr& e) {
    if (e.cachedScope == scope_->serial) return e.cachedSlot;
    Variant* slot = FindSlot(e.name);
    if (slot && scope_->references.empty()) {
        auto it = scope_->variables.find(e.name);
        if (it != scope_->variables.end() && &it->second == slot) {
            e.cachedScope = scope_->serial;
            e.cachedSlot = slot;
        }
    }
    return slot;
}

std::optional<Ref> Interpreter::FindVariable(const std::string& name) {
    if (!scope_->references.empty()) {
        if (auto it = scope_->references.find(name); it != scope_->references.end())
            return it->second;
    }
    if (auto it = scope_->variables.find(name); it != scope_->variables.end())
        return Ref{&it->second, nullptr};
    if (scope_->me) {
        if (Variant* field = scope_->me->Field(name, true)) return Ref{field, scope_->me};
    }
    if (scope_ != global_.get()) {
        if (auto it = global_->variables.find(name); it != global_->variables.end())
            return Ref{&it->second, nullptr};
    }
    return std::nullopt;
}

Ref Interpreter::CreateVariable(const std::string& name) {
    if (scope_->explicitNames) Fail(kUndefinedVariable);
    ++namesMade_;
    return Ref{&scope_->variables[name], nullptr};
}

std::vector<Variant> Interpreter::EvalArguments(const Expr& e) {
    std::vector<Variant> values;
    values.reserve(e.arguments.size());
    for (const ExprPtr& argument : e.arguments)
        values.push_back(Eval(*argument));
    return values;
}

std::vector<int32_t> Interpreter::Indexes(const Expr& e) {
    std::vector<int32_t> indexes;
    for (const ExprPtr& argument : e.arguments)
        indexes.push_back(ToLong(Eval(*argument)));
    return indexes;
}

// A value given arguments: an element of an array, or the default member of
// an object.
Variant Interpreter::Indexed(const Variant& value, Arguments& arguments, const Expr& e) {
    if (value.IsArray()) {
        std::vector<int32_t> indexes;
        for (const Variant& argument : arguments)
            indexes.push_back(ToLong(argument));
        const ArrayData& array = value.array();
        return array.items[array.Offset(indexes)];
    }
    if (value.IsObject()) {
        if (!value.object()) Fail(kObjectNotSet);
        return value.object()->Call("", arguments);
    }
    (void)e;
    Fail(kTypeMismatch);
}

Variant Interpreter::EvalName(const Expr& e, bool asStatement) {
    const Procedure* running = scope_->procedure;
    bool recursiveCall = e.hasArguments && running && running->ReturnsValue() &&
                         running->name == e.name && !scope_->me;
    // A built-in function found before, while no name has been made since.
    bool knownBuiltin = e.builtin && e.missScope == scope_->serial && e.missNames == namesMade_;
    if (Variant* variable = recursiveCall || knownBuiltin ? nullptr : FindSlot(e)) {
        if (!e.hasArguments) {
            if (asStatement) {
                // A variable holding an object: its default method runs.
                if (variable->IsObject() && variable->object()) {
                    std::shared_ptr<vbs::Object> object = variable->object();
                    Arguments none;
                    object->Call("", none);
                    return {};
                }
                Fail(kTypeMismatch);
            }
            return *variable;
        }
        // The arguments may run code that replaces the value: take it after them.
        Arguments arguments = EvalArguments(e);
        std::optional<Ref> again = FindVariable(e.name);
        if (!again) Fail(kTypeMismatch);
        Variant value = again->slot->IsArray() ? Variant() : *again->slot;
        if (again->slot->IsArray()) {
            std::vector<int32_t> indexes;
            for (const Variant& argument : arguments)
                indexes.push_back(ToLong(argument));
            const ArrayData& array = again->slot->array();
            return array.items[array.Offset(indexes)];
        }
        return Indexed(value, arguments, e);
    }
    if (!knownBuiltin && scope_->me && scope_->me->def().members.count(e.name)) {
        return CallOnInstance(scope_->me, e.name, &e, true);
    }
    if (auto it = knownBuiltin ? procedures_.end() : procedures_.find(e.name);
        it != procedures_.end()) {
        ProcedurePtr procedure = it->second;
        return CallProcedure(procedure, nullptr, &e);
    }
    if (!e.builtin) e.builtin = FindBuiltin(e.name);
    if (e.builtin) {
        e.missScope = scope_->serial;
        e.missNames = namesMade_;
        std::vector<Variant> arguments = EvalArguments(e);
        uint64_t weight = 1;
        for (const Variant& argument : arguments)
            weight += Weight(argument);
        Variant result = CallBuiltin(*this, *e.builtin, arguments);
        Work(weight + Weight(result));
        return result;
    }
    if (const Variant* constant = BuiltinConstant(e.name); constant && !e.hasArguments) {
        return *constant;
    }
    if (auto it = objects_.find(e.name); it != objects_.end()) {
        Variant object = Variant::Object(it->second);
        if (!e.hasArguments) return object;
        Arguments arguments = EvalArguments(e);
        return Indexed(object, arguments, e);
    }
    if (e.hasArguments || asStatement) Fail(kTypeMismatch); // nothing of that name to call
    if (scope_->explicitNames) Fail(kUndefinedVariable);
    return {};
}

Variant Interpreter::WithObject() const {
    if (scope_->with.empty()) Fail(kObjectRequired);
    return scope_->with.back();
}

Variant Interpreter::ObjectOf(const Expr& e) {
    Variant object = e.left ? Eval(*e.left) : WithObject();
    if (!object.IsObject()) Fail(kObjectRequired);
    if (!object.object()) Fail(kObjectNotSet);
    return object;
}

Variant Interpreter::EvalMember(const Expr& e, bool asStatement) {
    (void)asStatement;
    Variant object = ObjectOf(e);
    if (std::shared_ptr<ClassInstance> instance = Instance(object)) {
        return CallOnInstance(instance, e.name, &e, instance == scope_->me);
    }
    std::vector<Variant> arguments = EvalArguments(e);
    return object.object()->Call(e.name, arguments);
}

Variant Interpreter::EvalIndex(const Expr& e) {
    Variant value = Eval(*e.left);
    Arguments arguments = EvalArguments(e);
    return Indexed(value, arguments, e);
}

Variant Interpreter::EvalNew(const Expr& e) {
    if (auto it = classes_.find(e.name); it != classes_.end()) {
        ClassPtr def = it->second;
        std::shared_ptr<ClassInstance> instance = ClassInstance::Make(*this, def, instances_);
        if (def->initialize) Invoke(def->initialize, instance, {});
        return Variant::Object(std::move(instance));
    }
    if (std::shared_ptr<vbs::Object> made = MakeBuiltinObject(*this, e.name, true))
        return Variant::Object(std::move(made));
    Fail(kClassNotDefined);
}

Variant Interpreter::Eval(const Expr& e) {
    if (e.kind == Expr::Kind::Literal) return e.value;
    CheckStack();
    switch (e.kind) {
    case Expr::Kind::Literal:
        return e.value;
    case Expr::Kind::Nothing:
        return Variant::Object(nullptr);
    case Expr::Kind::Negate:
        return Negate(Eval(*e.left));
    case Expr::Kind::Not:
        return Not(Eval(*e.left));
    case Expr::Kind::Binary: {
        Variant result = EvalBinary(e);
        if (result.IsString()) Work(Weight(result));
        return result;
    }
    case Expr::Kind::Name:
        return EvalName(e, false);
    case Expr::Kind::Member:
        return EvalMember(e, false);
    case Expr::Kind::Index:
        return EvalIndex(e);
    case Expr::Kind::New:
        return EvalNew(e);
    case Expr::Kind::Me:
        if (!scope_->me) Fail(kInvalidUseOfMe);
        return Variant::Object(scope_->me);
    }
    Fail(kSyntax);
}

// Both sides are always evaluated, the left one first: it is read in place
// only when the right one cannot run code that changes it.
Variant Interpreter::EvalBinary(const Expr& e) {
    const Expr& right = *e.right;
    bool rightIsPlain = right.kind == Expr::Kind::Literal ||
                        (right.kind == Expr::Kind::Name && !right.hasArguments && FindSlot(right));
    if (!rightIsPlain) {
        Variant left = Eval(*e.left);
        Variant rightValue = Eval(right);
        if (uint64_t weight = Weight(left) + Weight(rightValue)) Work(weight);
        return Apply(e.op, left, rightValue);
    }
    Variant held; // the right side, plain, never needs it
    const Variant& left = Operand(*e.left, held);
    const Variant& rightValue = Operand(right, held);
    // Comparing long texts takes time even though the answer is short.
    if (uint64_t weight = Weight(left) + Weight(rightValue)) Work(weight);
    return Apply(e.op, left, rightValue);
}

// A literal or a variable read in place; any other expression evaluated
// into `held`.
const Variant& Interpreter::Operand(const Expr& e, Variant& held) {
    if (e.kind == Expr::Kind::Literal) return e.value;
    if (e.kind == Expr::Kind::Name && !e.hasArguments) {
        if (const Variant* variable = FindSlot(e)) return *variable;
    }
    held = Eval(e);
    return held;
}

// ---- Places ------------------------------------------------------------------

// Where an expression's value is stored, when it is a variable, an element or
// a field; the indexes are evaluated before the place is looked up.
std::optional<Ref> Interpreter::Locate(const Expr& e, bool create) {
    switch (e.kind) {
    case Expr::Kind::Name: {
        std::vector<int32_t> indexes;
        if (e.hasArguments) indexes = Indexes(e);
        std::optional<Ref> variable = FindVariable(e.name);
        if (!variable) {
            if (!create || e.hasArguments) return std::nullopt;
            if (procedures_.count(e.name) || IsBuiltinFunction(e.name) || BuiltinConstant(e.name) ||
                objects_.count(e.name))
                return std::nullopt;
            return CreateVariable(e.name);
        }
        if (!e.hasArguments) return variable;
        if (!variable->slot->IsArray()) return std::nullopt;
        const std::shared_ptr<ArrayData>& storage = variable->slot->arrayStorage();
        return Ref{&storage->items[storage->Offset(indexes)], storage};
    }
    case Expr::Kind::Index: {
        std::vector<int32_t> indexes = Indexes(e);
        std::optional<Ref> base = Locate(*e.left, false);
        if (!base || !base->slot->IsArray()) return std::nullopt;
        const std::shared_ptr<ArrayData>& storage = base->slot->arrayStorage();
        return Ref{&storage->items[storage->Offset(indexes)], storage};
    }
    case Expr::Kind::Member: {
        Variant object = e.left ? Eval(*e.left) : WithObject();
        std::shared_ptr<ClassInstance> instance = Instance(object);
        if (!instance) return std::nullopt;
        std::vector<int32_t> indexes;
        if (e.hasArguments) indexes = Indexes(e);
        Variant* field = instance->Field(e.name, instance == scope_->me);
        if (!field) return std::nullopt;
        if (!e.hasArguments) return Ref{field, instance};
        if (!field->IsArray()) return std::nullopt;
        const std::shared_ptr<ArrayData>& storage = field->arrayStorage();
        return Ref{&storage->items[storage->Offset(indexes)], storage};
    }
    default:
        return std::nullopt;
    }
}

// ---- Procedures ------------------------------------------------------------

// The arguments of a call as its procedure takes them: a variable or an
// element passed to a ByRef parameter is the parameter itself, unless it was
// written in brackets.
std::vector<Interpreter::Binding> Interpreter::Bind(const Procedure& procedure, const Expr& call) {
    if (call.arguments.size() != procedure.parameters.size()) Fail(kArgumentCount);
    std::vector<Binding> bindings(procedure.parameters.size());
    for (size_t i = 0; i < procedure.parameters.size(); ++i) {
        const Expr& argument = *call.arguments[i];
        bool reference = !procedure.parameters[i].byValue && !argument.parenthesized &&
                         (argument.kind == Expr::Kind::Name || argument.kind == Expr::Kind::Index ||
                          (argument.kind == Expr::Kind::Member && !argument.hasArguments));
        if (reference) {
            bool creates = argument.kind == Expr::Kind::Name && !argument.hasArguments &&
                           !scope_->explicitNames;
            if (argument.kind == Expr::Kind::Name && !argument.hasArguments &&
                !FindVariable(argument.name) &&
                (procedures_.count(argument.name) || IsBuiltinFunction(argument.name) ||
                 (scope_->me && scope_->me->def().members.count(argument.name))))
                creates = false, reference = false;
            if (reference) {
                if (std::optional<Ref> place = Locate(argument, creates)) {
                    bindings[i].ref = *place;
                    continue;
                }
            }
        }
        bindings[i].value = Eval(argument);
    }
    return bindings;
}

std::vector<Interpreter::Binding> Interpreter::BindValues(const Procedure& procedure,
                                                          Arguments& arguments) {
    if (arguments.size() != procedure.parameters.size()) Fail(kArgumentCount);
    std::vector<Binding> bindings(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i)
        bindings[i].value = std::move(arguments[i]);
    return bindings;
}

Variant Interpreter::CallProcedure(const ProcedurePtr& procedure,
                                   const std::shared_ptr<ClassInstance>& me, const Expr* call) {
    static const Expr none;
    return Invoke(procedure, me, Bind(*procedure, call ? *call : none));
}

Variant Interpreter::CallWithValues(const ProcedurePtr& procedure, Arguments& arguments) {
    return Invoke(procedure, nullptr, BindValues(*procedure, arguments));
}

// Runs a procedure in a frame of its own; `procedure` and `me` are held
// while it runs, whatever the code redefines or releases.
Variant Interpreter::Invoke(const ProcedurePtr& held, const std::shared_ptr<ClassInstance>& me,
                            std::vector<Binding> arguments) {
    ProcedurePtr procedure = held;
    CheckStack();
    auto frame = std::make_unique<Scope>();
    frame->procedure = procedure.get();
    frame->me = me;
    frame->explicitNames = procedure->explicitNames;
    for (size_t i = 0; i < procedure->parameters.size(); ++i) {
        const std::string& name = procedure->parameters[i].name;
        if (arguments[i].ref.slot) {
            frame->references[name] = std::move(arguments[i].ref);
        } else {
            frame->variables[name] = std::move(arguments[i].value);
        }
    }
    if (procedure->ReturnsValue()) frame->variables[procedure->name] = Variant();

    struct Restore {
        Interpreter& in;
        Scope* saved;
        ~Restore() { in.scope_ = saved; }
    } restore{*this, scope_};
    scope_ = frame.get();
    Hoist(procedure->declarations);
    RunBlock(procedure->body);
    if (!procedure->ReturnsValue()) return {};
    return std::move(frame->variables[procedure->name]);
}

Variant Interpreter::CallOnInstance(const std::shared_ptr<ClassInstance>& instance,
                                    const std::string& member, const Expr* call, bool inside) {
    const ClassDef& def = instance->def();
    std::string name = member.empty() ? def.defaultMember : member;
    if (Variant* field = instance->Field(name, inside)) {
        if (!call || !call->hasArguments) return *field;
        Arguments arguments = EvalArguments(*call);
        Variant value = *instance->Field(name, inside);
        return Indexed(value, arguments, *call);
    }
    auto it = def.members.find(name);
    if (name.empty() || it == def.members.end() || !(inside || it->second.isPublic))
        Fail(kNoSuchMember);
    const ClassMember& found = it->second;
    ProcedurePtr procedure = found.get ? found.get : found.sub;
    if (!procedure) Fail(kNoSuchMember);
    static const Expr none;
    const Expr& arguments = call ? *call : none;
    // A property without parameters given arguments: they index its value.
    if (procedure->parameters.empty() && arguments.hasArguments && !arguments.arguments.empty()) {
        Variant value = Invoke(procedure, instance, {});
        Arguments values = EvalArguments(arguments);
        return Indexed(value, values, arguments);
    }
    return Invoke(procedure, instance, Bind(*procedure, arguments));
}

Variant Interpreter::CallMember(ClassInstance& instance, const std::string& member,
                                Arguments& arguments) {
    std::shared_ptr<ClassInstance> self = instance.shared_from_this();
    const ClassDef& def = self->def();
    std::string name = member.empty() ? def.defaultMember : member;
    bool inside = self == scope_->me;
    if (Variant* field = self->Field(name, inside)) {
        Variant value = *field;
        return arguments.empty() ? value : Indexed(value, arguments, Expr());
    }
    auto it = def.members.find(name);
    if (name.empty() || it == def.members.end() || !(inside || it->second.isPublic))
        Fail(kNoSuchMember);
    ProcedurePtr procedure = it->second.get ? it->second.get : it->second.sub;
    if (!procedure) Fail(kNoSuchMember);
    return Invoke(procedure, self, BindValues(*procedure, arguments));
}

bool Interpreter::AssignToInstance(const std::shared_ptr<ClassInstance>& instance,
                                   const std::string& member, std::vector<Binding> arguments,
                                   const Variant& value, bool set, bool inside) {
    const ClassDef& def = instance->def();
    std::string name = member.empty() ? def.defaultMember : member;
    if (Variant* field = instance->Field(name, inside)) {
        if (!arguments.empty()) {
            if (!field->IsArray()) Fail(kTypeMismatch);
            std::vector<int32_t> indexes;
            for (const Binding& b : arguments)
                indexes.push_back(ToLong(b.ref.slot ? *b.ref.slot : b.value));
            ArrayData& array = field->array();
            array.Store(array.Offset(indexes), value);
            return true;
        }
        *field = value;
        return true;
    }
    auto it = def.members.find(name);
    if (name.empty() || it == def.members.end() || !(inside || it->second.isPublic)) return false;
    ProcedurePtr procedure = set ? it->second.set : it->second.let;
    if (!procedure && set) procedure = it->second.let;
    if (!procedure) return false;
    if (arguments.size() + 1 != procedure->parameters.size()) Fail(kArgumentCount);
    arguments.push_back(Binding{value, {}});
    Invoke(procedure, instance, std::move(arguments));
    return true;
}

void Interpreter::LetMember(ClassInstance& instance, const std::string& member,
                            Arguments& arguments, const Variant& value, bool set) {
    std::shared_ptr<ClassInstance> self = instance.shared_from_this();
    std::vector<Binding> bindings;
    for (Variant& argument : arguments)
        bindings.push_back(Binding{std::move(argument), {}});
    if (!AssignToInstance(self, member, std::move(bindings), value, set, self == scope_->me))
        Fail(kNoSuchMember);
}

Variant Interpreter::ReferenceTo(const std::string& name) {
    auto it = procedures_.find(gamefile::LowerCase(name));
    if (it == procedures_.end()) Fail(kInvalidCall);
    return Variant::Object(std::make_shared<ProcedureReference>(*this, it->second));
}

// ---- Statements ------------------------------------------------------------

Interpreter::Flow Interpreter::RunBlock(const Block& block) {
    for (const StmtPtr& statement : block) {
        Flow flow = RunStatement(*statement);
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

void Interpreter::RunCall(const Expr& target) {
    switch (target.kind) {
    case Expr::Kind::Member:
        EvalMember(target, true);
        break;
    case Expr::Kind::Name:
        EvalName(target, true);
        break;
    default:
        Eval(target);
        break;
    }
}

Interpreter::Flow Interpreter::RunStatement(const Stmt& s) {
    try {
        Tick();
        CheckStack();
        Flow flow = Flow::Normal;
        switch (s.kind) {
        case Stmt::Kind::Dim:
            Declare(s);
            break;
        case Stmt::Kind::Const:
            Declare(s);
            break;
        case Stmt::Kind::ReDim:
            Redeclare(s);
            break;
        case Stmt::Kind::Assign:
            Assign(*s.target, Eval(*s.value), false);
            break;
        case Stmt::Kind::Set:
            Assign(*s.target, Eval(*s.value), true);
            break;
        case Stmt::Kind::Call:
            RunCall(*s.target);
            break;
        case Stmt::Kind::If:
            flow = RunIf(s);
            break;
        case Stmt::Kind::For:
            flow = RunFor(s);
            break;
        case Stmt::Kind::ForEach:
            flow = RunForEach(s);
            break;
        case Stmt::Kind::Do:
        case Stmt::Kind::While:
            flow = RunDo(s);
            break;
        case Stmt::Kind::Select:
            flow = RunSelect(s);
            break;
        case Stmt::Kind::With:
            flow = RunWith(s);
            break;
        case Stmt::Kind::Exit:
            switch (s.exitWhat) {
            case Stmt::ExitWhat::Do:
                return Flow::ExitDo;
            case Stmt::ExitWhat::For:
                return Flow::ExitFor;
            default:
                if (!scope_->procedure || !IsProcedureExit(s.exitWhat)) Fail(kInvalidExit);
                return Flow::ExitProcedure;
            }
        case Stmt::Kind::OnError:
            scope_->resumeNext = s.resumeNext;
            err_->Clear();
            break;
        case Stmt::Kind::Randomize:
            Reseed(s.value ? std::optional<double>(ToDouble(Eval(*s.value))) : std::nullopt);
            break;
        case Stmt::Kind::Erase:
            Erase(s);
            break;
        case Stmt::Kind::Nothing:
            break;
        }
        if (!instances_->released.empty()) ReleaseInstances(true);
        return flow;
    } catch (const VbsError& error) {
        // Running out of time ends the code whatever it asked for.
        if (scope_->resumeNext && error.number() != kTimeout) {
            err_->Set(error);
            return Flow::Normal;
        }
        if (error.line() == 0) throw error.AtLine(s.line);
        throw;
    }
}

void Interpreter::Declare(const Stmt& s) {
    ++namesMade_;
    for (size_t i = 0; i < s.declared.size(); ++i) {
        const Declared& declared = s.declared[i];
        if (s.kind == Stmt::Kind::Const) {
            if (scope_->constants.count(declared.name)) continue; // hoisted
            scope_->variables[declared.name] = Eval(*s.values[i]);
            scope_->constants.insert(declared.name);
            continue;
        }
        if (!declared.isArray || declared.bounds.empty()) {
            if (!scope_->variables.count(declared.name) && !scope_->references.count(declared.name))
                scope_->variables[declared.name] =
                    declared.isArray ? Variant::Array(ArrayData()) : Variant();
            continue;
        }
        Variant& existing = scope_->variables[declared.name];
        if (existing.IsArray() && existing.array().fixed) continue; // made when its scope began
        std::vector<int32_t> upper;
        for (const ExprPtr& bound : declared.bounds)
            upper.push_back(ToLong(Eval(*bound)));
        Variant& variable = scope_->variables[declared.name];
        ArrayData array = SizedArray(upper);
        array.fixed = true;
        variable = Variant::Array(std::move(array));
    }
}

void Interpreter::Redeclare(const Stmt& s) {
    ++namesMade_;
    for (const Declared& declared : s.declared) {
        std::vector<int32_t> upper;
        for (const ExprPtr& bound : declared.bounds)
            upper.push_back(ToLong(Eval(*bound)));
        std::optional<Ref> variable = FindVariable(declared.name);
        if (!variable) variable = Ref{&scope_->variables[declared.name], nullptr};
        Variant& slot = *variable->slot;
        if (slot.IsArray()) {
            const ArrayData& old = slot.array();
            if (old.fixed) Fail(kFixedArray);
            if (s.preserve && old.upper.size() != upper.size() && !old.items.empty())
                Fail(kSubscript);
            if (s.preserve && old.upper.size() > 1) {
                // Only the last dimension of a kept array may change.
                for (size_t d = 0; d + 1 < upper.size(); ++d) {
                    if (old.upper[d] != upper[d]) Fail(kSubscript);
                }
            }
        }
        ArrayData resized = SizedArray(upper);
        if (slot.IsArray() && s.preserve) {
            // Preserve keeps the elements whose indexes still exist.
            const ArrayData& old = slot.array();
            Work(old.items.size() / kArrayItemsPerWork);
            std::vector<int32_t> index(upper.size(), 0);
            for (size_t k = 0; k < old.items.size() && old.upper.size() == upper.size(); ++k) {
                size_t rest = k;
                bool inside = true;
                for (size_t d = 0; d < upper.size(); ++d) {
                    size_t extent = static_cast<size_t>(old.upper[d] + 1);
                    index[d] = static_cast<int32_t>(rest % extent);
                    rest /= extent;
                    inside = inside && index[d] <= upper[d];
                }
                if (inside) resized.Store(resized.Offset(index), old.items[k]);
            }
        }
        slot = Variant::Array(std::move(resized));
    }
}

void Interpreter::Erase(const Stmt& s) {
    for (const Declared& declared : s.declared) {
        std::optional<Ref> variable = FindVariable(declared.name);
        if (!variable || !variable->slot->IsArray()) Fail(kTypeMismatch);
        const ArrayData& array = variable->slot->array();
        if (array.fixed) {
            ArrayData cleared = SizedArray(array.upper);
            cleared.fixed = true;
            *variable->slot = Variant::Array(std::move(cleared));
        } else {
            *variable->slot = Variant::Array(ArrayData());
        }
    }
}

void Interpreter::Assign(const Expr& target, Variant value, bool set) {
    Work(Weight(value));
    if (set) {
        if (!value.IsObject()) Fail(kObjectRequired);
    } else if (value.IsObject()) {
        value = ValueOf(value); // the default property's value
    }
    switch (target.kind) {
    case Expr::Kind::Member:
        AssignMember(target, std::move(value), set);
        return;
    case Expr::Kind::Name:
        AssignName(target, std::move(value), set);
        return;
    case Expr::Kind::Index: {
        std::optional<Ref> place = Locate(target, false);
        if (place) {
            *place->slot = std::move(value);
            return;
        }
        Variant object = Eval(*target.left);
        if (!object.IsObject() || !object.object()) Fail(kTypeMismatch);
        Arguments arguments = EvalArguments(target);
        if (set) {
            object.object()->SetReference("", arguments, value);
        } else {
            object.object()->Let("", arguments, value);
        }
        return;
    }
    default:
        Fail(kIllegalAssignment);
    }
}

void Interpreter::AssignName(const Expr& target, Variant value, bool set) {
    if (IsConstant(target.name)) Fail(kIllegalAssignment);
    if (target.hasArguments) {
        // The indexes may run code that replaces the array: look it up after them.
        Arguments arguments = EvalArguments(target);
        std::optional<Ref> variable = FindVariable(target.name);
        if (variable && variable->slot->IsArray()) {
            std::vector<int32_t> indexes;
            for (const Variant& argument : arguments)
                indexes.push_back(ToLong(argument));
            ArrayData& array = variable->slot->array();
            array.Store(array.Offset(indexes), std::move(value));
            return;
        }
        if (variable && variable->slot->IsObject() && variable->slot->object()) {
            std::shared_ptr<vbs::Object> object = variable->slot->object();
            set ? object->SetReference("", arguments, value) : object->Let("", arguments, value);
            return;
        }
        if (!variable && scope_->me && scope_->me->def().members.count(target.name)) {
            std::vector<Binding> bindings;
            for (Variant& argument : arguments)
                bindings.push_back(Binding{std::move(argument), {}});
            if (AssignToInstance(scope_->me, target.name, std::move(bindings), value, set, true))
                return;
        }
        Fail(kTypeMismatch);
    }
    if (Variant* variable = FindSlot(target)) {
        if (variable->IsArray() && variable->array().fixed) Fail(kIllegalAssignment);
        *variable = std::move(value);
        return;
    }
    if (scope_->me && scope_->me->def().members.count(target.name)) {
        if (AssignToInstance(scope_->me, target.name, {}, value, set, true)) return;
    }
    if (procedures_.count(target.name) || BuiltinConstant(target.name) ||
        objects_.count(target.name) || IsBuiltinFunction(target.name)) {
        Fail(kIllegalAssignment); // no assignment to a procedure, a constant or an object
    }
    *CreateVariable(target.name).slot = std::move(value);
}

void Interpreter::AssignMember(const Expr& target, Variant value, bool set) {
    Variant object = ObjectOf(target);
    if (std::shared_ptr<ClassInstance> instance = Instance(object)) {
        std::vector<Binding> bindings;
        for (Variant& argument : EvalArguments(target))
            bindings.push_back(Binding{std::move(argument), {}});
        if (!AssignToInstance(instance, target.name, std::move(bindings), value, set,
                              instance == scope_->me))
            Fail(kNoSuchMember);
        return;
    }
    std::vector<Variant> arguments = EvalArguments(target);
    if (set) {
        object.object()->SetReference(target.name, arguments, value);
    } else {
        object.object()->Let(target.name, arguments, value);
    }
}

Interpreter::Flow Interpreter::RunIf(const Stmt& s) {
    for (size_t i = 0; i < s.conditions.size(); ++i) {
        Variant condition = Eval(*s.conditions[i]);
        if (!condition.IsNull() && ToBoolean(condition)) return RunBlock(s.blocks[i]);
    }
    return RunBlock(s.elseBlock);
}

Interpreter::Flow Interpreter::RunFor(const Stmt& s) {
    Variant from = Eval(*s.from);
    Variant to = Eval(*s.to);
    Variant step = s.step ? Eval(*s.step) : Variant::Integer(1);
    double last = ToDouble(to);
    double stride = ToDouble(step);
    std::optional<Ref> counter = FindVariable(s.name);
    if (!counter) counter = CreateVariable(s.name);
    if (counter->slot->IsArray()) Fail(kInvalidForVariable);
    Variant first = from.IsString() ? Variant::Double(ToDouble(from)) : ValueOf(from);
    *counter->slot = first;
    for (;;) {
        double value = ToDouble(*counter->slot);
        if (stride >= 0 ? value > last : value < last) return Flow::Normal;
        Flow flow = RunBlock(s.body);
        if (flow == Flow::ExitFor) return Flow::Normal;
        if (flow != Flow::Normal) return flow;
        *counter->slot = Apply(BinaryOp::Add, *counter->slot, step);
        Tick(); // a loop of Step 0 still looks at the clock
    }
}

Interpreter::Flow Interpreter::RunForEach(const Stmt& s) {
    Variant collection = Eval(*s.value);
    std::vector<Variant> items;
    if (collection.IsArray()) {
        items = collection.array().items;
    } else if (collection.IsObject() && collection.object()) {
        std::optional<std::vector<Variant>> listed = collection.object()->Items();
        if (!listed) Fail(kNotACollection);
        items = std::move(*listed);
    } else {
        Fail(kObjectRequired);
    }
    std::optional<Ref> element = FindVariable(s.name);
    if (!element) element = CreateVariable(s.name);
    for (Variant& item : items) {
        *element->slot = std::move(item);
        Flow flow = RunBlock(s.body);
        if (flow == Flow::ExitFor) return Flow::Normal;
        if (flow != Flow::Normal) return flow;
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::RunDo(const Stmt& s) {
    auto goesOn = [&] {
        Variant condition = Eval(*s.condition);
        bool holds = !condition.IsNull() && ToBoolean(condition);
        return s.whileLoop ? holds : !holds;
    };
    for (;;) {
        if (s.condition && !s.atEnd && !goesOn()) return Flow::Normal;
        Flow flow = RunBlock(s.body);
        if (flow == Flow::ExitDo && s.kind == Stmt::Kind::Do) return Flow::Normal;
        if (flow != Flow::Normal) return flow;
        if (s.condition && s.atEnd && !goesOn()) return Flow::Normal;
        Tick(); // an empty loop still looks at the clock
    }
}

Interpreter::Flow Interpreter::RunSelect(const Stmt& s) {
    Variant value = Eval(*s.value);
    for (const CaseClause& clause : s.cases) {
        bool matches = clause.values.empty();
        for (size_t i = 0; i < clause.values.size() && !matches; ++i) {
            Variant other = Eval(*clause.values[i]);
            Work(Weight(value) + Weight(other));
            Variant equal = Apply(BinaryOp::Equal, value, other);
            matches = !equal.IsNull() && equal.boolean();
        }
        if (matches) return RunBlock(clause.body);
    }
    return Flow::Normal;
}

Interpreter::Flow Interpreter::RunWith(const Stmt& s) {
    Variant object = Eval(*s.value);
    if (!object.IsObject()) Fail(kObjectRequired);
    WithScope with(*this, std::move(object));
    return RunBlock(s.body);
}

} // namespace orb::vbs
