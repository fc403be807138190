// What a first-edition import fits of the texts it brought in: the
// equipment tables' own name and description and every description, at any
// depth, that the file would give back cut or as missing; each change is
// listed. Names and classes stay as imported: their save says which to mend.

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

#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
