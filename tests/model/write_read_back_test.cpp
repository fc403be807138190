// What the document writers write, the readers read back: a record whose
// required name or class the settings reader would take as missing, a
// master whose costs the reader could not recompute, two records of a keyed
// list whose names the reader would give back as one, or a file larger
// than the readers take in, is a failed save that keeps the old file.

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
#include "ListNames.h"
#include "ReadBackNamePairs.h"
#include "ReadSizeLimit.h"
#include "platform/SeqTextReader.h"
#include "records_test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

using records_test::readBytes;

std::shared_ptr<CGenUnit> entryOf(const std::shared_ptr<CUnit>& unit)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(unit);
    return entry;
}

std::shared_ptr<CGenUnit> entryOf(const std::shared_ptr<CMultUnit>& squad)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(squad);
    return entry;
}

template <typename Item>
std::shared_ptr<CEqItem> itemOf(const std::shared_ptr<Item>& item)
{
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(item);
    return entry;
}

std::shared_ptr<CUnit> unitNamed(const QString& name)
{
    auto unit = std::make_shared<CUnit>();
    unit->SetName(name);
    return unit;
}

// Class texts come only from the support tables or from files: a unit of
// the first edition brings its own.
std::shared_ptr<CUnit> importedUnit(const QString& unitClass, const QString& subclass)
{
    vb::SeqTextReader in;
    in.openText(QStringLiteral("1,2,\"\",0,\"Trooper\",\"\",0,\"%1\",\"%2\",10,6,2,1,6,0,0,0,0,0,0,0,0,0,"
                               "\"#P\",0,0,\"#EL\",0")
                    .arg(unitClass, subclass));
    auto unit = std::make_shared<CUnit>();
    if (!unit->ImportInfoV1(in, false))
        return nullptr;
    return unit;
}

std::shared_ptr<CWeapon> weapon(const QString& name, const QString& weaponClass)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName(name);
    weapon->SetWeaponClass(weaponClass);
    return weapon;
}

std::shared_ptr<CAccessory> accessory(const QString& name, const QString& accClass)
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(name);
    accessory->SetAccClass(accClass);
    return accessory;
}

// A document holding text in one required key of one record, saved and
// read as a whole.
struct Slot {
    const char* name;
    std::function<bool(const QString& file, const QString& text)> save;
    std::function<bool(const QString& file)> read;
};

template <typename Document>
Slot slot(const char* name, std::function<void(Document&, const QString&)> place)
{
    return {name,
            [place](const QString& file, const QString& text) {
                Document document;
                document.SetName(QStringLiteral("Document"));
                place(document, text);
                return document.WriteInfo(file);
            },
            [](const QString& file) { return Document().ReadInfo(file); }};
}

const Slot kSlots[] = {
    slot<CArmyList>("UnitName",
                    [](CArmyList& list, const QString& text) { list.ArmyUnits()->Add(entryOf(unitNamed(text))); }),
    slot<CArmyList>("UnitClass",
                    [](CArmyList& list, const QString& text) {
                        list.ArmyUnits()->Add(entryOf(importedUnit(text, QStringLiteral("Line"))));
                    }),
    slot<CArmyList>("UnitSubclass",
                    [](CArmyList& list, const QString& text) {
                        list.ArmyUnits()->Add(entryOf(importedUnit(QStringLiteral("Infantry"), text)));
                    }),
    slot<CArmyList>("SquadName",
                    [](CArmyList& list, const QString& text) {
                        auto squad = std::make_shared<CMultUnit>();
                        squad->SetName(text);
                        squad->Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
                        list.ArmyUnits()->Add(entryOf(squad));
                    }),
    slot<CArmyList>("SquadMemberName",
                    [](CArmyList& list, const QString& text) {
                        auto squad = std::make_shared<CMultUnit>();
                        squad->SetName(QStringLiteral("Patrol"));
                        squad->Add(entryOf(unitNamed(text)));
                        list.ArmyUnits()->Add(entryOf(squad));
                    }),
    slot<CArmyList>("UnitWeaponName",
                    [](CArmyList& list, const QString& text) {
                        auto unit = unitNamed(QStringLiteral("Trooper"));
                        unit->AddItem(itemOf(weapon(text, QStringLiteral("Rifle"))));
                        list.ArmyUnits()->Add(entryOf(unit));
                    }),
    slot<CArmyList>("UnitAccessoryClass",
                    [](CArmyList& list, const QString& text) {
                        auto unit = unitNamed(QStringLiteral("Trooper"));
                        unit->AddItem(itemOf(accessory(QStringLiteral("Scope"), text)));
                        list.ArmyUnits()->Add(entryOf(unit));
                    }),
    slot<CArmyRoster>("RosterEntryName",
                      [](CArmyRoster& roster, const QString& text) { roster.Add(entryOf(unitNamed(text))); }),
    slot<CArmyTables>("WeaponName",
                      [](CArmyTables& tables, const QString& text) {
                          tables.ArmyWeapons()->Add(itemOf(weapon(text, QStringLiteral("Rifle"))));
                      }),
    slot<CArmyTables>("WeaponClass",
                      [](CArmyTables& tables, const QString& text) {
                          tables.ArmyWeapons()->Add(itemOf(weapon(QStringLiteral("Laser"), text)));
                      }),
    slot<CArmyTables>("AccessoryName",
                      [](CArmyTables& tables, const QString& text) {
                          tables.ArmyAccessories()->Add(itemOf(accessory(text, QStringLiteral("Scope"))));
                      }),
    slot<CArmyTables>("AccessoryClass",
                      [](CArmyTables& tables, const QString& text) {
                          tables.ArmyAccessories()->Add(itemOf(accessory(QStringLiteral("Scope"), text)));
                      }),
};

class SaveFolderTest {
protected:
    QString file() const { return dir.filePath(QStringLiteral("document")); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir;
};

class RequiredTextTest : public SaveFolderTest, public ::testing::TestWithParam<Slot> {};

// Every required name and class of every record kind, at any depth and in
// every document: the marker fails the save and keeps the old file byte for
// byte; any other text is saved and read back.
TEST_P(RequiredTextTest, TheMissingKeyMarkerFailsTheSaveAndKeepsTheOldFile)
{
    const Slot& slot = GetParam();
    ASSERT_TRUE(slot.save(file(), QStringLiteral("Fine")));
    ASSERT_TRUE(slot.read(file()));
    const QByteArray old = readBytes(file());

    EXPECT_FALSE(slot.save(file(), QStringLiteral("*not_found*")));
    EXPECT_EQ(readBytes(file()), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("document")});

    EXPECT_TRUE(slot.save(file(), QStringLiteral("not *not_found*")));
    EXPECT_NE(readBytes(file()), old);
    EXPECT_TRUE(slot.read(file()));
}

INSTANTIATE_TEST_SUITE_P(Records, RequiredTextTest, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

// What makes a value read as missing is the reader's own rule: blanks and
// one pair of quotes around it are dropped, and a line break is written as
// a blank. Anything else that merely resembles the marker reads back.
TEST(RequiredTextForms, TheSaveFailsExactlyForValuesTheReaderTakesAsMissing)
{
    struct Case {
        const char* text;
        bool readable;
    };
    const Case cases[] = {
        {"*not_found*", false},     {"  *not_found*\t", false}, {"\"*not_found*\"", false},
        {"'*not_found*'", false},   {"*not_found*\r\n", false}, {"*NOT_FOUND*", true},
        {"x*not_found*", true},     {"\"*not_found*", true},    {"\"*not_found*'", true},
        {"*not_found* *not_found*", true},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("army.i2l"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        CArmyList list;
        list.ArmyUnits()->Add(entryOf(unitNamed(text)));
        ASSERT_EQ(list.WriteInfo(path), c.readable);
        if (!c.readable)
            continue;
        CArmyList again;
        ASSERT_TRUE(again.ReadInfo(path));
        ASSERT_EQ(again.ArmyUnits()->Count(), 1);
    }
}

// A first-edition record keeps the costs its file gave, but a document's
// reader recomputes a master's: one whose cost rule overflows is imported,
// and the save that would make the document unreadable fails and keeps the
// old file. A reference copy keeps its costs and saves.
TEST(MasterCosts, AMasterWhoseCostTheReaderCannotRecomputeFailsTheSave)
{
    struct Case {
        const char* what;
        const char* record;
        bool master;
    };
    const Case cases[] = {
        {"weapon", "\"#W\",1,2,\"\",0,\"Laser\",\"\",\"Energy\",3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,32767,\"#P\",5,5",
         true},
        {"accessory", "\"#I\",1,1,\"\",0,\"Scope\",\"\",\"Optics\",0,0,0,0,0,0,32767,\"#P\",5,5", true},
        {"weapon reference", "\"#W\",0,2,\"\",0,\"Laser\",\"\",\"Energy\",\"#P\",5,5", false},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tables.i2q"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::SeqTextReader in;
        in.openText(QString::fromLatin1(c.record));
        auto item = std::make_shared<CEqItem>();
        ASSERT_TRUE(item->ImportInfoV1(in));
        EXPECT_EQ(item->PointCost(), 5);

        CArmyTables tables;
        tables.ArmyWeapons()->Add(itemOf(weapon(QStringLiteral("Rifle"), QStringLiteral("Rifle"))));
        ASSERT_TRUE(tables.WriteInfo(path));
        const QByteArray old = readBytes(path);
        auto list = item->HeldWeapon() ? tables.ArmyWeapons() : tables.ArmyAccessories();
        list->Add(item);
        EXPECT_EQ(tables.WriteInfo(path), !c.master);
        if (c.master)
            EXPECT_EQ(readBytes(path), old);
        else
            EXPECT_TRUE(CArmyTables().ReadInfo(path));
    }
}

// The writers and the readers share one limit: a document of exactly the
// limit's size is written and read back; one byte less, and the reader
// refuses the file and the writer refuses to make it.
TEST(ReadLimit, WritersAndReadersAgreeOnTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("army.i2l"));
    CArmyList list;
    list.SetDescr(QString(3000, u'd'));
    list.ArmyUnits()->Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
    ASSERT_TRUE(list.WriteInfo(path));
    const qint64 size = readBytes(path).size();
    {
        const ReadSizeLimit limit(size);
        EXPECT_TRUE(list.WriteInfo(path));
        CArmyList again;
        EXPECT_TRUE(again.ReadInfo(path));
        EXPECT_EQ(again.Descr().size(), 254);
    }
    const ReadSizeLimit limit(size - 1);
    EXPECT_FALSE(CArmyList().ReadInfo(path));
    EXPECT_FALSE(list.WriteInfo(dir.filePath(QStringLiteral("other.i2l"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.i2l"))));
}

// A document holding two records of one kind, the one named first, the other
// second, beside a third that stays apart.
struct RecordKind {
    const char* label;
    // Saves the document; false when the save failed.
    std::function<bool(const QString& file, const QString& first, const QString& second)> save;
    // The names the document holds once read, or nothing when it does not
    // read.
    std::function<std::optional<QStringList>(const QString& file)> read;
};

std::shared_ptr<CMultUnit> squadNamed(const QString& name)
{
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(name);
    squad->Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
    return squad;
}

// The kind whose records stand in the list listOf gives of a Document: the
// one apart and the first made by makeFirst, the second by makeSecond.
template <typename Document, typename ListOf, typename MakeEntry, typename MakeSecond = MakeEntry>
RecordKind recordKind(const char* label, ListOf listOf, MakeEntry makeFirst, MakeSecond makeSecond)
{
    return {label,
            [=](const QString& file, const QString& first, const QString& second) {
                Document document;
                const auto list = listOf(document);
                EXPECT_NE(list->Add(makeFirst(QStringLiteral("Apart"))), 0);
                EXPECT_NE(list->Add(makeFirst(first)), 0);
                EXPECT_NE(list->Add(makeSecond(second)), 0);
                return document.WriteInfo(file);
            },
            [=](const QString& file) -> std::optional<QStringList> {
                Document document;
                if (!document.ReadInfo(file))
                    return std::nullopt;
                return namesOf(*listOf(document));
            }};
}

const auto kWeaponOf = [](const QString& name) { return itemOf(weapon(name, QStringLiteral("Rifle"))); };
const auto kAccessoryOf = [](const QString& name) { return itemOf(accessory(name, QStringLiteral("Scope"))); };
const auto kUnitOf = [](const QString& name) { return entryOf(unitNamed(name)); };
const auto kSquadOf = [](const QString& name) { return entryOf(squadNamed(name)); };
const auto kWeaponsOf = [](CArmyTables& tables) { return tables.ArmyWeapons(); };
const auto kAccessoriesOf = [](CArmyTables& tables) { return tables.ArmyAccessories(); };
const auto kUnitsOf = [](CArmyList& list) { return list.ArmyUnits(); };

const RecordKind kRecordKinds[] = {
    recordKind<CArmyTables>("Weapons", kWeaponsOf, kWeaponOf, kWeaponOf),
    recordKind<CArmyTables>("Accessories", kAccessoriesOf, kAccessoryOf, kAccessoryOf),
    recordKind<CArmyList>("Units", kUnitsOf, kUnitOf, kUnitOf),
    recordKind<CArmyList>("Squads", kUnitsOf, kSquadOf, kSquadOf),
    recordKind<CArmyList>("UnitAndSquad", kUnitsOf, kUnitOf, kSquadOf),
};

class ReadBackNamesTest : public SaveFolderTest,
                          public ::testing::TestWithParam<std::tuple<NamePair, RecordKind>> {};

// A keyed list whose two records would read back as one fails the save and
// keeps the old file byte for byte, with no temporary file left; two that the
// file keeps apart are saved and both come back, as the file gives them.
TEST_P(ReadBackNamesTest, TheSaveKeepsBothRecordsOrFailsAndKeepsTheOldFile)
{
    const auto& [pair, kind] = GetParam();
    ASSERT_TRUE(kind.save(file(), QStringLiteral("Old"), QStringLiteral("Older")));
    const QByteArray old = readBytes(file());

    EXPECT_EQ(kind.save(file(), pair.first, pair.second), !pair.readBackAsOne);
    if (pair.readBackAsOne) {
        EXPECT_EQ(readBytes(file()), old);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("document")});
        return;
    }
    const std::optional<QStringList> names = kind.read(file());
    ASSERT_TRUE(names);
    QStringList expected{QStringLiteral("Apart"), *MReadBack::AsRead(pair.first), *MReadBack::AsRead(pair.second)};
    EXPECT_EQ(QSet<QString>(names->begin(), names->end()), QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(names->size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ReadBackNamesTest,
                         ::testing::Combine(::testing::ValuesIn(ReadBackNamePairs()), ::testing::ValuesIn(kRecordKinds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_"
                                    + std::get<1>(info.param).label;
                         });

// Names that differ only in case are one key already: the list refuses the
// second record before anything is saved.
TEST(ReadBackNames, NamesThatDifferOnlyInCaseAreOneKeyInMemory)
{
    CArmyList list;
    EXPECT_NE(list.ArmyUnits()->Add(entryOf(unitNamed(QStringLiteral("Laser")))), 0);
    EXPECT_EQ(list.ArmyUnits()->Add(entryOf(unitNamed(QStringLiteral("LASER")))), 0);
    EXPECT_EQ(list.ArmyUnits()->Count(), 1);
}

// Only a keyed list drops a record it reads under a taken key: a roster's
// entries, and a squad's members, keep both.
TEST(ReadBackNames, UnkeyedListsKeepBothRecords)
{
    QTemporaryDir dir;
    const QString rosterPath = dir.filePath(QStringLiteral("army.i2r"));
    CArmyRoster roster;
    for (const QString& name : {QStringLiteral("Laser"), QStringLiteral("Laser ")})
        roster.Add(entryOf(unitNamed(name)));
    ASSERT_TRUE(roster.WriteInfo(rosterPath));
    CArmyRoster rosterRead;
    ASSERT_TRUE(rosterRead.ReadInfo(rosterPath));
    EXPECT_EQ(namesOf(*rosterRead.ArmyUnits()), QStringList({QStringLiteral("Laser"), QStringLiteral("Laser")}));

    const QString listPath = dir.filePath(QStringLiteral("army.i2l"));
    CArmyList list;
    auto squad = squadNamed(QStringLiteral("Patrol"));
    squad->Add(entryOf(unitNamed(QStringLiteral("Trooper "))));
    list.ArmyUnits()->Add(entryOf(squad));
    ASSERT_TRUE(list.WriteInfo(listPath));
    CArmyList listRead;
    ASSERT_TRUE(listRead.ReadInfo(listPath));
    ASSERT_EQ(listRead.ArmyUnits()->Count(), 1);
    EXPECT_EQ(listRead.ArmyUnits()->Item(1)->HeldMultUnit()->Count(), 2);
}

} // namespace
