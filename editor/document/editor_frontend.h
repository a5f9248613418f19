// Everything the editor's document code asks of a window system: message
// boxes, questions, input boxes and the status label. The windows implement
// it with dialogs, the `kiln` command line on the terminal, tests with a
// scripted fake. Texts crossing it are Windows-1251, as in the document.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kiln {

enum class MessageIcon { Information, Error, Question };

enum class Answer { Yes, No, Cancel };

class EditorFrontend {
public:
    virtual ~EditorFrontend() = default;

    // A modal message box with one OK button.
    virtual void ShowMessage(const std::string& text, const std::string& title,
                             MessageIcon icon) = 0;

    // A single-line input box; nullopt when the user cancels.
    virtual std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                               const std::string& initial) = 0;

    // A question with the question icon and the buttons Yes, No and Cancel.
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& title) = 0;

    // A question with the question icon and the buttons Yes and No, No being
    // the default; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;

    // The file dialog of a save: the path chosen, nullopt when the user
    // cancels. `filter` names the files shown with their pattern, as
    // "Файлы игр (*.gam)". The dialog itself never asks about replacing a
    // file: the caller does.
    virtual std::optional<std::filesystem::path> AskSaveFile(const std::string& title,
                                                             const std::string& filter) = 0;

    // The text of the status label.
    virtual void ShowStatus(const std::string& text) = 0;

    // Paints pending changes now: long loops hold the window thread, so the
    // progress in the status label shows only when painted explicitly.
    virtual void Repaint() = 0;
};

} // namespace kiln
