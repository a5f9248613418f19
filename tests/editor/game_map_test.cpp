#include "editor/check/game_map.h"
#include "gamefile/cp1251.h"
#include "support/game_builder.h"

#include <gtest/gtest.h>

#include <set>

namespace kiln {
namespace {

using testing_support::LocationSpec;

GameMap MapOf(std::initializer_list<LocationSpec> locations) {
    gamefile::GameFile game = testing_support::MakeGame(locations);
    return BuildGameMap(game.locations);
}

// An edge as "from -> to", the nodes by their names ("?" for computed).
std::set<std::string> Edges(const GameMap& map) {
    std::set<std::string> edges;
    for (const MapEdge& edge : map.edges) {
        edges.insert(gamefile::Utf8FromCp1251(map.nodes[static_cast<size_t>(edge.from)].name) +
                     " -> " +
                     gamefile::Utf8FromCp1251(map.nodes[static_cast<size_t>(edge.to)].name));
    }
    return edges;
}

TEST(GameMap, AnArrowForEveryLiteralTransferAndNodesForMissingAndComputedTargets) {
    GameMap map = MapOf({
        {"Начало",
         "<<desc('Сад')>>",
         "goto 'Сад'\ngoto 'сад '\ngosub 'Нет'",
         {{"Меню", "$m[0] = 'В дом:Дом'\nmenu 'm'"}}},
        {"Сад", "", "xgoto $куда\n$counter = 'Часы'", {}},
        {"Дом", "", "if $curloc = 'Подвал': p 1", {}},
        {"Часы", "", "", {}},
        {"Подвал", "", "goto 'Дом'", {}},
    });
    // desc() and $curloc comparisons are no transfers; two gotos to one
    // location are one arrow.
    EXPECT_EQ(Edges(map), (std::set<std::string>{"Начало -> Сад", "Начало -> Нет", "Начало -> Дом",
                                                 "Сад -> ?", "Сад -> Часы", "Подвал -> Дом"}));
    EXPECT_EQ(map.locations, 5);
    EXPECT_EQ(map.missing, 1);
    EXPECT_EQ(map.computed, 1);
    EXPECT_EQ(map.nodes[0].start, true);
    // Only "Подвал" is out of the start's reach.
    EXPECT_EQ(map.unreachable, 1);
    EXPECT_FALSE(map.nodes[4].reachable);
    EXPECT_TRUE(map.nodes[3].reachable);
}

TEST(GameMap, LayersGoDownFromTheStartAndNoTwoNodesShareAPlace) {
    GameMap map = MapOf({
        {"Начало", "", "goto 'А'\ngoto 'Б'", {}},
        {"А", "", "goto 'В'", {}},
        {"Б", "", "goto 'Начало'", {}},
        {"В", "", "", {}},
        {"Остров", "", "goto 'Остров'", {}},
    });
    const auto& n = map.nodes;
    EXPECT_LT(n[0].y, n[1].y);
    EXPECT_EQ(n[1].y, n[2].y);
    EXPECT_LT(n[1].y, n[3].y);
    std::set<std::pair<double, double>> places;
    for (const MapNode& node : n)
        places.insert({node.x, node.y});
    EXPECT_EQ(places.size(), n.size());
    EXPECT_GE(map.width, 2 * kMapNodeWidth);
}

TEST(GameMap, AWideLayerWrapsIntoRows) {
    std::vector<gamefile::Location> locations(1);
    locations[0].name = testing_support::GameText("Начало");
    for (int i = 0; i < kMapMaxRowNodes + 5; ++i) {
        gamefile::Location exit;
        exit.name = "L" + std::to_string(i);
        locations[0].visit += "goto '" + exit.name + "'\r\n";
        locations.push_back(exit);
    }
    GameMap map = BuildGameMap(locations);
    std::set<double> rows;
    for (size_t i = 1; i < map.nodes.size(); ++i)
        rows.insert(map.nodes[i].y);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_LE(map.width, kMapMaxRowNodes * (kMapNodeWidth + kMapColumnGap));
}

} // namespace
} // namespace kiln
