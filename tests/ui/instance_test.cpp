// One player per user: what a second start may hand over, the socket the
// running player listens on, and two real starts of the program.
#include "player/ui/recent_files.h"
#include "player/ui/single_instance.h"
#include "window_test_base.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <future>

namespace orb::ui::testing {

// Each test gets a fresh window from the base class and its own folder dir_, which also holds the
// socket.
class InstanceTest : public WindowTestBase {
    Q_OBJECT

private:
    QString SocketName() { return QString::fromStdString((*dir_ / "orb.socket").string()); }

    // Sends `bytes` as a second start would, from another thread: the
    // server answers on this one.
    static std::future<bool> Send(const QString& name, const QByteArray& bytes) {
        // The future reports false only when no connection comes within kHandOverTimeoutMs. After
        // writing, it waits up to twice that for the server to hang up, and returns true either
        // way.
        return std::async(std::launch::async, [name, bytes] {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (!socket.waitForConnected(kHandOverTimeoutMs)) return false;
            socket.write(bytes);
            socket.waitForBytesWritten(kHandOverTimeoutMs);
            socket.waitForDisconnected(kHandOverTimeoutMs * 2);
            return true;
        });
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    // ReadHandOver takes a message only when it is one line ending in \n. That line must either be
    // empty, which yields an empty path, or hold an absolute path of valid UTF-8 with no control
    // characters.
    void onlyAnAbsolutePathOrNothingIsTaken_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("game");
        QTest::newRow("path") << QByteArray("/игры/маяк.gam\n") << true
                              << QStringLiteral("/игры/маяк.gam");
        QTest::newRow("blanks kept")
            << QByteArray("/a b/c.gam\n") << true << QStringLiteral("/a b/c.gam");
        QTest::newRow("nothing") << QByteArray("\n") << true << QString();
        QTest::newRow("relative") << QByteArray("игры/маяк.gam\n") << false << QString();
        QTest::newRow("no line end") << QByteArray("/a.gam") << false << QString();
        QTest::newRow("two lines") << QByteArray("/a.gam\n/b.gam\n") << false << QString();
        QTest::newRow("control character") << QByteArray("/a\x1b[2J.gam\n") << false << QString();
        // The size argument keeps the NUL byte; built from the plain string, the array would stop
        // before it.
        QTest::newRow("NUL") << QByteArray("/a\0.gam\n", 8) << false << QString();
        QTest::newRow("not UTF-8") << QByteArray("/\xEC\xE0\xFF\xEA.gam\n") << false << QString();
        // The limit counts the path without its line end: kMaxHandOverBytes bytes of path plus \n
        // is taken, and one byte more is not.
        QTest::newRow("longest")
            << QByteArray(kMaxHandOverBytes, 'a').replace(0, 1, "/") + '\n'
            << true << QString(kMaxHandOverBytes, QLatin1Char('a')).replace(0, 1, QLatin1Char('/'));
        QTest::newRow("too long") << QByteArray(kMaxHandOverBytes + 1, '/') + '\n'
                                  << false << QString();
    }
    void onlyAnAbsolutePathOrNothingIsTaken() {
        QFETCH(QByteArray, message);
        QFETCH(bool, taken);
        QFETCH(QString, game);
        std::optional<QString> read = ReadHandOver(message);
        QCOMPARE(read.has_value(), taken);
        // The path is compared only when the message was taken, since a refused one has no value.
        if (taken) QCOMPARE(*read, game);
    }

    void aHandOverReachesTheRunningPlayer() {
        InstanceServer server;
        QVERIFY(server.Listen(SocketName()));
        QSignalSpy spy(&server, &InstanceServer::HandedOver);
        // HandOver blocks until the exchange ends, so it runs on another thread while WaitUntil
        // keeps this one serving the socket.
        auto sent = std::async(std::launch::async,
                               [name = SocketName()] { return HandOver(name, "/игры/маяк.gam"); });
        QVERIFY(WaitUntil([&] { return spy.count() == 1; }));
        QVERIFY(WaitUntil(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        // True from HandOver, and the spy's argument shows the path arrived unchanged.
        QVERIFY(sent.get());
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("/игры/маяк.gam"));
    }

    void withNobodyListeningNothingIsHandedOver() {
        // Nobody listens at the socket path, so HandOver reports failure.
        QVERIFY(!HandOver(SocketName(), QStringLiteral("/a.gam")));
    }

    void aSecondPlayerDoesNotTakeTheSocket() {
        InstanceServer first;
        InstanceServer second;
        QVERIFY(first.Listen(SocketName()));
        // While the first server listens, a second one on the same name must fail.
        QVERIFY(!second.Listen(SocketName()));
    }

    void aSocketLeftBehindIsTakenOver() {
        // A plain file left at the socket's path does not block a new server.
        dir_->Write("orb.socket", "");
        InstanceServer server;
        QVERIFY(server.Listen(SocketName()));
    }

    void floodsAndStrayBytesAreDropped() {
        InstanceServer server;
        QVERIFY(server.Listen(SocketName()));
        QSignalSpy spy(&server, &InstanceServer::HandedOver);
        // The flood is ten times the limit with no line end, and the stray half path never ends
        // its line either.
        auto flood = Send(SocketName(), QByteArray(10 * kMaxHandOverBytes, '/'));
        auto stray = Send(SocketName(), QByteArray("/half a path"));
        for (auto* sent : {&flood, &stray}) {
            // Each sender must finish within four hand-over timeouts, whether the server hangs up
            // on it or its own waits run out.
            QVERIFY(WaitUntil(
                [&] {
                    return sent->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                },
                4 * kHandOverTimeoutMs));
        }
        // Neither message may reach the window as a hand-over.
        QCOMPARE(spy.count(), 0);
        // A good message sent afterwards proves the server still serves after dropping the other
        // two. Waiting on its future lets the sending thread finish before the server goes away.
        auto good = Send(SocketName(), QByteArray("/a.gam\n"));
        QVERIFY(WaitUntil([&] { return spy.count() == 1; }));
        good.wait();
    }

    void theWindowComesForwardAndOpensTheGame() {
        QString game = WriteGame(*dir_, "маяк.gam", {{"Начало", "Маяк.", "", {}}});
        window_->show();
        window_->setWindowState(Qt::WindowMinimized);
        // The window is minimized first because the hand-over must restore it, as well as open the
        // game and list it among the recent files.
        window_->TakeHandOver(game);
        QVERIFY(!window_->isMinimized());
        QVERIFY(window_->isVisible());
        QVERIFY(window_->engine().HasGame());
        QCOMPARE(window_->recentFiles().Paths(), QStringList(game));
        // Nothing handed over: only forward.
        window_->TakeHandOver(QString());
        QCOMPARE(window_->recentFiles().Paths().size(), 1);
    }

    void aSecondStartHandsOverWhenTheUserWantsOnePlayer_data() {
        QTest::addColumn<bool>("noSecond");
        QTest::newRow("one player") << true;
        QTest::newRow("two players") << false;
    }
    void aSecondStartHandsOverWhenTheUserWantsOnePlayer() {
        QFETCH(bool, noSecond);
        // Every path the two programs use lies under the test folder, so the user's real settings
        // and socket are never touched.
        QDir root(QString::fromStdString(dir_->path().string()));
        for (const char* folder : {"config/ORB", "run", "game"})
            QVERIFY(root.mkpath(QLatin1String(folder)));
        // The runtime folder is made readable by its owner only, as the XDG base directory rules
        // require of such a folder.
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        dir_->Write("config/ORB/ORB.conf",
                    std::string("[Start]\nNoSecond=") + (noSecond ? "-1" : "0") + "\nSplash=0\n");
        // The game leaves a saved game when it starts: proof it was opened.
        WriteGame(*dir_, "game/игра.gam", {{"Начало", "", "savegame 'открыт.sav'", {}}});
        QString opened = root.filePath(QStringLiteral("game/открыт.sav"));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Offscreen windows and a dummy SDL audio driver let both programs run without a display
        // or a sound device.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        QProcess first;
        QProcess second;
        for (QProcess* player : {&first, &second}) {
            player->setProcessEnvironment(environment);
            player->setProcessChannelMode(QProcess::ForwardedChannels);
        }
        first.start(QStringLiteral(ORB_PATH), {});
        QVERIFY(first.waitForStarted());
        QDir run(root.filePath(QStringLiteral("run")));
        // The first program counts as ready once its socket shows in the runtime folder.
        // QDir::System is needed for entryList to list a socket at all.
        QVERIFY(WaitUntil(
            [&] {
                return !run.entryList({QStringLiteral("orb-tale-player-*")}, QDir::System)
                            .isEmpty();
            },
            20000));

        // A path relative to the second start's folder.
        second.setWorkingDirectory(root.filePath(QStringLiteral("game")));
        second.start(QStringLiteral(ORB_PATH), {QStringLiteral("игра.gam")});
        QVERIFY(second.waitForStarted());
        // With one player, the second start must hand over and end by itself within 20 s with exit
        // code 0. With two players, it must still be running after 1500 ms.
        bool ended = second.waitForFinished(noSecond ? 20000 : 1500);
        QCOMPARE(ended, noSecond);
        if (ended) QCOMPARE(second.exitCode(), 0);
        // In both rows the saved game appears once the game has been opened, whether by the first
        // player after a hand-over or by the second one itself.
        QVERIFY(WaitUntil([&] { return QFile::exists(opened); }, 20000));

        // The second program is stopped first, and a process that has already ended is left alone.
        for (QProcess* player : {&second, &first}) {
            if (player->state() == QProcess::NotRunning) continue;
            player->kill();
            player->waitForFinished();
        }
        QCOMPARE(first.exitStatus(), QProcess::CrashExit); // killed, not ended by itself
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::InstanceTest)
#include "instance_test.moc"
