// The game as a graph for its map: a node per location, an edge per literal
// transfer its code makes (goto, xgoto, gosub, menu items, the locations of
// $USERCOM, $COUNTER, $ONGSAVE and $ONGLOAD), a node for every name a
// transfer gives that no location has, and a "?" node per location whose
// code computes where it goes. Locations the start does not lead to by
// literal transfers are marked, and the nodes are laid out in layers from the
// start down.
#pragma once

#include "editor/check/references.h"
#include "gamefile/game_file.h"

#include <span>
#include <string>
#include <vector>

namespace kiln {

enum class MapNodeKind {
    Location, // node i < the number of locations is location i
    Missing,  // a target no location has
    Computed, // where a location's computed transfers go
};

struct MapNode {
    MapNodeKind kind = MapNodeKind::Location;
    int record = -1;  // the location (for Computed: whose transfers)
    std::string name; // the location's name or the missing target's
    bool start = false;
    bool reachable = false; // the start leads here by literal transfers
    // Where the node lies in the layout: the centre, in the map's units.
    double x = 0;
    double y = 0;
};

struct MapEdge {
    int from = 0;
    int to = 0;
    ReferenceKind kind = ReferenceKind::Goto; // of the first reference
    int count = 0;                            // references it stands for
    GamePlace at;                             // the first of them
};

struct GameMap {
    std::vector<MapNode> nodes;
    std::vector<MapEdge> edges; // one per pair of nodes, in code order
    int locations = 0;
    int unreachable = 0;
    int missing = 0;  // names of targets no location has
    int computed = 0; // locations with computed transfers
    // The extent of the layout.
    double width = 0;
    double height = 0;
};

// The geometry of the layout, in the map's units (pixels at 100 %).
inline constexpr double kMapNodeWidth = 150;
inline constexpr double kMapNodeHeight = 36;
inline constexpr double kMapColumnGap = 30;
inline constexpr double kMapLayerGap = 80;
// A layer wider than this many nodes wraps onto further rows: a hub with a
// thousand exits stays a block, not a line a kilometre long.
inline constexpr int kMapMaxRowNodes = 40;

// The graph of the game's transfers, laid out.
GameMap BuildGameMap(std::span<const gamefile::Location> locations,
                     const std::vector<Reference>& references);
GameMap BuildGameMap(std::span<const gamefile::Location> locations);

} // namespace kiln
