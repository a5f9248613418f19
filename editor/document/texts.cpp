#include "editor/document/texts.h"

namespace kiln::texts {

std::string Quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string LocationExists(std::string_view name, std::string_view prompt) {
    return "Локация "_cp + Quoted(name) + " уже существует!\r\n"_cp + std::string(prompt);
}

std::string ActionExists(std::string_view name, std::string_view prompt) {
    return "Действие "_cp + Quoted(name) + " уже существует!\r\n"_cp + std::string(prompt);
}

std::string LocationQuestion(std::string_view verb, std::string_view name) {
    return "Желаете "_cp + std::string(verb) + " локацию "_cp + Quoted(name) + "?";
}

std::string DeleteActionQuestion(std::string_view name) {
    return "Желаете удалить действие "_cp + Quoted(name) + "?";
}

std::string ReplaceFileQuestion(std::string_view path) {
    return "Файл "_cp + Quoted(path) + " уже существует. Заменить его?"_cp;
}

std::string RecoveryQuestion(std::string_view path, std::string_view time) {
    return "Восстановить несохранённые изменения квеста "_cp + Quoted(path) + " от "_cp +
           std::string(time) + "?";
}

std::string NumberedName(std::string_view name, int ordinal, int count) {
    return std::string(name) + " (" + std::to_string(ordinal) + " из "_cp + std::to_string(count) +
           ")";
}

std::string Progress(size_t done, size_t total, std::string_view suffix) {
    size_t percent = total == 0 ? 100 : done * 100 / total;
    return std::to_string(percent) + std::string(suffix);
}

} // namespace kiln::texts
