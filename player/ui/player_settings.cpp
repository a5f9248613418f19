/*
 * Reads PlayerSettings from a QSettings store and writes them back under fixed "Section/Key"
 * paths. Each reader is given the struct's default, which it keeps when the key is missing or out
 * of range. ReadStartSettings reads only what start-up needs, and ReadPlayerSettings begins with
 * it and adds the rest.
 */
#include "player/ui/player_settings.h"

#include "qt_common/settings_codec.h"

#include <QSettings>
#include <optional>

namespace orb::ui {
namespace {

using qt_common::BooleanText;
using qt_common::ReadBoolean;
using qt_common::ReadInteger;

// Colours are stored as numbers from 0 to 0xFFFFFF (16777215); anything above that is rejected.
constexpr int kMaxColor = 0xFFFFFF;

const QString kNoSecond = QStringLiteral("Start/NoSecond");
const QString kSplash = QStringLiteral("Start/Splash");
const QString kNoPictures = QStringLiteral("Other/NoPictures");
const QString kNoSound = QStringLiteral("Other/NoSound");
const QString kSkin = QStringLiteral("Other/Skin");
const QString kAutoInsert = QStringLiteral("Other/AutoInsert");
const QString kUseMyLook = QStringLiteral("Other/UseMyLook");
const QString kTimeout = QStringLiteral("Other/VBSTimeout");
const QString kSafeMode = QStringLiteral("Other/UseSafeMode");
const QString kScaleX = QStringLiteral("Sizes/FormScaleX");
const QString kScaleY = QStringLiteral("Sizes/FormScaleY");
const QString kFontSize = QStringLiteral("Sizes/FontSize");
const QString kHistory = QStringLiteral("Sizes/History");
const QString kBackColor = QStringLiteral("Colors/BackColor");
const QString kForeColor = QStringLiteral("Colors/ForeColor");
const QString kFontName = QStringLiteral("Names/FontName");
const QString kWindowState = QStringLiteral("State/Main");
const QString kContinueGame = QStringLiteral("Continue/Game");

// A split is a fraction of the window strictly inside it.
double ReadFraction(const QSettings& store, const QString& key, double fallback) {
    std::optional<double> number = qt_common::ReadNumber(store, key);
    // For example, 0.5 is kept, while 0, 1, a negative number or a missing key give the fallback.
    return number && *number > 0 && *number < 1 ? *number : fallback;
}

} // namespace

PlayerSettings ReadStartSettings(QSettings& store) {
    PlayerSettings settings;
    // The default-constructed values are passed as fallbacks, so a missing key leaves the default.
    settings.noSecond = ReadBoolean(store, kNoSecond, settings.noSecond);
    settings.splash = ReadBoolean(store, kSplash, settings.splash);
    return settings;
}

PlayerSettings ReadPlayerSettings(QSettings& store) {
    PlayerSettings s = ReadStartSettings(store);
    s.noPictures = ReadBoolean(store, kNoPictures, s.noPictures);
    s.noSound = ReadBoolean(store, kNoSound, s.noSound);
    // A missing key reads as an empty string, which means no skin.
    s.skin = store.value(kSkin).toString();
    s.autoInsert = ReadBoolean(store, kAutoInsert, s.autoInsert);
    s.useMyLook = ReadBoolean(store, kUseMyLook, s.useMyLook);
    s.scriptTimeoutMs =
        ReadInteger(store, kTimeout, s.scriptTimeoutMs, 1, kMaxScriptTimeout * 1000);
    s.useSafeMode = ReadBoolean(store, kSafeMode, s.useSafeMode);
    s.scaleX = ReadFraction(store, kScaleX, s.scaleX);
    s.scaleY = ReadFraction(store, kScaleY, s.scaleY);
    s.look.backColor = ReadInteger(store, kBackColor, s.look.backColor, 0, kMaxColor);
    s.look.foreColor = ReadInteger(store, kForeColor, s.look.foreColor, 0, kMaxColor);
    s.look.fontSize = ReadInteger(store, kFontSize, s.look.fontSize, 1, kMaxFontSize);
    // A name that is blank after trimming keeps the default font.
    QString fontName = store.value(kFontName).toString().trimmed();
    if (!fontName.isEmpty()) s.look.fontName = fontName;
    s.historyCount = ReadInteger(store, kHistory, s.historyCount, 1, kMaxHistoryCount);
    s.windowState = static_cast<qt_common::WindowState>(ReadInteger(
        store, kWindowState, 0, 0, static_cast<int>(qt_common::WindowState::Maximised)));
    s.continueGame = store.value(kContinueGame).toString();
    return s;
}

void WritePlayerSettings(QSettings& store, const PlayerSettings& s) {
    // Numbers are written as decimal text and booleans through BooleanText, the forms the readers
    // above decode.
    store.setValue(kBackColor, QString::number(s.look.backColor));
    store.setValue(kForeColor, QString::number(s.look.foreColor));
    store.setValue(kFontSize, QString::number(s.look.fontSize));
    store.setValue(kFontName, s.look.fontName);
    store.setValue(kHistory, QString::number(s.historyCount));
    store.setValue(kNoPictures, BooleanText(s.noPictures));
    store.setValue(kNoSound, BooleanText(s.noSound));
    store.setValue(kSkin, s.skin);
    store.setValue(kAutoInsert, BooleanText(s.autoInsert));
    store.setValue(kUseMyLook, BooleanText(s.useMyLook));
    store.setValue(kScaleX, QString::number(s.scaleX));
    store.setValue(kScaleY, QString::number(s.scaleY));
    store.setValue(kNoSecond, BooleanText(s.noSecond));
    store.setValue(kSplash, BooleanText(s.splash));
    store.setValue(kTimeout, QString::number(s.scriptTimeoutMs));
    store.setValue(kSafeMode, BooleanText(s.useSafeMode));
    store.setValue(kWindowState, QString::number(static_cast<int>(s.windowState)));
    store.setValue(kContinueGame, s.continueGame);
}

} // namespace orb::ui
