// Code prepared once for running it many times: a code text cut into its
// statement lines (continuations joined), each line's statement code and
// argument start, the end and the "else" of every multi-line header, the
// labels; and a statement line cut into its statements at "&", each with what
// its kind of statement reads (the head of act/if/cmd, the branches of a
// single-line if, an assignment's parts) and the links to its compiled
// expressions. Preparing changes nothing of what the code does: the player
// runs code by these forms and the editor's check reads it by them.
//
// Prepared forms point into the text they were prepared from; PrepareCode
// keeps its own copy, a PreparedLine the caller's text.
#pragma once

#include "player/language/expression_link.h"
#include "player/language/keywords.h"
#include "player/language/statement_forms.h"
#include "player/language/variables.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orb {

struct LanguageState;
struct PreparedLine;

// One statement, without "&" between statements.
struct PreparedStatement {
    std::string_view text;
    int code = kStmtNone;
    size_t argumentStart = 0;

    // The expression the statement evaluates first: its argument; the whole
    // text of a statement without keyword that is no assignment; the head of
    // act, if and cmd.
    std::string_view expression;
    ExpressionLink expressionLink;
    // act, if, cmd: nullopt when there is no colon outside quotes and brackets.
    std::optional<HeadForm> head;
    // if: the branches around the word "else".
    IfBranches branches;
    // A statement without keyword holding an outer "=", and set/let.
    std::unique_ptr<AssignmentForm> assignment;

    std::string_view ArgumentText() const {
        return argumentStart < text.size() ? text.substr(argumentStart) : std::string_view();
    }
    // The branches of an if as statement lines, prepared when first run.
    const PreparedLine& Then() const;
    const PreparedLine& Otherwise() const; // an empty line when there is no else

private:
    mutable std::unique_ptr<PreparedLine> then_;
    mutable std::unique_ptr<PreparedLine> otherwise_;
};

// A statement line as it runs: trimmed; nothing after a "!" that starts a
// statement; the statements joined by "&" taken from the left. A statement of
// act, cmd or if takes the rest of the line, "&" included.
struct PreparedLine {
    struct Step {
        bool empty = false; // nothing before this "&"
        PreparedStatement statement;
    };
    std::vector<Step> steps;
    // Whether the last step took the rest of the line (no "&" after it, or
    // an act/cmd/if); after the other steps the chain goes on only while
    // the code has not jumped, exited or moved elsewhere.
    bool endsWithRest = false;

    bool Chained() const { return steps.size() > 1 || !endsWithRest; }
};

PreparedStatement PrepareStatement(std::string_view text);
std::unique_ptr<PreparedLine> PrepareLine(std::string_view text);

// One statement line of a code text.
struct CodeLine {
    std::string_view text; // trimmed, continuations joined
    int code = kStmtNone;
    size_t argumentStart = 0;
    int firstSourceLine = 0; // 0-based line of the code text it starts on
    // act and if: a colon outside quotes and brackets, and whether it ends
    // the line (the multi-line form).
    bool hasColon = false;
    bool multiLine = false;
    std::string_view head; // between the keyword and that colon
    ExpressionLink headLink;
    // Headers (act/if lines ending with ":"): the "end" closing them and,
    // for if, the "else" directly inside; -1 when missing.
    bool opensBlock = false;
    int blockEnd = -1;
    int elseLine = -1;

    // Lines that end with ":" (headers, "else:") are never run.
    bool Runs() const { return !text.empty() && text.back() != ':'; }
    const PreparedLine& Prepared() const;

private:
    mutable std::unique_ptr<PreparedLine> prepared_;
};

class PreparedCode {
public:
    explicit PreparedCode(std::string_view code);

    const std::vector<CodeLine>& Lines() const { return lines_; }
    const CodeLine& Line(int i) const { return lines_[static_cast<size_t>(i)]; }
    int Size() const { return static_cast<int>(lines_.size()); }

    // The first label line of a name (trimmed; case is ignored) among lines
    // first..last-1, or -1.
    int FindLabel(int first, int last, std::string_view name) const;
    // The lower-cased names of the labels among lines first..last-1.
    std::vector<std::string> LabelsIn(int first, int last) const;
    // Whether any of lines first..last-1 is not empty.
    bool HasStatementIn(int first, int last) const;
    // Lines first..last-1 each followed by CR LF.
    std::string JoinLines(int first, int last) const;

    // What it holds, for the cache's bound.
    size_t Bytes() const;

private:
    void CutIntoLines(std::string_view code);
    void ReadLines();
    void MatchBlocks();

    std::string text_; // the statement lines one after another
    std::vector<CodeLine> lines_;
    std::vector<int> nextNonEmpty_; // per line: the first non-empty line at or after it
    std::unordered_map<std::string, std::vector<int>> labels_; // name -> its lines in order
};

// The prepared forms of a code text and of a statement line, kept by the
// interpreter by the text's content.
std::shared_ptr<const PreparedCode> PreparedCodeOf(LanguageState& in, std::string_view code);
std::shared_ptr<const PreparedLine> PreparedLineOf(LanguageState& in, std::string_view text);

} // namespace orb
