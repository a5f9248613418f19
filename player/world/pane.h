// A text pane of the main window. The engine holds the text; a window shows
// it. A view that has shown a pane's generation can follow it cheaply: while
// the generation stays the same the text has only grown at its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb {

// A pane keeps at most this much text; beyond it the oldest half is dropped,
// so a game that prints without end cannot exhaust memory.
inline constexpr size_t kMaxPaneLength = 32u << 20;

class Pane {
public:
    const std::string& Text() const { return text_; }
    uint64_t Generation() const { return generation_; }
    // Where the caret stands after the last change: at the end (the pane
    // scrolled to its end) or at the start (the beginning shown).
    bool CaretAtEnd() const { return caretAtEnd_; }

    void Append(std::string_view text, bool moveCaretToEnd);
    void Replace(std::string text);
    void Clear() { Replace({}); }

private:
    std::string text_;
    uint64_t generation_ = 0;
    bool caretAtEnd_ = false;
};

} // namespace orb
