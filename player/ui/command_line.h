// The command line: an editable combo box whose list is the history of what
// was entered. Enter (or the "OK" button) submits; other keys complete the
// typed text from the history when auto-completion is on.
#pragma once

#include <QComboBox>

namespace orb::ui {

class CommandLine : public QComboBox {
    Q_OBJECT
public:
    explicit CommandLine(QWidget* parent = nullptr);

    void SetAutoInsert(bool on) { autoInsert_ = on; }
    // Sets the text without counting as typing.
    void ShowText(const QString& text);
    // Enter: remembers the text in the history (once, case ignored) and
    // asks for it to be run. Nothing happens for a blank text.
    void Submit();

signals:
    // The player has changed the text.
    void Edited(const QString& text);
    // Run the text now in the line.
    void Submitted();

protected:
    // The combo box keeps the keyboard focus and hands the keys on to its
    // line edit itself, so the keys are seen here, not at the line edit.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Complete();

    bool autoInsert_ = true;
};

} // namespace orb::ui
