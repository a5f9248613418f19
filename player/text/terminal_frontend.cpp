#include "player/text/terminal_frontend.h"

#include "gamefile/cp1251.h"
#include "player/language/script_error.h"
#include "player/runtime/engine.h"
#include "player/text/ctrl_c.h"
#include "player/world/fight.h"

#include <charconv>
#include <chrono>

namespace orb {
namespace {

std::string FileName(const std::filesystem::path& file) {
    return file.filename().string();
}

} // namespace

std::string ForTerminal(std::string_view cp1251) {
    std::string utf8 = gamefile::Utf8FromCp1251(cp1251);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        out += utf8[i];
    }
    return out;
}

std::optional<std::string> TerminalFrontend::Answer(const std::string& question) {
    out_ << std::flush;
    std::optional<std::string> answer = in_.ReadAnswer(question);
    StopOnCtrlC();
    return answer;
}

void TerminalFrontend::StopOnCtrlC() {
    if (!ctrl_c::Take() || !engine_) return;
    engine_->StopRunningCode();
    out_ << "\n" << ctrl_c::kStoppedByCtrlC << "\n" << std::flush;
}

bool TerminalFrontend::Stopping() const {
    return engine_ && engine_->world().Stopping();
}

void TerminalFrontend::ShowMessage(const std::string& text, const std::string& title,
                                   MessageIcon /*icon*/) {
    out_ << "\n┌─ " << ForTerminal(title) << "\n";
    out_ << ForTerminal(text) << "\n";
    Answer("└─ [Enter] ");
}

void TerminalFrontend::ShowScriptError(int /*code*/, const std::string& report) {
    ShowMessage(report, ScriptErrorTitle(), MessageIcon::Error);
}

std::optional<std::string> TerminalFrontend::AskText(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& initial) {
    out_ << "\n┌─ " << ForTerminal(title) << "\n" << ForTerminal(prompt) << "\n";
    if (!initial.empty()) out_ << "(пустая строка — «" << ForTerminal(initial) << "»)\n";
    std::optional<std::string> answer = Answer("└─ ");
    if (!answer) return std::nullopt;
    if (answer->empty()) return initial;
    return gamefile::Cp1251FromUtf8(*answer);
}

bool TerminalFrontend::AskYesNo(const std::string& text, const std::string& title) {
    out_ << "\n┌─ " << ForTerminal(title) << "\n" << ForTerminal(text) << "\n";
    for (;;) {
        std::optional<std::string> answer = Answer("└─ (да/нет) ");
        if (!answer) return false;
        std::string lowered = gamefile::LowerCase(gamefile::Cp1251FromUtf8(*answer));
        if (lowered == gamefile::Cp1251FromUtf8("да") || lowered == "y" || lowered == "yes")
            return true;
        if (lowered == gamefile::Cp1251FromUtf8("нет") || lowered == "n" || lowered == "no")
            return false;
    }
}

int TerminalFrontend::ShowPopupMenu(const std::vector<std::string>& items) {
    out_ << "\n┌─ Меню\n";
    for (size_t i = 0; i < items.size(); ++i) {
        out_ << "│ " << i + 1 << ". " << ForTerminal(items[i]) << "\n";
    }
    out_ << "│ 0. (закрыть меню)\n";
    for (;;) {
        std::optional<std::string> answer = Answer("└─ ");
        if (!answer) return 0;
        int chosen = -1;
        auto [end, ec] = std::from_chars(answer->data(), answer->data() + answer->size(), chosen);
        if (ec == std::errc() && chosen >= 0 && chosen <= static_cast<int>(items.size())) {
            return chosen;
        }
        out_ << "│ Введите номер от 0 до " << items.size() << "\n";
    }
}

std::filesystem::path TerminalFrontend::AskSaveGamePath() {
    std::optional<std::string> path = Answer("Сохранить игру в файл: ");
    return path ? std::filesystem::path(*path) : std::filesystem::path();
}

std::filesystem::path TerminalFrontend::AskLoadGamePath() {
    std::optional<std::string> path = Answer("Загрузить игру из файла: ");
    return path ? std::filesystem::path(*path) : std::filesystem::path();
}

// Ctrl+C ends the sleep, and the code that asked for it.
void TerminalFrontend::Sleep(int milliseconds) {
    out_ << std::flush;
    ctrl_c::SleepUnlessCtrlC(std::chrono::milliseconds(milliseconds));
    StopOnCtrlC();
}

bool TerminalFrontend::PlaySound(const std::filesystem::path& file) {
    out_ << "♪ " << FileName(file) << "\n";
    return std::filesystem::is_regular_file(file);
}

bool TerminalFrontend::StopSound(const std::filesystem::path& file) {
    return std::filesystem::is_regular_file(file);
}

bool TerminalFrontend::ShowPicture(const std::filesystem::path& file) {
    out_ << "[Картинка: " << FileName(file) << "]\n";
    return std::filesystem::is_regular_file(file);
}

void TerminalFrontend::OpenWithShell(const std::filesystem::path& file) {
    out_ << "[Открыть: " << FileName(file) << "]\n";
}

void TerminalFrontend::RunFight(Fight& fight) {
    auto side = [](const FightSide& s) {
        return ForTerminal(s.name) + " (" + ForTerminal(s.healthName) + " " +
               std::to_string(s.health) + ")";
    };
    out_ << "\n⚔ " << side(fight.Hero()) << " — " << side(fight.Enemy()) << "\n";
    do {
        Sleep(fight.Interval());
        if (Stopping()) return;
        fight.Turn();
        out_ << "  " << side(fight.Hero()) << " — " << side(fight.Enemy()) << "\n";
    } while (!fight.Over());
    Answer("[Продолжить] ");
}

} // namespace orb
