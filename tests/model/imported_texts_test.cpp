// What a first-edition import fits of the texts it brought in: the
// equipment tables' own name and description, every description, and the
// names and classes no window edits (of records inside others or in the
// roster, and every unit's class texts), at any depth the file stores, that
// the file would give back cut or as missing; each change is listed. The
// names and classes that the makers edit stay as imported: their save says
// which to mend.

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CImportedTexts.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "ListEntries.h"
#include "platform/SeqTextReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kLong300(300, u'd');
const QString kLong263 = QString(263, u'w');

std::shared_ptr<CEqItem> weaponItem(const QString& name, const QString& descr)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName(name);
    weapon->SetWeaponClass(QStringLiteral("Rifle"));
    weapon->SetDescr(descr);
    return itemOf(weapon);
}

std::shared_ptr<CEqItem> accessoryItem(const QString& name, const QString& descr)
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(name);
    accessory->SetAccClass(QStringLiteral("Scope"));
    accessory->SetDescr(descr);
    return itemOf(accessory);
}

std::shared_ptr<CUnit> unit(const QString& name, const QString& descr)
{
    auto unit = std::make_shared<CUnit>();
    unit->SetName(name);
    unit->SetDescr(descr);
    return unit;
}

std::shared_ptr<CMultUnit> squad(const QString& name, const QString& descr)
{
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(name);
    squad->SetDescr(descr);
    return squad;
}

// The lines of the text after its heading.
QStringList lines(const CImportedTexts& fitted)
{
    QStringList all = fitted.Text().split(u'\n');
    all.removeFirst();
    return all;
}

TEST(ImportedTexts, TheTablesOwnTextsAndTheirRecordsDescriptionsAreFitted)
{
    CArmyTables tables;
    tables.SetName(kLong300);
    tables.SetDescr(QStringLiteral("*not_found*"));
    tables.ArmyWeapons()->Add(weaponItem(QStringLiteral("Laser"), kLong263));
    tables.ArmyWeapons()->Add(weaponItem(QStringLiteral("Rifle"), QStringLiteral("\"'*not_found*'\"")));
    tables.ArmyWeapons()->Add(weaponItem(kLong263, QStringLiteral("kept")));
    tables.ArmyAccessories()->Add(accessoryItem(QStringLiteral("Scope"), QString(254, u'a')));

    const CImportedTexts fitted = CImportedTexts::Fit(tables);

    EXPECT_EQ(tables.Name(), kLong300.left(254));
    EXPECT_EQ(tables.Descr(), QString());
    EXPECT_EQ(tables.ArmyWeapons()->Item(QStringLiteral("LASER"))->Descr(), kLong263.left(254));
    EXPECT_EQ(tables.ArmyWeapons()->Item(QStringLiteral("RIFLE"))->Descr(), QString());
    EXPECT_EQ(tables.ArmyWeapons()->Item(kLong263.toUpper())->Name(), kLong263) << "names are the save's to refuse";
    EXPECT_EQ(tables.ArmyAccessories()->Item(1)->Descr(), QString(254, u'a'));

    EXPECT_EQ(fitted.Text().section(u'\n', 0, 0),
              QStringLiteral("The saved file would not give back some of the imported texts whole, so the import "
                             "changed them:"));
    EXPECT_EQ(lines(fitted),
              QStringList({
                  QStringLiteral("- the name of the equipment tables, 300 characters long: shortened to 254 characters"),
                  QStringLiteral("- the description of the equipment tables, \"*not_found*\", which the file would read "
                                 "as no description: left empty"),
                  QStringLiteral("- the description of the weapon \"Laser\", 263 characters long: shortened to 254 "
                                 "characters"),
                  QStringLiteral("- the description of the weapon \"Rifle\", \"\"'*not_found*'\"\", which the file would "
                                 "read as no description: left empty"),
              }));

    // What is left the file keeps, but for the name the save refuses.
    tables.ArmyWeapons()->Remove(kLong263.toUpper());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tables.i2q"));
    ASSERT_TRUE(tables.WriteInfo(path));
    CArmyTables read;
    ASSERT_TRUE(read.ReadInfo(path));
    EXPECT_EQ(read.Name(), tables.Name());
    EXPECT_EQ(read.ArmyWeapons()->Item(QStringLiteral("LASER"))->Descr(), kLong263.left(254));
    EXPECT_TRUE(CImportedTexts::Fit(read).IsEmpty());
}

// Records inside others are named with the record of the document's list
// that holds them, at any depth the file stores; the document's own
// description is fitted, its name and picture path are the save's to
// refuse.
TEST(ImportedTexts, NestedDescriptionsAreNamedWithTheirTopRecord)
{
    CArmyList list;
    list.SetName(kLong300);
    list.SetDescr(kLong300);
    auto trooper = unit(QStringLiteral("Trooper"), kLong300);
    trooper->AddItem(weaponItem(QStringLiteral("Laser"), kLong263));
    list.ArmyUnits()->Add(entryOf(trooper));
    auto inner = squad(QStringLiteral("Team"), QStringLiteral("'*not_found*'"));
    inner->Add(entryOf(unit(QStringLiteral("Gunner"), kLong263)));
    auto outer = squad(QStringLiteral("Patrol"), QStringLiteral("fine"));
    outer->Add(entryOf(inner));
    list.ArmyUnits()->Add(entryOf(outer));

    const CImportedTexts fitted = CImportedTexts::Fit(list);

    EXPECT_EQ(list.Name(), kLong300);
    EXPECT_EQ(list.Descr(), kLong300.left(254));
    EXPECT_EQ(lines(fitted),
              QStringList({
                  QStringLiteral("- the description of the army list, 300 characters long: shortened to 254 characters"),
                  QStringLiteral("- the description of the squad \"Team\" in the squad \"Patrol\", \"'*not_found*'\", "
                                 "which the file would read as no description: left empty"),
                  QStringLiteral("- the description of the unit \"Trooper\", 300 characters long: shortened to 254 "
                                 "characters"),
                  QStringLiteral("- the description of the weapon \"Laser\" in the unit \"Trooper\", 263 characters "
                                 "long: shortened to 254 characters"),
              }));
    ASSERT_EQ(fitted.Changes().size(), 4);
    EXPECT_FALSE(fitted.Changes()[0].record);
    EXPECT_EQ(fitted.Changes()[3].within->name, QStringLiteral("Trooper"));
    // A member squad is stored as a reference, without its members: the
    // file keeps nothing of the unit in it, so the import leaves it alone.
    EXPECT_EQ(inner->Item(1)->Descr(), kLong263);
}

TEST(ImportedTexts, ARosterEntrysDescriptionIsFittedAndALongListIsCut)
{
    CArmyRoster roster;
    for (int i = 0; i < 25; ++i)
        roster.Add(entryOf(unit(QStringLiteral("Walker"), QString(255 + i, u'r'))));
    roster.Add(entryOf(unit(QStringLiteral("Kept"), QStringLiteral(" 'as the file gives it' "))));

    const CImportedTexts fitted = CImportedTexts::Fit(roster);

    ASSERT_EQ(fitted.Changes().size(), 25);
    const QStringList shown = lines(fitted);
    ASSERT_EQ(shown.size(), CImportedTexts::ShownChanges + 1);
    EXPECT_EQ(shown.first(), QStringLiteral("- the description of the unit \"Walker\", 255 characters long: shortened to "
                                            "254 characters"));
    EXPECT_EQ(shown.last(), QStringLiteral("- and 5 more, shortened or left empty the same way"));
    EXPECT_EQ(roster.ArmyUnits()->Item(26)->Descr(), QStringLiteral(" 'as the file gives it' "))
        << "a text the file keeps is no change";
}

TEST(ImportedTexts, NothingToFitSaysNothing)
{
    CArmyTables tables;
    tables.SetName(QStringLiteral("Tables"));
    tables.ArmyWeapons()->Add(weaponItem(QStringLiteral("Laser"), QStringLiteral("A gun")));
    const CImportedTexts fitted = CImportedTexts::Fit(tables);
    EXPECT_TRUE(fitted.IsEmpty());
    EXPECT_EQ(fitted.Text(), QString());
}

// A unit of the first edition, master or reference, of the given type,
// with the class texts its file gives.
std::shared_ptr<CUnit> importedUnit(const QString& name, bool master, int type, const QString& unitClass,
                                    const QString& subclass)
{
    vb::SeqTextReader in;
    const QString body = master ? QStringLiteral(",10,6,2,1,6,0,0,0,0,0,0,0,0,0,\"#P\",0,0,\"#EL\",0")
                                : QStringLiteral(",\"#P\",4,4");
    in.openText(QStringLiteral("%1,2,\"\",0,\"%2\",\"\",%3,\"C\",\"S\"").arg(master ? 1 : 0).arg(name).arg(type) + body);
    auto unit = std::make_shared<CUnit>();
    EXPECT_TRUE(unit->ImportInfoV1(in, false));
    // A quoted item of the first edition holds no double quote: the texts
    // go in as the import would keep any other.
    unit->SetImportedClassTexts(unitClass, subclass);
    return unit;
}

// One text of one record at one place of a document, as an import brings
// it in: fit sets it to text, fits the document and gives back the fitting
// and the text as it stands afterwards.
struct FitPlace {
    const char* label;
    std::function<CImportedTexts(const QString& text, QString& after)> fit;
    // The start of its line in the list, when the import fits it; null when
    // it leaves the text to the save (a window edits it) or the file keeps
    // none of it.
    const char* line;
    // The reader puts another text in its place: only one that reads as
    // missing, which leaves the file unreadable, is fitted.
    bool missingOnly = false;
};

template <typename Document, typename Place, typename Get>
FitPlace fitPlace(const char* label, const char* line, Place place, Get get, bool missingOnly = false)
{
    return {label,
            [place, get](const QString& text, QString& after) {
                Document document;
                place(document, text);
                const CImportedTexts fitted = CImportedTexts::Fit(document);
                after = get(document);
                return fitted;
            },
            line, missingOnly};
}

std::shared_ptr<CUnit> armedUnit(const QString& weaponName, const QString& weaponClass)
{
    auto trooper = unit(QStringLiteral("Trooper"), QString());
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName(weaponName);
    weapon->SetWeaponClass(weaponClass);
    trooper->AddItem(itemOf(weapon));
    return trooper;
}

const FitPlace kFitPlaces[] = {
    // The makers rename the tables' records and the army list's, and the
    // Weapon and Accessory Makers choose their classes.
    fitPlace<CArmyTables>("WeaponName", nullptr,
                          [](CArmyTables& t, const QString& text) { t.ArmyWeapons()->Add(weaponItem(text, QString())); },
                          [](const CArmyTables& t) { return t.ArmyWeapons()->Item(1)->Name(); }),
    fitPlace<CArmyTables>("WeaponClass", nullptr,
                          [](CArmyTables& t, const QString& text) {
                              auto item = weaponItem(QStringLiteral("Laser"), QString());
                              item->HeldWeapon()->SetWeaponClass(text);
                              t.ArmyWeapons()->Add(item);
                          },
                          [](const CArmyTables& t) { return t.ArmyWeapons()->Item(1)->HeldWeapon()->WeaponClass(); }),
    fitPlace<CArmyList>("UnitName", nullptr,
                        [](CArmyList& l, const QString& text) { l.ArmyUnits()->Add(entryOf(unit(text, QString()))); },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->Name(); }),
    fitPlace<CArmyList>("SquadName", nullptr,
                        [](CArmyList& l, const QString& text) { l.ArmyUnits()->Add(entryOf(squad(text, QString()))); },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->Name(); }),
    // A master of a type the program knows reads its class texts from its
    // type: the file keeps none of them.
    fitPlace<CArmyList>("KnownTypeMasterClass", "- the class of the unit \"Trooper\", ",
                        [](CArmyList& l, const QString& text) {
                            l.ArmyUnits()->Add(entryOf(importedUnit(QStringLiteral("Trooper"), true, 0, text, QString())));
                        },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->HeldUnit()->UnitClass(); }, true),
    // No window edits these.
    fitPlace<CArmyList>("UnknownTypeMasterClass", "- the class of the unit \"Trooper\", ",
                        [](CArmyList& l, const QString& text) {
                            l.ArmyUnits()->Add(entryOf(importedUnit(QStringLiteral("Trooper"), true, 7, text, QString())));
                        },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->HeldUnit()->UnitClass(); }),
    fitPlace<CArmyList>("UnknownTypeMasterSubclass", "- the subclass of the unit \"Trooper\", ",
                        [](CArmyList& l, const QString& text) {
                            l.ArmyUnits()->Add(
                                entryOf(importedUnit(QStringLiteral("Trooper"), true, 7, QStringLiteral("Beast"), text)));
                        },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->HeldUnit()->UnitSubclass(); }),
    fitPlace<CArmyList>("ReferenceUnitClass", "- the class of the unit \"Trooper\", ",
                        [](CArmyList& l, const QString& text) {
                            l.ArmyUnits()->Add(entryOf(importedUnit(QStringLiteral("Trooper"), false, 0, text, QString())));
                        },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->HeldUnit()->UnitClass(); }),
    fitPlace<CArmyList>("UnitWeaponName", "- the name of the weapon ",
                        [](CArmyList& l, const QString& text) { l.ArmyUnits()->Add(entryOf(armedUnit(text, QStringLiteral("Rifle")))); },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->HeldUnit()->EqList()->Item(1)->Name(); }),
    fitPlace<CArmyList>("UnitWeaponClass", "- the class of the weapon \"Laser\" in the unit \"Trooper\", ",
                        [](CArmyList& l, const QString& text) { l.ArmyUnits()->Add(entryOf(armedUnit(QStringLiteral("Laser"), text))); },
                        [](const CArmyList& l) {
                            return l.ArmyUnits()->Item(1)->HeldUnit()->EqList()->Item(1)->HeldWeapon()->WeaponClass();
                        }),
    fitPlace<CArmyList>("SquadMemberName", "- the name of the unit ",
                        [](CArmyList& l, const QString& text) {
                            auto patrol = squad(QStringLiteral("Patrol"), QString());
                            patrol->Add(entryOf(unit(text, QString())));
                            l.ArmyUnits()->Add(entryOf(patrol));
                        },
                        [](const CArmyList& l) { return l.ArmyUnits()->Item(1)->HeldMultUnit()->Item(1)->Name(); }),
    fitPlace<CArmyList>("SquadMemberClass", "- the class of the unit \"Trooper\" in the squad \"Patrol\", ",
                        [](CArmyList& l, const QString& text) {
                            auto patrol = squad(QStringLiteral("Patrol"), QString());
                            patrol->Add(entryOf(importedUnit(QStringLiteral("Trooper"), false, 0, text, QString())));
                            l.ArmyUnits()->Add(entryOf(patrol));
                        },
                        [](const CArmyList& l) {
                            return l.ArmyUnits()->Item(1)->HeldMultUnit()->Item(1)->HeldUnit()->UnitClass();
                        }),
    fitPlace<CArmyRoster>("RosterEntryName", "- the name of the unit ",
                          [](CArmyRoster& r, const QString& text) { r.Add(entryOf(unit(text, QString()))); },
                          [](const CArmyRoster& r) { return r.ArmyUnits()->Item(1)->Name(); }),
    fitPlace<CArmyRoster>("RosterSquadName", "- the name of the squad ",
                          [](CArmyRoster& r, const QString& text) { r.Add(entryOf(squad(text, QString()))); },
                          [](const CArmyRoster& r) { return r.ArmyUnits()->Item(1)->Name(); }),
    fitPlace<CArmyRoster>("RosterEntrySubclass", "- the subclass of the unit \"Trooper\", ",
                          [](CArmyRoster& r, const QString& text) {
                              r.Add(entryOf(importedUnit(QStringLiteral("Trooper"), true, 2, QStringLiteral("Robot"), text)));
                          },
                          [](const CArmyRoster& r) { return r.ArmyUnits()->Item(1)->HeldUnit()->UnitSubclass(); }),
    // The file stores no members of a member squad, and no equipment of a
    // reference unit: nothing of them is fitted or listed.
    fitPlace<CArmyList>("MemberOfAMemberSquad", nullptr,
                        [](CArmyList& l, const QString& text) {
                            auto team = squad(QStringLiteral("Team"), QString());
                            team->Add(entryOf(unit(text, QString())));
                            auto patrol = squad(QStringLiteral("Patrol"), QString());
                            patrol->Add(entryOf(team));
                            l.ArmyUnits()->Add(entryOf(patrol));
                        },
                        [](const CArmyList& l) {
                            return l.ArmyUnits()->Item(1)->HeldMultUnit()->Item(1)->HeldMultUnit()->Item(1)->Name();
                        }),
    fitPlace<CArmyList>("EquipmentOfAReferenceMember", nullptr,
                        [](CArmyList& l, const QString& text) {
                            auto patrol = squad(QStringLiteral("Patrol"), QString());
                            patrol->Add(entryOf(armedUnit(text, QStringLiteral("Rifle"))));
                            l.ArmyUnits()->Add(entryOf(patrol));
                        },
                        [](const CArmyList& l) {
                            return l.ArmyUnits()->Item(1)->HeldMultUnit()->Item(1)->HeldUnit()->EqList()->Item(1)->Name();
                        }),
};

// The texts an import meets, what the file gives back of them, and the
// list's words for it: characters are counted as the user sees them.
struct ImportedText {
    const char* label;
    QString text;
    // Unchanged when null.
    std::optional<QString> fitted;
    const char* said;
};

const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");

const ImportedText kImportedTexts[] = {
    {"Long300", kLong300, kLong300.left(254), "300 characters long: shortened to 254 characters"},
    {"FacesAcrossTheCut", QString(253, u'd') + kFace, QString(253, u'd'), "254 characters long: shortened to 253 characters"},
    {"Faces128", kFace.repeated(128), kFace.repeated(127), "128 characters long: shortened to 127 characters"},
    {"Marker", QStringLiteral("'*not_found*'"), QString(), "\"'*not_found*'\", which the file would read as no "},
    // The cut falls on blanks the next read drops anyway: nothing is lost.
    {"CutOnBlanksInQuotes", QStringLiteral("\" ") + QString(253, u'd') + QStringLiteral(" \""), std::nullopt, nullptr},
    {"CutOnTrailingBlanksInQuotes", u'"' + QString(252, u'd') + QStringLiteral("   \""), std::nullopt, nullptr},
    {"Length254", QString(254, u'd'), std::nullopt, nullptr},
};

class FitPlaceTest : public ::testing::TestWithParam<std::tuple<FitPlace, ImportedText>> {};

TEST_P(FitPlaceTest, TheImportFitsOnlyTheTextsNoWindowEditsThatItsTargetStoresAndWouldLose)
{
    const auto& [place, text] = GetParam();
    QString after;
    const CImportedTexts fitted = place.fit(text.text, after);
    const bool fits = place.line && text.fitted && (!place.missingOnly || text.fitted->isEmpty());
    if (!fits) {
        EXPECT_TRUE(fitted.IsEmpty()) << fitted.Text().toStdString();
        EXPECT_EQ(after, text.text);
        return;
    }
    EXPECT_EQ(after, *text.fitted);
    ASSERT_EQ(fitted.Changes().size(), 1) << fitted.Text().toStdString();
    const QString line = lines(fitted).value(0);
    EXPECT_TRUE(line.startsWith(QString::fromUtf8(place.line))) << line.toStdString();
    EXPECT_TRUE(line.contains(QString::fromUtf8(text.said))) << line.toStdString();
    EXPECT_EQ(fitted.Changes()[0].imported, text.text);
    EXPECT_EQ(fitted.Changes()[0].now, *text.fitted);
}

INSTANTIATE_TEST_SUITE_P(Places, FitPlaceTest,
                         ::testing::Combine(::testing::ValuesIn(kFitPlaces), ::testing::ValuesIn(kImportedTexts)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

// A master of a type the program knows reads its class texts from its
// type, but a class that reads as missing leaves the whole file
// unreadable: the import empties it.
TEST(ImportedTexts, AKnownTypesClassThatReadsAsMissingIsEmptied)
{
    CArmyList list;
    list.ArmyUnits()->Add(entryOf(importedUnit(QStringLiteral("Trooper"), true, 1, QStringLiteral("*not_found*"), QString())));
    const CImportedTexts fitted = CImportedTexts::Fit(list);
    ASSERT_EQ(fitted.Changes().size(), 1);
    EXPECT_EQ(fitted.Changes()[0].field, QStringLiteral("class"));
    EXPECT_EQ(list.ArmyUnits()->Item(1)->HeldUnit()->UnitClass(), QString());
}

} // namespace
