// "Запуск квеста с локации": what a test run from the selected location
// starts with. The state comes from a saved game, from code the author keeps
// with the game (variables, objects), or both: the saved game first, then
// the code, then the location is entered.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace kiln::ui {

class Dialogs;

class TestStartDialog : public QDialog {
    Q_OBJECT
public:
    TestStartDialog(const QString& location, Dialogs& dialogs, QWidget* parent = nullptr);

    // The saved game chosen; empty for none.
    QString SavedGame() const;
    void SetSavedGame(const QString& path);
    QString Preset() const;
    void SetPreset(const QString& code);

private:
    void Browse();

    Dialogs& dialogs_;
    QCheckBox* chkSaved_;
    QLineEdit* txtSaved_;
    QPlainTextEdit* txtPreset_;
};

} // namespace kiln::ui
