#include "editor/document/statistics.h"

#include "gamefile/cp1251.h"

#include <algorithm>

namespace kiln {
using namespace gamefile::literals;

namespace {

// int(total / count + 0.5) without the rounding errors of floating point.
unsigned long long RoundedAverage(unsigned long long total, unsigned long long count) {
    return (2 * total + count) / (2 * count);
}

} // namespace

std::string GameStatisticsText(const GameDocument& document) {
    unsigned long long count = document.LocationCount();
    unsigned long long withoutDescription = 0, withoutVisit = 0, actions = 0,
                       actionsWithoutCode = 0, largest = 0, total = 0;
    for (const Location& location : document.Locations()) {
        if (!HasVisibleText(location.description)) ++withoutDescription;
        if (!HasVisibleText(location.visit)) ++withoutVisit;
        LocationMeasure measure = MeasureLocation(location);
        actions += static_cast<unsigned long long>(measure.namedActions);
        actionsWithoutCode += static_cast<unsigned long long>(measure.actionsWithoutCode);
        largest = std::max<unsigned long long>(largest, measure.size);
        total += measure.size;
    }
    // A document always has a location; the guard keeps the division sound.
    unsigned long long divisor = std::max<unsigned long long>(count, 1);
    auto n = [](unsigned long long value) { return std::to_string(value); };
    return "Квест содержит "_cp + n(count) + " локаци(ю/й/и).\r\n"_cp +
           "Из них локаций, не содержащих текст описания: "_cp + n(withoutDescription) + ".\r\n" +
           "Локаций, не имеющих кода обработки события \"Посещение\": "_cp + n(withoutVisit) +
           ".\r\n" + "Среднее число базовых действий на 1 локацию: "_cp +
           n(RoundedAverage(actions, divisor)) + ".\r\n" +
           "Базовых действий, не имеющих кода обработки события \"Выбор\": "_cp +
           n(actionsWithoutCode) + ".\r\n" + "Максимальный размер локации: "_cp + n(largest) +
           " байт(а).\r\n"_cp + "Средний размер локации: "_cp + n(RoundedAverage(total, divisor)) +
           " байт(а).\r\n"_cp + "Все локации квеста занимают: "_cp + n(total) + " байт(а)."_cp;
}

} // namespace kiln
