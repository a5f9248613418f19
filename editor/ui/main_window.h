// The editor's main window "frmMain": the location list on the left beside
// the frame of child windows (location windows and the declarations window),
// the menus, the toolbar, the status label and the 500 ms timer. It owns the
// one GameDocument with its undo history beside it, and listens to both: the
// modified mark follows the history's clean state. The commands ask their
// questions through the document library and the window front end, then make
// their change as one step of the history. The autosave keeps the unsaved
// changes in a recovery file, offered again after a crash.
#pragma once

#include "editor/document/find.h"
#include "editor/document/game_document.h"
#include "editor/document/game_files.h"
#include "editor/ui/check_dock.h"
#include "editor/ui/dialogs.h"
#include "editor/ui/editor_settings.h"
#include "editor/ui/keyword_help.h"
#include "editor/ui/player_launcher.h"
#include "editor/ui/recovery_session.h"
#include "editor/ui/timer_rules.h"
#include "editor/ui/window_frontend.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>
#include <filesystem>
#include <map>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QSplitter;
class QToolBar;

namespace kiln::ui {

class CodeEdit;
class DeclarationsWindow;
class FindWindow;
class LocationWindow;
class WalkthroughWindow;
class MapWindow;
class RecentGames;
class SwapList;

class MainWindow : public QMainWindow, public DocumentObserver {
    Q_OBJECT
public:
    // Reads the settings and the keyword help of `programFolder` (by default
    // the folder of the running program, where the autosave goes too).
    explicit MainWindow(const QString& programFolder = QString());
    ~MainWindow() override;

    // Shows the window as the settings say and opens the game named on the
    // command line, or starts a new one.
    void Start(const QString& commandLine);

    GameDocument& Document() { return document_; }
    QUndoStack& History() { return history_; }
    WindowFrontend& Frontend() { return *frontend_; }
    const EditorSettings& Settings() const { return settings_; }
    EditorSettings& Settings() { return settings_; }
    SwapList* LocationList() const { return lstLocs_; }
    QLabel* StatusLabel() const { return lblHelp_; }
    QMdiArea* Area() const { return mdiArea_; }
    FindWindow* Finder();
    void SetLauncher(PlayerLauncher launcher) { launcher_ = std::move(launcher); }
    const AutosaveClock& Autosave() const { return autosave_; }
    const RecoverySession& Recovery() const { return recovery_; }
    const RecentGames& Recent() const { return *recent_; }

    // The location windows still open, in the frame's order.
    QList<LocationWindow*> LocationWindows() const;
    // The location window of a list entry, opened or brought to the front.
    LocationWindow* OpenLocationWindow(int entry);
    LocationWindow* ActiveLocationWindow() const;
    DeclarationsWindow* ShowDeclarations();

    // One tick of the timer: autosave, caret help, title.
    void TimerTick();
    // Writes the unsaved changes into the recovery file (or removes it when
    // there are none).
    void AutosaveNow();
    // Reloads every open window from the document and applies the font.
    void RefreshLocationWindows();
    void ApplyWallpaper();
    void UpdateMenus();
    void Find(const QString& text, FindOrigin origin);
    CheckDock* Checks() const { return dockCheck_; }
    // "Карта квеста", opened or brought to the front.
    MapWindow* ShowMap();
    // Opens the window of a location at a text and line of it.
    LocationWindow* ShowPlace(const DocumentPlace& place);

    void DocumentReplaced(Replacement why) override;
    void ListChanged() override;
    void LocationChanged(LocationId) override { UpdateMenus(); }
    void ModifiedChanged(bool modified) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void ReadSettings();
    void WriteSettings();
    void ApplyBars();
    void ConnectHistory();
    // Starts the short wait after which a change is kept for recovery.
    void AutosaveSoon();
    void UpdateTitle();
    bool OfferRecovery();
    void RebuildList();
    void SelectEntry(int entry);
    void ShowKeywordHelp(CodeEdit* box, int pos);
    void CaretHelp();
    void PopupLocationMenu(const QPoint& globalPos);
    void PopupTextMenu(const QPoint& globalPos);
    void ShowListTip(int y);
    QMdiSubWindow* AddChild(QWidget* child);
    void FillWindowList();
    void Arrange(int how);
    CodeEdit* ActiveTextBox() const;
    int SelectedEntry() const;
    QAction* Act(const char* name) const { return actions_.at(name); }

    // The commands of the menus.
    void NewGame();
    void OpenGame();
    void OpenRecentGame(const QString& path);
    void Opened(OpenResult result);
    void MergeGame();
    void SaveGame();
    void SaveGameAs();
    void ExportText(bool scribe);
    void ImportScribe();
    void TestRun();
    // The test run from the selected location, with a preset state.
    void TestRunHere();
    void ShowStatistics();
    void ShowOptions();
    void ShowFind();
    // The matcher of the find window's text and options; nullptr for an
    // empty text or a pattern with an error (which the window shows).
    std::unique_ptr<TextMatcher> Matcher();
    // Opens the location (or the declarations) with the occurrence selected.
    void ShowFound(const FoundText& found);
    // Lists every occurrence in the find window, row `current` selected;
    // false when there is nothing to look for.
    bool ListFound(size_t current);
    void OpenFound(int row);
    // Replaces occurrences as one step of the history; what the status
    // line says of it.
    QString Replace(const std::vector<FoundText>& occurrences, const QString& what);
    void ReplaceFound();
    void ReplaceAllFound();
    // "Проверить квест": the check's findings in their dock.
    void CheckGameNow();
    // "Проверить прохождения": the game as it is now, played by every
    // walkthrough kept beside its file.
    void RunWalkthroughs();
    // After a save, when the author wants it: the dock shows up only when
    // the check finds an error.
    void CheckAfterSave();
    // The step that renames a location and, when the author wants it, the
    // literal references to it; nullptr when the author cancels.
    QUndoCommand* RenameStep(int entry, const std::string& name);
    void CreateLocation();
    void RenameLocation();
    void DeleteLocation();
    void CopyLocation();
    void PasteLocation();
    void ClearLocation();
    void SortLocations();
    void SwapLocations(int entry, int otherEntry);
    void CreateAction();
    void RenameAction();
    void DeleteAction();
    void SwapActions(LocationWindow* window, int slot, int otherSlot);
    void TextCommand(const char* name);
    void CloseAllWindows();
    void ShowHelp();
    void ShowAbout();

    GameDocument document_;
    // The history's commands refer to the document: declared after it, the
    // history goes first.
    QUndoStack history_;
    EditorSettings settings_;
    Dialogs dialogs_;
    QLabel* lblHelp_ = nullptr;
    std::unique_ptr<WindowFrontend> frontend_;
    KeywordHelp help_;
    std::filesystem::path programFolder_;
    PlayerLauncher launcher_ = StartDetached;
    // The saved game the last test run from a location started with.
    QString testSavedGame_;
    AutosaveClock autosave_;
    RecoverySession recovery_;
    // Started by a change: the autosave follows a few seconds later.
    QTimer autosaveSoon_;
    bool autosaveFailed_ = false;
    QTimer tmrTimer_;

    QSplitter* split_ = nullptr;
    QWidget* picLocs_ = nullptr;
    SwapList* lstLocs_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* picToolbar_ = nullptr;
    std::map<std::string, QAction*> actions_;
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuLocation_ = nullptr;
    QMenu* mnuAction_ = nullptr;
    QAction* mnuLastSeparator_ = nullptr;
    QMenu* mnuText_ = nullptr;
    QMenu* mnuWindows_ = nullptr;
    QMenu* mnuWWndList_ = nullptr;
    RecentGames* recent_ = nullptr;
    // The location selected in the list, kept across its rebuilds.
    LocationId selected_ = kNoLocation;
    QPointer<FindWindow> frmFind_;
    QPointer<WalkthroughWindow> frmWalks_;
    // The occurrences the find window lists, in its order.
    std::vector<FoundText> found_;
    CheckDock* dockCheck_ = nullptr;
    QPointer<QMdiSubWindow> declarations_;
    QPointer<QMdiSubWindow> map_;
    // The box and the position last looked up by the caret help.
    QPointer<CodeEdit> helpBox_;
    int helpPos_ = 0;
};

// "Orb Tale Editor. Ver: 3.0.0"
QString MainWindowCaption();

} // namespace kiln::ui
