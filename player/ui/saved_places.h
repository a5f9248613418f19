// The files the player keeps without choosing them: the place where the game
// in progress stood when the window closed ("Продолжить"), one quick save for
// every game, and the notebook. They live in the user's data folder.
#pragma once

#include <QString>
#include <filesystem>

namespace orb::ui {

// The player's data folder (made when missing); empty when there is none.
QString PlayerDataFolder();

// The game the window closed on, saved to continue it.
std::filesystem::path ContinueFile();

// The player's notebook, which "Блокнот" opens in the desktop's text editor
// (made empty when missing).
std::filesystem::path NotesFile();

// The quick save of the game at `gamePath`: one slot per game file.
std::filesystem::path QuickSaveFile(const std::string& gamePath);

} // namespace orb::ui
