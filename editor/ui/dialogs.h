// The editor's modal dialogs: message boxes, questions, input boxes and file
// dialogs. Each runs its own event loop; tests answer them by finding the
// active modal widget.
#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

namespace kiln::ui {

class Dialogs {
public:
    explicit Dialogs(QWidget* parent) : parent_(parent) {}

    void Message(const QString& text, const QString& title, QMessageBox::Icon icon);
    // nullopt on Cancel.
    std::optional<QString> AskText(const QString& prompt, const QString& title,
                                   const QString& initial);
    // Yes, No or Cancel, Yes being the default.
    QMessageBox::StandardButton AskYesNoCancel(const QString& text, const QString& title);
    // Yes or No, No being the default.
    bool AskYesNo(const QString& text, const QString& title);
    // File dialogs starting in the current folder; an empty path on Cancel.
    QString AskOpenFile(const QString& title, const QString& filter);
    QString AskSaveFile(const QString& title, const QString& filter);

private:
    QWidget* parent_;
};

} // namespace kiln::ui
