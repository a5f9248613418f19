#include "player/script/vbs_parser.h"

#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_lexer.h"

#include <algorithm>
#include <set>

namespace orb::vbs {
namespace {

// Words that cannot name a variable or a procedure (any may name a member
// after ".").
const std::set<std::string, std::less<>>& Reserved() {
    static const std::set<std::string, std::less<>> words = {
        "and",     "byref",  "byval", "call",   "case",     "class",   "const",     "dim",
        "do",      "each",   "else",  "elseif", "empty",    "end",     "eqv",       "erase",
        "error",   "exit",   "false", "for",    "function", "goto",    "if",        "imp",
        "in",      "is",     "loop",  "me",     "mod",      "new",     "next",      "not",
        "nothing", "null",   "on",    "or",     "preserve", "private", "public",    "redim",
        "resume",  "select", "set",   "step",   "sub",      "then",    "to",        "true",
        "until",   "wend",   "while", "with",   "xor",      "option",  "randomize",
    };
    return words;
}

// The binary operators of each level of precedence, loosest first.
struct Level {
    std::vector<std::pair<std::string_view, BinaryOp>> operators;
};

const std::vector<Level>& BinaryLevels() {
    static const std::vector<Level> levels = {
        {{{"imp", BinaryOp::Imp}}},
        {{{"eqv", BinaryOp::Eqv}}},
        {{{"xor", BinaryOp::Xor}}},
        {{{"or", BinaryOp::Or}}},
        {{{"and", BinaryOp::And}}},
        // "Not" stands here (see ParseLevel)
        {{{"=", BinaryOp::Equal},
          {"<>", BinaryOp::NotEqual},
          {"<", BinaryOp::Less},
          {">", BinaryOp::Greater},
          {"<=", BinaryOp::LessEqual},
          {">=", BinaryOp::GreaterEqual},
          {"is", BinaryOp::Is}}},
        {{{"&", BinaryOp::Concat}}},
        {{{"+", BinaryOp::Add}, {"-", BinaryOp::Subtract}}},
        {{{"mod", BinaryOp::Mod}}},
        {{{"\\", BinaryOp::IntegerDivide}}},
        {{{"*", BinaryOp::Multiply}, {"/", BinaryOp::Divide}}},
    };
    return levels;
}
constexpr size_t kNotLevel = 5; // "Not" binds looser than comparisons

// Expressions and blocks nest at most this deep: running them recurses, and
// a hostile text must not exhaust the stack.
constexpr int kMaxNesting = 256;

bool IsProcedureWord(const Token& t) {
    return t.Is("sub") || t.Is("function") || t.Is("property");
}

class Parser {
public:
    explicit Parser(std::string_view text) : tokens_(Tokenize(text)) {}

    Program ParseProgram();
    ExprPtr ParseWholeExpression();

private:
    const Token& Peek(size_t ahead = 0) const {
        return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
    }
    const Token& Next() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }
    int Line() const { return Peek().line; }
    bool Accept(std::string_view word) {
        if (!Peek().Is(word)) return false;
        ++pos_;
        return true;
    }
    void Expect(std::string_view word, int error) {
        if (!Accept(word)) Fail(error, Line());
    }
    bool AtLineEnd() const {
        TokenKind k = Peek().kind;
        return k == TokenKind::EndOfStatement || k == TokenKind::End;
    }
    bool AtStatementEnd() const {
        return AtLineEnd() || Peek().Is(":") || (oneLineIfs_ > 0 && Peek().Is("else"));
    }
    void ExpectStatementEnd() {
        if (!AtStatementEnd()) Fail(kExpectedEndOfStatement, Line());
    }
    void SkipSeparators() {
        while (Peek().kind == TokenKind::EndOfStatement || Peek().Is(":"))
            ++pos_;
    }
    std::string ExpectName();
    std::string ExpectMemberName();

    // Procedures and classes, wherever they stand.
    bool AtProcedure() const;
    void ParseProcedureInto(Program& program);
    ProcedurePtr ParseProcedure(bool isPublic, bool isDefault);
    std::vector<Declared> ParseParameters();
    void ParseClass(Program& program);
    void ParseClassMember(ClassDef& def);
    void AddToClass(ClassDef& def, ProcedurePtr procedure);

    Block ParseBlock(std::initializer_list<std::string_view> terminators);
    StmtPtr ParseStatement();
    StmtPtr ParseDim(Stmt::Kind kind);
    StmtPtr ParseConst();
    StmtPtr ParseIf();
    void ParseOneLine(Block& block);
    StmtPtr ParseFor();
    StmtPtr ParseDo();
    StmtPtr ParseWhile();
    StmtPtr ParseSelect();
    StmtPtr ParseWith();
    StmtPtr ParseExit();
    StmtPtr ParseOnError();
    StmtPtr ParseErase();
    StmtPtr ParseAssignmentOrCall(bool set);
    Declared ParseDeclared(bool allowBounds);
    void EndBlock(std::string_view what, int error);

    ExprPtr ParseExpression() { return ParseLevel(0); }
    ExprPtr ParseLevel(size_t level);
    ExprPtr ParseUnary();
    ExprPtr ParsePower();
    ExprPtr ParsePrimary();
    ExprPtr ParseReference(bool stopAtSpacedParenthesis);
    std::vector<ExprPtr> ParseArguments();
    ExprPtr ParseArgument();

    static ExprPtr Make(Expr::Kind kind, int line) {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->line = line;
        return e;
    }
    // An expression over its operands: deeper by one.
    static ExprPtr Over(ExprPtr e) {
        for (const ExprPtr* part : {&e->left, &e->right}) {
            if (*part) e->depth = std::max(e->depth, (*part)->depth + 1);
        }
        for (const ExprPtr& argument : e->arguments)
            e->depth = std::max(e->depth, argument->depth + 1);
        if (e->depth > kMaxNesting) Fail(kOutOfStack, e->line);
        return e;
    }
    // One more level of blocks or brackets while parsing.
    class Deeper {
    public:
        explicit Deeper(Parser& p) : p_(p) {
            if (++p_.nesting_ > kMaxNesting) Fail(kOutOfStack, p_.Line());
        }
        ~Deeper() { --p_.nesting_; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;

    private:
        Parser& p_;
    };
    static StmtPtr MakeStmt(Stmt::Kind kind, int line) {
        auto s = std::make_unique<Stmt>();
        s->kind = kind;
        s->line = line;
        return s;
    }

    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int oneLineIfs_ = 0; // inside them "Else" also ends a statement
    int nesting_ = 0;
    Program* program_ = nullptr;
    Declarations* declarations_ = nullptr; // of the procedure or text being parsed
    const Procedure* procedure_ = nullptr; // the one being parsed
};

std::string Parser::ExpectName() {
    const Token& t = Peek();
    if (t.kind != TokenKind::Name || Reserved().count(t.text)) Fail(kExpectedIdentifier, t.line);
    ++pos_;
    return t.text;
}

std::string Parser::ExpectMemberName() {
    const Token& t = Peek();
    if (t.kind != TokenKind::Name) Fail(kExpectedIdentifier, t.line);
    ++pos_;
    return t.text;
}

Program Parser::ParseProgram() {
    Program program;
    program_ = &program;
    declarations_ = &program.declarations;
    for (SkipSeparators(); Peek().kind != TokenKind::End; SkipSeparators()) {
        if (Peek().Is("class")) {
            ParseClass(program);
        } else if (AtProcedure()) {
            ParseProcedureInto(program);
        } else if (StmtPtr statement = ParseStatement()) {
            program.statements.push_back(std::move(statement));
        }
    }
    for (ProcedurePtr& procedure : program.procedures)
        const_cast<Procedure&>(*procedure).explicitNames = program.explicitNames;
    for (ClassPtr& def : program.classes) {
        for (auto& [name, member] : def->members) {
            for (const ProcedurePtr* p : {&member.get, &member.let, &member.set, &member.sub}) {
                if (*p) const_cast<Procedure&>(**p).explicitNames = program.explicitNames;
            }
        }
    }
    return program;
}

// [Public [Default] | Private] Sub | Function | Property
bool Parser::AtProcedure() const {
    size_t at = 0;
    if (Peek().Is("public") || Peek().Is("private")) {
        at = 1;
        if (Peek(1).Is("default")) at = 2;
    }
    return IsProcedureWord(Peek(at));
}

void Parser::ParseProcedureInto(Program& program) {
    if (procedure_) Fail(kExpectedStatement, Line()); // procedures do not nest
    bool isPublic = !Accept("private");
    if (isPublic) Accept("public");
    if (Accept("default")) Fail(kOnlyInClass, Line());
    ProcedurePtr procedure = ParseProcedure(isPublic, false);
    if (procedure->kind != Procedure::Kind::Sub && procedure->kind != Procedure::Kind::Function)
        Fail(kOnlyInClass, procedure->line);
    program.procedures.push_back(std::move(procedure));
}

ProcedurePtr Parser::ParseProcedure(bool isPublic, bool isDefault) {
    auto procedure = std::make_shared<Procedure>();
    procedure->line = Line();
    procedure->isPublic = isPublic;
    procedure->isDefault = isDefault;
    std::string_view ending = Next().text;
    if (ending == "function") {
        procedure->kind = Procedure::Kind::Function;
    } else if (ending == "property") {
        if (Accept("get")) {
            procedure->kind = Procedure::Kind::PropertyGet;
        } else if (Accept("let")) {
            procedure->kind = Procedure::Kind::PropertyLet;
        } else if (Accept("set")) {
            procedure->kind = Procedure::Kind::PropertySet;
        } else {
            Fail(kExpectedPropertyKind, Line());
        }
    }
    procedure->name = ExpectName();
    if (Accept("(")) procedure->parameters = ParseParameters();
    bool setter = procedure->kind == Procedure::Kind::PropertyLet ||
                  procedure->kind == Procedure::Kind::PropertySet;
    if (setter && procedure->parameters.empty()) Fail(kPropertyNeedsArgument, procedure->line);
    ExpectStatementEnd();
    Declarations* outer = declarations_;
    const Procedure* outerProcedure = procedure_;
    declarations_ = &procedure->declarations;
    procedure_ = procedure.get();
    procedure->body = ParseBlock({"end"});
    declarations_ = outer;
    procedure_ = outerProcedure;
    switch (procedure->kind) {
    case Procedure::Kind::Sub:
        EndBlock("sub", kExpectedSub);
        break;
    case Procedure::Kind::Function:
        EndBlock("function", kExpectedFunction);
        break;
    default:
        EndBlock("property", kExpectedProperty);
        break;
    }
    return procedure;
}

std::vector<Declared> Parser::ParseParameters() {
    std::vector<Declared> parameters;
    if (Accept(")")) return parameters;
    do {
        bool byValue = Accept("byval");
        if (!byValue) Accept("byref");
        Declared p = ParseDeclared(false);
        p.byValue = byValue;
        parameters.push_back(std::move(p));
    } while (Accept(","));
    Expect(")", kExpectedCloseParen);
    return parameters;
}

void Parser::ParseClass(Program& program) {
    if (procedure_) Fail(kSyntax, Line());
    auto def = std::make_shared<ClassDef>();
    def->line = Next().line;
    def->spelling = Peek().spelling;
    def->name = ExpectName();
    ExpectStatementEnd();
    for (SkipSeparators(); !Peek().Is("end"); SkipSeparators()) {
        if (Peek().kind == TokenKind::End) Fail(kExpectedEnd, Line());
        ParseClassMember(*def);
    }
    EndBlock("class", kExpectedClass);
    program.classes.push_back(std::move(def));
}

void Parser::ParseClassMember(ClassDef& def) {
    bool isPublic = true;
    bool scoped = false;
    if (Accept("private")) {
        isPublic = false, scoped = true;
    } else if (Accept("public")) {
        scoped = true;
    }
    bool isDefault = Accept("default");
    if (isDefault && !isPublic) Fail(kDefaultMustBePublic, Line());
    if (IsProcedureWord(Peek())) {
        AddToClass(def, ParseProcedure(isPublic, isDefault));
        return;
    }
    if (isDefault) Fail(kDefaultOnlyOnProcedures, Line());
    if (!scoped && !Accept("dim")) Fail(kExpectedStatement, Line());
    if (scoped) Accept("dim");
    do {
        ClassField field;
        field.isPublic = isPublic;
        field.name = ExpectName();
        if (Accept("(")) {
            field.isArray = true;
            if (!Peek().Is(")")) {
                do {
                    const Token& bound = Next();
                    if (bound.kind != TokenKind::Number) Fail(kExpectedInteger, bound.line);
                    field.bounds.push_back(ToLong(bound.value));
                } while (Accept(","));
            }
            Expect(")", kExpectedCloseParen);
        }
        def.fields.push_back(std::move(field));
    } while (Accept(","));
    ExpectStatementEnd();
}

void Parser::AddToClass(ClassDef& def, ProcedurePtr procedure) {
    const std::string& name = procedure->name;
    if (name == "class_initialize" || name == "class_terminate") {
        if (!procedure->parameters.empty()) Fail(kNoArgumentsForInitialize, procedure->line);
        (name == "class_initialize" ? def.initialize : def.terminate) = procedure;
    }
    if (procedure->isDefault) {
        if (!def.defaultMember.empty() && def.defaultMember != name)
            Fail(kMultipleDefaults, procedure->line);
        if (procedure->kind == Procedure::Kind::PropertyLet ||
            procedure->kind == Procedure::Kind::PropertySet)
            Fail(kDefaultOnlyOnGet, procedure->line);
        def.defaultMember = name;
    }
    ClassMember& member = def.members[name];
    member.isPublic = procedure->isPublic;
    switch (procedure->kind) {
    case Procedure::Kind::Sub:
        member.sub = std::move(procedure);
        break;
    case Procedure::Kind::Function:
    case Procedure::Kind::PropertyGet:
        member.get = std::move(procedure);
        break;
    case Procedure::Kind::PropertyLet:
        member.let = std::move(procedure);
        break;
    case Procedure::Kind::PropertySet:
        member.set = std::move(procedure);
        break;
    }
}

// "End What": the end of a block.
void Parser::EndBlock(std::string_view what, int error) {
    Expect("end", kExpectedEnd);
    Expect(what, error);
    ExpectStatementEnd();
}

Block Parser::ParseBlock(std::initializer_list<std::string_view> terminators) {
    Deeper deeper(*this);
    Block block;
    for (SkipSeparators();; SkipSeparators()) {
        if (Peek().kind == TokenKind::End) return block;
        for (std::string_view word : terminators) {
            if (Peek().Is(word)) return block;
        }
        if (Peek().Is("class")) {
            ParseClass(*program_);
        } else if (AtProcedure()) {
            ParseProcedureInto(*program_); // a Sub inside a block is defined all the same
        } else if (StmtPtr statement = ParseStatement()) {
            block.push_back(std::move(statement));
        }
    }
}

StmtPtr Parser::ParseStatement() {
    const Token& t = Peek();
    if (t.kind == TokenKind::Symbol && t.text == ".") {
        StmtPtr statement = ParseAssignmentOrCall(false); // a member of the With object
        ExpectStatementEnd();
        return statement;
    }
    if (t.kind != TokenKind::Name) Fail(kExpectedStatement, t.line);
    const std::string& word = t.text;
    StmtPtr statement;
    if (word == "dim" || ((word == "private" || word == "public") && !Peek(1).Is("const"))) {
        statement = ParseDim(Stmt::Kind::Dim);
    } else if (word == "redim") {
        statement = ParseDim(Stmt::Kind::ReDim);
    } else if (word == "const" || word == "private" || word == "public") {
        statement = ParseConst();
    } else if (word == "if") {
        return ParseIf(); // checks its own end
    } else if (word == "for") {
        statement = ParseFor();
    } else if (word == "do") {
        statement = ParseDo();
    } else if (word == "while") {
        statement = ParseWhile();
    } else if (word == "select") {
        statement = ParseSelect();
    } else if (word == "with") {
        statement = ParseWith();
    } else if (word == "exit") {
        statement = ParseExit();
    } else if (word == "on") {
        statement = ParseOnError();
    } else if (word == "set") {
        ++pos_;
        statement = ParseAssignmentOrCall(true);
    } else if (word == "call") {
        ++pos_;
        statement = MakeStmt(Stmt::Kind::Call, t.line);
        statement->target = ParseReference(false);
    } else if (word == "randomize") {
        statement = MakeStmt(Stmt::Kind::Randomize, Next().line);
        if (!AtStatementEnd()) statement->value = ParseExpression();
    } else if (word == "erase") {
        statement = ParseErase();
    } else if (word == "option") {
        statement = MakeStmt(Stmt::Kind::Nothing, Next().line);
        if (ExpectName() != "explicit") Fail(kSyntax, statement->line);
        program_->explicitNames = true;
    } else if (word == "stop") {
        statement = MakeStmt(Stmt::Kind::Nothing, Next().line); // no debugger to stop in
    } else if (word == "loop") {
        Fail(kLoopWithoutDo, t.line);
    } else if (word == "next") {
        Fail(kUnexpectedNext, t.line);
    } else {
        statement = ParseAssignmentOrCall(false);
    }
    ExpectStatementEnd();
    return statement;
}

Declared Parser::ParseDeclared(bool allowBounds) {
    Declared declared;
    declared.name = ExpectName();
    if (Accept("(")) {
        declared.isArray = true;
        if (!Peek().Is(")")) {
            if (!allowBounds) Fail(kExpectedCloseParen, Line());
            do
                declared.bounds.push_back(ParseExpression());
            while (Accept(","));
        }
        Expect(")", kExpectedCloseParen);
    }
    return declared;
}

StmtPtr Parser::ParseDim(Stmt::Kind kind) {
    auto statement = MakeStmt(kind, Next().line);
    if (kind == Stmt::Kind::ReDim) statement->preserve = Accept("preserve");
    do
        statement->declared.push_back(ParseDeclared(true));
    while (Accept(","));
    if (kind == Stmt::Kind::Dim) {
        for (const Declared& declared : statement->declared)
            declarations_->variables.push_back(&declared);
    }
    return statement;
}

StmtPtr Parser::ParseConst() {
    auto statement = MakeStmt(Stmt::Kind::Const, Line());
    if (!Accept("private")) Accept("public");
    Expect("const", kSyntax);
    do {
        Declared declared;
        declared.name = ExpectName();
        Expect("=", kExpectedEquals);
        statement->declared.push_back(std::move(declared));
        statement->values.push_back(ParseExpression());
    } while (Accept(","));
    declarations_->constants.push_back(statement.get());
    return statement;
}

StmtPtr Parser::ParseIf() {
    Deeper deeper(*this);
    auto statement = MakeStmt(Stmt::Kind::If, Next().line);
    statement->conditions.push_back(ParseExpression());
    Expect("then", kExpectedThen);
    if (!AtLineEnd() && !Peek().Is(":")) {
        // The one-line form: statements separated by ":", then perhaps Else.
        ++oneLineIfs_;
        statement->blocks.emplace_back();
        ParseOneLine(statement->blocks.back());
        if (Accept("else")) ParseOneLine(statement->elseBlock);
        --oneLineIfs_;
        if (!AtLineEnd()) Fail(kExpectedEndOfStatement, Line());
        return statement;
    }
    statement->blocks.push_back(ParseBlock({"elseif", "else", "end"}));
    for (;;) {
        if (Accept("elseif")) {
            statement->conditions.push_back(ParseExpression());
            Expect("then", kExpectedThen);
            statement->blocks.push_back(ParseBlock({"elseif", "else", "end"}));
        } else if (Accept("else")) {
            statement->elseBlock = ParseBlock({"end"});
        } else {
            break;
        }
    }
    EndBlock("if", kExpectedIf);
    return statement;
}

void Parser::ParseOneLine(Block& block) {
    do {
        if (Peek().Is("else") || AtLineEnd()) break;
        if (Peek().Is("if")) {
            block.push_back(ParseIf());
            return;
        }
        if (StmtPtr inner = ParseStatement()) block.push_back(std::move(inner));
    } while (Accept(":"));
}

StmtPtr Parser::ParseFor() {
    int line = Next().line;
    if (Accept("each")) {
        auto statement = MakeStmt(Stmt::Kind::ForEach, line);
        statement->name = ExpectName();
        Expect("in", kExpectedIn);
        statement->value = ParseExpression();
        ExpectStatementEnd();
        statement->body = ParseBlock({"next"});
        Expect("next", kExpectedNext);
        if (!AtStatementEnd()) ExpectName(); // "Next x"
        return statement;
    }
    auto statement = MakeStmt(Stmt::Kind::For, line);
    statement->name = ExpectName();
    Expect("=", kExpectedEquals);
    statement->from = ParseExpression();
    Expect("to", kExpectedTo);
    statement->to = ParseExpression();
    if (Accept("step")) statement->step = ParseExpression();
    ExpectStatementEnd();
    statement->body = ParseBlock({"next"});
    Expect("next", kExpectedNext);
    if (!AtStatementEnd()) ExpectName(); // "Next i"
    return statement;
}

StmtPtr Parser::ParseDo() {
    auto statement = MakeStmt(Stmt::Kind::Do, Next().line);
    auto condition = [this, &statement] {
        if (Accept("while")) {
            statement->whileLoop = true;
        } else if (Accept("until")) {
            statement->whileLoop = false;
        } else {
            return false;
        }
        statement->condition = ParseExpression();
        return true;
    };
    condition();
    if (!AtStatementEnd()) Fail(kExpectedWhileOrUntil, Line());
    statement->body = ParseBlock({"loop"});
    Expect("loop", kExpectedLoop);
    if (!statement->condition && condition()) statement->atEnd = true;
    return statement;
}

StmtPtr Parser::ParseWhile() {
    auto statement = MakeStmt(Stmt::Kind::While, Next().line);
    statement->condition = ParseExpression();
    ExpectStatementEnd();
    statement->body = ParseBlock({"wend"});
    Expect("wend", kExpectedWend);
    return statement;
}

// Case values may be followed by a statement on the same line, with or
// without ":".
StmtPtr Parser::ParseSelect() {
    auto statement = MakeStmt(Stmt::Kind::Select, Next().line);
    Expect("case", kExpectedCase);
    statement->value = ParseExpression();
    ExpectStatementEnd();
    SkipSeparators();
    while (Accept("case")) {
        CaseClause clause;
        if (!Accept("else")) {
            do
                clause.values.push_back(ParseExpression());
            while (Accept(","));
        }
        clause.body = ParseBlock({"case", "end"});
        statement->cases.push_back(std::move(clause));
    }
    EndBlock("select", kExpectedSelect);
    return statement;
}

StmtPtr Parser::ParseWith() {
    auto statement = MakeStmt(Stmt::Kind::With, Next().line);
    statement->value = ParseExpression();
    ExpectStatementEnd();
    statement->body = ParseBlock({"end"});
    Expect("end", kExpectedEnd);
    Expect("with", kExpectedWith);
    return statement;
}

StmtPtr Parser::ParseExit() {
    auto statement = MakeStmt(Stmt::Kind::Exit, Next().line);
    if (Accept("do")) {
        statement->exitWhat = Stmt::ExitWhat::Do;
    } else if (Accept("for")) {
        statement->exitWhat = Stmt::ExitWhat::For;
    } else if (Accept("sub")) {
        statement->exitWhat = Stmt::ExitWhat::Sub;
    } else if (Accept("function")) {
        statement->exitWhat = Stmt::ExitWhat::Function;
    } else if (Accept("property")) {
        statement->exitWhat = Stmt::ExitWhat::Property;
    } else {
        Fail(kInvalidExit, Line());
    }
    return statement;
}

StmtPtr Parser::ParseOnError() {
    auto statement = MakeStmt(Stmt::Kind::OnError, Next().line);
    Expect("error", kSyntax);
    if (Accept("resume")) {
        Expect("next", kSyntax);
        statement->resumeNext = true;
    } else {
        Expect("goto", kSyntax);
        const Token& zero = Next();
        if (zero.kind != TokenKind::Number || ToDouble(zero.value) != 0) Fail(kSyntax, zero.line);
    }
    return statement;
}

StmtPtr Parser::ParseErase() {
    auto statement = MakeStmt(Stmt::Kind::Erase, Next().line);
    do {
        Declared declared;
        declared.name = ExpectName();
        statement->declared.push_back(std::move(declared));
    } while (Accept(","));
    return statement;
}

StmtPtr Parser::ParseAssignmentOrCall(bool set) {
    int line = Line();
    ExprPtr target = ParseReference(true);
    if (Accept("=")) {
        auto statement = MakeStmt(set ? Stmt::Kind::Set : Stmt::Kind::Assign, line);
        statement->target = std::move(target);
        statement->value = ParseExpression();
        return statement;
    }
    if (set) Fail(kExpectedEquals, Line());
    auto statement = MakeStmt(Stmt::Kind::Call, line);
    if (AtStatementEnd()) {
        // "Name(x)" as a statement: the brackets belong to the argument, which
        // is passed by value; more than one argument needs Call.
        if (target->hasArguments && target->kind != Expr::Kind::Index) {
            if (target->arguments.size() > 1) Fail(kParenthesesInSubCall, line);
            for (ExprPtr& argument : target->arguments)
                argument->parenthesized = true;
        }
    } else {
        if (target->hasArguments) Fail(kExpectedEndOfStatement, Line());
        // A call without parentheses: its arguments follow as a list.
        target->hasArguments = true;
        do
            target->arguments.push_back(ParseArgument());
        while (Accept(","));
        target = Over(std::move(target));
    }
    statement->target = std::move(target);
    return statement;
}

ExprPtr Parser::ParseWholeExpression() {
    Program program; // procedures cannot stand in an expression
    program_ = &program;
    declarations_ = &program.declarations;
    SkipSeparators();
    ExprPtr e = ParseExpression();
    SkipSeparators();
    if (Peek().kind != TokenKind::End) Fail(kExpectedEndOfStatement, Line());
    return e;
}

ExprPtr Parser::ParseLevel(size_t level) {
    if (level == kNotLevel && Peek().Is("not")) {
        Deeper deeper(*this);
        auto e = Make(Expr::Kind::Not, Next().line);
        e->left = ParseLevel(kNotLevel);
        return Over(std::move(e));
    }
    if (level == BinaryLevels().size()) return ParseUnary();
    ExprPtr left = ParseLevel(level + 1);
    for (;;) {
        const Token& t = Peek();
        const auto& operators = BinaryLevels()[level].operators;
        auto it = std::find_if(operators.begin(), operators.end(),
                               [&t](const auto& entry) { return t.Is(entry.first); });
        if (it == operators.end()) return left;
        ++pos_;
        auto e = Make(Expr::Kind::Binary, t.line);
        e->op = it->second;
        e->left = std::move(left);
        e->right = ParseLevel(level + 1);
        left = Over(std::move(e));
    }
}

// Unary minus binds tighter than "^": -3^2 is 9.
ExprPtr Parser::ParseUnary() {
    return ParsePower();
}

ExprPtr Parser::ParsePower() {
    ExprPtr left;
    if (Peek().Is("-") || Peek().Is("+")) {
        Deeper deeper(*this);
        bool minus = Next().text == "-";
        int line = Line();
        ExprPtr operand = ParsePower();
        if (!minus) return operand;
        // The sign applies to the first operand of a power only.
        if (operand->kind == Expr::Kind::Binary && operand->op == BinaryOp::Power &&
            !operand->parenthesized) {
            ExprPtr* first = &operand;
            while ((*first)->kind == Expr::Kind::Binary && (*first)->op == BinaryOp::Power &&
                   !(*first)->parenthesized)
                first = &(*first)->left;
            auto negate = Make(Expr::Kind::Negate, line);
            negate->left = std::move(*first);
            *first = Over(std::move(negate));
            return Over(std::move(operand));
        }
        auto negate = Make(Expr::Kind::Negate, line);
        negate->left = std::move(operand);
        return Over(std::move(negate));
    }
    left = ParsePrimary();
    while (Peek().Is("^")) {
        auto e = Make(Expr::Kind::Binary, Next().line);
        e->op = BinaryOp::Power;
        e->left = std::move(left);
        // The exponent may carry its own sign: 2 ^ -1.
        if (Peek().Is("-") || Peek().Is("+")) {
            Deeper deeper(*this);
            bool minus = Next().text == "-";
            ExprPtr operand = ParsePrimary();
            if (minus) {
                auto negate = Make(Expr::Kind::Negate, operand->line);
                negate->left = std::move(operand);
                operand = Over(std::move(negate));
            }
            e->right = std::move(operand);
        } else {
            e->right = ParsePrimary();
        }
        left = Over(std::move(e));
    }
    return left;
}

ExprPtr Parser::ParsePrimary() {
    const Token& t = Peek();
    switch (t.kind) {
    case TokenKind::Number:
    case TokenKind::String: {
        auto e = Make(Expr::Kind::Literal, Next().line);
        e->value = t.value;
        return e;
    }
    case TokenKind::Symbol:
        if (Accept("(")) {
            Deeper deeper(*this);
            ExprPtr inner = ParseExpression();
            Expect(")", kExpectedCloseParen);
            inner->parenthesized = true;
            return inner;
        }
        if (t.text == ".") return ParseReference(false);
        break;
    case TokenKind::Name: {
        static const std::pair<std::string_view, Variant (*)()> constants[] = {
            {"true", [] { return Variant::Boolean(true); }},
            {"false", [] { return Variant::Boolean(false); }},
            {"empty", [] { return Variant(); }},
            {"null", [] { return Variant::Null(); }},
        };
        for (const auto& [word, make] : constants) {
            if (t.text == word) {
                auto e = Make(Expr::Kind::Literal, Next().line);
                e->value = make();
                return e;
            }
        }
        if (t.text == "nothing") return Make(Expr::Kind::Nothing, Next().line);
        if (t.text == "new") {
            auto e = Make(Expr::Kind::New, Next().line);
            e->name = ExpectName();
            return e;
        }
        return ParseReference(false);
    }
    default:
        break;
    }
    Fail(kExpectedExpression, t.line);
}

// A name, Me or a With member, followed by arguments and ".member" parts:
// a(1), obj.Items(2).Text, x(0)(1), .Value.
ExprPtr Parser::ParseReference(bool stopAtSpacedParenthesis) {
    int line = Line();
    ExprPtr e;
    if (Peek().Is(".")) {
        ++pos_;
        e = Make(Expr::Kind::Member, line); // of the With object
        e->name = ExpectMemberName();
    } else if (Peek().Is("me")) {
        ++pos_;
        if (!procedure_) Fail(kInvalidUseOfMe, line);
        e = Make(Expr::Kind::Me, line);
    } else {
        e = Make(Expr::Kind::Name, line);
        e->name = ExpectName();
    }
    for (;;) {
        if (Peek().Is("(") && !(stopAtSpacedParenthesis && Peek().spaceBefore &&
                                e->kind != Expr::Kind::Index && !e->hasArguments)) {
            ++pos_;
            Deeper deeper(*this);
            bool attach =
                (e->kind == Expr::Kind::Name || e->kind == Expr::Kind::Member) && !e->hasArguments;
            if (!attach) {
                auto index = Make(Expr::Kind::Index, Line());
                index->left = std::move(e);
                e = std::move(index);
            }
            e->hasArguments = true;
            e->arguments = ParseArguments();
            e = Over(std::move(e));
        } else if (Peek().Is(".") && !Peek().spaceBefore && Peek(1).kind == TokenKind::Name) {
            ++pos_;
            auto member = Make(Expr::Kind::Member, Line());
            member->name = ExpectMemberName();
            member->left = std::move(e);
            e = Over(std::move(member));
        } else {
            return e;
        }
    }
}

std::vector<ExprPtr> Parser::ParseArguments() {
    std::vector<ExprPtr> arguments;
    if (Accept(")")) return arguments;
    do
        arguments.push_back(ParseArgument());
    while (Accept(","));
    Expect(")", kExpectedCloseParen);
    return arguments;
}

// An argument, or none between two commas (MsgBox "text", , "title").
ExprPtr Parser::ParseArgument() {
    if (Peek().Is(",") || Peek().Is(")") || AtStatementEnd()) {
        auto missing = Make(Expr::Kind::Literal, Line());
        missing->value = Variant::Error(kArgumentNotOptional);
        return missing;
    }
    return ParseExpression();
}

} // namespace

Program ParseProgram(std::string_view text) {
    return Parser(text).ParseProgram();
}

ExprPtr ParseExpressionText(std::string_view text) {
    return Parser(text).ParseWholeExpression();
}

} // namespace orb::vbs
