#include "script_error.h"

#include "gamefile/cp1251.h"

#include <unordered_map>

namespace orb {
namespace {

struct ErrorText {
    int code;
    const char* utf8;
};

// The messages, exactly as the player shows them. 4000 and 4004 name the sign
// and the keyword they miss.
constexpr ErrorText kErrorTexts[] = {
    {kErrOverflow, "Переполнение! Число вне допустимого диапазона значений."},
    {kErrOutOfMemory, "Недостаточно памяти!"},
    {kErrIndex, "Индекс элемента массива не может быть отрицательным!"},
    {kErrDivisionByZero, "Деление на 0!"},
    {kErrTypeMismatch, "Несоответствие типов данных!"},
    {kErrStackOverflow, "Переполнение стека! Слишком большое число вызовов подпрограмм."},
    {kErrFileNotFound, "Указанный файл недоступен или не найден!"},
    {kErrNoColon, "Знак [:] не найден!"},
    {kErrCannotAddAction, "Нельзя добавить действие!"},
    {kErrNoEquals, "Знак [=] не найден!"},
    {kErrNoLocation, "Локация с заданным названием не существует!"},
    {kErrNoEnd, "Многострочные формы операторов должны завершаться словом [end]!"},
    {kErrNoLabel, "Указанная метка не найдена!"},
    {kErrBadName, "Недопустимый символ в названии переменной / массива!"},
    {kErrCommandModeOff, "Командный режим недоступен!"},
    {kErrOddQuotes, "В строке должно находиться четное количество апострофов!"},
    {kErrBrackets, "Не соответствует количество открывающих и закрывающих скобок!"},
    {kErrNeedNumber, "Аргумент оператора должен быть числового типа!"},
    {kErrNeedString, "Аргумент оператора должен быть строкового типа!"},
    {kErrNoBrackets, "В выражении отсутствуют скобки!"},
    {kErrSyntax, "Ошибка синтаксиса!"},
    {kErrUnknownOperator, "Неизвестное действие!"},
    {kErrArgumentCount, "Неверное число аргументов функции!"},
    {kErrNameTooLong, "Слишком длинное название переменной / массива!"},
};

constexpr const char* kUnknownError = "Неизвестная ошибка!";

const std::unordered_map<int, std::string>& Messages() {
    static const auto messages = [] {
        std::unordered_map<int, std::string> m;
        for (const ErrorText& e : kErrorTexts)
            m.emplace(e.code, gamefile::Cp1251FromUtf8(e.utf8));
        return m;
    }();
    return messages;
}

} // namespace

const std::string& ScriptErrorMessage(int code) {
    static const std::string unknown = gamefile::Cp1251FromUtf8(kUnknownError);
    auto it = Messages().find(code);
    return it == Messages().end() ? unknown : it->second;
}

const std::string& ScriptErrorTitle() {
    static const std::string title = gamefile::Cp1251FromUtf8("Ошибка выполнения");
    return title;
}

std::string ScriptErrorReport(int code, std::string_view currentLocation) {
    static const std::string locationLabel = gamefile::Cp1251FromUtf8("Локация: ");
    static const std::string numberLabel = gamefile::Cp1251FromUtf8("Номер ошибки: ");
    std::string quoted;
    for (char c : currentLocation) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return ScriptErrorMessage(code) + "\r\n" + locationLabel + "\"" + quoted + "\"\r\n" +
           numberLabel + std::to_string(code);
}

} // namespace orb
