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

// Fits the texts of one document as its writer stores them, and notes each
// change.
class Fitter {
public:
    explicit Fitter(QList<Change>& changes) : m_changes(changes) {}

    // A text of the document itself.
    void documentText(const QString& text, const std::function<void(const QString&)>& set, const char* field)
    {
        fit(text, set, field, std::nullopt, std::nullopt, false);
    }

    // The entries of a document's list; editable: whether a window renames
    // them one by one (the tables' lists and the army list).
    template <class List>
    void list(const List& entries, bool editable)
    {
        for (const auto& entry : entries)
            this->entry(*entry, std::nullopt, editable, 0);
    }

private:
    // Fits text when the file would lose it; readerReplaces: the reader
    // puts another text in its place, so only its reading as missing (which
    // leaves the file unreadable) loses anything.
    void fit(const QString& text, const std::function<void(const QString&)>& set, const char* field,
             const std::optional<Record>& record, const std::optional<Record>& within, bool readerReplaces)
    {
        const MReadBack::Loss loss = MReadBack::TextLoss(text);
        if (loss == MReadBack::Loss::None || (readerReplaces && loss == MReadBack::Loss::Cut))
            return;
        // What the file gives back once the text has settled; nothing for
        // one that some load reads as missing.
        QString now = MReadBack::Settled(text).value_or(QString());
        set(now);
        m_changes.append({record, within, QString::fromLatin1(field), text, std::move(now), loss});
    }

    // A record's texts: its description always; its name and class where no
    // window edits them (editable is false).
    template <class Object, class ClassGetter, class ClassSetter>
    void record(Object& object, const std::optional<Record>& within, bool editable, ClassGetter getClass,
                ClassSetter setClass)
    {
        const Record self = CSaveRefusal::RecordOf(object);
        if (!editable) {
            fit(object.Name(), [&object](const QString& text) { object.SetName(text); }, "name", self, within, false);
            fit(getClass(), setClass, "class", self, within, false);
        }
        fit(object.Descr(), [&object](const QString& text) { object.SetDescr(text); }, "description", self, within,
            false);
    }

    void entry(const CEqItem& entry, const std::optional<Record>& within, bool editable, int)
    {
        if (const auto weapon = entry.HeldWeapon()) {
            record(*weapon, within, editable, [&] { return weapon->WeaponClass(); },
                   [&](const QString& text) { weapon->SetWeaponClass(text); });
        } else if (const auto accessory = entry.HeldAccessory()) {
            record(*accessory, within, editable, [&] { return accessory->AccClass(); },
                   [&](const QString& text) { accessory->SetAccClass(text); });
        }
    }

    // squads: the squad records open around the entry, as the writer counts
    // them.
    void entry(const CGenUnit& entry, const std::optional<Record>& within, bool editable, int squads)
    {
        if (const auto unit = entry.HeldUnit()) {
            const Record self = CSaveRefusal::RecordOf(*unit);
            if (!editable)
                fit(unit->Name(), [&](const QString& text) { unit->SetName(text); }, "name", self, within, false);
            // No window edits a unit's class texts: its type gives them.
            const bool replaced = MReadBack::ReaderReplacesClassTexts(*unit);
            fit(unit->UnitClass(), [&](const QString& text) { unit->SetImportedClassTexts(text, unit->UnitSubclass()); }, "class", self, within,
                replaced);
            fit(unit->UnitSubclass(), [&](const QString& text) { unit->SetImportedClassTexts(unit->UnitClass(), text); }, "subclass", self,
                within, replaced);
            fit(unit->Descr(), [&](const QString& text) { unit->SetDescr(text); }, "description", self, within,
                false);
            // A reference copy stores no equipment.
            if (unit->FullInfo()) {
                for (const auto& item : *unit->EqList())
                    this->entry(*item, within ? within : self, false, squads);
            }
        } else if (const auto squad = entry.HeldMultUnit()) {
            const Record self = CSaveRefusal::RecordOf(*squad);
            if (!editable)
                fit(squad->Name(), [&](const QString& text) { squad->SetName(text); }, "name", self, within, false);
            fit(squad->Descr(), [&](const QString& text) { squad->SetDescr(text); }, "description", self, within,
                false);
            // A reference squad stores no members, and the file holds no
            // squad nested deeper than its limit.
            if (squad->FullInfo() && squads < CMultUnit::MaxNesting) {
                for (const auto& member : *squad->Units())
                    this->entry(*member, within ? within : self, false, squads + 1);
            }
        }
    }

    QList<Change>& m_changes;
};

} // namespace

CImportedTexts CImportedTexts::Fit(CArmyTables& tables)
{
    CImportedTexts fitted;
    fitted.m_document = QStringLiteral("equipment tables");
    Fitter fitter(fitted.m_changes);
    fitter.documentText(tables.Name(), [&tables](const QString& text) { tables.SetName(text); }, "name");
    fitter.documentText(tables.Descr(), [&tables](const QString& text) { tables.SetDescr(text); }, "description");
    fitter.list(*tables.ArmyWeapons(), true);
    fitter.list(*tables.ArmyAccessories(), true);
    return fitted;
}

CImportedTexts CImportedTexts::Fit(CArmyList& list)
{
    return fitUnitDocument(list, QStringLiteral("army list"), true);
}

CImportedTexts CImportedTexts::Fit(CArmyRoster& roster)
{
    return fitUnitDocument(roster, QStringLiteral("army roster"), false);
}

CImportedTexts CImportedTexts::fitUnitDocument(CUnitDocument& document, const QString& word, bool editable)
{
    CImportedTexts fitted;
    fitted.m_document = word;
    Fitter fitter(fitted.m_changes);
    fitter.documentText(document.Descr(), [&document](const QString& text) { document.SetDescr(text); },
                        "description");
    fitter.list(*document.ArmyUnits(), editable);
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
            text += QStringLiteral(", ") + QString::number(MReadBack::Length(change.imported))
                    + QStringLiteral(" characters long: shortened to ") + QString::number(MReadBack::Length(change.now))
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
