/*
 * Runs the player's main window around an Engine that reaches back into the window through a
 * WindowFrontend. User input and timer ticks go through RunEvent, which tells the frontend that
 * code starts, runs the engine call and then calls SyncViews. SyncViews copies the world's panes,
 * lists, selections and command line into the controls and refreshes the menus. Controls and
 * commands tagged as the game's are enabled only while a game is loaded. Settings are read at
 * construction and written on close, when a place to continue is also saved. The look comes from
 * the user's settings, and a game's styling is laid over it.
 */
#include "player/ui/main_window.h"

#include "gamefile/coding.h"
#include "gamefile/command_line.h"
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "gamefile/version.h"
#include "player/script/vbs_engine.h"
#include "player/ui/about_dialog.h"
#include "player/ui/action_list.h"
#include "player/ui/command_line.h"
#include "player/ui/dialogs.h"
#include "player/ui/game_list.h"
#include "player/ui/options_dialog.h"
#include "player/ui/pane_view.h"
#include "player/ui/picture_window.h"
#include "player/ui/recent_files.h"
#include "player/ui/saved_places.h"
#include "player/ui/skin.h"
#include "player/ui/splitter_handle.h"
#include "player/ui/vars_window.h"
#include "player/ui/window_frontend.h"
#include "qt_common/help.h"
#include "qt_common/screen_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <random>

namespace orb::ui {
namespace {

// The handles of the splits are this thick; the controls lie over them, so
// only the gap between the controls shows and takes the mouse.
constexpr int kHandleTwips = 160;

// The engine works in CP1251, so Qt's text is converted from its UTF-8 form.
std::string EngineText(const QString& text) {
    return gamefile::Cp1251FromUtf8(text.toStdString());
}

// Strips the quotes that a path may arrive in.
QString NativePath(const QString& path) {
    std::string given = path.toStdString();
    return QString::fromStdString(std::string(gamefile::StripCommandLineQuotes(given)));
}

// The questions that keep the player's progress.
const QString kQuestionTitle = QStringLiteral("ORB");
// QT_TRANSLATE_NOOP only marks these for translation in MainWindow's context; a text is translated
// where it is passed through tr().
const char* const kRestartQuestion = QT_TRANSLATE_NOOP(
    "orb::ui::MainWindow",
    "Начать игру заново? Всё, что сделано после последнего сохранения, будет потеряно.");
const char* const kReplaceQuestion = QT_TRANSLATE_NOOP(
    "orb::ui::MainWindow", "Открыть другую игру? Всё, что сделано в этой игре после последнего "
                           "сохранения, будет потеряно.");
const char* const kSaveBeforeExit =
    QT_TRANSLATE_NOOP("orb::ui::MainWindow", "Сохранить игру перед выходом?");
const char* const kExitUnsavable = QT_TRANSLATE_NOOP(
    "orb::ui::MainWindow", "Выйти? Сохранить игру сейчас нельзя: всё, что сделано после последнего "
                           "сохранения, будет потеряно.");
const char* const kContinueQuestion = QT_TRANSLATE_NOOP(
    "orb::ui::MainWindow", "Продолжить игру «%1» с того места, где вы остановились?");
const char* const kLoadQuestion = QT_TRANSLATE_NOOP(
    "orb::ui::MainWindow", "Загрузить сохранённую игру? Всё, что сделано после последнего "
                           "сохранения, будет потеряно.");

const char* const kTextFilter = QT_TRANSLATE_NOOP("orb::ui::MainWindow", "Текстовые файлы (*.txt)");

// What a game file and a saved game end with.
bool HasSuffix(const QString& path, const char* suffix) {
    // Case-insensitive, so "GAME.GAM" counts as a game file.
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// Marks a control as one of the game's: disabled while no game is loaded.
template <class Control>
Control* GameControl(Control* control) {
    // UpdateMenus checks only that the "Tag" property is non-empty.
    control->setProperty("Tag", QStringLiteral("y"));
    return control;
}

} // namespace

QString MainWindowCaption() {
    return QStringLiteral("Orb Tale Player. Ver: ") +
           QString::fromLatin1(gamefile::kVersionText.data(),
                               static_cast<qsizetype>(gamefile::kVersionText.size()));
}

// A null dialogs argument gets the real dialogs, parented to this window. The engine is given the
// frontend, through which it reaches this window.
MainWindow::MainWindow(std::unique_ptr<Dialogs> dialogs)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_unique<Dialogs>(this)),
      frontend_(std::make_unique<WindowFrontend>(*this)),
      engine_(std::make_unique<Engine>(*frontend_, std::make_unique<vbs::VbsEngine>())) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainWindowCaption());
    setAcceptDrops(true);
    CreateControls();
    CreateActions();
    CreateMenus();
    resize(800, 600);
    qt_common::FitWindowsToScreen();
    // ReadSettings fills recentFiles_, made by CreateMenus, and its ApplyOptions reaches
    // cmbAction_, made by CreateControls, so it must come after both.
    ReadSettings();
    ApplyDisplaySettings(settings_.look);
    ApplySkin();
    UpdateMenus();
}

MainWindow::~MainWindow() {
    // The controls go while the engine their signals reach is still there.
    delete client_;
    delete varsWindow_;
    delete pictureWindow_;
    delete frmOptions_;
}

// What a screen reader says of each control.
void MainWindow::DescribeControls() {
    txtDescription_->setAccessibleName(tr("Описание"));
    txtDescription_->setAccessibleDescription(tr("Описание места, где находится игрок"));
    lstObjects_->setAccessibleName(tr("Инвентарь"));
    lstObjects_->setAccessibleDescription(tr("Предметы игрока; выбранный предмет"));
    lstActions_->setAccessibleName(tr("Действия"));
    lstActions_->setAccessibleDescription(tr("Действия, доступные сейчас; Enter выбирает"));
    txtVars_->setAccessibleName(tr("Дополнительный текст"));
    txtVars_->setAccessibleDescription(tr("Второе текстовое поле игры"));
    cmbAction_->setAccessibleName(tr("Командная строка"));
    cmbAction_->setAccessibleDescription(tr("Команда для игры; Enter выполняет"));
    cmdDo_->setAccessibleDescription(tr("Выполнить команду"));
}

void MainWindow::CreateControls() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // The filter sees the client area's resizes and lays the controls out again.
    client_->installEventFilter(this);

    // Made before the controls, the handles lie beneath them as siblings; DoLayout lowers them
    // again after each layout.
    imgSize_ = new SplitterHandle(Qt::Horizontal | Qt::Vertical, client_);
    imgSize_->setObjectName(QStringLiteral("imgSize"));
    imgSizeNS_ = new SplitterHandle(Qt::Vertical, client_);
    imgSizeNS_->setObjectName(QStringLiteral("imgSizeNS"));
    imgSizeWE_ = new SplitterHandle(Qt::Horizontal, client_);
    imgSizeWE_->setObjectName(QStringLiteral("imgSizeWE"));
    for (SplitterHandle* handle : {imgSizeNS_, imgSizeWE_, imgSize_}) {
        connect(handle, &SplitterHandle::Dragged, this, [this, handle](const QPoint& global) {
            // The handle's drag position arrives in global coordinates and is mapped into the
            // client area before the split moves.
            DragSplit(handle->Directions(), client_->mapFromGlobal(global));
        });
    }

    cmdDo_ = GameControl(new QPushButton(tr("OK"), client_));
    cmdDo_->setObjectName(QStringLiteral("cmdDo"));
    cmbAction_ = GameControl(new CommandLine(client_));
    cmbAction_->setObjectName(QStringLiteral("cmbAction"));
    txtVars_ = GameControl(new PaneView(client_));
    txtVars_->setObjectName(QStringLiteral("txtVars"));
    lstActions_ = GameControl(new ActionList(client_));
    lstActions_->setObjectName(QStringLiteral("lstActions"));
    lstObjects_ = GameControl(new GameList(client_));
    lstObjects_->setObjectName(QStringLiteral("lstObjects"));
    txtDescription_ = GameControl(new PaneView(client_));
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->SetAnnouncesNewText(true);
    DescribeControls();
    // The keyboard goes from the command line to the actions, the objects,
    // the panes and "OK".
    QWidget* order[] = {cmbAction_, lstActions_, lstObjects_, txtDescription_, txtVars_, cmdDo_};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Each control's events pass through eventFilter, so the menus' keys win over the control's
    // own.
    for (QWidget* control : order)
        control->installEventFilter(this);
    // The command line takes dropped text; dropped games go to the window.
    cmbAction_->lineEdit()->installEventFilter(this);

    // Pane 0 is the description and pane 1 the extra text; the transcript keeps the two apart.
    int paneNumber = 0;
    for (PaneView* pane : {txtDescription_, txtVars_}) {
        connect(pane, &PaneView::Shown, this, [this, paneNumber](const QString& text, bool anew) {
            if (anew) {
                transcript_.StartAnew(paneNumber, text);
            } else {
                transcript_.Add(paneNumber, text);
            }
        });
        ++paneNumber;
    }
    connect(cmdDo_, &QPushButton::clicked, cmbAction_, &CommandLine::Submit);
    connect(cmbAction_, &CommandLine::Edited, this,
            [this](const QString& text) { engine_->SetCommandLine(EngineText(text)); });
    connect(cmbAction_, &CommandLine::Submitted, this,
            [this] { RunEvent([this] { engine_->SubmitCommandLine(); }); });
    connect(lstActions_, &QListWidget::currentRowChanged, this,
            [this](int row) { engine_->SelectAction(row); });
    connect(lstActions_, &ActionList::Chosen, this, [this] {
        int row = lstActions_->currentRow();
        // Row -1, when nothing is selected, runs nothing.
        if (row >= 0) RunEvent([this, row] { engine_->ChooseAction(row); });
    });
    connect(lstObjects_, &QListWidget::currentRowChanged, this,
            [this](int row) { engine_->SelectObject(row); });

    tmrTimer_.setObjectName(QStringLiteral("tmrTimer"));
    connect(&tmrTimer_, &QTimer::timeout, this, &MainWindow::TimerTicked);

    varsWindow_ = new VarsWindow(this);
    pictureWindow_ = new PictureWindow(this);
    frmOptions_ = new OptionsDialog(settings_, *dialogs_, this);
    connect(frmOptions_, &OptionsDialog::Changed, this, &MainWindow::SettingsChanged);
}

void MainWindow::CreateActions() {
    // An empty shortcut string gives an empty key sequence, so such a command has no key.
    auto make = [this](const QString& text, const char* name, const char* shortcut,
                       void (MainWindow::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(QKeySequence(QLatin1String(shortcut)));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    mnuOpen_ = make(tr("Открыть..."), "mnuOpen", "Ctrl+O", &MainWindow::Open);
    mnuRestart_ = make(tr("Начать заново"), "mnuRestart", "Ctrl+N", &MainWindow::Restart);
    mnuGSave_ = make(tr("Сохранить..."), "mnuGSave", "Ctrl+S", &MainWindow::SaveGame);
    mnuGLoad_ = make(tr("Загрузить..."), "mnuGLoad", "Ctrl+L", &MainWindow::LoadGame);
    // Keys of their own, apart from the menus' Ctrl keys.
    mnuContinue_ = make(tr("Продолжить"), "mnuContinue", "", &MainWindow::Continue);
    mnuQuickSave_ = make(tr("Быстрое сохранение"), "mnuQuickSave", "F5", &MainWindow::QuickSave);
    mnuQuickLoad_ = make(tr("Быстрая загрузка"), "mnuQuickLoad", "F9", &MainWindow::QuickLoad);
    mnuTranscript_ =
        make(tr("Сохранить текст..."), "mnuTranscript", "", &MainWindow::SaveTranscript);
    mnuWalkthrough_ =
        make(tr("Записать прохождение..."), "mnuWalkthrough", "", &MainWindow::RecordWalkthrough);
    mnuWalkthrough_->setCheckable(true);
    mnuNotepad_ = new QAction(tr("Блокнот"), this);
    mnuNotepad_->setObjectName(QStringLiteral("mnuNotepad"));
    mnuNotepad_->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(mnuNotepad_, &QAction::triggered, this, &MainWindow::StartTextEditor);
    mnuEditor_ = new QAction(tr("Редактор квестов"), this);
    mnuEditor_->setObjectName(QStringLiteral("mnuEditor"));
    mnuEditor_->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    connect(mnuEditor_, &QAction::triggered, this, [this] {
        // The editor is looked for as "kiln" in the player's own folder.
        StartProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/kiln"));
    });
    mnuVars_ = make(tr("Показать переменные"), "mnuVars", "Ctrl+V", &MainWindow::ShowVariables);
    mnuOptions_ = make(tr("Настройки..."), "mnuOptions", "Ctrl+P", &MainWindow::ShowOptions);
    mnuHelp_ = make(tr("Помощь"), "mnuHelp", "Ctrl+H", &MainWindow::ShowHelp);
    mnuAbout_ = make(tr("О программе..."), "mnuAbout", "Ctrl+A", &MainWindow::ShowAbout);
    for (QAction* action : {mnuRestart_, mnuVars_})
        action->setProperty("Tag", QStringLiteral("y"));
}

void MainWindow::CreateMenus() {
    QMenu* quest = menuBar()->addMenu(tr("&Квест"));
    quest->setObjectName(QStringLiteral("mnuQuest"));
    quest->addAction(mnuOpen_);
    quest->addAction(mnuContinue_);
    mnuRecent_ = quest->addMenu(tr("Ранее открытые"));
    mnuRecent_->setObjectName(QStringLiteral("mnuRecent"));
    recentFiles_ = new RecentFiles(*mnuRecent_);
    // Opened with remember false, so the list is not added to on this path.
    connect(recentFiles_, &RecentFiles::Chosen, this,
            [this](const QString& path) { OpenGame(path, false); });
    quest->addSeparator();
    quest->addAction(mnuRestart_);

    mnuGame_ = menuBar()->addMenu(tr("&Игра"));
    mnuGame_->setObjectName(QStringLiteral("mnuGame"));
    mnuGame_->menuAction()->setProperty("Tag", QStringLiteral("y"));
    mnuGame_->addAction(mnuGSave_);
    mnuGame_->addAction(mnuGLoad_);
    mnuGame_->addSeparator();
    mnuGame_->addAction(mnuQuickSave_);
    mnuGame_->addAction(mnuQuickLoad_);
    mnuGame_->addSeparator();
    mnuGame_->addAction(mnuTranscript_);
    mnuGame_->addAction(mnuWalkthrough_);

    QMenu* utilities = menuBar()->addMenu(tr("&Утилиты"));
    utilities->setObjectName(QStringLiteral("mnuUtilities"));
    utilities->addAction(mnuNotepad_);
    utilities->addAction(mnuEditor_);
    utilities->addAction(mnuVars_);
    utilities->addSeparator();
    utilities->addAction(mnuOptions_);

    QMenu* help = menuBar()->addMenu(tr("&Помощь"));
    help->setObjectName(QStringLiteral("mnuHelpMenu"));
    help->addAction(mnuHelp_);
    help->addSeparator();
    help->addAction(mnuAbout_);
}

// Every control and menu command marked as the game's is enabled once a game
// is loaded; "Сохранить..." also follows nosave and save.
void MainWindow::UpdateMenus() {
    bool hasGame = engine_->HasGame();
    // findChildren searches all descendants of the client area; untagged ones, such as the split
    // handles, are left alone.
    for (QWidget* control : client_->findChildren<QWidget*>()) {
        if (!control->property("Tag").toString().isEmpty()) control->setEnabled(hasGame);
    }
    for (QAction* action : {mnuRestart_, mnuVars_, mnuGame_->menuAction()}) {
        action->setEnabled(hasGame);
    }
    // Saving also needs the world's saveEnabled, so a game can forbid it.
    mnuGSave_->setEnabled(hasGame && engine_->world().saveEnabled);
    mnuGLoad_->setEnabled(hasGame);
    mnuQuickSave_->setEnabled(hasGame && engine_->world().saveEnabled);
    // Quick load is offered only while the quick-save file of the shown game is known to exist.
    mnuQuickLoad_->setEnabled(hasGame && quickSaveExists_);
    mnuContinue_->setEnabled(canContinue_);
    // The check mark mirrors whether a recording is running, whatever the action's own toggling
    // did.
    mnuWalkthrough_->setChecked(engine_->Recording() != nullptr);
}

void MainWindow::ReadSettings() {
    QSettings store;
    settings_ = ReadPlayerSettings(store);
    recentFiles_->Read(store, settings_.historyCount);
    std::error_code error;
    // Continuing needs both a remembered game and the continue file on disk. The error_code form
    // turns a failing check into false instead of throwing.
    canContinue_ =
        !settings_.continueGame.isEmpty() && std::filesystem::exists(ContinueFile(), error);
    if (settings_.windowState == qt_common::WindowState::Maximised) {
        setWindowState(Qt::WindowMaximized);
    } else if (settings_.windowState == qt_common::WindowState::Minimised) {
        setWindowState(Qt::WindowMinimized);
    }
    ApplyOptions();
}

void MainWindow::WriteSettings() {
    // The window's state is taken just before writing, so the next start restores it.
    settings_.windowState = qt_common::StateOf(*this);
    QSettings store;
    WritePlayerSettings(store, settings_);
    recentFiles_->Write(store, settings_.historyCount);
}

// What the engine and the command line take from the settings.
void MainWindow::ApplyOptions() {
    PlayerOptions& options = engine_->world().options;
    // Switching sound off silences what plays; the game's play list stays.
    if (settings_.noSound && !options.noSound) frontend_->StopAllSounds();
    options.noSound = settings_.noSound;
    options.noPictures = settings_.noPictures;
    options.safeMode = settings_.useSafeMode;
    // The script timeout is passed to the world's script host each time options are applied.
    engine_->world().scripts.SetTimeout(settings_.scriptTimeoutMs);
    cmbAction_->SetAutoInsert(settings_.autoInsert);
}

void MainWindow::SettingsChanged(bool skin) {
    ApplyOptions();
    ApplyDisplaySettings(settings_.look);
    if (skin) ApplySkin();
}

// A skin that cannot be loaded is given up, and the windows go back to
// their own look.
void MainWindow::ApplySkin() {
    // An empty skin name means the windows' own look.
    if (settings_.skin.isEmpty()) {
        RemoveSkin();
        return;
    }
    if (LoadSkin(settings_.skin)) return;
    // The name is cleared so that the failed skin is not tried again or written back, and the look
    // is applied again once the skin is removed.
    settings_.skin.clear();
    RemoveSkin();
    ApplyDisplaySettings(settings_.look);
    dialogs_->Message(tr("Нельзя загрузить скин!"), tr("Ошибка"), QMessageBox::Critical);
}

bool MainWindow::OpenGame(const QString& path, bool remember) {
    // A refused question or a failed load returns false, and the current game is kept when the
    // question is refused.
    if (!MayLeaveGame(tr(kReplaceQuestion))) return false;
    return OpenAndStart(NativePath(path), remember, [this] { engine_->StartNewGame(); });
}

bool MainWindow::OpenGameAt(const QString& path, const TestStart& start) {
    std::string code = ReadPresetCode(start.presetFile);
    std::string location = gamefile::Cp1251FromUtf8(start.location.toStdString());
    // A test start takes preset code, a location converted to CP1251 and a saved game in the file
    // system's encoding; it is never added to the recent list.
    std::filesystem::path saved = QFile::encodeName(start.savedGame).toStdString();
    return OpenAndStart(NativePath(path), false,
                        [this, location, saved, code] { engine_->StartAt(location, saved, code); });
}

// Loading and starting run in one RunEvent, so the views are synced once. A suspended window
// leaves opened false, because RunEvent runs nothing.
bool MainWindow::OpenAndStart(const QString& path, bool remember,
                              const std::function<void()>& start) {
    bool opened = false;
    RunEvent([&] {
        opened = engine_->LoadGameTable(QFile::encodeName(path).toStdString());
        if (!opened) return;
        FollowGameFile();
        if (remember) recentFiles_->Add(path);
        // The keyboard starts in the command line.
        if (!client_->isAncestorOf(QApplication::focusWidget())) cmbAction_->setFocus();
        // Started only after FollowGameFile, so the title, the menus and the quick-save state
        // already belong to the new game.
        start();
    });
    return opened;
}

void MainWindow::Continue() {
    QString game = settings_.continueGame;
    if (!canContinue_ || !MayLeaveGame(tr(kReplaceQuestion))) return;
    // Reopens the game remembered at the last close and starts it from the continue file.
    OpenAndStart(game, false, [this] { engine_->StartFromSavedGame(ContinueFile()); });
}

void MainWindow::OfferToContinue() {
    if (!canContinue_) return;
    // completeBaseName drops only the last suffix: "/games/cave.gam" gives "cave" and "a.b.gam"
    // gives "a.b".
    QString name = QFileInfo(settings_.continueGame).completeBaseName();
    if (dialogs_->AskYesNo(tr(kContinueQuestion).arg(name), kQuestionTitle)) Continue();
}

bool MainWindow::MayLeaveGame(const QString& question) {
    // No question is asked when there is nothing unsaved to lose.
    return !engine_->HasUnsavedProgress() || dialogs_->AskYesNo(question, kQuestionTitle);
}

bool MainWindow::MayClose() {
    // Closing goes ahead without a question when the world is already closing or nothing is
    // unsaved.
    if (engine_->world().closing || !engine_->HasUnsavedProgress()) return true;
    if (!engine_->world().saveEnabled)
        return dialogs_->AskYesNo(tr(kExitUnsavable), kQuestionTitle);
    switch (dialogs_->AskYesNoCancel(tr(kSaveBeforeExit), kQuestionTitle)) {
    case QMessageBox::Yes:
        // Saving that was cancelled or failed keeps the window open.
        SaveGame();
        return !engine_->HasUnsavedProgress();
    case QMessageBox::No:
        return true;
    // Cancel, or a dialog closed without an answer, keeps the window open.
    default:
        return false;
    }
}

// A game the game itself forbids to save now is not kept either; the place
// kept before stays.
void MainWindow::KeepPlaceToContinue() {
    if (!engine_->HasGame() || !engine_->world().saveEnabled) return;
    std::filesystem::path file = ContinueFile();
    // An empty path means there is nowhere to keep the place.
    if (file.empty()) return;
    bool saved = false;
    RunEvent([&] { saved = engine_->WriteSavedGame(file); });
    if (!saved) return;
    // The game's path is stored as an absolute path so Continue finds it from any working folder.
    settings_.continueGame =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(engine_->Game().filePath)))
            .absoluteFilePath();
    canContinue_ = true;
}

void MainWindow::TakeHandOver(const QString& game) {
    // Only the minimised bit is cleared, so a maximised window stays maximised. An empty game just
    // brings the window forward.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    if (!game.isEmpty()) OpenGame(game, true);
}

void MainWindow::RunEvent(const std::function<void()>& event) {
    // While the game is suspended, nothing runs and nothing is synced.
    if (suspended_) return;
    frontend_->CodeStarts();
    event();
    SyncViews();
}

void MainWindow::SyncViews() {
    const World& world = engine_->world();
    // A game may open another (openqst) without the window's menus.
    if (world.hasGame && world.game.filePath != shownGameFile_) FollowGameFile();
    txtDescription_->Sync(world.mainPane);
    txtVars_->Sync(world.extraPane);
    // Lists are rebuilt only when the world's revision has changed; otherwise their items and
    // scroll position stay. The blocker keeps clear and addItem from reporting row changes to the
    // engine.
    if (world.actions.revision != shownActions_) {
        QSignalBlocker blocker(lstActions_);
        lstActions_->clear();
        for (const std::string& caption : world.actions.captions) {
            lstActions_->addItem(DisplayText(caption));
        }
        shownActions_ = world.actions.revision;
    }
    // A selected index of -1 clears the list's selection.
    if (lstActions_->currentRow() != world.actions.selected) {
        QSignalBlocker blocker(lstActions_);
        lstActions_->setCurrentRow(world.actions.selected);
    }
    if (world.objects.revision != shownObjects_) {
        QSignalBlocker blocker(lstObjects_);
        lstObjects_->clear();
        for (const std::string& item : world.objects.items)
            lstObjects_->addItem(DisplayText(item));
        shownObjects_ = world.objects.revision;
    }
    if (lstObjects_->currentRow() != world.objects.selected) {
        QSignalBlocker blocker(lstObjects_);
        lstObjects_->setCurrentRow(world.objects.selected);
    }
    cmbAction_->ShowText(DisplayText(world.commandLine));
    // Checked after every event, so a recorder that has failed is stopped and reported promptly.
    CheckRecording();
    UpdateMenus();
}

void MainWindow::ApplyDisplaySettings(const DisplaySettings& look) {
    // Remembered so that ApplyStyling can skip reapplying an unchanged look.
    appliedLook_ = look;
    pictureWindow_->SetBackground(ColorFromNumber(look.backColor));
    for (QWidget* control : std::initializer_list<QWidget*>{txtDescription_, lstObjects_,
                                                            lstActions_, txtVars_, cmbAction_}) {
        ApplyToTextControl(*control, look);
    }
    ApplyToButton(*cmdDo_, look);
    // The combo's height follows its font, so the layout is computed again.
    DoLayout();
    txtDescription_->KeepItsPlace();
    txtVars_->KeepItsPlace();
}

void MainWindow::ApplyStyling(const Styling& styling) {
    // The player may read every game in the font and colours of their own.
    DisplaySettings look =
        settings_.useMyLook ? settings_.look : StyledSettings(settings_.look, styling);
    if (look != appliedLook_) ApplyDisplaySettings(look);
    SyncViews();
    // Lets the restyled window repaint before control returns to the caller.
    QCoreApplication::processEvents();
}

void MainWindow::GameStarted(int timerInterval) {
    // Each game starts in the user's look; the game's styling is laid over it later through
    // ApplyStyling.
    ApplyDisplaySettings(settings_.look);
    tmrTimer_.start(timerInterval);
    UpdateMenus();
}

void MainWindow::SuspendGame() {
    suspended_ = true;
    tmrTimer_.stop();
}

void MainWindow::ResumeGame() {
    suspended_ = false;
    // start() without an argument reuses the last interval, and the timer only runs again while a
    // game is loaded.
    if (engine_->HasGame()) tmrTimer_.start();
}

void MainWindow::TimerTicked() {
    // A tick whose code waits in a dialog is not ticked over: the dialogs
    // would pile up.
    if (tickRunning_) return;
    // The flag is set only around the tick, so a dialog's nested event loop that delivers another
    // timeout finds it set.
    tickRunning_ = true;
    RunEvent([this] { engine_->TimerTick(); });
    tickRunning_ = false;
}

void MainWindow::DoLayout() {
    // The combo's size hint in twips: a 24-pixel hint gives 360 twips.
    int comboHeight = TwipsFromPixels(cmbAction_->sizeHint().height());
    layout_ =
        ComputeMainLayout(TwipsFromPixels(client_->width()), TwipsFromPixels(client_->height()),
                          comboHeight, settings_.scaleX, settings_.scaleY);
    txtDescription_->setGeometry(PixelsFromTwips(layout_.description));
    lstObjects_->setGeometry(PixelsFromTwips(layout_.objects));
    lstActions_->setGeometry(PixelsFromTwips(layout_.actions));
    txtVars_->setGeometry(PixelsFromTwips(layout_.extra));
    QRect combo = PixelsFromTwips(layout_.commandLine);
    combo.setHeight(cmbAction_->sizeHint().height());
    cmbAction_->setGeometry(combo);
    cmdDo_->setGeometry(PixelsFromTwips(layout_.okButton));
    QRect ns = layout_.sizeNS;
    // The horizontal bar comes with height 0, and the vertical one with width 0. With 160 twips
    // they become 10 pixels thick, and the corner handle is 10 by 10 pixels.
    ns.setHeight(kHandleTwips);
    imgSizeNS_->setGeometry(PixelsFromTwips(ns));
    QRect we = layout_.sizeWE;
    we.setWidth(kHandleTwips);
    imgSizeWE_->setGeometry(PixelsFromTwips(we));
    imgSize_->setGeometry(
        PixelsFromTwips(QRect(layout_.sizeBoth, QSize(kHandleTwips, kHandleTwips))));
    // Kept beneath the controls, so only the gaps between them take the mouse.
    for (SplitterHandle* handle : {imgSizeNS_, imgSizeWE_, imgSize_})
        handle->lower();
}

void MainWindow::DragSplit(Qt::Orientations directions, const QPoint& client) {
    int x = TwipsFromPixels(client.x() + 1);
    int y = TwipsFromPixels(client.y() + 1);
    int width = TwipsFromPixels(client_->width());
    int height = TwipsFromPixels(client_->height());
    bool wantsX = directions.testFlag(Qt::Horizontal);
    bool wantsY = directions.testFlag(Qt::Vertical);
    // The whole drag is refused when either wanted axis is out of range, so the corner handle does
    // not move along one axis alone.
    if ((wantsX && !AcceptsSplitX(x, width)) || (wantsY && !AcceptsSplitY(y, height))) return;
    // Stored as a fraction so the split keeps its proportion when the window is resized: x = 6000
    // of a width of 12000 gives 0.5.
    if (wantsX) settings_.scaleX = static_cast<double>(x) / width;
    if (wantsY) settings_.scaleY = static_cast<double>(y) / height;
    DoLayout();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // No return here, so a resize still goes on to the checks below and to the base class.
    if (watched == client_ && event->type() == QEvent::Resize) DoLayout();
    // The menus' keys win over the text controls' own (Ctrl+A, Ctrl+V), as
    // they always have in this player.
    if (event->type() == QEvent::ShortcutOverride && IsMenuKey(*static_cast<QKeyEvent*>(event))) {
        // Swallowing the override keeps the focused control from claiming the key, so the menu's
        // shortcut fires instead.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::IsMenuKey(const QKeyEvent& key) const {
    QKeySequence pressed(key.keyCombination());
    for (const QAction* action : findChildren<QAction*>()) {
        // Only enabled commands count; a disabled command's key is left to the control.
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    }
    return false;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized()) {
        // Repeated state changes while minimised must not overwrite the saved visibility with the
        // already hidden state.
        if (hiddenByMinimise_) return;
        pictureWasVisible_ = pictureWindow_->isVisible();
        varsWereVisible_ = varsWindow_->isVisible();
        pictureWindow_->hide();
        varsWindow_->hide();
        hiddenByMinimise_ = true;
    } else if (hiddenByMinimise_) {
        pictureWindow_->setVisible(pictureWasVisible_);
        varsWindow_->setVisible(varsWereVisible_);
        hiddenByMinimise_ = false;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    // The place is kept while the game is still open, before the engine closes, and settings_ is
    // written only after continueGame has been updated.
    KeepPlaceToContinue();
    engine_->Close();
    tmrTimer_.stop();
    WriteSettings();
    varsWindow_->close();
    pictureWindow_->close();
    frmOptions_->close();
    event->accept();
}

void MainWindow::Open() {
    QString path = dialogs_->AskOpenFile(tr("Открыть квест"), tr("Файлы игр (*.gam)"));
    if (!path.isEmpty()) OpenGame(path, true);
}

void MainWindow::Restart() {
    if (!engine_->HasGame() || !MayLeaveGame(tr(kRestartQuestion))) return;
    RunEvent([this] { engine_->StartNewGame(); });
}

void MainWindow::SaveGame() {
    RunEvent([this] { engine_->SaveGameWithDialog(); });
}

// A saved game the player loads is another game than the one recorded.
void MainWindow::LoadGame() {
    bool loaded = false;
    RunEvent([&] { loaded = engine_->LoadGameWithDialog(); });
    if (loaded) engine_->StopRecording();
    // Run even when loading failed, so the menus and the recording check mark are current.
    UpdateMenus();
}

void MainWindow::QuickSave() {
    if (!engine_->HasGame() || !engine_->world().saveEnabled) return;
    std::filesystem::path file = QuickSaveFile(engine_->Game().filePath);
    if (file.empty()) return;
    // The OR keeps the flag true when an earlier quick save exists and this write fails.
    RunEvent([&] { quickSaveExists_ = engine_->WriteSavedGame(file) || quickSaveExists_; });
}

void MainWindow::QuickLoad() {
    if (!engine_->HasGame() || !quickSaveExists_) return;
    bool loaded = false;
    RunEvent([&] { loaded = engine_->LoadGame(QuickSaveFile(engine_->Game().filePath)); });
    if (loaded) engine_->StopRecording();
    UpdateMenus();
}

// The player's notebook in the desktop's text editor; where the desktop
// cannot open it, in whichever of the usual editors is there.
void MainWindow::StartTextEditor() {
    QString notes = QFile::decodeName(QByteArray::fromStdString(NotesFile().native()));
    // An empty path skips the desktop and the editors listed below are then tried in order; the
    // first one that starts ends the search.
    if (!notes.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(notes))) return;
    static const char* const kEditors[] = {"gnome-text-editor", "gedit", "kwrite", "kate",
                                           "mousepad",          "xed",   "pluma",  "featherpad"};
    for (const char* editor : kEditors) {
        if (QProcess::startDetached(QLatin1String(editor), {notes})) return;
    }
    dialogs_->Message(tr("Нельзя открыть файл \"%1\"!").arg(notes), tr("Ошибка"),
                      QMessageBox::Critical);
}

void MainWindow::StartProgram(const QString& program) {
    if (QProcess::startDetached(program, {})) return;
    dialogs_->Message(tr("Нельзя запустить программу \"%1\"!").arg(program), tr("Ошибка"),
                      QMessageBox::Critical);
}

// The variables window asks for the game's password, unless it is "No",
// every time it is opened; an empty answer gives up.
void MainWindow::ShowVariables() {
    if (!engine_->HasGame() || suspended_) return;
    QString password = QString::fromStdString(
        gamefile::Utf8FromCp1251(gamefile::DecodeText(engine_->Game().codedPassword)));
    // Asked for unless the decoded password equals kNoPassword.
    if (password != QLatin1String(gamefile::kNoPassword.data(),
                                  static_cast<qsizetype>(gamefile::kNoPassword.size()))) {
        // Repeats until the answer matches; the last answer is offered again, and a cancelled or
        // empty answer leaves without showing the variables.
        for (;;) {
            std::optional<QString> answer = dialogs_->AskText(
                tr("Введите пароль, чтобы показать переменные"), tr("Пароль"), lastPassword_);
            if (!answer || answer->isEmpty()) return;
            lastPassword_ = *answer;
            if (*answer == password) break;
        }
    }
    // The variables are refreshed from the world before each showing.
    varsWindow_->Refresh(engine_->world().in);
    varsWindow_->show();
    activateWindow();
}

void MainWindow::ShowOptions() {
    frmOptions_->Open();
}

void MainWindow::ShowHelp() {
    qt_common::OpenHelp(QCoreApplication::applicationDirPath(), dialogs_.get());
}

void MainWindow::ShowAbout() {
    AboutDialog about(*dialogs_, this);
    about.exec();
}

void MainWindow::FollowGameFile() {
    shownGameFile_ = engine_->Game().filePath;
    std::error_code error;
    // The quick-save flag belongs to each game file and is looked up again whenever the shown game
    // changes.
    quickSaveExists_ = std::filesystem::exists(QuickSaveFile(shownGameFile_), error);
    UpdateTitle();
    UpdateMenus();
}

void MainWindow::UpdateTitle() {
    QString caption = MainWindowCaption();
    if (engine_->HasGame()) {
        QString game = QFile::decodeName(QByteArray::fromStdString(engine_->Game().filePath));
        // The game's name, without its last suffix, comes before the program's caption, as in
        // "cave — Orb Tale Player. Ver: …".
        caption = QFileInfo(game).completeBaseName() + QStringLiteral(" — ") + caption;
    }
    setWindowTitle(caption);
}

// "Сохранить текст...": the session's text as UTF-8, ".txt" added as to the
// exports; a file already there is replaced only when the player agrees.
void MainWindow::SaveTranscript() {
    QString path = AskFileToWrite(tr("Сохранить текст"), tr(kTextFilter), QStringLiteral("txt"));
    if (path.isEmpty()) return;
    std::filesystem::path file(QFile::encodeName(path).toStdString());
    // Written atomically, so a failed save leaves any earlier file whole.
    if (!gamefile::WriteFileAtomically(file, transcript_.Text().toStdString())) {
        dialogs_->Message(tr("Нельзя сохранить текст!"), tr("Ошибка"), QMessageBox::Critical);
    }
}

QString MainWindow::AskFileToWrite(const QString& title, const QString& filter,
                                   const QString& suffix) {
    QString path = dialogs_->AskSaveFile(title, filter);
    if (path.isEmpty()) return {};
    // The suffix is added when missing, so "notes" becomes "notes.txt". The question about
    // replacing a file comes afterwards, so it asks about the file that will really be written.
    if (!path.endsWith(QLatin1Char('.') + suffix)) path += QLatin1Char('.') + suffix;
    if (QFileInfo::exists(path) &&
        !dialogs_->AskYesNo(
            tr("Файл \"%1\" уже существует. Заменить его?").arg(QFileInfo(path).fileName()),
            title)) {
        return {};
    }
    return path;
}

// The recording starts with the game: a walkthrough is replayed from the
// start, with the random numbers of a seed chosen here.
void MainWindow::RecordWalkthrough() {
    // A second use of the command stops the running recording.
    if (engine_->Recording()) {
        engine_->StopRecording();
        UpdateMenus();
        return;
    }
    // Triggering a checkable action toggles its check mark; this puts the mark back to match the
    // recorder before anything is asked.
    UpdateMenus();
    if (!engine_->HasGame() || !MayLeaveGame(kRestartQuestion)) return;
    QString path = AskFileToWrite(tr("Записать прохождение"), tr("Прохождения (*.walk)"),
                                  QStringLiteral("walk"));
    if (path.isEmpty()) return;
    // Only the game's file name is recorded, not its folder.
    std::string game = std::filesystem::path(engine_->Game().filePath).filename().string();
    auto recorder = WalkthroughRecorder::Create(QFile::encodeName(path).toStdString(),
                                                QFile::decodeName(game.c_str()).toStdString(),
                                                std::random_device{}());
    if (!recorder) {
        dialogs_->Message(tr("Нельзя записать прохождение!"), tr("Ошибка"), QMessageBox::Critical);
        return;
    }
    // The recorder is in place before the new game starts, so the recording covers the game from
    // its start.
    RunEvent([&] {
        engine_->StartRecording(std::move(recorder));
        engine_->StartNewGame();
    });
}

void MainWindow::CheckRecording() {
    WalkthroughRecorder* recording = engine_->Recording();
    if (!recording || !recording->Failed()) return;
    engine_->StopRecording();
    dialogs_->Message(tr("Нельзя записать прохождение!"), tr("Ошибка"), QMessageBox::Critical);
}

QString MainWindow::DroppedFile(const QMimeData& dropped) const {
    // Only a single local file is considered.
    if (!dropped.hasUrls() || dropped.urls().size() != 1 ||
        !dropped.urls().constFirst().isLocalFile()) {
        return {};
    }
    QString path = dropped.urls().constFirst().toLocalFile();
    if (HasSuffix(path, ".gam")) return path;
    // A saved game belongs to a game that is open.
    if (HasSuffix(path, ".sav") && engine_->HasGame()) return path;
    return {};
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // The drag is accepted only for files that a drop would open.
    if (!DroppedFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QString path = DroppedFile(*event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // The drop ends before the game runs: the game's dialogs must not run
    // inside the drag.
    QMetaObject::invokeMethod(
        this, [this, path] { OpenDropped(path); }, Qt::QueuedConnection);
}

void MainWindow::OpenDropped(const QString& path) {
    // A saved game needs an open game and is loaded only after the player agrees; the check is
    // made again because the game may have changed before this queued call runs.
    if (HasSuffix(path, ".gam")) {
        OpenGame(path, true);
    } else if (engine_->HasGame() && MayLeaveGame(tr(kLoadQuestion))) {
        RunEvent([&] {
            engine_->LoadGame(std::filesystem::path(QFile::encodeName(path).toStdString()));
        });
    }
}

} // namespace orb::ui
