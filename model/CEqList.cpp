/*
 * Equipment list: adds the "#EL" list tag to the keyed list's write, read and first-edition
 * import.
 */
#include "CEqList.h"

#include "CEqItem.h"


CEqList::CEqList()
    : CKeyedList(false)
{
}

// ---- Document list section "#EL" ----

namespace {

const QString kEqListTag = QStringLiteral("#EL");

} // namespace

bool CEqList::WriteInfo(CProfile* profile, const QString& section) const
{
    return WriteList(profile, section, kEqListTag);
}

bool CEqList::ReadInfo(CProfile* profile, const QString& section)
{
    return ReadList(profile, section, kEqListTag);
}

// ---- First-edition list ----

bool CEqList::ImportInfoV1(vb::SeqTextReader& input, bool indexed)
{
    // The indexed setting passes straight through; Sorted stays as it was.
    return ImportListV1(input, indexed, kEqListTag);
}
