// The command line every program of the suite reads the same way:
//   --help (-h) and --version (-v) print to standard output and exit with 0;
//   an unknown option or one without its value is reported on standard error
//   with exit status 2; "--name value" and "--name=value" are the same; "--"
//   ends the options, so a game named "-x.gam" can still be given.
// orb and kiln keep the same conventions with Qt's parser.
#pragma once

#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gamefile {

// Exit statuses of every program of the suite.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1; // a file could not be read, written or played
inline constexpr int kExitUsage = 2;   // the command line is wrong, or a password missing

struct OptionSpec {
    std::string_view name;      // without the leading "--"
    std::string_view valueName; // empty for a switch
    std::string_view help;      // one line
};

struct ProgramSpec {
    std::string_view name;        // as the user types it
    std::string_view synopsis;    // what follows the name: "[параметры] ИГРА.gam"
    std::string_view description; // a line or two below the usage
    std::span<const OptionSpec> options;
};

struct ParsedArguments {
    // Every value given to each option, in order; a switch holds "".
    std::map<std::string, std::vector<std::string>, std::less<>> options;
    std::vector<std::string> positional;

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    // The last value given to the option, or nullptr.
    const std::string* Value(std::string_view name) const;
    std::vector<std::string> Values(std::string_view name) const;
};

// Reads the arguments. Help, version and errors are printed here and the exit
// status is returned in place of the arguments.
std::variant<ParsedArguments, int> ReadArguments(const ProgramSpec& program, int argc,
                                                 const char* const* argv, std::ostream& out,
                                                 std::ostream& err);

// Reports a wrong command line found after reading (a game missing, a path too
// many) as reading reports its own; returns kExitUsage.
int UsageError(const ProgramSpec& program, std::string_view message, std::ostream& err);

// The text of --help.
std::string HelpText(const ProgramSpec& program);

} // namespace gamefile
