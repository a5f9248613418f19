// orb: plays a game file in the player's window. `orb [GAME]` opens the game
// at once; when the user wants one player only, a second `orb GAME` hands the
// game to the player already running and ends. The editor's test run from a
// location adds the options of test_start.h.
#include "gamefile/command_line.h"
#include "gamefile/file_io.h"
#include "player/ui/main_window.h"
#include "player/ui/player_settings.h"
#include "player/ui/single_instance.h"
#include "player/ui/splash_window.h"
#include "player/ui/test_start.h"
#include "qt_common/application.h"
#include "qt_common/command_line.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>
#include <optional>

namespace {

// How long the splash stays up at the least, so it is seen at all.
constexpr int kSplashMilliseconds = 900;

// The game of the command line as a full path (a running player has another
// working folder), without the quotes it may come in.
QString GamePath(const QString& given) {
    QString game =
        QString::fromStdString(std::string(gamefile::StripCommandLineQuotes(given.toStdString())));
    return game.isEmpty() ? game : QFileInfo(game).absoluteFilePath();
}

// Reads the command line without a display: `orb --help` and `orb --version`
// answer on a terminal. The exit status when the program ends at once.
std::optional<int> ReadCommandLine(int& argc, char** argv, QString& game,
                                   orb::ui::TestStart& test) {
    qt_common::CommandLine commandLine(argc, argv, QStringLiteral("orb"));
    QCommandLineParser& parser = commandLine.Parser();
    parser.setApplicationDescription(QStringLiteral("Проигрыватель текстовых квестов."));
    parser.addPositionalArgument(QStringLiteral("квест"),
                                 QStringLiteral("Файл квеста (.gam), открываемый при запуске."),
                                 QStringLiteral("[квест]"));
    orb::ui::AddTestStartOptions(parser);
    if (std::optional<int> status = commandLine.Read()) return status;
    QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) return commandLine.UsageError(QStringLiteral("Лишние аргументы."));
    game = positional.isEmpty() ? QString() : GamePath(positional.front());
    test = orb::ui::TestStartOf(parser);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    QString game;
    orb::ui::TestStart test;
    if (std::optional<int> status = ReadCommandLine(argc, argv, game, test)) return *status;
    QApplication app(argc, argv);
    qt_common::SetUpApplication(app, QStringLiteral("ORB"), QStringLiteral("org.orbtale.Orb"));

    QString serverName = orb::ui::InstanceServerName();
    QSettings store;
    orb::ui::PlayerSettings start = orb::ui::ReadStartSettings(store);
    // A test run from the editor is a player of its own.
    if (start.noSecond && !test.IsSet() && orb::ui::HandOver(serverName, game)) return 0;

    orb::ui::SplashWindow* splash = nullptr;
    if (start.splash) {
        // In the user's text colour, which only the main window reads.
        orb::ui::PlayerSettings look = orb::ui::ReadPlayerSettings(store);
        splash = new orb::ui::SplashWindow(orb::ui::ColorFromNumber(look.look.foreColor));
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
        QApplication::processEvents();
    }

    orb::ui::MainWindow window;
    orb::ui::InstanceServer server;
    server.Listen(serverName);
    QObject::connect(&server, &orb::ui::InstanceServer::HandedOver, &window,
                     &orb::ui::MainWindow::TakeHandOver);

    auto begin = [&window, splash, game, test] {
        if (splash) splash->close();
        window.show();
        if (test.IsSet() && !game.isEmpty()) {
            window.OpenGameAt(game, test);
        } else if (game.isEmpty()) {
            window.OfferToContinue();
        } else {
            window.OpenGame(game, true);
        }
    };
    if (splash) {
        QTimer::singleShot(kSplashMilliseconds, &window, begin);
    } else {
        begin();
    }
    return QApplication::exec();
}
