// Everything a window does for the engine. The engine owns the game's state;
// a front end shows it and answers the engine's questions. Every text crossing
// this interface is Windows-1251, as inside the engine; file paths are native.
#pragma once

#include <string>

namespace orb {

enum class MessageIcon { Information, Error, Question };

class Frontend {
public:
    virtual ~Frontend() = default;

    // A modal message box with one OK button. While it is open the front end
    // keeps processing events, so game code may run nested inside the call.
    virtual void ShowMessage(const std::string& text, const std::string& title,
                             MessageIcon icon) = 0;

    // The report of a script error (error icon, its own title): `report` is the
    // full three-line text, `code` the error number.
    virtual void ShowScriptError(int code, const std::string& report) = 0;
};

} // namespace orb
