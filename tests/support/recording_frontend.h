// A front end for tests: dialogs are answered from queues (see
// ScriptedFrontend) and every event is kept, with helpers to read them.
#pragma once

#include "player/text/scripted_frontend.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class RecordingFrontend : public orb::ScriptedFrontend {
public:
    struct Message {
        std::string text;  // UTF-8
        std::string title; // UTF-8
        orb::MessageIcon icon;
    };

    RecordingFrontend();

    std::vector<orb::JsonObject> events;
    // Called at every heartbeat of running code.
    std::function<void()> onHeartbeat;
    void Heartbeat() override {
        if (onHeartbeat) onHeartbeat();
    }

    // Message boxes other than script errors.
    std::vector<Message> Messages() const;
    // The numbers of the script errors reported, taken out of the record.
    std::vector<int> TakeErrors();
    // The full reports of the script errors (UTF-8).
    std::vector<std::string> ErrorReports() const;
    // Events of one type, as "field=value" texts joined by "; ".
    std::vector<std::string> Describe(std::string_view type) const;
    void Clear() { events.clear(); }
};

} // namespace testing_support
