#include "player/script/vbs_errors.h"

#include "gamefile/cp1251.h"

#include <unordered_map>

namespace orb::vbs {
namespace {

struct Description {
    int number;
    const char* utf8;
};

constexpr Description kDescriptions[] = {
    {kInvalidCall, "Неправильный вызов или аргумент процедуры"},
    {kOverflow, "Переполнение"},
    {kOutOfMemory, "Недостаточно памяти"},
    {kSubscript, "Индекс выходит за пределы допустимого диапазона"},
    {kFixedArray, "Этот массив фиксирован или временно заблокирован"},
    {kDivisionByZero, "Деление на ноль"},
    {kTypeMismatch, "Несоответствие типа"},
    {kOutOfStack, "Недостаточно места в стеке"},
    {kSubNotDefined, "Подпрограмма или функция не определена"},
    {kObjectNotSet, "Переменная объекта не задана"},
    {kInvalidUseOfNull, "Недопустимое использование Null"},
    {kCannotCreateObject, "Компоненту ActiveX не удается создать объект"},
    {kObjectRequired, "Требуется объект"},
    {kNoSuchMember, "Объект не поддерживает это свойство или метод"},
    {kActionNotSupported, "Объект не поддерживает это действие"},
    {kArgumentNotOptional, "Аргумент не является необязательным"},
    {kArgumentCount, "Неверное число аргументов или недопустимое присвоение значения свойству"},
    {kNotACollection, "Объект не является коллекцией"},
    {kKeyExists, "Этот ключ уже связан с элементом этой коллекции"},
    {kUndefinedVariable, "Переменная не определена"},
    {kIllegalAssignment, "Недопустимое назначение"},
    {kClassNotDefined, "Класс не определен"},
    {kTimeout, "Превышено время выполнения сценария"},
    {kSyntax, "Синтаксическая ошибка"},
    {kExpectedColon, "Ожидается ':'"},
    {kExpectedParen, "Ожидается '('"},
    {kExpectedCloseParen, "Ожидается ')'"},
    {kExpectedIdentifier, "Ожидается идентификатор"},
    {kExpectedEquals, "Ожидается '='"},
    {kExpectedIf, "Ожидается 'If'"},
    {kExpectedTo, "Ожидается 'To'"},
    {kExpectedEnd, "Ожидается 'End'"},
    {kExpectedFunction, "Ожидается 'Function'"},
    {kExpectedSub, "Ожидается 'Sub'"},
    {kExpectedThen, "Ожидается 'Then'"},
    {kExpectedWend, "Ожидается 'Wend'"},
    {kExpectedLoop, "Ожидается 'Loop'"},
    {kExpectedNext, "Ожидается 'Next'"},
    {kExpectedCase, "Ожидается 'Case'"},
    {kExpectedSelect, "Ожидается 'Select'"},
    {kExpectedExpression, "Ожидается выражение"},
    {kExpectedStatement, "Ожидается оператор"},
    {kExpectedEndOfStatement, "Ожидается конец оператора"},
    {kExpectedInteger, "Ожидается целая константа"},
    {kExpectedWhileOrUntil, "Ожидается 'While', 'Until' или конец оператора"},
    {kExpectedWith, "Ожидается 'With'"},
    {kInvalidNumber, "Недопустимое число"},
    {kInvalidCharacter, "Недопустимый знак"},
    {kUnterminatedString, "Незавершенная строковая константа"},
    {kInvalidUseOfMe, "Недопустимое использование ключевого слова 'Me'"},
    {kLoopWithoutDo, "'Loop' без 'Do'"},
    {kInvalidExit, "Недопустимый оператор 'Exit'"},
    {kInvalidForVariable, "Недопустимая переменная цикла 'For'"},
    {kNameRedefined, "Повторное определение имени"},
    {kParenthesesInSubCall, "Нельзя использовать скобки при вызове процедуры Sub"},
    {kExpectedLiteral, "Ожидается литерал-константа"},
    {kExpectedIn, "Ожидается 'In'"},
    {kExpectedClass, "Ожидается 'Class'"},
    {kOnlyInClass, "Должно определяться внутри класса"},
    {kExpectedPropertyKind, "Ожидается Let, Set или Get в объявлении свойства"},
    {kExpectedProperty, "Ожидается 'Property'"},
    {kMultipleDefaults, "Класс не может иметь несколько свойств или методов по умолчанию"},
    {kNoArgumentsForInitialize, "Процедуры Initialize и Terminate класса не имеют аргументов"},
    {kPropertyNeedsArgument, "Свойство Set или Let должно иметь хотя бы один аргумент"},
    {kUnexpectedNext, "Непредвиденный 'Next'"},
    {kDefaultOnlyOnProcedures, "'Default' допускается только для 'Property', 'Function' или 'Sub'"},
    {kDefaultMustBePublic, "Вместе с 'Default' должно указываться 'Public'"},
    {kDefaultOnlyOnGet, "'Default' допускается только для 'Property Get'"},
    {kRegexSyntax, "Синтаксическая ошибка в регулярном выражении"},
    {kRegexQuantifier, "Непредвиденный квантификатор"},
    {kRegexBracket, "Ожидается ']' в регулярном выражении"},
    {kRegexParen, "Ожидается ')' в регулярном выражении"},
    {kRegexRange, "Недопустимый диапазон в наборе символов"},
    {kElementNotFound, "Элемент не найден"},
};

} // namespace

std::string DescriptionOf(int number) {
    static const auto table = [] {
        std::unordered_map<int, std::string> map;
        for (const Description& d : kDescriptions)
            map.emplace(d.number, gamefile::Cp1251FromUtf8(d.utf8));
        return map;
    }();
    auto it = table.find(number);
    return it != table.end() ? it->second : std::string();
}

std::string Describe(const VbsError& error) {
    std::string text = error.description();
    if (text.empty()) text = DescriptionOf(error.number());
    if (text.empty()) text = gamefile::Cp1251FromUtf8("Ошибка ") + std::to_string(error.number());
    if (error.line() > 0)
        text += gamefile::Cp1251FromUtf8(" (строка ") + std::to_string(error.line()) + ")";
    return text;
}

} // namespace orb::vbs
