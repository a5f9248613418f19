// The player's main window "frmMain": the description pane, the inventory,
// the actions, the additional pane and the command line around two splits;
// the menus; the counter timer. The engine holds the game; the window shows
// it after every event and passes the player's doings to it.
#pragma once

#include "player/runtime/engine.h"
#include "player/ui/dialogs.h"
#include "player/ui/display_settings.h"
#include "player/ui/main_layout.h"
#include "player/ui/player_settings.h"
#include "player/ui/test_start.h"
#include "player/ui/transcript.h"
#include "player/ui/window_frontend.h"

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

class QListWidget;
class QMimeData;
class QPushButton;

namespace orb::ui {

class ActionList;
class CommandLine;
class GameList;
class OptionsDialog;
class PaneView;
class PictureWindow;
class RecentFiles;
class SplitterHandle;
class VarsWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Without dialogs of its own the window makes the standard ones.
    explicit MainWindow(std::unique_ptr<Dialogs> dialogs = nullptr);
    ~MainWindow() override;

    Engine& engine() { return *engine_; }
    WindowFrontend& frontend() { return *frontend_; }
    Dialogs& dialogs() { return *dialogs_; }
    VarsWindow& varsWindow() { return *varsWindow_; }
    PictureWindow& pictureWindow() { return *pictureWindow_; }
    RecentFiles& recentFiles() { return *recentFiles_; }
    OptionsDialog& optionsDialog() { return *frmOptions_; }

    // The user's settings as they are now; written at close.
    const PlayerSettings& Settings() const { return settings_; }
    // A setting has been changed in place; `skin`: the skin too.
    void SettingsChanged(bool skin);

    // Opens a game file and starts it; `remember` adds a recent-files entry.
    // A game in progress is left only when the player agrees.
    bool OpenGame(const QString& path, bool remember);
    // A test run from the editor: the game from one of its locations.
    bool OpenGameAt(const QString& path, const TestStart& start);
    // "Продолжить": the game the window last closed on, where it stood.
    void Continue();
    // At start: offers to continue the last game when there is one.
    void OfferToContinue();
    // A second start of the player has handed its game over (or none): the
    // window comes to the front and opens it.
    void TakeHandOver(const QString& game);

    // Runs one event of the player in the engine and shows what it changed.
    // Refused while the window asks whether to stop running code.
    void RunEvent(const std::function<void()>& event);
    // Brings the panes, lists, command line and menus up to the engine's state.
    void SyncViews();

    // The user's look, and the look last applied to the controls.
    const DisplaySettings& UserLook() const { return settings_.look; }
    const DisplaySettings& AppliedLook() const { return appliedLook_; }
    void ApplyDisplaySettings(const DisplaySettings& look);
    void ApplyStyling(const Styling& styling);
    void GameStarted(int timerInterval);

    // While the player is asked about running code, neither the timer nor
    // the window may start game code.
    void SuspendGame();
    void ResumeGame();

    double ScaleX() const { return settings_.scaleX; }
    double ScaleY() const { return settings_.scaleY; }
    // Moves the splits as a drag of a handle to `client` (pixels of the
    // client area) does; positions outside the limits change nothing.
    void DragSplit(Qt::Orientations directions, const QPoint& client);
    const MainLayout& Layout() const { return layout_; }

    // What the panes have shown in this session.
    const Transcript& SessionText() const { return transcript_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a key is the shortcut of an enabled menu command.
    bool IsMenuKey(const QKeyEvent& key) const;
    void CreateControls();
    void DescribeControls();
    void CreateActions();
    void CreateMenus();
    void UpdateMenus();
    void DoLayout();
    void ReadSettings();
    void WriteSettings();
    // The skin step: the skin of the settings dresses the windows, or none.
    void ApplySkin();
    void ApplyOptions();
    void TimerTicked();

    void Open();
    void Restart();
    void SaveGame();
    void LoadGame();
    void QuickSave();
    void QuickLoad();
    void SaveTranscript();
    // "Записать прохождение...": starts the game anew with the player's steps
    // recorded to a file, or ends the recording.
    void RecordWalkthrough();
    // A recording that can no longer be written ends with a message.
    void CheckRecording();
    // The file to write a text of the session to, ".suffix" added; empty
    // when the player cancels or does not want a file there replaced.
    QString AskFileToWrite(const QString& title, const QString& filter, const QString& suffix);
    // A game file or a saved game dropped onto the window; empty for
    // anything else.
    QString DroppedFile(const QMimeData& dropped) const;
    void OpenDropped(const QString& path);
    // The caption names the game being played.
    void UpdateTitle();
    // A game file has been opened: the title and its quick save follow.
    void FollowGameFile();
    // Opens `path` (no quotes) and starts its game with `start`.
    bool OpenAndStart(const QString& path, bool remember, const std::function<void()>& start);
    // Whether the game in progress may be left: asked with `question` once
    // the player has done something since the last save or load.
    bool MayLeaveGame(const QString& question);
    // Before the window closes: offers to save what would be lost.
    bool MayClose();
    // The game in progress is saved for "Продолжить".
    void KeepPlaceToContinue();
    void StartTextEditor();
    void StartProgram(const QString& program);
    void ShowVariables();
    void ShowOptions();
    void ShowHelp();
    void ShowAbout();

    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<WindowFrontend> frontend_;
    std::unique_ptr<Engine> engine_;

    QWidget* client_ = nullptr;
    PaneView* txtDescription_ = nullptr;
    GameList* lstObjects_ = nullptr;
    ActionList* lstActions_ = nullptr;
    PaneView* txtVars_ = nullptr;
    CommandLine* cmbAction_ = nullptr;
    QPushButton* cmdDo_ = nullptr;
    SplitterHandle* imgSize_ = nullptr;
    SplitterHandle* imgSizeNS_ = nullptr;
    SplitterHandle* imgSizeWE_ = nullptr;
    QTimer tmrTimer_;
    VarsWindow* varsWindow_ = nullptr;
    PictureWindow* pictureWindow_ = nullptr;
    OptionsDialog* frmOptions_ = nullptr;

    QAction* mnuOpen_ = nullptr;
    QAction* mnuContinue_ = nullptr;
    QAction* mnuRestart_ = nullptr;
    QAction* mnuGSave_ = nullptr;
    QAction* mnuGLoad_ = nullptr;
    QAction* mnuQuickSave_ = nullptr;
    QAction* mnuQuickLoad_ = nullptr;
    QAction* mnuTranscript_ = nullptr;
    QAction* mnuWalkthrough_ = nullptr;
    QAction* mnuNotepad_ = nullptr;
    QAction* mnuEditor_ = nullptr;
    QAction* mnuVars_ = nullptr;
    QAction* mnuOptions_ = nullptr;
    QAction* mnuHelp_ = nullptr;
    QAction* mnuAbout_ = nullptr;
    QMenu* mnuGame_ = nullptr;
    QMenu* mnuRecent_ = nullptr;
    RecentFiles* recentFiles_ = nullptr;

    PlayerSettings settings_;
    Transcript transcript_;
    DisplaySettings appliedLook_;
    MainLayout layout_;
    uint64_t shownActions_ = UINT64_MAX;
    uint64_t shownObjects_ = UINT64_MAX;
    bool tickRunning_ = false;
    // Whether there is a place to continue, and a quick save of this game.
    bool canContinue_ = false;
    bool quickSaveExists_ = false;
    std::string shownGameFile_; // the game file the title and quick save are of
    bool suspended_ = false;
    // The picture and variables windows hidden with the minimised window.
    bool hiddenByMinimise_ = false;
    bool pictureWasVisible_ = false;
    bool varsWereVisible_ = false;
    // The answer last given to the password prompt of the variables window.
    QString lastPassword_ = QStringLiteral("<Opqbgfkg>");
};

// "Orb Tale Player. Ver: 3.0.0"
QString MainWindowCaption();

} // namespace orb::ui
