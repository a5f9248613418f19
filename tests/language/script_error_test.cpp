#include "gamefile/cp1251.h"
#include "player/language/script_error.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

using namespace gamefile::literals;

TEST(ScriptError, BuildsTheThreeLineReport) {
    EXPECT_EQ(ScriptErrorReport(kErrDivisionByZero, "Начало"_cp),
              "Деление на 0!\r\nЛокация: \"Начало\"\r\nНомер ошибки: 11"_cp);
}

TEST(ScriptError, DoublesQuotesInTheLocationName) {
    EXPECT_EQ(ScriptErrorReport(kErrSyntax, "Зал \"Эхо\""_cp),
              "Ошибка синтаксиса!\r\nЛокация: \"Зал \"\"Эхо\"\"\"\r\nНомер ошибки: 4013"_cp);
}

TEST(ScriptError, UnknownNumbersShowTheGenericMessage) {
    EXPECT_EQ(ScriptErrorReport(5, ""),
              "Неизвестная ошибка!\r\nЛокация: \"\"\r\nНомер ошибки: 5"_cp);
    EXPECT_EQ(ScriptErrorMessage(-1), "Неизвестная ошибка!"_cp);
}

} // namespace
} // namespace orb
