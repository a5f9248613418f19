// Runs the declarations' language: global code and procedures, variables
// (local to procedures, created by their first assignment when not declared
// and Option Explicit does not forbid it), arrays, classes and their
// instances, With, the player's named objects, the built-in functions,
// objects and constants, and On Error Resume Next with the Err object.
#pragma once

#include "player/script/vbs_ast.h"
#include "player/script/vbs_object.h"
#include "player/script/vbs_value.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orb::vbs {

class ClassInstance;
struct ObjectRegistry;

// What the built-in dialogs ask of the player.
struct Dialogs {
    std::function<int(const std::string& text, int buttons, const std::string& title)> message;
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& title,
                                             const std::string& initial)>
        input;
};

// Code runs while at least this much of the thread's stack is left (room
// for a built-in, a dialog or the game's own language called from it); below
// it error 28. Measured, not counted: frames differ between builds.
inline constexpr std::uintptr_t kStackReserve = 1u << 20;
// Work done between two looks at the clock (and at the player's wish to
// stop): a statement is one unit, texts and arrays weigh by their size, so
// that long built-ins cannot outrun the time-out.
inline constexpr uint64_t kWorkPerClockCheck = 4096;
inline constexpr size_t kTextBytesPerWork = 256;
inline constexpr size_t kArrayItemsPerWork = 16;

// Thrown when the player asked to stop running code: ends it whatever it
// asked for (On Error Resume Next included), and is no error of the code.
struct StopRequested {};

// A place a value is stored in (a variable, an array element, a field of an
// instance) and what keeps that place alive while it is used.
struct Ref {
    Variant* slot = nullptr;
    std::shared_ptr<void> keep;
};

class Interpreter {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Forgets all code, variables and objects.
    void Reset();
    void AddObject(const std::string& name, std::shared_ptr<Object> object);
    void SetDialogs(Dialogs dialogs) { dialogs_ = std::move(dialogs); }
    // Code running longer than this is stopped with kTimeout; 0: no limit.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    // Asked now and then while code runs; code stops (StopRequested) when
    // it answers false.
    void SetKeepRunning(std::function<bool()> keepRunning) {
        keepRunning_ = std::move(keepRunning);
    }

    // Compiles a text, makes its procedures and classes known and runs its
    // statements.
    void AddCode(std::string_view text);
    // The value of an expression at the global level.
    Variant Evaluate(std::string_view expression);
    // Runs statements at the global level.
    void Execute(std::string_view statements);

    // For the built-in functions and objects.
    const Dialogs& dialogs() const { return dialogs_; }
    double NextRandom();
    void Reseed(std::optional<double> seed);
    // Starts the numbers from `seed`; from then on a Randomize without a
    // number takes its seed from this sequence rather than from the clock.
    void FixRandomSeed(uint64_t seed);
    double LastRandom() const { return lastRandom_; }
    // Eval and Execute from inside the code, in its current scope;
    // ExecuteGlobal in the global one.
    Variant EvaluateHere(std::string_view expression);
    void ExecuteHere(std::string_view statements);
    void ExecuteGlobally(std::string_view statements);
    // A reference to a procedure by name (GetRef); error 5 when none has it.
    Variant ReferenceTo(const std::string& name);
    // Counts work done; now and then looks at the clock and at the player's
    // wish to stop.
    void Work(uint64_t units) {
        uint64_t before = work_;
        work_ += units;
        if (before / kWorkPerClockCheck != work_ / kWorkPerClockCheck) LookAtTheClock();
    }
    // A new array of these upper bounds, its making counted as work.
    ArrayData SizedArray(const std::vector<int32_t>& upper);
    // Error 28 when the stack is nearly used up.
    void CheckStack() const {
        if (reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) < stackFloor_)
            StackExhausted();
    }

    // For instances of classes: their members reached from outside.
    Variant CallMember(ClassInstance& instance, const std::string& member, Arguments& arguments);
    void LetMember(ClassInstance& instance, const std::string& member, Arguments& arguments,
                   const Variant& value, bool set);
    // Makes an object that holds values one the interpreter frees.
    template <class T>
    std::shared_ptr<T> Adopt(std::unique_ptr<T> object);
    // Calls a procedure with values (a GetRef reference).
    Variant CallWithValues(const ProcedurePtr& procedure, Arguments& arguments);

private:
    struct Scope;
    enum class Flow { Normal, ExitDo, ExitFor, ExitProcedure };
    class Entry;
    class WithScope;
    // An argument as a procedure receives it: a value, or the place of a
    // variable passed by reference.
    struct Binding {
        Variant value;
        Ref ref;
    };

    // Running texts
    void RunProgram(const Program& program);
    void Define(const Program& program);
    void Hoist(const Declarations& declarations);

    // Statements
    Flow RunBlock(const Block& block);
    Flow RunStatement(const Stmt& statement);
    Flow RunIf(const Stmt& statement);
    Flow RunFor(const Stmt& statement);
    Flow RunForEach(const Stmt& statement);
    Flow RunDo(const Stmt& statement);
    Flow RunSelect(const Stmt& statement);
    Flow RunWith(const Stmt& statement);
    void RunCall(const Expr& target);
    void Declare(const Stmt& statement);
    void Redeclare(const Stmt& statement);
    void Erase(const Stmt& statement);
    void Assign(const Expr& target, Variant value, bool set);
    void AssignName(const Expr& target, Variant value, bool set);
    void AssignMember(const Expr& target, Variant value, bool set);
    void Tick() { Work(1); }
    void LookAtTheClock();
    [[noreturn]] static void StackExhausted();

    // Expressions
    Variant Eval(const Expr& e);
    Variant EvalBinary(const Expr& e);
    const Variant& Operand(const Expr& e, Variant& held);
    Variant EvalName(const Expr& e, bool asStatement);
    Variant EvalMember(const Expr& e, bool asStatement);
    Variant EvalIndex(const Expr& e);
    Variant EvalNew(const Expr& e);
    Variant ObjectOf(const Expr& e); // the object a member is taken from
    Variant WithObject() const;
    Variant Indexed(const Variant& value, Arguments& arguments, const Expr& e);
    std::vector<Variant> EvalArguments(const Expr& e);
    std::vector<int32_t> Indexes(const Expr& e);

    // Places
    std::optional<Ref> Locate(const Expr& e, bool create);
    std::optional<Ref> FindVariable(const std::string& name);
    // The same, for reading or writing it at once.
    Variant* FindSlot(const std::string& name);
    Variant* FindSlot(const Expr& name);
    Ref CreateVariable(const std::string& name);
    bool IsConstant(const std::string& name) const;

    // Procedures
    Variant CallProcedure(const ProcedurePtr& procedure, const std::shared_ptr<ClassInstance>& me,
                          const Expr* call);
    Variant Invoke(const ProcedurePtr& procedure, const std::shared_ptr<ClassInstance>& me,
                   std::vector<Binding> arguments);
    std::vector<Binding> Bind(const Procedure& procedure, const Expr& call);
    std::vector<Binding> BindValues(const Procedure& procedure, Arguments& arguments);
    Variant CallOnInstance(const std::shared_ptr<ClassInstance>& instance,
                           const std::string& member, const Expr* call, bool inside);
    bool AssignToInstance(const std::shared_ptr<ClassInstance>& instance, const std::string& member,
                          std::vector<Binding> arguments, const Variant& value, bool set,
                          bool inside);
    std::shared_ptr<ClassInstance> Instance(const Variant& v) const;

    // Instances whose last reference is gone: their Class_Terminate runs here,
    // between statements, and they are freed one after another (a long chain
    // of objects does not free itself recursively).
    void ReleaseInstances(bool runTerminators);
    void ForgetInstances();

    // The global scope a Reset took away from code still running (a new game
    // started from inside a dialog of that code): kept until the code has
    // returned.
    std::vector<std::unique_ptr<Scope>> retiredScopes_;
    std::unordered_map<std::string, ProcedurePtr> procedures_;
    std::unordered_map<std::string, ClassPtr> classes_;
    std::unordered_map<std::string, std::shared_ptr<vbs::Object>> objects_;
    std::unique_ptr<Scope> global_;
    Scope* scope_ = nullptr;
    std::shared_ptr<class ErrObject> err_;
    std::shared_ptr<ObjectRegistry> instances_;
    Dialogs dialogs_;
    std::chrono::milliseconds timeout_{0};
    std::chrono::steady_clock::time_point deadline_;
    std::function<bool()> keepRunning_;
    int entries_ = 0;
    uint64_t work_ = 0;
    std::uintptr_t stackFloor_ = 0; // code stops with error 28 below this address
    uint64_t namesMade_ = 0;        // variables, procedures and objects made so far
    uint64_t random_ = 0x853C49E6748FEA9Bull;
    double lastRandom_ = 0;
    std::optional<uint64_t> fixedSeed_; // the clock's stand-in, see FixRandomSeed

    friend class ClassInstance;
};

} // namespace orb::vbs

#include "player/script/vbs_classes.h"

namespace orb::vbs {

template <class T>
std::shared_ptr<T> Interpreter::Adopt(std::unique_ptr<T> object) {
    return Registered(instances_, std::move(object));
}

} // namespace orb::vbs
