#include "CRefreshGuard.h"

#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnitList.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

qint64 g_maxObjectsOverride = 0;

// The squad that the army list holds under a member's name, or null when
// the name is missing or names a single unit.
std::shared_ptr<CGenUnit> squadMasterOf(const CGenUnit& member, const CUnitList& armyUnits)
{
    if (!member.HoldsUnit() || !armyUnits.Exists(member.Name()))
        return nullptr;
    auto master = armyUnits.Item(member.Name());
    return master->HeldMultUnit() ? master : nullptr;
}

// The members of the army list's squads whose master contains, by the names
// of members, the squad they stand in: the squad itself, or one on a ring
// of squads each a member of the one before. Refreshing such a member would
// copy its own squad into it, doubling the squad on every refresh. Such a
// member and its master's squad fall in one strongly connected part of the
// graph whose nodes are the squads and whose edges run from a squad to the
// masters of its reference members (Tarjan's algorithm: time proportional
// to the list).
std::unordered_set<const CGenUnit*> circularMembers(const CUnitList& armyUnits)
{
    std::unordered_map<const CGenUnit*, int> nodeOf;
    std::vector<std::shared_ptr<CMultUnit>> squads;
    for (const auto& entry : armyUnits) {
        if (auto squad = entry->HeldMultUnit()) {
            nodeOf.emplace(entry.get(), int(squads.size()));
            squads.push_back(std::move(squad));
        }
    }
    struct Edge {
        const CGenUnit* member;
        int to;
    };
    std::vector<std::vector<Edge>> edges(squads.size());
    for (size_t node = 0; node < squads.size(); ++node) {
        for (const auto& member : *squads[node]) {
            if (!member->HoldsUnit() || member->FullInfo())
                continue;
            if (const auto master = squadMasterOf(*member, armyUnits))
                edges[node].push_back({member.get(), nodeOf.at(master.get())});
        }
    }

    const int count = int(squads.size());
    std::vector<int> order(count, -1); // when each node was reached
    std::vector<int> low(count, 0);
    std::vector<int> part(count, -1);
    std::vector<int> open; // reached, part not yet known
    std::vector<std::pair<int, size_t>> path; // node, next edge
    int reached = 0;
    int parts = 0;
    const auto reach = [&](int node) {
        order[node] = low[node] = reached++;
        open.push_back(node);
        path.push_back({node, 0});
    };
    for (int root = 0; root < count; ++root) {
        if (order[root] >= 0)
            continue;
        reach(root);
        while (!path.empty()) {
            const int node = path.back().first;
            const size_t next = path.back().second++;
            if (next < edges[node].size()) {
                const int to = edges[node][next].to;
                if (order[to] < 0)
                    reach(to);
                else if (part[to] < 0)
                    low[node] = std::min(low[node], order[to]);
                continue;
            }
            path.pop_back();
            if (!path.empty())
                low[path.back().first] = std::min(low[path.back().first], low[node]);
            if (low[node] != order[node])
                continue;
            int member = -1;
            do {
                member = open.back();
                open.pop_back();
                part[member] = parts;
            } while (member != node);
            ++parts;
        }
    }

    std::unordered_set<const CGenUnit*> circular;
    for (int node = 0; node < count; ++node) {
        for (const Edge& edge : edges[node]) {
            if (part[edge.to] == part[node])
                circular.insert(edge.member);
        }
    }
    return circular;
}

} // namespace

CRefreshGuard::CRefreshGuard(const CUnitList& armyUnits)
    : m_circular(circularMembers(armyUnits)), m_left(maxObjects())
{
}

bool CRefreshGuard::MayCopy(const CGenUnit& copy, const CGenUnit& master, int level)
{
    return !m_circular.count(&copy) && countFits(master, level);
}

bool CRefreshGuard::countFits(const CGenUnit& entry, int level)
{
    if (m_left <= 0)
        return false;
    --m_left;
    const auto squad = entry.HeldMultUnit();
    if (!squad)
        return true;
    if (level > CMultUnit::MaxNesting)
        return false;
    return std::all_of(squad->begin(), squad->end(),
                       [&](const auto& member) { return countFits(*member, level + 1); });
}

qint64 CRefreshGuard::maxObjects()
{
    return g_maxObjectsOverride > 0 ? g_maxObjectsOverride : MaxObjects;
}

void CRefreshGuard::setMaxObjectsOverride(qint64 objects)
{
    g_maxObjectsOverride = objects;
}
