#include "CArmyList.h"

#include "CProfile.h"
#include "CUnitList.h"
#include "MRecordIO.h"

namespace {

const QString kTag = QStringLiteral("#ARMYLIST");
const QString kUnitSection = QStringLiteral("UNITLIST");

} // namespace

CArmyList::CArmyList()
    : m_units(std::make_shared<CUnitList>())
{
    ResetUnits();
}

void CArmyList::ResetUnits()
{
    m_units->Clear();
    m_units->SetIndexed(true);
    m_units->SetSorted(true);
}

void CArmyList::Clear()
{
    m_descr.clear();
    m_name.clear();
    m_pictureFile.clear();
    ResetUnits();
}

bool CArmyList::WriteInfo(const QString& file) const
{
    return MRecordIO::WriteDocument(file, [this](CProfile& profile) {
        return MRecordIO::WriteDocumentTop(profile, kTag, m_version, m_name, m_descr, &m_pictureFile)
               && m_units->WriteInfo(&profile, kUnitSection);
    });
}

bool CArmyList::ReadInfo(const QString& file)
{
    ResetUnits();
    return MRecordIO::ReadDocument(file, [this](CProfile& profile) {
        return MRecordIO::ReadDocumentTop(profile, kTag, m_name, m_descr, &m_pictureFile)
               && m_units->ReadInfo(&profile, kUnitSection);
    });
}
