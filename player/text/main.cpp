// orb-text: the player on a terminal, and a tool for authors.
#include "player/runtime/engine.h"
#include "player/text/game_dump.h"
#include "player/text/terminal_frontend.h"

#include <iostream>
#include <string_view>

namespace {

constexpr std::string_view kUsage = "Использование:\n"
                                    "  orb-text --dump ИГРА.gam   показать таблицу локаций игры\n";

int DumpCommand(const char* path) {
    orb::TerminalFrontend frontend(std::cerr);
    orb::Engine engine(frontend);
    if (!engine.LoadGameTable(path)) return 1;
    orb::DumpGame(engine.Game(), std::cout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--dump") return DumpCommand(argv[2]);
    std::cerr << kUsage;
    return 2;
}
