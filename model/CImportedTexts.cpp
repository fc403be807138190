#include "CImportedTexts.h"

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "profile/ProfileData.h"

#include <algorithm>
#include <functional>

namespace {

using Change = CImportedTexts::Change;
using Record = CSaveRefusal::Record;

// The text the file gives back of text once it has settled; empty for one
// that some load reads as missing.
QString asKept(const QString& text)
{
    return MReadBack::Settled(text).value_or(QString());
}

// Fits text when the file would lose it, and notes the change.
void fit(QString text, const std::function<void(const QString&)>& set, const char* field,
         const std::optional<Record>& record, const std::optional<Record>& within, QList<Change>& changes)
{
    const MReadBack::Loss loss = MReadBack::TextLoss(text);
    if (loss == MReadBack::Loss::None)
        return;
    QString now = asKept(text);
    set(now);
    changes.append({record, within, QString::fromLatin1(field), std::move(text), std::move(now), loss});
}

template <class Object>
void fitDescr(Object& object, const std::optional<Record>& within, QList<Change>& changes)
{
    fit(
        object.Descr(), [&object](const QString& text) { object.SetDescr(text); }, "description",
        CSaveRefusal::RecordOf(object), within, changes);
}

void fitUnits(const CUnitList& units, const std::optional<Record>& within, QList<Change>& changes);

void fitEntry(const CEqItem& entry, const std::optional<Record>& within, QList<Change>& changes)
{
    if (const auto weapon = entry.HeldWeapon())
        fitDescr(*weapon, within, changes);
    else if (const auto accessory = entry.HeldAccessory())
        fitDescr(*accessory, within, changes);
}

void fitEntry(const CGenUnit& entry, const std::optional<Record>& within, QList<Change>& changes)
{
    // Records inside another are named with the record of the document's
    // list, where the user finds them.
    if (const auto unit = entry.HeldUnit()) {
        fitDescr(*unit, within, changes);
        const std::optional<Record> holder = within ? within : CSaveRefusal::RecordOf(*unit);
        for (const auto& item : *unit->EqList())
            fitEntry(*item, holder, changes);
    } else if (const auto squad = entry.HeldMultUnit()) {
        fitDescr(*squad, within, changes);
        fitUnits(*squad->Units(), within ? within : CSaveRefusal::RecordOf(*squad), changes);
    }
}

void fitUnits(const CUnitList& units, const std::optional<Record>& within, QList<Change>& changes)
{
    for (const auto& entry : units)
        fitEntry(*entry, within, changes);
}

template <class Document>
void fitDocumentDescr(Document& document, QList<Change>& changes)
{
    fit(
        document.Descr(), [&document](const QString& text) { document.SetDescr(text); }, "description",
        std::nullopt, std::nullopt, changes);
}

} // namespace

CImportedTexts CImportedTexts::Fit(CArmyTables& tables)
{
    CImportedTexts fitted;
    fitted.m_document = QStringLiteral("equipment tables");
    fit(
        tables.Name(), [&tables](const QString& text) { tables.SetName(text); }, "name", std::nullopt, std::nullopt,
        fitted.m_changes);
    fitDocumentDescr(tables, fitted.m_changes);
    for (const auto& list : {tables.ArmyWeapons(), tables.ArmyAccessories()}) {
        for (const auto& entry : *list)
            fitEntry(*entry, std::nullopt, fitted.m_changes);
    }
    return fitted;
}

CImportedTexts CImportedTexts::Fit(CArmyList& list)
{
    CImportedTexts fitted;
    fitted.m_document = QStringLiteral("army list");
    fitDocumentDescr(list, fitted.m_changes);
    fitUnits(*list.ArmyUnits(), std::nullopt, fitted.m_changes);
    return fitted;
}

CImportedTexts CImportedTexts::Fit(CArmyRoster& roster)
{
    CImportedTexts fitted;
    fitted.m_document = QStringLiteral("army roster");
    fitDocumentDescr(roster, fitted.m_changes);
    fitUnits(*roster.ArmyUnits(), std::nullopt, fitted.m_changes);
    return fitted;
}

QString CImportedTexts::Text() const
{
    if (m_changes.isEmpty())
        return QString();
    QString text = QStringLiteral("The saved file would not give back some of the imported texts whole, so the "
                                  "import changed them:");
    for (qsizetype i = 0; i < std::min(m_changes.size(), ShownChanges); ++i) {
        const Change& change = m_changes[i];
        text += QStringLiteral("\n- the ") + change.field + QStringLiteral(" of ")
                + (change.record ? CSaveRefusal::Describe(*change.record) : QStringLiteral("the ") + m_document);
        if (change.within)
            text += QStringLiteral(" in ") + CSaveRefusal::Describe(*change.within);
        if (change.loss == MReadBack::Loss::Cut)
            text += QStringLiteral(", ") + QString::number(change.imported.size())
                    + QStringLiteral(" characters long: shortened to ") + QString::number(change.now.size())
                    + QStringLiteral(" characters");
        else
            text += QStringLiteral(", ") + CSaveRefusal::Quoted(change.imported)
                    + QStringLiteral(", which the file would read as no ") + change.field
                    + QStringLiteral(": left empty");
    }
    if (m_changes.size() > ShownChanges)
        text += QStringLiteral("\n- and ") + QString::number(m_changes.size() - ShownChanges)
                + QStringLiteral(" more, shortened or left empty the same way");
    return text;
}
