// Prepared forms of texts (code texts, statement lines, expressions) kept by
// the text's content: running the same text again finds its form instead of
// preparing it anew. A text whose content differs (an action added again with
// other code, another game file) is simply another entry, so nothing can go
// stale. The memory is bounded: past the budget, the forms used least
// recently are dropped; a running text keeps its own form alive meanwhile.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orb {

template <class Form>
class TextCache {
public:
    // `budget`: bytes of texts and forms kept at most; `longest`: the longest
    // text kept (a text too long for it is prepared for one use, without
    // even a lookup, so that a huge text costs nothing but its own work).
    TextCache(size_t budget, size_t longest) : budget_(budget), longest_(longest) {}

    bool Keeps(std::string_view text) const { return text.size() <= longest_; }

    // The form of a text, or nullptr.
    std::shared_ptr<const Form> Find(std::string_view text) {
        if (!Keeps(text)) return nullptr;
        auto it = byText_.find(text);
        if (it == byText_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second); // now the most recent
        return it->second->form;
    }

    // Keeps a form; `formBytes` estimates what it holds besides the text.
    void Insert(std::string_view text, std::shared_ptr<const Form> form, size_t formBytes) {
        if (!Keeps(text) || byText_.contains(text)) return;
        entries_.push_front({std::string(text), std::move(form), text.size() + formBytes});
        byText_.emplace(entries_.front().text, entries_.begin());
        bytes_ += entries_.front().bytes;
        while (bytes_ > budget_ && entries_.size() > 1) {
            bytes_ -= entries_.back().bytes;
            byText_.erase(entries_.back().text);
            entries_.pop_back();
        }
    }

    void Clear() {
        byText_.clear();
        entries_.clear();
        bytes_ = 0;
    }
    size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const Form> form;
        size_t bytes = 0;
    };

    size_t budget_;
    size_t longest_;
    size_t bytes_ = 0;
    std::list<Entry> entries_; // the most recently used first
    // Views of the entries' own texts, which never move.
    std::unordered_map<std::string_view, typename std::list<Entry>::iterator> byText_;
};

} // namespace orb
