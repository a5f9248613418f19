// The options dialog "frmOptions" ("Настройки"): pages of the user's
// settings. Every change takes effect at once; there is no Cancel. Closing
// the dialog only hides it, and it opens again on the page it showed.
#pragma once

#include "player/ui/file_association.h"
#include "player/ui/player_settings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace orb::ui {

class Dialogs;
class NumberBox;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(PlayerSettings& settings, Dialogs& dialogs, QWidget* parent = nullptr);

    // "Настройки...": the controls show the current settings, then the
    // dialog runs modally until it is closed.
    void Open();
    // Shows the current settings in the controls.
    void Fill();

    // Where the file associations go (the user's folders unless a test
    // gives others).
    void SetDesktopFolders(const DesktopFolders& folders) { desktop_ = folders; }

signals:
    // A setting has changed; `skin`: the skin too.
    void Changed(bool skin);

private:
    QWidget* AppearancePage();
    QWidget* MediaPage();
    QWidget* SafetyPage();
    QWidget* AssociationsPage();
    QWidget* OtherPage();
    QCheckBox* Check(const char* name, const QString& caption, bool PlayerSettings::*field,
                     bool inverted = false);
    NumberBox* Number(const char* name, int digits);
    void ShowColors();
    void ChooseColor(int32_t DisplaySettings::*color);
    void LoadSkinFile();
    void Associate(GameOpener opener);

    PlayerSettings& settings_;
    Dialogs& dialogs_;
    DesktopFolders desktop_ = DesktopFolders::User();

    QListWidget* lstPages_ = nullptr;
    QStackedWidget* fraPages_ = nullptr;
    QCheckBox* chkSkins_ = nullptr;
    QPushButton* cmdLoadSkin_ = nullptr;
    QListWidget* lstFonts_ = nullptr;
    NumberBox* txtFontSize_ = nullptr;
    QLabel* picForeColor_ = nullptr;
    QLabel* picBackColor_ = nullptr;
    NumberBox* txtTimeout_ = nullptr;
    NumberBox* txtHistory_ = nullptr;
    // The check boxes and what they show: the setting, and whether checked
    // means false.
    struct CheckBinding {
        QCheckBox* box;
        bool PlayerSettings::*field;
        bool inverted;
    };
    std::vector<CheckBinding> checks_;
};

} // namespace orb::ui
