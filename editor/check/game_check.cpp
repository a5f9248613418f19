/*
 * Checks every location in table order and collects the problems that CheckGame returns.
 * CheckLocation sets the location, field and slot state that PlaceOf and Report read, then checks
 * the description, the visit code and each action. Code texts are prepared into CodeLines, walked
 * line by line, and each statement is dispatched on its keyword's argument kind. Literal transfer
 * targets mark locations as reached as they are found. Menu-item assignments are held until every
 * location has been read, because only then are all menu arrays known; the unreached notes come
 * last, and the problems are then grouped by record.
 */
#include "editor/check/game_check.h"

#include "editor/check/literals.h"
#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/language/keywords.h"
#include "player/language/prepared_code.h"
#include "player/language/scanning.h"
#include "player/language/script_error.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>

namespace kiln {
using namespace gamefile::literals;

namespace {

using gamefile::Location;
using orb::ArgumentKind;
using orb::FindOutside;
using orb::kNotFound;
using orb::TrimWhite;

// The string variables whose value the player takes as a location's name.
constexpr std::array<std::string_view, 4> kLocationVariables = {"counter", "usercom", "ongsave",
                                                                "ongload"};

// Statements nested on one line ("if a: if b: act 'x': ...") beyond this
// depth are not followed: no game nests that deep, and the check must not
// exhaust the stack on a hostile file.
constexpr int kMaxNesting = 100;

// Used as the prefix of messages about a statement, so they name the keyword the player knows.
std::string KeywordOf(int code) {
    return std::string(orb::StatementKeyword(code).keyword);
}

// Some statement lines of a code text prepared as the player prepares it,
// with the line of the code text (1-based) on which the first one starts.
struct CodeLines {
    // Shared, so a sub-range such as a multi-line act body reuses the prepared text without
    // preparing it again.
    std::shared_ptr<const orb::PreparedCode> code;
    // first and last are a half-open range of prepared line indices.
    int first = 0;
    int last = 0;
    int firstLine = 1;

    // last is initialised from code, which works because code is declared before it and members
    // initialise in declaration order.
    CodeLines(std::string_view text, int line)
        : code(std::make_shared<const orb::PreparedCode>(text)), last(code->Size()),
          firstLine(line) {}
    // Keeps the parent's firstLine, so line numbers inside the range still count from the start of
    // the whole text.
    CodeLines(const CodeLines& whole, int from, int to)
        : code(whole.code), first(from), last(to), firstLine(whole.firstLine) {}
    // firstSourceLine is an offset from firstLine; with firstLine 1 and firstSourceLine 4 the
    // reported line is 5.
    int LineOf(int i) const { return firstLine + code->Line(i).firstSourceLine; }
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

class Checker {
public:
    // emplace does not overwrite, so when several names are equal ignoring case the map keeps the
    // earliest record; CheckLocation relies on this to spot duplicates.
    explicit Checker(std::span<const Location> locations)
        : locations_(locations), reached_(locations.size(), false) {
        for (size_t i = 0; i < locations.size(); ++i)
            byName_.emplace(gamefile::LowerCase(locations[i].name), static_cast<int>(i));
    }

    // Must be called once: it reads and changes reached_, menus_ and problems_.
    std::vector<Problem> Run();

private:
    // The labels of the code text being checked.
    struct Scope {
        std::set<std::string> labels;
    };
    // Where a problem lies: as printed, and as the editor opens it.
    struct Place {
        std::string text;
        GamePlace at;
    };
    struct MenuItem {
        // The record of the location holding the assignment, so Run can report the problem under
        // it.
        size_t record;
        Place place;
        // Lower case, without the leading '$'.
        std::string array;
        // The assigned literal; the part after its first ':' names the target location.
        std::string text;
    };

    void CheckLocation(size_t record);
    void CheckSubstitutions(std::string_view text, const Place& place);
    void CheckCodeText(const CodeLines& lines);
    void CheckLines(const CodeLines& lines, Scope& scope);
    // A statement line, its statements joined by "&" taken one by one.
    void CheckStatement(const orb::PreparedLine& statements, int line, Scope* scope);
    void CheckSingleStatement(const orb::PreparedStatement& statement, int line, Scope* scope);
    // act, if and cmd: the head, then the code after the colon.
    void CheckHead(const orb::PreparedStatement& statement, int line, Scope* scope);
    void CheckJump(std::string_view argument, int line, const Scope* scope);
    void CheckAssignment(std::string_view text, int line, bool needsEquals);
    void CheckExpression(std::string_view expression, int line);
    // A location named by a literal: an error when there is none, else it
    // counts as reached.
    void CheckTarget(std::string_view what, const std::string& name, const Place& place);
    // A location named by an expression: a note, as renaming cannot follow it.
    void NoteComputedTarget(std::string_view what, std::string_view expression, int line);
    // Trims and lower-cases the name before the lookup and gives -1 when no location has it.
    int FindLocation(std::string_view name) const;

    Place PlaceOf(int line) const;
    // An empty place text marks a problem about the location as a whole.
    Place WholeLocation() const { return {"", {static_cast<int>(current_)}}; }
    // Each problem is paired with current_, so callers that report outside the location loop must
    // set current_ first.
    void Report(Severity severity, const Place& place, const std::string& text) {
        problems_.push_back(
            {current_, {severity, locations_[current_].name, place.text, text, place.at}});
    }

    std::span<const Location> locations_;
    std::unordered_map<std::string, int> byName_; // lower case; the first of equal names
    // Indexed by record; the start location and literal transfer targets set it.
    std::vector<bool> reached_;
    size_t current_ = 0;
    std::string field_; // the code text being checked, as shown in a place
    GameField fieldKind_ = GameField::Visit;
    int slot_ = -1;   // of the action whose texts are checked
    int nesting_ = 0; // of "if", "act" and "cmd" inside one another on a line
    // Lower-case names, without '$', of arrays given literally to a menu statement anywhere in the
    // game.
    std::set<std::string> menus_;
    std::vector<MenuItem> menuItems_;
    std::vector<std::pair<size_t, Problem>> problems_;
};

int Checker::FindLocation(std::string_view name) const {
    auto found = byName_.find(gamefile::LowerCase(TrimWhite(name)));
    return found == byName_.end() ? -1 : found->second;
}

// Reads field_, fieldKind_ and slot_, so it is only right after CheckLocation has set them for the
// text being checked.
Checker::Place Checker::PlaceOf(int line) const {
    return {field_ + ", строка "_cp + std::to_string(line),
            {static_cast<int>(current_), fieldKind_, slot_, line}};
}

// A location that names itself does not count as reached, so one that only leads to itself is
// still reported.
void Checker::CheckTarget(std::string_view what, const std::string& name, const Place& place) {
    int found = FindLocation(name);
    if (found < 0) {
        Report(Severity::Error, place,
               std::string(what) + ": локации "_cp + Quoted(name) + " нет"_cp);
    } else if (static_cast<size_t>(found) != current_) {
        reached_[static_cast<size_t>(found)] = true;
    }
}

void Checker::CheckExpression(std::string_view expression, int line) {
    std::string_view text = TrimWhite(expression);
    // An empty argument is not reported here.
    if (text.empty()) return;
    if (std::optional<int> error = orb::CheckExpressionSyntax(text)) {
        Report(Severity::Error, PlaceOf(line),
               "ошибка в выражении "_cp + Quoted(text) + ": " + orb::ScriptErrorMessage(*error));
    }
}

void Checker::NoteComputedTarget(std::string_view what, std::string_view expression, int line) {
    Report(Severity::Note, PlaceOf(line),
           std::string(what) + ": имя локации вычисляется ("_cp + Quoted(TrimWhite(expression)) +
               "), переименование локации его не исправит"_cp);
}

void Checker::CheckSubstitutions(std::string_view text, const Place& whole) {
    for (size_t open = FindOutside(text, "<<"); open != kNotFound;) {
        Place place = whole;
        place.at.line =
            1 + static_cast<int>(std::count(
                    text.begin(), text.begin() + static_cast<std::ptrdiff_t>(open), '\n'));
        size_t close = FindOutside(text, ">>", open + 2);
        if (close == kNotFound) {
            Report(Severity::Error, place, orb::ScriptErrorMessage(orb::kErrBrackets));
            return;
        }
        std::string_view inner = text.substr(open + 2, close - open - 2);
        if (std::optional<int> error = orb::CheckExpressionSyntax(inner)) {
            Report(Severity::Error, place,
                   "ошибка в выражении "_cp + Quoted(inner) + ": " +
                       orb::ScriptErrorMessage(*error));
        }
        // The search resumes after the closing ">>", so text between two substitutions is never
        // read as an expression.
        open = FindOutside(text, "<<", close + 2);
    }
}

// Labels are collected before any line is checked, so a jump to a label further down is found.
// Each code text, including every act body, has its own set of labels.
void Checker::CheckCodeText(const CodeLines& lines) {
    Scope scope;
    for (std::string& label : lines.code->LabelsIn(lines.first, lines.last))
        scope.labels.insert(std::move(label));
    CheckLines(lines, scope);
}

void Checker::CheckLines(const CodeLines& lines, Scope& scope) {
    for (int i = lines.first; i < lines.last; ++i) {
        const orb::CodeLine& code = lines.code->Line(i);
        int line = lines.LineOf(i);
        // A multi-line if is checked only at its head; the lines inside it stay in this loop and
        // share the enclosing labels.
        if ((code.code == orb::kStmtAct || code.code == orb::kStmtIf) && code.multiLine) {
            CheckExpression(code.head, line);
            if (code.blockEnd < 0) {
                Report(Severity::Error, PlaceOf(line),
                       KeywordOf(code.code) + ": " + orb::ScriptErrorMessage(orb::kErrNoEnd));
            } else if (code.code == orb::kStmtAct) {
                // The body is the action's own code, with its own labels.
                if (nesting_ < kMaxNesting) {
                    ++nesting_;
                    CheckCodeText(CodeLines(lines, i + 1, code.blockEnd));
                    --nesting_;
                }
                // With the loop's ++i this resumes after the block's end line, so the body is not
                // checked again under the outer labels.
                i = code.blockEnd;
            }
            continue;
        }
        // A line ending with a colon is not run.
        if (!code.Runs()) continue;
        CheckStatement(code.Prepared(), line, &scope);
    }
}

void Checker::CheckStatement(const orb::PreparedLine& statements, int line, Scope* scope) {
    // Statements joined by "&" are taken one by one, not by recursion, so a
    // line of thousands of them checks as well as the player runs it. Only
    // the last may be an act, if or cmd, whose "&" belongs to its code or
    // branch; forms nested deeper than any game writes them are not followed.
    for (size_t k = 0; k < statements.steps.size(); ++k) {
        const orb::PreparedLine::Step& step = statements.steps[k];
        if (step.empty) continue;
        // Only this last step raises nesting_, because it is the only one whose act, if or cmd
        // body can go on nesting.
        bool last = k + 1 == statements.steps.size() && statements.endsWithRest;
        if (!last) {
            CheckSingleStatement(step.statement, line, scope);
        } else if (nesting_ < kMaxNesting) {
            ++nesting_;
            CheckSingleStatement(step.statement, line, scope);
            --nesting_;
        }
    }
}

// Each case matches how the player reads that kind of argument. Names given as literals are
// resolved now, computed ones only get a syntax check and, for transfers and menus, a note.
void Checker::CheckSingleStatement(const orb::PreparedStatement& statement, int line,
                                   Scope* scope) {
    int code = statement.code;
    std::string_view argument = statement.ArgumentText();
    switch (orb::StatementKeyword(code).argument) {
    case ArgumentKind::None:
        return;
    case ArgumentKind::Expression:
        CheckExpression(argument, line);
        return;
    case ArgumentKind::AssignmentOrExpression:
        if (statement.assignment) {
            // Uses the statement's whole text rather than ArgumentText, and a missing "=" is not
            // an error in this case.
            CheckAssignment(statement.text, line, false);
        } else {
            CheckExpression(statement.text, line);
        }
        return;
    case ArgumentKind::Assignment:
        CheckAssignment(argument, line, true);
        return;
    case ArgumentKind::Location:
        if (std::optional<std::string> name = Literal(argument)) {
            CheckTarget(KeywordOf(code), *name, PlaceOf(line));
        } else {
            CheckExpression(argument, line);
            NoteComputedTarget(KeywordOf(code), argument, line);
        }
        return;
    case ArgumentKind::Label:
        CheckJump(argument, line, scope);
        return;
    case ArgumentKind::MenuArray:
        if (std::optional<std::string> name = Literal(argument)) {
            std::string_view array = *name;
            // "$menu" and "MENU" thus refer to the same array.
            if (array.starts_with('$')) array.remove_prefix(1);
            menus_.insert(gamefile::LowerCase(array));
        } else {
            CheckExpression(argument, line);
            NoteComputedTarget(KeywordOf(code), argument, line);
        }
        return;
    case ArgumentKind::SoundOrAll:
        // The word "all", trimmed and in any case, is accepted without a syntax check.
        if (gamefile::LowerCase(TrimWhite(argument)) != "all") CheckExpression(argument, line);
        return;
    case ArgumentKind::Head:
        CheckHead(statement, line, scope);
        return;
    }
}

void Checker::CheckHead(const orb::PreparedStatement& statement, int line, Scope* scope) {
    if (!statement.head) {
        Report(Severity::Error, PlaceOf(line),
               KeywordOf(statement.code) + ": " + orb::ScriptErrorMessage(orb::kErrNoColon));
        return;
    }
    CheckExpression(statement.head->head, line);
    if (statement.code == orb::kStmtAct) {
        // An act body written on one line is its own code text, numbered from the statement's
        // line.
        CheckCodeText(CodeLines(statement.head->body, line));
    } else if (statement.code == orb::kStmtIf) {
        CheckStatement(statement.Then(), line, scope);
        CheckStatement(statement.Otherwise(), line, scope);
    } else {
        // cmd runs alone, outside any code text.
        CheckStatement(*orb::PrepareLine(statement.head->body), line, nullptr);
    }
}

// A computed label only gets a syntax check; a literal one is compared trimmed and lower-cased.
void Checker::CheckJump(std::string_view argument, int line, const Scope* scope) {
    std::optional<std::string> label = Literal(argument);
    if (!label) {
        CheckExpression(argument, line);
    } else if (scope && !scope->labels.contains(gamefile::LowerCase(TrimWhite(*label)))) {
        Report(Severity::Error, PlaceOf(line),
               "jump: метки "_cp + Quoted(*label) + " в этом коде нет"_cp);
    }
}

// Checks the value, any index, and, for string variables, what a literal value names. needsEquals
// is false where the text may also be a plain expression.
void Checker::CheckAssignment(std::string_view text, int line, bool needsEquals) {
    size_t equals = FindOutside(text, "=");
    if (equals == kNotFound) {
        if (needsEquals) {
            Report(Severity::Error, PlaceOf(line), orb::ScriptErrorMessage(orb::kErrNoEquals));
        }
        return;
    }
    std::string_view reference = TrimWhite(text.substr(0, equals));
    std::string_view expression = text.substr(equals + 1);
    CheckExpression(expression, line);
    std::string_view name = reference;
    // The name is cut at the first '['. The index is what lies between that '[' and the "]" that
    // FindOutside finds after it.
    if (size_t open = reference.find('['); open != std::string_view::npos) {
        name = reference.substr(0, open);
        size_t close = FindOutside(reference, "]", open);
        if (close == kNotFound) {
            Report(Severity::Error, PlaceOf(line), orb::ScriptErrorMessage(orb::kErrBrackets));
        } else {
            CheckExpression(reference.substr(open + 1, close - open - 1), line);
        }
    }
    // Only string variables ($name) can name locations or menu items.
    if (!name.starts_with('$')) return;
    std::string array = gamefile::LowerCase(TrimWhite(name.substr(1)));
    bool namesLocation = std::find(kLocationVariables.begin(), kLocationVariables.end(), array) !=
                         kLocationVariables.end();
    std::optional<std::string> value = Literal(expression);
    if (!value) {
        if (namesLocation) NoteComputedTarget("$" + gamefile::UpperCase(array), expression, line);
        return;
    }
    if (namesLocation) {
        // An empty literal names no location, so it is not treated as a transfer.
        if (!value->empty()) CheckTarget("$" + gamefile::UpperCase(array), *value, PlaceOf(line));
    } else {
        // For example "$menu[0] = 'Go:Hall'" is kept with array "menu" and text "Go:Hall", to be
        // checked in Run if some menu statement uses "menu".
        menuItems_.push_back({current_, PlaceOf(line), array, *value});
    }
}

void Checker::CheckLocation(size_t record) {
    current_ = record;
    const Location& location = locations_[record];
    // FindLocation gives the first record with this name, so any later record with the same name
    // can never be the target of a transfer.
    int earlier = FindLocation(location.name);
    if (earlier >= 0 && static_cast<size_t>(earlier) != record) {
        Report(Severity::Error, WholeLocation(),
               "то же название у локации "_cp +
                   Quoted(locations_[static_cast<size_t>(earlier)].name) +
                   " выше: на эту локацию перейти нельзя"_cp);
    }
    // The description's place is given directly, so it does not depend on field_ or slot_.
    CheckSubstitutions(location.description,
                       {"описание"_cp, {static_cast<int>(record), GameField::Description}});
    field_ = "посещение"_cp;
    fieldKind_ = GameField::Visit;
    slot_ = -1;
    CheckCodeText(CodeLines(location.visit, 1));
    for (int slot = 0; slot < gamefile::kActionSlots; ++slot) {
        const gamefile::LocationAction& action = location.actions[static_cast<size_t>(slot)];
        // The player lists the actions up to the first empty name.
        if (action.name.empty()) break;
        field_ = "действие "_cp + Quoted(action.name);
        slot_ = slot;
        CheckSubstitutions(action.name,
                           {field_, {static_cast<int>(record), GameField::ActionName, slot}});
        // Set after the name is checked; the name's place carries its own field kind.
        fieldKind_ = GameField::ActionCode;
        CheckCodeText(CodeLines(action.reaction, 1));
    }
}

std::vector<Problem> Checker::Run() {
    // The location the game starts from counts as reached even though nothing leads to it.
    const std::string start = "Начало"_cp;
    int first = FindLocation(start);
    if (first >= 0) reached_[static_cast<size_t>(first)] = true;
    for (size_t record = 0; record < locations_.size(); ++record)
        CheckLocation(record);

    for (const MenuItem& item : menuItems_) {
        // Assignments to arrays no menu statement names are not menu items and are dropped.
        if (!menus_.contains(item.array)) continue;
        current_ = item.record;
        size_t colon = item.text.find(':');
        if (colon == std::string::npos) {
            Report(Severity::Error, item.place,
                   "пункт меню "_cp + Quoted(item.text) + ": " +
                       orb::ScriptErrorMessage(orb::kErrNoColon));
        } else {
            // The text after the first colon is the target: "Go:Hall" looks for "Hall".
            CheckTarget("пункт меню "_cp + Quoted(item.text), item.text.substr(colon + 1),
                        item.place);
        }
    }
    for (size_t record = 0; record < locations_.size(); ++record) {
        if (reached_[record]) continue;
        current_ = record;
        Report(Severity::Note, WholeLocation(),
               "сюда не ведёт ни один переход, пункт меню или счётчик"_cp);
    }

    std::vector<Problem> problems;
    // Reported with no record and placed before every other problem; an empty game gets no such
    // error.
    if (first < 0 && !locations_.empty()) {
        problems.push_back(
            {Severity::Error, start, "", "такой локации нет, а игра начинается с неё"_cp, {}});
    }
    // stable_sort keeps the order in which problems were found within a record, so menu-item and
    // unreached notes follow that location's code problems.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [record, problem] : problems_)
        problems.push_back(std::move(problem));
    return problems;
}

} // namespace

std::vector<Problem> CheckGame(std::span<const gamefile::Location> locations) {
    return Checker(locations).Run();
}

std::string FormatProblem(const Problem& problem) {
    std::string line = problem.location;
    // The parentheses appear only when the problem has a place within the location.
    if (!problem.place.empty()) line += " (" + problem.place + ")";
    line += problem.severity == Severity::Error ? ": ошибка: "_cp : ": замечание: "_cp;
    return line + problem.text;
}

} // namespace kiln
