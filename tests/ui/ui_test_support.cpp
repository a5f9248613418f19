#include "ui_test_support.h"

#include "gamefile/cp1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>

namespace orb::ui::testing {

void IsolateSettings() {
    static testing_support::TempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
    QCoreApplication::setOrganizationName(QStringLiteral("ORB"));
    QCoreApplication::setApplicationName(QStringLiteral("ORB"));
}

QString WriteGame(const testing_support::TempDir& dir, const std::string& name,
                  std::initializer_list<testing_support::LocationSpec> locations,
                  const std::string& password) {
    std::filesystem::path path = dir / name;
    if (!gamefile::WriteGameFile(path, testing_support::MakeGame(locations, password))) return {};
    return QString::fromStdString(path.string());
}

bool WaitUntil(const std::function<bool()>& condition, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

QString FromEngine(const std::string& cp1251) {
    return QString::fromStdString(gamefile::Utf8FromCp1251(cp1251));
}

} // namespace orb::ui::testing
