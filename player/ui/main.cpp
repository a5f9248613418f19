// orb: plays a game file in the player's window. `orb [GAME]` opens the game
// at once.
#include "player/ui/main_window.h"
#include "player/ui/splash_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

namespace {

// How long the splash stays up at the least, so it is seen at all.
constexpr int kSplashMilliseconds = 900;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ORB"));
    QApplication::setApplicationName(QStringLiteral("ORB"));
    // The program speaks Russian, and so do Qt's own buttons ("Отмена").
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    orb::ui::MainWindow window;
    auto* splash = new orb::ui::SplashWindow(orb::ui::ColorFromNumber(window.UserLook().foreColor));
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();

    QStringList arguments = QApplication::arguments();
    QString game = arguments.size() > 1 ? arguments.at(1) : QString();
    QTimer::singleShot(kSplashMilliseconds, &window, [&window, splash, game] {
        splash->close();
        window.show();
        if (!game.isEmpty()) window.OpenGame(game, true);
    });
    return QApplication::exec();
}
