// The document's front end made of the editor's windows: dialogs for the
// questions, the status label for progress and success.
#pragma once

#include "editor/document/editor_frontend.h"

class QLabel;

namespace kiln::ui {

class Dialogs;

class WindowFrontend : public EditorFrontend {
public:
    WindowFrontend(Dialogs& dialogs, QLabel& status) : dialogs_(dialogs), status_(status) {}

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::filesystem::path> AskSaveFile(const std::string& title,
                                                     const std::string& filter) override;
    void ShowStatus(const std::string& text) override;
    void Repaint() override;

private:
    Dialogs& dialogs_;
    QLabel& status_;
};

} // namespace kiln::ui
