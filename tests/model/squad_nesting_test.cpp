#include "CArmyList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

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
        squad = outer;
    }
    return squad;
}

// The sections of an army list whose one entry is a master squad nesting
// master squads depth levels deep around a reference unit.
QByteArray nestedSquadDocument(int depth)
{
    QByteArray text = "[TOP]\r\nAPPVERSION=2_2\r\nENTRY=#ARMYLIST\r\n";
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

} // namespace

// Reading a squad's cost sums its tree once, however deep it nests: asking
// each level for both costs separately would double the work per level.
TEST(SquadNestingTest, DeepNestingCostsAreSummedOnce)
{
    const auto squad = nestedSquads(60);
    EXPECT_DOUBLE_EQ(squad->PointCost(), 7);
    EXPECT_DOUBLE_EQ(squad->EquippedPointCost(), 7);
}

TEST(SquadNestingTest, ADocumentNestingSquadsWithoutEndDoesNotRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto readDepth = [&dir](int depth) {
        const QString path = dir.filePath(QStringLiteral("nested%1.i2l").arg(depth));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nestedSquadDocument(depth));
        file.close();
        CArmyList list;
        return list.ReadInfo(path);
    };
    EXPECT_TRUE(readDepth(3));
    EXPECT_TRUE(readDepth(8));
    EXPECT_FALSE(readDepth(9)) << "deeper nesting must fail, not exhaust the stack";
}
