/*
 * Builds a drawable graph of a game: one node per location record in table order, then edges from
 * the transfer references. Computed targets get one extra node per source location, and missing
 * names get one extra node per trimmed, lower-cased name; these nodes are appended after the
 * locations, so node indices below map.locations are location records. References between the same
 * two nodes merge into one counted edge. Reachability is then marked breadth first from the start
 * location, and LayOut places the nodes in breadth-first layers. Each layer is ordered by its
 * neighbours' places and wrapped into centred rows.
 */
#include "editor/check/game_map.h"

#include "gamefile/cp1251.h"

#include <algorithm>
#include <deque>
#include <map>
#include <numeric>

namespace kiln {
namespace {

using namespace gamefile::literals;

// Barycentre sweeps that order the nodes of each layer by their neighbours:
// a few give most of what more would.
constexpr int kOrderingSweeps = 4;

// Strips every byte up to and including space at both ends before lower-casing, so " Hall " and
// "hall" share one missing node.
std::string TrimmedKey(std::string_view name) {
    while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ')
        name.remove_prefix(1);
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ')
        name.remove_suffix(1);
    return gamefile::LowerCase(name);
}

class MapBuilder {
public:
    MapBuilder(std::span<const gamefile::Location> locations, GameMap& map)
        : locations_(locations), map_(map) {}

    // Must run before AddEdge, which appends extra nodes after the location nodes.
    void AddNodes() {
        map_.locations = static_cast<int>(locations_.size());
        map_.nodes.resize(locations_.size());
        for (size_t i = 0; i < locations_.size(); ++i) {
            map_.nodes[i].record = static_cast<int>(i);
            map_.nodes[i].name = locations_[i].name;
        }
    }

    // Only transfers with a source record become edges. A reference without a name goes to its
    // source's computed node, and a name that resolves to no location goes to a missing node. The
    // first reference between two nodes fixes the edge's kind and place, and every later one only
    // raises count; two gotos from record 3 to 7 give one edge with count 2.
    void AddEdge(const Reference& reference) {
        if (!IsTransfer(reference.kind) || reference.at.record < 0) return;
        int from = reference.at.record;
        int to = reference.target;
        if (!reference.name) {
            to = ComputedNode(from);
        } else if (to < 0) {
            to = MissingNode(*reference.name);
        }
        auto [edge, added] = edgeIndex_.try_emplace({from, to}, map_.edges.size());
        if (added) map_.edges.push_back({from, to, reference.kind, 0, reference.at});
        ++map_.edges[edge->second].count;
    }

    void MarkReachable() {
        int start = -1;
        // The start is the first record whose name equals the start name ignoring case.
        for (size_t i = 0; i < locations_.size() && start < 0; ++i) {
            if (gamefile::EqualsIgnoreCase(locations_[i].name, "Начало"_cp))
                start = static_cast<int>(i);
        }
        // Without a start nothing is marked, so every location counts as unreachable.
        if (start >= 0) {
            map_.nodes[static_cast<size_t>(start)].start = true;
            std::vector<std::vector<int>> out = Successors();
            std::vector<int> queue{start};
            map_.nodes[static_cast<size_t>(start)].reachable = true;
            // The vector works as a queue: next walks forward while targets are appended behind
            // it.
            for (size_t next = 0; next < queue.size(); ++next) {
                for (int to : out[static_cast<size_t>(queue[next])]) {
                    if (map_.nodes[static_cast<size_t>(to)].reachable) continue;
                    map_.nodes[static_cast<size_t>(to)].reachable = true;
                    queue.push_back(to);
                }
            }
        }
        // Only location nodes are counted, although computed and missing nodes can also be marked
        // reachable.
        for (int i = 0; i < map_.locations; ++i)
            map_.unreachable += map_.nodes[static_cast<size_t>(i)].reachable ? 0 : 1;
    }

    // Each pair of nodes has at most one edge, so no successor list holds a node twice.
    std::vector<std::vector<int>> Successors() const {
        std::vector<std::vector<int>> out(map_.nodes.size());
        for (const MapEdge& edge : map_.edges)
            out[static_cast<size_t>(edge.from)].push_back(edge.to);
        return out;
    }

private:
    // The node's record is the source location, so the editor can open it there.
    int ComputedNode(int from) {
        auto [node, added] = computed_.try_emplace(from, static_cast<int>(map_.nodes.size()));
        if (added) {
            map_.nodes.push_back({MapNodeKind::Computed, from, "?", false, false});
            ++map_.computed;
        }
        return node->second;
    }

    // Keeps the name as first written, with record -1 because no location holds it.
    int MissingNode(const std::string& name) {
        auto [node, added] =
            missing_.try_emplace(TrimmedKey(name), static_cast<int>(map_.nodes.size()));
        if (added) {
            map_.nodes.push_back({MapNodeKind::Missing, -1, name, false, false});
            ++map_.missing;
        }
        return node->second;
    }

    std::span<const gamefile::Location> locations_;
    GameMap& map_;
    std::map<std::pair<int, int>, size_t> edgeIndex_;
    std::map<int, int> computed_;
    std::map<std::string, int> missing_;
};

// The layers: the start's component from the start down, breadth first;
// every other part of the game from its first location on, beside it.
std::vector<int> AssignLayers(const GameMap& map, const std::vector<std::vector<int>>& out) {
    // Start nodes are tried first, then every node in index order; each node not yet placed roots
    // a new breadth-first search at layer 0, so every node ends with a layer of at least 0.
    std::vector<int> layer(map.nodes.size(), -1);
    std::vector<int> roots;
    for (size_t i = 0; i < map.nodes.size(); ++i)
        if (map.nodes[i].start) roots.push_back(static_cast<int>(i));
    for (size_t i = 0; i < map.nodes.size(); ++i)
        roots.push_back(static_cast<int>(i));
    std::deque<int> queue;
    for (int root : roots) {
        if (layer[static_cast<size_t>(root)] >= 0) continue;
        layer[static_cast<size_t>(root)] = 0;
        queue.push_back(root);
        while (!queue.empty()) {
            int node = queue.front();
            queue.pop_front();
            for (int to : out[static_cast<size_t>(node)]) {
                if (layer[static_cast<size_t>(to)] >= 0) continue;
                layer[static_cast<size_t>(to)] = layer[static_cast<size_t>(node)] + 1;
                queue.push_back(to);
            }
        }
    }
    return layer;
}

// Orders each layer by the mean place of the node's neighbours in the layer
// above (sweeping down) or below (sweeping up), so arrows cross less.
void OrderLayers(std::vector<std::vector<int>>& layers, const std::vector<int>& layerOf,
                 const GameMap& map) {
    // Only edges that go exactly one layer down count as neighbours; edges going back up or
    // skipping layers do not affect the order.
    std::vector<std::vector<int>> above(map.nodes.size());
    std::vector<std::vector<int>> below(map.nodes.size());
    for (const MapEdge& edge : map.edges) {
        int a = layerOf[static_cast<size_t>(edge.from)];
        int b = layerOf[static_cast<size_t>(edge.to)];
        if (b == a + 1) {
            above[static_cast<size_t>(edge.to)].push_back(edge.from);
            below[static_cast<size_t>(edge.from)].push_back(edge.to);
        }
    }
    // Starts as each node's index within its layer and is renumbered after every sweep.
    std::vector<double> place(map.nodes.size(), 0);
    auto number = [&](const std::vector<int>& layer) {
        for (size_t i = 0; i < layer.size(); ++i)
            place[static_cast<size_t>(layer[i])] = static_cast<double>(i);
    };
    for (const std::vector<int>& layer : layers)
        number(layer);
    auto sweep = [&](std::vector<int>& layer, const std::vector<std::vector<int>>& neighbours) {
        std::vector<double> key(layer.size());
        for (size_t i = 0; i < layer.size(); ++i) {
            const std::vector<int>& near = neighbours[static_cast<size_t>(layer[i])];
            // A node with no neighbour on the other side keeps its current place as its key.
            if (near.empty()) {
                key[i] = place[static_cast<size_t>(layer[i])];
                continue;
            }
            double sum = 0;
            for (int n : near)
                sum += place[static_cast<size_t>(n)];
            // Neighbours at places 0 and 3 give a key of 1.5.
            key[i] = sum / static_cast<double>(near.size());
        }
        std::vector<size_t> order(layer.size());
        std::iota(order.begin(), order.end(), 0);
        // Stable, so nodes with equal keys keep their previous order.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return key[a] < key[b]; });
        std::vector<int> sorted;
        sorted.reserve(layer.size());
        for (size_t i : order)
            sorted.push_back(layer[i]);
        layer = std::move(sorted);
        number(layer);
    };
    // Even rounds sweep down from layer 1 using the layer above, odd rounds sweep up using the
    // layer below; four rounds go down, up, down, up.
    for (int round = 0; round < kOrderingSweeps; ++round) {
        if (round % 2 == 0) {
            for (size_t l = 1; l < layers.size(); ++l)
                sweep(layers[l], above);
        } else {
            // Visits layers from the second-to-last up to layer 0, each sorted by its successors
            // one layer down.
            for (size_t l = layers.size(); l-- > 1;)
                sweep(layers[l - 1], below);
        }
    }
}

void LayOut(GameMap& map, const std::vector<std::vector<int>>& out) {
    std::vector<int> layerOf = AssignLayers(map, out);
    int depth = 0;
    // A node's layer is its row group; depth is one more than the largest layer.
    for (int l : layerOf)
        depth = std::max(depth, l + 1);
    std::vector<std::vector<int>> layers(static_cast<size_t>(depth));
    for (size_t i = 0; i < layerOf.size(); ++i)
        layers[static_cast<size_t>(layerOf[i])].push_back(static_cast<int>(i));
    OrderLayers(layers, layerOf, map);

    const double column = kMapNodeWidth + kMapColumnGap;
    const double row = kMapNodeHeight + kMapLayerGap;
    double y = kMapNodeHeight / 2;
    double halfWidth = 0;
    for (const std::vector<int>& layer : layers) {
        // A layer longer than kMapMaxRowNodes is split into several rows, each one row height
        // lower.
        for (size_t first = 0; first < layer.size(); first += kMapMaxRowNodes) {
            size_t count = std::min(layer.size() - first, static_cast<size_t>(kMapMaxRowNodes));
            // Centres each row on x = 0: three nodes sit at -column, 0 and column.
            double left = -static_cast<double>(count - 1) * column / 2;
            // The widest row sets halfWidth, and node x values run from -halfWidth to halfWidth.
            halfWidth = std::max(halfWidth, -left + kMapNodeWidth / 2);
            for (size_t i = 0; i < count; ++i) {
                MapNode& node = map.nodes[static_cast<size_t>(layer[first + i])];
                node.x = left + static_cast<double>(i) * column;
                node.y = y;
            }
            y += row;
        }
    }
    map.width = 2 * halfWidth;
    map.height = y - kMapLayerGap;
}

} // namespace

// The order matters: nodes, then edges, then reachability over those edges, then layout over
// successors that include the computed and missing nodes.
GameMap BuildGameMap(std::span<const gamefile::Location> locations,
                     const std::vector<Reference>& references) {
    GameMap map;
    MapBuilder builder(locations, map);
    builder.AddNodes();
    for (const Reference& reference : references)
        builder.AddEdge(reference);
    builder.MarkReachable();
    LayOut(map, builder.Successors());
    return map;
}

GameMap BuildGameMap(std::span<const gamefile::Location> locations) {
    return BuildGameMap(locations, FindReferences(locations));
}

} // namespace kiln
