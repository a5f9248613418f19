// What the desktop learns from the files installed with the programs: the
// file types of games and saved games, and the programs' icons.
#include "qt_common/application.h"
#include "qt_common/data_files.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// data_ is the data folder for the whole run: initTestCase points XDG_DATA_HOME at it, and Write
// puts files under it.
class DesktopFilesTest : public QObject {
    Q_OBJECT

    testing_support::TempDir data_;

    // Creates any missing parent folders first. Returns an empty path when the file cannot be
    // opened, and the file's path otherwise.
    QString Write(const char* name, const QByteArray& bytes) {
        QString path = QString::fromStdString((data_ / name).string());
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(bytes);
        return path;
    }

private slots:
    // The desktop's own type list is found before XDG_DATA_HOME is redirected, so that lookup
    // still searches the real data folders; the redirect is the last step.
    void initTestCase() {
        // The suite's types beside the desktop's own, in one data folder, as
        // the package installs them.
        QDir mime(QString::fromStdString((data_ / "mime").string()));
        QVERIFY(mime.mkpath(QStringLiteral("packages")));
        QVERIFY(QFile::copy(QStringLiteral(ORB_DESKTOP_FILES "/orb-tale.xml"),
                            mime.filePath(QStringLiteral("packages/orb-tale.xml"))));
        QString desktopTypes =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("mime/packages/freedesktop.org.xml"));
        // A QSKIP in initTestCase skips every test of the class, not just this one.
        if (desktopTypes.isEmpty()) QSKIP("the desktop's file types are not installed");
        QVERIFY(QFile::copy(desktopTypes,
                            mime.filePath(QStringLiteral("packages/freedesktop.org.xml"))));
        QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        // The database is rebuilt only where the tool is installed, and when it runs it must exit
        // with 0.
        if (!update.isEmpty()) QCOMPARE(QProcess::execute(update, {mime.path()}), 0);
        qputenv("XDG_DATA_HOME", QFile::encodeName(QString::fromStdString(data_.path().string())));
    }

    void gamesAndSavedGamesAreToldApart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        // Each row pairs a file name and its first bytes with the type expected. The capitals row
        // checks that an upper-case .GAM holding a single line is still a game.
        QTest::newRow("game") << "квест.gam" << QByteArray("1\r\nIj\r\n3.0.0\r\n")
                              << "application/x-orb-game";
        QTest::newRow("game in capitals")
            << "КВЕСТ.GAM" << QByteArray("1\r\n") << "application/x-orb-game";
        QTest::newRow("saved game") << "игра.sav" << QByteArray("ORBSAVEDGAME\r\n|\r\n-1\r\n")
                                    << "application/x-orb-saved-game";
        // Another program's ".sav" keeps its own type.
        QTest::newRow("statistics data")
            << "опрос.sav" << QByteArray("$FL2@(#) data file") << "application/x-spss-sav";
    }
    void gamesAndSavedGamesAreToldApart() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        // The name goes to Write as UTF-8 bytes, and the file lands under data_, which is also the
        // data home.
        QString path = Write(name.toUtf8().constData(), bytes);
        QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), type);
    }

    void theProgramsFindTheirDataInstalledOrBesideThem() {
        testing_support::TempDir dir;
        auto folder = [&dir](const char* path) {
            return QString::fromStdString((dir / path).string());
        };
        // syntax.txt exists both in the prefix's share folder and beside the program in
        // prefix/bin; the share copy must win.
        dir.Write("prefix/share/orb-tale/syntax.txt", "");
        dir.Write("prefix/bin/syntax.txt", "");
        // This Write goes to data_, the data home set in initTestCase. ORBHelp.html therefore sits
        // both in the desktop's data folder and beside the build's program, and the data folder
        // must win.
        Write("orb-tale/ORBHelp.html", "");
        dir.Write("build/bin/ORBHelp.html", "");
        // soundfonts.conf exists only beside the program, so the search falls through to it.
        dir.Write("build/bin/soundfonts.conf", "");
        // An installation in any prefix first, the desktop's data folders next,
        // the build tree's files beside the program last.
        QCOMPARE(qt_common::FindDataFile(folder("prefix/bin"), QStringLiteral("syntax.txt")),
                 folder("prefix/share/orb-tale/syntax.txt"));
        QCOMPARE(qt_common::FindDataFile(folder("build/bin"), QStringLiteral("ORBHelp.html")),
                 QString::fromStdString((data_ / "orb-tale/ORBHelp.html").string()));
        QCOMPARE(qt_common::FindDataFile(folder("build/bin"), QStringLiteral("soundfonts.conf")),
                 folder("build/bin/soundfonts.conf"));
    }

    void theProgramsHaveTheirIconsAtEverySize() {
        for (const char* id : {"org.orbtale.Orb", "org.orbtale.Kiln"}) {
            // The icon is looked up from the test program's own folder.
            QIcon icon =
                qt_common::ProgramIcon(QCoreApplication::applicationDirPath(), QLatin1String(id));
            QList<QSize> sizes = icon.availableSizes();
            // Only the smallest and largest sizes are checked: 16 and 256 pixels.
            QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(256, 256)), id);
        }
    }

    void everyWindowCarriesTheProgramsIcon() {
        auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
        // SetUpApplication gives the application its desktop file name. A fresh widget with no
        // icon of its own shows the application's, so a non-empty size list shows that one was
        // set.
        qt_common::SetUpApplication(app, QStringLiteral("ORB"), QStringLiteral("org.orbtale.Orb"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.orbtale.Orb"));
        QWidget window;
        QVERIFY(!window.windowIcon().availableSizes().isEmpty());
    }
};

} // namespace

QTEST_MAIN(DesktopFilesTest)
#include "desktop_files_test.moc"
