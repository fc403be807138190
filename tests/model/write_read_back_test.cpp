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
#include "CSaveRefusal.h"
#include "CUnit.h"
#include "CUnitDocument.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "ListEntries.h"
#include "ListNames.h"
#include "ReadBackNamePairs.h"
#include "ReadSizeLimit.h"
#include "platform/SeqTextReader.h"
#include "records_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

using records_test::readBytes;

std::shared_ptr<CUnit> unitNamed(const QString& name)
{
    auto unit = std::make_shared<CUnit>();
    unit->SetName(name);
    return unit;
}

std::shared_ptr<CMultUnit> squadNamed(const QString& name)
{
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(name);
    squad->Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
    return squad;
}

// Class texts come only from the support tables or from files: a unit of
// the first edition brings its own.
std::shared_ptr<CUnit> importedUnit(const QString& unitClass, const QString& subclass, int type = 0)
{
    vb::SeqTextReader in;
    in.openText(QStringLiteral("1,2,\"\",0,\"Trooper\",\"\",%3,\"%1\",\"%2\",10,6,2,1,6,0,0,0,0,0,0,0,0,0,"
                               "\"#P\",0,0,\"#EL\",0")
                    .arg(QStringLiteral("C"), QStringLiteral("S"))
                    .arg(type));
    auto unit = std::make_shared<CUnit>();
    if (!unit->ImportInfoV1(in, false))
        return nullptr;
    // A quoted item of the first edition holds no double quote: the texts go
    // in as the import keeps any other.
    unit->SetImportedClassTexts(unitClass, subclass);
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
    std::function<bool(const QString& file, const QString& text, CSaveRefusal* refusal)> save;
    std::function<bool(const QString& file)> read;
    // What the refusal of the marker there says of it.
    const char* said;
};

template <typename Document>
Slot slot(const char* name, const char* said, std::function<void(Document&, const QString&)> place)
{
    return {name,
            [place](const QString& file, const QString& text, CSaveRefusal* refusal) {
                Document document;
                document.SetName(QStringLiteral("Document"));
                place(document, text);
                return document.WriteInfo(file, refusal);
            },
            [](const QString& file) { return Document().ReadInfo(file); }, said};
}

const Slot kSlots[] = {
    slot<CArmyList>("UnitName", "The unit named \"*not_found*\" has a name",
                    [](CArmyList& list, const QString& text) { list.ArmyUnits()->Add(entryOf(unitNamed(text))); }),
    slot<CArmyList>("UnitClass", "The unit \"Trooper\" has the class \"*not_found*\"",
                    [](CArmyList& list, const QString& text) {
                        list.ArmyUnits()->Add(entryOf(importedUnit(text, QStringLiteral("Line"))));
                    }),
    slot<CArmyList>("UnitSubclass", "The unit \"Trooper\" has the subclass \"*not_found*\"",
                    [](CArmyList& list, const QString& text) {
                        list.ArmyUnits()->Add(entryOf(importedUnit(QStringLiteral("Infantry"), text)));
                    }),
    slot<CArmyList>("SquadName", "The squad named \"*not_found*\" has a name",
                    [](CArmyList& list, const QString& text) {
                        auto squad = std::make_shared<CMultUnit>();
                        squad->SetName(text);
                        squad->Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
                        list.ArmyUnits()->Add(entryOf(squad));
                    }),
    slot<CArmyList>("SquadMemberName", "The unit named \"*not_found*\" in the squad \"Patrol\" has a name",
                    [](CArmyList& list, const QString& text) {
                        auto squad = std::make_shared<CMultUnit>();
                        squad->SetName(QStringLiteral("Patrol"));
                        squad->Add(entryOf(unitNamed(text)));
                        list.ArmyUnits()->Add(entryOf(squad));
                    }),
    slot<CArmyList>("UnitWeaponName", "The weapon named \"*not_found*\" in the unit \"Trooper\" has a name",
                    [](CArmyList& list, const QString& text) {
                        auto unit = unitNamed(QStringLiteral("Trooper"));
                        unit->AddItem(itemOf(weapon(text, QStringLiteral("Rifle"))));
                        list.ArmyUnits()->Add(entryOf(unit));
                    }),
    slot<CArmyList>("UnitAccessoryClass",
                    "The accessory \"Scope\" in the unit \"Trooper\" has the class \"*not_found*\"",
                    [](CArmyList& list, const QString& text) {
                        auto unit = unitNamed(QStringLiteral("Trooper"));
                        unit->AddItem(itemOf(accessory(QStringLiteral("Scope"), text)));
                        list.ArmyUnits()->Add(entryOf(unit));
                    }),
    slot<CArmyRoster>("RosterEntryName", "The unit named \"*not_found*\" has a name",
                      [](CArmyRoster& roster, const QString& text) { roster.Add(entryOf(unitNamed(text))); }),
    slot<CArmyTables>("WeaponName", "The weapon named \"*not_found*\" has a name",
                      [](CArmyTables& tables, const QString& text) {
                          tables.ArmyWeapons()->Add(itemOf(weapon(text, QStringLiteral("Rifle"))));
                      }),
    slot<CArmyTables>("WeaponClass", "The weapon \"Laser\" has the class \"*not_found*\"",
                      [](CArmyTables& tables, const QString& text) {
                          tables.ArmyWeapons()->Add(itemOf(weapon(QStringLiteral("Laser"), text)));
                      }),
    slot<CArmyTables>("AccessoryName", "The accessory named \"*not_found*\" has a name",
                      [](CArmyTables& tables, const QString& text) {
                          tables.ArmyAccessories()->Add(itemOf(accessory(text, QStringLiteral("Scope"))));
                      }),
    slot<CArmyTables>("AccessoryClass", "The accessory \"Scope\" has the class \"*not_found*\"",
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
    ASSERT_TRUE(slot.save(file(), QStringLiteral("Fine"), nullptr));
    ASSERT_TRUE(slot.read(file()));
    const QByteArray old = readBytes(file());

    CSaveRefusal refusal;
    EXPECT_FALSE(slot.save(file(), QStringLiteral("*not_found*"), &refusal));
    EXPECT_EQ(readBytes(file()), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("document")});
    EXPECT_TRUE(refusal.Text().startsWith(QString::fromLatin1(slot.said))) << refusal.Text().toStdString();

    EXPECT_TRUE(slot.save(file(), QStringLiteral("not *not_found*"), nullptr));
    EXPECT_NE(readBytes(file()), old);
    EXPECT_TRUE(slot.read(file()));
}

INSTANTIATE_TEST_SUITE_P(Records, RequiredTextTest, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

// Every text of every record kind, at any depth: one the file would give
// back cut (longer than 254 characters once its quotes are dropped) fails
// the save, keeps the old file and says which record and which text; one
// the file keeps whole is saved and comes back. A description the file
// would read as missing would come back empty: refused too.
struct RecordTextSlot {
    const char* label;
    const char* field;
    // How the refusal names the record; empty for a name, named by itself.
    const char* record;
    std::function<bool(const QString& file, const QString& text, CSaveRefusal* refusal)> save;
    // The text as the document read back holds it.
    std::function<std::optional<QString>(const QString& file)> readBack;
};

template <typename Document>
RecordTextSlot textSlot(const char* label, const char* field, const char* record,
                        std::function<void(Document&, const QString&)> place,
                        std::function<QString(const Document&)> get)
{
    return {label, field, record,
            [place](const QString& file, const QString& text, CSaveRefusal* refusal) {
                Document document;
                place(document, text);
                return document.WriteInfo(file, refusal);
            },
            [get](const QString& file) -> std::optional<QString> {
                Document document;
                if (!document.ReadInfo(file))
                    return std::nullopt;
                return get(document);
            }};
}

std::shared_ptr<CUnit> firstUnit(const CUnitDocument& document)
{
    return document.ArmyUnits()->Item(1)->HeldUnit();
}

std::shared_ptr<CMultUnit> firstSquad(const CUnitDocument& document)
{
    return document.ArmyUnits()->Item(1)->HeldMultUnit();
}

std::shared_ptr<CUnit> unitWithWeapon(const QString& weaponName, const QString& weaponClass, const QString& descr)
{
    auto unit = unitNamed(QStringLiteral("Trooper"));
    auto gun = weapon(weaponName, weaponClass);
    gun->SetDescr(descr);
    unit->AddItem(itemOf(gun));
    return unit;
}

std::shared_ptr<CMultUnit> squadWithMember(const QString& memberName, const QString& memberDescr)
{
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(QStringLiteral("Patrol"));
    auto member = unitNamed(memberName);
    member->SetDescr(memberDescr);
    squad->Add(entryOf(member));
    return squad;
}

const RecordTextSlot kRecordTextSlots[] = {
    textSlot<CArmyTables>(
        "WeaponName", "name", "",
        [](CArmyTables& t, const QString& text) { t.ArmyWeapons()->Add(itemOf(weapon(text, QStringLiteral("Rifle")))); },
        [](const CArmyTables& t) { return t.ArmyWeapons()->Item(1)->Name(); }),
    textSlot<CArmyTables>(
        "WeaponClass", "class", "The weapon \"Laser\"",
        [](CArmyTables& t, const QString& text) { t.ArmyWeapons()->Add(itemOf(weapon(QStringLiteral("Laser"), text))); },
        [](const CArmyTables& t) { return t.ArmyWeapons()->Item(1)->HeldWeapon()->WeaponClass(); }),
    textSlot<CArmyTables>(
        "WeaponDescription", "description", "The weapon \"Laser\"",
        [](CArmyTables& t, const QString& text) {
            auto gun = weapon(QStringLiteral("Laser"), QStringLiteral("Rifle"));
            gun->SetDescr(text);
            t.ArmyWeapons()->Add(itemOf(gun));
        },
        [](const CArmyTables& t) { return t.ArmyWeapons()->Item(1)->Descr(); }),
    textSlot<CArmyTables>(
        "AccessoryName", "name", "",
        [](CArmyTables& t, const QString& text) {
            t.ArmyAccessories()->Add(itemOf(accessory(text, QStringLiteral("Scope"))));
        },
        [](const CArmyTables& t) { return t.ArmyAccessories()->Item(1)->Name(); }),
    textSlot<CArmyTables>(
        "AccessoryClass", "class", "The accessory \"Scope\"",
        [](CArmyTables& t, const QString& text) {
            t.ArmyAccessories()->Add(itemOf(accessory(QStringLiteral("Scope"), text)));
        },
        [](const CArmyTables& t) { return t.ArmyAccessories()->Item(1)->HeldAccessory()->AccClass(); }),
    textSlot<CArmyTables>(
        "AccessoryDescription", "description", "The accessory \"Scope\"",
        [](CArmyTables& t, const QString& text) {
            auto scope = accessory(QStringLiteral("Scope"), QStringLiteral("Scope"));
            scope->SetDescr(text);
            t.ArmyAccessories()->Add(itemOf(scope));
        },
        [](const CArmyTables& t) { return t.ArmyAccessories()->Item(1)->Descr(); }),
    textSlot<CArmyList>(
        "UnitName", "name", "", [](CArmyList& l, const QString& text) { l.ArmyUnits()->Add(entryOf(unitNamed(text))); },
        [](const CArmyList& l) { return firstUnit(l)->Name(); }),
    textSlot<CArmyList>(
        "UnitDescription", "description", "The unit \"Trooper\"",
        [](CArmyList& l, const QString& text) {
            auto unit = unitNamed(QStringLiteral("Trooper"));
            unit->SetDescr(text);
            l.ArmyUnits()->Add(entryOf(unit));
        },
        [](const CArmyList& l) { return firstUnit(l)->Descr(); }),
    textSlot<CArmyList>(
        "UnitWeaponName", "name", "",
        [](CArmyList& l, const QString& text) {
            l.ArmyUnits()->Add(entryOf(unitWithWeapon(text, QStringLiteral("Rifle"), QString())));
        },
        [](const CArmyList& l) { return firstUnit(l)->EqList()->Item(1)->Name(); }),
    textSlot<CArmyList>(
        "UnitWeaponClass", "class", "The weapon \"Laser\" in the unit \"Trooper\"",
        [](CArmyList& l, const QString& text) {
            l.ArmyUnits()->Add(entryOf(unitWithWeapon(QStringLiteral("Laser"), text, QString())));
        },
        [](const CArmyList& l) { return firstUnit(l)->EqList()->Item(1)->HeldWeapon()->WeaponClass(); }),
    textSlot<CArmyList>(
        "UnitWeaponDescription", "description", "The weapon \"Laser\" in the unit \"Trooper\"",
        [](CArmyList& l, const QString& text) {
            l.ArmyUnits()->Add(entryOf(unitWithWeapon(QStringLiteral("Laser"), QStringLiteral("Rifle"), text)));
        },
        [](const CArmyList& l) { return firstUnit(l)->EqList()->Item(1)->Descr(); }),
    textSlot<CArmyList>(
        "SquadName", "name", "",
        [](CArmyList& l, const QString& text) { l.ArmyUnits()->Add(entryOf(squadNamed(text))); },
        [](const CArmyList& l) { return firstSquad(l)->Name(); }),
    textSlot<CArmyList>(
        "SquadDescription", "description", "The squad \"Patrol\"",
        [](CArmyList& l, const QString& text) {
            auto squad = squadNamed(QStringLiteral("Patrol"));
            squad->SetDescr(text);
            l.ArmyUnits()->Add(entryOf(squad));
        },
        [](const CArmyList& l) { return firstSquad(l)->Descr(); }),
    textSlot<CArmyList>(
        "SquadMemberName", "name", "",
        [](CArmyList& l, const QString& text) { l.ArmyUnits()->Add(entryOf(squadWithMember(text, QString()))); },
        [](const CArmyList& l) { return firstSquad(l)->Item(1)->Name(); }),
    textSlot<CArmyList>(
        "SquadMemberDescription", "description", "The unit \"Trooper\" in the squad \"Patrol\"",
        [](CArmyList& l, const QString& text) {
            l.ArmyUnits()->Add(entryOf(squadWithMember(QStringLiteral("Trooper"), text)));
        },
        [](const CArmyList& l) { return firstSquad(l)->Item(1)->Descr(); }),
    // A reference copy keeps the class texts it is saved with.
    textSlot<CArmyRoster>(
        "RosterEntryClass", "class", "The unit \"Trooper\"",
        [](CArmyRoster& r, const QString& text) { r.Add(entryOf(importedUnit(text, QStringLiteral("Line")))); },
        [](const CArmyRoster& r) { return firstUnit(r)->UnitClass(); }),
    textSlot<CArmyRoster>(
        "RosterEntrySubclass", "subclass", "The unit \"Trooper\"",
        [](CArmyRoster& r, const QString& text) { r.Add(entryOf(importedUnit(QStringLiteral("Infantry"), text))); },
        [](const CArmyRoster& r) { return firstUnit(r)->UnitSubclass(); }),
    textSlot<CArmyRoster>(
        "RosterEntryDescription", "description", "The unit \"Trooper\"",
        [](CArmyRoster& r, const QString& text) {
            auto unit = unitNamed(QStringLiteral("Trooper"));
            unit->SetDescr(text);
            r.Add(entryOf(unit));
        },
        [](const CArmyRoster& r) { return firstUnit(r)->Descr(); }),
};

struct LostTextCase {
    const char* label;
    QString text;
    // Refused for it, or what comes back after one load.
    std::optional<MReadBack::Loss> refused;
    QString readBack;
    // The length a refusal names, and how many of those characters it says
    // the file keeps, counted as the user sees them; 0: the text's length
    // and 254.
    qsizetype shownLength = 0;
    qsizetype kept = 254;
};

const QString kLetters254(254, u'y');
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");

const LostTextCase kLostTextCases[] = {
    // The cut falls only on blanks that the next read drops anyway.
    {"CutOnBlanksInQuotes", QStringLiteral("\" ") + QString(253, u'y') + QStringLiteral(" \""), std::nullopt,
     u' ' + QString(253, u'y')},
    {"CutOnTrailingBlanksInQuotes", u'"' + QString(252, u'y') + QStringLiteral("   \""), std::nullopt,
     QString(252, u'y') + QStringLiteral("  ")},
    // Never between the two halves of one character.
    {"FaceAcrossTheCut", QString(253, u'y') + kFace, MReadBack::Loss::Cut, {}, 254, 253},
    {"Faces128", kFace.repeated(128), MReadBack::Loss::Cut, {}, 128, 127},
    {"Faces127", kFace.repeated(127), std::nullopt, kFace.repeated(127)},
    {"Length255", kLetters254 + u'z', MReadBack::Loss::Cut, {}},
    {"Length300", kLetters254 + QString(46, u'z'), MReadBack::Loss::Cut, {}},
    {"LineBreaks300", (QStringLiteral("ab\r\n") + kLetters254).leftJustified(300, u'c'), MReadBack::Loss::Cut, {}},
    {"Length254", kLetters254, std::nullopt, kLetters254},
    {"QuotedLength256", u'\'' + kLetters254 + u'\'', std::nullopt, kLetters254},
    {"WideCharacters", QString(254, QChar(0x00e9)), std::nullopt, QString(254, QChar(0x00e9))},
    {"Marker", QStringLiteral("*not_found*"), MReadBack::Loss::Missing, {}},
};

// How a refusal tells the user to mend a text of the slot's record: change
// it where a window edits the record, else take the record out of what
// holds it, in the window that edits that.
QString mendAdvice(const RecordTextSlot& slot, const QString& change)
{
    const QString label = QString::fromLatin1(slot.label);
    if (label.startsWith(QLatin1String("UnitWeapon")))
        return QStringLiteral("Remove it from the unit in the Unit Maker, then save again.");
    if (label.startsWith(QLatin1String("SquadMember")))
        return QStringLiteral("Remove it from the squad in the Squad Composer, then save again.");
    if (label.startsWith(QLatin1String("RosterEntry")))
        return QStringLiteral("Delete it in the Army Composer, then save again.");
    return change + QStringLiteral(", then save again.");
}

class RecordTextTest : public SaveFolderTest,
                       public ::testing::TestWithParam<std::tuple<RecordTextSlot, LostTextCase>> {};

TEST_P(RecordTextTest, ATextTheFileWouldCutOrLoseFailsTheSaveAndSaysWhichRecord)
{
    const auto& [slot, text] = GetParam();
    ASSERT_TRUE(slot.save(file(), QStringLiteral("Fine"), nullptr));
    const QByteArray old = readBytes(file());

    CSaveRefusal refusal;
    ASSERT_EQ(slot.save(file(), text.text, &refusal), !text.refused) << refusal.Text().toStdString();
    if (!text.refused) {
        EXPECT_EQ(slot.readBack(file()), text.readBack);
        return;
    }
    EXPECT_EQ(readBytes(file()), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("document")});
    const QString said = refusal.Text();
    const QString field = QString::fromLatin1(slot.field);
    const QString record = QString::fromLatin1(slot.record);
    if (*text.refused == MReadBack::Loss::Missing) {
        EXPECT_TRUE(said.contains(QStringLiteral("\"*not_found*\""))) << said.toStdString();
        if (field == QLatin1String("description")) {
            EXPECT_EQ(said, record + QStringLiteral(" has the description \"*not_found*\", which the file would read "
                                                    "back as missing: the description would be lost. ")
                                + mendAdvice(slot, QStringLiteral("Change the description")));
        }
        return;
    }
    EXPECT_TRUE(said.startsWith(record.isEmpty() ? QStringLiteral("The ") : record)) << said.toStdString();
    const QString verb = field == QLatin1String("name") || field == QLatin1String("description")
                             ? QStringLiteral("Shorten")
                             : QStringLiteral("Change");
    EXPECT_TRUE(said.endsWith(QStringLiteral(" has a %1 %2 characters long, and the file keeps only %3 of them, so it "
                                             "would come back cut. ")
                                  .arg(field)
                                  .arg(text.shownLength > 0 ? text.shownLength : text.text.size())
                                  .arg(text.kept)
                              + mendAdvice(slot, verb + QStringLiteral(" the ") + field)))
        << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, RecordTextTest,
                         ::testing::Combine(::testing::ValuesIn(kRecordTextSlots), ::testing::ValuesIn(kLostTextCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

// A master unit's reader takes its class texts from its type: one the file
// would cut is no loss, as the file keeps none of them. Only one read as
// missing, which leaves the file unreadable, fails the save.
TEST(RecordText, AMasterUnitsClassTextsComeBackAsItsTypesWhateverTheirLength)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("army.i2l"));
    const QString longText(300, u'k');
    for (const bool subclass : {false, true}) {
        SCOPED_TRACE(subclass);
        CArmyList list;
        auto unit = subclass ? importedUnit(QStringLiteral("Infantry"), longText)
                             : importedUnit(longText, QStringLiteral("Line"));
        ASSERT_TRUE(unit && unit->FullInfo());
        list.ArmyUnits()->Add(entryOf(unit));
        ASSERT_TRUE(list.WriteInfo(path));
        CArmyList again;
        ASSERT_TRUE(again.ReadInfo(path));
        CUnit typeDefaults;
        typeDefaults.SetUnitType(unit->UnitType());
        EXPECT_EQ(firstUnit(again)->UnitClass(), typeDefaults.UnitClass());
        EXPECT_EQ(firstUnit(again)->UnitSubclass(), typeDefaults.UnitSubclass());
    }
}

// A master of a type the program does not know keeps the class texts its
// file gives: one the file would cut fails the save, one it keeps comes
// back whole.
TEST(RecordText, AMasterOfAnUnknownTypeKeepsItsClassTextsSoACutOneIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("army.i2l"));
    for (const bool subclass : {false, true}) {
        for (const qsizetype length : {254, 300}) {
            SCOPED_TRACE(std::to_string(subclass) + " " + std::to_string(length));
            const QString text(length, u'k');
            CArmyList list;
            auto unit = subclass ? importedUnit(QStringLiteral("Beast"), text, 7)
                                 : importedUnit(text, QStringLiteral("Wild"), 7);
            ASSERT_TRUE(unit && unit->FullInfo() && unit->UnitType() == 7);
            list.ArmyUnits()->Add(entryOf(unit));
            CSaveRefusal refusal;
            ASSERT_EQ(list.WriteInfo(path, &refusal), length == 254) << refusal.Text().toStdString();
            if (length != 254) {
                EXPECT_EQ(refusal.Text(),
                          QStringLiteral("The unit \"Trooper\" has a %1 300 characters long, and the file keeps only "
                                         "254 of them, so it would come back cut. Choose the unit's type in the Unit "
                                         "Maker, then save again.")
                              .arg(subclass ? QStringLiteral("subclass") : QStringLiteral("class")));
                continue;
            }
            CArmyList again;
            ASSERT_TRUE(again.ReadInfo(path));
            EXPECT_EQ(subclass ? firstUnit(again)->UnitSubclass() : firstUnit(again)->UnitClass(), text);
        }
    }
}

// The equipment tables' own name and description: one the file would give
// back missing or cut fails the save too.
TEST(RecordText, TheEquipmentTablesOwnTextsAreKeptWholeOrRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tables.i2q"));
    for (const bool descr : {false, true}) {
        for (const LostTextCase& c : kLostTextCases) {
            SCOPED_TRACE(std::string(descr ? "description " : "name ") + c.label);
            CArmyTables tables;
            (tables.*(descr ? &CArmyTables::SetDescr : &CArmyTables::SetName))(c.text);
            CSaveRefusal refusal;
            ASSERT_EQ(tables.WriteInfo(path, &refusal), !c.refused);
            if (c.refused) {
                EXPECT_TRUE(refusal.Text().startsWith(descr ? QStringLiteral("The description ")
                                                            : QStringLiteral("The name ")))
                    << refusal.Text().toStdString();
                continue;
            }
            CArmyTables again;
            ASSERT_TRUE(again.ReadInfo(path));
            EXPECT_EQ(descr ? again.Descr() : again.Name(), c.readBack);
        }
    }
}

// A number in a file beyond the range of a double reads as an infinity,
// which a reference copy keeps as its cost: every later save writes it so
// that it reads back as the same infinity, not as 0.
TEST(RecordNumbers, AnInfiniteCostReadFromAFileComesBackOnEverySave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tables.i2q"));
    CArmyTables tables;
    auto laser = weapon(QStringLiteral("Laser"), QStringLiteral("Rifle"));
    laser->SetFullInfo(false);
    tables.ArmyWeapons()->Add(itemOf(laser));
    ASSERT_TRUE(tables.WriteInfo(path));
    QByteArray text = readBytes(path);
    const qsizetype points = text.indexOf("POINTS=");
    ASSERT_GE(points, 0);
    text.replace(points, text.indexOf('\r', points) - points, "POINTS=1e999,-2E+400");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size());
    file.close();

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        CArmyTables read;
        ASSERT_TRUE(read.ReadInfo(path));
        const auto copy = read.ArmyWeapons()->Item(1)->HeldWeapon();
        EXPECT_EQ(copy->BaseCost(), std::numeric_limits<double>::infinity());
        EXPECT_EQ(copy->PointCost(), -std::numeric_limits<double>::infinity());
        ASSERT_TRUE(read.WriteInfo(path));
    }
    EXPECT_TRUE(readBytes(path).contains("POINTS=1E+999,-1E+999"));
}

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
        // Read back as missing only by a later load.
        {"\"'*not_found*'\"", false}, {"' \"*not_found*\" '", false}, {"\"'*not_found*\"", true},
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
        CSaveRefusal refusal;
        EXPECT_EQ(tables.WriteInfo(path, &refusal), !c.master);
        if (c.master) {
            EXPECT_EQ(readBytes(path), old);
            EXPECT_TRUE(refusal.Text().startsWith(QStringLiteral("The point cost of the %1 \"%2\" cannot be worked out")
                                                      .arg(QString::fromLatin1(c.what), item->Name())))
                << refusal.Text().toStdString();
        }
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
    for (int i = 0; i < 30; ++i)
        list.ArmyUnits()->Add(entryOf(unitNamed(QStringLiteral("Trooper ") + QString::number(i))));
    ASSERT_TRUE(list.WriteInfo(path));
    const qint64 size = readBytes(path).size();
    {
        const ReadSizeLimit limit(size);
        EXPECT_TRUE(list.WriteInfo(path));
        CArmyList again;
        EXPECT_TRUE(again.ReadInfo(path));
        EXPECT_EQ(again.ArmyUnits()->Count(), 30);
    }
    const ReadSizeLimit limit(size - 1);
    EXPECT_FALSE(CArmyList().ReadInfo(path));
    CSaveRefusal refusal;
    EXPECT_FALSE(list.WriteInfo(dir.filePath(QStringLiteral("other.i2l")), &refusal));
    EXPECT_EQ(refusal.Text(), QStringLiteral("The file would be %1 bytes long, more than the %2 bytes the program reads "
                                             "back. Delete some records, then save again.")
                                  .arg(size)
                                  .arg(size - 1));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.i2l"))));
}

// The texts of the army list and of the roster go into the file as the
// windows hold them: one the file would give back as missing (at once or
// after more saves and loads) or cut fails the save, keeps the old file and
// says which text; one that merely loses blanks or a pair of quotes around
// it is saved, as the reader's rule has it.
struct DocumentText {
    const char* label;
    CSaveRefusal::Field field;
    void (CUnitDocument::*set)(const QString&);
    QString (CUnitDocument::*get)() const;
};

const DocumentText kDocumentTexts[] = {
    {"Name", CSaveRefusal::Field::Name, &CUnitDocument::SetName, &CUnitDocument::Name},
    {"Description", CSaveRefusal::Field::Description, &CUnitDocument::SetDescr, &CUnitDocument::Descr},
    {"Picture", CSaveRefusal::Field::PictureFile, &CUnitDocument::SetPictureFile, &CUnitDocument::PictureFile},
};

struct TextCase {
    const char* label;
    QString text;
    // What the save refuses it for, or what comes back.
    std::optional<MReadBack::Loss> refused;
    QString readBack;
};

QString pathOfLength(qsizetype length)
{
    const QString end = QStringLiteral("/picture.jpg");
    return QStringLiteral("/") + QString(length - 1 - end.size(), u'd') + end;
}

const TextCase kTextCases[] = {
    {"Marker", QStringLiteral("*not_found*"), MReadBack::Loss::Missing, {}},
    {"MarkerInBlanks", QStringLiteral(" *not_found* "), MReadBack::Loss::Missing, {}},
    {"MarkerInDoubleQuotes", QStringLiteral("\"*not_found*\""), MReadBack::Loss::Missing, {}},
    {"MarkerInSingleQuotes", QStringLiteral("'*not_found*'"), MReadBack::Loss::Missing, {}},
    {"MarkerInTwoPairs", QStringLiteral("\"'*not_found*'\""), MReadBack::Loss::Missing, {}},
    {"Path255", pathOfLength(255), MReadBack::Loss::Cut, {}},
    {"Path300", pathOfLength(300), MReadBack::Loss::Cut, {}},
    {"Path254", pathOfLength(254), std::nullopt, pathOfLength(254)},
    {"Blanks", QStringLiteral("  Red Company "), std::nullopt, QStringLiteral("Red Company")},
    {"Quotes", QStringLiteral("'Red Company'"), std::nullopt, QStringLiteral("Red Company")},
    {"MarkerInText", QStringLiteral("not *not_found*"), std::nullopt, QStringLiteral("not *not_found*")},
    {"Empty", QString(), std::nullopt, QString()},
};

class DocumentTextTest : public SaveFolderTest,
                         public ::testing::TestWithParam<std::tuple<bool, DocumentText, TextCase>> {
protected:
    template <typename Document>
    void check(const DocumentText& field, const TextCase& text)
    {
        Document document;
        ASSERT_TRUE(document.WriteInfo(file()));
        const QByteArray old = readBytes(file());

        (document.*field.set)(text.text);
        CSaveRefusal refusal;
        ASSERT_EQ(document.WriteInfo(file(), &refusal), !text.refused);
        if (text.refused) {
            EXPECT_EQ(readBytes(file()), old);
            EXPECT_EQ(entries(), QStringList{QStringLiteral("document")});
            const QString word = field.field == CSaveRefusal::Field::PictureFile
                                     ? QStringLiteral("picture path")
                                     : QString::fromLatin1(field.label).toLower();
            const QString said = refusal.Text();
            EXPECT_TRUE(said.startsWith(QStringLiteral("The ") + word)) << said.toStdString();
            if (*text.refused == MReadBack::Loss::Missing)
                EXPECT_TRUE(said.contains(u'"' + text.text + u'"')) << said.toStdString();
            else
                EXPECT_TRUE(said.contains(QString::number(text.text.size()) + QStringLiteral(" characters long")))
                    << said.toStdString();
            return;
        }
        EXPECT_FALSE(refusal.IsSet());
        Document again;
        ASSERT_TRUE(again.ReadInfo(file()));
        EXPECT_EQ((again.*field.get)(), text.readBack);
    }
};

TEST_P(DocumentTextTest, ATextTheFileWouldLoseFailsTheSaveAndKeepsTheOldFile)
{
    const auto& [roster, field, text] = GetParam();
    if (roster)
        check<CArmyRoster>(field, text);
    else
        check<CArmyList>(field, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, DocumentTextTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kDocumentTexts),
                                            ::testing::ValuesIn(kTextCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Roster" : "ArmyList") + "_"
                                    + std::get<1>(info.param).label + "_" + std::get<2>(info.param).label;
                         });

// A document holding two records of one kind, the one named first, the other
// second, beside a third that stays apart.
struct RecordKind {
    const char* label;
    // Saves the document; false when the save failed.
    std::function<bool(const QString& file, const QString& first, const QString& second, CSaveRefusal* refusal)>
        save;
    // The names the document holds once read, or nothing when it does not
    // read.
    std::function<std::optional<QStringList>(const QString& file)> read;
    // Reads the document and saves what was read, nothing edited; false
    // when either failed.
    std::function<bool(const QString& file)> resave;
};

// The kind whose records stand in the list listOf gives of a Document: the
// one apart and the first made by makeFirst, the second by makeSecond.
template <typename Document, typename ListOf, typename MakeEntry, typename MakeSecond = MakeEntry>
RecordKind recordKind(const char* label, ListOf listOf, MakeEntry makeFirst, MakeSecond makeSecond)
{
    return {label,
            [=](const QString& file, const QString& first, const QString& second, CSaveRefusal* refusal) {
                Document document;
                const auto list = listOf(document);
                EXPECT_NE(list->Add(makeFirst(QStringLiteral("Apart"))), 0);
                EXPECT_NE(list->Add(makeFirst(first)), 0);
                EXPECT_NE(list->Add(makeSecond(second)), 0);
                return document.WriteInfo(file, refusal);
            },
            [=](const QString& file) -> std::optional<QStringList> {
                Document document;
                if (!document.ReadInfo(file))
                    return std::nullopt;
                return namesOf(*listOf(document));
            },
            [](const QString& file) {
                Document document;
                return document.ReadInfo(file) && document.WriteInfo(file);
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

// A keyed list whose two records would read back as one, at once or after
// more saves and loads, fails its first save and keeps the old file byte for
// byte, with no temporary file left, and says which records; two that the
// file keeps apart are saved, and every later round of a load and a save
// with nothing edited saves again and keeps all the records.
TEST_P(ReadBackNamesTest, TheSaveKeepsBothRecordsOrFailsAndKeepsTheOldFile)
{
    const auto& [pair, kind] = GetParam();
    ASSERT_TRUE(kind.save(file(), QStringLiteral("Old"), QStringLiteral("Older"), nullptr));
    const QByteArray old = readBytes(file());

    CSaveRefusal refusal;
    EXPECT_EQ(kind.save(file(), pair.first, pair.second, &refusal), !pair.readBackAsOne);
    if (pair.readBackAsOne) {
        EXPECT_EQ(readBytes(file()), old);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("document")});
        EXPECT_TRUE(refusal.Text().contains(QStringLiteral("would read back from the file under one name")))
            << refusal.Text().toStdString();
        return;
    }
    EXPECT_FALSE(refusal.IsSet());
    const std::optional<QStringList> names = kind.read(file());
    ASSERT_TRUE(names);
    QStringList expected{QStringLiteral("Apart"), *MReadBack::AsRead(pair.first), *MReadBack::AsRead(pair.second)};
    EXPECT_EQ(QSet<QString>(names->begin(), names->end()), QSet<QString>(expected.begin(), expected.end()));
    EXPECT_EQ(names->size(), 3);

    for (int round = 2; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(kind.resave(file()));
        const std::optional<QStringList> again = kind.read(file());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->size(), 3);
    }
}

// The shared pairs, and names that the file gives back as nothing in the
// end: they meet (or not) in the loads before, as only a first-edition
// import or an earlier file brings them in (the editors take such a name
// for no name).
QList<NamePair> ModelNamePairs()
{
    return ReadBackNamePairs()
           << NamePair{"BlanksInDoubleAndSingleQuotes", QStringLiteral("\"  \""), QStringLiteral("'  '"), true}
           << NamePair{"BlankInSingleAndDoubleQuotes", QStringLiteral("' '"), QStringLiteral("\" \""), true}
           << NamePair{"BlankInQuotesAndInBlanks", QStringLiteral("' '"), QStringLiteral(" ' ' "), true}
           << NamePair{"TabsInQuotes", QStringLiteral("'\t'"), QStringLiteral("\"\t\""), true};
}

INSTANTIATE_TEST_SUITE_P(Pairs, ReadBackNamesTest,
                         ::testing::Combine(::testing::ValuesIn(ModelNamePairs()), ::testing::ValuesIn(kRecordKinds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_"
                                    + std::get<1>(info.param).label;
                         });

// Long names show, in quotes, the same stretch of each around where they
// differ, and their lengths: blanks at the end stay visible inside the quotes.
TEST(ReadBackNames, ARefusalShowsLongNamesAroundWhereTheyDiffer)
{
    const QString common(253, u'x');
    CArmyTables tables;
    tables.ArmyWeapons()->Add(kWeaponOf(common));
    tables.ArmyWeapons()->Add(kWeaponOf(common + QStringLiteral(" and more after the cut")));
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    CSaveRefusal refusal;
    ASSERT_FALSE(tables.WriteInfo(device, &refusal));
    const QString shown(30, u'x');
    EXPECT_EQ(refusal.Text(), QStringLiteral("The weapons \"\u2026%1\" (253 characters) and \"\u2026%1 and more after the "
                                             "cut\" (276 characters) would read back from the file under one name, and "
                                             "the file would keep only one of them. Rename or delete one of them, then "
                                             "save again.")
                                  .arg(shown));
    EXPECT_EQ(refusal.Explain(QStringLiteral("Error while writing equipment tables.")),
              QStringLiteral("Error while writing equipment tables.\n\n") + refusal.Text());
    EXPECT_TRUE(bytes.isEmpty());
}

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

// ---- Records with no name ----

// Names that the file gives back, after a load or more, as no name at all.
const QString kNoNames[] = {
    QString(),
    QStringLiteral(" "),
    QStringLiteral("' '"),
    QStringLiteral("\" \""),
    QStringLiteral("'  '"),
    QStringLiteral("\"''\""),
    QStringLiteral("\t\r\n"),
    QStringLiteral("\"  \""),
};

// A document with a record named name at one place, and how the refusal
// says where it stands and how to mend it; mend changes the document so
// that it saves (a new name, or the record taken out).
struct NoNamePlace {
    const char* label;
    // "The weapon at place 1 of the weapons of the equipment tables"
    const char* where;
    // The advice that closes the refusal.
    const char* advice;
    std::function<bool(const QString& file, const QString& name, bool mend, CSaveRefusal* refusal)> save;
};

template <typename Document>
NoNamePlace noNamePlace(const char* label, const char* where, const char* advice,
                        std::function<void(Document&, const QString& name, bool mend)> place)
{
    return {label, where, advice, [place](const QString& file, const QString& name, bool mend, CSaveRefusal* refusal) {
                Document document;
                place(document, name, mend);
                return document.WriteInfo(file, refusal);
            }};
}

// Other records beside it: the sorted lists place a name that starts with
// a blank or a quote first.
const NoNamePlace kNoNamePlaces[] = {
    noNamePlace<CArmyTables>("Weapon", "The weapon at place 1 of the weapons of the equipment tables",
                             "Give it a name or delete it in the Weapon Maker, then save again.",
                             [](CArmyTables& tables, const QString& name, bool mend) {
                                 tables.ArmyWeapons()->Add(itemOf(weapon(QStringLiteral("Laser"), QStringLiteral("Rifle"))));
                                 tables.ArmyWeapons()->Add(
                                     itemOf(weapon(mend ? QStringLiteral("Named") : name, QStringLiteral("Rifle"))));
                             }),
    noNamePlace<CArmyTables>("Accessory", "The accessory at place 1 of the accessories of the equipment tables",
                             "Give it a name or delete it in the Accessory Maker, then save again.",
                             [](CArmyTables& tables, const QString& name, bool mend) {
                                 tables.ArmyAccessories()->Add(
                                     itemOf(accessory(QStringLiteral("Scope"), QStringLiteral("Scope"))));
                                 if (!mend)
                                     tables.ArmyAccessories()->Add(itemOf(accessory(name, QStringLiteral("Scope"))));
                             }),
    noNamePlace<CArmyList>("Unit", "The unit at place 1 of the army list",
                           "Give it a name or delete it in the Unit Maker, then save again.",
                           [](CArmyList& list, const QString& name, bool mend) {
                               list.ArmyUnits()->Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
                               list.ArmyUnits()->Add(entryOf(unitNamed(mend ? QStringLiteral("Named") : name)));
                           }),
    noNamePlace<CArmyList>("Squad", "The squad at place 1 of the army list",
                           "Give it a name or delete it in the Squad Composer, then save again.",
                           [](CArmyList& list, const QString& name, bool mend) {
                               list.ArmyUnits()->Add(entryOf(squadNamed(QStringLiteral("Patrol"))));
                               if (!mend)
                                   list.ArmyUnits()->Add(entryOf(squadNamed(name)));
                           }),
    noNamePlace<CArmyList>("SquadMember",
                           "The unit at place 2 of the squad \"Patrol\", which stands at place 1 of the army list,",
                           "Remove it from the squad in the Squad Composer, then save again.",
                           [](CArmyList& list, const QString& name, bool mend) {
                               auto squad = squadNamed(QStringLiteral("Patrol"));
                               if (!mend)
                                   squad->Add(entryOf(unitNamed(name)));
                               list.ArmyUnits()->Add(entryOf(squad));
                               list.ArmyUnits()->Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
                           }),
    noNamePlace<CArmyList>("UnitWeapon",
                           "The weapon at place 2 of the equipment of the unit \"Trooper\", which stands at place 2 "
                           "of the army list,",
                           "Remove it from the unit in the Unit Maker, then save again.",
                           [](CArmyList& list, const QString& name, bool mend) {
                               list.ArmyUnits()->Add(entryOf(unitNamed(QStringLiteral("Alpha"))));
                               auto unit = unitNamed(QStringLiteral("Trooper"));
                               unit->AddItem(itemOf(weapon(QStringLiteral("Laser"), QStringLiteral("Rifle"))));
                               if (!mend)
                                   unit->AddItem(itemOf(weapon(name, QStringLiteral("Rifle"))));
                               list.ArmyUnits()->Add(entryOf(unit));
                           }),
    noNamePlace<CArmyRoster>("RosterEntry", "The squad at place 2 of the army roster",
                             "Delete it in the Army Composer, then save again.",
                             [](CArmyRoster& roster, const QString& name, bool mend) {
                                 roster.Add(entryOf(unitNamed(QStringLiteral("Trooper"))));
                                 if (!mend)
                                     roster.Add(entryOf(squadNamed(name)));
                             }),
    noNamePlace<CArmyRoster>("RosterEntryMember",
                             "The unit at place 1 of the squad \"Patrol\", which stands at place 1 of the army roster,",
                             "Delete the roster entry that holds it in the Army Composer, then save again.",
                             [](CArmyRoster& roster, const QString& name, bool mend) {
                                 // A master squad in the roster, as an import
                                 // brings it, stores its members.
                                 auto squad = std::make_shared<CMultUnit>();
                                 squad->SetName(QStringLiteral("Patrol"));
                                 squad->Add(entryOf(unitNamed(mend ? QStringLiteral("Named") : name)));
                                 roster.ArmyUnits()->Add(entryOf(squad));
                             }),
};

class NoNameTest : public SaveFolderTest, public ::testing::TestWithParam<std::tuple<NoNamePlace, QString>> {};

// A record that the file would give back with no name, in any list at any
// depth, fails the save, keeps the old file byte for byte and says where
// the record stands and how to mend it; once mended as it says, the save
// goes through.
TEST_P(NoNameTest, ARecordTheFileGivesBackWithNoNameFailsTheSaveAndSaysWhereItIs)
{
    const auto& [place, name] = GetParam();
    ASSERT_TRUE(place.save(file(), name, true, nullptr));
    const QByteArray old = readBytes(file());

    CSaveRefusal refusal;
    EXPECT_FALSE(place.save(file(), name, false, &refusal));
    EXPECT_EQ(readBytes(file()), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("document")});
    const QString said = refusal.Text();
    EXPECT_TRUE(said.startsWith(QString::fromLatin1(place.where))) << said.toStdString();
    EXPECT_TRUE(said.contains(name.isEmpty() ? QStringLiteral(" has no name,")
                                             : QStringLiteral(" has the name \"") + name
                                                   + QStringLiteral("\", which the file would give back as no name")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QString::fromLatin1(place.advice))) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, NoNameTest, ::testing::Combine(::testing::ValuesIn(kNoNamePlaces), ::testing::ValuesIn(kNoNames)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_"
                                    + std::to_string(info.index % std::size(kNoNames));
                         });

// Two names of a keyed list that meet only as nothing: no key clash, but
// each is a record with no name, and the first is named.
TEST(NoName, TwoNamesThatSettleToNothingAreRefusedAsTheFirstRecordWithNoName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tables.i2q"));
    for (const auto& [first, second] : {std::pair{QStringLiteral("\"  \""), QStringLiteral("\"'  '\"")},
                                        std::pair{QStringLiteral("''"), QStringLiteral("\"  \"")}}) {
        CArmyTables tables;
        tables.ArmyWeapons()->Add(itemOf(weapon(first, QStringLiteral("Rifle"))));
        tables.ArmyWeapons()->Add(itemOf(weapon(second, QStringLiteral("Rifle"))));
        CSaveRefusal refusal;
        EXPECT_FALSE(tables.WriteInfo(path, &refusal));
        EXPECT_TRUE(refusal.Text().startsWith(QStringLiteral("The weapon at place 1 of the weapons")))
            << refusal.Text().toStdString();
        EXPECT_TRUE(refusal.Text().contains(QStringLiteral("has the name \"") + tables.ArmyWeapons()->Item(1)->Name()))
            << refusal.Text().toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace
