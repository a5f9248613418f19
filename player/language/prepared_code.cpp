#include "player/language/prepared_code.h"

#include "gamefile/cp1251.h"
#include "gamefile/text_lines.h"
#include "player/language/language_state.h"
#include "player/language/scanning.h"

#include <algorithm>

namespace orb {
namespace {

constexpr std::string_view kContinuation = " _";

// What a prepared line and its statements hold besides their text, for the
// caches' bound: the statements and their compiled expressions, roughly.
constexpr size_t kBytesPerLine = 512;

const PreparedLine& EmptyLine() {
    static const PreparedLine empty;
    return empty;
}

const PreparedLine& PreparedOnce(std::unique_ptr<PreparedLine>& slot, std::string_view text) {
    if (!slot) slot = PrepareLine(text);
    return *slot;
}

} // namespace

PreparedStatement PrepareStatement(std::string_view text) {
    PreparedStatement statement;
    Recognized recognized = RecognizeStatement(text);
    statement.text = text;
    statement.code = recognized.code;
    statement.argumentStart = recognized.argumentStart;
    statement.expression = statement.ArgumentText();
    switch (StatementKeyword(recognized.code).argument) {
    case ArgumentKind::Head:
        statement.head = ReadHead(text, recognized.argumentStart);
        if (statement.head) {
            statement.expression = statement.head->head;
            if (statement.code == kStmtIf) statement.branches = SplitIfBody(text, *statement.head);
        }
        break;
    case ArgumentKind::AssignmentOrExpression:
        if (FindOutside(text, "=") != kNotFound) {
            statement.assignment = std::make_unique<AssignmentForm>(text, 0);
        } else {
            statement.expression = text;
        }
        break;
    case ArgumentKind::Assignment:
        statement.assignment = std::make_unique<AssignmentForm>(text, recognized.argumentStart);
        break;
    default:
        break;
    }
    return statement;
}

const PreparedLine& PreparedStatement::Then() const {
    return PreparedOnce(then_, branches.then);
}

const PreparedLine& PreparedStatement::Otherwise() const {
    if (!branches.otherwise) return EmptyLine();
    return PreparedOnce(otherwise_, *branches.otherwise);
}

std::unique_ptr<PreparedLine> PrepareLine(std::string_view text) {
    auto line = std::make_unique<PreparedLine>();
    for (;;) {
        text = TrimWhite(text);
        if (text.empty() || text.front() == '!') return line; // "!" comments out the rest
        size_t ampersand =
            KeepsItsAmpersands(RecognizeStatement(text).code) ? kNotFound : FindOutside(text, "&");
        if (ampersand == kNotFound) {
            line->steps.push_back({false, PrepareStatement(text)});
            line->endsWithRest = true;
            return line;
        }
        std::string_view left = TrimWhite(text.substr(0, ampersand));
        if (left.empty()) {
            line->steps.push_back({true, {}});
        } else {
            line->steps.push_back({false, PrepareStatement(left)});
        }
        text = text.substr(ampersand + 1);
    }
}

const PreparedLine& CodeLine::Prepared() const {
    return PreparedOnce(prepared_, text);
}

PreparedCode::PreparedCode(std::string_view code) {
    CutIntoLines(code);
    ReadLines();
    MatchBlocks();
}

void PreparedCode::CutIntoLines(std::string_view code) {
    std::vector<std::string_view> raw = gamefile::SplitCrLf(code);
    for (std::string_view& line : raw)
        line = TrimWhite(line);
    // Where each statement line lies in text_; views are taken once text_
    // has stopped growing.
    std::vector<std::pair<size_t, size_t>> spans;
    text_.reserve(code.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        CodeLine line;
        line.firstSourceLine = static_cast<int>(i);
        lines_.push_back(std::move(line));
        size_t start = text_.size();
        text_ += raw[i];
        while (raw[i].ends_with(kContinuation)) {
            text_.resize(text_.size() - kContinuation.size());
            if (i + 1 == raw.size()) break;
            text_ += raw[++i];
        }
        spans.emplace_back(start, text_.size() - start);
    }
    for (size_t k = 0; k < lines_.size(); ++k)
        lines_[k].text = std::string_view(text_).substr(spans[k].first, spans[k].second);
}

void PreparedCode::ReadLines() {
    nextNonEmpty_.assign(lines_.size() + 1, Size());
    for (int i = Size() - 1; i >= 0; --i) {
        nextNonEmpty_[static_cast<size_t>(i)] =
            Line(i).text.empty() ? nextNonEmpty_[static_cast<size_t>(i) + 1] : i;
    }
    for (int i = 0; i < Size(); ++i) {
        CodeLine& line = lines_[static_cast<size_t>(i)];
        Recognized recognized = RecognizeStatement(line.text);
        line.code = recognized.code;
        line.argumentStart = recognized.argumentStart;
        line.opensBlock = OpensBlock(line.text, line.code);
        if (line.code == kStmtAct || line.code == kStmtIf) {
            if (std::optional<HeadForm> form = ReadHead(line.text, line.argumentStart)) {
                line.hasColon = true;
                line.multiLine = form->body.empty();
                line.head = form->head;
            }
        }
        if (line.code == kStmtLabel) labels_[LabelName(line.text)].push_back(i);
    }
}

// One pass with a stack pairs every header with its "end" and its "else",
// as a search from each header, counting the depth, would.
void PreparedCode::MatchBlocks() {
    std::vector<int> open;
    for (int i = 0; i < Size(); ++i) {
        CodeLine& line = lines_[static_cast<size_t>(i)];
        if (line.opensBlock) {
            open.push_back(i);
        } else if (line.code == kStmtEnd && !open.empty()) {
            lines_[static_cast<size_t>(open.back())].blockEnd = i;
            open.pop_back();
        } else if (line.code == kStmtElse && !open.empty()) {
            int& elseLine = lines_[static_cast<size_t>(open.back())].elseLine;
            if (elseLine < 0) elseLine = i;
        }
    }
}

int PreparedCode::FindLabel(int first, int last, std::string_view name) const {
    auto it = labels_.find(gamefile::LowerCase(name));
    if (it == labels_.end()) return -1;
    auto at = std::lower_bound(it->second.begin(), it->second.end(), first);
    return at != it->second.end() && *at < last ? *at : -1;
}

std::vector<std::string> PreparedCode::LabelsIn(int first, int last) const {
    std::vector<std::string> names;
    for (const auto& [name, at] : labels_) {
        auto line = std::lower_bound(at.begin(), at.end(), first);
        if (line != at.end() && *line < last) names.push_back(name);
    }
    return names;
}

bool PreparedCode::HasStatementIn(int first, int last) const {
    return first < last && nextNonEmpty_[static_cast<size_t>(first)] < last;
}

std::string PreparedCode::JoinLines(int first, int last) const {
    std::string body;
    for (int k = first; k < last; ++k) {
        body += Line(k).text;
        body += gamefile::kCrLf;
    }
    return body;
}

size_t PreparedCode::Bytes() const {
    return sizeof(*this) + text_.capacity() +
           lines_.size() * (sizeof(CodeLine) + sizeof(int) + kBytesPerLine);
}

std::shared_ptr<const PreparedCode> PreparedCodeOf(LanguageState& in, std::string_view code) {
    if (std::shared_ptr<const PreparedCode> found = in.preparedCode.Find(code)) return found;
    auto prepared = std::make_shared<const PreparedCode>(code);
    in.preparedCode.Insert(code, prepared, prepared->Bytes());
    return prepared;
}

std::shared_ptr<const PreparedLine> PreparedLineOf(LanguageState& in, std::string_view text) {
    if (std::shared_ptr<const PreparedLine> found = in.preparedLines.Find(text)) return found;
    // The prepared line points into its own copy of the text.
    struct Owned {
        std::string text;
        std::unique_ptr<PreparedLine> line;
    };
    auto owned = std::make_shared<Owned>();
    owned->text = text;
    owned->line = PrepareLine(owned->text);
    std::shared_ptr<const PreparedLine> prepared(owned, owned->line.get());
    in.preparedLines.Insert(text, prepared, kBytesPerLine * (prepared->steps.size() + 1));
    return prepared;
}

} // namespace orb
