// Makes the player or the editor the user's opener of ".gam" files on a
// freedesktop desktop. The desktop entries, the file types and the icons are
// installed with the programs; associating only names the program's entry as
// the default application of the game type (`xdg-mime default`).
#pragma once

#include <QString>
#include <QStringList>

namespace orb::ui {

inline constexpr char kGameMimeType[] = "application/x-orb-game";
// How long a desktop tool may take before the association counts as failed.
inline constexpr int kDesktopToolTimeoutMs = 10000;

enum class GameOpener { Player, Editor };

// Where the user's desktop keeps its data (desktop entries) and its
// configuration (default applications).
struct DesktopFolders {
    QString dataHome;
    QString configHome;
    // Every data folder the desktop reads, the user's own first.
    QStringList dataDirs;
    // ~/.local/share and ~/.config, or what XDG_DATA_HOME, XDG_CONFIG_HOME and
    // XDG_DATA_DIRS say.
    static DesktopFolders User();
};

// Makes the opener's installed desktop entry the default application of game
// files; false when the entry is not installed or the desktop tool failed.
bool AssociateGameFiles(GameOpener opener, const DesktopFolders& folders);

// The file name of the opener's desktop entry, as installed.
QString DesktopEntryName(GameOpener opener);

} // namespace orb::ui
