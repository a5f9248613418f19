// kiln: the editor. Without arguments it opens its windows on a new game, with
// one game file it opens that game; options run the command line instead.
#include "editor/cli/command_line.h"
#include "editor/ui/main_window.h"
#include "gamefile/file_io.h"
#include "qt_common/application.h"

#include <QApplication>
#include <string_view>

namespace {

bool WantsWindows(int argc, char** argv) {
    return argc == 1 || (argc == 2 && !std::string_view(argv[1]).starts_with("--"));
}

} // namespace

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    if (!WantsWindows(argc, argv)) return kiln::RunCommandLine(argc, argv);
    QApplication app(argc, argv);
    qt_common::SetUpApplication(app, QStringLiteral("Kiln"));
    kiln::ui::MainWindow window;
    QStringList arguments = QApplication::arguments();
    window.Start(arguments.size() > 1 ? arguments.at(1) : QString());
    return QApplication::exec();
}
