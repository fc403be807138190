#pragma once

#include "CUnitList.h"

#include <QString>

#include <cstdint>
#include <memory>

class CProfile;
namespace vb {
class SeqTextReader;
}


// A squad: a named group of unit entries, each a reference copy standing for
// a unit of the army list with a quantity of its own. Its costs are the sum
// of its members' costs times its own Quantity, recomputed whenever they are
// read. A reference squad that has no members yet (read in short form,
// awaiting its refresh) keeps the costs it was given instead.
class CMultUnit {
public:
    // What UnitType reports for every squad.
    static constexpr int SquadUnitType = 100;

    // The most squads nested in one another, the outermost counted as 1,
    // that a document holds: players nest them a level or two, so no real
    // army comes near. A deeper squad is refused on reading, writing and
    // importing alike, so that what is written reads back, and a hostile
    // file cannot exhaust the stack.
    static constexpr int MaxNesting = 64;

    CMultUnit();

    QString Key() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }

    // A value below 1 becomes 1; the costs follow at once.
    int16_t Quantity() const { return m_quantity; }
    void SetQuantity(int16_t quantity);

    // Does not enter the cost.
    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version);

    bool FullInfo() const { return m_fullInfo != 0; }
    void SetFullInfo(bool fullInfo) { m_fullInfo = fullInfo ? 1 : 0; }

    int UnitType() const { return SquadUnitType; }

    // Recompute from the members, then answer. Raise what a member raises.
    double EquippedPointCost() const;
    double PointCost() const;

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    QString Descr() const { return m_descr; }
    void SetDescr(const QString& descr) { m_descr = descr; }

    // Adds member as a reference copy and returns it as stored, or null when
    // the member list refused it; never raises.
    std::shared_ptr<CGenUnit> Add(const std::shared_ptr<CGenUnit>& member, QString& key);
    std::shared_ptr<CGenUnit> Add(const std::shared_ptr<CGenUnit>& member, const QString& key = QString());

    // Raise vb::VbError for a missing position or key (as CUnitList).
    std::shared_ptr<CGenUnit> Item(int position) const;
    std::shared_ptr<CGenUnit> Item(const QString& key) const;

    int Count() const;

    // Raise vb::VbError for a missing position or key (as CUnitList).
    void Remove(int position);
    void Remove(const QString& key);

    CUnitList::const_iterator begin() const;
    CUnitList::const_iterator end() const;

    // Copies name, description, key and quantity, and deep-copies the
    // members as reference copies. FullInfo, Version and the costs are not
    // copied: the costs follow from the copied members.
    void Clone(const CMultUnit& source);
    std::shared_ptr<CMultUnit> Clone() const;

    // Clears the texts and gives the squad a new, empty, unkeyed and
    // unsorted member list; the costs are not touched.
    void InitUnit();

    void CalculatePointCost();

    QString SpecialPropertiesStr() const { return QStringLiteral("Squad"); }

    // The member list itself, shared.
    std::shared_ptr<CUnitList> Units() const { return m_units; }

    // The squad record "#MU" in section of profile, a master with its
    // members in section_UNITLIST. A master reads back with its costs
    // recomputed from the members; a reference copy keeps its costs. False
    // (never an error) on any failure, squads nested deeper than MaxNesting
    // included.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // The first-edition squad record "#MU" (readTag false when the caller
    // has read the tag). A master reads its members, which become reference
    // copies, and recomputes its costs; a reference squad keeps the costs
    // read and reads no members, whatever their number says. False (never
    // an error) on any failure, squads nested deeper than MaxNesting
    // included.
    bool ImportInfoV1(vb::SeqTextReader& input, bool readTag);

private:
    void recalculate() const;
    bool awaitingRefresh() const;
    static std::shared_ptr<CUnitList> newMemberList();

    QString m_name;
    QString m_descr;
    QString m_key;
    std::shared_ptr<CUnitList> m_units;
    // Recomputed on reading, hence mutable.
    mutable double m_pointCost = 0.0;
    mutable double m_equippedPointCost = 0.0;
    int16_t m_quantity = 1;
    int16_t m_fullInfo = 1;
    int16_t m_version = 2;
};
