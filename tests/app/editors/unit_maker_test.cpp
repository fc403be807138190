/*
 * Tests of the Unit Maker window, driven through its controls over support data that each test
 * loads afresh, with equipment tables seeded with three weapons and three accessories. The fixture
 * resets the process-wide data, seeds the tables, clears recorded messages and only then creates
 * the window, so every test starts from the same source lists and an unchanged record. Each test
 * clicks, types or sends keys, then checks the unit the window holds, the list rows, the cost
 * field and the workflow state: 0 unchanged, 1 after an edit, 2 after a store, 0 again after a
 * save. Message boxes are answered from the queue in RecordingMessageService, and pick-one dialogs
 * are answered by ScriptedEditorDialogs.
 */
#include "CAccessory.h"
#include "ShownName.h"
#include "CArmyList.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "EquipmentEntries.h"
#include "KeyWatch.h"
#include "ListNames.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "RecordingMessageService.h"
#include "ScriptedEditorDialogs.h"
#include "TempProgramFolder.h"
#include "buttons/VkColorButton.h"
#include "buttons/VkImgButton.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/CItemEditorWorkflow.h"
#include "editors/FUnitMaker.h"
#include "editors/FUnitSpecialProps.h"
#include "shell/CImage.h"
#include "shell/CListBox.h"
#include "shell/CTextBox.h"
#include "text/VkTextEdit.h"

#include "../shell/ShellTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using vb::MsgAnswer;

// Builds a weapon entry that is not yet in any table. The class decides which unit types are
// offered the weapon, as kTypeCases shows: Rifle goes to infantry and robots, Autocannon to
// vehicles and robots, and Machine Gun to all four types.
std::shared_ptr<CEqItem> Weapon(const char* name, const char* weaponClass, double baseCost, int pen)
{
    auto entry = weaponEntry(QLatin1String(name), baseCost);
    entry->HeldWeapon()->SetWeaponClass(QLatin1String(weaponClass));
    // The setter takes a 16-bit value; the pens used here (1 to 6) fit it.
    entry->HeldWeapon()->SetPen(static_cast<int16_t>(pen));
    return entry;
}

// Builds an accessory entry. A positive pf switches on the property at index 3 and sets that PF;
// only Body Armour (pf 2) is seeded this way, and each one equipped raises the unit's PF by 2.
std::shared_ptr<CEqItem> Accessory(const char* name, const char* accessoryClass, double cost, int pf = 0)
{
    auto entry = accessoryEntry(QLatin1String(name), QLatin1String(accessoryClass), cost);
    const auto accessory = entry->HeldAccessory();
    if (pf > 0) {
        accessory->SetAccProperty(3, true);
        accessory->SetPF(static_cast<int16_t>(pf));
    }
    return entry;
}

// Reads the rows in the order shown. For the source list this is alphabetic, not table order:
// Chain Gun is shown before Laser Rifle, although it was added after it.
QStringList Lines(const CListBox* list)
{
    QStringList lines;
    for (int index = 0; index < list->ListCount(); ++index)
        lines << list->List(index);
    return lines;
}

// The Unit Maker over the shipped support data, equipment tables with a few
// weapons and accessories, and an army list of a unit and a squad.
class UnitMakerTest : public ::testing::Test {
protected:
    // Reset comes before the load so that nothing from an earlier test stays in the global tables.
    // The window is created after the seeding, because the first test expects the seeded weapons
    // in the window's first source list.
    UnitMakerTest()
    {
        MGlobal::Reset();
        MGlobal::LoadDataFiles();
        const auto tables = MGlobal::GetArmyTables();
        tables->ArmyWeapons()->Add(Weapon("Laser Rifle", "Rifle", 5, 2));
        tables->ArmyWeapons()->Add(Weapon("Big Gun", "Autocannon", 20, 6));
        tables->ArmyWeapons()->Add(Weapon("Chain Gun", "Machine Gun", 8, 3));
        tables->ArmyAccessories()->Add(Accessory("Body Armour", "Individual Armour", 4, 2));
        tables->ArmyAccessories()->Add(Accessory("Plating", "Vehicle Armour", 6));
        tables->ArmyAccessories()->Add(Accessory("Eyepiece", "Scope", 1));
        messages.clear();
        window = new FUnitMaker();
    }
    // window is a QPointer, so it is null if the window was already destroyed. The state is set
    // back to 0 before closing, so the close does not find the record marked as edited.
    ~UnitMakerTest() override
    {
        if (window) {
            window->Workflow().SetState(0);
            window->close();
        }
        delete window;
        MGlobal::Reset();
    }

    // With an index, picks one member of a control array (tedStat, optUnit, optFilter, frmDescr,
    // lblSpecialDescr); single controls take the default -1.
    template <class T>
    T* Get(const char* name, int index = -1) const
    {
        return window->ControlAs<T>(QLatin1String(name), index);
    }
    CTextBox* Stat(int index) const { return Get<CTextBox>("tedStat", index); }
    VkImgButton* Type(int type) const { return Get<VkImgButton>("optUnit", type); }
    VkColorButton* Filter(int filter) const { return Get<VkColorButton>("optFilter", filter); }
    CListBox* Source() const { return Get<CListBox>("lstEquipment"); }
    CListBox* Equipment() const { return Get<CListBox>("lstUnitEquipment"); }
    VkColorButton* Button(const char* name) const { return Get<VkColorButton>(name); }
    // Index 0 describes the row selected in the source list, index 1 the row selected in the
    // unit's equipment, and index 2 the special properties (it reads "Flyer" after the dialog sets
    // that).
    QString Info(int index) const { return Get<VkLabel>("lblSpecialDescr", index)->Caption(); }
    static void Click(VkControl* button) { QTest::mouseClick(button, Qt::LeftButton); }
    const CUnit& Unit() const { return window->Unit(); }

    // Picks name in the source list and equips it.
    void Equip(const char* name)
    {
        // Only rows that the current filter and unit type offer can be found. The ASSERT returns
        // from this helper only, so the calling test goes on after a miss.
        const int row = int(Lines(Source()).indexOf(QLatin1String(name)));
        ASSERT_GE(row, 0) << name;
        Source()->SetListIndex(row);
        Click(Button("cmdAddItem"));
    }
    // Puts a basic unit straight into the process-wide army list, bypassing the editor, so that
    // SelectCommand can pick it. InitUnit runs after SetUnitType, so the defaults it sets belong
    // to the chosen type.
    void AddArmyUnit(const char* name, int type = CUnit::Infantry)
    {
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::BasicUnit);
        const auto unit = entry->HeldUnit();
        unit->SetUnitType(type);
        unit->InitUnit();
        unit->SetName(QLatin1String(name));
        MGlobal::GetArmyList()->ArmyUnits()->Add(entry);
    }

    // Members are built before the constructor body runs. The temporary folder, the message
    // recorder and the scripted dialogs therefore exist before the data files load and before the
    // window is made.
    TempProgramFolder folder;
    RecordingMessageService messages;
    ScriptedEditorDialogs dialogs;
    QPointer<FUnitMaker> window;
};

// In the option buttons a Value of -1 marks the pressed one and 0 the others: the Infantry type
// and the weapons filter start pressed.
TEST_F(UnitMakerTest, NewWindowShowsAnInfantryUnitAndItsWeapons)
{
    EXPECT_EQ(window->Caption(), QStringLiteral("Unit Maker"));
    EXPECT_EQ(Get<VkTextEdit>("tedName")->Text(), QString());
    EXPECT_EQ(Unit().UnitType(), CUnit::Infantry);
    EXPECT_EQ(Type(0)->Value(), -1);
    EXPECT_EQ(Filter(0)->Value(), -1);
    EXPECT_EQ(Filter(1)->Value(), 0);
    EXPECT_EQ(Lines(Source()), QStringList({"Chain Gun", "Laser Rifle"}));
    // The cost field shows the unit's equipped cost formatted by NumToStr, not QString::number, so
    // both sides are compared in the same format.
    EXPECT_EQ(Get<VkTextEdit>("tedPointCost")->Text(), MFileFormat::NumToStr(Unit().EquippedPointCost()));
    EXPECT_EQ(window->Workflow().State(), 0);
    EXPECT_EQ(Get<VkTextEdit>("tedName")->MaxLength(), 50);
    EXPECT_EQ(Get<VkTextEdit>("tedDescr")->MaxLength(), 100);
    for (int index = 0; index < CUnit::StatCount; ++index)
        EXPECT_EQ(Stat(index)->Text(), QString::number(Unit().StatValue(index))) << index;
    EXPECT_TRUE(Get<CImage>("imgUnit")->Visible());
    EXPECT_FALSE(Button("cmdAddItem")->Enabled());
    EXPECT_FALSE(Button("cmdRemoveItem")->Enabled());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Changing the type of a record that was never picked or edited keeps it unchanged: the state
// stays 0 and there is no original name.
TEST_F(UnitMakerTest, TypeClickOnAFreshRecordLeavesItUnmarked)
{
    Click(Type(CUnit::Vehicle));
    EXPECT_EQ(Unit().UnitType(), CUnit::Vehicle);
    EXPECT_EQ(window->Workflow().State(), 0);
    EXPECT_EQ(window->Workflow().OriginalName(), QString());
}

// A hovered button gets BorderStyle 1. Moving the pointer onto a frame's inner corner at (3,3)
// sets the raised button back to 0.
TEST_F(UnitMakerTest, EveryButtonTakesTheHoverBorderAndTheFramesTakeItOff)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    const QList<VkColorButton*> buttons = {Type(2), Filter(1), Button("cmdAddItem"), Button("cmdSpecialProps"),
                                           Button("cmdItemMoveUp"), window->MenuButton(CItemEditorForm::ViewCommand)};
    for (VkColorButton* button : buttons) {
        ShellTestSupport::HoverOver(button);
        EXPECT_EQ(button->BorderStyle(), 1) << button->Name().toStdString();
    }
    // The move button is hovered again after each frame, so the next frame has a raised border to
    // clear.
    for (const char* frame : {"frmSource", "frmTarget"}) {
        ShellTestSupport::HoverOver(Get<VkFrame>(frame), QPoint(3, 3));
        EXPECT_EQ(Button("cmdItemMoveUp")->BorderStyle(), 0) << frame;
        ShellTestSupport::HoverOver(Button("cmdItemMoveUp"));
    }
    ShellTestSupport::HoverOver(Get<VkFrame>("frmDescr", 2), QPoint(3, 3));
    EXPECT_EQ(Button("cmdItemMoveUp")->BorderStyle(), 0);
}

// ---- The unit type ------------------------------------------------------------------

struct TypeCase {
    // ssEnabled and dpEnabled tell whether the SS and DP fields can be edited. crew0 is Crew(0)
    // after the type click. weapons and accessories are the source rows under each filter, in
    // alphabetic order.
    const char* label;
    int type;
    bool ssEnabled;
    bool dpEnabled;
    int crew0;
    QStringList weapons;
    QStringList accessories;
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.label;
}

class UnitTypeTest : public UnitMakerTest, public ::testing::WithParamInterface<TypeCase> {};

// Alpha is picked and edited first, so the type click meets a record in state 1 that has an
// original name.
TEST_P(UnitTypeTest, TypeStartsTheUnitAfreshAndLeavesTheState)
{
    const TypeCase& c = GetParam();
    AddArmyUnit("Alpha");
    dialogs.Pick(QStringLiteral("Alpha"));
    Click(window->MenuButton(CItemEditorForm::SelectCommand));
    Get<VkTextEdit>("tedDescr")->SetText(QStringLiteral("edited"));
    Equip("Laser Rifle");
    ASSERT_EQ(window->Workflow().State(), 1);

    // The click starts a blank unit of the clicked type. Name, description and equipment are
    // cleared, but the state and OriginalName stay, so the workflow still refers to Alpha.
    Click(Type(c.type));

    EXPECT_EQ(Unit().UnitType(), c.type);
    EXPECT_EQ(Unit().Name(), QString());
    EXPECT_EQ(Unit().Descr(), QString());
    EXPECT_EQ(Unit().EqList()->Count(), 0);
    EXPECT_EQ(Lines(Equipment()), QStringList());
    // Exactly one of the four type buttons, the clicked one, shows -1.
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(Type(type)->Value(), type == c.type ? -1 : 0) << type;
    EXPECT_EQ(Stat(CUnit::SS)->Enabled(), c.ssEnabled);
    EXPECT_EQ(Stat(CUnit::DP)->Enabled(), c.dpEnabled);
    EXPECT_EQ(Unit().Crew(0), c.crew0);
    EXPECT_EQ(Lines(Source()), c.weapons);
    Click(Filter(1));
    EXPECT_EQ(Lines(Source()), c.accessories);
    EXPECT_EQ(window->Workflow().State(), 1) << "a type click leaves the state";
    EXPECT_EQ(window->Workflow().OriginalName(), QStringLiteral("Alpha"));
    EXPECT_TRUE(Get<CImage>("imgUnit")->Visible());
}

// InfantryAgain clicks the type that is already pressed; the record is still started afresh. Only
// the vehicle gets crew 1, and SS and DP can be edited for infantry only.
const TypeCase kTypeCases[] = {
    {"InfantryAgain", CUnit::Infantry, true, true, 0, {"Chain Gun", "Laser Rifle"},
     {"Body Armour", "Eyepiece"}},
    {"Vehicle", CUnit::Vehicle, false, false, 1, {"Big Gun", "Chain Gun"}, {"Plating"}},
    {"SlaveRobot", CUnit::SlaveRobot, true, false, 0, {"Big Gun", "Chain Gun", "Laser Rifle"},
     {"Body Armour", "Eyepiece"}},
    {"AutonomousRobot", CUnit::AutonomousRobot, true, false, 0, {"Big Gun", "Chain Gun", "Laser Rifle"},
     {"Body Armour", "Eyepiece"}},
};

INSTANTIATE_TEST_SUITE_P(UnitMaker, UnitTypeTest, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Statistics ----------------------------------------------------------------------

struct StatCase {
    // text is what is typed into the field, and shown is what both the field and the unit then
    // hold. red is compared with a ForeColor of 0x0000FF together with the warning tooltip.
    const char* label;
    int type;
    int index;
    const char* text;
    const char* shown;
    bool red;
};

void PrintTo(const StatCase& c, std::ostream* os)
{
    *os << c.label;
}

class StatTest : public UnitMakerTest, public ::testing::WithParamInterface<StatCase> {};

// SetText goes through the window's handler, so the field is rewritten with the value the unit
// kept, and the record moves to state 1.
TEST_P(StatTest, FieldShowsWhatTheUnitKept)
{
    const StatCase& c = GetParam();
    Click(Type(c.type));
    Stat(c.index)->SetText(QLatin1String(c.text));
    EXPECT_EQ(Stat(c.index)->Text(), QLatin1String(c.shown));
    EXPECT_EQ(QString::number(Unit().StatValue(c.index)), QLatin1String(c.shown));
    EXPECT_EQ(Stat(c.index)->ForeColor() == 0x0000FFu, c.red);
    EXPECT_EQ(Stat(c.index)->ToolTipText(),
              c.red ? QStringLiteral("Values below 4 for this stat are potentially unbalancing") : QString());
    EXPECT_EQ(Get<VkTextEdit>("tedPointCost")->Text(), MFileFormat::NumToStr(Unit().EquippedPointCost()));
    EXPECT_EQ(window->Workflow().State(), 1);
}

// Worked limits: infantry SS 1 is raised to 2 and stays red, while 9 is lowered to 6. Below 4 is
// red (FA 3 is red, 4 is not). Infantry MV is capped at 20, but a vehicle keeps 25. Halves round
// to even: 2.5 gives 2 and 1.5 gives 2. Infantry PF is at most 5, DP at least 2. SS 0 stays 0 and
// is not red. "7." keeps the leading 7.
const StatCase kStatCases[] = {
    {"SSOneKeepsTwoInRed", CUnit::Infantry, CUnit::SS, "1", "2", true},
    {"SSNineGivesSix", CUnit::Infantry, CUnit::SS, "9", "6", false},
    {"FAThreeIsRed", CUnit::Infantry, CUnit::FA, "3", "3", true},
    {"FAFourIsNot", CUnit::Infantry, CUnit::FA, "4", "4", false},
    {"InfantryMVKeepsTwenty", CUnit::Infantry, CUnit::MV, "25", "20", false},
    {"VehicleMVTakesTwentyFive", CUnit::Vehicle, CUnit::MV, "25", "25", false},
    {"HalfRoundsToEvenDown", CUnit::Infantry, CUnit::SS, "2.5", "2", true},
    {"HalfRoundsToEvenUp", CUnit::Infantry, CUnit::SS, "1.5", "2", true},
    {"InfantryPFAtMostFive", CUnit::Infantry, CUnit::PF, "9", "5", false},
    {"InfantryDPAtLeastTwo", CUnit::Infantry, CUnit::DP, "1", "2", false},
    {"ZeroStaysZero", CUnit::Infantry, CUnit::SS, "0", "0", false},
    {"LeadingNumberOnly", CUnit::Infantry, CUnit::MV, "7.", "7", false},
};

INSTANTIATE_TEST_SUITE_P(UnitMaker, StatTest, ::testing::ValuesIn(kStatCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Typed keys are filtered as they arrive: from "x-1a2" the letters and the minus are dropped,
// leaving 12, which is under the infantry MV cap of 20.
TEST_F(UnitMakerTest, StatisticFieldTakesDigitsAndPointOnly)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    CTextBox* mv = Stat(CUnit::MV);
    mv->SetFocus();
    QTest::keyClicks(mv->Editor(), QStringLiteral("x-1a2"));
    EXPECT_EQ(mv->Text(), QStringLiteral("12"));
    EXPECT_EQ(Unit().StatValue(CUnit::MV), 12);
}

// An empty field leaves the unit's MV at 10 and keeps the state at 0. Leaving the field writes the
// kept 10 back without marking the record.
TEST_F(UnitMakerTest, EmptiedStatisticChangesNothingAndComesBackWhenLeft)
{
    Stat(CUnit::MV)->SetText(QString());
    EXPECT_EQ(Unit().StatValue(CUnit::MV), 10);
    EXPECT_EQ(window->Workflow().State(), 0);
    emit Stat(CUnit::MV)->LostFocus();
    EXPECT_EQ(Stat(CUnit::MV)->Text(), QStringLiteral("10"));
    EXPECT_EQ(window->Workflow().State(), 0);
}

// ---- Equipment --------------------------------------------------------------------------

TEST_F(UnitMakerTest, IndividualArmourRaisesPFWithinTheLimitAndItsRemovalLowersItFully)
{
    // Each Body Armour adds 2 PF: 2, then 4, then 6, which is capped to 5. Removing one takes its
    // full 2 off the capped 5, giving 3 rather than 4.
    Click(Filter(1));
    Equip("Body Armour");
    EXPECT_EQ(Unit().StatValue(CUnit::PF), 2);
    Equip("Body Armour");
    Equip("Body Armour");
    EXPECT_EQ(Unit().StatValue(CUnit::PF), 5) << "capped for infantry";
    EXPECT_EQ(Stat(CUnit::PF)->Text(), QStringLiteral("5"));
    EXPECT_EQ(Lines(Equipment()), QStringList({"Body Armour", "Body Armour", "Body Armour"}));

    Equipment()->SetListIndex(0);
    Click(Button("cmdRemoveItem"));
    EXPECT_EQ(Unit().StatValue(CUnit::PF), 3);
    EXPECT_EQ(Lines(Equipment()).size(), 2);
    EXPECT_EQ(window->Workflow().State(), 1);
}

// The equipped entry is a reference copy (FullInfo false) of the table item, and the equipment
// list is 1-based, so the first entry is Item(1). Adding leaves nothing selected in the equipment
// list.
TEST_F(UnitMakerTest, EquippingMarksTheRecordAndShowsTheCost)
{
    const double before = Unit().EquippedPointCost();
    Equip("Laser Rifle");
    EXPECT_EQ(Lines(Equipment()), QStringList{"Laser Rifle"});
    EXPECT_GT(Unit().EquippedPointCost(), before);
    EXPECT_EQ(Get<VkTextEdit>("tedPointCost")->Text(), MFileFormat::NumToStr(Unit().EquippedPointCost()));
    EXPECT_FALSE(Unit().EqList()->Item(1)->FullInfo()) << "a reference copy";
    EXPECT_EQ(Equipment()->ListIndex(), -1);
    EXPECT_EQ(window->Workflow().State(), 1);
}

// Clicking the pressed filter releases it, so neither filter is pressed. The source list keeps its
// rows, but adding from it equips nothing and the record stays unchanged.
TEST_F(UnitMakerTest, FilterButtonsToggleAndWithNeitherEquippingDoesNothing)
{
    Click(Filter(1));
    EXPECT_EQ(Filter(0)->Value(), 0);
    EXPECT_EQ(Lines(Source()), QStringList({"Body Armour", "Eyepiece"}));
    Click(Filter(1));
    EXPECT_EQ(Filter(1)->Value(), 0);
    EXPECT_EQ(Lines(Source()), QStringList({"Body Armour", "Eyepiece"})) << "the list keeps its entries";
    Source()->SetListIndex(0);
    Click(Button("cmdAddItem"));
    EXPECT_EQ(Unit().EqList()->Count(), 0);
    EXPECT_EQ(window->Workflow().State(), 0);
}

TEST_F(UnitMakerTest, MoveButtonsFollowTheSelectionAndMoveTheEntry)
{
    Equip("Laser Rifle");
    Equip("Chain Gun");
    Click(Filter(1));
    Equip("Eyepiece");
    // The state is cleared so that the final check shows the moves themselves mark the record,
    // even though the cost does not change.
    window->Workflow().SetState(0);
    const QString cost = Get<VkTextEdit>("tedPointCost")->Text();

    Equipment()->SetListIndex(0);
    EXPECT_FALSE(Button("cmdItemMoveUp")->Enabled());
    EXPECT_TRUE(Button("cmdItemMoveDown")->Enabled());
    Equipment()->SetListIndex(2);
    EXPECT_TRUE(Button("cmdItemMoveUp")->Enabled());
    EXPECT_FALSE(Button("cmdItemMoveDown")->Enabled());

    // Moving up the last row takes Eyepiece to row 1 of the display and to Item(2) of the 1-based
    // equipment list, and the selection follows it.
    Click(Button("cmdItemMoveUp"));
    EXPECT_EQ(Lines(Equipment()), QStringList({"Laser Rifle", "Eyepiece", "Chain Gun"}));
    EXPECT_EQ(Equipment()->ListIndex(), 1);
    EXPECT_EQ(Unit().EqList()->Item(2)->Name(), QStringLiteral("Eyepiece"));
    Click(Button("cmdItemMoveUp"));
    Click(Button("cmdItemMoveDown"));
    Click(Button("cmdItemMoveDown"));
    EXPECT_EQ(Lines(Equipment()), QStringList({"Laser Rifle", "Chain Gun", "Eyepiece"}));
    EXPECT_EQ(Equipment()->ListIndex(), 2);
    EXPECT_FALSE(Button("cmdItemMoveDown")->Enabled());
    EXPECT_EQ(Get<VkTextEdit>("tedPointCost")->Text(), cost);
    EXPECT_EQ(window->Workflow().State(), 1);
}

// Move Down clicked on the first of two entries moves it to the end and
// disables the button that the click gave the focus: the focus goes on to
// the next stop at once, and Tab, Escape and typing reach the lists.
TEST_F(UnitMakerTest, MoveDownThatDisablesItselfPassesTheFocusOn)
{
    // The window must be active for focus to move. The focusChanged watch records whether the
    // button held the focus at any moment during the click.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Equip("Laser Rifle");
    Equip("Chain Gun");
    Equipment()->SetListIndex(0);
    VkColorButton* moveDown = Button("cmdItemMoveDown");
    bool buttonHeldTheFocus = false;
    const auto watch = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        buttonHeldTheFocus = buttonHeldTheFocus || now == moveDown;
    });
    Click(moveDown);
    QObject::disconnect(watch);
    ASSERT_TRUE(buttonHeldTheFocus);
    ASSERT_EQ(Lines(Equipment()), QStringList({"Chain Gun", "Laser Rifle"}));
    ASSERT_FALSE(moveDown->Enabled());

    // After the button disables itself, the focus is found on the source list; Tab then moves it
    // on to the equipment list.
    EXPECT_TRUE(Source()->hasFocus());
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(Equipment()->hasFocus());
    // KeyWatch records the widget that Escape reaches, which must be the focused list; the key is
    // not swallowed on the way.
    KeyWatch escape;
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(escape.reached, QApplication::focusWidget());
    EXPECT_TRUE(Equipment()->hasFocus());
    // "." takes the selected entry off the unit.
    QTest::keyClick(window->windowHandle(), Qt::Key_Period);
    EXPECT_EQ(Lines(Equipment()), QStringList{"Chain Gun"});
}

// Row 1 of the sorted source is Laser Rifle. Return in the source list equips it; in the equipment
// list Delete is ignored and "." removes the selected row.
TEST_F(UnitMakerTest, KeysInTheListsEquipAndRemove)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    Source()->SetListIndex(1);
    Source()->SetFocus();
    QTest::keyClick(Source(), Qt::Key_Return);
    EXPECT_EQ(Lines(Equipment()), QStringList{"Laser Rifle"});

    Equipment()->SetFocus();
    Equipment()->SetListIndex(0);
    QTest::keyClick(Equipment(), Qt::Key_Delete);
    EXPECT_EQ(Lines(Equipment()), QStringList{"Laser Rifle"}) << "Delete does nothing";
    Equipment()->SetListIndex(0);
    QTest::keyClick(Equipment(), Qt::Key_Period);
    EXPECT_EQ(Lines(Equipment()), QStringList());
}

TEST_F(UnitMakerTest, DoubleClicksEquipAndRemove)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    Source()->SetListIndex(0);
    // The signal is emitted directly, as a double-click on the selected row would raise it.
    emit Source()->DblClick();
    EXPECT_EQ(Lines(Equipment()), QStringList{"Chain Gun"});
    Equipment()->SetListIndex(0);
    emit Equipment()->DblClick();
    EXPECT_EQ(Lines(Equipment()), QStringList());
}

// The rifle's property at index 8 is switched on, so the expected text also carries whatever
// SpecialPropertiesStr then gives.
TEST_F(UnitMakerTest, InformationShowsTheTablesData)
{
    const auto rifle = MGlobal::GetArmyTables()->ArmyWeapons()->Item(QStringLiteral("Laser Rifle"))->HeldWeapon();
    rifle->SetWeaponProperty(8, true);
    Source()->SetListIndex(1);
    // A source row names the class in parentheses, while an equipment row (Info(1)) does not.
    EXPECT_EQ(Info(0), QStringLiteral("Laser Rifle (Rifle):\nPoint Cost: ") + MFileFormat::NumToStr(rifle->PointCost())
                           + QStringLiteral(", Pen: 2\n") + rifle->SpecialPropertiesStr());
    EXPECT_TRUE(Button("cmdAddItem")->Enabled());
    Click(Button("cmdAddItem"));

    Click(Filter(1));
    const auto armour =
        MGlobal::GetArmyTables()->ArmyAccessories()->Item(QStringLiteral("Body Armour"))->HeldAccessory();
    Source()->SetListIndex(0);
    EXPECT_EQ(Info(0), QStringLiteral("Body Armour:\nPoint Cost: 4\n") + armour->SpecialPropertiesStr());
    Click(Button("cmdAddItem"));

    // The table changes after equipping: the information follows the table.
    rifle->SetPen(4);
    Equipment()->SetListIndex(0);
    EXPECT_EQ(Info(1), QStringLiteral("Laser Rifle:\nPoint Cost: ") + MFileFormat::NumToStr(rifle->PointCost())
                           + QStringLiteral(", Pen: 4\n") + rifle->SpecialPropertiesStr());
    Equipment()->SetListIndex(1);
    EXPECT_EQ(Info(1), QStringLiteral("Body Armour:\nPoint Cost: 4\n") + armour->SpecialPropertiesStr());

    // Once the table no longer has the item, its row shows the fixed unretrievable text instead.
    MGlobal::GetArmyTables()->ArmyWeapons()->Remove(QStringLiteral("Laser Rifle"));
    Equipment()->SetListIndex(0);
    EXPECT_EQ(Info(1), QStringLiteral("Laser Rifle:\nUNABLE TO RETRIEVE INFORMATION"));
}

// A unit holding a weapon and an accessory without a name (read from an
// earlier version's file): each row of its equipment is picked, described
// as its own item and removed as itself, whatever its text.
TEST_F(UnitMakerTest, EquipmentWithoutANameIsPickedAndRemovedByItsRow)
{
    // Every name here reads back empty; the loop clears the units and adds Gunner afresh on each
    // pass, so the passes do not affect each other.
    for (const char* name : {"", " ", "\t", "\"\"", "' '", "\"' '\""}) {
        SCOPED_TRACE(std::string("name \"") + name + '"');
        ASSERT_TRUE(MReadBack::ReadsBackEmpty(QLatin1String(name))) << "the case is what it says";
        const auto units = MGlobal::GetArmyList()->ArmyUnits();
        units->Clear();
        AddArmyUnit("Gunner");
        const auto unit = units->Item(QStringLiteral("Gunner"))->HeldUnit();
        auto weapon = Weapon(name, "Rifle", 3, 1);
        weapon->HeldWeapon()->SetDescr(QStringLiteral("nameless weapon"));
        auto accessory = Accessory("", "Scope", 2);
        accessory->HeldAccessory()->SetDescr(QStringLiteral("nameless accessory"));
        ASSERT_TRUE(unit->AddItem(weapon));
        ASSERT_TRUE(unit->AddItem(Weapon("Laser Rifle", "Rifle", 5, 2)));
        ASSERT_TRUE(unit->AddItem(accessory));
        // The previous pass leaves the record at state 1, so the state is cleared before Select
        // picks Gunner again.
        window->Workflow().SetState(0);
        dialogs.Pick(QStringLiteral("Gunner"));
        Click(window->MenuButton(CItemEditorForm::SelectCommand));
        // Rows with no usable name are shown as ShownName gives them. The nameless accessory is
        // row 2.
        ASSERT_EQ(Lines(Equipment()), QStringList({ShownName(QLatin1String(name)), "Laser Rifle", ShownName("")}));
        messages.clear();

        // Described as no item of the tables, as an item they lack is.
        Equipment()->SetListIndex(2);
        EXPECT_EQ(Info(1), ShownName("") + QStringLiteral(":\nUNABLE TO RETRIEVE INFORMATION"));
        EXPECT_TRUE(Button("cmdRemoveItem")->Enabled());
        EXPECT_TRUE(Button("cmdItemMoveUp")->Enabled());
        // Moving the nameless accessory up puts it at row 1. The remove that follows must take
        // that entry by its row, whatever name the weapon in row 0 shows.
        Click(Button("cmdItemMoveUp"));
        EXPECT_EQ(Lines(Equipment()), QStringList({ShownName(QLatin1String(name)), ShownName(""), "Laser Rifle"}));
        Click(Button("cmdRemoveItem"));
        QStringList held;
        for (const auto& item : *Unit().EqList())
            held << item->Descr();
        // The descriptions left are the nameless weapon's and Laser Rifle's empty one, so the
        // accessory was the entry removed.
        EXPECT_EQ(held, QStringList({"nameless weapon", QString()}));
        EXPECT_EQ(Lines(Equipment()), QStringList({ShownName(QLatin1String(name)), "Laser Rifle"}));

        Equipment()->SetListIndex(0);
        emit Equipment()->DblClick();
        ASSERT_EQ(Unit().EqList()->Count(), 1);
        EXPECT_EQ(Unit().EqList()->Item(1)->Name(), QStringLiteral("Laser Rifle"));
        EXPECT_EQ(window->Workflow().State(), 1);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    }
}

// ---- Checks, special properties, skin ---------------------------------------------------

const QString NameWarning =
    QStringLiteral("No unit name specified. Specify a name for the unit before adding it to the database.");
// Each check has its own message; a single Add can show several of them in turn, all with the
// exclamation icon.
const QString CrewWarning = QStringLiteral("Vehicles must have space for at least one crew member.");
const QString ReservedNameWarning =
    QStringLiteral("The unit name \"*not_found*\" is reserved: a saved file would read it as no name. Specify "
                   "another name for the unit before adding it to the database.");

TEST_F(UnitMakerTest, AddShowsEachFailedCheck)
{
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList{NameWarning});

    // A vehicle without crew space can only come from a file.
    AddArmyUnit("Tank", CUnit::Vehicle);
    // Crew 0 on a vehicle cannot be entered in the window, so it is written into the stored unit
    // before that unit is picked.
    MGlobal::GetArmyList()->ArmyUnits()->Item(QStringLiteral("Tank"))->HeldUnit()->SetCrew(0, 0);
    dialogs.Pick(QStringLiteral("Tank"));
    Click(window->MenuButton(CItemEditorForm::SelectCommand));
    messages.clear();
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList{CrewWarning});
    Get<VkTextEdit>("tedName")->SetText(QString());
    messages.clear();
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    // With both faults present, the name warning comes before the crew warning, and nothing is
    // stored: the count stays 1.
    EXPECT_EQ(messages.texts(), QStringList({NameWarning, CrewWarning}));
    for (const auto& message : messages.messages())
        EXPECT_EQ(message.icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), 1);

    // A name that the army list's file would read as no name at all.
    Get<VkTextEdit>("tedName")->SetText(QStringLiteral("*not_found*"));
    messages.clear();
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    // The reserved name is refused as a name check in its own right, and the crew check still runs
    // after it.
    EXPECT_EQ(messages.texts(), QStringList({ReservedNameWarning, CrewWarning}));
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), 1);
}

TEST_F(UnitMakerTest, SpecialPropertiesTakenOnlyAfterOK)
{
    // "Modify" opens the dialog; it makes the unit a flyer and closes with
    // the button named closing.
    const auto modify = [this](const char* closing) {
        // A zero-time timer runs from the event loop of the modal dialog opened by the click, so
        // activeModalWidget is that dialog when the lambda runs.
        QTimer::singleShot(0, window, [closing] {
            auto* dialog = qobject_cast<FUnitSpecialProps*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->ControlAs<VkColorButton>(QStringLiteral("chkFlying")), Qt::LeftButton);
            QTest::mouseClick(dialog->ControlAs<VkColorButton>(QLatin1String(closing)), Qt::LeftButton);
        });
        Click(Button("cmdSpecialProps"));
    };
    modify("cmdCancel");
    // Cancel discards the Flyer change: the property stays 0 and the record is not marked.
    EXPECT_EQ(Unit().SpecialProp(CUnit::Flyer), 0);
    EXPECT_EQ(window->Workflow().State(), 0);

    modify("cmdOK");
    EXPECT_NE(Unit().SpecialProp(CUnit::Flyer), 0);
    EXPECT_EQ(Info(2), QStringLiteral("Flyer"));
    EXPECT_EQ(window->Workflow().State(), 1);
}

TEST_F(UnitMakerTest, VehicleStoredRenamedBrowsedSavedAndReadBack)
{
    const QString file = folder.filePath(QStringLiteral("army.i2l"));
    MGlobal::SetArmyListFile(file);
    // The activate event makes the window look at the document file just set, and the Save button
    // is enabled once there is a file.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    ASSERT_TRUE(window->MenuButton(CItemEditorForm::SaveCommand)->Enabled());
    AddArmyUnit("Alpha");

    Click(Type(CUnit::Vehicle));
    Get<VkTextEdit>("tedName")->SetText(QStringLiteral("Tank"));
    Equip("Big Gun");
    const double cost = Unit().EquippedPointCost();
    messages.queueAnswer(MsgAnswer::Yes);
    // The question shows the name in upper case, and storing sets the state to 2.
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Add \"TANK\" to the list?")});
    EXPECT_EQ(window->Workflow().State(), 2);

    Get<VkTextEdit>("tedName")->SetText(QStringLiteral("Panzer"));
    messages.clear();
    messages.queueAnswer(MsgAnswer::Yes);
    // Next with a changed name first asks to rename the stored record. After the Yes it moves on,
    // wrapping past the last unit to Alpha.
    Click(window->NextButton());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Rename \"TANK\" as \"PANZER\"?")});
    EXPECT_EQ(Unit().Name(), QStringLiteral("Alpha")) << "Next wraps to the first unit";
    EXPECT_EQ(window->Workflow().State(), 2);

    Click(window->MenuButton(CItemEditorForm::SaveCommand));
    EXPECT_EQ(window->Workflow().State(), 0);
    // The save returns the state to 0 and clears the document's modified flag, so closing does not
    // raise a prompt.
    window->close();
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind));

    CArmyList reread;
    ASSERT_TRUE(reread.ReadInfo(file));
    EXPECT_EQ(namesOf(*reread.ArmyUnits()), QStringList({"Alpha", "Panzer"}));
    // The lookup key is upper case while the stored name is "Panzer", so the read-back list finds
    // records without regard to case.
    const auto panzer = reread.ArmyUnits()->Item(QStringLiteral("PANZER"))->HeldUnit();
    EXPECT_EQ(panzer->UnitType(), CUnit::Vehicle);
    EXPECT_EQ(panzer->Crew(0), 1);
    ASSERT_EQ(panzer->EqList()->Count(), 1);
    EXPECT_EQ(panzer->EqList()->Item(1)->Name(), QStringLiteral("Big Gun"));
    // The equipped cost read back must equal the cost computed before the store, so the Big Gun's
    // data came through the file.
    EXPECT_DOUBLE_EQ(panzer->EquippedPointCost(), cost);
}

// Runs without the fixture, so that the skin is set before the window is built.
TEST(UnitMakerSkinTest, FantasyHasNoUnitPicture)
{
    TempProgramFolder folder;
    RecordingMessageService messages;
    MGlobal::Reset();
    MGlobal::LoadDataFiles();
    MGlobal::SetSkin(MGlobal::FantasySkin);
    // The window is a local and is destroyed before folder and messages, which were declared
    // earlier; Reset then clears the skin and the data loaded here.
    FUnitMaker window;
    EXPECT_FALSE(window.ControlAs<CImage>(QStringLiteral("imgUnit"))->Visible());
    MGlobal::Reset();
}

} // namespace
