// A front end for tests: it records what the engine shows, as UTF-8 lines.
#pragma once

#include "player/runtime/frontend.h"

#include <string>
#include <vector>

namespace testing_support {

class RecordingFrontend : public orb::Frontend {
public:
    struct Message {
        std::string text;  // UTF-8
        std::string title; // UTF-8
        orb::MessageIcon icon;
    };

    void ShowMessage(const std::string& text, const std::string& title,
                     orb::MessageIcon icon) override;
    void ShowScriptError(int code, const std::string& report) override;

    std::vector<Message> messages;
    std::vector<int> errorCodes;
    std::vector<std::string> errorReports; // UTF-8
};

} // namespace testing_support
