/*
 * Builds the editor's main window: the location list and the child-window area side by side in a
 * splitter, a help line in the status bar, a check dock, the menus and the toolbar, all driven by
 * one table of named commands. The window observes the document: replacing it or changing its list
 * rebuilds the list and re-enables the commands, while an open child window is reused for its
 * location. The list selection is kept as a location id in selected_, so it follows its location
 * through rebuilds. A timer ticks autosave, the help at the caret and the title, and closing asks
 * to save before the settings are written.
 */
#include "editor/ui/main_window.h"

#include "editor/document/game_files.h"
#include "editor/document/texts.h"
#include "editor/document/work_files.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/declarations_window.h"
#include "editor/ui/find_window.h"
#include "editor/ui/location_window.h"
#include "editor/ui/qt_text.h"
#include "editor/ui/recent_games.h"
#include "editor/ui/swap_list.h"
#include "editor/ui/toolbar_icons.h"
#include "gamefile/version.h"
#include "qt_common/data_files.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace kiln::ui {
namespace {

// The location list starts 2000 twips wide and is never narrower than 1000.
constexpr int kListWidth = 133;
// At 15 twips per pixel (96 dpi), 1000 twips round to 67 pixels, just as 2000 round to 133.
constexpr int kListMinimumWidth = 67;
// A list tooltip shows at most this many characters of the location's description.
constexpr int kTipLength = 70;

// One toolbar button: its translatable tooltip and the object name of the command it triggers,
// looked up through Act.
struct ToolButton {
    const char* tip;
    const char* action;
};

// A button's place in this table is also the index ToolIcon receives for its picture, so
// reordering rows changes which icon goes with which command.
constexpr std::array<ToolButton, kToolButtons> kToolButtonsTable = {{
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Сохранить квест как... (F3)"), "mnuFSave"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Открыть квест... (F4)"), "mnuFLoad"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Создать локацию... (F5)"), "mnuLCreate"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Переименовать выделенную локацию... (F6)"),
     "mnuLEdit"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Удалить выделенную локацию (F7)"), "mnuLDelete"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Копировать выделенную локацию (F8)"), "mnuLCopy"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Вставить локацию (F9)"), "mnuLPaste"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Очистить выделенную локацию (F11)"), "mnuLClear"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Поиск... (F12)"), "mnuUFind"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Запуск квеста (F1)"), "mnuFRun"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Сохранить квест (F2)"), "mnuFSaveWD"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Краткая информация о квесте (Ctrl+I)"), "mnuUInfo"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Настройки... (Ctrl+P)"), "mnuUOptions"},
    {QT_TRANSLATE_NOOP("kiln::ui::MainWindow", "Функции и процедуры пользователя (Ctrl+U)"),
     "mnuWFuncs"},
}};

} // namespace

// The version text is taken by data and size, so it needs no terminating null.
QString MainWindowCaption() {
    return QStringLiteral("Orb Tale Editor. Ver: ") +
           QString::fromLatin1(gamefile::kVersionText.data(),
                               static_cast<qsizetype>(gamefile::kVersionText.size()));
}

// The order of the steps matters: frontend_ needs lblHelp_ from CreateControls, the menus and
// toolbar look commands up by name and so come after CreateActions, and ReadSettings needs recent_
// (made in CreateMenus) and picToolbar_ (made in CreateToolBar).
MainWindow::MainWindow(const QString& programFolder) : dialogs_(this) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(MainWindowCaption());
    QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    // encodeName turns the folder into the platform's file-name encoding before it becomes a
    // std::filesystem path.
    programFolder_ = std::filesystem::path(QFile::encodeName(folder).toStdString());
    CreateControls();
    frontend_ = std::make_unique<WindowFrontend>(dialogs_, *lblHelp_);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    ReadSettings();
    help_.Load(QFile::encodeName(qt_common::FindDataFile(folder, QLatin1String(kSyntaxFileName)))
                   .toStdString());
    // Registered before the list is first built; the destructor removes the observer before
    // anything else.
    document_.AddObserver(this);
    ConnectHistory();
    // The list is filled before UpdateMenus runs, so the first enabling already sees the
    // document's locations.
    RebuildList();
    tmrTimer_.setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer_.setInterval(kTimerMilliseconds);
    connect(&tmrTimer_, &QTimer::timeout, this, &MainWindow::TimerTick);
    resize(900, 640);
    UpdateTitle();
    UpdateMenus();
}

// Tears down in an order that keeps callbacks from reaching parts already gone: first the
// observer, then the history's signals, then the event filters.
MainWindow::~MainWindow() {
    document_.RemoveObserver(this);
    // The history empties itself when it goes, and nobody is left to hear.
    history_.blockSignals(true);
    // The views go before the window that filters their events.
    lstLocs_->viewport()->removeEventFilter(this);
    mdiArea_->viewport()->removeEventFilter(this);
    picToolbar_->removeEventFilter(this);
    // The child windows observe the document: they go before it.
    delete mdiArea_;
    delete frmFind_;
}

void MainWindow::CreateControls() {
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setObjectName(QStringLiteral("picMain"));
    split_->setChildrenCollapsible(false);
    picLocs_ = new QWidget(split_);
    picLocs_->setObjectName(QStringLiteral("picLocs"));
    // The splitter may narrow the list this far but no further, since its children can't collapse.
    picLocs_->setMinimumWidth(kListMinimumWidth);
    auto* listLayout = new QVBoxLayout(picLocs_);
    listLayout->setContentsMargins(0, 0, 0, 0);
    lstLocs_ = new SwapList(picLocs_);
    lstLocs_->setObjectName(QStringLiteral("lstLocs"));
    lstLocs_->setAccessibleName(tr("Локации"));
    lstLocs_->setAccessibleDescription(tr("Локации квеста; Enter открывает окно локации"));
    // Mouse tracking on the viewport lets eventFilter see moves with no button held, which drive
    // the location tooltip.
    lstLocs_->setMouseTracking(true);
    lstLocs_->viewport()->setMouseTracking(true);
    lstLocs_->viewport()->installEventFilter(this);
    listLayout->addWidget(lstLocs_);
    mdiArea_ = new QMdiArea(split_);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->viewport()->installEventFilter(this);
    split_->addWidget(picLocs_);
    split_->addWidget(mdiArea_);
    split_->setStretchFactor(1, 1);
    // These are starting sizes only; Start sets them again once the window's real width is known.
    split_->setSizes({kListWidth, 900});
    split_->handle(1)->setObjectName(QStringLiteral("imgWidth"));
    setCentralWidget(split_);

    lblHelp_ = new QLabel(this);
    lblHelp_->setObjectName(QStringLiteral("lblHelp"));
    QFont console(QStringLiteral("Lucida Console"));
    console.setStyleHint(QFont::TypeWriter);
    lblHelp_->setFont(console);
    lblHelp_->setTextFormat(Qt::PlainText);
    statusBar()->setObjectName(QStringLiteral("picHelp"));
    statusBar()->addWidget(lblHelp_, 1);
    statusBar()->setSizeGripEnabled(true);

    dockCheck_ = new CheckDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, dockCheck_);
    dockCheck_->hide();
    connect(dockCheck_, &CheckDock::OpenPlace, this, &MainWindow::ShowPlace);

    // Activating an entry (Enter or a double click) opens or raises that location's window.
    connect(lstLocs_, &SwapList::Activated, this, [this] { OpenLocationWindow(SelectedEntry()); });
    connect(lstLocs_, &SwapList::DeleteReleased, this, &MainWindow::DeleteLocation);
    connect(lstLocs_, &SwapList::ContextRequested, this, &MainWindow::PopupLocationMenu);
    // The current row is turned into a location id at once, so RebuildList can find the same
    // location again after the list is reordered.
    connect(lstLocs_, &QListWidget::currentRowChanged, this, [this](int row) {
        selected_ = document_.IdAt(row);
        UpdateMenus();
    });
    // A click makes the entry current before it selects it: the commands are
    // enabled once the selection is there.
    connect(lstLocs_, &QListWidget::itemSelectionChanged, this, &MainWindow::UpdateMenus);
    connect(lstLocs_, &SwapList::SwapRequested, this, &MainWindow::SwapLocations);
    // The commands follow the active child window, since the action and text commands depend on
    // it.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::UpdateMenus);
}

// Each table row becomes a QAction kept in actions_ under its object name; an empty shortcut is
// skipped, and a row with no slot gets its connection further down.
void MainWindow::CreateActions() {
    struct Item {
        const char* name;
        const char* text;
        const char* shortcut;
        void (MainWindow::*slot)();
    };
    const Item items[] = {
        {"mnuFNew", QT_TR_NOOP("Новый"), "Ctrl+N", &MainWindow::NewGame},
        {"mnuFLoad", QT_TR_NOOP("Открыть..."), "F4", &MainWindow::OpenGame},
        {"mnuFMerge", QT_TR_NOOP("Присоединить квест..."), "Ctrl+M", &MainWindow::MergeGame},
        {"mnuFSaveWD", QT_TR_NOOP("Сохранить"), "F2", &MainWindow::SaveGame},
        {"mnuFSave", QT_TR_NOOP("Сохранить как..."), "F3", &MainWindow::SaveGameAs},
        {"mnuFESaveTxt", QT_TR_NOOP("Текстовый файл..."), "", nullptr},
        {"mnuFESaveTxt2", QT_TR_NOOP("Текстовый файл формата SCRIBE..."), "", nullptr},
        {"mnuFILoadTxt", QT_TR_NOOP("Текстовый файл формата SCRIBE..."), "",
         &MainWindow::ImportScribe},
        {"mnuFRun", QT_TR_NOOP("Запуск квеста"), "F1", &MainWindow::TestRun},
        {"mnuFRunHere", QT_TR_NOOP("Запуск с выбранной локации..."), "Shift+F1",
         &MainWindow::TestRunHere},
        {"mnuFExit", QT_TR_NOOP("Выход"), "Ctrl+Q", nullptr},
        {"mnuUFind", QT_TR_NOOP("Поиск..."), "F12", &MainWindow::ShowFind},
        {"mnuUInfo", QT_TR_NOOP("Информация о квесте"), "Ctrl+I", &MainWindow::ShowStatistics},
        {"mnuUCheck", QT_TR_NOOP("Проверить квест"), "Ctrl+K", &MainWindow::CheckGameNow},
        {"mnuUCheckOnSave", QT_TR_NOOP("Проверять при сохранении"), "", nullptr},
        {"mnuUWalks", QT_TR_NOOP("Проверить прохождения"), "", &MainWindow::RunWalkthroughs},
        {"mnuUMap", QT_TR_NOOP("Карта квеста"), "Ctrl+G", nullptr},
        {"mnuUOptions", QT_TR_NOOP("Настройки..."), "Ctrl+P", &MainWindow::ShowOptions},
        {"mnuLCreate", QT_TR_NOOP("Создать..."), "F5", &MainWindow::CreateLocation},
        {"mnuLEdit", QT_TR_NOOP("Переименовать..."), "F6", &MainWindow::RenameLocation},
        {"mnuLDelete", QT_TR_NOOP("Удалить"), "F7", &MainWindow::DeleteLocation},
        {"mnuLCopy", QT_TR_NOOP("Копировать"), "F8", &MainWindow::CopyLocation},
        {"mnuLPaste", QT_TR_NOOP("Вставить"), "F9", &MainWindow::PasteLocation},
        {"mnuLClear", QT_TR_NOOP("Очистить"), "F11", &MainWindow::ClearLocation},
        {"mnuLSort", QT_TR_NOOP("Сортировать"), "Ctrl+O", &MainWindow::SortLocations},
        {"mnuACreate", QT_TR_NOOP("Создать..."), "Ctrl+S", &MainWindow::CreateAction},
        {"mnuAName", QT_TR_NOOP("Переименовать..."), "Ctrl+R", &MainWindow::RenameAction},
        {"mnuADelete", QT_TR_NOOP("Удалить"), "Ctrl+D", &MainWindow::DeleteAction},
        {"mnuTCut", QT_TR_NOOP("Вырезать"), "Ctrl+X", nullptr},
        {"mnuTCopy", QT_TR_NOOP("Копировать"), "Ctrl+C", nullptr},
        {"mnuTPaste", QT_TR_NOOP("Вставить"), "Ctrl+V", nullptr},
        {"mnuTDel", QT_TR_NOOP("Удалить"), "Del", nullptr},
        {"mnuTSelectAll", QT_TR_NOOP("Выделить все"), "Ctrl+A", nullptr},
        {"mnuWFuncs", QT_TR_NOOP("Функции и процедуры пользователя"), "Ctrl+U", nullptr},
        {"mnuWCloseAll", QT_TR_NOOP("Закрыть все окна"), "Ctrl+H", &MainWindow::CloseAllWindows},
        {"mnuWRefresh", QT_TR_NOOP("Обновить"), "Ctrl+F", nullptr},
        {"mnuHHelp", QT_TR_NOOP("Помощь"), "Ctrl+F1", &MainWindow::ShowHelp},
        {"mnuHAbout", QT_TR_NOOP("О программе..."), "", &MainWindow::ShowAbout},
    };
    for (const Item& item : items) {
        auto* action = new QAction(tr(item.text), this);
        action->setObjectName(QLatin1String(item.name));
        if (*item.shortcut) action->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
        if (item.slot) connect(action, &QAction::triggered, this, item.slot);
        actions_[item.name] = action;
    }
    // Exit goes through close, so closeEvent still asks about unsaved changes.
    connect(Act("mnuFExit"), &QAction::triggered, this, &QWidget::close);
    // The history gives its commands their state and the name of the step.
    QAction* undo = history_.createUndoAction(this, tr("Отменить"));
    undo->setObjectName(QStringLiteral("mnuEUndo"));
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    actions_["mnuEUndo"] = undo;
    QAction* redo = history_.createRedoAction(this, tr("Повторить"));
    redo->setObjectName(QStringLiteral("mnuERedo"));
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    actions_["mnuERedo"] = redo;
    // The two export commands share one method; true picks the SCRIBE format named in the second
    // command's text.
    connect(Act("mnuFESaveTxt"), &QAction::triggered, this, [this] { ExportText(false); });
    connect(Act("mnuFESaveTxt2"), &QAction::triggered, this, [this] { ExportText(true); });
    // All five text commands go through TextCommand with their own name, which picks the operation
    // on the active box.
    for (const char* name : {"mnuTCut", "mnuTCopy", "mnuTPaste", "mnuTDel", "mnuTSelectAll"}) {
        connect(Act(name), &QAction::triggered, this, [this, name] { TextCommand(name); });
        // The text boxes answer these keys themselves when they have the focus.
        Act(name)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    Act("mnuUCheckOnSave")->setCheckable(true);
    // ReadSettings checks this command from the setting, and that toggle writes the same value
    // straight back.
    connect(Act("mnuUCheckOnSave"), &QAction::toggled, this,
            [this](bool on) { settings_.checkOnSave = on; });
    connect(Act("mnuWFuncs"), &QAction::triggered, this, [this] { ShowDeclarations(); });
    connect(Act("mnuUMap"), &QAction::triggered, this, [this] { ShowMap(); });
    connect(Act("mnuWRefresh"), &QAction::triggered, this, [this] {
        RefreshLocationWindows();
        ApplyWallpaper();
    });
}

void MainWindow::CreateMenus() {
    // Every menu refreshes the enabled state of the commands just before it opens.
    auto menu = [this](const char* name, const char* title, QMenu* parent = nullptr) {
        QMenu* m = parent ? parent->addMenu(tr(title)) : menuBar()->addMenu(tr(title));
        m->setObjectName(QLatin1String(name));
        connect(m, &QMenu::aboutToShow, this, &MainWindow::UpdateMenus);
        return m;
    };
    // An empty name stands for a separator, so one list gives the full layout of a menu.
    auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (*name) {
                m->addAction(Act(name));
            } else {
                m->addSeparator();
            }
        }
    };
    mnuFile_ = menu("mnuFile", QT_TR_NOOP("&Квест"));
    add(mnuFile_, {"mnuFNew", "mnuFLoad", "mnuFMerge", "mnuFSaveWD", "mnuFSave", ""});
    add(menu("mnuFExport", QT_TR_NOOP("Экспорт"), mnuFile_), {"mnuFESaveTxt", "mnuFESaveTxt2"});
    add(menu("mnuFImport", QT_TR_NOOP("Импорт"), mnuFile_), {"mnuFILoadTxt"});
    add(mnuFile_, {"", "mnuFRun", "mnuFRunHere", ""});
    // RecentGames fills this submenu from the settings and reports the game chosen in it.
    recent_ = new RecentGames(*menu("mnuFRecent", QT_TR_NOOP("Ранее открытые"), mnuFile_));
    connect(recent_, &RecentGames::Chosen, this, &MainWindow::OpenRecentGame);
    add(mnuFile_, {"", "mnuFExit"});

    add(menu("mnuEdit", QT_TR_NOOP("&Правка")), {"mnuEUndo", "mnuERedo"});

    add(menu("mnuUtils", QT_TR_NOOP("&Утилиты")),
        {"mnuUFind", "mnuUInfo", "", "mnuUCheck", "mnuUCheckOnSave", "mnuUWalks", "mnuUMap", "",
         "mnuUOptions"});
    mnuLocation_ = menu("mnuLocation", QT_TR_NOOP("&Локации"));
    add(mnuLocation_, {"mnuLCreate", "mnuLEdit", "mnuLDelete", "", "mnuLCopy", "mnuLPaste",
                       "mnuLClear", "", "mnuLSort"});
    // Kept so PopupLocationMenu can hide this separator together with the action submenu.
    mnuLastSeparator_ = mnuLocation_->addSeparator();
    mnuAction_ = menu("mnuAction", QT_TR_NOOP("Действия"), mnuLocation_);
    add(mnuAction_, {"mnuACreate", "mnuAName", "mnuADelete"});

    mnuText_ = menu("mnuText", QT_TR_NOOP("&Текст"));
    add(mnuText_, {"mnuTCut", "mnuTCopy", "mnuTPaste", "mnuTDel", "", "mnuTSelectAll"});

    mnuWindows_ = menu("mnuWindows", QT_TR_NOOP("&Окна"));
    add(mnuWindows_, {"mnuWFuncs", ""});
    mnuWWndList_ = menu("mnuWWndList", QT_TR_NOOP("Список окон"), mnuWindows_);
    // Both connections run on aboutToShow: the menus get updated and the list gets refilled with
    // the current child windows.
    connect(mnuWWndList_, &QMenu::aboutToShow, this, &MainWindow::FillWindowList);
    QMenu* arrange = menu("mnuWSort", QT_TR_NOOP("Упорядочить окна"), mnuWindows_);
    const char* const kArrangements[] = {QT_TR_NOOP("Каскадом"), QT_TR_NOOP("По горизонтали"),
                                         QT_TR_NOOP("По вертикали"), QT_TR_NOOP("Свернутые окна")};
    // Index i goes to Arrange: 0 cascades, 1 stacks the windows, 2 sets them side by side, and 3
    // only lines up the minimised ones.
    for (int i = 0; i < 4; ++i) {
        QAction* item = arrange->addAction(tr(kArrangements[i]));
        item->setObjectName(QStringLiteral("mnuWSArrange%1").arg(i));
        connect(item, &QAction::triggered, this, [this, i] { Arrange(i); });
    }
    add(mnuWindows_, {"", "mnuWCloseAll", "", "mnuWRefresh"});

    add(menu("mnuHelp", QT_TR_NOOP("&Помощь")), {"mnuHHelp", "", "mnuHAbout"});
}

// Each button triggers its command and copies the command's enabled state. Both start enabled, so
// following enabledChanged is enough to keep them equal.
void MainWindow::CreateToolBar() {
    picToolbar_ = addToolBar(QStringLiteral("picToolbar"));
    picToolbar_->setObjectName(QStringLiteral("picToolbar"));
    picToolbar_->setMovable(false);
    picToolbar_->installEventFilter(this);
    for (int i = 0; i < kToolButtons; ++i) {
        const ToolButton& button = kToolButtonsTable[static_cast<size_t>(i)];
        QAction* command = Act(button.action);
        QAction* tool = picToolbar_->addAction(ToolIcon(i, *style()), command->text());
        tool->setObjectName(QStringLiteral("cmdTool%1").arg(i));
        tool->setToolTip(tr(button.tip));
        // The buttons are always there; a command without its selection
        // does nothing.
        connect(tool, &QAction::triggered, command, &QAction::trigger);
        connect(command, &QAction::enabledChanged, tool,
                [tool, command] { tool->setEnabled(command->isEnabled()); });
    }
}

// The settings come first, then the recent list, then the check-on-save command and the visibility
// of the status bar and toolbar.
void MainWindow::ReadSettings() {
    QSettings settings;
    settings_.Read(settings);
    recent_->Read(settings);
    Act("mnuUCheckOnSave")->setChecked(settings_.checkOnSave);
    ApplyBars();
}

void MainWindow::WriteSettings() {
    // The window state is saved so that Start can reopen the window the same way.
    settings_.windowState = qt_common::StateOf(*this);
    QSettings settings;
    settings_.Write(settings);
    recent_->Write(settings);
}

void MainWindow::ApplyBars() {
    statusBar()->setVisible(settings_.statusBar);
    picToolbar_->setVisible(settings_.toolBar);
}

// Shows the window first so that width() is real, then sizes the splitter from it. At a width of
// 900 the sizes are {133, 767}; below 266 the area still gets 133.
void MainWindow::Start(const QString& commandLine) {
    switch (settings_.windowState) {
    case qt_common::WindowState::Maximised:
        showMaximized();
        break;
    case qt_common::WindowState::Minimised:
        showMinimized();
        break;
    case qt_common::WindowState::Normal:
        show();
        break;
    }
    split_->setSizes({kListWidth, std::max(width() - kListWidth, kListWidth)});
    ApplyWallpaper();
    // Work a crash would have lost comes before the game asked for.
    if (!OfferRecovery()) {
        if (commandLine.isEmpty()) {
            NewGameDocument(document_, *frontend_);
        } else {
            Opened(LoadGameDocument(document_, *frontend_,
                                    QFile::encodeName(commandLine).toStdString()));
        }
    }
    tmrTimer_.start();
    lstLocs_->setFocus();
}

// Qt replaces the "[*]" placeholder with an asterisk while the window is marked modified. The
// title is set only when it differs, since the timer calls this every tick.
void MainWindow::UpdateTitle() {
    QString title =
        TitleWithPath(MainWindowCaption(), QFile::decodeName(document_.FilePath().c_str())) +
        QStringLiteral("[*]");
    if (title != windowTitle()) setWindowTitle(title);
    setWindowModified(document_.Modified());
}

// Enables the commands by the selection, the active child window and the
// clipboard. Commands check again when they run.
void MainWindow::UpdateMenus() {
    int entry = SelectedEntry();
    const Location* location = document_.Find(document_.IdAt(entry));
    // Copy and Clear need a selected location that measures larger than zero; a failed lookup
    // leaves them disabled.
    bool notEmpty = location && MeasureLocation(*location).size > 0;
    // Sorting is offered only once there are at least three locations.
    Act("mnuLSort")->setEnabled(document_.LocationCount() >= 3);
    Act("mnuLCopy")->setEnabled(notEmpty);
    Act("mnuLClear")->setEnabled(notEmpty);
    Act("mnuLPaste")->setEnabled(entry >= 0 && document_.HasCopiedLocation());
    // Rename and Delete need an entry above zero, so the first location can be neither renamed nor
    // deleted.
    Act("mnuLEdit")->setEnabled(entry > 0);
    Act("mnuLDelete")->setEnabled(entry > 0);
    Act("mnuFRunHere")->setEnabled(entry >= 0);

    LocationWindow* window = ActiveLocationWindow();
    Act("mnuACreate")->setEnabled(window != nullptr);
    bool action = window && window->SelectedAction() >= 0;
    Act("mnuAName")->setEnabled(action);
    Act("mnuADelete")->setEnabled(action);

    CodeEdit* box = ActiveTextBox();
    bool selection = box && box->textCursor().hasSelection();
    Act("mnuTCut")->setEnabled(selection);
    Act("mnuTCopy")->setEnabled(selection);
    Act("mnuTDel")->setEnabled(selection);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    Act("mnuTPaste")->setEnabled(box && clip && clip->hasText());
    // characterCount includes the document's final paragraph separator, so Select All is disabled
    // only when the whole text is already selected.
    Act("mnuTSelectAll")
        ->setEnabled(box && box->textCursor().selectedText().size() <
                                box->document()->characterCount() - 1);
}

void MainWindow::DocumentReplaced(Replacement why) {
    // A fresh document starts a history of its own.
    if (why == Replacement::Fresh) history_.clear();
    RebuildList();
    lstLocs_->setFont(EditorFont(settings_));
    lstLocs_->setFocus();
    UpdateTitle();
    UpdateMenus();
}

void MainWindow::ListChanged() {
    RebuildList();
    UpdateMenus();
}

// Row example: with 5 entries, the last current and its location removed, the fallback row is
// min(4, 4) = 4; the rebuilt list has 4 entries, so the row is clamped to 3. An empty list gives
// -1 and no current row.
void MainWindow::RebuildList() {
    // The selection stays with its location wherever it went; a location
    // gone leaves it at the same row.
    int row = document_.IndexOf(selected_);
    if (row == kNoIndex) row = std::min(lstLocs_->currentRow(), lstLocs_->count() - 1);
    // The blocker keeps currentRowChanged from firing during the refill, which is why selected_ is
    // set by hand below.
    QSignalBlocker blocker(lstLocs_);
    lstLocs_->setUpdatesEnabled(false);
    lstLocs_->clear();
    for (const std::string& text : document_.EntryTexts())
        lstLocs_->addItem(ToQt(text));
    row = std::min(row, lstLocs_->count() - 1);
    if (row >= 0) lstLocs_->setCurrentRow(row);
    selected_ = document_.IdAt(row);
    lstLocs_->setUpdatesEnabled(true);
}

void MainWindow::SelectEntry(int entry) {
    if (entry >= 0 && entry < lstLocs_->count()) lstLocs_->setCurrentRow(entry);
}

// An entry that is current but not selected counts as no selection, which keeps the location
// commands disabled.
int MainWindow::SelectedEntry() const {
    QListWidgetItem* item = lstLocs_->currentItem();
    return item && item->isSelected() ? lstLocs_->currentRow() : kNoIndex;
}

// Windows whose location was removed or whose document was replaced are left out, even while their
// frames still exist.
QList<LocationWindow*> MainWindow::LocationWindows() const {
    QList<LocationWindow*> windows;
    for (QMdiSubWindow* frame : mdiArea_->subWindowList()) {
        auto* window = qobject_cast<LocationWindow*>(frame->widget());
        if (window && window->IsOpen()) windows.append(window);
    }
    return windows;
}

LocationWindow* MainWindow::ActiveLocationWindow() const {
    QMdiSubWindow* frame = mdiArea_->currentSubWindow();
    auto* window = frame ? qobject_cast<LocationWindow*>(frame->widget()) : nullptr;
    return window && window->IsOpen() ? window : nullptr;
}

// Looks at the focus widget of whichever child is active, so a box in the declarations window
// counts too.
CodeEdit* MainWindow::ActiveTextBox() const {
    QMdiSubWindow* frame = mdiArea_->currentSubWindow();
    if (!frame || !frame->widget()) return nullptr;
    return qobject_cast<CodeEdit*>(frame->widget()->focusWidget());
}

// Frames delete themselves on close. A new frame takes three quarters of the area but at least 360
// by 280: an 800 by 600 area gives 600 by 450, and a 400 by 300 area gives 360 by 280.
QMdiSubWindow* MainWindow::AddChild(QWidget* child) {
    QMdiSubWindow* frame = mdiArea_->addSubWindow(child);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QSize area = mdiArea_->viewport()->size();
    frame->resize(std::max(area.width() * 3 / 4, 360), std::max(area.height() * 3 / 4, 280));
    frame->show();
    return frame;
}

// A location that already has a window gets that window raised instead of a second one; the frame
// is the window's parent widget.
LocationWindow* MainWindow::OpenLocationWindow(int entry) {
    LocationId id = document_.IdAt(entry);
    if (id == kNoLocation) return nullptr;
    for (LocationWindow* window : LocationWindows()) {
        if (window->Id() == id) {
            mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
            window->setFocus();
            return window;
        }
    }
    // The window is made without a parent; AddChild moves it into its frame before Reload fills
    // it.
    auto* window = new LocationWindow(document_, settings_, id, history_);
    connect(window, &LocationWindow::TextMenuRequested, this, &MainWindow::PopupTextMenu);
    connect(window, &LocationWindow::ActionsMenuRequested, this, [this](const QPoint& at) {
        UpdateMenus();
        mnuAction_->exec(at);
    });
    connect(window, &LocationWindow::EscapePressed, lstLocs_, [this] { lstLocs_->setFocus(); });
    connect(window, &LocationWindow::ActionSelectionChanged, this, &MainWindow::UpdateMenus);
    connect(window, &LocationWindow::DeleteActionRequested, this, &MainWindow::DeleteAction);
    connect(window, &LocationWindow::SwapActionsRequested, this,
            [this, window](int slot, int otherSlot) { SwapActions(window, slot, otherSlot); });
    connect(window, &LocationWindow::MouseOverPosition, this, [this](CodeEdit* box, int pos) {
        // Help under the mouse is shown only when the settings ask for it; help at the caret comes
        // from the timer instead.
        if (settings_.HelpUnderMouse()) ShowKeywordHelp(box, pos);
    });
    QMdiSubWindow* frame = AddChild(window);
    window->Reload();
    mdiArea_->setActiveSubWindow(frame);
    window->Description()->setFocus();
    return window;
}

// The declarations window is created once and then reused while declarations_ holds its frame;
// each call reloads it.
DeclarationsWindow* MainWindow::ShowDeclarations() {
    if (!declarations_) {
        auto* window = new DeclarationsWindow(document_, settings_, history_);
        connect(window, &DeclarationsWindow::TextMenuRequested, this, &MainWindow::PopupTextMenu);
        connect(window, &DeclarationsWindow::EscapePressed, lstLocs_,
                [this] { lstLocs_->setFocus(); });
        declarations_ = AddChild(window);
    }
    auto* window = qobject_cast<DeclarationsWindow*>(declarations_->widget());
    mdiArea_->setActiveSubWindow(declarations_);
    window->Reload();
    window->Box()->setFocus();
    return window;
}

// Used for a refresh and after settings change: the list gets the editor font and every open child
// refills from the document.
void MainWindow::RefreshLocationWindows() {
    QFont font = EditorFont(settings_);
    lstLocs_->setFont(font);
    if (declarations_) qobject_cast<DeclarationsWindow*>(declarations_->widget())->Reload();
    for (LocationWindow* window : LocationWindows())
        window->Reload();
}

// An empty setting falls back to the palette's dark brush. A picture that fails to load shows an
// error and leaves the current background as it is.
void MainWindow::ApplyWallpaper() {
    if (settings_.wallpaper.isEmpty()) {
        mdiArea_->setBackground(palette().brush(QPalette::Dark));
        return;
    }
    QPixmap picture(settings_.wallpaper);
    if (picture.isNull()) {
        dialogs_.Message(tr("Неверный файл! Проверьте, что открываемый файл является "
                            "файлом изображения."),
                         tr("Ошибка"), QMessageBox::Critical);
        return;
    }
    mdiArea_->setBackground(QBrush(picture));
}

void MainWindow::TimerTick() {
    if (autosave_.Tick(settings_.autoSave, settings_.autoSaveMinutes)) AutosaveNow();
    CaretHelp();
    UpdateTitle();
}

// When the active child is not a location window, the help line is cleared unless it shows the
// saved notice, so that notice stays up. helpBox_ and helpPos_ remember the last lookup, so help
// is looked up only when the box or caret position changes.
void MainWindow::CaretHelp() {
    QMdiSubWindow* frame = mdiArea_->currentSubWindow();
    if (!frame) return;
    auto* window = qobject_cast<LocationWindow*>(frame->widget());
    if (!window) {
        if (lblHelp_->text() != ToQt(texts::kSaved)) lblHelp_->clear();
        return;
    }
    CodeEdit* box = window->ActiveBox();
    if (!box || !settings_.HelpAtCaret()) return;
    int pos = box->HelpPosition();
    if (box == helpBox_ && pos == helpPos_) return;
    ShowKeywordHelp(box, pos);
    helpBox_ = box;
    helpPos_ = pos;
}

// An empty word clears the help line; with no help data loaded nothing changes.
void MainWindow::ShowKeywordHelp(CodeEdit* box, int pos) {
    if (help_.Empty()) return;
    QString word = WordAtPosition(box->toPlainText(), pos);
    lblHelp_->setText(word.isEmpty() ? QString() : help_.Lookup(word));
}

// The location menu is shared with the menu bar, so the action submenu and its separator are
// hidden only while it pops up over the list and shown again afterwards.
void MainWindow::PopupLocationMenu(const QPoint& globalPos) {
    UpdateMenus();
    // The list's own menu has no "Действия".
    mnuLastSeparator_->setVisible(false);
    mnuAction_->menuAction()->setVisible(false);
    mnuLocation_->exec(globalPos);
    mnuLastSeparator_->setVisible(true);
    mnuAction_->menuAction()->setVisible(true);
}

void MainWindow::PopupTextMenu(const QPoint& globalPos) {
    UpdateMenus();
    mnuText_->exec(globalPos);
}

// Only stores the tip text; the ToolTip event in eventFilter shows it. It is empty when tips are
// off or the pointer is below the last entry.
void MainWindow::ShowListTip(int y) {
    QString tip;
    int row = lstLocs_->RowAt(y);
    if (settings_.locationTips && row >= 0) {
        if (const Location* location = document_.Find(document_.IdAt(row))) {
            tip = ToQt(location->description).left(kTipLength);
        }
    }
    lstLocs_->setToolTip(tip);
}

void MainWindow::FillWindowList() {
    mnuWWndList_->clear();
    for (QMdiSubWindow* frame : mdiArea_->subWindowList()) {
        QAction* item = mnuWWndList_->addAction(frame->windowTitle());
        item->setCheckable(true);
        item->setChecked(frame == mdiArea_->currentSubWindow());
        // QPointer guards a frame that closes between filling the menu and choosing from it.
        connect(item, &QAction::triggered, this, [this, frame = QPointer<QMdiSubWindow>(frame)] {
            if (frame) mdiArea_->setActiveSubWindow(frame);
        });
    }
}

// Minimised frames are set apart so only the others share the area. Three frames in a 900 by 600
// area get 900 by 200 each when stacked and 300 by 600 side by side; pixels left over from the
// integer division stay unused.
void MainWindow::Arrange(int how) {
    QList<QMdiSubWindow*> frames;
    QList<QMdiSubWindow*> minimized;
    for (QMdiSubWindow* frame : mdiArea_->subWindowList()) {
        (frame->isMinimized() ? minimized : frames).append(frame);
    }
    QRect area = mdiArea_->viewport()->rect();
    qsizetype count = frames.size();
    if (how == 0) {
        mdiArea_->cascadeSubWindows();
    } else if ((how == 1 || how == 2) && count > 0) {
        // Horizontally: one above the other; vertically: side by side.
        for (qsizetype i = 0; i < count; ++i) {
            QMdiSubWindow* frame = frames.at(i);
            frame->showNormal();
            if (how == 1) {
                int h = area.height() / static_cast<int>(count);
                frame->setGeometry(0, static_cast<int>(i) * h, area.width(), h);
            } else {
                int w = area.width() / static_cast<int>(count);
                frame->setGeometry(static_cast<int>(i) * w, 0, w, area.height());
            }
        }
    }
    // The minimised windows line up along the bottom.
    int x = 0;
    for (QMdiSubWindow* frame : minimized) {
        frame->move(x, area.height() - frame->height());
        x += frame->width();
    }
}

// Moves without a button held update the list tooltip, so a drag doesn't. The ToolTip event is
// consumed so that only the stored text shows. A right click on the empty child area opens the
// Quest menu, and Escape in the toolbar returns focus to the list.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstLocs_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() == Qt::NoButton) ShowListTip(move->position().toPoint().y());
        } else if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            if (lstLocs_->toolTip().isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(help->globalPos(), lstLocs_->toolTip(), lstLocs_);
            }
            return true;
        }
    } else if (watched == mdiArea_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::RightButton) {
            UpdateMenus();
            mnuFile_->exec(release->globalPosition().toPoint());
            return true;
        }
    } else if (watched == picToolbar_ && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        lstLocs_->setFocus();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The timers stop before the settings are written, so no autosave or tick runs after the save
// question has been answered.
void MainWindow::closeEvent(QCloseEvent* event) {
    // A save that failed keeps the editor open: closing would lose the
    // changes the author wanted kept.
    if (!AskToSaveChanges(document_, *frontend_, texts::kExitTitle)) {
        event->ignore();
        return;
    }
    tmrTimer_.stop();
    autosaveSoon_.stop();
    WriteSettings();
    if (frmFind_) frmFind_->close();
    event->accept();
}

} // namespace kiln::ui
