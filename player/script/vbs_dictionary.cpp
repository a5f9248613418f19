// Scripting.Dictionary: items under unique keys, in the order they were
// added. Keys compare as the values they are (1 and "1" differ), texts by
// their characters or, with CompareMode 1, ignoring letter case.
#include "gamefile/cp1251.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"
#include "player/script/vbs_objects.h"

#include <unordered_map>

namespace orb::vbs {
namespace {

class Dictionary : public Object {
public:
    std::string ClassName() const override { return "Dictionary"; }

    Variant Call(const std::string& member, Arguments& a) override {
        if (member == "item" || member.empty()) return Item(Argument(a, 0, 1));
        if (member == "count") return Variant::Long(static_cast<int32_t>(keys_.size()));
        if (member == "exists") return Variant::Boolean(index_.count(KeyOf(Argument(a, 0, 1))) > 0);
        if (member == "keys") return Variant::Array(ArrayData::Of(keys_));
        if (member == "items") return Variant::Array(ArrayData::Of(items_));
        if (member == "comparemode") return Variant::Long(textCompare_ ? 1 : 0);
        if (member == "add") {
            Add(Argument(a, 0, 2), Argument(a, 1, 2));
            return {};
        }
        if (member == "remove") {
            Remove(Argument(a, 0, 1));
            return {};
        }
        if (member == "removeall") {
            keys_.clear(), items_.clear(), index_.clear();
            return {};
        }
        Fail(kNoSuchMember);
    }

    void Let(const std::string& member, Arguments& a, const Variant& value) override {
        if (member == "item" || member.empty()) {
            Slot(Argument(a, 0, 1)) = value;
        } else if (member == "key") {
            Rename(Argument(a, 0, 1), value);
        } else if (member == "comparemode") {
            int32_t mode = ToLong(value);
            if (!keys_.empty() || mode < 0 || mode > 2) Fail(kInvalidCall);
            textCompare_ = mode != 0;
        } else {
            Fail(kNoSuchMember);
        }
    }

    std::optional<std::vector<Variant>> Items() override { return keys_; }
    std::vector<Variant> TakeContents() override {
        std::vector<Variant> taken = std::move(items_);
        taken.insert(taken.end(), keys_.begin(), keys_.end());
        keys_.clear(), items_.clear(), index_.clear();
        return taken;
    }

private:
    static const Variant& Argument(const Arguments& a, size_t i, size_t count) {
        if (a.size() != count) Fail(kArgumentCount);
        return a[i];
    }

    // The identity of a key: its kind and its value.
    std::string KeyOf(const Variant& key) const {
        if (key.IsArray()) Fail(kTypeMismatch);
        if (key.IsObject()) {
            return "o" + std::to_string(reinterpret_cast<std::uintptr_t>(key.object().get()));
        }
        if (key.IsString())
            return "s" + (textCompare_ ? gamefile::LowerCase(key.string()) : key.string());
        if (key.IsEmpty()) return "e";
        if (key.IsNull()) return "z";
        return "n" + FormatDouble(ToDouble(key), 17, *FindLocale(kEnglishLocale));
    }

    Variant& Slot(const Variant& key) {
        std::string id = KeyOf(key);
        if (auto it = index_.find(id); it != index_.end()) return items_[it->second];
        if (keys_.size() >= kMaxArrayElements) Fail(kOutOfMemory);
        index_.emplace(id, keys_.size());
        keys_.push_back(key);
        items_.emplace_back();
        return items_.back();
    }

    // Reading an item of a missing key adds that key.
    Variant Item(const Variant& key) { return Slot(key); }

    void Add(const Variant& key, const Variant& item) {
        if (index_.count(KeyOf(key))) Fail(kKeyExists);
        Slot(key) = item;
    }

    void Remove(const Variant& key) {
        auto it = index_.find(KeyOf(key));
        if (it == index_.end()) Fail(kElementNotFound);
        size_t at = it->second;
        keys_.erase(keys_.begin() + static_cast<long>(at));
        items_.erase(items_.begin() + static_cast<long>(at));
        Reindex();
    }

    void Rename(const Variant& key, const Variant& renamed) {
        auto it = index_.find(KeyOf(key));
        if (it == index_.end()) Fail(kElementNotFound);
        if (index_.count(KeyOf(renamed))) Fail(kKeyExists);
        keys_[it->second] = renamed;
        Reindex();
    }

    void Reindex() {
        index_.clear();
        for (size_t i = 0; i < keys_.size(); ++i)
            index_.emplace(KeyOf(keys_[i]), i);
    }

    std::vector<Variant> keys_;
    std::vector<Variant> items_;
    std::unordered_map<std::string, size_t> index_;
    bool textCompare_ = false;
};

} // namespace

std::shared_ptr<Object> MakeDictionary(Interpreter& in) {
    return in.Adopt(std::make_unique<Dictionary>());
}

std::shared_ptr<Object> MakeBuiltinObject(Interpreter& in, const std::string& name, bool viaNew) {
    if (viaNew) return name == "regexp" ? MakeRegExp(in) : nullptr;
    if (name == "scripting.dictionary") return MakeDictionary(in);
    if (name == "vbscript.regexp") return MakeRegExp(in);
    return nullptr;
}

} // namespace orb::vbs
