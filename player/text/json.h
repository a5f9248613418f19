// A small JSON writer for orb-text's machine mode: flat objects whose values
// are null, booleans, integers, texts or lists of texts. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orb {

using JsonValue =
    std::variant<std::nullptr_t, bool, int64_t, std::string, std::vector<std::string>>;

class JsonObject {
public:
    explicit JsonObject(std::string_view type) { Set("type", std::string(type)); }

    JsonObject& Set(std::string_view key, JsonValue value);
    // A Windows-1251 text of the engine, stored as UTF-8.
    JsonObject& SetText(std::string_view key, std::string_view cp1251);

    const JsonValue* Find(std::string_view key) const;
    const std::vector<std::pair<std::string, JsonValue>>& Fields() const { return fields_; }
    std::string Type() const;
    std::string Serialize() const;

private:
    std::vector<std::pair<std::string, JsonValue>> fields_;
};

// A JSON string literal of a UTF-8 text, quotes included.
std::string JsonQuote(std::string_view utf8);
// A value as JSON text.
std::string JsonValueText(const JsonValue& value);

} // namespace orb
