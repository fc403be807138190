/*
 * Holds a named, described army document with a picture path and one unit list. It moves the
 * document to and from a profile file through MRecordIO, or imports it from a first-edition
 * sequential file. Every reader first empties the list in place through ResetUnits, so holders of
 * ArmyUnits keep the same object. Both writers go through WriteContent.
 */
#include "CUnitDocument.h"

#include "profile/CProfile.h"
#include "CUnitList.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"

#include <exception>

namespace {

const QString kUnitSection = QStringLiteral("UNITLIST");

} // namespace

CUnitDocument::CUnitDocument(const QString& tag, bool keyed)
    : m_tag(tag)
    , m_keyed(keyed)
    , m_units(std::make_shared<CUnitList>())
{
    ResetUnits();
}

void CUnitDocument::ResetUnits()
{
    m_units->Clear();
    // Both flags follow m_keyed: a keyed list is indexed and sorted, an unkeyed one is neither.
    m_units->SetIndexed(m_keyed);
    m_units->SetSorted(m_keyed);
}

void CUnitDocument::Clear()
{
    m_descr.clear();
    m_name.clear();
    m_pictureFile.clear();
    ResetUnits();
}

// The three texts are checked first, so a refused text stops the save before the top or the list
// is written. The list goes to section UNITLIST, and a refusal inside it is reported as the army
// list when keyed and as the roster otherwise.
bool CUnitDocument::WriteContent(CProfile& profile) const
{
    using MRecordIO::KeepsText;
    // The windows write these texts straight into the document: one the file
    // would give back missing or cut is refused, and the user can mend it.
    return KeepsText(CSaveRefusal::Field::Name, m_name) && KeepsText(CSaveRefusal::Field::Description, m_descr)
           && KeepsText(CSaveRefusal::Field::PictureFile, m_pictureFile)
           && MRecordIO::WriteDocumentTop(profile, m_tag, m_version, m_name, m_descr, &m_pictureFile)
           && MRecordIO::WriteDocumentList(*m_units, profile, kUnitSection,
                                           m_keyed ? CSaveRefusal::List::ArmyList : CSaveRefusal::List::ArmyRoster);
}

bool CUnitDocument::WriteInfo(const QString& file, CSaveRefusal* refusal) const
{
    return MRecordIO::WriteDocument(file, [this](CProfile& profile) { return WriteContent(profile); }, refusal);
}

bool CUnitDocument::WriteInfo(QIODevice& device, CSaveRefusal* refusal) const
{
    return MRecordIO::WriteDocument(device, [this](CProfile& profile) { return WriteContent(profile); }, refusal);
}

bool CUnitDocument::ReadInfo(const QString& file)
{
    // The list is reset here, but the SORTED and INDEXED flags stored in the file then replace
    // these settings as the list reads.
    ResetUnits();
    return MRecordIO::ReadDocument(file, [this](CProfile& profile) {
        return MRecordIO::ReadDocumentTop(profile, m_tag, m_name, m_descr, &m_pictureFile)
               && m_units->ReadInfo(&profile, kUnitSection);
    });
}

// ---- First-edition document ----

bool CUnitDocument::ImportInfoV1(const QString& file)
{
    ResetUnits();
    try {
        vb::SeqTextReader input;
        input.open(file);
        // A wrong header ends the import with False after the list has already been emptied.
        if (!MImportV1::ReadDocumentHeader(input, m_tag))
            return false;
        m_name = input.readText();
        m_descr = input.readText();
        m_pictureFile = input.readText();
        return m_units->ImportInfoV1(input, m_keyed);
    } catch (const std::exception&) {
        return false;
    }
}
