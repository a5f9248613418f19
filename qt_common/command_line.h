// The command line of the window programs, read by Qt's parser with the
// conventions of every program of the suite (gamefile/program_options.h):
// --help (-h) and --version (-v) print to standard output and end the program
// with status 0; a wrong command line is reported on standard error with
// status 2. Reading needs no display: a core application stands in until the
// program knows it will open its windows.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <memory>
#include <optional>

namespace qt_common {

class CommandLine {
public:
    // `name` as the user types it ("orb"); the program's version is the
    // suite's.
    CommandLine(int& argc, char** argv, const QString& name);
    ~CommandLine();

    // Where the program declares its own options and arguments.
    QCommandLineParser& Parser() { return parser_; }
    // Reads the arguments; the exit status when the program ends at once.
    std::optional<int> Read();
    // Reports a wrong command line found after reading; returns 2.
    int UsageError(const QString& message) const;

private:
    std::unique_ptr<QCoreApplication> core_;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
};

} // namespace qt_common
