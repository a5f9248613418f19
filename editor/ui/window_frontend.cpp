#include "editor/ui/window_frontend.h"

#include "editor/ui/dialogs.h"
#include "editor/ui/qt_text.h"

#include <QFile>
#include <QLabel>

namespace kiln::ui {

void WindowFrontend::ShowMessage(const std::string& text, const std::string& title,
                                 MessageIcon icon) {
    QMessageBox::Icon shown = icon == MessageIcon::Error         ? QMessageBox::Critical
                              : icon == MessageIcon::Information ? QMessageBox::Information
                                                                 : QMessageBox::Question;
    dialogs_.Message(ToQt(text), ToQt(title), shown);
}

std::optional<std::string> WindowFrontend::AskText(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& initial) {
    std::optional<QString> answer = dialogs_.AskText(ToQt(prompt), ToQt(title), ToQt(initial));
    if (!answer) return std::nullopt;
    return FromQt(*answer);
}

Answer WindowFrontend::AskYesNoCancel(const std::string& text, const std::string& title) {
    switch (dialogs_.AskYesNoCancel(ToQt(text), ToQt(title))) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool WindowFrontend::AskYesNo(const std::string& text, const std::string& title) {
    return dialogs_.AskYesNo(ToQt(text), ToQt(title));
}

std::optional<std::filesystem::path> WindowFrontend::AskSaveFile(const std::string& title,
                                                                 const std::string& filter) {
    QString path = dialogs_.AskSaveFile(ToQt(title), ToQt(filter));
    if (path.isEmpty()) return std::nullopt;
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void WindowFrontend::ShowStatus(const std::string& text) {
    status_.setText(ToQt(text));
}

void WindowFrontend::Repaint() {
    status_.repaint();
}

} // namespace kiln::ui
