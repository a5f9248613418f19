// The editor's window on a full disk: a save and the autosave tell the author
// once, keep the old file and the changes, and carry on as soon as the disk
// takes files again.
#include "editor/document/work_files.h"
#include "gamefile/file_faults.h"
#include "kiln_test_base.h"
#include "support/failure_points.h"

#include <QTest>
#include <cerrno>

namespace kiln::ui::testing {

namespace faults = gamefile::faults;

namespace {

// Every file the program creates from now on fails as on a full disk.
void FillTheDisk() {
    // One entry for each count from 1 to 1000, each pairing an open with ENOSPC, so the saves and
    // autosaves of a test meet the full disk until Reset.
    std::vector<faults::Fault> full;
    for (int nth = 1; nth <= 1000; ++nth)
        full.push_back({faults::Call::Open, nth, ENOSPC});
    faults::Inject(full);
}

} // namespace

// Each test starts from a fresh folder. Cleanup resets the faults before the dialogs are checked
// and the window closed, so a test that fails midway does not leave the disk full for the closing
// window or for the next test.
class KilnFileFaultsTest : public KilnTestBase {
    Q_OBJECT

    QString WriteHall() { return WriteGame("игра.gam", {{"Начало", "Прихожая.", "", {}}}); }

    // Reads the game back from disk. An unreadable file gives an empty string, which fails the
    // comparison instead of dereferencing nothing.
    std::string SavedDescription() {
        gamefile::GameFileResult read = gamefile::ReadGameFile(dir_->path() / "игра.gam");
        return read.game ? read.game->locations[0].description : std::string();
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() {
        faults::Reset();
        CheckDialogsAndClose();
    }

    void ASaveOnAFullDiskIsReportedAndKeepsTheOldFileAndTheChanges() {
        MakeWindow(WriteHall());
        std::string before = dir_->Read("игра.gam");
        window_->OpenLocationWindow(0);
        TypeIntoFocus(QStringLiteral("Тёмная "));
        // The OK is queued before the disk fills, so the error box that F2 raises gets its answer.
        answerer_->ClickOk();
        FillTheDisk();
        KeyIntoFocus(QKeyCombination(Qt::Key_F2));
        // Reset at once, so the checks below and the second save run on a disk that takes files.
        faults::Reset();
        QCOMPARE(answerer_->Seen(),
                 QStringList{QStringLiteral("Ошибка|Ошибка при сохранении квеста!")});
        // The old game file is byte for byte what it was before the failed save.
        QCOMPARE(dir_->Read("игра.gam"), before);
        QVERIFY(window_->Document().Modified());
        QVERIFY(testing_support::TemporaryFilesIn(dir_->path()).empty());

        // With the disk free again, the same key saves and clears the modified mark.
        KeyIntoFocus(QKeyCombination(Qt::Key_F2));
        QVERIFY(!window_->Document().Modified());
        QCOMPARE(Shown(SavedDescription()), QStringLiteral("Тёмная Прихожая."));
    }

    void AnAutosaveOnAFullDiskIsReportedOnceUntilOneSucceeds() {
        MakeWindow(WriteHall());
        window_->OpenLocationWindow(0);
        TypeIntoFocus(QStringLiteral("Тёмная "));
        answerer_->ClickOk();
        FillTheDisk();
        // Three autosaves fail here, with a change between them, and the one queued OK answers the
        // only message.
        window_->AutosaveNow();
        TypeIntoFocus(QStringLiteral("и "));
        window_->AutosaveNow();
        window_->AutosaveNow();
        QCOMPARE(answerer_->Seen().size(), 1);

        faults::Reset();
        window_->AutosaveNow();
        // "Тёмная " went in first and "и " after it, both before "Прихожая.", so the recovery file
        // holds "Тёмная и Прихожая.".
        std::optional<DocumentContent> kept = ReadRecoveryFile(window_->Recovery().File());
        QVERIFY(kept);
        QCOMPARE(Shown(kept->locations[0].description), QStringLiteral("Тёмная и Прихожая."));

        // Full again: told again, once.
        answerer_->ClickOk();
        FillTheDisk();
        TypeIntoFocus(QStringLiteral("x"));
        window_->AutosaveNow();
        window_->AutosaveNow();
        QCOMPARE(answerer_->Seen(),
                 QStringList(2, QStringLiteral("Ошибка|Ошибка при сохранении квеста!")));
        faults::Reset();
        // The "x" typed while the disk was full never reached the recovery file: it still holds
        // what the last successful autosave wrote.
        kept = ReadRecoveryFile(window_->Recovery().File());
        QVERIFY(kept);
        QCOMPARE(Shown(kept->locations[0].description), QStringLiteral("Тёмная и Прихожая."));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnFileFaultsTest)
#include "kiln_file_faults_test.moc"
