#include "player/ui/window_frontend.h"

#include "gamefile/cp1251.h"
#include "player/language/script_error.h"
#include "player/runtime/engine.h"
#include "player/ui/dialogs.h"
#include "player/ui/fight_window.h"
#include "player/ui/main_window.h"
#include "player/ui/pane_view.h"
#include "player/ui/picture_window.h"
#include "player/ui/vars_window.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QThread>
#include <QUrl>

namespace orb::ui {
namespace {

QString Shown(std::string_view cp1251) {
    return DisplayText(cp1251);
}

QString ShownPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path NativePath(const QString& path) {
    if (path.isEmpty()) return {};
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::Information;
}

const char* const kSavedGames =
    QT_TRANSLATE_NOOP("orb::ui::WindowFrontend", "Файлы записей (*.sav)");

// The engine's own titles of its message boxes, told to the translators; the
// engine keeps the texts of the classic player, the window speaks the
// user's language.
[[maybe_unused]] const char* const kEngineTitles[] = {
    QT_TRANSLATE_NOOP("orb::ui::WindowFrontend", "Info"),
};

// A text of the window's dialogs in the user's language.
QString Tr(const char* text) {
    return QCoreApplication::translate("orb::ui::WindowFrontend", text);
}

} // namespace

void WindowFrontend::ShowMessage(const std::string& text, const std::string& title,
                                 MessageIcon icon) {
    window_.SyncViews();
    window_.dialogs().Message(Shown(text), Tr(Shown(title).toUtf8().constData()), BoxIcon(icon));
    Resumed();
}

void WindowFrontend::ShowScriptError(int /*code*/, const std::string& report) {
    ShowMessage(report, ScriptErrorTitle(), MessageIcon::Error);
}

std::optional<std::string> WindowFrontend::AskText(const std::string& prompt,
                                                   const std::string& title,
                                                   const std::string& initial) {
    window_.SyncViews();
    std::optional<QString> answer =
        window_.dialogs().AskText(Shown(prompt), Shown(title), Shown(initial));
    Resumed();
    if (!answer) return std::nullopt;
    return gamefile::Cp1251FromUtf8(answer->toStdString());
}

bool WindowFrontend::AskYesNo(const std::string& text, const std::string& title) {
    window_.SyncViews();
    bool yes = window_.dialogs().AskYesNo(Shown(text), Shown(title));
    Resumed();
    return yes;
}

int WindowFrontend::ShowPopupMenu(const std::vector<std::string>& items) {
    window_.SyncViews();
    QStringList captions;
    for (const std::string& item : items)
        captions.append(Shown(item));
    int chosen = window_.dialogs().PopupMenu(captions);
    Resumed();
    return chosen;
}

// A saved game already there is replaced only when the player agrees;
// otherwise the dialog comes again.
std::filesystem::path WindowFrontend::AskSaveGamePath() {
    window_.SyncViews();
    const QString title = Tr("Сохранить игру");
    for (;;) {
        std::filesystem::path chosen =
            NativePath(window_.dialogs().AskSaveFile(title, Tr(kSavedGames)));
        Resumed();
        if (chosen.empty()) return {};
        std::filesystem::path file = WithSavedGameExtension(chosen);
        std::error_code error;
        if (!std::filesystem::exists(file, error)) return chosen;
        QString question =
            Tr("Файл \"%1\" уже существует. Заменить его?").arg(ShownPath(file.filename()));
        bool replace = window_.dialogs().AskYesNo(question, title);
        Resumed();
        if (replace) return chosen;
    }
}

std::filesystem::path WindowFrontend::AskLoadGamePath() {
    window_.SyncViews();
    QString path = window_.dialogs().AskOpenFile(Tr("Загрузить игру"), Tr(kSavedGames));
    Resumed();
    return NativePath(path);
}

void WindowFrontend::ProcessEvents() {
    window_.SyncViews();
    QCoreApplication::processEvents();
    Resumed();
}

// The game sleeps without answering the player, as `wait` asks; the window
// is still repainted, closing it ends the sleep, and a very long sleep is
// offered to be stopped like code that runs too long.
void WindowFrontend::Sleep(int milliseconds) {
    constexpr auto kSlice = std::chrono::milliseconds(50);
    const Clock::time_point started = Clock::now();
    const Clock::time_point end = started + std::chrono::milliseconds(milliseconds);
    window_.SuspendGame();
    for (Clock::time_point now = started; now < end; now = Clock::now()) {
        auto slice = std::min<Clock::duration>(end - now, kSlice);
        QThread::msleep(static_cast<unsigned long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(slice).count()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (window_.engine().world().Stopping()) break;
        if (Clock::now() - started >= sleepPatience_ && OfferToStop()) break;
    }
    window_.ResumeGame();
}

// Code that has not let the player have the window for a while is offered
// to be stopped.
void WindowFrontend::Heartbeat() {
    if (Clock::now() - resumed_ < patience_) return;
    OfferToStop();
}

// The question runs no game code: the timer is paused and the window takes
// no events while it is open.
bool WindowFrontend::OfferToStop() {
    window_.SyncViews();
    window_.SuspendGame();
    bool stop = window_.dialogs().AskYesNo(
        Tr("Код квеста выполняется слишком долго. Остановить его?"), QStringLiteral("ORB"));
    window_.ResumeGame();
    if (stop) window_.engine().StopRunningCode();
    Resumed();
    return stop;
}

bool WindowFrontend::PlaySound(const std::filesystem::path& file) {
    return sound_.Play(file);
}

bool WindowFrontend::StopSound(const std::filesystem::path& file) {
    return sound_.Stop(file);
}

void WindowFrontend::StopAllSounds() {
    sound_.StopAll();
}

bool WindowFrontend::IsPlaying(const std::filesystem::path& file) {
    return sound_.IsPlaying(file);
}

bool WindowFrontend::ShowPicture(const std::filesystem::path& file) {
    return window_.pictureWindow().ShowPicture(ShownPath(file));
}

void WindowFrontend::HidePicture() {
    window_.pictureWindow().hide();
}

void WindowFrontend::OpenWithShell(const std::filesystem::path& file) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ShownPath(file)));
}

void WindowFrontend::RunFight(Fight& fight) {
    window_.SyncViews();
    // A fight of its own for every `fighting`, so that one started by game
    // code running during another fight has a window of its own.
    FightWindow fightWindow(&window_);
    fightWindow.Run(fight, window_, window_.AppliedLook());
    Resumed();
}

void WindowFrontend::ApplyStyling(const Styling& styling) {
    window_.ApplyStyling(styling);
    Resumed();
}

void WindowFrontend::RefreshVariablesWindow() {
    if (window_.varsWindow().isVisible()) window_.varsWindow().Refresh(window_.engine().world().in);
}

void WindowFrontend::GameStarted(int timerInterval) {
    window_.GameStarted(timerInterval);
}

} // namespace orb::ui
