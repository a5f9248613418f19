/*
 * Checks ResolveGamePath, which turns a CP1251 name written the Windows way into a path under a
 * game's folder. The first test shows that each part of the name matches an existing entry
 * whatever its case, that backslashes separate parts, and that "." and ".." are folded. It also
 * shows that a name with nothing on disk is kept as written. The second test shows that names
 * reaching outside the folder are refused, whether by "..", a drive letter, a root, an absolute
 * path or a symlink.
 */
#include "gamefile/cp1251.h"
#include "player/world/game_paths.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

using testing_support::TempDir;

TEST(ResolveGamePath, WindowsNamesFindTheirFiles) {
    TempDir dir;
    dir.Write("Sounds/Дверь.WAV", "x");
    dir.Write("pic.png", "x");
    struct Case {
        const char* name;
        const char* found; // relative to the folder
    };
    const Case cases[] = {
        {"pic.png", "pic.png"},
        {"PIC.PNG", "pic.png"},
        {"sounds\\дверь.wav", "Sounds/Дверь.WAV"},
        {"SOUNDS/ДВЕРЬ.wav", "Sounds/Дверь.WAV"},
        {".\\sounds\\..\\pic.png", "pic.png"},
        {"new\\file.sav", "new/file.sav"}, // not there yet: taken as given
    };
    for (const Case& c : cases) {
        // The names are written here in UTF-8 and converted, because ResolveGamePath takes names
        // in the game's own CP1251 encoding.
        auto path = ResolveGamePath(dir.path(), gamefile::Cp1251FromUtf8(c.name));
        ASSERT_TRUE(path) << c.name;
        // generic_string gives forward slashes, so the expected paths read the same on every
        // platform.
        EXPECT_EQ(path->lexically_relative(dir.path()).generic_string(), c.found) << c.name;
    }
}

TEST(ResolveGamePath, NamesOutsideTheFolderAreRefused) {
    TempDir dir;
    std::filesystem::create_directory(dir / "game");
    dir.Write("secret.txt", "x");
    // The link points back at the parent folder, so "link\\secret.txt" looks inside the game
    // folder by its letters but is not.
    std::filesystem::create_directory_symlink(dir.path(), dir / "game" / "link");
    for (const char* name : {"..\\secret.txt", "a\\..\\..\\secret.txt", "C:\\secret.txt",
                             "c:secret.txt", "\\secret.txt", "/etc/passwd", "link\\secret.txt"}) {
        EXPECT_FALSE(ResolveGamePath(dir / "game", name)) << name;
    }
}

} // namespace
} // namespace orb
