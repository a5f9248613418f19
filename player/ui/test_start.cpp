#include "player/ui/test_start.h"

#include "gamefile/file_io.h"

#include <QFile>
#include <algorithm>

namespace orb::ui {

TestStart TakeTestStart(QStringList& arguments) {
    TestStart start;
    const std::pair<QString, QString*> options[] = {
        {QStringLiteral("--from"), &start.location},
        {QStringLiteral("--saved"), &start.savedGame},
        {QStringLiteral("--preset"), &start.presetFile},
    };
    for (qsizetype i = 1; i + 1 < arguments.size();) {
        auto option = std::find_if(std::begin(options), std::end(options),
                                   [&](const auto& o) { return o.first == arguments.at(i); });
        if (option == std::end(options)) {
            ++i;
            continue;
        }
        *option->second = arguments.at(i + 1);
        arguments.remove(i, 2);
    }
    return start;
}

std::string ReadPresetCode(const QString& file) {
    if (file.isEmpty()) return {};
    gamefile::FileBytes read =
        gamefile::ReadWholeFile(QFile::encodeName(file).toStdString(), kMaxPresetBytes);
    return read.ok() ? std::move(read.bytes) : std::string();
}

} // namespace orb::ui
