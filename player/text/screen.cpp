/*
 * Prints the game's state to a stream in increments: each pane either continues from where it was
 * last shown or is printed whole again, and the action and object lists are printed only when
 * their revisions change. Show(true) draws everything for the first display; Show(false) after
 * each step adds only the changes.
 */
#include "player/text/screen.h"

#include "player/text/terminal_frontend.h"

#include <string>

namespace orb {

void Screen::Show(bool everything) {
    ShowPane(world_.mainPane, main_, everything, "");
    ShowPane(world_.extraPane, extra_, everything, "│ ");
    if (everything || world_.actions.revision != actionsRevision_ ||
        world_.objects.revision != objectsRevision_) {
        ShowLists();
    }
}

void Screen::ShowPane(const Pane& pane, Shown& shown, bool everything, std::string_view margin) {
    // A pane is reprinted when asked, when its generation changed or when its text shrank;
    // otherwise only the tail is printed, so with 40 characters shown and 55 now, characters 40 to
    // 54 follow.
    bool replaced =
        everything || pane.Generation() != shown.generation || pane.Text().size() < shown.length;
    size_t from = replaced ? 0 : shown.length;
    // The extra pane is set apart by a blank line, the main pane by a separator.
    if (replaced && !margin.empty() && !pane.Text().empty()) out_ << "\n";
    if (replaced && margin.empty()) out_ << "\n════════════════════════════════\n";
    std::string text = ForTerminal(std::string_view(pane.Text()).substr(from));
    if (!text.empty()) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // Every line gets the margin, so each line of the extra pane starts with "│ ".
            out_ << margin << text.substr(start, end - start)
                 << (end == std::string::npos ? "" : "\n");
            if (end == std::string::npos) break;
            start = end + 1;
        }
        if (text.back() != '\n') out_ << "\n";
    }
    // The length recorded is that of the pane's own text, not of the converted text.
    shown = {pane.Generation(), pane.Text().size()};
}

void Screen::ShowLists() {
    out_ << "\n";
    for (int i = 0; i < world_.actions.Count(); ++i) {
        out_ << "  " << i + 1 << ". "
             << ForTerminal(world_.actions.captions[static_cast<size_t>(i)]) << "\n";
    }
    if (world_.objects.Count() > 0) {
        out_ << "Предметы:";
        for (int i = 0; i < world_.objects.Count(); ++i) {
            // The selected object is bracketed, as in "Предметы: 1) ..., [2) ...]".
            bool selected = i == world_.objects.selected;
            out_ << (i == 0 ? " " : ", ") << (selected ? "[" : "") << i + 1 << ") "
                 << ForTerminal(world_.objects.items[static_cast<size_t>(i)])
                 << (selected ? "]" : "");
        }
        out_ << "\n";
    }
    actionsRevision_ = world_.actions.revision;
    objectsRevision_ = world_.objects.revision;
}

} // namespace orb
