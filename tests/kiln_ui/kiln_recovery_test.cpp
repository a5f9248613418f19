// Work a crash would lose: the autosave keeps unsaved changes in the user's
// data folder within seconds, an orderly end or a save removes them, and
// after a real crash (an editor process killed) the next start offers them.
#include "editor/document/work_files.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/recovery_session.h"
#include "gamefile/game_file.h"
#include "kiln_test_base.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

namespace kiln::ui::testing {

class KilnRecoveryTest : public KilnTestBase {
    Q_OBJECT

    QString WriteHall() {
        return WriteGame("игра.gam", {{"Начало", "Прихожая.", "", {}}, {"Зал", "", "", {}}});
    }

    // Runs an editor that opens the game, takes `typed` into the start
    // location and is killed once its autosave has kept it.
    void CrashAnEditor(const QString& game, const QString& typed) {
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           QString::fromStdString((dir_->path() / "data").string()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString((dir_->path() / "config").string()));
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(KILN_CRASH_HELPER),
                     {game, QString::fromStdString(ProgramFolder().string()), typed});
        QVERIFY(editor.waitForFinished(60000));
        QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
    }

    // The files of the recovery folder.
    QStringList RecoveryFiles() const {
        QStringList names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(RecoveryFolder(), ec))
            names.append(QString::fromStdString(entry.path().filename().string()));
        names.sort();
        return names;
    }

    // Answers the question of recovery, and keeps its text.
    void AnswerRecovery(bool yes, QString* text) {
        answerer_->Expect([yes, text](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box || !box->button(QMessageBox::Yes)) return false;
            *text = box->windowTitle() + QLatin1Char('|') + box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            return true;
        });
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void AfterACrashTheUnsavedChangesAreRecovered() {
        QString game = WriteHall();
        CrashAnEditor(game, QStringLiteral("Тёмная "));
        // The crashed editor left its file, its companion and its lock.
        QCOMPARE(RecoveryFiles(), (QStringList{"Auto.gam", "Auto.gam.lock", "Auto.gam.where"}));
        // The game's own file never saw the change.
        gamefile::GameFileResult untouched = gamefile::ReadGameFile(game.toStdString());
        QVERIFY(untouched.game);
        QCOMPARE(Shown(untouched.game->locations[0].description), QStringLiteral("Прихожая."));

        QString question;
        AnswerRecovery(true, &question);
        MakeWindow();
        QVERIFY2(question.startsWith(
                     QStringLiteral(
                         "Восстановление квеста|Восстановить несохранённые изменения квеста \"") +
                     game + QStringLiteral("\" от ")),
                 qPrintable(question));
        QVERIFY(question.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
        GameDocument& document = window_->Document();
        QCOMPARE(Shown(document.Locations()[0].description), QStringLiteral("Тёмная Прихожая."));
        QCOMPARE(QString::fromStdString(document.FilePath().string()), game);
        QVERIFY(document.Modified());
        QVERIFY(window_->isWindowModified());
        // Kept at once in this editor's own file; the crashed one's is gone.
        QCOMPARE(RecoveryFiles(), (QStringList{"Auto2.gam", "Auto2.gam.lock", "Auto2.gam.where"}));

        // Saved, the game has the recovered text and nothing is left to keep.
        KeyIntoFocus(Qt::Key_F2);
        gamefile::GameFileResult saved = gamefile::ReadGameFile(game.toStdString());
        QVERIFY(saved.game);
        QCOMPARE(Shown(saved.game->locations[0].description), QStringLiteral("Тёмная Прихожая."));
        QVERIFY(!RecoveryFiles().contains(QStringLiteral("Auto2.gam")));
    }

    void DecliningTheRecoveryDiscardsIt() {
        CrashAnEditor(WriteHall(), QStringLiteral("x"));
        QString question;
        AnswerRecovery(false, &question);
        MakeWindow();
        QCOMPARE(ListTexts(), QStringList{QStringLiteral("Начало")});
        QVERIFY(!window_->Document().Modified());
        QVERIFY(RecoveryFiles().filter(QStringLiteral(".gam")).isEmpty());
        CloseWindow();
        // Asked once only.
        MakeWindow();
    }

    void ChangesAreKeptWithinSecondsAndGoWithAnOrderlyEnd() {
        QString game = WriteHall();
        MakeWindow(game);
        window_->OpenLocationWindow(0);
        TypeIntoFocus(QStringLiteral("Тёмная "));
        std::filesystem::path autosave = RecoveryFolder() / "Auto.gam";
        QVERIFY(WaitUntil([&] { return std::filesystem::exists(autosave); }));
        std::optional<DocumentContent> kept = ReadRecoveryFile(autosave);
        QVERIFY(kept);
        QCOMPARE(Shown(kept->locations[0].description), QStringLiteral("Тёмная Прихожая."));
        // Never beside the program, never into the game's folder.
        QVERIFY(!std::filesystem::exists(ProgramFolder() / "Auto.gam"));
        QVERIFY(!std::filesystem::exists(dir_->path() / "Auto.gam"));
        // Undone back to the saved game: nothing to keep.
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Z));
        QVERIFY(!std::filesystem::exists(autosave));
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Y));
        QVERIFY(WaitUntil([&] { return std::filesystem::exists(autosave); }));
        // The author leaves without saving: an orderly end takes the file along.
        AnswerQuestion(QMessageBox::No);
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
        QVERIFY(!window_->isVisible());
        CloseWindow();
        QVERIFY(!std::filesystem::exists(autosave));
    }

    void TheChangesOfAnEditorStillRunningAreNotOffered() {
        RecoverySession other(QString::fromStdString(RecoveryFolder().string()));
        GameDocument elsewhere;
        QVERIFY(other.Save(elsewhere));
        MakeWindow(WriteHall());
        window_->OpenLocationWindow(0);
        TypeIntoFocus(QStringLiteral("x"));
        window_->AutosaveNow();
        // Each keeps a file of its own.
        QCOMPARE(window_->Recovery().File(), RecoveryFolder() / "Auto2.gam");
        QCOMPARE(other.File(), RecoveryFolder() / "Auto.gam");
        QVERIFY(std::filesystem::exists(other.File()));
    }

    void AnAutosaveThatCannotBeWrittenIsReportedOnce() {
        std::filesystem::create_directories(RecoveryFolder().parent_path());
        dir_->Write("data/Kiln/Kiln/recovery", "not a folder");
        MakeWindow(WriteHall());
        window_->OpenLocationWindow(0);
        TypeIntoFocus(QStringLiteral("x"));
        answerer_->ClickOk();
        window_->AutosaveNow();
        window_->AutosaveNow();
        QCOMPARE(answerer_->Seen(),
                 QStringList{QStringLiteral("Ошибка|Ошибка при сохранении квеста!")});
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnRecoveryTest)
#include "kiln_recovery_test.moc"
