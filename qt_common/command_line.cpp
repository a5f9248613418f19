#include "qt_common/command_line.h"

#include "gamefile/program_options.h"
#include "gamefile/version.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace qt_common {
namespace {

void Print(FILE* stream, const QString& text) {
    QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QString ParserText(const char* text) {
    return QCoreApplication::translate("QCommandLineParser", text);
}

} // namespace

CommandLine::CommandLine(int& argc, char** argv, const QString& name)
    : core_(QCoreApplication::instance() ? nullptr
                                         : std::make_unique<QCoreApplication>(argc, argv)),
      help_(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
      version_(QStringList{QStringLiteral("v"), QStringLiteral("version")}) {
    // The parser's own texts in the program's language, as Qt translates them.
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QStringLiteral("qtbase_ru"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTexts);
    }
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(
        gamefile::kVersionText.data(), static_cast<qsizetype>(gamefile::kVersionText.size())));
    help_.setDescription(ParserText("Displays help on commandline options."));
    version_.setDescription(ParserText("Displays version information."));
    parser_.addOption(help_);
    parser_.addOption(version_);
}

CommandLine::~CommandLine() = default;

std::optional<int> CommandLine::Read() {
    if (!parser_.parse(QCoreApplication::arguments())) return UsageError(parser_.errorText());
    if (parser_.isSet(help_)) {
        Print(stdout, parser_.helpText());
        return gamefile::kExitSuccess;
    }
    if (parser_.isSet(version_)) {
        Print(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') +
                          QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return gamefile::kExitSuccess;
    }
    return std::nullopt;
}

int CommandLine::UsageError(const QString& message) const {
    QString name = QCoreApplication::applicationName();
    Print(stderr, name + QStringLiteral(": ") + message + QStringLiteral("\nПодробнее: ") + name +
                      QStringLiteral(" --help\n"));
    return gamefile::kExitUsage;
}

} // namespace qt_common
