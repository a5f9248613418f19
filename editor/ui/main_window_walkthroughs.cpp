// "Проверить прохождения" of kiln's main window.
#include "editor/document/work_files.h"
#include "editor/ui/main_window.h"
#include "editor/ui/player_launcher.h"
#include "editor/ui/walkthrough_window.h"

#include <QFile>

namespace kiln::ui {

// The walkthroughs play the game as it is in the editor, saved or not; they
// are found beside the game's file.
void MainWindow::RunWalkthroughs() {
    if (document_.Untitled()) {
        dialogs_.Message(tr("Прохождения лежат рядом с файлом квеста, в папке "
                            "\"ИМЯ.walk\". Сначала сохраните квест."),
                         tr("Прохождения"), QMessageBox::Information);
        return;
    }
    std::optional<std::filesystem::path> copy = SaveForTestRun(document_, *frontend_);
    if (!copy) return;
    if (!frmWalks_) frmWalks_ = new WalkthroughWindow(this);
    frmWalks_->show();
    frmWalks_->raise();
    auto qt = [](const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); };
    frmWalks_->Run(TextPlayerProgram(qt(programFolder_)), qt(*copy),
                   WalkthroughFolder(qt(document_.FilePath())));
}

} // namespace kiln::ui
