#include "CArmyRoster.h"

#include "CGenUnit.h"
#include "CProfile.h"
#include "CUnitList.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"

#include <exception>

namespace {

const QString kTag = QStringLiteral("#ARMYROSTER");
const QString kUnitSection = QStringLiteral("UNITLIST");

} // namespace

CArmyRoster::CArmyRoster()
    : m_units(std::make_shared<CUnitList>())
{
    ResetUnits();
}

void CArmyRoster::ResetUnits()
{
    m_units->Clear();
    m_units->SetSorted(false);
    m_units->SetIndexed(false);
}

void CArmyRoster::Clear()
{
    m_descr.clear();
    m_name.clear();
    m_pictureFile.clear();
    ResetUnits();
}

double CArmyRoster::PointCost() const
{
    double total = 0.0;
    for (const auto& entry : *m_units)
        total += entry->EquippedPointCost();
    return total;
}

int CArmyRoster::Add(const std::shared_ptr<CGenUnit>& unit)
{
    // An entry holding nothing cannot become a reference copy; the list
    // would refuse it anyway, so it is refused here without an error.
    if (!unit || !unit->HoldsUnit())
        return 0;
    try {
        unit->SetFullInfo(false);
        return m_units->Add(unit);
    } catch (const std::exception&) {
        return 0;
    }
}

void CArmyRoster::Remove(int position)
{
    m_units->Remove(position);
}

void CArmyRoster::Remove(const QString& key)
{
    m_units->Remove(key);
}

bool CArmyRoster::WriteInfo(const QString& file) const
{
    return MRecordIO::WriteDocument(file, [this](CProfile& profile) {
        return MRecordIO::WriteDocumentTop(profile, kTag, m_version, m_name, m_descr, &m_pictureFile)
               && m_units->WriteInfo(&profile, kUnitSection);
    });
}

bool CArmyRoster::ReadInfo(const QString& file)
{
    ResetUnits();
    return MRecordIO::ReadDocument(file, [this](CProfile& profile) {
        return MRecordIO::ReadDocumentTop(profile, kTag, m_name, m_descr, &m_pictureFile)
               && m_units->ReadInfo(&profile, kUnitSection);
    });
}

// ---- First-edition document ".ivr" ----

bool CArmyRoster::ImportInfoV1(const QString& file)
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
        return m_units->ImportInfoV1(input, false);
    } catch (const std::exception&) {
        return false;
    }
}
