// The commands of the main window's menus and toolbar.
#include "editor/document/game_files.h"
#include "editor/document/location_commands.h"
#include "editor/document/scribe_import.h"
#include "editor/document/statistics.h"
#include "editor/document/text_export.h"
#include "editor/document/texts.h"
#include "editor/document/work_files.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/edit_commands.h"
#include "editor/ui/location_window.h"
#include "editor/ui/main_window.h"
#include "editor/ui/options_dialog.h"
#include "editor/ui/qt_text.h"
#include "editor/ui/recent_games.h"
#include "editor/ui/swap_list.h"
#include "editor/ui/test_start_dialog.h"
#include "gamefile/version.h"
#include "qt_common/help.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kiln::ui {
namespace {

// QT_TRANSLATE_NOOP only marks these filters for translation under the MainWindow context. The
// translation happens later, in tr() at each call site, and it matches because MainWindow's own
// tr() uses that same context.
const char* const kGameFilter = QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Файлы игр (*.gam)");
const char* const kTextFilter =
    QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Текстовые файлы (*.txt)");
// The exports' second choice: the text in UTF-8 rather than Windows-1251.
const char* const kUtf8TextFilter =
    QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Текстовые файлы в UTF-8 (*.txt)");

// The Qt path is converted through QFile::encodeName, the local file name encoding, so the
// std::filesystem path carries the bytes the file system expects; Opened and the saves decode the
// stored path back with QFile::decodeName.
std::filesystem::path PathOf(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

// Everything, including any question about unsaved changes, is left to NewGameDocument and the
// frontend; nothing here touches the recent list.
void MainWindow::NewGame() {
    NewGameDocument(document_, *frontend_);
}

void MainWindow::OpenGame() {
    // An empty path means the dialog was cancelled and nothing is loaded.
    QString path = dialogs_.AskOpenFile(tr("Открыть квест"), tr(kGameFilter));
    if (!path.isEmpty()) Opened(LoadGameDocument(document_, *frontend_, PathOf(path).string()));
}

void MainWindow::OpenRecentGame(const QString& path) {
    // A game gone since is reported before anything else is asked.
    if (!QFileInfo(path).isFile()) {
        dialogs_.Message(tr("Нельзя открыть файл \"%1\"!").arg(path), tr("Ошибка"),
                         QMessageBox::Critical);
        // The vanished file is dropped from the recent list so it is not offered again.
        recent_->Remove(path);
        return;
    }
    Opened(LoadGameDocument(document_, *frontend_, PathOf(path).string()));
}

void MainWindow::Opened(OpenResult result) {
    // Only a successful open enters the recent list, but the title is refreshed whatever the
    // result.
    if (result == OpenResult::Opened) {
        recent_->Add(QFile::decodeName(document_.FilePath().c_str()));
    }
    UpdateTitle();
}

void MainWindow::MergeGame() {
    QString path = dialogs_.AskOpenFile(tr("Присоединить квест"), tr(kGameFilter));
    if (path.isEmpty()) return;
    // Any result other than Opened leaves the document and the history untouched.
    MergedGame merged = ReadMergedGame(document_, *frontend_, PathOf(path));
    if (merged.result != OpenResult::Opened) return;
    // The merged locations and declarations are added as one MergeCommand, so a single undo takes
    // the whole merge back.
    history_.push(
        new MergeCommand(document_, std::move(merged.locations), std::move(merged.declarations)));
}

void MainWindow::SaveGame() {
    // Untitled() must be read before saving, because a successful first save gives the game a path
    // and Untitled() could no longer tell.
    bool untitled = document_.Untitled();
    // A new game saved for the first time is a game of its own from now on.
    bool saved = SaveGameDocument(document_, *frontend_);
    if (saved && untitled) recent_->Add(QFile::decodeName(document_.FilePath().c_str()));
    UpdateTitle();
    // The check after saving runs only when the save succeeded.
    if (saved) CheckAfterSave();
}

void MainWindow::SaveGameAs() {
    bool saved = SaveGameDocumentAs(document_, *frontend_);
    // Unlike SaveGame, every successful save enters the recent list here, since the game may now
    // live under a new name.
    if (saved) recent_->Add(QFile::decodeName(document_.FilePath().c_str()));
    UpdateTitle();
    if (saved) CheckAfterSave();
}

void MainWindow::ExportText(bool scribe) {
    QString title = scribe ? tr("Экспорт квеста в текстовый файл формата SCRIBE")
                           : tr("Экспорт квеста в текстовый файл");
    // AskSaveFileAs fills filter with the filter the author picked. Picking the second one, the
    // UTF-8 filter, gives TextEncoding::Utf8; any other choice gives Cp1251.
    QString filter;
    const QString utf8 = tr(kUtf8TextFilter);
    QString path = dialogs_.AskSaveFileAs(title, {tr(kTextFilter), utf8}, filter);
    if (path.isEmpty()) return;
    std::filesystem::path file = WithExtension(PathOf(path), ".txt");
    ExportTextFile(scribe ? TextForm::Scribe : TextForm::Readable, document_, *frontend_, file,
                   filter == utf8 ? gamefile::TextEncoding::Utf8 : gamefile::TextEncoding::Cp1251);
}

void MainWindow::ImportScribe() {
    QString path = dialogs_.AskOpenFile(tr("Импорт квеста формата SCRIBE"), tr(kTextFilter));
    if (path.isEmpty()) return;
    ScribeImport import = ReadScribeImport(document_, *frontend_, PathOf(path));
    // No content means the import failed or was abandoned, and the document stays as it was.
    if (!import.content) return;
    history_.push(
        new ReplaceDocumentCommand(document_, std::move(*import.content), tr("импорт квеста")));
    // The imported game counts as unchanged, as a game just opened; undoing
    // the import brings back the game before it, changes and all.
    history_.setClean();
}

void MainWindow::TestRun() {
    // Without a saved copy there is nothing for the player to open, so the run stops here.
    std::optional<std::filesystem::path> copy = SaveForTestRun(document_, *frontend_);
    if (!copy) return;
    // A player that cannot be started is not reported.
    launcher_(PlayerProgram(QString::fromStdString(programFolder_.string())),
              {QString::fromStdString(copy->string())});
}

void MainWindow::TestRunHere() {
    // A list entry with no location behind it returns before any dialog is shown.
    int entry = SelectedEntry();
    const Location* location = document_.Find(document_.IdAt(entry));
    if (!location) return;
    TestStartDialog dialog(ToQt(location->name), dialogs_, this);
    // The saved game chosen last time is offered again, and the preset code is read from its file
    // beside the game.
    dialog.SetSavedGame(testSavedGame_);
    dialog.SetPreset(ToQt(ReadPreset(document_.FilePath())));
    if (dialog.exec() != QDialog::Accepted) return;
    // The saved game is remembered as soon as the dialog is accepted, even if the start fails
    // later.
    testSavedGame_ = dialog.SavedGame();
    // The code is kept with the game before anything else: the author's
    // typing is not lost to a failing start.
    std::optional<std::filesystem::path> preset =
        WritePreset(document_.FilePath(), FromQt(dialog.Preset()));
    if (!preset) {
        frontend_->ShowMessage(texts::kSaveFailed, texts::kErrorTitle, MessageIcon::Error);
        return;
    }
    std::optional<std::filesystem::path> copy = SaveForTestRun(document_, *frontend_);
    if (!copy) return;
    // Example: for location "Start" with a saved game s.sav, the arguments are --from Start
    // --saved s.sav --preset <preset file> <copy>; without a saved game the --saved pair is left
    // out.
    QStringList arguments{QStringLiteral("--from"), ToQt(location->name)};
    if (!testSavedGame_.isEmpty()) arguments << QStringLiteral("--saved") << testSavedGame_;
    arguments << QStringLiteral("--preset") << QString::fromStdString(preset->string())
              << QString::fromStdString(copy->string());
    launcher_(PlayerProgram(QString::fromStdString(programFolder_.string())), arguments);
}

void MainWindow::ShowStatistics() {
    // The statistics text is computed from the current document each time the dialog is shown.
    dialogs_.Message(ToQt(GameStatisticsText(document_)), ToQt(texts::kStatisticsTitle),
                     QMessageBox::Information);
}

void MainWindow::ShowOptions() {
    // The dialog is modal, and its signals apply the look, the bars and the wallpaper while it is
    // still open. The connections end when the dialog is destroyed at the end of this method.
    OptionsDialog options(settings_, dialogs_, this);
    connect(&options, &OptionsDialog::LookChanged, this, &MainWindow::RefreshLocationWindows);
    connect(&options, &OptionsDialog::BarsChanged, this, &MainWindow::ApplyBars);
    connect(&options, &OptionsDialog::WallpaperChanged, this, &MainWindow::ApplyWallpaper);
    options.exec();
}

void MainWindow::CreateLocation() {
    // The answer carries either a new name or the entry to select when no location is created.
    NameAnswer answer = AskNewLocationName(document_, *frontend_);
    if (answer.name) {
        history_.push(new AddLocationCommand(document_, *answer.name));
        // The list entry selected is the last one, LocationCount() - 1; with five locations after
        // the push that is entry 4.
        SelectEntry(static_cast<int>(document_.LocationCount()) - 1);
    } else {
        SelectEntry(answer.select);
    }
}

void MainWindow::RenameLocation() {
    int entry = SelectedEntry();
    NameAnswer answer = AskLocationRename(document_, *frontend_, entry);
    if (answer.name) {
        // RenameStep returns nullptr when the author cancels; the entry is selected again either
        // way.
        if (QUndoCommand* step = RenameStep(entry, *answer.name)) history_.push(step);
        SelectEntry(entry);
    } else {
        SelectEntry(answer.select);
    }
}

void MainWindow::DeleteLocation() {
    int entry = SelectedEntry();
    if (!ConfirmDeleteLocation(document_, *frontend_, entry)) return;
    history_.push(new DeleteLocationCommand(document_, document_.IdAt(entry)));
    // The list is one entry shorter after the delete, and min keeps the selection in range.
    // Deleting entry 4 of five selects entry 3; deleting entry 2 selects entry 2, which now holds
    // the next location.
    SelectEntry(std::min(entry, lstLocs_->count() - 1));
}

void MainWindow::CopyLocation() {
    // Copying changes no game content, so it is not a history step; the menus are refreshed
    // because a copy is now held.
    document_.CopyLocation(SelectedEntry());
    UpdateMenus();
}

void MainWindow::PasteLocation() {
    int entry = SelectedEntry();
    if (!ConfirmPasteLocation(document_, *frontend_, entry)) return;
    // The copied content replaces the selected location's content as one undoable step.
    history_.push(new SetLocationContentCommand(
        document_, document_.IdAt(entry), *document_.CopiedLocation(), tr("вставку локации")));
}

void MainWindow::ClearLocation() {
    int entry = SelectedEntry();
    if (!ConfirmClearLocation(document_, *frontend_, entry)) return;
    // An empty Location{} is the content that clears the location.
    history_.push(new SetLocationContentCommand(document_, document_.IdAt(entry), Location{},
                                                tr("очистку локации")));
}

void MainWindow::SortLocations() {
    // With fewer than three locations nothing is asked and nothing is done.
    if (document_.LocationCount() < 3 || !ConfirmSortLocations(*frontend_)) return;
    std::vector<LocationId> order = SortedOrder(document_);
    // Sorted already: no step that changes nothing.
    if (order == document_.Order()) return;
    history_.push(
        new ReorderLocationsCommand(document_, std::move(order), tr("сортировку локаций")));
}

void MainWindow::SwapLocations(int entry, int otherEntry) {
    std::vector<LocationId> order = SwappedOrder(document_, entry, otherEntry);
    // When the order comes back unchanged, no step is pushed and the selection stays where it is.
    if (order == document_.Order()) return;
    history_.push(
        new ReorderLocationsCommand(document_, std::move(order), tr("перемещение локации")));
    SelectEntry(otherEntry);
}

void MainWindow::CreateAction() {
    // QPointer goes null if the window is closed while a question is open, so it is checked again
    // after each question.
    QPointer<LocationWindow> window = ActiveLocationWindow();
    if (!window) return;
    NameAnswer answer = AskNewActionName(document_, *frontend_, window->Index());
    if (!window) return;
    if (!answer.name) {
        window->SelectAction(answer.select);
        return;
    }
    const Location* location = document_.Find(window->Id());
    if (!location) return;
    // The new action takes the slot just past the last one: with three actions it goes into slot
    // 3, with an empty reaction.
    int slot = ActionCount(*location);
    history_.push(new SetActionCommand(document_, window->Id(), slot, {*answer.name, ""},
                                       tr("создание действия")));
    window->SelectAction(slot);
    window->Actions()->setFocus();
}

void MainWindow::RenameAction() {
    QPointer<LocationWindow> window = ActiveLocationWindow();
    if (!window || window->SelectedAction() < 0) return;
    int slot = window->SelectedAction();
    NameAnswer answer = AskActionRename(document_, *frontend_, window->Index(), slot);
    if (!window) return;
    if (!answer.name) {
        window->SelectAction(answer.select);
        return;
    }
    const Location* location = document_.Find(window->Id());
    if (!location) return;
    // The current reaction is copied into the step, so renaming changes only the name.
    std::string reaction = location->actions[static_cast<size_t>(slot)].reaction;
    history_.push(new SetActionCommand(document_, window->Id(), slot, {*answer.name, reaction},
                                       tr("переименование действия")));
    window->SelectAction(slot);
}

void MainWindow::DeleteAction() {
    QPointer<LocationWindow> window = ActiveLocationWindow();
    if (!window) return;
    int slot = window->SelectedAction();
    // The window is checked only after the confirmation, because it may have closed during the
    // question.
    if (!ConfirmDeleteAction(document_, *frontend_, window->Index(), slot) || !window) return;
    history_.push(new DeleteActionCommand(document_, window->Id(), slot));
    // As with locations, min keeps the selection in range. Deleting the last of three actions,
    // slot 2, selects slot 1.
    window->SelectAction(std::min(slot, window->ActionCount() - 1));
}

void MainWindow::SwapActions(LocationWindow* window, int slot, int otherSlot) {
    // The selection follows the moved action to otherSlot.
    history_.push(new SwapActionsCommand(document_, window->Id(), slot, otherSlot));
    window->SelectAction(otherSlot);
}

void MainWindow::TextCommand(const char* name) {
    CodeEdit* box = ActiveTextBox();
    if (!box) return;
    const std::string command = name;
    // A command of the menu is a step of its own, not part of the typing.
    box->BreakTypingRun();
    if (command == "mnuTCut") {
        box->cut();
    } else if (command == "mnuTCopy") {
        box->copy();
    } else if (command == "mnuTPaste") {
        box->paste();
    } else if (command == "mnuTDel") {
        box->textCursor().removeSelectedText();
    } else {
        // Any name other than the four above selects the whole text.
        box->selectAll();
    }
    // The second break keeps typing that follows from merging into this command's step.
    box->BreakTypingRun();
    UpdateMenus();
}

void MainWindow::CloseAllWindows() {
    for (LocationWindow* window : LocationWindows()) {
        // It is the frame holding each location window that is closed, not the window itself; the
        // declarations window is not among LocationWindows().
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame->close();
    }
    lstLocs_->setFocus();
}

void MainWindow::ShowHelp() {
    qt_common::OpenHelp(QString::fromStdString(programFolder_.string()));
}

void MainWindow::ShowAbout() {
    // The version text comes as data and size, so it is converted with an explicit length rather
    // than read up to a terminating zero.
    dialogs_.Message(tr("Orb Tale Editor\nРедактор квестов\nВерсия ") +
                         QString::fromLatin1(gamefile::kVersionText.data(),
                                             static_cast<qsizetype>(gamefile::kVersionText.size())),
                     tr("О программе"), QMessageBox::Information);
}

} // namespace kiln::ui
