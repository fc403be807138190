#pragma once

#include "CEqItem.h"
#include "CKeyedList.h"

class CProfile;
namespace vb {
class SeqTextReader;
}


// An ordered list of equipment entries (weapons and accessories). A new
// equipment list is neither indexed nor sorted.
class CEqList : public CKeyedList<CEqItem, &CEqItem::HoldsItem> {
public:
    CEqList();

    // The list section ("#EL", SORTED, INDEXED, COUNT) and one section per
    // entry, section_1, section_2, ... Reading empties the list, takes the
    // flags from the file as stored and adds each entry as it is read; an
    // entry the list refuses (a name already keyed) is dropped. False (never
    // an error) on any failure.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // The first-edition list "#EL" with its count and entries. Indexed is
    // set to indexed and the list emptied (Sorted stays); entries are added
    // without a key, and one the list refuses (a name already keyed) is
    // dropped. False (never an error) on a wrong tag or a failed entry; the
    // entries imported before it stay.
    bool ImportInfoV1(vb::SeqTextReader& input, bool indexed);
};
