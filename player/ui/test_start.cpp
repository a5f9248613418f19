#include "player/ui/test_start.h"

#include "gamefile/file_io.h"

#include <QFile>

namespace orb::ui {
namespace {

const QString kFrom = QStringLiteral("from");
const QString kSaved = QStringLiteral("saved");
const QString kPreset = QStringLiteral("preset");

} // namespace

void AddTestStartOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kFrom, QStringLiteral("Начать игру с этой локации (проверка квеста из редактора)."),
        QStringLiteral("локация")));
    parser.addOption(QCommandLineOption(
        kSaved, QStringLiteral("Перед этим загрузить сохранённую игру."), QStringLiteral("файл")));
    parser.addOption(QCommandLineOption(
        kPreset, QStringLiteral("Перед этим выполнить код из файла (переменные, предметы)."),
        QStringLiteral("файл")));
}

TestStart TestStartOf(const QCommandLineParser& parser) {
    return {parser.value(kFrom), parser.value(kSaved), parser.value(kPreset)};
}

std::string ReadPresetCode(const QString& file) {
    if (file.isEmpty()) return {};
    gamefile::FileBytes read =
        gamefile::ReadWholeFile(QFile::encodeName(file).toStdString(), kMaxPresetBytes);
    return read.ok() ? std::move(read.bytes) : std::string();
}

} // namespace orb::ui
