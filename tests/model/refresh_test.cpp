#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CRefreshGuard.h"
#include "CSuppTables.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "LimitOverride.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QList<QByteArray> kPlainTable = {
    R"("#IV_VER",2,2)", "0,0,0",
    R"("#CU",1)", R"("Infantry")",
    R"("#CW",3)", R"("Rifle")", R"("Machine Gun")", R"("Siege Gun")",
    R"("#CA",1)", R"("Scope")",
    R"("#CUW",0)",
    R"("#CUA",0)",
    R"("#CWBaP",3)", R"("Rifle","5")", R"("Machine Gun","7.5")", R"("Siege Gun","40000")",
    R"("#CWRan",0)",
    R"("#CWPen",0)",
};

QString lines(const QStringList& texts)
{
    QString out;
    for (const QString& text : texts)
        out += QStringLiteral("\r\n") + text;
    return out;
}

// The process-wide documents after a start-up load, with helpers that fill
// them with masters and reference copies.
class RefreshTest : public ::testing::Test {
protected:
    void SetUp() override { load(true); }
    void TearDown() override { MGlobal::Reset(); }

    void load(bool withSuppData)
    {
        MGlobal::Reset();
        QFile::remove(folder.filePath(QStringLiteral("SuppData.ivx")));
        if (withSuppData) {
            ASSERT_TRUE(writeSuppData(folder.filePath(QStringLiteral("SuppData.ivx")), kPlainTable));
        }
        MGlobal::LoadDataFiles();
        ASSERT_EQ(MGlobal::GetSuppTables() != nullptr, withSuppData);
        messages.clear();
    }

    static CEqList& weapons() { return *MGlobal::GetArmyTables()->ArmyWeapons(); }
    static CEqList& accessories() { return *MGlobal::GetArmyTables()->ArmyAccessories(); }
    static CUnitList& armyUnits() { return *MGlobal::GetArmyList()->ArmyUnits(); }
    static CUnitList& roster() { return *MGlobal::GetArmyRoster()->ArmyUnits(); }

    static std::shared_ptr<CWeapon> newWeapon(const QString& name, const QString& weaponClass, double baseCost)
    {
        auto weapon = std::make_shared<CWeapon>();
        weapon->SetName(name);
        weapon->SetWeaponClass(weaponClass);
        weapon->SetPenMultiplier(1.0f); // the cost is then the base cost
        weapon->SetBaseCost(baseCost);
        return weapon;
    }
    static std::shared_ptr<CAccessory> newAccessory(const QString& name, double pointCost)
    {
        auto accessory = std::make_shared<CAccessory>();
        accessory->SetName(name);
        accessory->SetPointCost(pointCost);
        return accessory;
    }
    template <class Item>
    static std::shared_ptr<CEqItem> entryOf(const std::shared_ptr<Item>& item, bool fullInfo = true)
    {
        auto entry = std::make_shared<CEqItem>();
        entry->SetItem(item);
        entry->SetFullInfo(fullInfo);
        return entry;
    }
    template <class Item>
    static std::shared_ptr<CEqItem> add(CEqList& list, const std::shared_ptr<Item>& item, bool fullInfo = true)
    {
        auto entry = entryOf(item, fullInfo);
        EXPECT_GT(list.Add(entry), 0);
        return entry;
    }

    static std::shared_ptr<CGenUnit> newUnit(const QString& name)
    {
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::BasicUnit);
        entry->SetName(name);
        return entry;
    }
    static std::shared_ptr<CGenUnit> addUnit(const QString& name)
    {
        auto entry = newUnit(name);
        EXPECT_GT(armyUnits().Add(entry), 0);
        return entry;
    }
    // A roster entry copied from an army-list entry, as the Army Composer
    // makes it.
    static std::shared_ptr<CGenUnit> addToRoster(const CGenUnit& master, int16_t quantity)
    {
        auto copy = master.Clone();
        EXPECT_GT(MGlobal::GetArmyRoster()->Add(copy), 0);
        copy->SetQuantity(quantity);
        return copy;
    }

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
};

// --- the roster --------------------------------------------------------

TEST_F(RefreshTest, RosterCopiesTakeTheMastersDataAndCostsForTheirOwnQuantities)
{
    const auto master = addUnit(QStringLiteral("Trooper"));
    const auto two = addToRoster(*master, 2);
    const auto five = addToRoster(*master, 5);
    master->HeldUnit()->SetStatValue(CUnit::SS, 3);
    master->SetDescr(QStringLiteral("Veterans"));
    ASSERT_NE(two->HeldUnit()->StatValue(CUnit::SS), 3);

    EXPECT_EQ(MGlobal::RefreshRosterUnits(), QString());

    for (const auto& [copy, quantity] : {std::pair{two, 2}, std::pair{five, 5}}) {
        SCOPED_TRACE(quantity);
        EXPECT_EQ(copy->Quantity(), quantity);
        EXPECT_FALSE(copy->FullInfo());
        EXPECT_EQ(copy->HeldUnit()->StatValue(CUnit::SS), 3);
        EXPECT_EQ(copy->Descr(), QStringLiteral("Veterans"));
        EXPECT_DOUBLE_EQ(copy->PointCost(), quantity * master->PointCost());
        EXPECT_DOUBLE_EQ(copy->EquippedPointCost(), quantity * master->EquippedPointCost());
    }
    EXPECT_EQ(roster().Item(1), two); // refreshed in place
    EXPECT_DOUBLE_EQ(MGlobal::GetArmyRoster()->PointCost(), 7 * master->EquippedPointCost());
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyRosterKind));
}

TEST_F(RefreshTest, RosterEntriesWithoutMasterAreListedByTheirOwnNameAndKeptAsTheyAre)
{
    const auto master = addUnit(QStringLiteral("Trooper"));
    const auto ghost = addToRoster(*newUnit(QStringLiteral("Ghost")), 1);
    const auto otherCase = addToRoster(*master, 1);
    otherCase->SetName(QStringLiteral("TROOPER"));
    const auto renamed = addToRoster(*master, 2);
    const auto asMaster = addToRoster(*master, 1);
    asMaster->SetFullInfo(true);
    master->HeldUnit()->SetStatValue(CUnit::SS, 3);
    renamed->SetName(QStringLiteral("Wraith")); // its master bore that name once
    const double ghostCost = ghost->EquippedPointCost();

    EXPECT_EQ(MGlobal::RefreshRosterUnits(), lines({QStringLiteral("Ghost"), QStringLiteral("Wraith")}));

    EXPECT_EQ(ghost->Name(), QStringLiteral("Ghost"));
    EXPECT_DOUBLE_EQ(ghost->EquippedPointCost(), ghostCost);
    EXPECT_NE(renamed->HeldUnit()->StatValue(CUnit::SS), 3);
    EXPECT_EQ(renamed->Quantity(), 2);
    // Names are matched without regard to case.
    EXPECT_EQ(otherCase->Name(), QStringLiteral("Trooper"));
    EXPECT_EQ(otherCase->HeldUnit()->StatValue(CUnit::SS), 3);
    // A master record in the roster is left alone.
    EXPECT_NE(asMaster->HeldUnit()->StatValue(CUnit::SS), 3);
    EXPECT_TRUE(asMaster->FullInfo());
}

TEST_F(RefreshTest, RosterSquadsKeepTheirQuantity)
{
    const auto trooper = addUnit(QStringLiteral("Trooper"));
    auto squad = std::make_shared<CGenUnit>();
    squad->NewUnit(CGenUnit::Squad);
    squad->SetName(QStringLiteral("Patrol"));
    squad->HeldMultUnit()->Add(trooper->Clone());
    ASSERT_GT(armyUnits().Add(squad), 0);
    const auto copy = addToRoster(*squad, 4);
    squad->HeldMultUnit()->Add(trooper->Clone()); // the master squad grows

    EXPECT_EQ(MGlobal::RefreshRosterUnits(), QString());
    EXPECT_EQ(copy->HeldMultUnit()->Count(), 2);
    EXPECT_EQ(copy->Quantity(), 4);
    EXPECT_FALSE(copy->FullInfo());
    EXPECT_DOUBLE_EQ(copy->EquippedPointCost(), 4 * squad->EquippedPointCost());
}

// --- the army list -------------------------------------------------------

TEST_F(RefreshTest, ArmyListRefreshesUnitEquipmentThenSquadMembers)
{
    const auto rifle = add(weapons(), newWeapon(QStringLiteral("Rifle"), QStringLiteral("Rifle"), 5));
    const auto pistol = add(weapons(), newWeapon(QStringLiteral("Pistol"), QStringLiteral("Rifle"), 2));
    const auto scope = add(accessories(), newAccessory(QStringLiteral("Scope"), 3));

    // "Assault" sorts before "Zed": the order of the lines is not list order.
    const auto zedEntry = addUnit(QStringLiteral("Zed"));
    const auto zed = zedEntry->HeldUnit();
    ASSERT_TRUE(zed->AddItem(rifle->Clone()));
    ASSERT_TRUE(zed->AddItem(entryOf(newWeapon(QStringLiteral("Laser"), QStringLiteral("Rifle"), 9))));
    ASSERT_TRUE(zed->AddItem(scope->Clone()));
    ASSERT_TRUE(zed->AddItem(entryOf(newAccessory(QStringLiteral("Medkit"), 1))));
    const auto ownPistol = pistol->Clone();
    ASSERT_TRUE(zed->AddItem(ownPistol));
    ownPistol->SetFullInfo(true); // a master record inside the unit

    auto squadEntry = std::make_shared<CGenUnit>();
    squadEntry->NewUnit(CGenUnit::Squad);
    squadEntry->SetName(QStringLiteral("Assault"));
    const auto squad = squadEntry->HeldMultUnit();
    const auto zeds = squad->Add(zedEntry->Clone());
    zeds->SetQuantity(3);
    const auto ghost = squad->Add(newUnit(QStringLiteral("Ghost")));
    ASSERT_GT(armyUnits().Add(squadEntry), 0);

    // The masters change after they were copied.
    const double zedBefore = zed->EquippedPointCost();
    rifle->HeldWeapon()->SetBaseCost(7);
    rifle->SetDescr(QStringLiteral("Updated"));
    scope->HeldAccessory()->SetPointCost(4);
    pistol->HeldWeapon()->SetBaseCost(20);

    EXPECT_EQ(MGlobal::RefreshArmyListRefs(), lines({
                                                  QStringLiteral("UNIT: Zed, WEAPON: Laser"),
                                                  QStringLiteral("UNIT: Zed, ACCESSORY: Medkit"),
                                                  QStringLiteral("UNIT: Ghost"),
                                              }));

    const CEqList& equipment = *zed->EqList();
    EXPECT_EQ(equipment.Item(1)->Descr(), QStringLiteral("Updated"));
    EXPECT_DOUBLE_EQ(equipment.Item(1)->PointCost(), 7);
    EXPECT_FALSE(equipment.Item(1)->FullInfo());
    EXPECT_NE(equipment.Item(1), rifle); // a copy, not the master itself
    EXPECT_DOUBLE_EQ(equipment.Item(2)->PointCost(), 9);
    EXPECT_DOUBLE_EQ(equipment.Item(3)->PointCost(), 4);
    EXPECT_FALSE(equipment.Item(3)->FullInfo());
    EXPECT_EQ(equipment.Item(5), ownPistol);
    EXPECT_DOUBLE_EQ(ownPistol->PointCost(), 2);
    EXPECT_TRUE(ownPistol->FullInfo());
    // The unit recomputed: the rifle and the scope each cost more.
    EXPECT_DOUBLE_EQ(zed->EquippedPointCost(), zedBefore + 2 + 1);

    // Members copy the refreshed unit and keep their quantity.
    EXPECT_EQ(zeds->Quantity(), 3);
    EXPECT_FALSE(zeds->FullInfo());
    EXPECT_DOUBLE_EQ(zeds->EquippedPointCost(), 3 * zed->EquippedPointCost());
    EXPECT_EQ(ghost->Name(), QStringLiteral("Ghost"));
    EXPECT_DOUBLE_EQ(squad->EquippedPointCost(), zeds->EquippedPointCost() + ghost->EquippedPointCost());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(RefreshTest, ArmyListWithEveryReferencePresentGivesTheEmptyText)
{
    const auto rifle = add(weapons(), newWeapon(QStringLiteral("Rifle"), QStringLiteral("Rifle"), 5));
    const auto trooper = addUnit(QStringLiteral("Trooper"));
    ASSERT_TRUE(trooper->HeldUnit()->AddItem(rifle->Clone()));
    EXPECT_EQ(MGlobal::RefreshArmyListRefs(), QString());
    EXPECT_EQ(MGlobal::RefreshRosterUnits(), QString());
}

// Entries of the army list are refreshed by their kind alone: a unit or squad
// that is itself a reference copy still has its references brought up to date.
TEST_F(RefreshTest, ArmyListRefreshesReferencesInsideEntriesThatAreNotMasters)
{
    const auto rifle = add(weapons(), newWeapon(QStringLiteral("Rifle"), QStringLiteral("Rifle"), 5));
    const auto trooper = addUnit(QStringLiteral("Trooper"));
    ASSERT_TRUE(trooper->HeldUnit()->AddItem(rifle->Clone()));
    trooper->SetFullInfo(false);

    auto squadEntry = std::make_shared<CGenUnit>();
    squadEntry->NewUnit(CGenUnit::Squad);
    squadEntry->SetName(QStringLiteral("Patrol"));
    const auto member = squadEntry->HeldMultUnit()->Add(addUnit(QStringLiteral("Scout"))->Clone());
    ASSERT_GT(armyUnits().Add(squadEntry), 0);
    squadEntry->SetFullInfo(false);

    rifle->SetDescr(QStringLiteral("Updated"));
    armyUnits().Item(QStringLiteral("SCOUT"))->SetDescr(QStringLiteral("Renewed"));

    EXPECT_EQ(MGlobal::RefreshArmyListRefs(), QString());
    EXPECT_EQ(trooper->HeldUnit()->EqList()->Item(1)->Descr(), QStringLiteral("Updated"));
    EXPECT_EQ(member->Descr(), QStringLiteral("Renewed"));
}

// The cost update after a start-up load: roster entries read in short form
// (a squad without its members) become full copies of their masters, costed
// for the quantity each was saved with.
TEST_F(RefreshTest, RosterReadFromItsFileIsRefreshedFromTheArmyListReadFromItsFile)
{
    const auto trooper = addUnit(QStringLiteral("Trooper"));
    auto squad = std::make_shared<CGenUnit>();
    squad->NewUnit(CGenUnit::Squad);
    squad->SetName(QStringLiteral("Patrol"));
    squad->HeldMultUnit()->Add(trooper->Clone())->SetQuantity(3);
    ASSERT_GT(armyUnits().Add(squad), 0);
    addToRoster(*squad, 2);
    addToRoster(*trooper, 4);

    const QString listFile = folder.filePath(QStringLiteral("army.i2l"));
    const QString rosterFile = folder.filePath(QStringLiteral("army.i2r"));
    ASSERT_TRUE(MGlobal::GetArmyList()->WriteInfo(listFile));
    ASSERT_TRUE(MGlobal::GetArmyRoster()->WriteInfo(rosterFile));
    ASSERT_TRUE(MGlobal::GetArmyList()->ReadInfo(listFile));
    ASSERT_TRUE(MGlobal::GetArmyRoster()->ReadInfo(rosterFile));
    ASSERT_EQ(roster().Item(1)->HeldMultUnit()->Count(), 0);

    // The master unit gets better after the files were saved.
    armyUnits().Item(QStringLiteral("TROOPER"))->HeldUnit()->SetStatValue(CUnit::SS, 3);
    EXPECT_EQ(MGlobal::RefreshArmyListRefs(), QString());
    EXPECT_EQ(MGlobal::RefreshRosterUnits(), QString());

    const double trooperCost = armyUnits().Item(QStringLiteral("TROOPER"))->EquippedPointCost();
    const auto patrolCopy = roster().Item(1);
    EXPECT_EQ(patrolCopy->HeldMultUnit()->Count(), 1);
    EXPECT_EQ(patrolCopy->Quantity(), 2);
    EXPECT_FALSE(patrolCopy->FullInfo());
    EXPECT_DOUBLE_EQ(patrolCopy->EquippedPointCost(), 2 * 3 * trooperCost);
    EXPECT_EQ(roster().Item(2)->Quantity(), 4);
    EXPECT_DOUBLE_EQ(roster().Item(2)->EquippedPointCost(), 4 * trooperCost);
    EXPECT_DOUBLE_EQ(MGlobal::GetArmyRoster()->PointCost(), 10 * trooperCost);
}

// A copy keeps the key its file gives back, cut to what the file keeps: the
// key of 200 "ß" is "SS" 200 times, 400 characters, longer than the name.
// What the refresh looks up by a copy does not change with it: the same
// masters give the same costs before and after a save and reload.
TEST_F(RefreshTest, CopiesWhoseKeyIsLongerThanTheirNameFindTheSameMastersAfterASaveAndReload)
{
    const QString sharp(200, QChar(0x00DF));
    const auto weapon = add(weapons(), newWeapon(sharp, QStringLiteral("Rifle"), 5));
    const auto unit = addUnit(sharp);
    ASSERT_EQ(unit->Key(), QStringLiteral("SS").repeated(200));
    ASSERT_TRUE(unit->HeldUnit()->AddItem(weapon->Clone()));
    auto squad = std::make_shared<CGenUnit>();
    squad->NewUnit(CGenUnit::Squad);
    squad->SetName(QStringLiteral("Patrol"));
    squad->HeldMultUnit()->Add(unit->Clone())->SetQuantity(3);
    ASSERT_GT(armyUnits().Add(squad), 0);
    addToRoster(*unit, 2);
    addToRoster(*squad, 4);
    // The masters change after they were copied: a refresh that finds them
    // changes the costs of every copy.
    weapon->HeldWeapon()->SetBaseCost(9);
    unit->HeldUnit()->SetStatValue(CUnit::SS, 3);

    const QString tablesFile = folder.filePath(QStringLiteral("tables.i2q"));
    const QString listFile = folder.filePath(QStringLiteral("army.i2l"));
    const QString rosterFile = folder.filePath(QStringLiteral("army.i2r"));
    ASSERT_TRUE(MGlobal::GetArmyTables()->WriteInfo(tablesFile));
    ASSERT_TRUE(MGlobal::GetArmyList()->WriteInfo(listFile));
    ASSERT_TRUE(MGlobal::GetArmyRoster()->WriteInfo(rosterFile));

    // What the refreshes did not find, the long name shortened, and the
    // costs of every copy after them.
    const auto refreshed = [&] {
        const QString notFound = MGlobal::RefreshArmyListRefs() + MGlobal::RefreshRosterUnits();
        const auto master = armyUnits().Item(sharp.toUpper());
        const auto member = armyUnits().Item(QStringLiteral("PATROL"))->HeldMultUnit()->Units()->Item(1);
        QStringList costs;
        for (const double cost : {master->HeldUnit()->EqList()->Item(1)->PointCost(), master->EquippedPointCost(),
                                  member->EquippedPointCost(), roster().Item(1)->EquippedPointCost(),
                                  roster().Item(2)->EquippedPointCost()})
            costs << QString::number(cost);
        return std::pair{QString(notFound).replace(sharp, QStringLiteral("<200 ß>")).toStdString(),
                         costs.join(u' ').toStdString()};
    };
    const auto [notFoundInMemory, costsInMemory] = refreshed();
    EXPECT_EQ(notFoundInMemory, "") << "every master is found";

    ASSERT_TRUE(MGlobal::GetArmyTables()->ReadInfo(tablesFile));
    ASSERT_TRUE(MGlobal::GetArmyList()->ReadInfo(listFile));
    ASSERT_TRUE(MGlobal::GetArmyRoster()->ReadInfo(rosterFile));
    ASSERT_EQ(roster().Item(1)->Key(), QString(254, u'S')) << "the copy's key comes back cut";
    const auto [notFoundRead, costsRead] = refreshed();
    EXPECT_EQ(notFoundRead, notFoundInMemory);
    EXPECT_EQ(costsRead, costsInMemory);
}

// --- the equipment tables ------------------------------------------------

TEST_F(RefreshTest, RecalcTakesBaseCostsAfreshAndChangesNothingElse)
{
    const auto rifle = add(weapons(), newWeapon(QStringLiteral("Rifle"), QStringLiteral("rifle"), 1));
    rifle->SetDescr(QStringLiteral("Standard issue"));
    rifle->HeldWeapon()->SetPen(3);
    const auto mg = add(weapons(), newWeapon(QStringLiteral("Machine Gun"), QStringLiteral("Machine Gun"), 0));
    const auto scope = add(accessories(), newAccessory(QStringLiteral("Scope"), 3));

    EXPECT_EQ(MGlobal::RecalcEquipmentTables(), QString());

    EXPECT_DOUBLE_EQ(rifle->HeldWeapon()->BaseCost(), 5);
    EXPECT_DOUBLE_EQ(rifle->PointCost(), 5);
    EXPECT_EQ(rifle->Descr(), QStringLiteral("Standard issue"));
    EXPECT_EQ(rifle->HeldWeapon()->Pen(), 3);
    EXPECT_DOUBLE_EQ(mg->HeldWeapon()->BaseCost(), 8); // 7.5, halves to even
    EXPECT_DOUBLE_EQ(scope->PointCost(), 3);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::EquipmentKind));
}

TEST_F(RefreshTest, RecalcListsEntriesThatAreNotMastersAccessoriesFirst)
{
    add(accessories(), newAccessory(QStringLiteral("Old Scope"), 2), false);
    add(accessories(), newWeapon(QStringLiteral("Knife"), QStringLiteral("Rifle"), 1), false);
    const auto oldGun = add(weapons(), newWeapon(QStringLiteral("Old Gun"), QStringLiteral("Rifle"), 1), false);
    add(weapons(), newAccessory(QStringLiteral("Shield"), 1), false);
    add(weapons(), newWeapon(QStringLiteral("Rifle"), QStringLiteral("Rifle"), 1));

    EXPECT_EQ(MGlobal::RecalcEquipmentTables(), lines({
                                                    QStringLiteral("ITEM: Knife"),
                                                    QStringLiteral("ACCESSORY: Old Scope"),
                                                    QStringLiteral("WEAPON: Old Gun"),
                                                    QStringLiteral("ITEM: Shield"),
                                                }));
    EXPECT_DOUBLE_EQ(oldGun->HeldWeapon()->BaseCost(), 1);
}

// A base cost that cannot be looked up is never stored as a cost of -1: the
// weapon keeps its own, is costed from it and is named in the result.
TEST_F(RefreshTest, RecalcKeepsBaseCostsItCannotLookUp)
{
    const auto blaster = add(weapons(), newWeapon(QStringLiteral("Blaster"), QStringLiteral("Laser"), 4));
    const auto rifle = add(weapons(), newWeapon(QStringLiteral("Rifle"), QStringLiteral("Rifle"), 1));
    const auto trebuchet = add(weapons(), newWeapon(QStringLiteral("Trebuchet"), QStringLiteral("Siege Gun"), 12));

    EXPECT_EQ(MGlobal::RecalcEquipmentTables(),
              lines({QStringLiteral("WEAPON: Blaster"), QStringLiteral("WEAPON: Trebuchet")}));

    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Invalid Weapon Class: \"Laser\"."),
                                             QStringLiteral("Invalid Weapon Class: \"Siege Gun\".")}));
    EXPECT_DOUBLE_EQ(blaster->HeldWeapon()->BaseCost(), 4);
    EXPECT_DOUBLE_EQ(blaster->PointCost(), 4);
    EXPECT_DOUBLE_EQ(trebuchet->HeldWeapon()->BaseCost(), 12);
    EXPECT_DOUBLE_EQ(rifle->HeldWeapon()->BaseCost(), 5);
}

TEST_F(RefreshTest, RecalcWithoutSupportTablesKeepsEveryBaseCostAndNamesEachWeapon)
{
    load(false);
    const auto rifle = add(weapons(), newWeapon(QStringLiteral("Rifle"), QStringLiteral("Rifle"), 1));
    const auto mg = add(weapons(), newWeapon(QStringLiteral("Machine Gun"), QStringLiteral("Machine Gun"), 2));
    add(weapons(), newWeapon(QStringLiteral("Old Gun"), QStringLiteral("Rifle"), 1), false);
    add(accessories(), newAccessory(QStringLiteral("Scope"), 3));

    EXPECT_EQ(MGlobal::RecalcEquipmentTables(), lines({
                                                    QStringLiteral("WEAPON: Machine Gun"),
                                                    QStringLiteral("WEAPON: Old Gun"),
                                                    QStringLiteral("WEAPON: Rifle"),
                                                }));
    EXPECT_DOUBLE_EQ(rifle->HeldWeapon()->BaseCost(), 1);
    EXPECT_DOUBLE_EQ(mg->PointCost(), 2);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// --- squads that contain themselves ----------------------------------------

// Every unit and squad held in the list, members of members included.
int objectsIn(const CUnitList& list)
{
    int count = 0;
    for (const auto& entry : list) {
        ++count;
        if (const auto squad = entry->HeldMultUnit())
            count += objectsIn(*squad->Units());
    }
    return count;
}

// A squad of the army list whose members stand for the entries named, as
// reference copies not yet refreshed.
std::shared_ptr<CGenUnit> addSquad(const QString& name, const QStringList& members)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::Squad);
    entry->SetName(name);
    for (const QString& member : members) {
        auto reference = std::make_shared<CGenUnit>();
        reference->NewUnit(CGenUnit::Squad);
        reference->SetName(member);
        entry->HeldMultUnit()->Add(reference);
    }
    EXPECT_GT(MGlobal::GetArmyList()->ArmyUnits()->Add(entry), 0);
    return entry;
}

// A squad named name nesting master squads levels deep around one unit.
std::shared_ptr<CGenUnit> nestedSquad(const QString& name, int levels)
{
    auto inner = std::make_shared<CGenUnit>();
    inner->NewUnit(CGenUnit::BasicUnit);
    inner->SetName(QStringLiteral("Guard"));
    for (int level = 1; level <= levels; ++level) {
        auto outer = std::make_shared<CGenUnit>();
        outer->NewUnit(CGenUnit::Squad);
        outer->SetName(level == levels ? name : QStringLiteral("Level %1").arg(level));
        outer->HeldMultUnit()->Add(inner);
        inner->SetFullInfo(true); // a master written inside its squad
        inner = outer;
    }
    return inner;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An army list of one squad "A" whose two members are reference copies of
// "A" itself, read from its file, or imported from the first edition before
// the import's refresh: each refresh copied the whole squad into each
// member, doubling the list every time.
TEST_F(RefreshTest, ASquadWhoseMembersStandForItselfKeepsItsSizeOverEveryRefresh)
{
    const QString secondEdition = QStringLiteral(VELDMARK_TEST_DATA_DIR "/self_containing_squad.i2l");
    const QString firstEdition = folder.filePath(QStringLiteral("circle.ivl"));
    QFile v1(firstEdition);
    ASSERT_TRUE(v1.open(QIODevice::WriteOnly));
    v1.write("\"#IV_VER\",1,5\r\n\"#ARMYLIST\"\r\n0,0,0\r\n\"Circ\",\"\",\"\"\r\n\"#UL\",1\r\n"
             "\"#MU\",1,1,\"\",0\r\n\"A\",\"\",0,0,2\r\n"
             "\"#MU\",0,1,\"\",0\r\n\"A\",\"\",0,0,0\r\n"
             "\"#MU\",0,1,\"\",0\r\n\"A\",\"\",0,0,0\r\n");
    v1.close();
    struct Load {
        const char* how;
        std::function<bool()> load;
        // The 504 bytes the list was read from.
        QByteArray writes;
    };
    const std::vector<Load> loads = {
        {"read", [&] { return MGlobal::GetArmyList()->ReadInfo(secondEdition); }, fileBytes(secondEdition)},
        {"imported", [&] { return MGlobal::GetArmyList()->ImportInfoV1(firstEdition); }, {}},
    };
    ASSERT_EQ(loads[0].writes.size(), 504);
    const QString written = folder.filePath(QStringLiteral("written.i2l"));
    for (const auto& [how, loadList, writes] : loads) {
        SCOPED_TRACE(how);
        load(true);
        ASSERT_TRUE(loadList());
        addToRoster(*armyUnits().Item(1), 2);
        ASSERT_EQ(objectsIn(armyUnits()), 3);

        QByteArray first;
        for (int refresh = 1; refresh <= 30; ++refresh) {
            SCOPED_TRACE(refresh);
            // Each member is named once per refresh.
            ASSERT_EQ(MGlobal::RefreshArmyListRefs(), lines({QStringLiteral("UNIT: A"), QStringLiteral("UNIT: A")}));
            ASSERT_EQ(MGlobal::RefreshRosterUnits(), QString());
            ASSERT_EQ(objectsIn(armyUnits()), 3);
            ASSERT_EQ(objectsIn(roster()), 3);
            ASSERT_TRUE(MGlobal::GetArmyList()->WriteInfo(written));
            if (refresh == 1)
                first = fileBytes(written);
            ASSERT_EQ(fileBytes(written), first);
        }
        EXPECT_EQ(roster().Item(1)->Quantity(), 2);
        if (!writes.isEmpty()) {
            EXPECT_EQ(first, writes);
        }
    }
}

// A member is left as it is when its master contains, through the members'
// names, the squad it stands in; all other members are refreshed.
TEST_F(RefreshTest, MembersOnARingOfSquadsAreListedAndTheRestRefreshed)
{
    struct Squad {
        const char* name;
        QStringList members;
    };
    struct Case {
        const char* what;
        std::vector<Squad> squads;
        QStringList expected;
        // A member that takes a copy of its master: squad, position.
        std::vector<std::pair<const char*, int>> copied;
    };
    const std::vector<Case> cases = {
        {"in itself", {{"A", {"A"}}}, {"UNIT: A"}, {}},
        {"two in each other", {{"A", {"B"}}, {"B", {"A"}}}, {"UNIT: B", "UNIT: A"}, {}},
        {"a ring of three, named in another case",
         {{"A", {"b"}}, {"B", {"C"}}, {"C", {"a"}}},
         {"UNIT: b", "UNIT: C", "UNIT: a"},
         {}},
        {"a ring beside single units",
         {{"A", {"Trooper", "B"}}, {"B", {"A", "Trooper"}}},
         {"UNIT: B", "UNIT: A"},
         {{"A", 1}, {"B", 2}}},
        {"a ring reached from outside it",
         {{"A", {"B"}}, {"B", {"A"}}, {"X", {"A", "Trooper"}}},
         {"UNIT: B", "UNIT: A"},
         {{"X", 1}, {"X", 2}}},
        {"a chain without a ring", {{"A", {"B"}}, {"B", {"C"}}, {"C", {"Trooper"}}}, {}, {{"A", 1}, {"B", 1}, {"C", 1}}},
        {"two rings sharing a squad",
         {{"A", {"B", "C"}}, {"B", {"A"}}, {"C", {"A"}}},
         {"UNIT: B", "UNIT: C", "UNIT: A", "UNIT: A"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(true);
        addUnit(QStringLiteral("Trooper"))->SetDescr(QStringLiteral("Master"));
        for (const Squad& squad : c.squads)
            addSquad(QString::fromLatin1(squad.name), squad.members);

        int size = 0;
        for (int refresh = 1; refresh <= 30; ++refresh) {
            SCOPED_TRACE(refresh);
            ASSERT_EQ(MGlobal::RefreshArmyListRefs(), lines(c.expected));
            if (refresh == 2)
                size = objectsIn(armyUnits());
            if (refresh > 2) {
                ASSERT_EQ(objectsIn(armyUnits()), size) << "a refresh grows nothing once all is copied";
            }
        }
        int copies = 0;
        for (const auto& entry : armyUnits()) {
            const auto squad = entry->HeldMultUnit();
            if (!squad)
                continue;
            for (int position = 1; position <= squad->Count(); ++position) {
                const auto member = squad->Item(position);
                const bool copied = std::any_of(c.copied.begin(), c.copied.end(), [&](const auto& place) {
                    return entry->Name() == QLatin1String(place.first) && position == place.second;
                });
                SCOPED_TRACE(entry->Name().toStdString() + " " + std::to_string(position));
                // A copy takes its master's kind and data; a member left
                // as it is stays the squad it was made.
                const auto master = armyUnits().Item(member->Name());
                EXPECT_EQ(member->GenUnitClass() == master->GenUnitClass()
                              && (master->HeldMultUnit() ? member->HeldMultUnit()->Count() > 0
                                                         : member->Descr() == QStringLiteral("Master")),
                          copied);
                EXPECT_FALSE(member->FullInfo());
                copies += copied;
            }
        }
        EXPECT_EQ(copies, int(c.copied.size()));
    }
}

// The refresh copies no squad into a member that would then nest squads
// deeper than a document holds: every copy, cost and report walks them.
TEST_F(RefreshTest, AMemberWhoseCopyWouldNestBeyondTheCapIsListed)
{
    for (const auto& [levels, copied] : {std::pair{CMultUnit::MaxNesting - 1, true},
                                         std::pair{CMultUnit::MaxNesting, false}}) {
        SCOPED_TRACE(levels);
        load(true);
        ASSERT_GT(armyUnits().Add(nestedSquad(QStringLiteral("Deep"), levels)), 0);
        const auto outer = addSquad(QStringLiteral("Outer"), {QStringLiteral("Deep")});

        EXPECT_EQ(MGlobal::RefreshArmyListRefs(), copied ? QString() : lines({QStringLiteral("UNIT: Deep")}));
        EXPECT_EQ(outer->HeldMultUnit()->Item(1)->HeldMultUnit()->Count(), copied ? 1 : 0);
        EXPECT_EQ(objectsIn(armyUnits()), copied ? 2 * (levels + 1) + 1 : levels + 3);
        // What the refresh made, the writer writes.
        EXPECT_TRUE(MGlobal::GetArmyList()->WriteInfo(folder.filePath(QStringLiteral("deep.i2l"))));
    }
}

// --- squads that share squads -----------------------------------------------

int objectsIn(const CGenUnit& entry)
{
    const auto squad = entry.HeldMultUnit();
    return 1 + (squad ? objectsIn(*squad->Units()) : 0);
}

int unitsIn(const CGenUnit& entry)
{
    const auto squad = entry.HeldMultUnit();
    if (!squad)
        return 1;
    int units = 0;
    for (const auto& member : *squad)
        units += unitsIn(*member);
    return units;
}

// A reference copy, not yet refreshed, standing for the entry named.
std::shared_ptr<CGenUnit> reference(int kind, const QString& name, int16_t quantity = 1)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(kind);
    entry->SetName(name);
    entry->SetFullInfo(false);
    entry->SetQuantity(quantity);
    return entry;
}

// Squads that share squads without a ring, as a small hand-made file can
// hold them: each of levels squads holds two reference copies of the next,
// the innermost two of the unit "Guard". Named so that the sorted list
// puts the outermost first ("D01" holds "D02") or the innermost first
// ("D01" holds "Guard"). Fully copied, the outermost would hold 2^levels
// units.
void addDiamond(int levels, bool outermostFirst)
{
    const auto name = [&](int level) { // 1 the outermost
        return QStringLiteral("D%1").arg(outermostFirst ? level : levels + 1 - level, 2, 10, QLatin1Char('0'));
    };
    auto guard = std::make_shared<CGenUnit>();
    guard->NewUnit(CGenUnit::BasicUnit);
    guard->SetName(QStringLiteral("Guard"));
    guard->HeldUnit()->SetStatValue(CUnit::SS, 3);
    EXPECT_GT(MGlobal::GetArmyList()->ArmyUnits()->Add(guard), 0);
    for (int level = 1; level <= levels; ++level) {
        auto squad = std::make_shared<CGenUnit>();
        squad->NewUnit(CGenUnit::Squad);
        squad->SetName(name(level));
        for (int copy = 0; copy < 2; ++copy)
            squad->HeldMultUnit()->Add(level < levels ? reference(CGenUnit::Squad, name(level + 1)) : guard->Clone());
        EXPECT_GT(MGlobal::GetArmyList()->ArmyUnits()->Add(squad), 0);
    }
}

std::shared_ptr<const void> heldObject(const CGenUnit& entry)
{
    if (const auto squad = entry.HeldMultUnit())
        return squad;
    return entry.HeldUnit();
}

// Reference copies, in the order a refresh visits them, with the object
// each holds (kept alive, so that no new one takes its place): a copy
// holds a new one.
using Holdings = std::vector<std::pair<std::shared_ptr<CGenUnit>, std::shared_ptr<const void>>>;

Holdings holdings(const std::vector<std::shared_ptr<CGenUnit>>& copies)
{
    Holdings held;
    for (const auto& copy : copies)
        held.emplace_back(copy, heldObject(*copy));
    return held;
}

std::vector<std::shared_ptr<CGenUnit>> squadMembers(const CUnitList& list)
{
    std::vector<std::shared_ptr<CGenUnit>> members;
    for (const auto& entry : list) {
        if (const auto squad = entry->HeldMultUnit())
            members.insert(members.end(), squad->begin(), squad->end());
    }
    return members;
}

// What a refresh did to the copies held before it: the lines it should
// give for those it left (prefix and name, in order), and the units and
// squads it copied into the others.
struct Refreshed {
    QString listed;
    int copiedObjects = 0;
    std::vector<std::shared_ptr<CGenUnit>> copied;
};

Refreshed refreshed(const Holdings& before, const QString& prefix)
{
    Refreshed result;
    for (const auto& [copy, held] : before) {
        if (heldObject(*copy) == held) {
            result.listed += QStringLiteral("\r\n") + prefix + copy->Name();
        } else {
            result.copiedObjects += objectsIn(*copy);
            result.copied.push_back(copy);
        }
    }
    return result;
}

// Squads sharing squads 30 levels deep, read from their file: each copy is
// the master's whole tree, so in one list order every refresh copied one
// more level (twice the list), and in the other one refresh copied all
// 2^31. A refresh now counts no more than its allowance: a member beyond
// it is listed once and left as it is, and the list stops growing.
TEST_F(RefreshTest, SquadsSharingSquadsCopyNoMoreThanTheAllowanceInARefresh)
{
    constexpr int kAllowance = 2000;
    const LimitOverride limit(CRefreshGuard::setMaxObjectsOverride, kAllowance);
    const QString file = folder.filePath(QStringLiteral("diamond.i2l"));
    for (const bool outermostFirst : {true, false}) {
        SCOPED_TRACE(outermostFirst ? "outermost first" : "innermost first");
        load(true);
        addDiamond(30, outermostFirst);
        ASSERT_TRUE(MGlobal::GetArmyList()->WriteInfo(file));
        ASSERT_TRUE(MGlobal::GetArmyList()->ReadInfo(file));
        const double guardCost = armyUnits().Item(QStringLiteral("GUARD"))->EquippedPointCost();
        ASSERT_GT(guardCost, 0);

        int size = 0;
        int listedAtLast = 0;
        for (int refresh = 1; refresh <= 30; ++refresh) {
            SCOPED_TRACE(refresh);
            const Holdings before = holdings(squadMembers(armyUnits()));
            const QString result = MGlobal::RefreshArmyListRefs();
            const Refreshed done = refreshed(before, QStringLiteral("UNIT: "));
            ASSERT_EQ(result, done.listed);
            ASSERT_LE(done.copiedObjects, kAllowance);
            if (refresh == 20)
                size = objectsIn(armyUnits());
            if (refresh > 20) {
                ASSERT_EQ(objectsIn(armyUnits()), size) << "the list grows no more";
            }
            listedAtLast = int(result.count(QStringLiteral("\r\n")));
            // Every squad costs the units it holds, copied or left.
            for (const auto& entry : armyUnits()) {
                ASSERT_DOUBLE_EQ(entry->EquippedPointCost(), unitsIn(*entry) * guardCost)
                    << entry->Name().toStdString();
            }
            if (!outermostFirst) {
                // Masters come before their copies in this order: a copy
                // is the whole master, as without the allowance.
                for (const auto& copy : done.copied) {
                    ASSERT_DOUBLE_EQ(copy->EquippedPointCost(),
                                     armyUnits().Item(copy->Name())->EquippedPointCost());
                }
            }
        }
        EXPECT_GT(listedAtLast, 0);
        EXPECT_LT(listedAtLast, 60);
    }
}

// Roster entries standing for those squads: the roster's refresh has an
// allowance of its own, and an entry beyond it is listed by its name.
TEST_F(RefreshTest, RosterCopiesOfSquadsSharingSquadsStayWithinTheAllowance)
{
    constexpr int kAllowance = 500;
    for (const bool outermostFirst : {true, false}) {
        SCOPED_TRACE(outermostFirst ? "outermost first" : "innermost first");
        load(true);
        addDiamond(30, outermostFirst);
        {
            // The squads' masters grow to thousands of units and squads.
            const LimitOverride listLimit(CRefreshGuard::setMaxObjectsOverride, 4 * kAllowance);
            for (int refresh = 1; refresh <= 20; ++refresh)
                MGlobal::RefreshArmyListRefs();
        }
        // As a roster file brings them: in short form, each with its own
        // quantity.
        for (const auto& entry : armyUnits()) {
            ASSERT_GT(MGlobal::GetArmyRoster()->Add(reference(entry->GenUnitClass(), entry->Name(), 2)), 0);
        }

        const LimitOverride limit(CRefreshGuard::setMaxObjectsOverride, kAllowance);
        for (int refresh = 1; refresh <= 3; ++refresh) {
            SCOPED_TRACE(refresh);
            const std::vector<std::shared_ptr<CGenUnit>> entries(roster().begin(), roster().end());
            const Holdings before = holdings(entries);
            const QString result = MGlobal::RefreshRosterUnits();
            const Refreshed done = refreshed(before, QString());
            EXPECT_EQ(result, done.listed);
            EXPECT_FALSE(result.isEmpty());
            EXPECT_LE(done.copiedObjects, kAllowance);
            // The roster comes in list order: the outermost squad, first
            // or last, is beyond the allowance; once it is counted, nothing
            // is left.
            EXPECT_EQ(done.copied.empty(), outermostFirst);
            for (const auto& copy : done.copied) {
                EXPECT_EQ(copy->Quantity(), 2);
                EXPECT_DOUBLE_EQ(copy->EquippedPointCost(),
                                 2 * armyUnits().Item(copy->Name())->EquippedPointCost());
            }
        }
    }
}

// Every unit and squad of a master counts, and the count comes before the
// copy: once a master is counted beyond what is left, nothing is left, and
// every copy after it is listed however small.
TEST_F(RefreshTest, TheAllowanceCountsEveryUnitAndSquadOfEachMaster)
{
    struct Case {
        qint64 allowance;
        QStringList expected;
    };
    // "Company" (its member: Patrol and its two members, 3) is refreshed
    // before "Patrol" (two units, 1 each).
    const std::vector<Case> cases = {
        {5, {}},
        {4, {QStringLiteral("UNIT: Trooper")}},
        {3, {QStringLiteral("UNIT: Trooper"), QStringLiteral("UNIT: Trooper")}},
        {2, {QStringLiteral("UNIT: Patrol"), QStringLiteral("UNIT: Trooper"), QStringLiteral("UNIT: Trooper")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowance);
        const LimitOverride limit(CRefreshGuard::setMaxObjectsOverride, c.allowance);
        load(true);
        addUnit(QStringLiteral("Trooper"));
        addSquad(QStringLiteral("Company"), {QStringLiteral("Patrol")});
        auto patrol = std::make_shared<CGenUnit>();
        patrol->NewUnit(CGenUnit::Squad);
        patrol->SetName(QStringLiteral("Patrol"));
        for (int copy = 0; copy < 2; ++copy)
            patrol->HeldMultUnit()->Add(reference(CGenUnit::BasicUnit, QStringLiteral("Trooper")));
        ASSERT_GT(armyUnits().Add(patrol), 0);

        EXPECT_EQ(MGlobal::RefreshArmyListRefs(), lines(c.expected));
    }
}

// A roster entry takes the nesting of its master: one nesting deeper than
// a document holds is not copied.
TEST_F(RefreshTest, ARosterEntryWhoseCopyWouldNestBeyondTheCapIsListed)
{
    for (const auto& [levels, copied] : {std::pair{CMultUnit::MaxNesting, true},
                                         std::pair{CMultUnit::MaxNesting + 1, false}}) {
        SCOPED_TRACE(levels);
        load(true);
        ASSERT_GT(armyUnits().Add(nestedSquad(QStringLiteral("Deep"), levels)), 0);
        const auto entry = reference(CGenUnit::Squad, QStringLiteral("Deep"));
        ASSERT_GT(MGlobal::GetArmyRoster()->Add(entry), 0);

        EXPECT_EQ(MGlobal::RefreshRosterUnits(), copied ? QString() : lines({QStringLiteral("Deep")}));
        EXPECT_EQ(entry->HeldMultUnit()->Count(), copied ? 1 : 0);
    }
}

} // namespace
