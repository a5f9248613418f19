// The front end of orb-text on a terminal: message boxes are printed.
#pragma once

#include "player/runtime/frontend.h"

#include <ostream>

namespace orb {

class TerminalFrontend : public Frontend {
public:
    explicit TerminalFrontend(std::ostream& out) : out_(out) {}

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    void ShowScriptError(int code, const std::string& report) override;

private:
    std::ostream& out_;
};

} // namespace orb
