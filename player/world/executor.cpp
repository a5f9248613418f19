#include "player/world/executor.h"

#include "player/language/evaluator.h"
#include "player/language/prepared_code.h"
#include "player/language/scanning.h"
#include "player/world/statements.h"
#include "player/world/world.h"

namespace orb {
namespace {

// One run of the statement lines first..last-1 of a prepared code text: the
// whole text, or the body of a multi-line if before its "else", which runs
// as a code text of its own (its labels first, its own stop rule).
class CodeRun {
public:
    CodeRun(World& world, const PreparedCode& code, int first, int last, Flow& flow,
            bool reportMissingLabel)
        : world_(world), code_(code), first_(first), last_(last), flow_(flow),
          reportMissingLabel_(reportMissingLabel), place_(world.MarkPlace()) {}

    void Run();

private:
    enum class Next { RunLine, Return };

    const CodeLine& Line() const { return code_.Line(i_); }
    bool Stopped() const { return flow_.exit || world_.MovedSince(place_) || world_.Stopping(); }
    Next MultiLineAct();
    Next MultiLineIf();
    bool RunCurrentLine();
    bool JumpToLabel(int offset);

    World& world_;
    const PreparedCode& code_;
    int first_;
    int last_;
    Flow& flow_;
    bool reportMissingLabel_;
    const PlaceMark place_; // where the stop rule compares against
    int i_ = 0;
    // The label found last: a loop jumps to the same one again and again.
    std::string lastLabel_;
    int lastLabelLine_ = -1;
};

// Runs lines first..last-1 as a code text of their own, as the body of a
// multi-line if with an else does; nothing at all when they are all empty.
void RunLines(World& world, const PreparedCode& code, int first, int last, Flow& flow,
              bool reportMissingLabel) {
    if (!code.HasStatementIn(first, last)) return;
    Reporting(world.in, [&] {
        NestingGuard guard(world.in, NestingGuard::Level::Code);
        CodeRun(world, code, first, last, flow, reportMissingLabel).Run();
    });
}

void CodeRun::Run() {
    for (i_ = first_; i_ < last_; ++i_) {
        const CodeLine& line = Line();
        if (line.code == kStmtAct || line.code == kStmtIf) {
            if (!line.hasColon) {
                world_.ReportScriptError(kErrNoColon);
                continue;
            }
            if (line.multiLine) {
                Next next = line.code == kStmtAct ? MultiLineAct() : MultiLineIf();
                if (next == Next::Return) return;
            }
        }
        if (!RunCurrentLine()) return;
    }
}

CodeRun::Next CodeRun::MultiLineAct() {
    int end = Line().blockEnd;
    if (end < 0) {
        world_.ReportScriptError(kErrNoEnd);
        return Next::Return;
    }
    // The action's code is the body as its own text.
    Flow own;
    RunStatement(world_, std::string(Line().text) + code_.JoinLines(i_ + 1, end), own);
    i_ = end;
    return Next::RunLine;
}

CodeRun::Next CodeRun::MultiLineIf() {
    const CodeLine& header = Line();
    int otherwise = header.elseLine;
    int end = header.blockEnd;
    if (end < 0) {
        world_.ReportScriptError(kErrNoEnd);
        return Next::Return;
    }
    std::optional<bool> holds = Reporting(world_.in, std::optional<bool>(), [&] {
        return std::optional<bool>(ConditionHolds(world_, header.head, header.headLink));
    });
    if (!holds) {
        i_ = end; // neither branch runs
    } else if (!*holds) {
        i_ = otherwise >= 0 ? otherwise : end;
    } else if (otherwise >= 0) {
        RunLines(world_, code_, i_ + 1, otherwise, flow_, false);
        i_ = end;
        if (!flow_.jumpLabel.empty() && !JumpToLabel(0)) return Next::Return;
        if (Stopped()) return Next::Return;
    }
    // A true condition without "else" runs its body line by line right here.
    return Next::RunLine;
}

// Runs line i_ unless it is empty or ends with ":" (a multi-line header);
// false when this code text must stop.
bool CodeRun::RunCurrentLine() {
    const CodeLine& line = Line();
    if (!line.Runs()) return true;
    flow_.jumpLabel.clear();
    flow_.exit = false;
    RunStatement(world_, line.Prepared(), flow_);
    if (!flow_.jumpLabel.empty() && !JumpToLabel(-1)) return false;
    return !Stopped();
}

// Moves to the label asked for, plus `offset`; false (the code stops) when
// these lines have no such label.
bool CodeRun::JumpToLabel(int offset) {
    if (lastLabelLine_ < 0 || flow_.jumpLabel != lastLabel_) {
        lastLabel_ = flow_.jumpLabel;
        lastLabelLine_ = code_.FindLabel(first_, last_, TrimWhite(flow_.jumpLabel));
    }
    if (lastLabelLine_ < 0) {
        if (reportMissingLabel_) world_.ReportScriptError(kErrNoLabel);
        return false;
    }
    i_ = lastLabelLine_ + offset;
    return true;
}

} // namespace

void RunCode(World& world, std::string_view code, Flow& flow, bool reportMissingLabel) {
    if (TrimWhite(code).empty()) return;
    Reporting(world.in, [&] {
        NestingGuard guard(world.in, NestingGuard::Level::Code);
        // Held for the run: the text's form outlives whatever the code does to
        // the location table or the cache.
        std::shared_ptr<const PreparedCode> prepared = PreparedCodeOf(world.in, code);
        CodeRun(world, *prepared, 0, prepared->Size(), flow, reportMissingLabel).Run();
    });
}

void RunCode(World& world, std::string_view code) {
    Flow own;
    RunCode(world, code, own, true);
}

bool ConditionHolds(World& world, std::string_view expression, const ExpressionLink& link) {
    Value value = Evaluate(world.in, expression, link);
    return !value.IsEmpty() && IsTrue(value);
}

void RunSingleLineIf(World& world, const PreparedStatement& statement, Flow& flow) {
    if (!statement.head) Raise(kErrNoColon);
    if (ConditionHolds(world, statement.expression, statement.expressionLink)) {
        RunStatement(world, statement.Then(), flow);
    } else {
        RunStatement(world, statement.Otherwise(), flow);
    }
}

} // namespace orb
