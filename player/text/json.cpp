#include "player/text/json.h"

#include "gamefile/cp1251.h"

#include <cstdio>

namespace orb {

JsonObject& JsonObject::Set(std::string_view key, JsonValue value) {
    for (auto& [k, v] : fields_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    fields_.emplace_back(std::string(key), std::move(value));
    return *this;
}

JsonObject& JsonObject::SetText(std::string_view key, std::string_view cp1251) {
    return Set(key, gamefile::Utf8FromCp1251(cp1251));
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    for (const auto& [k, v] : fields_) {
        if (k == key) return &v;
    }
    return nullptr;
}

std::string JsonObject::Type() const {
    return std::get<std::string>(fields_.front().second);
}

std::string JsonQuote(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string JsonValueText(const JsonValue& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) return "null";
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    if (auto* s = std::get_if<std::string>(&value)) return JsonQuote(*s);
    std::string out = "[";
    const auto& list = std::get<std::vector<std::string>>(value);
    for (size_t k = 0; k < list.size(); ++k)
        out += (k > 0 ? "," : "") + JsonQuote(list[k]);
    return out + "]";
}

std::string JsonObject::Serialize() const {
    std::string out = "{";
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) out += ",";
        out += JsonQuote(fields_[i].first) + ":" + JsonValueText(fields_[i].second);
    }
    return out + "}";
}

} // namespace orb
