/*
 * Shared helpers for the window tests: settings and data folders kept apart for the whole process,
 * game files and WAV tones written into a temporary folder, polling until a condition holds,
 * synthetic keys sent where the keyboard would send them, and a list of keyboard-reachable
 * controls that lack an accessible name. QSettings::setPath affects only settings objects made
 * afterwards, so IsolateSettings belongs in initTestCase, before any window exists. PressKey
 * depends on KeyboardTarget, which depends on FocusWindow to move activation to a window that is
 * still shown.
 */
#include "ui_test_support.h"

#include "gamefile/cp1251.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orb::ui::testing {

void IsolateSettings() {
    // The folders are static: they live until the program ends, and every test in the process
    // shares them.
    static testing_support::TempDir settings;
    static testing_support::TempDir data;
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path().string()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
    // Both the native and the INI format are redirected, so either one the application uses lands
    // in the temporary folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path().string()));
    // These names set the file names the settings take inside that folder.
    QCoreApplication::setOrganizationName(QStringLiteral("ORB"));
    QCoreApplication::setApplicationName(QStringLiteral("ORB"));
}

QString WriteGame(const testing_support::TempDir& dir, const std::string& name,
                  std::initializer_list<testing_support::LocationSpec> locations,
                  const std::string& password) {
    std::filesystem::path path = dir / name;
    // On a write failure the path is empty, so a later OpenGame on it fails instead of opening a
    // stale file.
    if (!gamefile::WriteGameFile(path, testing_support::MakeGame(locations, password))) return {};
    return QString::fromStdString(path.string());
}

QString WriteTone(const testing_support::TempDir& dir, const std::string& name, int milliseconds) {
    constexpr uint32_t kRate = 8000;
    constexpr uint32_t kSamplesPerWave = 20; // 400 Hz
    // For example, 250 ms gives 8000 * 250 / 1000 = 2000 samples; at 20 samples per wave that is
    // 100 full waves.
    const uint32_t samples = kRate * static_cast<uint32_t>(milliseconds) / 1000;
    // Writes `value` little-endian in `bytes` bytes, as RIFF needs; 2036 in 4 bytes becomes F4 07
    // 00 00.
    auto word = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string wave = "RIFF";
    // The RIFF size counts the 36 header bytes after this field plus one byte per 8-bit mono
    // sample.
    word(wave, 36 + samples, 4);
    wave += "WAVEfmt ";
    word(wave, 16, 4);
    word(wave, 1, 2); // PCM
    word(wave, 1, 2); // mono
    word(wave, kRate, 4);
    // Byte rate equals sample rate, and block align is 1, because there is one channel of one
    // byte.
    word(wave, kRate, 4);
    word(wave, 1, 2);
    word(wave, 8, 2);
    wave += "data";
    word(wave, samples, 4);
    for (uint32_t i = 0; i < samples; ++i)
        wave.push_back(static_cast<char>(i % kSamplesPerWave < kSamplesPerWave / 2 ? 0x90 : 0x70));
    return QString::fromStdString(dir.Write(name, wave).string());
}

bool WaitUntil(const std::function<bool()>& condition, int ms) {
    QElapsedTimer timer;
    timer.start();
    // A condition that already holds returns at once. qWait processes events, so queued work can
    // make the condition true. The result is false only after more than `ms` have elapsed.
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

// The window the window system gives the keys to. When the window that had
// them has closed, a window system hands them to a window still shown; the
// offscreen platform does not, so that is done here.
static QWidget* FocusWindow() {
    QWindow* focus = QGuiApplication::focusWindow();
    QWidget* shown = QApplication::activeModalWidget();
    // Popups are skipped, so an open menu never becomes the target window. A visible window whose
    // handle has the focus wins. Otherwise an active modal widget is used, else the first visible
    // top-level window, and that one is made active.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup) continue;
        if (window->windowHandle() == focus) return window;
        if (!shown) shown = window;
    }
    if (shown) {
        QApplication::setActiveWindow(shown);
        (void)QTest::qWaitForWindowActive(shown, 100);
    }
    return shown;
}

QWidget* KeyboardTarget() {
    QWidget* window = FocusWindow();
    QWidget* focused = QApplication::focusWidget();
    // The focused widget is used while it is visible and belongs to the focus window, or when no
    // window was found.
    if (focused && focused->isVisible() && (!window || focused->window() == window)) return focused;
    if (!window) return focused;
    QWidget* inside = window->focusWidget();
    // Otherwise the focus widget the window remembers, else the window itself; the result is null
    // only with neither a window nor a focused widget.
    return inside && inside->isVisible() ? inside : window;
}

void PressKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    // The press may move the focus (or close the window): the release goes
    // where the keyboard sends it then.
    if (QWidget* target = KeyboardTarget())
        QTest::sendKeyEvent(QTest::Press, target, key, text, modifiers);
    if (QWidget* target = KeyboardTarget())
        QTest::sendKeyEvent(QTest::Release, target, key, text, modifiers);
}

QString FromEngine(const std::string& cp1251) {
    return QString::fromStdString(gamefile::Utf8FromCp1251(cp1251));
}

} // namespace orb::ui::testing

namespace orb::ui::testing {

QStringList UnnamedControls(QWidget& window) {
    QStringList unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // A control that hands its focus on is named by the one that takes it.
        if (control->focusPolicy() == Qt::NoFocus || control->focusProxy() ||
            !control->isVisibleTo(&window)) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty()) {
            // Each entry is object name, a space and class name; an unnamed object gives an entry
            // starting with a space.
            unnamed.append(control->objectName() + QLatin1Char(' ') +
                           QLatin1String(control->metaObject()->className()));
        }
    }
    return unnamed;
}

} // namespace orb::ui::testing
