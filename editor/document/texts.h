// The editor's own user-facing texts, in Windows-1251 as the document holds
// them. Texts with a name in them are built by the functions below.
#pragma once

#include "gamefile/cp1251.h"

#include <string>
#include <string_view>

namespace kiln::texts {
using namespace gamefile::literals;

inline const std::string kErrorTitle = "Ошибка"_cp;
inline const std::string kSaveFailed = "Ошибка при сохранении квеста!"_cp;
inline const std::string kLoadFailed = "Ошибка при загрузке квеста!"_cp;
inline const std::string kImportFailed = "Ошибка при конвертации файла!"_cp;
inline const std::string kSaved = "Квест успешно сохранен!"_cp;
inline const std::string kSavedProgress = "% сохранено"_cp;
inline const std::string kLoadedProgress = "% загружено"_cp;

inline const std::string kSaveChangesQuestion = "Сохранить изменения в квесте?"_cp;
inline const std::string kNewGameTitle = "Новый квест"_cp;
inline const std::string kExitTitle = "Выход"_cp;
inline const std::string kSaveGameTitle = "Сохранить квест"_cp;
inline const std::string kGameFilter = "Файлы игр (*.gam)"_cp;
inline const std::string kRecoveryTitle = "Восстановление квеста"_cp;
inline const std::string kStartLocation = "Начало"_cp;
inline constexpr std::string_view kNewFileName = "NoName.gam";

inline const std::string kPasswordPrompt = "Введите пароль"_cp;
inline const std::string kPasswordTitle = "Пароль"_cp;
inline const std::string kPasswordFirstGuess = "<Opqbgfkg>";

inline const std::string kMergeRenamePrompt = "Введите новое название добавляемой локации"_cp;
inline const std::string kMergeRenameRefused = "Нельзя отменить переименование локации!"_cp;

inline const std::string kTooManyLocations = "Нельзя создать локацию!"_cp;
inline const std::string kNewLocationPrompt = "Введите название новой локации"_cp;
inline const std::string kNewLocationTitle = "Создать локацию"_cp;
inline const std::string kLocationRenamePrompt = "Введите новое название локации"_cp;
inline const std::string kLocationRenameTitle = "Переименовать локацию"_cp;
inline const std::string kDeleteLocationTitle = "Удалить локацию"_cp;
inline const std::string kPasteLocationTitle = "Вставить локацию"_cp;
inline const std::string kClearLocationTitle = "Очистить локацию"_cp;
inline const std::string kSortLocationsQuestion = "Желаете отсортировать локации по названию?"_cp;
inline const std::string kSortLocationsTitle = "Сортировать локации"_cp;

inline const std::string kNewActionPrompt = "Введите название нового действия"_cp;
inline const std::string kNewActionTitle = "Создать действие"_cp;
inline const std::string kActionRenamePrompt = "Введите новое название действия"_cp;
inline const std::string kActionRenameTitle = "Переименовать действие"_cp;
inline const std::string kTooManyActions = "Нельзя создать действие!"_cp;
inline const std::string kDeleteActionTitle = "Удалить действие"_cp;

inline const std::string kStatisticsTitle = "Краткая информация о квесте"_cp;

// A name inside double quotes of a prompt, its own double quotes doubled.
std::string Quoted(std::string_view name);

// "Локация "<name>" уже существует!", a line break and the prompt.
std::string LocationExists(std::string_view name, std::string_view prompt);
// "Действие "<name>" уже существует!", a line break and the prompt.
std::string ActionExists(std::string_view name, std::string_view prompt);

// A question about a location: "Желаете <verb> локацию "<name>"?".
std::string LocationQuestion(std::string_view verb, std::string_view name);

// "Желаете удалить действие "<name>"?".
std::string DeleteActionQuestion(std::string_view name);

// "Файл "<path>" уже существует. Заменить его?".
std::string ReplaceFileQuestion(std::string_view path);

// "Восстановить несохранённые изменения квеста "<path>" от <time>?".
std::string RecoveryQuestion(std::string_view path, std::string_view time);

// One of several locations of the same name: "<name> (<ordinal> из <count>)".
std::string NumberedName(std::string_view name, int ordinal, int count);

// The progress text: ((done * 100) div total) followed by the suffix.
std::string Progress(size_t done, size_t total, std::string_view suffix);

} // namespace kiln::texts
