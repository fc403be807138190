#pragma once

#include "CGenUnit.h"
#include "CKeyedList.h"

class CProfile;
namespace vb {
class SeqTextReader;
}


// An ordered list of unit entries (single units and squads), with the same
// rules as the equipment list; unlike it, a new unit list is sorted.
class CUnitList : public CKeyedList<CGenUnit, &CGenUnit::HoldsUnit> {
public:
    CUnitList();

    // The list section ("#UL", SORTED, INDEXED, COUNT) and one section per
    // entry, section_1, section_2, ... Reading empties the list, takes the
    // flags from the file as stored and adds each entry as it is read; an
    // entry the list refuses (a name already keyed) is dropped. False (never
    // an error) on any failure.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // The first-edition list "#UL", with the rules of CEqList::ImportInfoV1.
    bool ImportInfoV1(vb::SeqTextReader& input, bool indexed);
};
