// An editor that crashes in the author's hands: it opens the game named on
// its command line, the author types a text into the start location's
// description, and once the autosave has kept the change the process is
// killed as by "kill -9". The recovery tests run it, then start an editor of
// their own in the same data folder.
//
//   kiln_crash_helper GAME PROGRAM_FOLDER TEXT
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <csignal>
#include <filesystem>

namespace {

// The autosave follows a change within seconds; far more means it never will.
constexpr int kPatienceMs = 20000;

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kiln"));
    QApplication::setApplicationName(QStringLiteral("Kiln"));
    kiln::ui::MainWindow window(QString::fromLocal8Bit(argv[2]));
    window.Start(QString::fromLocal8Bit(argv[1]));
    kiln::ui::LocationWindow* start = window.OpenLocationWindow(0);
    if (!start) return 1;
    for (QChar c : QString::fromUtf8(argv[3])) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(start->Description(), &press);
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        std::filesystem::path file = window.Recovery().File();
        std::error_code ec;
        if (!file.empty() && std::filesystem::exists(file, ec)) break;
        if (waited.elapsed() > kPatienceMs) return 1;
        QApplication::processEvents();
        QThread::msleep(10);
    }
    std::raise(SIGKILL);
    return 1;
}
