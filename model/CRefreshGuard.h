#pragma once

#include <QtGlobal>

#include <unordered_set>

class CGenUnit;
class CUnitList;

// Decides, during one refresh of reference copies from the army list, which
// copies may take a copy of their master. The copy is the master's whole
// tree of units and squads, so a hand-made or damaged list can make it grow
// without end: a squad that stands for a squad containing it doubles on
// every refresh, and squads that share squads (each holding two copies of
// the next) double with every level. Refused, and so refreshed as if their
// master were missing, are:
// - a member of an army-list squad whose master contains that squad through
//   the names of the members (the squad itself, or a ring of squads each a
//   member of the one before);
// - a copy that would nest squads deeper than CMultUnit::MaxNesting;
// - a copy that would take the units and squads the refresh has counted
//   beyond maxObjects().
class CRefreshGuard {
public:
    // A refresh counts at most this many units and squads of masters, each
    // before it copies them: a real army copies hundreds, the benchmarks'
    // 100,000-unit list and 10,000-entry roster 40,000 at most.
    static constexpr qint64 MaxObjects = 500'000;

    // The nesting level a copy takes: the outermost squad counts as 1.
    enum Level : int {
        DocumentEntry = 1, // an entry of the army list or the roster
        SquadMember = 2, // a member of a squad of the army list
    };

    // armyUnits: the masters, whose squads' members are looked for on rings.
    explicit CRefreshGuard(const CUnitList& armyUnits);

    // Whether copy, at level, may take a copy of master. Counting master's
    // units and squads uses up the refresh's allowance whether or not the
    // copy may then be made, so once a count goes beyond what is left,
    // nothing is left for the rest of the refresh.
    bool MayCopy(const CGenUnit& copy, const CGenUnit& master, int level);

    // MaxObjects, unless lowered by setMaxObjectsOverride.
    static qint64 maxObjects();
    // Tests try the allowance with small lists; 0 or less removes the
    // override.
    static void setMaxObjectsOverride(qint64 objects);

private:
    // Counts entry and everything it holds at level, as far as the
    // allowance goes; false once the allowance is gone or a squad would
    // nest too deep.
    bool countFits(const CGenUnit& entry, int level);

    std::unordered_set<const CGenUnit*> m_circular;
    qint64 m_left;
};
