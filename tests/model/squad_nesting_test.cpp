#include "CArmyList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CSaveRefusal.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "records_test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using records_test::readBytes;
using records_test::writeBytes;

constexpr int kCap = CMultUnit::MaxNesting;

// Squads in squads, depth levels deep, around one robot costing 7 (9
// equipped). Every level is a master with members, so every read of a cost
// sums the whole tree.
std::shared_ptr<CMultUnit> nestedSquads(int depth)
{
    auto robot = std::make_shared<CUnit>();
    robot->SetUnitType(CUnit::SlaveRobot);
    robot->InitUnit();
    robot->SetName(QStringLiteral("Robot"));
    robot->SetStatValue(CUnit::MV, 12);
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(QStringLiteral("Level 1"));
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(robot);
    squad->Add(entry);
    for (int level = 2; level <= depth; ++level) {
        auto outer = std::make_shared<CMultUnit>();
        outer->SetName(QStringLiteral("Level %1").arg(level));
        auto member = std::make_shared<CGenUnit>();
        member->SetUnit(squad);
        outer->Add(member);
        // Written in full, as a hand-made document holds it.
        member->SetFullInfo(true);
        squad = outer;
    }
    return squad;
}

// An army list whose one entry is a master squad nesting master squads
// depth levels deep around a reference unit, as the writer writes it.
QByteArray nestedSquadDocument(int depth)
{
    QByteArray text = "[TOP]\r\nAPPVERSION=2_2\r\nENTRY=#ARMYLIST\r\nVERSION=0\r\nNAME=Deep\r\nDESCR=\r\n"
                      "PICTURE=\r\n";
    QByteArray section = "UNITLIST";
    for (int level = 1; level <= depth; ++level) {
        text += "[" + section + "]\r\nENTRY=#UL\r\nSORTED=0\r\nINDEXED=0\r\nCOUNT=1\r\n";
        section += "_1";
        text += "[" + section + "]\r\nENTRY=#MU\r\nVERSION=2\r\nFULLINFO=1\r\nNAME=S"
            + QByteArray::number(level) + "\r\nDESCR=\r\nKEY=S" + QByteArray::number(level)
            + "\r\nQUANTITY=1\r\nPOINTS=7,7\r\n";
        section += "_UNITLIST";
    }
    text += "[" + section + "]\r\nENTRY=#UL\r\nSORTED=0\r\nINDEXED=0\r\nCOUNT=1\r\n";
    section += "_1";
    text += "[" + section + "]\r\nENTRY=#U\r\nVERSION=2\r\nFULLINFO=0\r\nNAME=Trooper\r\nDESCR=\r\n"
            "KEY=TROOPER\r\nTYPE=0\r\nCLASS=Infantry\r\nSUBCLASS=\r\nQUANTITY=1\r\nPOINTS=7,7\r\n";
    return text;
}

class SquadNestingTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Reads the document nesting depth levels into list.
    bool readDepth(int depth, CArmyList& list)
    {
        const QString file = path(QStringLiteral("nested%1.i2l").arg(depth));
        EXPECT_TRUE(writeBytes(file, nestedSquadDocument(depth)));
        return list.ReadInfo(file);
    }

    QTemporaryDir dir;
};

} // namespace

// Reading a squad's cost sums its tree once, however deep it nests: asking
// each level for both costs separately would double the work per level.
TEST_F(SquadNestingTest, DeepNestingCostsAreSummedOnce)
{
    const auto squad = nestedSquads(kCap);
    EXPECT_DOUBLE_EQ(squad->PointCost(), 7);
    EXPECT_DOUBLE_EQ(squad->EquippedPointCost(), 7);
}

// Whatever depth the writer writes up to the cap reads back, and writes
// again to the very same bytes.
TEST_F(SquadNestingTest, DocumentsNestingUpToTheCapReadAndWriteBackByteForByte)
{
    ASSERT_TRUE(dir.isValid());
    for (const int depth : {1, 9, kCap}) {
        SCOPED_TRACE(depth);
        CArmyList list;
        ASSERT_TRUE(readDepth(depth, list));
        int levels = 0;
        for (auto squad = list.ArmyUnits()->Item(1)->HeldMultUnit(); squad;
             squad = squad->Item(1)->HeldMultUnit())
            ++levels;
        EXPECT_EQ(levels, depth);
        EXPECT_DOUBLE_EQ(list.ArmyUnits()->Item(1)->EquippedPointCost(), 7);

        const QString copy = path(QStringLiteral("copy%1.i2l").arg(depth));
        ASSERT_TRUE(list.WriteInfo(copy));
        EXPECT_EQ(readBytes(copy), nestedSquadDocument(depth));
    }
}

TEST_F(SquadNestingTest, ADocumentNestingDeeperThanTheCapDoesNotRead)
{
    ASSERT_TRUE(dir.isValid());
    for (const int depth : {kCap + 1, 4 * kCap}) {
        SCOPED_TRACE(depth);
        CArmyList list;
        EXPECT_FALSE(readDepth(depth, list)) << "deeper nesting must fail, not exhaust the stack";
        EXPECT_EQ(list.ArmyUnits()->Count(), 0);
    }
}

// What the reader would refuse, the writer refuses before it touches the
// file: the old document stays byte for byte, and nothing is left beside it.
TEST_F(SquadNestingTest, ASquadNestingDeeperThanTheCapIsNotWritten)
{
    ASSERT_TRUE(dir.isValid());
    const QString file = path(QStringLiteral("army.i2l"));
    const QByteArray old = nestedSquadDocument(2);
    ASSERT_TRUE(writeBytes(file, old));

    for (const int depth : {kCap + 1, 4 * kCap}) {
        SCOPED_TRACE(depth);
        CArmyList list;
        auto entry = std::make_shared<CGenUnit>();
        entry->SetUnit(nestedSquads(depth));
        ASSERT_GT(list.ArmyUnits()->Add(entry), 0);

        CSaveRefusal refusal;
        EXPECT_FALSE(list.WriteInfo(file, &refusal));
        EXPECT_EQ(readBytes(file), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("army.i2l")}));
        // Named by the army list's own record, where the user finds it.
        EXPECT_TRUE(refusal.Text().startsWith(
            QStringLiteral("The squad \"Level %1\" holds squads nested more than 64 levels deep").arg(depth)))
            << refusal.Text().toStdString();
    }

    // A reference squad one level below the cap counts as well: it would
    // not read back either.
    CArmyList list;
    auto top = nestedSquads(kCap);
    auto innermost = top;
    while (innermost->Item(1)->HeldMultUnit())
        innermost = innermost->Item(1)->HeldMultUnit();
    auto reference = std::make_shared<CGenUnit>();
    reference->NewUnit(CGenUnit::Squad);
    reference->SetName(QStringLiteral("Reserve"));
    innermost->Add(reference);
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(top);
    ASSERT_GT(list.ArmyUnits()->Add(entry), 0);
    EXPECT_FALSE(list.WriteInfo(file));
    EXPECT_EQ(readBytes(file), old);

    // Removed, the document is back at the cap and is written.
    innermost->Remove(2);
    EXPECT_TRUE(list.WriteInfo(file));
    CArmyList back;
    EXPECT_TRUE(back.ReadInfo(file));
}
