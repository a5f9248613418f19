/*
 * Checks a program's command line against its option list and prints its help. ReadArguments makes
 * one pass over argv. Bare words, a lone "-" and everything after "--" are positional. -h/--help
 * and -v/--version print their text and give an exit code at once. Any other argument must be a
 * long option named in the list; its value comes after "=" or from the next argument, and repeats
 * pile up in `options`. Value gives the last value of an option, Values all of them.
 */
#include "gamefile/program_options.h"

#include "gamefile/version.h"

#include <algorithm>

namespace gamefile {
namespace {

// The options every program has, with the texts Qt's parser gives them.
constexpr OptionSpec kHelp{"help", "", "Вывод справки по параметрам командной строки."};
constexpr OptionSpec kVersion{"version", "", "Показать сведения о версии."};

const OptionSpec* FindOption(const ProgramSpec& program, std::string_view name) {
    auto it = std::find_if(program.options.begin(), program.options.end(),
                           [name](const OptionSpec& option) { return option.name == name; });
    return it == program.options.end() ? nullptr : &*it;
}

std::string OptionColumn(const OptionSpec& option) {
    std::string column = option.name == kHelp.name      ? "-h, "
                         : option.name == kVersion.name ? "-v, "
                                                        : "";
    column += "--";
    column += option.name;
    if (!option.valueName.empty()) {
        column += " <";
        column += option.valueName;
        column += ">";
    }
    return column;
}

// Characters a column takes on a terminal: UTF-8 continuation bytes take none.
size_t Width(std::string_view text) {
    // Counts the bytes that are not continuation bytes, so "«" (two bytes) takes one column.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

const std::string* ParsedArguments::Value(std::string_view name) const {
    auto it = options.find(name);
    // The last given value wins, as in "--out a --out b" giving "b". back() has an element because
    // ReadArguments creates each entry only by pushing a value into it.
    return it == options.end() ? nullptr : &it->second.back();
}

std::vector<std::string> ParsedArguments::Values(std::string_view name) const {
    auto it = options.find(name);
    return it == options.end() ? std::vector<std::string>() : it->second;
}

std::string HelpText(const ProgramSpec& program) {
    // Help and version are not in program.options, so they are put first here.
    std::vector<const OptionSpec*> options = {&kHelp, &kVersion};
    for (const OptionSpec& option : program.options)
        options.push_back(&option);
    size_t width = 0;
    for (const OptionSpec* option : options)
        width = std::max(width, Width(OptionColumn(*option)));
    std::string text = "Использование: ";
    text += program.name;
    text += ' ';
    text += program.synopsis;
    text += '\n';
    text += program.description;
    text += "\n\nПараметры:\n";
    for (const OptionSpec* option : options) {
        std::string column = OptionColumn(*option);
        // Every help text starts two spaces past the widest column. Width(column) never exceeds
        // width, so the count cannot wrap.
        text += "  " + column + std::string(width - Width(column) + 2, ' ');
        text += option->help;
        text += '\n';
    }
    return text;
}

int UsageError(const ProgramSpec& program, std::string_view message, std::ostream& err) {
    err << program.name << ": " << message << "\nПодробнее: " << program.name << " --help\n";
    return kExitUsage;
}

std::variant<ParsedArguments, int> ReadArguments(const ProgramSpec& program, int argc,
                                                 const char* const* argv, std::ostream& out,
                                                 std::ostream& err) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            parsed.positional.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help or version ends the parse where it stands: later arguments are never checked,
        // though an earlier bad one has already returned its usage error.
        if (arg == "-h" || arg == "--help") {
            out << HelpText(program);
            return kExitSuccess;
        }
        if (arg == "-v" || arg == "--version") {
            out << program.name << ' ' << kVersionText << '\n';
            return kExitSuccess;
        }
        // A single dash other than -h/-v never finds an option, so "-x=1" is reported as unknown
        // "x".
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        size_t equals = name.find('=');
        std::string_view given = name.substr(0, equals);
        const OptionSpec* option = arg.starts_with("--") ? FindOption(program, given) : nullptr;
        if (!option) {
            return UsageError(program, "Неизвестный параметр «" + std::string(given) + "».", err);
        }
        std::string value;
        // An option without a value name stores an empty string, and "--flag=1" is refused.
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos) {
                return UsageError(
                    program, "Неожиданное значение после «--" + std::string(given) + "».", err);
            }
        } else if (equals != std::string_view::npos) {
            value = name.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken even when it starts with '-', so "--out --help" gives out
            // the value "--help".
            value = argv[++i];
        } else {
            return UsageError(program, "Отсутствует значение после «" + std::string(arg) + "».",
                              err);
        }
        parsed.options[std::string(given)].push_back(std::move(value));
    }
    return parsed;
}

} // namespace gamefile
