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

void Pane::Replace(std::string text) {
    text_ = std::move(text);
    ++generation_;
    caretAtEnd_ = false;
}

} // namespace orb
