// The about dialog "О программе". A double click on the program's name wakes
// a hidden button that tells a secret when pressed with Shift, Ctrl and Alt
// held.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orb::ui {

class Dialogs;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(Dialogs& dialogs, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Close();

    Dialogs& dialogs_;
    QLabel* lblName_;
    QPushButton* cmdSecret_;
};

} // namespace orb::ui
