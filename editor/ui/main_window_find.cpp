// The main window's find and replace: "Начать" of the find window, the list
// of every occurrence, and the replacements, each one step of the history.
#include "editor/ui/code_edit.h"
#include "editor/ui/declarations_window.h"
#include "editor/ui/edit_commands.h"
#include "editor/ui/find_window.h"
#include "editor/ui/location_window.h"
#include "editor/ui/main_window.h"
#include "editor/ui/qt_text.h"
#include "editor/ui/regex_matcher.h"
#include "editor/ui/swap_list.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

namespace kiln::ui {
namespace {

// Rows beyond these are counted but not listed: a list of a hundred
// thousand rows helps nobody and takes seconds to fill.
constexpr size_t kMaxListedOccurrences = 10000;

// Selects the text found at a byte offset of a field in its box: the box
// holds one "\n" where the field holds CR LF.
void SelectFound(CodeEdit* box, const std::string& field, size_t offset, size_t length) {
    // Each CR LF before the occurrence is one character shorter in the box. Example: in the field
    // "ab\r\ncd", "cd" sits at byte offset 4; one break comes before it, so it starts at position
    // 3 in the box's "ab\ncd".
    size_t lineBreaks = 0;
    for (size_t at = field.find("\r\n"); at != std::string::npos && at < offset;
         at = field.find("\r\n", at + 2)) {
        ++lineBreaks;
    }
    // Each break inside the occurrence shortens the selection by one. Example: "b\r\nc" at offset
    // 1 with length 4 becomes a selection of 3 characters.
    size_t inside = 0; // line breaks within the occurrence
    for (size_t at = field.find("\r\n", offset); at != std::string::npos && at < offset + length;
         at = field.find("\r\n", at + 2)) {
        ++inside;
    }
    int start = static_cast<int>(offset - lineBreaks);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(length - inside), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    box->setFocus();
}

} // namespace

FindWindow* MainWindow::Finder() {
    // The find window is created on first use. QPointer goes null once the window is destroyed, so
    // the next call creates it again and repeats the connections.
    if (!frmFind_) {
        frmFind_ = new FindWindow(this);
        connect(frmFind_, &FindWindow::Search, this, &MainWindow::Find);
        connect(frmFind_, &FindWindow::FindAllRequested, this, [this] { ListFound(0); });
        connect(frmFind_, &FindWindow::ReplaceRequested, this, &MainWindow::ReplaceFound);
        connect(frmFind_, &FindWindow::ReplaceAllRequested, this, &MainWindow::ReplaceAllFound);
        connect(frmFind_, &FindWindow::ResultOpened, this, &MainWindow::OpenFound);
    }
    return frmFind_;
}

void MainWindow::ShowFind() {
    FindWindow* finder = Finder();
    finder->show();
    finder->raise();
    // The keys go to the search text, ready to be typed over.
    finder->activateWindow();
    finder->Text()->setFocus();
    finder->Text()->selectAll();
}

std::unique_ptr<TextMatcher> MainWindow::Matcher() {
    FindWindow* finder = Finder();
    QString text = finder->Text()->text();
    // An empty search text yields no matcher, and ListFound then clears the list.
    if (text.isEmpty()) return nullptr;
    if (!finder->RegularExpression()) {
        // The plain matcher works on std::string texts converted with FromQt, while the regex
        // matcher keeps the QString texts.
        return std::make_unique<PlainMatcher>(FromQt(text), FromQt(finder->ReplaceText()->text()),
                                              finder->Options());
    }
    auto regex =
        std::make_unique<RegexMatcher>(text, finder->ReplaceText()->text(), finder->Options());
    if (!regex->Error().isEmpty()) {
        // A pattern error is shown in the find window's status and no search is made.
        finder->SetStatus(tr("Ошибка в регулярном выражении: %1").arg(regex->Error()));
        return nullptr;
    }
    return regex;
}

void MainWindow::Find(const QString& text, FindOrigin origin) {
    if (text.isEmpty()) return;
    std::unique_ptr<TextMatcher> matcher = Matcher();
    if (!matcher) return;
    std::optional<FindHit> hit =
        FindText(document_, *matcher, SelectedEntry(), origin, Finder()->Scope());
    if (!hit) return;
    LocationId id = document_.IdAt(hit->entry);
    // The FoundText starts as a description hit. Visit changes only the field, while both action
    // cases point at the slot's reaction, with caption telling ShowFound whether the hit is in the
    // action's name.
    FoundText found{{TextField::Description, id}, false, 0, {hit->offset, hit->length, {}}};
    switch (hit->kind) {
    case FindKind::Description:
        break;
    case FindKind::Visit:
        found.place.field = TextField::Visit;
        break;
    case FindKind::ActionName:
    case FindKind::ActionCode:
        found.place = {TextField::Reaction, id, hit->slot};
        found.caption = hit->kind == FindKind::ActionName;
        break;
    }
    ShowFound(found);
}

void MainWindow::ShowFound(const FoundText& found) {
    // Occurrences in the declarations open the declarations window rather than a location window.
    if (found.place.field == TextField::Declarations) {
        DeclarationsWindow* window = ShowDeclarations();
        SelectFound(window->Box(), document_.Declarations(), found.match.offset,
                    found.match.length);
        return;
    }
    // The location is found by its id, so a list reordered since the search still resolves; a
    // deleted location gives kNoIndex and nothing is shown.
    int entry = document_.IndexOf(found.place.location);
    if (entry == kNoIndex) return;
    lstLocs_->setCurrentRow(entry);
    LocationWindow* window = OpenLocationWindow(entry);
    if (!window) return;
    const std::string& text = document_.Text(found.place);
    switch (found.place.field) {
    case TextField::Description:
        SelectFound(window->Description(), text, found.match.offset, found.match.length);
        break;
    case TextField::Visit:
        SelectFound(window->Visit(), text, found.match.offset, found.match.length);
        break;
    case TextField::Reaction:
    // Declarations is handled above; it is listed here beside Reaction so the switch covers every
    // field.
    case TextField::Declarations:
        window->SelectAction(found.place.slot);
        // For a hit in an action's name, selecting the action and focusing the list is enough; the
        // reaction box is left alone.
        if (found.caption) {
            window->Actions()->setFocus();
        } else {
            SelectFound(window->Reaction(), text, found.match.offset, found.match.length);
        }
        break;
    }
}

bool MainWindow::ListFound(size_t current) {
    FindWindow* finder = Finder();
    std::unique_ptr<TextMatcher> matcher = Matcher();
    // found_ is cleared first, so a failed matcher leaves no stale occurrences, and the window
    // gets an empty list with no row selected.
    found_.clear();
    if (!matcher) {
        finder->ShowResults({}, -1);
        return false;
    }
    found_ = FindAll(document_, *matcher, finder->Scope());
    QStringList rows;
    // found_ keeps every occurrence, but only the first 10000 become rows; their indexes match
    // found_, so a row still maps to the occurrence at the same index.
    for (size_t i = 0; i < found_.size() && i < kMaxListedOccurrences; ++i) {
        rows.append(QStringLiteral("%1: %2").arg(ToQt(FoundPlaceText(document_, found_[i])),
                                                 ToQt(FoundLineText(document_, found_[i]))));
    }
    // A current index past the end, for example 0 when nothing is found, selects no row.
    finder->ShowResults(rows, current < found_.size() ? static_cast<int>(current) : -1);
    QString status =
        found_.empty() ? tr("Ничего не найдено.") : tr("Найдено: %1.").arg(found_.size());
    // Example: with 12000 occurrences the status reads "Найдено: 12000." followed by " Показаны
    // первые 10000."
    if (found_.size() > kMaxListedOccurrences)
        status += tr(" Показаны первые %1.").arg(kMaxListedOccurrences);
    finder->SetStatus(status);
    return true;
}

void MainWindow::OpenFound(int row) {
    if (row < 0 || static_cast<size_t>(row) >= found_.size()) return;
    // The list may be older than the last edits: the occurrence is looked up
    // anew, and only the one still there is opened.
    FoundText wanted = found_[static_cast<size_t>(row)];
    // The list is built anew, so found_ matches the document; false means there is nothing to
    // search for.
    if (!ListFound(0)) return;
    auto same = std::find(found_.begin(), found_.end(), wanted);
    // If the exact occurrence is gone, NextHitAfter gives the one following it; an index at or
    // past the end means nothing is left to open.
    size_t at = same != found_.end() ? static_cast<size_t>(same - found_.begin())
                                     : NextHitAfter(document_, found_, wanted);
    if (at >= found_.size()) return;
    Finder()->Results()->setCurrentRow(static_cast<int>(at));
    ShowFound(found_[at]);
    // The author goes on in the text: the editor's window takes the keys.
    activateWindow();
}

QString MainWindow::Replace(const std::vector<FoundText>& occurrences, const QString& what) {
    // The rewritten texts are gathered as children of one QUndoCommand, so a single undo brings
    // back every replaced text.
    ReplaceResult result = ReplaceAll(document_, occurrences);
    std::vector<Rewrite> rewrites;
    for (ReplacedText& text : result.texts)
        rewrites.push_back({text.place, text.caption, std::move(text.text)});
    // When no text changed, no step is pushed, but the count is still reported.
    if (!rewrites.empty()) {
        auto* step = new QUndoCommand(what);
        AddRewrites(document_, rewrites, step);
        history_.push(step);
    }
    QString status = tr("Заменено: %1.").arg(result.replaced);
    if (result.captionsKept > 0) {
        status += QStringLiteral(" Названий действий оставлено как были: %1 (название стало бы "
                                 "пустым или повторило бы другое).")
                      .arg(result.captionsKept);
    }
    return status;
}

void MainWindow::ReplaceFound() {
    FindWindow* finder = Finder();
    // The selected occurrence is saved before ListFound rebuilds found_.
    int row = finder->Results()->currentRow();
    std::optional<FoundText> current;
    if (row >= 0 && static_cast<size_t>(row) < found_.size())
        current = found_[static_cast<size_t>(row)];
    if (!ListFound(0)) return;
    // A press with no selection, or with a selection that no longer matches, only shows the next
    // occurrence; the press after that replaces it.
    auto same = current ? std::find(found_.begin(), found_.end(), *current) : found_.end();
    if (same == found_.end()) {
        // Nothing chosen yet, or it is gone: show the occurrence to replace
        // next, and replace it at the next press.
        size_t next = current ? NextHitAfter(document_, found_, *current) : 0;
        // With nothing after the old position, the search wraps to the first occurrence.
        if (next >= found_.size()) next = 0;
        if (next < found_.size()) {
            finder->Results()->setCurrentRow(static_cast<int>(next));
            ShowFound(found_[next]);
        }
        return;
    }
    FoundText replaced = *same;
    QString status = Replace({replaced}, tr("замена текста"));
    // The list is rebuilt after the replacement because the offsets after it have moved; the
    // occurrence that follows the replaced one is shown next.
    ListFound(0);
    size_t next = NextHitAfter(document_, found_, replaced);
    if (next < found_.size()) {
        finder->Results()->setCurrentRow(static_cast<int>(next));
        ShowFound(found_[next]);
    }
    // The status is set last because ListFound overwrote it with its own count.
    finder->SetStatus(status);
}

void MainWindow::ReplaceAllFound() {
    // Replace All uses the whole of found_, so occurrences beyond the listed 10000 are replaced
    // too.
    if (!ListFound(0) || found_.empty()) return;
    QString status = Replace(found_, tr("замена всех вхождений"));
    ListFound(0);
    Finder()->SetStatus(status);
}

} // namespace kiln::ui
