/*
 * Each reader and writer forwards to the CKeyedList routine of the same role with the tag "#UL";
 * the base is built with true.
 */
#include "CUnitList.h"

#include "CGenUnit.h"


CUnitList::CUnitList()
    : CKeyedList(true)
{
}

// ---- Document list section "#UL" ----

namespace {

const QString kUnitListTag = QStringLiteral("#UL");

} // namespace

bool CUnitList::WriteInfo(CProfile* profile, const QString& section) const
{
    return WriteList(profile, section, kUnitListTag);
}

bool CUnitList::ReadInfo(CProfile* profile, const QString& section)
{
    return ReadList(profile, section, kUnitListTag);
}

// ---- First-edition list ----

bool CUnitList::ImportInfoV1(vb::SeqTextReader& input, bool indexed)
{
    return ImportListV1(input, indexed, kUnitListTag);
}
