/*
 * Runs the editor's command line: it declares an option per headless command plus the encoding and
 * password options, then either returns a request for the editor window or runs one command and
 * ends the program with its status. Run checks that at most one command is named, that it gets
 * exactly its number of files and that --encoding goes only with a command writing text. Only then
 * is the password read and the command's function called with a fresh document and a frontend
 * holding that password. Every command but import-scribe opens its game through OpenGame.
 */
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
#include "gamefile/program_options.h"
#include "gamefile/text_file.h"
#include "qt_common/command_line.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kiln::GameDocument;
using kiln::TerminalFrontend;
using kiln::WindowRequest;

using gamefile::kExitFailure;
using gamefile::kExitSuccess;
using gamefile::kExitUsage;

// Where a script gives a game's password without `ps` showing it.
constexpr char kPasswordVariable[] = "KILN_PASSWORD";

// What a command needs, gathered by Run after all usage checks pass.
struct Invocation {
    std::vector<std::string> paths;
    std::optional<std::string> password; // Windows-1251
    std::optional<gamefile::TextEncoding> encoding;
};

// Opens the game of a command; 0 when it is open, else the exit status.
int OpenGame(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    // The game to open is the first path.
    const std::string& path = call.paths[0];
    std::optional<std::string> coded = gamefile::ReadCodedPassword(path);
    // A game whose stored password decodes to something other than kNoPassword is protected; when
    // no password was given, the command stops with a usage status before loading.
    if (coded && gamefile::DecodeText(*coded) != gamefile::kNoPassword && !call.password) {
        std::cerr << "Квест \"" << path
                  << "\" защищён паролем: укажите его в переменной окружения KILN_PASSWORD, "
                     "на стандартном входе с --password-stdin или с --password.\n";
        return kExitUsage;
    }
    // The frontend holds the given password, so a cancelled load is reported as a wrong password.
    switch (kiln::LoadGameDocument(document, frontend, path)) {
    case kiln::OpenResult::Opened:
        return kExitSuccess;
    case kiln::OpenResult::Failed:
        return kExitFailure;
    case kiln::OpenResult::Cancelled:
        break;
    }
    std::cerr << "Неверный пароль квеста \"" << path << "\".\n";
    return kExitUsage;
}

int ExportText(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    // paths[1] is the text file written; without --encoding it is in Windows-1251.
    return kiln::ExportTextFile(kiln::TextForm::Readable, document, frontend, call.paths[1],
                                call.encoding.value_or(gamefile::TextEncoding::Cp1251))
               ? kExitSuccess
               : kExitFailure;
}

int ExportScribe(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    return kiln::ExportTextFile(kiln::TextForm::Scribe, document, frontend, call.paths[1],
                                call.encoding.value_or(gamefile::TextEncoding::Cp1251))
               ? kExitSuccess
               : kExitFailure;
}

int ImportScribe(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    // The input is a text file rather than a game, so OpenGame is not used; the result is saved
    // without a password.
    if (kiln::ImportScribeText(document, frontend, call.paths[0]) != kiln::OpenResult::Opened) {
        return kExitFailure;
    }
    bool saved =
        kiln::SaveGameDocument(document, frontend, call.paths[1], gamefile::kNoPassword, false);
    return saved ? kExitSuccess : kExitFailure;
}

int Stats(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    std::cout << kiln::TerminalText(kiln::GameStatisticsText(document)) << '\n';
    return kExitSuccess;
}

// Prints the problems of the game's code; fails when one is an error.
int Check(GameDocument& document, TerminalFrontend& frontend, const Invocation& call) {
    if (int status = OpenGame(document, frontend, call)) return status;
    bool failed = false;
    // Every problem is printed, even after an error; the status is a failure when any of them has
    // Severity::Error.
    for (const kiln::Problem& problem : kiln::CheckGame(document.Locations())) {
        std::cout << kiln::TerminalText(kiln::FormatProblem(problem)) << '\n';
        failed = failed || problem.severity == kiln::Severity::Error;
    }
    return failed ? kExitFailure : kExitSuccess;
}

struct Command {
    std::string_view option; // without the leading "--"
    // The exact number of positional arguments the command takes.
    size_t paths;
    bool writesText; // takes --encoding
    std::string_view help;
    int (*run)(GameDocument&, TerminalFrontend&, const Invocation&);
};

// DeclareArguments declares these option names and ChosenCommand looks them up, so adding a row
// adds both.
constexpr std::array kCommands = {
    Command{"export-text", 2, true, "КВЕСТ.gam ТЕКСТ.txt: читаемый текст квеста.", ExportText},
    Command{"export-scribe", 2, true, "КВЕСТ.gam ТЕКСТ.txt: текст квеста в формате SCRIBE.",
            ExportScribe},
    Command{"import-scribe", 2, false,
            "ТЕКСТ.txt КВЕСТ.gam: квест из текста формата SCRIBE в UTF-8 или Windows-1251 "
            "(без пароля).",
            ImportScribe},
    Command{"stats", 1, false, "КВЕСТ.gam: краткая информация о квесте.", Stats},
    Command{"check", 1, false, "КВЕСТ.gam: проверка кода квеста (1, если есть ошибки).", Check},
};

QString Text(std::string_view text) {
    // A string_view need not end in a null, so the size is passed with the data.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The password a command opens its game with (Windows-1251): from
// --password, standard input or the environment, in that order.
std::optional<std::string> GivenPassword(const QCommandLineParser& parser) {
    // --password wins over --password-stdin, which wins over KILN_PASSWORD; each value is taken as
    // UTF-8 and converted to Windows-1251.
    if (parser.isSet(QStringLiteral("password"))) {
        return gamefile::Cp1251FromUtf8(parser.value(QStringLiteral("password")).toStdString());
    }
    if (parser.isSet(QStringLiteral("password-stdin"))) {
        std::string line;
        // Only the first line of standard input is read; a trailing CR from a CRLF line is
        // dropped.
        std::getline(std::cin, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return gamefile::Cp1251FromUtf8(line);
    }
    // A variable that is set but empty still gives a password, the empty one.
    if (const char* variable = std::getenv(kPasswordVariable)) {
        return gamefile::Cp1251FromUtf8(variable);
    }
    return std::nullopt;
}

void DeclareArguments(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Редактор текстовых квестов. Без команды открывает окно редактора на квесте\n"
        "или на новом квесте; с командой работает без окон. Квест с паролем\n"
        "открывается с паролем из переменной окружения KILN_PASSWORD или из первой\n"
        "строки стандартного входа (--password-stdin)."));
    for (const Command& command : kCommands) {
        parser.addOption(QCommandLineOption(Text(command.option), Text(command.help)));
    }
    parser.addOption(QCommandLineOption(
        QStringLiteral("encoding"),
        QStringLiteral("Кодировка текста экспорта: windows-1251 (по умолчанию) или utf-8."),
        QStringLiteral("кодировка")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("password-stdin"),
                           QStringLiteral("Прочитать пароль квеста со стандартного входа.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("password"),
        QStringLiteral("Пароль квеста (его видят другие пользователи: лучше KILN_PASSWORD)."),
        QStringLiteral("пароль")));
    parser.addPositionalArgument(QStringLiteral("файлы"),
                                 QStringLiteral("Квест для окна, или файлы команды."),
                                 QStringLiteral("[квест.gam | --команда файлы...]"));
}

// The one command the arguments name, or nullptr; `error` tells why not when
// they name more than one.
const Command* ChosenCommand(const QCommandLineParser& parser, QString& error) {
    // Every command is checked; when two are set the error is filled and the last one set is
    // returned, so callers must look at `error` first.
    const Command* chosen = nullptr;
    for (const Command& command : kCommands) {
        if (!parser.isSet(Text(command.option))) continue;
        if (chosen) error = QStringLiteral("Можно указать только одну команду.");
        chosen = &command;
    }
    return chosen;
}

std::variant<WindowRequest, int> Run(qt_common::CommandLine& commandLine) {
    QCommandLineParser& parser = commandLine.Parser();
    QStringList positional = parser.positionalArguments();
    QString error;
    const Command* command = ChosenCommand(parser, error);
    // A second command is reported before anything else is checked.
    if (!error.isEmpty()) return commandLine.UsageError(error);
    if (!command) {
        // Without a command the window opens, so the password options are refused; KILN_PASSWORD
        // is not read on this path.
        if (parser.isSet(QStringLiteral("password")) ||
            parser.isSet(QStringLiteral("password-stdin"))) {
            return commandLine.UsageError(QStringLiteral("Пароль нужен только командам."));
        }
        if (positional.size() > 1)
            return commandLine.UsageError(QStringLiteral("Лишние аргументы."));
        // An empty path is passed when no game is named.
        return WindowRequest{positional.isEmpty() ? std::string()
                                                  : positional.front().toStdString()};
    }
    // Each command takes exactly its number of files: check with two paths is a usage error.
    if (static_cast<size_t>(positional.size()) != command->paths) {
        return commandLine.UsageError(QStringLiteral("Команде --%1 нужно файлов: %2.")
                                          .arg(Text(command->option))
                                          .arg(command->paths));
    }
    Invocation call;
    for (const QString& path : positional)
        call.paths.push_back(path.toStdString());
    // An unknown encoding name is reported before the check that the command takes --encoding at
    // all.
    if (parser.isSet(QStringLiteral("encoding"))) {
        QString name = parser.value(QStringLiteral("encoding"));
        call.encoding = gamefile::EncodingNamed(name.toStdString());
        if (!call.encoding) {
            return commandLine.UsageError(QStringLiteral("Неизвестная кодировка «%1».").arg(name));
        }
        if (!command->writesText) {
            return commandLine.UsageError(QStringLiteral("--encoding нужен только экспорту."));
        }
    }
    // The password is read only after every usage check, so standard input is not consumed when
    // the arguments are wrong.
    call.password = GivenPassword(parser);
    GameDocument document;
    // The frontend writes its messages to standard error and holds the given password.
    TerminalFrontend frontend(std::cerr, call.password);
    gamefile::EndProgram(command->run(document, frontend, call));
}

} // namespace

std::variant<kiln::WindowRequest, int> kiln::RunCommandLine(int& argc, char** argv) {
    qt_common::CommandLine commandLine(argc, argv, QStringLiteral("kiln"));
    DeclareArguments(commandLine.Parser());
    // When Read yields a status, it is returned: no command runs and no window is requested.
    if (std::optional<int> status = commandLine.Read()) return *status;
    return Run(commandLine);
}
