// The syntax tree of the declarations' language.
#pragma once

#include "player/script/vbs_operators.h"
#include "player/script/vbs_value.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orb::vbs {

struct Expr;
struct Stmt;
using ExprPtr = std::unique_ptr<Expr>;
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct Expr {
    enum class Kind {
        Literal, // value
        Name,    // name, with arguments when hasArguments (call or index)
        Member,  // left.name, with arguments when hasArguments; no left: the With object's
        Index,   // left(arguments): an element, or the default member of the value
        Negate,  // -left
        Not,     // Not left
        Binary,  // left op right
        Nothing, // the empty object reference
        New,     // New name
        Me,      // the object whose class code runs
    };
    Kind kind = Kind::Literal;
    int line = 0;
    int depth = 1; // of the tree below, itself included
    Variant value;
    std::string name; // lower-cased
    ExprPtr left;     // operand; for Member and Index the object
    ExprPtr right;
    BinaryOp op = BinaryOp::Add;
    bool hasArguments = false;
    bool parenthesized = false; // written in parentheses: an argument passed by value
    std::vector<ExprPtr> arguments;
    mutable const struct BuiltinRow* builtin = nullptr; // the built-in function of the name
    // The variable the name was last found as, in the scope of that serial
    // number: variables stay where they are while their scope lives.
    mutable uint64_t cachedScope = 0;
    mutable Variant* cachedSlot = nullptr;
    // The scope and the count of names made when the name was last found to
    // be the built-in function and nothing of the script.
    mutable uint64_t missScope = 0;
    mutable uint64_t missNames = 0;
};

// A variable declared by Dim, ReDim, Public, Private or as a parameter.
struct Declared {
    std::string name;
    std::vector<ExprPtr> bounds; // upper bounds, for arrays
    bool isArray = false;        // "a()" or "a(3)"
    bool byValue = false;        // parameters only
};

struct CaseClause {
    std::vector<ExprPtr> values; // empty for Case Else
    Block body;
};

struct Stmt {
    enum class Kind {
        Dim,       // declared
        ReDim,     // declared, preserve
        Const,     // declared (names) with values
        Assign,    // target = value
        Set,       // Set target = value
        Call,      // target (a Name, Member or Index expression)
        If,        // conditions/blocks, elseBlock
        For,       // name, from, to, step, body
        ForEach,   // name, value (the collection), body
        Do,        // condition (may be absent), whileLoop, atEnd, body
        While,     // condition, body
        Select,    // value, cases
        Exit,      // exitWhat
        OnError,   // resumeNext
        Randomize, // value (may be absent)
        Erase,     // name
        With,      // value, body
        Nothing,   // Stop, Option Explicit: nothing to run
    };
    Kind kind = Kind::Call;
    int line = 0;

    std::vector<Declared> declared;
    std::vector<ExprPtr> values; // Const values
    bool preserve = false;

    ExprPtr target;
    ExprPtr value;
    ExprPtr from, to, step;
    std::string name;

    std::vector<ExprPtr> conditions;
    std::vector<Block> blocks;
    Block elseBlock;
    Block body;

    ExprPtr condition;
    bool whileLoop = true; // Do While (or Until)
    bool atEnd = false;    // the condition follows Loop

    std::vector<CaseClause> cases;

    enum class ExitWhat { Do, For, Sub, Function, Property };
    ExitWhat exitWhat = ExitWhat::Sub;
    bool resumeNext = false;
};

// What the names declared in a body are, known before it runs: Dim and Const
// take effect from the start of their procedure (or text), not their line.
struct Declarations {
    std::vector<const Declared*> variables; // Dim, Public, Private
    std::vector<const Stmt*> constants;     // Const statements
};

struct Procedure {
    enum class Kind { Sub, Function, PropertyGet, PropertyLet, PropertySet };
    std::string name; // lower-cased
    Kind kind = Kind::Sub;
    bool isPublic = true;
    bool isDefault = false;
    bool explicitNames = false; // Option Explicit stood in its text
    std::vector<Declared> parameters;
    Block body;
    Declarations declarations;
    int line = 0;

    bool ReturnsValue() const { return kind == Kind::Function || kind == Kind::PropertyGet; }
};
using ProcedurePtr = std::shared_ptr<const Procedure>;

// A property or method of a class under one name: Get, Let and Set of a
// property, or a Sub or Function.
struct ClassMember {
    ProcedurePtr get; // Function or Property Get
    ProcedurePtr let; // Property Let
    ProcedurePtr set; // Property Set
    ProcedurePtr sub;
    bool isPublic = true;
};

struct ClassField {
    std::string name;
    bool isPublic = false;
    bool isArray = false;
    std::vector<int32_t> bounds; // fixed bounds; none for a dynamic array
};

struct ClassDef {
    std::string name;     // lower-cased
    std::string spelling; // as written, for TypeName
    std::vector<ClassField> fields;
    std::unordered_map<std::string, ClassMember> members;
    std::string defaultMember; // "" when the class has none
    ProcedurePtr initialize;
    ProcedurePtr terminate;
    int line = 0;
};
using ClassPtr = std::shared_ptr<const ClassDef>;

// A compiled text: its procedures, classes and statements outside them.
// Procedures and classes are shared: code that runs one keeps it alive after
// a later definition of the same name has replaced it.
struct Program {
    std::vector<ProcedurePtr> procedures;
    std::vector<ClassPtr> classes;
    Block statements;
    Declarations declarations;
    bool explicitNames = false;
};

} // namespace orb::vbs
