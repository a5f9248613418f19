#include "player/world/pane.h"

namespace orb {

void Pane::Append(std::string_view text, bool moveCaretToEnd) {
    if (text_.size() + text.size() <= kMaxPaneLength) {
        text_.append(text);
    } else {
        std::string joined = text_ + std::string(text);
        Replace(joined.substr(joined.size() - kMaxPaneLength / 2));
    }
    caretAtEnd_ = moveCaretToEnd;
}

// A text over the cap keeps its end, as appending would have left it.
void Pane::Replace(std::string text) {
    if (text.size() > kMaxPaneLength) text.erase(0, text.size() - kMaxPaneLength / 2);
    text_ = std::move(text);
    ++generation_;
    caretAtEnd_ = false;
}

} // namespace orb
