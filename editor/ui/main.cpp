// kiln: the editor. Without arguments it opens its windows on a new game, with
// one game file it opens that game; a command runs without windows.
#include "editor/cli/command_line.h"
#include "editor/ui/main_window.h"
#include "gamefile/file_io.h"
#include "qt_common/application.h"

#include <QApplication>

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    std::variant<kiln::WindowRequest, int> request = kiln::RunCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&request)) return *status;
    QApplication app(argc, argv);
    qt_common::SetUpApplication(app, QStringLiteral("Kiln"), QStringLiteral("org.orbtale.Kiln"));
    kiln::ui::MainWindow window;
    window.Start(QString::fromStdString(std::get<kiln::WindowRequest>(request).game));
    return QApplication::exec();
}
