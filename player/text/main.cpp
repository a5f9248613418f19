// orb-text: the player on a terminal, a scripted runner, and tools for authors.
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
#include "gamefile/program_options.h"
#include "player/runtime/engine.h"
#include "player/text/game_dump.h"
#include "player/text/json_session.h"
#include "player/text/list_numbers.h"
#include "player/text/terminal_frontend.h"
#include "player/text/terminal_session.h"

#include <unistd.h>

#include <charconv>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

constexpr gamefile::OptionSpec kOptions[] = {
    {"json", "", "Машинный режим: команды на входе, JSON на выходе."},
    {"dump", "", "Показать таблицу локаций игры."},
    {"seed", "N", "Повторяемая последовательность случайных чисел."},
    {"no-sleep", "", "wait не делает паузы."},
    {"answer", "ТЕКСТ",
     "(с --json) Ответ на окно ввода, открытое до первой команды; можно повторять."},
    {"choose", "N", "(с --json) Пункт меню, открытого до первой команды; можно повторять."},
};

constexpr gamefile::ProgramSpec kProgram{
    "orb-text", "[параметры] ИГРА.gam",
    "Проигрыватель текстовых квестов в терминале, для сценариев и для авторов.", kOptions};

// Prints a message box of the engine on standard error.
class ErrorOutput : public orb::ScriptedFrontend {
public:
    ErrorOutput()
        : ScriptedFrontend([](const orb::JsonObject& event) {
              if (event.Type() == "message") {
                  std::cerr << std::get<std::string>(*event.Find("text")) << "\n";
              }
          }) {}
};

int DumpCommand(std::string_view path) {
    ErrorOutput frontend;
    orb::Engine engine(frontend);
    if (!engine.LoadGameTable(path)) return 1;
    orb::DumpGame(engine.Game(), std::cout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    gamefile::IgnoreFileSizeSignal();
    auto read = gamefile::ReadArguments(kProgram, argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&read)) return *status;
    const gamefile::ParsedArguments& arguments = std::get<gamefile::ParsedArguments>(read);
    if (arguments.positional.size() != 1) {
        return gamefile::UsageError(
            kProgram, arguments.positional.empty() ? "Не указан файл игры." : "Лишние аргументы.",
            std::cerr);
    }
    if (arguments.Has("json") && arguments.Has("dump")) {
        return gamefile::UsageError(kProgram, "Параметры --json и --dump несовместимы.", std::cerr);
    }
    orb::SessionOptions options;
    options.sleeping = !arguments.Has("no-sleep");
    if (const std::string* number = arguments.Value("seed")) {
        uint64_t seed = 0;
        auto [end, ec] = std::from_chars(number->data(), number->data() + number->size(), seed);
        if (ec != std::errc() || end != number->data() + number->size()) {
            return gamefile::UsageError(kProgram, "Неверное число после «--seed».", std::cerr);
        }
        options.seed = seed;
    }
    std::string_view game = arguments.positional.front();
    for (const std::string& answer : arguments.Values("answer"))
        options.answers.push_back(gamefile::Cp1251FromUtf8(answer));
    for (const std::string& number : arguments.Values("choose")) {
        std::optional<int> choice = orb::WholeNumber(number);
        if (!choice) {
            return gamefile::UsageError(kProgram, "Неверное число после «--choose».", std::cerr);
        }
        options.menuChoices.push_back(*choice);
    }
    // Answers in advance are for the machine mode; the terminal asks.
    bool answers = !options.answers.empty() || !options.menuChoices.empty();
    if (answers && !arguments.Has("json")) {
        return gamefile::UsageError(kProgram, "Ответы заранее даются только с --json.", std::cerr);
    }
    if (arguments.Has("dump")) return DumpCommand(game);
    if (arguments.Has("json")) return orb::RunJsonMode(game, options, std::cin, std::cout);
    return orb::RunInteractive(game, options);
}
