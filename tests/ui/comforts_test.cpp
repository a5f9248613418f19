// The player's comforts: the title names the game, a game or a saved game
// dropped onto the window opens, the session's text can be saved,
// "Блокнот" and "Помощь" reach the desktop or stand on their own, and the
// player may read every game in their own font and colours.
#include "gamefile/cp1251.h"
#include "player/ui/action_list.h"
#include "player/ui/main_window.h"
#include "player/ui/pane_view.h"
#include "player/ui/saved_places.h"
#include "qt_common/help.h"
#include "window_test_base.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace orb::ui::testing {

// Takes what the desktop is asked to open.
class DesktopRecorder : public QObject {
    Q_OBJECT
public:
    // The URLs given to open, in the order of the calls.
    QList<QUrl> opened;
public slots:
    // Declared as a slot so setUrlHandler can call it by the name "open".
    void open(const QUrl& url) { opened.append(url); }
};

// init gives each test a fresh window. cleanup removes the file URL handler and closes any help
// window, so neither carries over into the next test.
class ComfortsTest : public WindowTestBase {
    Q_OBJECT

private:
    using WindowTestBase::Start;
    // A named child of the main window; null when there is none or it is not a T.
    template <class T>
    T* Child(const char* name) {
        return window_->findChild<T*>(QLatin1String(name));
    }
    // Extra and Main give the plain text of the two panes, txtVars and txtDescription.
    QString Extra() { return Child<PaneView>("txtVars")->toPlainText(); }
    QString Main() { return Child<PaneView>("txtDescription")->toPlainText(); }
    // Moves the pointer to the centre of the row's item in the viewport and then clicks there, as
    // a user would.
    void ClickAction(int row) {
        auto* list = Child<ActionList>("lstActions");
        QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseMove(list->viewport(), rect.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A path in the test folder as a QString, for file dialogs and drops.
    QString InFolder(const char* name) { return QString::fromStdString((*dir_ / name).string()); }
    // "Настройки...": the box on its first page clicked, the dialog closed.
    void ClickMyLookInTheOptions() {
        // The answerer is armed before the key press, because the dialog opens during PressKey.
        // The handler returns false while the box is missing or hidden, and otherwise clicks it
        // and accepts the dialog.
        answerer_->Expect([](QWidget* dialog) {
            auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("chkMyLook"));
            if (!box || !box->isVisible()) return false;
            // The click lands near the left edge, at mid-height, on the box's indicator.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            qobject_cast<QDialog*>(dialog)->accept();
            return true;
        });
        // Ctrl+P opens the options dialog.
        PressKey(Qt::Key_P, {}, Qt::ControlModifier);
    }
    void ShowWindow() {
        window_->show();
        // The tests that press desktop shortcuts first wait until the window is actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Drops a file where a user lets it go: onto `target`, or the nearest
    // widget above it that takes drops, as the window system delivers it.
    bool DropFile(QWidget* target, const QString& path) {
        while (target && !target->acceptDrops())
            target = target->parentWidget();
        // No widget in the chain accepts drops, so the drop fails.
        if (!target) return false;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A rejected drag-enter means the file is refused, so no drop event is sent; this is how a
        // .txt file is turned away.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QTest::qWait(20); // the dropped game opens once the drop has ended
        // True only when the target accepted the drop itself.
        return drop.isAccepted();
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (QWidget* help = qt_common::HelpWindow()) help->close();
        CheckDialogsAndClose();
    }

    void theTitleNamesTheGame() {
        // Before any game has started, the title carries no game name.
        QCOMPARE(window_->windowTitle(), QStringLiteral("Orb Tale Player. Ver: 3.0.0"));
        WriteGame(*dir_, "Вторая часть.gam", {{"Начало", "", "", {}}});
        Start({{"Начало", "", "act 'Дальше': openqst 'Вторая часть.gam'", {}}});
        QCOMPARE(window_->windowTitle(), QStringLiteral("игра — Orb Tale Player. Ver: 3.0.0"));
        ClickAction(0); // the game opens the next one itself
        // The title takes the new file's name without its .gam extension.
        QCOMPARE(window_->windowTitle(),
                 QStringLiteral("Вторая часть — Orb Tale Player. Ver: 3.0.0"));
    }

    // Each row names the widget the file is dropped onto.
    void aGameDroppedOntoTheWindowOpens_data() {
        QTest::addColumn<QString>("onto");
        QTest::newRow("the description") << QStringLiteral("txtDescription");
        QTest::newRow("the command line") << QStringLiteral("cmbAction");
        QTest::newRow("the actions") << QStringLiteral("lstActions");
    }
    void aGameDroppedOntoTheWindowOpens() {
        QFETCH(QString, onto);
        Start({{"Начало", "Первая игра.", "", {{"Раз", "pl 'раз'"}}}});
        QString other = WriteGame(*dir_, "Другая.GAM", {{"Начало", "Вторая игра.", "", {}}});
        auto* target = window_->findChild<QWidget*>(onto);
        // For the combo box the drop goes to its line edit, the widget under the pointer, and
        // climbs from there.
        if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
        QVERIFY(DropFile(target, other));
        QCOMPARE(Main(), QStringLiteral("Вторая игра."));
        // The dropped game is added last to the recent files, and the command line is emptied.
        QCOMPARE(window_->recentFiles().Paths().last(), other);
        QCOMPARE(Child<QComboBox>("cmbAction")->currentText(), QString());
    }

    // Saves after the first action, takes the second action, then drops the save. Answering yes
    // loads it, which leaves only the first action's text.
    void aSavedGameDroppedOntoTheWindowLoadsAfterTheQuestion() {
        Start({{"Начало", "", "", {{"Раз", "pl 'раз'"}, {"Два", "pl 'два'"}}}});
        ClickAction(0);
        // The name is given without an extension; the save is then found as запись.sav.
        answerer_->ChooseFile(InFolder("запись"));
        Child<QAction>("mnuGSave")->trigger();
        ClickAction(1);
        // The yes answer is queued before the drop that asks the question.
        answerer_->AnswerYesNo(true);
        QVERIFY(DropFile(Child<QWidget>("txtVars"), InFolder("запись.sav")));
        // Only "раз" is left, so the state after the second action gave way to the saved one.
        QCOMPARE(Extra(), QStringLiteral("раз\n"));
        QCOMPARE(answerer_->Seen().value(1),
                 QStringLiteral("ORB|Загрузить сохранённую игру? Всё, что сделано после "
                                "последнего сохранения, будет потеряно."));
    }

    // Both drops are refused: the text file by its kind, and the save because no game is open.
    void otherFilesAreNotTaken() {
        dir_->Write("записка.txt", "текст");
        dir_->Write("запись.sav", "ORBSAVEDGAME\r\n");
        QVERIFY(!DropFile(Child<QWidget>("txtDescription"), InFolder("записка.txt")));
        // Without a game a saved game has nothing to belong to.
        QVERIFY(!DropFile(Child<QWidget>("txtDescription"), InFolder("запись.sav")));
    }

    // The transcript joins the pane texts in order, with an empty line between locations, as UTF-8
    // with LF line ends. For example, the CR LF that MakeGame put into "Яблони.\nИ груши." comes
    // out as a single LF.
    void theSessionsTextIsSavedAsUtf8() {
        Start({{"Начало", "У калитки.", "", {{"Сказать", "pl 'Привет!'"}, {"В сад", "goto 'Сад'"}}},
               {"Сад", "Яблони.\nИ груши.", "pl 'Пахнет'", {}}});
        ClickAction(0);
        ClickAction(1);
        // The chosen name gets .txt added.
        answerer_->ChooseFile(InFolder("игра-текст"));
        Child<QAction>("mnuTranscript")->trigger();
        QCOMPARE(QString::fromStdString(dir_->Read("игра-текст.txt")),
                 QStringLiteral("У калитки.\nПривет!\n\nЯблони.\nИ груши.\nПахнет\n"));
        // SessionText holds exactly the text written to the file.
        QCOMPARE(window_->SessionText().Text(),
                 QString::fromStdString(dir_->Read("игра-текст.txt")));
    }

    // Each row gives the shortcut key and the end of the path the desktop should be asked to open.
    void theNotebookAndTheHelpOpenOnTheDesktop_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("file");
        QTest::newRow("Блокнот, Ctrl+M") << int(Qt::Key_M) << QStringLiteral("/Блокнот.txt");
        QTest::newRow("Помощь, Ctrl+H") << int(Qt::Key_H) << QStringLiteral("/ORBHelp.html");
    }
    void theNotebookAndTheHelpOpenOnTheDesktop() {
        QFETCH(int, key);
        QFETCH(QString, file);
        ShowWindow();
        DesktopRecorder desktop;
        // File URLs go to the recorder, so nothing opens on the real desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        PressKey(static_cast<Qt::Key>(key), {}, Qt::ControlModifier);
        // Exactly one URL is opened, the file exists, and no help window shows in its place.
        QCOMPARE(desktop.opened.size(), 1);
        QVERIFY(desktop.opened.value(0).toLocalFile().endsWith(file));
        QVERIFY(QFile::exists(desktop.opened.value(0).toLocalFile()));
        QVERIFY(!qt_common::HelpWindow() || !qt_common::HelpWindow()->isVisible());
    }

    void aNotebookNothingCanOpenIsReported() {
        ShowWindow();
        // No desktop (the offscreen platform has none) and no editor on the path.
        QByteArray path = qgetenv("PATH");
        // With PATH empty no editor can be found. It is set back right after the key press, so
        // later tests are unaffected.
        qputenv("PATH", "");
        // OK is queued before the error box appears.
        answerer_->ClickOk();
        PressKey(Qt::Key_M, {}, Qt::ControlModifier);
        qputenv("PATH", path);
        QVERIFY(
            answerer_->Seen().value(0).startsWith(QStringLiteral("Ошибка|Нельзя открыть файл")));
        QVERIFY(answerer_->Seen().value(0).contains(QStringLiteral("Блокнот.txt")));
    }

    void helpFallsBackToAWindowOfItsOwn() {
        ShowWindow();
        // The offscreen platform has no browser.
        PressKey(Qt::Key_H, {}, Qt::ControlModifier);
        // With no browser, the help shows in a QTextBrowser of its own, titled Помощь and loaded
        // from ORBHelp.html.
        auto* help = qobject_cast<QTextBrowser*>(qt_common::HelpWindow());
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Помощь"));
        QVERIFY(help->source().toLocalFile().endsWith(QStringLiteral("ORBHelp.html")));
        QVERIFY(!help->toPlainText().isEmpty());
    }

    void thePlayerMayKeepTheirOwnFontAndColours() {
        // The action sets font size 14 and colour 255, and refint refreshes the look; the later
        // check reads that colour as QColor(255, 0, 0).
        Start({{"Начало", "", "act 'Крупно': FSIZE = 14 & FCOLOR = 255 & refint", {}}});
        auto* pane = Child<PaneView>("txtDescription");
        QVERIFY(!window_->Settings().useMyLook); // games look as written unless asked
        ClickMyLookInTheOptions();
        QVERIFY(window_->Settings().useMyLook);
        ClickAction(0);
        // With the option on, the player's own size 10 and green text win over the game's 14 and
        // red.
        QCOMPARE(pane->font().pointSize(), 10);
        QCOMPARE(pane->palette().color(QPalette::Text), QColor(0, 255, 0));
        // Switched off again, the game's look comes at the next refresh.
        ClickMyLookInTheOptions();
        // WaitUntil polls, because the game's look comes back only at a later refresh, not when
        // the dialog closes.
        QVERIFY(WaitUntil([&] { return pane->font().pointSize() == 14; }));
        QCOMPARE(pane->palette().color(QPalette::Text), QColor(255, 0, 0));
    }
};

} // namespace orb::ui::testing

// QTEST_MAIN builds the application and runs each private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(orb::ui::testing::ComfortsTest)
#include "comforts_test.moc"
