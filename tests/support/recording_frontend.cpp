/*
 * Keeps every event the scripted front end emits as a JSON object in `events`, and gives views
 * over that record: message boxes as text, title and icon, script-error codes or reports, and
 * one-line dumps of any event type. The constructor hands ScriptedFrontend a callback that appends
 * to `events`, so each view sees only events already recorded. TakeErrors removes what it reads,
 * and the other views leave the record as it is.
 */
#include "support/recording_frontend.h"

namespace testing_support {
namespace {

std::string Text(const orb::JsonObject& event, std::string_view key) {
    const orb::JsonValue* value = event.Find(key);
    // A missing key gives an empty string; a key holding a value that is not a string makes
    // std::get throw std::bad_variant_access.
    return value ? std::get<std::string>(*value) : std::string();
}

std::string ValueText(const orb::JsonValue& value) {
    if (std::holds_alternative<std::nullptr_t>(value)) return "null";
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* n = std::get_if<int64_t>(&value)) return std::to_string(*n);
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    // Any other value is read as a string list and joined with "|" inside brackets, e.g. {"a",
    // "b"} gives "[a|b]".
    std::string list;
    for (const std::string& item : std::get<std::vector<std::string>>(value)) {
        list += (list.empty() ? "" : "|") + item;
    }
    return "[" + list + "]";
}

} // namespace

RecordingFrontend::RecordingFrontend()
    : ScriptedFrontend([this](const orb::JsonObject& event) { events.push_back(event); }) {
    SetSleeping(false);
}

std::vector<RecordingFrontend::Message> RecordingFrontend::Messages() const {
    std::vector<Message> messages;
    for (const orb::JsonObject& event : events) {
        if (event.Type() != "message") continue;
        std::string icon = Text(event, "icon");
        // Any icon other than "error" or "question", a missing one included, counts as
        // Information.
        orb::MessageIcon kind = icon == "error"      ? orb::MessageIcon::Error
                                : icon == "question" ? orb::MessageIcon::Question
                                                     : orb::MessageIcon::Information;
        messages.push_back({Text(event, "text"), Text(event, "title"), kind});
    }
    return messages;
}

std::vector<int> RecordingFrontend::TakeErrors() {
    std::vector<int> codes;
    std::vector<orb::JsonObject> kept;
    // Script errors are moved out and every other event keeps its place, so later views still see
    // the rest in order.
    for (orb::JsonObject& event : events) {
        if (event.Type() == "script_error") {
            codes.push_back(static_cast<int>(std::get<int64_t>(*event.Find("code"))));
        } else {
            kept.push_back(std::move(event));
        }
    }
    events = std::move(kept);
    return codes;
}

std::vector<std::string> RecordingFrontend::ErrorReports() const {
    std::vector<std::string> reports;
    for (const orb::JsonObject& event : events) {
        if (event.Type() == "script_error") reports.push_back(Text(event, "text"));
    }
    return reports;
}

std::vector<std::string> RecordingFrontend::Describe(std::string_view type) const {
    std::vector<std::string> out;
    for (const orb::JsonObject& event : events) {
        if (event.Type() != type) continue;
        std::string line;
        // Fields come in the order Fields() gives them, with "type" left out, e.g. "text=Hi;
        // code=2".
        for (const auto& [key, value] : event.Fields()) {
            if (key == "type") continue;
            line += (line.empty() ? "" : "; ") + key + "=" + ValueText(value);
        }
        out.push_back(line);
    }
    return out;
}

} // namespace testing_support
