// Makes the player or the editor the user's opener of ".gam" files on a
// freedesktop desktop: a MIME type for the files, a desktop entry for the
// program, and the program as that type's default application.
#pragma once

#include <QString>

namespace orb::ui {

inline constexpr char kGameMimeType[] = "application/x-orb-game";
// How long a desktop tool may take before the association counts as failed.
inline constexpr int kDesktopToolTimeoutMs = 10000;

enum class GameOpener { Player, Editor };

// Where the user's desktop keeps its data (MIME types, desktop entries) and
// its configuration (default applications).
struct DesktopFolders {
    QString dataHome;
    QString configHome;
    // ~/.local/share and ~/.config, or what XDG_DATA_HOME and XDG_CONFIG_HOME say.
    static DesktopFolders User();
};

// Registers `program` (a full path) as the opener; false when a file could not
// be written or a desktop tool failed.
bool AssociateGameFiles(GameOpener opener, const QString& program, const DesktopFolders& folders);

// The file name of the desktop entry written for the opener.
QString DesktopEntryName(GameOpener opener);
// A program path as a desktop entry's Exec line quotes it.
QString QuoteForExec(const QString& program);

} // namespace orb::ui
