#include "qt_common/help.h"

#include "qt_common/data_files.h"
#include "qt_common/dialogs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace qt_common {
namespace {

// The help window opens this large, where the screen has room.
constexpr QSize kHelpWindowSize(760, 600);

QPointer<QTextBrowser>& TheHelpWindow() {
    static QPointer<QTextBrowser> window;
    return window;
}

void ShowHelpWindow(const QString& page) {
    QPointer<QTextBrowser>& window = TheHelpWindow();
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName(QStringLiteral("frmHelpBrowser"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Помощь"));
        window->setOpenExternalLinks(true);
        window->resize(kHelpWindowSize);
    }
    window->setSource(QUrl::fromLocalFile(page));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void OpenHelp(const QString& programFolder, Dialogs* dialogs) {
    QString page = FindDataFile(programFolder, QLatin1String(kHelpFileName));
    if (!QFileInfo(page).isFile()) {
        if (dialogs) {
            dialogs->Message(QStringLiteral("Нельзя открыть файл \"%1\"!").arg(page),
                             QStringLiteral("Ошибка"), QMessageBox::Critical);
        }
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) ShowHelpWindow(page);
}

QWidget* HelpWindow() {
    return TheHelpWindow().data();
}

} // namespace qt_common
