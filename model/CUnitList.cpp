#include "CUnitList.h"

#include "CGenUnit.h"
#include "CProfile.h"
#include "MFileFormat.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"

#include <exception>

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
    if (!profile)
        return false;
    try {
        if (!profile->WriteProfile(section, QStringLiteral("ENTRY"), kUnitListTag)
            || !MFileFormat::WriteListHeader(profile, section, StoredSorted(), StoredIndexed(), Count()))
            return false;
        int i = 0;
        for (const auto& entry : *this) {
            if (!entry->WriteInfo(profile, MRecordIO::EntrySection(section, ++i)))
                return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CUnitList::ReadInfo(CProfile* profile, const QString& section)
{
    if (!profile)
        return false;
    try {
        Clear();
        QString tag;
        int32_t count = 0;
        // The flags from the file go straight into the stored ones.
        if (!profile->ReadProfile(section, QStringLiteral("ENTRY"), tag) || tag != kUnitListTag
            || !MFileFormat::ReadListHeader(profile, section, StoredSorted(), StoredIndexed(), count))
            return false;
        QString highestName; // of the entries added so far
        for (qint64 i = 1; i <= count; ++i) {
            auto entry = std::make_shared<CGenUnit>();
            if (!entry->ReadInfo(profile, MRecordIO::EntrySection(section, i)))
                return false;
            // Saved lists come in name order: an entry whose name no entry
            // exceeds goes last anyway, so the sorted walk is skipped for it.
            const QString name = entry->Name();
            const bool goesLast = Count() == 0
                                  || QString::compare(highestName, name, Qt::CaseInsensitive) <= 0;
            const int16_t sorted = StoredSorted();
            if (goesLast)
                StoredSorted() = 0;
            // A refused entry (a name already keyed) is dropped.
            const int added = Add(entry);
            StoredSorted() = sorted;
            if (added > 0 && goesLast)
                highestName = name;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- First-edition list ----

bool CUnitList::ImportInfoV1(vb::SeqTextReader& input, bool indexed)
{
    try {
        SetIndexed(indexed);
        Clear();
        const QString tag = input.readText();
        const int32_t count = input.readInt32();
        if (tag != kUnitListTag)
            return false;
        // A count larger than the entries present ends at the end of the
        // file, which fails the read.
        for (int32_t i = 0; i < count; ++i) {
            auto entry = std::make_shared<CGenUnit>();
            if (!entry->ImportInfoV1(input))
                return false;
            Add(entry); // a refused entry (a name already keyed) is dropped
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
