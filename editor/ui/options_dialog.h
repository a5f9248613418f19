// "Настройки" (frmOptions): every control changes its setting at once; the
// dialog has no OK or Cancel, only "Закрыть". The main window hears of the
// changes that need applying.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace kiln::ui {

class Dialogs;
struct EditorSettings;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    OptionsDialog(EditorSettings& settings, Dialogs& dialogs, QWidget* parent = nullptr);

signals:
    // The font or the proportions of the location windows changed.
    void LookChanged();
    // The status bar or the toolbar was shown or hidden.
    void BarsChanged();
    void WallpaperChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* Check(const char* name, const QString& text, bool value,
                     const std::function<void(bool)>& changed);
    QLineEdit* Number(const char* name, int value, const std::function<void(int)>& changed);
    void BuildFontPart(QWidget* panel);
    void BuildOtherPart(QWidget* panel);
    void Browse();

    EditorSettings& settings_;
    Dialogs& dialogs_;
    QListWidget* lstFontName_ = nullptr;
    QCheckBox* chkWallp_ = nullptr;
    QCheckBox* chkSHCursor_ = nullptr;
    QCheckBox* chkSHMouse_ = nullptr;
};

} // namespace kiln::ui
