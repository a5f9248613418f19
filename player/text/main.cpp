// orb-text: the player on a terminal, a scripted runner, and tools for authors.
#include "gamefile/cp1251.h"
#include "gamefile/file_io.h"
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

constexpr std::string_view kUsage =
    "Использование:\n"
    "  orb-text ИГРА.gam                 играть в терминале\n"
    "  orb-text --json ИГРА.gam          машинный режим: команды на входе, JSON на выходе\n"
    "  orb-text --dump ИГРА.gam          показать таблицу локаций игры\n"
    "Параметры:\n"
    "  --seed N      повторяемая последовательность случайных чисел\n"
    "  --no-sleep    wait не делает паузы\n"
    "  --answer ТЕКСТ  (с --json) ответ на окно ввода, открытое до первой команды;\n"
    "                можно повторять, ответы идут по порядку\n"
    "  --choose N    (с --json) пункт меню, открытого до первой команды\n"
    "  --max-statements N  (с --json) код одной команды останавливается с ошибкой\n"
    "                после N операторов\n"
    "  --max-seconds N     (с --json) ... после N секунд\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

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
    enum class Mode { Play, Json, Dump } mode = Mode::Play;
    orb::SessionOptions options;
    std::string_view game;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--json") {
            mode = Mode::Json;
        } else if (arg == "--dump") {
            mode = Mode::Dump;
        } else if (arg == "--no-sleep") {
            options.sleeping = false;
        } else if (arg == "--seed" && i + 1 < argc) {
            std::string_view number = argv[++i];
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seed);
            if (ec != std::errc() || end != number.data() + number.size()) return Usage();
            options.seed = seed;
        } else if (arg == "--answer" && i + 1 < argc) {
            options.answers.push_back(gamefile::Cp1251FromUtf8(argv[++i]));
        } else if (arg == "--choose" && i + 1 < argc) {
            std::optional<int> choice = orb::WholeNumber(argv[++i]);
            if (!choice) return Usage();
            options.menuChoices.push_back(*choice);
        } else if (arg == "--max-statements" && i + 1 < argc) {
            std::optional<int> count = orb::WholeNumber(argv[++i]);
            if (!count || *count <= 0) return Usage();
            options.limits.statements = static_cast<uint64_t>(*count);
        } else if (arg == "--max-seconds" && i + 1 < argc) {
            std::optional<int> seconds = orb::WholeNumber(argv[++i]);
            if (!seconds || *seconds <= 0) return Usage();
            options.limits.time = std::chrono::seconds(*seconds);
        } else if (game.empty() && !arg.starts_with("--")) {
            game = arg;
        } else {
            return Usage();
        }
    }
    if (game.empty()) return Usage();
    // Answers in advance and limits are for the machine mode; the terminal
    // asks, and its player has Ctrl+C.
    bool machineOnly = !options.answers.empty() || !options.menuChoices.empty() ||
                       options.limits.statements > 0 || options.limits.time.count() > 0;
    if (machineOnly && mode != Mode::Json) return Usage();
    switch (mode) {
    case Mode::Dump:
        return DumpCommand(game);
    case Mode::Json:
        return orb::RunJsonMode(game, options, std::cin, std::cout);
    case Mode::Play:
        return orb::RunInteractive(game, options);
    }
    return 2;
}
