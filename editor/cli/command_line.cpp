#include "editor/cli/command_line.h"

#include "editor/check/game_check.h"
#include "editor/cli/terminal_frontend.h"
#include "editor/document/game_files.h"
#include "editor/document/scribe_import.h"
#include "editor/document/statistics.h"
#include "editor/document/text_export.h"
#include "gamefile/coding.h"
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "gamefile/game_file.h"
#include "gamefile/text_file.h"

#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kiln::GameDocument;
using kiln::TerminalFrontend;

// Exit statuses of the command line.
constexpr int kSuccess = 0;
constexpr int kFailure = 1; // the file could not be read, written or converted
constexpr int kRefused = 2; // wrong usage, or a password missing or wrong

constexpr std::string_view kUsage =
    "Использование:\n"
    "  kiln [КВЕСТ.gam]                           окно редактора\n"
    "  kiln --export-text КВЕСТ.gam ТЕКСТ.txt     читаемый текст квеста\n"
    "  kiln --export-scribe КВЕСТ.gam ТЕКСТ.txt   текст квеста в формате SCRIBE\n"
    "  kiln --import-scribe ТЕКСТ.txt КВЕСТ.gam   квест из текста формата SCRIBE (без пароля)\n"
    "  kiln --stats КВЕСТ.gam                     краткая информация о квесте\n"
    "  kiln --check КВЕСТ.gam                     проверка кода квеста (1, если есть ошибки)\n"
    "Квест с паролем открывается с параметром --password ПАРОЛЬ.\n"
    "Экспорт пишет текст в кодировке Windows-1251; --encoding utf-8 пишет его в UTF-8.\n"
    "Импорт читает текст в UTF-8 и в Windows-1251.\n";

struct Invocation {
    std::string command;
    std::vector<std::string> paths;
    std::optional<std::string> password; // Windows-1251
    std::optional<gamefile::TextEncoding> encoding;
};

// Opens the game of a command; 0 when it is open, else the exit status.
int OpenGame(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    const std::string& path = call.paths[0];
    std::optional<std::string> coded = gamefile::ReadCodedPassword(path);
    if (coded && gamefile::DecodeText(*coded) != gamefile::kNoPassword && !call.password) {
        std::cerr << "Квест \"" << path << "\" защищён паролем: укажите его с --password.\n";
        return kRefused;
    }
    switch (kiln::LoadGameDocument(document, frontend, path)) {
    case kiln::OpenResult::Opened:
        return kSuccess;
    case kiln::OpenResult::Failed:
        return kFailure;
    case kiln::OpenResult::Cancelled:
        break;
    }
    std::cerr << "Неверный пароль квеста \"" << path << "\".\n";
    return kRefused;
}

int ExportText(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    return kiln::ExportTextFile(kiln::TextForm::Readable, document, frontend, call.paths[1],
                                call.encoding.value_or(gamefile::TextEncoding::Cp1251))
               ? kSuccess
               : kFailure;
}

int ExportScribe(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    return kiln::ExportTextFile(kiln::TextForm::Scribe, document, frontend, call.paths[1],
                                call.encoding.value_or(gamefile::TextEncoding::Cp1251))
               ? kSuccess
               : kFailure;
}

int ImportScribe(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (kiln::ImportScribeText(document, frontend, call.paths[0]) != kiln::OpenResult::Opened) {
        return kFailure;
    }
    bool saved =
        kiln::SaveGameDocument(document, frontend, call.paths[1], gamefile::kNoPassword, false);
    return saved ? kSuccess : kFailure;
}

int Stats(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    std::cout << kiln::TerminalText(kiln::GameStatisticsText(document)) << '\n';
    return kSuccess;
}

// Prints the problems of the game's code; fails when one is an error.
int Check(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    bool failed = false;
    for (const kiln::Problem& problem : kiln::CheckGame(document.Locations())) {
        std::cout << kiln::TerminalText(kiln::FormatProblem(problem)) << '\n';
        failed = failed || problem.severity == kiln::Severity::Error;
    }
    return failed ? kFailure : kSuccess;
}

struct Command {
    std::string_view option;
    size_t paths;
    bool writesText; // takes --encoding
    int (*run)(GameDocument&, TerminalFrontend&, const Invocation&);
};

constexpr std::array kCommands = {
    Command{"--export-text", 2, true, ExportText},
    Command{"--export-scribe", 2, true, ExportScribe},
    Command{"--import-scribe", 2, false, ImportScribe},
    Command{"--stats", 1, false, Stats},
    Command{"--check", 1, false, Check},
};

const Command* FindCommand(std::string_view option) {
    for (const Command& command : kCommands) {
        if (command.option == option) return &command;
    }
    return nullptr;
}

// Reads the arguments; nullopt for anything but one command with its paths.
std::optional<Invocation> ParseArguments(int argc, char** argv) {
    Invocation call;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--password") {
            if (i + 1 >= argc || call.password) return std::nullopt;
            call.password = gamefile::Cp1251FromUtf8(argv[++i]);
        } else if (arg == "--encoding") {
            if (i + 1 >= argc || call.encoding) return std::nullopt;
            call.encoding = gamefile::EncodingNamed(argv[++i]);
            if (!call.encoding) return std::nullopt;
        } else if (FindCommand(arg)) {
            if (!call.command.empty()) return std::nullopt;
            call.command = arg;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            call.paths.emplace_back(arg);
        }
    }
    const Command* command = FindCommand(call.command);
    if (!command || call.paths.size() != command->paths) return std::nullopt;
    if (call.encoding && !command->writesText) return std::nullopt;
    return call;
}

} // namespace

int kiln::RunCommandLine(int argc, char** argv) {
    std::optional<Invocation> call = ParseArguments(argc, argv);
    if (!call) {
        std::cerr << kUsage;
        return kRefused;
    }
    GameDocument document;
    TerminalFrontend frontend(std::cerr, call->password);
    gamefile::EndProgram(FindCommand(call->command)->run(document, frontend, *call));
}
