#include "CArmyList.h"

#include "CProfile.h"
#include "CUnitList.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"

#include <exception>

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

// ---- First-edition document ".ivl" ----

bool CArmyList::ImportInfoV1(const QString& file)
{
    ResetUnits();
    try {
        vb::SeqTextReader input;
        input.open(file);
        if (!MImportV1::ReadDocumentHeader(input, kTag))
            return false;
        m_name = input.readText();
        m_descr = input.readText();
        m_pictureFile = input.readText();
        return m_units->ImportInfoV1(input, true);
    } catch (const std::exception&) {
        return false;
    }
}
