// "Запуск с выбранной локации...": the player started on a copy of the game
// at the selected location, with the state the author keeps with the game.
#include "editor/ui/swap_list.h"
#include "editor/ui/test_start_dialog.h"
#include "gamefile/cp1251.h"
#include "kiln_test_base.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>

namespace kiln::ui::testing {

class KilnTestRunHereTest : public KilnTestBase {
    Q_OBJECT

    QString InFolder(const char* name) const {
        return QString::fromStdString((dir_->path() / name).string());
    }

    static std::string FileBytes(const QString& path) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Shift+F1 on the entry; `fill` works the dialog as the author does, and
    // a file dialog it opens gets `file`.
    void RunFrom(int entry, std::function<void(QDialog*)> fill, const QString& file = {}) {
        ClickEntry(window_->LocationList(), entry);
        answerer_->Expect([fill](QWidget* dialog) {
            auto* start = qobject_cast<TestStartDialog*>(dialog);
            if (!start) return false;
            // The keys go to the dialog once the window system has made it
            // the active window.
            if (!QTest::qWaitFor([start] { return QApplication::activeWindow() == start; }))
                return false;
            fill(start);
            return true;
        });
        if (!file.isEmpty()) answerer_->ChooseFile(file);
        KeyIntoFocus(QKeyCombination(Qt::ShiftModifier, Qt::Key_F1));
    }

    static void Click(QWidget* dialog, const char* name) {
        auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(name));
        if (button) QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void TheTestRunStartsAtTheSelectedLocationWithTheCodeKeptWithTheGame() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "", "", {}}, {"Подвал", "Темно.", "", {}}}));
        // The name is taken while the dialog is open: its widgets go with it.
        QString typedInto;
        RunFrom(1, [&](QDialog* dialog) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus) return;
            typedInto = focus->objectName();
            Type(focus, QStringLiteral("money = 100"));
            QTest::keyClick(focus, Qt::Key_Return);
            Type(focus, QStringLiteral("addobj 'Ключ'"));
            Click(dialog, "cmdRun");
        });
        QCOMPARE(typedInto, QStringLiteral("txtPreset"));
        QCOMPARE(launched_.size(), 1);
        QCOMPARE(launched_[0].mid(1),
                 (QStringList{QStringLiteral("--from"), QStringLiteral("Подвал"),
                              QStringLiteral("--preset"), InFolder("игра.start"),
                              InFolder("Temp.gam")}));
        // The code is kept in the game's coding, as the player runs it.
        QCOMPARE(FileBytes(InFolder("игра.start")),
                 gamefile::Cp1251FromUtf8("money = 100\r\naddobj 'Ключ'"));
        QVERIFY(QFileInfo::exists(InFolder("Temp.gam")));

        // The next run offers the same code, and a saved game on top of it.
        QString shownCode;
        std::ofstream(dir_->path() / "конец.sav") << "ORBSAVEDGAME\r\n";
        RunFrom(
            1,
            [&](QDialog* dialog) {
                shownCode =
                    dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtPreset"))->toPlainText();
                // The file dialog "..." opens is answered once this answer
                // is done.
                QTimer::singleShot(0, dialog, [dialog] {
                    Click(dialog, "cmdBrowse");
                    Click(dialog, "cmdRun");
                });
            },
            InFolder("конец.sav"));
        QCOMPARE(shownCode, QStringLiteral("money = 100\naddobj 'Ключ'"));
        QCOMPARE(launched_.size(), 2);
        QCOMPARE(launched_[1].mid(1, 4),
                 (QStringList{QStringLiteral("--from"), QStringLiteral("Подвал"),
                              QStringLiteral("--saved"), InFolder("конец.sav")}));
    }

    void CancelStartsNothingAndKeepsTheCodeAsItWas() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "", "", {}}, {"Подвал", "", "", {}}}));
        RunFrom(1, [&](QDialog* dialog) {
            Type(QApplication::focusWidget(), QStringLiteral("money = 1"));
            Click(dialog, "cmdCancel");
        });
        QVERIFY(launched_.isEmpty());
        QVERIFY(!QFileInfo::exists(InFolder("игра.start")));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnTestRunHereTest)
#include "kiln_test_run_here_test.moc"
