// The modal dialogs both programs show: message and input boxes, file
// dialogs, Yes/No (and Yes/No/Cancel) questions and the colour dialog. Each runs its own event
// loop, so timers and further clicks go on while it is open. Tests answer them
// by finding the active modal widget by its object name.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

namespace qt_common {

class Dialogs {
public:
    explicit Dialogs(QWidget* parent) : parent_(parent) {}
    virtual ~Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    virtual void Message(const QString& text, const QString& title, QMessageBox::Icon icon);
    // nullopt on Cancel.
    virtual std::optional<QString> AskText(const QString& prompt, const QString& title,
                                           const QString& initial);
    // File dialogs starting in the current folder; an empty path on Cancel.
    virtual QString AskOpenFile(const QString& title, const QString& filter);
    virtual QString AskSaveFile(const QString& title, const QString& filter);
    // A save dialog offering a choice of filters, the first one chosen at
    // first; `chosen` gets the filter chosen.
    virtual QString AskSaveFileAs(const QString& title, const QStringList& filters,
                                  QString& chosen);
    // Yes or No, No being the default.
    virtual bool AskYesNo(const QString& text, const QString& title);
    // Yes, No or Cancel, Yes being the default and Escape meaning Cancel.
    virtual QMessageBox::StandardButton AskYesNoCancel(const QString& text, const QString& title);
    // The colour dialog over `owner`, starting at `initial`; nullopt on
    // Cancel. Its custom colours stay for the rest of the run.
    virtual std::optional<QColor> AskColor(const QColor& initial, QWidget* owner);

protected:
    // The window the dialogs belong to.
    QWidget* Parent() const { return parent_; }

private:
    QWidget* parent_;
};

} // namespace qt_common
