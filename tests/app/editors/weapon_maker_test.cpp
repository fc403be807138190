/*
 * Tests the weapon maker editor through EquipmentMakerTest, which opens FWeaponMaker over weapon
 * class rows and records its messages and dialogs. The window edits one CWeapon: buttons set its
 * flags and pen, and the type list sets its class, base cost and pen captions. After each edit the
 * cost field and properties label are refreshed. State() reads the record's workflow state, which
 * the tests expect to be 0 after a display, 1 after an edit and 2 once the list has changed.
 * Parameter tables cover edits, the checks Add runs and the grenade rule; other tests cover
 * classes the tables cannot price, unknown classes, hover borders and the add, rename, delete,
 * save and reread workflow.
 */
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CWeapon.h"
#include "EquipmentEntries.h"
#include "EquipmentMakerFixture.h"
#include "ListNames.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "core/MTwips.h"
#include "editors/FWeaponMaker.h"
#include "lists/FEditListPrompt.h"
#include "lists/VkCEditListPrompt.h"
#include "lists/VkCListBox.h"
#include "lists/VkEditList.h"
#include "text/VkTextEdit.h"

#include "../shell/ShellTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using vb::MsgAnswer;

// Class A costs 1 and penetrates 1, 2 or 3; B costs 4 (2, 4, 6); C costs 10
// and shows the same pen twice (3, 3, 5).
const QList<WeaponClassRow> ClassesABC = {
    {"A", "1", {"1", "2", "3"}},
    {"B", "4", {"2", "4", "6"}},
    {"C", "10", {"3", "3", "5"}},
};

// Warnings Add shows; when two fail, the check tests expect the name warning before the area
// warning.
const QString NameWarning =
    QStringLiteral("No weapon name specified. Specify a name for the weapon before adding it to the database.");
const QString TypeWarning =
    QStringLiteral("No weapon type specified. Specify a type for the weapon before adding it to the database.");
const QString AreaWarning = QStringLiteral("The weapon must have an area of effect.");
const QString ReservedNameWarning =
    QStringLiteral("The weapon name \"*not_found*\" is reserved: a saved file would read it as no name. Specify "
                   "another name for the weapon before adding it to the database.");

// Wraps a weapon of the given class in a list entry; display tests read back its description
// "stored <name>".
std::shared_ptr<CEqItem> StoredWeapon(const char* name, const char* weaponClass, double baseCost)
{
    auto entry = weaponEntry(QLatin1String(name), baseCost);
    const auto weapon = entry->HeldWeapon();
    weapon->SetDescr(QStringLiteral("stored ") + QLatin1String(name));
    weapon->SetWeaponClass(QLatin1String(weaponClass));
    return entry;
}

class WeaponMakerTest : public EquipmentMakerTest<FWeaponMaker> {
protected:
    const CWeapon& Weapon() const { return window->Weapon(); }
    VkTextEdit* Field(const char* name) const { return Get<VkTextEdit>(name); }
    QString CostText() const { return Field("tedPointCost")->Text(); }
    // The properties label, which tests compare with the weapon's SpecialPropertiesStr.
    QString Properties() const { return Get<VkLabel>("lblSpecialDescr")->Caption(); }
    // The flags set, by index.
    QList<int> Flags() const
    {
        QList<int> flags;
        // Collects indexes in ascending order, so expected lists must name flags in CWeapon's
        // index order.
        for (int index = 0; index < CWeapon::PropertyCount; ++index) {
            if (Weapon().WeaponProperty(index))
                flags << index;
        }
        return flags;
    }
    // The army weapons list in the global tables, where Add, rename and delete land.
    static std::shared_ptr<CEqList> Weapons() { return MGlobal::GetArmyTables()->ArmyWeapons(); }
};

// ---- Opening -----------------------------------------------------------------------

TEST_F(WeaponMakerTest, OpeningShowsANewWeaponOfTheFirstClass)
{
    // Opens on class row A: pen 1 at multiplier 1, the first pen button selected (-1), Standard as
    // the attack type, no use limit and cost 1, with state 0 and no messages.
    Open(ClassesABC, {"Scope"});
    EXPECT_EQ(window->Caption(), QStringLiteral("Weapon Maker"));
    const VkChoiceList* types = Choice("cmbWeaponType");
    EXPECT_EQ(Rows(types), QStringList({"A", "B", "C"}));
    EXPECT_EQ(types->ListIndex(), 0);
    EXPECT_EQ(types->Text(), QStringLiteral("A"));
    EXPECT_EQ(types->Prompt(), QStringLiteral("Select the type of weapon:"));
    // The list window height is in twips; the popup test converts it with MTwips.
    EXPECT_EQ(types->ListWindowHeight(), 4000);
    EXPECT_TRUE(types->Locked());
    EXPECT_EQ(Rows(Choice("cmbAreaOfEffect")), QStringList({"0", "3", "6", "9", "12", "15"}));
    EXPECT_EQ(Choice("cmbAreaOfEffect")->Text(), QStringLiteral("0"));

    EXPECT_EQ(Weapon().WeaponClass(), QStringLiteral("A"));
    EXPECT_EQ(Weapon().Pen(), 1);
    EXPECT_EQ(Weapon().PenMultiplier(), 1.0f);
    EXPECT_EQ(Captions("optWeaponPen", 3), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Values("optWeaponPen", 3), QList<int>({-1, 0, 0}));
    EXPECT_EQ(Values("optAttackType", 5), QList<int>({0, 0, 0, 0, -1}));
    EXPECT_EQ(Values("chkAttackType", 5), QList<int>({0, 0, 0, 0, 0}));
    EXPECT_EQ(Values("optRecharge", 4), QList<int>({-1, 0, 0, 0}));
    EXPECT_EQ(Field("tedTargetingBonus")->Text(), QStringLiteral("0"));
    EXPECT_EQ(CostText(), QStringLiteral("1"));
    EXPECT_EQ(Properties(), QString());
    EXPECT_EQ(Field("tedName")->MaxLength(), 50);
    EXPECT_EQ(Field("tedDescr")->MaxLength(), 100);
    EXPECT_TRUE(Menu(CItemEditorForm::NewCommand)->Enabled());
    EXPECT_EQ(window->PreviousButton()->ToolTipText(), QStringLiteral("Previous Item"));
    EXPECT_EQ(window->NextButton()->ToolTipText(), QStringLiteral("Next Item"));
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WeaponMakerTest, WithoutWeaponClassesNothingCanBeMadeNew)
{
    // With no class rows nothing is selected and New is disabled; Add, with a name given, then
    // reports only the missing type and stores nothing.
    Open({}, {"Scope"});
    EXPECT_EQ(Choice("cmbWeaponType")->ListCount(), 0);
    EXPECT_EQ(Choice("cmbWeaponType")->ListIndex(), -1);
    EXPECT_FALSE(Menu(CItemEditorForm::NewCommand)->Enabled());
    EXPECT_EQ(Weapon().WeaponClass(), QString());

    Field("tedName")->SetText(QStringLiteral("Gun"));
    Click(Menu(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList{TypeWarning});
    EXPECT_EQ(Weapons()->Count(), 0);
}

// ---- Edits -------------------------------------------------------------------------

// A click on a button, or a pick in a list ("cmbWeaponType", "cmbAreaOfEffect").
struct Step {
    const char* control;
    int index;
    // Null for a button click; otherwise the row text picked in the list named by control, and
    // index is ignored.
    const char* pick = nullptr;
};

struct EditCase {
    const char* label;
    QList<Step> steps;
    // Flags set afterwards, by CWeapon index as Flags() returns them.
    QList<int> flags;
    // Expected values of the attack, effect, use-limit and pen buttons, with -1 marking a selected
    // one.
    QList<int> attack;
    QList<int> other;
    QList<int> useLimit;
    QList<int> pen;
    int penValue;
    float multiplier;
    const char* cost;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.label;
}

class WeaponEditTest : public WeaponMakerTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(WeaponEditTest, ClicksSetTheFlagsAndTheCost)
{
    const EditCase& c = GetParam();
    Open(ClassesABC, {});
    for (const Step& step : c.steps) {
        // Steps run in table order, so later clicks act on what earlier ones left.
        if (step.pick)
            Pick(step.control, step.pick);
        else
            Click(Button(step.control, step.index));
    }
    EXPECT_EQ(Flags(), c.flags);
    EXPECT_EQ(Values("optAttackType", 5), c.attack);
    EXPECT_EQ(Values("chkAttackType", 5), c.other);
    EXPECT_EQ(Values("optRecharge", 4), c.useLimit);
    EXPECT_EQ(Values("optWeaponPen", 3), c.pen);
    EXPECT_EQ(Weapon().Pen(), c.penValue);
    EXPECT_EQ(Weapon().PenMultiplier(), c.multiplier);
    EXPECT_EQ(CostText(), QLatin1String(c.cost));
    // The cost text must also match NumToStr of PointCost, tying the literal in the table to the
    // model.
    EXPECT_EQ(CostText(), MFileFormat::NumToStr(Weapon().PointCost()));
    EXPECT_EQ(Properties(), Weapon().SpecialPropertiesStr());
    // Every edit case ends in state 1 with no message.
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Button value lists reused by the table: Standard has only the fifth attack button selected,
// NoEffect has none, NoLimit has the first use-limit button and FirstPen the first pen button.
const QList<int> Standard = {0, 0, 0, 0, -1};
const QList<int> NoEffect = {0, 0, 0, 0, 0};
const QList<int> NoLimit = {-1, 0, 0, 0};
const QList<int> FirstPen = {-1, 0, 0};

// With class A at base cost 1, pen costs read as base times multiplier: third pen 1 × 2 = 2,
// second pen 1 × 1.5 = 1.5, and class C's second pen 10 × 1.5 = 15, though the first pen button is
// then the one selected, since both captions read 3. A reclicked attack keeps its flag but
// unselects every attack button, a reclicked use limit clears its flag too, and a type change
// resets the pen to the new class's first caption.
const EditCase kEditCases[] = {
    {"AcidAfterFlame", {{"optAttackType", 0}, {"optAttackType", 1}}, {CWeapon::Acid}, {0, -1, 0, 0, 0}, NoEffect,
     NoLimit, FirstPen, 1, 1, "6"},
    {"GasesAddTheirOwnCost", {{"optAttackType", 3}}, {CWeapon::AbsorbedGas}, {0, 0, 0, -1, 0}, NoEffect, NoLimit,
     FirstPen, 1, 1, "5"},
    {"StandardClearsTheAttackButNotTheEffects",
     {{"optAttackType", 0}, {"chkAttackType", 0}, {"optAttackType", 4}},
     {CWeapon::AutomaticFire},
     Standard,
     {-1, 0, 0, 0, 0},
     NoLimit,
     FirstPen,
     1,
     1,
     "2"},
    {"ReclickedAttackKeepsItsFlagUnselected", {{"optAttackType", 0}, {"optAttackType", 0}}, {CWeapon::Flame},
     NoEffect, NoEffect, NoLimit, FirstPen, 1, 1, "6"},
    {"EffectsAreSwitchesOfTheirOwn",
     {{"chkAttackType", 1}, {"chkAttackType", 2}, {"chkAttackType", 1}},
     {CWeapon::ParabolicTrajectory},
     Standard,
     {0, 0, -1, 0, 0},
     NoLimit,
     FirstPen,
     1,
     1,
     "1.5"},
    {"SingleUseHalvesTheCost", {{"optRecharge", 3}}, {CWeapon::OneUse}, Standard, NoEffect, {0, 0, 0, -1}, FirstPen,
     1, 1, "0.5"},
    {"ReloadAfterRecharge", {{"optRecharge", 1}, {"optRecharge", 2}}, {CWeapon::NeedsReloading}, Standard, NoEffect,
     {0, 0, -1, 0}, FirstPen, 1, 1, "0.75"},
    {"ReclickedUseLimitClearsAllThree", {{"optRecharge", 1}, {"optRecharge", 1}}, {}, Standard, NoEffect,
     {0, 0, 0, 0}, FirstPen, 1, 1, "1"},
    {"ThirdPenDoublesTheCost", {{"optWeaponPen", 2}}, {}, Standard, NoEffect, NoLimit, {0, 0, -1}, 3, 2, "2"},
    {"ReclickedPenStaysSelected", {{"optWeaponPen", 1}, {"optWeaponPen", 1}}, {}, Standard, NoEffect, NoLimit,
     {0, -1, 0}, 2, 1.5f, "1.5"},
    {"SecondOfTwoEqualPensShowsTheFirst",
     {{"cmbWeaponType", 0, "C"}, {"optWeaponPen", 1}},
     {},
     Standard,
     NoEffect,
     NoLimit,
     FirstPen,
     3,
     1.5f,
     "15"},
    {"TypeChangeKeepsFlagsAreaAndBonus",
     {{"optAttackType", 0}, {"chkAttackType", 4}, {"cmbAreaOfEffect", 0, "3"}, {"optWeaponPen", 2},
      {"cmbWeaponType", 0, "B"}},
     {CWeapon::Flame, CWeapon::ReducedRange},
     {-1, 0, 0, 0, 0},
     {0, 0, 0, 0, -1},
     NoLimit,
     FirstPen,
     2,
     1,
     "13.5"},
};

INSTANTIATE_TEST_SUITE_P(WeaponMaker, WeaponEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(WeaponMakerTest, TypeChangeShowsTheNewClassAndKeepsTheRest)
{
    Open(ClassesABC, {});
    Field("tedName")->SetText(QStringLiteral("Lance"));
    Field("tedDescr")->SetText(QStringLiteral("long"));
    Field("tedTargetingBonus")->SetText(QStringLiteral("2"));
    Pick("cmbAreaOfEffect", "6");
    // State is reset to 0, so the 1 expected after the pick comes from the type change alone.
    window->Workflow().SetState(0);

    // Class B brings its base cost 4 and its pen captions; name, description, bonus and area stay
    // as they were entered.
    Pick("cmbWeaponType", "B");
    EXPECT_EQ(Weapon().WeaponClass(), QStringLiteral("B"));
    EXPECT_EQ(Weapon().BaseCost(), 4);
    EXPECT_EQ(Captions("optWeaponPen", 3), QStringList({"2", "4", "6"}));
    EXPECT_EQ(Weapon().Name(), QStringLiteral("Lance"));
    EXPECT_EQ(Weapon().Descr(), QStringLiteral("long"));
    EXPECT_EQ(Weapon().TargetingBonus(), 2);
    EXPECT_EQ(Weapon().AreaOfEffect(), 6);
    EXPECT_EQ(Field("tedTargetingBonus")->Text(), QStringLiteral("2"));
    EXPECT_EQ(Choice("cmbAreaOfEffect")->Text(), QStringLiteral("6"));
    EXPECT_EQ(State(), 1);
}

TEST_F(WeaponMakerTest, ARowClickedInTheTypeListWindowChangesTheType)
{
    Open(ClassesABC, {});
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    VkChoiceList* types = Choice("cmbWeaponType");
    // DropButton is const, so it is cast for QTest; the click opens the popup list window.
    QTest::mouseClick(const_cast<VkColorButton*>(types->DropButton()), Qt::LeftButton);
    FEditListPrompt* popup = types->ListWindow()->Form();
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }));
    // 4000 twips, the height the list was given, converted to pixels.
    EXPECT_EQ(popup->height(), MTwips::ToPixels(4000));
    auto* rows = const_cast<VkCListBox*>(popup->GetEditList()->ItemsColumn());
    // One and a half item heights down is the middle of the second row, row B, which becomes index
    // 1.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(10, rows->ItemHeight() * 3 / 2));
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }));

    EXPECT_EQ(types->ListIndex(), 1);
    EXPECT_EQ(Weapon().WeaponClass(), QStringLiteral("B"));
    EXPECT_EQ(Captions("optWeaponPen", 3), QStringList({"2", "4", "6"}));
    EXPECT_EQ(State(), 1);
}

TEST_F(WeaponMakerTest, TargetingBonusTakesDigitsAndPointOnly)
{
    Open(ClassesABC, {});
    VkTextEdit* bonus = Field("tedTargetingBonus");
    // MaxLength 1 keeps a single character; typing "x-a3" leaves only the digit, and a bonus of 3
    // takes class A's cost from 1 to 16.
    EXPECT_EQ(bonus->MaxLength(), 1);
    bonus->SetText(QString());
    EXPECT_EQ(Weapon().TargetingBonus(), 0) << "an empty field is no bonus";
    Type(bonus, "x-a3");
    EXPECT_EQ(bonus->Text(), QStringLiteral("3"));
    EXPECT_EQ(Weapon().TargetingBonus(), 3);
    EXPECT_EQ(CostText(), QStringLiteral("16"));
    EXPECT_EQ(State(), 1);
}

TEST_F(WeaponMakerTest, NameAndDescriptionMarkTheRecordAndTheDisplayDoesNot)
{
    Open(ClassesABC, {});
    Weapons()->Add(StoredWeapon("Spear", "B", 4));
    // Next shows the stored Spear in state 0; only the later description edit marks the record
    // with 1.
    Click(window->NextButton());
    EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Spear"));
    EXPECT_EQ(State(), 0);
    Field("tedDescr")->SetText(QStringLiteral("sharp"));
    EXPECT_EQ(Weapon().Descr(), QStringLiteral("sharp"));
    EXPECT_EQ(State(), 1);
}

// ---- Validation --------------------------------------------------------------------

struct CheckCase {
    const char* label;
    const char* name;
    // The button clicked (an attack type, or an effect when above 4), and
    // the area picked.
    int button;
    const char* area;
    QStringList warnings;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.label;
}

class WeaponCheckTest : public WeaponMakerTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(WeaponCheckTest, AddShowsEachFailedCheckInOrder)
{
    const CheckCase& c = GetParam();
    Open(ClassesABC, {});
    Field("tedName")->SetText(QLatin1String(c.name));
    // Values of 5 and up pick the effect buttons, 0 to 4 the attack buttons; a negative value
    // clicks nothing.
    if (c.button >= 5)
        Click(Button("chkAttackType", c.button - 5));
    else if (c.button >= 0)
        Click(Button("optAttackType", c.button));
    Pick("cmbAreaOfEffect", c.area);
    // When every check passes, Add asks to confirm; the queued No declines, so no case stores a
    // weapon.
    messages.queueAnswer(MsgAnswer::No);
    Click(Menu(CItemEditorForm::AddCommand));

    QStringList expected = c.warnings;
    // An empty warning list means the checks passed, and the only message is the confirm prompt
    // with the name in upper case: Torch gives "Add \"TORCH\" to the list?".
    if (expected.isEmpty())
        expected << QStringLiteral("Add \"%1\" to the list?").arg(QString::fromLatin1(c.name).toUpper());
    EXPECT_EQ(messages.texts(), expected);
    // Only the warnings are checked for the exclamation icon; the bound on messages() keeps the
    // loop inside what was recorded if fewer messages came.
    for (qsizetype index = 0; index < c.warnings.size() && index < messages.messages().size(); ++index)
        EXPECT_EQ(messages.messages()[index].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(Weapons()->Count(), 0);
}

// Flame, Acid, both gases and the fourth effect need an area above 0, the other attack and effect
// buttons do not; the name checks are reported before the area check.
const CheckCase kCheckCases[] = {
    {"FlameNeedsAnArea", "Torch", 0, "0", {AreaWarning}},
    {"FlameWithAnAreaPasses", "Torch", 0, "3", {}},
    {"AcidNeedsAnArea", "Spit", 1, "0", {AreaWarning}},
    {"InhaledGasNeedsAnArea", "Cloud", 2, "0", {AreaWarning}},
    {"AbsorbedGasNeedsAnArea", "Mist", 3, "0", {AreaWarning}},
    {"OffTableSupportNeedsAnArea", "Battery", 5 + 3, "0", {AreaWarning}},
    {"StandardNeedsNoArea", "Rifle", 4, "0", {}},
    {"AutomaticFireNeedsNoArea", "Gatling", 5 + 0, "0", {}},
    {"StickyNeedsNoArea", "Glue", 5 + 1, "0", {}},
    {"ParabolicNeedsNoArea", "Mortar", 5 + 2, "0", {}},
    {"ReducedRangeNeedsNoArea", "Pistol", 5 + 4, "0", {}},
    {"NameAndAreaBothReported", "", 0, "0", {NameWarning, AreaWarning}},
    {"ReservedNameReported", "*not_found*", 4, "0", {ReservedNameWarning}},
    {"ReservedNameAndAreaBothReported", "*not_found*", 0, "0", {ReservedNameWarning, AreaWarning}},
};

INSTANTIATE_TEST_SUITE_P(WeaponMaker, WeaponCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- The display -------------------------------------------------------------------

class WeaponGrenadeTest : public WeaponMakerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WeaponGrenadeTest, RechargeAndReloadLockedAtTheNextDisplayFlagsKept)
{
    Open(ClassesABC, {});
    // Recharge is selected before the name is typed; the lock is applied only when the weapon is
    // next displayed, here by the type pick.
    Click(Button("optRecharge", 1));
    Field("tedName")->SetText(QLatin1String(GetParam()));
    EXPECT_TRUE(Button("optRecharge", 1)->Enabled()) << "typing does not apply the rule";
    EXPECT_TRUE(Button("optRecharge", 2)->Enabled());

    // After the pick both the Recharge and Reload buttons are disabled, while the stored Recharge
    // flag stays set and shown.
    Pick("cmbWeaponType", "B");
    EXPECT_TRUE(Button("optRecharge", 0)->Enabled());
    EXPECT_FALSE(Button("optRecharge", 1)->Enabled());
    EXPECT_FALSE(Button("optRecharge", 2)->Enabled());
    EXPECT_TRUE(Button("optRecharge", 3)->Enabled());
    EXPECT_EQ(Values("optRecharge", 4), QList<int>({0, -1, 0, 0})) << "the stored flag is shown";
    EXPECT_TRUE(Weapon().WeaponProperty(CWeapon::Recharge1Turn));

    // A longer name that contains the word does not lock them: the next display enables both
    // again.
    Field("tedName")->SetText(QStringLiteral("Grenade Launcher"));
    Pick("cmbWeaponType", "A");
    EXPECT_TRUE(Button("optRecharge", 1)->Enabled());
    EXPECT_TRUE(Button("optRecharge", 2)->Enabled());
}

// The same name in three letter cases must each trigger the lock.
INSTANTIATE_TEST_SUITE_P(WeaponMaker, WeaponGrenadeTest, ::testing::Values("GRENADE", "grenade", "GreNade"));

// A weapon of a class the support tables do not know, after a weapon of
// class A with Flame, Sticky and area 3 was shown.
class WeaponUnknownClassTest : public WeaponMakerTest {
protected:
    void SetUp() override
    {
        Open(ClassesABC, {});
        // A stored weapon of class Z, which no class row holds, with pen 9, Acid and area 6.
        auto stored = StoredWeapon("Relic", "Z", 7);
        stored->HeldWeapon()->SetPen(9);
        stored->HeldWeapon()->SetWeaponProperty(CWeapon::Acid, true);
        stored->HeldWeapon()->SetAreaOfEffect(6);
        Weapons()->Add(stored);
        // The shown weapon gets Flame, the second effect and area 3, so leftover display values
        // can be told apart from the stored ones.
        Click(Button("optAttackType", 0));
        Click(Button("chkAttackType", 1));
        Pick("cmbAreaOfEffect", "3");
        // The state and the captured cost and properties are the baseline that the display must
        // either leave or refresh.
        window->Workflow().SetState(0);
        costBefore = CostText();
        propertiesBefore = Properties();
    }

    // What the display writes before it ends at the class.
    void ExpectNamesAndTypeOnly()
    {
        EXPECT_EQ(Weapon().Name(), QStringLiteral("Relic"));
        EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Relic"));
        EXPECT_EQ(Field("tedDescr")->Text(), QStringLiteral("stored Relic"));
        EXPECT_EQ(Choice("cmbWeaponType")->Text(), QStringLiteral("Z"));
        // The list text reads Z while the selected row stays 0.
        EXPECT_EQ(Choice("cmbWeaponType")->ListIndex(), 0);
        // Pen captions, attack, effect and area controls still show the class A weapon displayed
        // before.
        EXPECT_EQ(Captions("optWeaponPen", 3), QStringList({"1", "2", "3"}));
        EXPECT_EQ(Values("optAttackType", 5), QList<int>({-1, 0, 0, 0, 0}));
        EXPECT_EQ(Values("chkAttackType", 5), QList<int>({0, -1, 0, 0, 0}));
        EXPECT_EQ(Choice("cmbAreaOfEffect")->Text(), QStringLiteral("3"));
        EXPECT_EQ(State(), 0);
        EXPECT_TRUE(messages.texts().isEmpty());
    }

    QString costBefore;
    QString propertiesBefore;
};

TEST_F(WeaponUnknownClassTest, ModifyExistingShowsOnlyTheNamesAndTheClass)
{
    // The pick is queued for the select command's dialog, which displays Relic; cost, properties
    // and pen selection stay as they were.
    dialogs.Pick(QStringLiteral("Relic"));
    Click(Menu(CItemEditorForm::SelectCommand));
    ExpectNamesAndTypeOnly();
    EXPECT_EQ(Values("optWeaponPen", 3), QList<int>({-1, 0, 0}));
    EXPECT_EQ(CostText(), costBefore);
    EXPECT_EQ(Properties(), propertiesBefore);
}

TEST_F(WeaponUnknownClassTest, NextAlsoRefreshesTheCostAndPropertiesFirst)
{
    // Unlike select, Next rebuilds the cost and properties label from the stored weapon before the
    // display stops, and the pen buttons lose their selection.
    Click(window->NextButton());
    ExpectNamesAndTypeOnly();
    EXPECT_EQ(Values("optWeaponPen", 3), QList<int>({0, 0, 0})) << "no button shows pen 9";
    EXPECT_EQ(CostText(), MFileFormat::NumToStr(Weapon().PointCost()));
    EXPECT_EQ(Properties(), QStringLiteral("Acid, Area of Effect 6cm Radius"));

    // The next edit is taken.
    Click(Button("chkAttackType", 0));
    // The edit adds AutomaticFire to the stored flags and keeps Acid.
    EXPECT_TRUE(Weapon().WeaponProperty(CWeapon::AutomaticFire));
    EXPECT_TRUE(Weapon().WeaponProperty(CWeapon::Acid));
    EXPECT_EQ(State(), 1);
}

TEST_F(WeaponMakerTest, PickingAClassTheTablesPriceNotCostsNothingQuietly)
{
    // Row Odd has a base cost text of 40000 and no pen captions; picking it gives base cost 0
    // without a message, keeps pen 3 from the third button and sets multiplier 1.
    Open({{"A", "1", {"1", "2", "3"}}, {"Odd", "40000", {}}}, {});
    Click(Button("optWeaponPen", 2));
    Pick("cmbWeaponType", "Odd");
    EXPECT_EQ(Weapon().BaseCost(), 0);
    EXPECT_EQ(Weapon().Pen(), 3) << "no pen row: the pen stays";
    EXPECT_EQ(Weapon().PenMultiplier(), 1.0f);
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WeaponMakerTest, APenThatIsNoNumberIsReportedOnceAndTheWeaponStays)
{
    // The Bad row's first pen caption is not a number and its third is 70000.
    Open({{"A", "1", {"1", "2", "3"}}, {"Bad", "2", {"many", "2", "70000"}}}, {});
    // The pick fails with one critical message, and the weapon and list text stay on class A in
    // state 0.
    Pick("cmbWeaponType", "Bad");
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Critical);
    EXPECT_EQ(Weapon().WeaponClass(), QStringLiteral("A"));
    EXPECT_EQ(Choice("cmbWeaponType")->Text(), QStringLiteral("A"));
    EXPECT_EQ(State(), 0);

    // "New" of that row makes a weapon of the class, pen 0.
    messages.clear();
    // New on the current row still builds a weapon of class Bad, with pen 0 and one message.
    Click(Menu(CItemEditorForm::NewCommand));
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(Weapon().WeaponClass(), QStringLiteral("Bad"));
    EXPECT_EQ(Weapon().Pen(), 0);
    EXPECT_EQ(Captions("optWeaponPen", 3), QStringList({"many", "2", "70000"}));

    // A caption beyond 16 bits refuses the click.
    messages.clear();
    Click(Button("optWeaponPen", 2));
    EXPECT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(Weapon().Pen(), 0);
    EXPECT_EQ(Weapon().PenMultiplier(), 1.0f);
    EXPECT_EQ(Values("optWeaponPen", 3), QList<int>({0, 0, 0}));
}

TEST_F(WeaponMakerTest, NewTakesTheCurrentRowNotTheShownClass)
{
    Open(ClassesABC, {});
    Weapons()->Add(StoredWeapon("Spear", "B", 4));
    Click(window->NextButton());
    EXPECT_EQ(Choice("cmbWeaponType")->Text(), QStringLiteral("B"));
    // The list shows Spear's class B while its row index stays 0; New takes that row, so the new
    // weapon is class A with no name and no original name.
    EXPECT_EQ(Choice("cmbWeaponType")->ListIndex(), 0);

    Click(Menu(CItemEditorForm::NewCommand));
    EXPECT_EQ(Weapon().WeaponClass(), QStringLiteral("A"));
    EXPECT_EQ(Weapon().Name(), QString());
    EXPECT_EQ(Choice("cmbWeaponType")->Text(), QStringLiteral("A"));
    EXPECT_EQ(Captions("optWeaponPen", 3), QStringList({"1", "2", "3"}));
    EXPECT_EQ(window->Workflow().OriginalName(), QString());
    EXPECT_EQ(State(), 0);
}

TEST_F(WeaponMakerTest, EveryButtonTakesTheHoverBorderAndTheFramesTakeItOff)
{
    Open(ClassesABC, {});
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    // A sample of pen, attack, effect, use-limit, menu and navigation buttons.
    const QList<VkColorButton*> buttons = {Button("optWeaponPen", 2), Button("optAttackType", 1),
                                           Button("chkAttackType", 4), Button("optRecharge", 3),
                                           Menu(CItemEditorForm::ViewCommand), window->NextButton()};
    for (VkColorButton* button : buttons) {
        ShellTestSupport::HoverOver(button);
        EXPECT_EQ(button->BorderStyle(), 1) << button->Name().toStdString();
    }
    // optRecharge 3 is hovered again after each frame, so every frame is shown clearing a border
    // that is set.
    for (const char* frame : {"frmWeaponPen", "frmAttackType", "frmOtherEffects", "frmLimitedUse",
                              "frmAreaOfEffect", "frmDescr", "frmMenu"}) {
        ShellTestSupport::HoverOver(Get<VkFrame>(frame), QPoint(3, 3));
        EXPECT_EQ(Button("optRecharge", 3)->BorderStyle(), 0) << frame;
        ShellTestSupport::HoverOver(Button("optRecharge", 3));
    }
}

// ---- The workflow ------------------------------------------------------------------

TEST_F(WeaponMakerTest, WeaponStoredRenamedBrowsedDeletedSavedAndReadBack)
{
    Open(ClassesABC, {});
    // The tables file sits in the fixture's folder, so SaveAndReread can write and reload it.
    const QString file = folder.filePath(QStringLiteral("tables.i2q"));
    MGlobal::SetEquipmentFile(file);
    Activate();
    // Save must be enabled once the window is activated with an equipment file set.
    ASSERT_TRUE(Menu(CItemEditorForm::SaveCommand)->Enabled());
    Weapons()->Add(StoredWeapon("Axe", "A", 1));
    Weapons()->Add(StoredWeapon("Club", "A", 1));

    Field("tedName")->SetText(QStringLiteral("Blaster"));
    Click(Button("optWeaponPen", 1));
    Click(Button("chkAttackType", 0));
    // The cost is taken before Add, so the reread weapon can be compared with it.
    const double cost = Weapon().PointCost();
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Add \"BLASTER\" to the list?")});
    // Blaster lands between Axe and Club, as Disruptor later lands after Club, in name order; the
    // changed list puts the record in state 2.
    EXPECT_EQ(namesOf(*Weapons()), QStringList({"Axe", "Blaster", "Club"}));
    EXPECT_EQ(State(), 2);

    Field("tedName")->SetText(QStringLiteral("Disruptor"));
    messages.clear();
    messages.queueAnswer(MsgAnswer::Yes);
    // Next after a name change asks to rename the stored record; with Yes it is renamed and Next
    // moves on from its new place, wrapping from Disruptor to Axe.
    Click(window->NextButton());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Rename \"BLASTER\" as \"DISRUPTOR\"?")});
    EXPECT_EQ(namesOf(*Weapons()), QStringList({"Axe", "Club", "Disruptor"}));
    EXPECT_EQ(Weapon().Name(), QStringLiteral("Axe")) << "the entry after the stored one, wrapped";
    EXPECT_EQ(NamesShown(window->NextButton(), 3), QStringList({"Club", "Disruptor", "Axe"}));

    // The pick is queued for the delete dialog, which must show the remove prompt.
    dialogs.Pick(QStringLiteral("Club"));
    dialogs.Close();
    Click(Menu(CItemEditorForm::DeleteCommand));
    EXPECT_EQ(dialogs.Showings().last().prompt, QStringLiteral("Select the weapon to remove from the database:"));
    EXPECT_EQ(namesOf(*Weapons()), QStringList({"Axe", "Disruptor"}));

    // The report and the saved file must both list exactly the two names left.
    ExpectReport("Weapons", {"Axe", "Disruptor"});
    const auto reread = SaveAndReread(file);
    EXPECT_EQ(namesOf(*reread->ArmyWeapons()), QStringList({"Axe", "Disruptor"}));
    const auto disruptor = reread->ArmyWeapons()->Item(QStringLiteral("DISRUPTOR"))->HeldWeapon();
    EXPECT_EQ(disruptor->WeaponClass(), QStringLiteral("A"));
    // Class A's second pen reads back as pen 2 at multiplier 1.5, the values set by the click
    // before Add.
    EXPECT_EQ(disruptor->Pen(), 2);
    EXPECT_EQ(disruptor->PenMultiplier(), 1.5f);
    EXPECT_TRUE(disruptor->WeaponProperty(CWeapon::AutomaticFire));
    EXPECT_DOUBLE_EQ(disruptor->PointCost(), cost);

    // Closing after a change of the list flags the equipment tables.
    dialogs.Pick(QStringLiteral("Disruptor"));
    dialogs.Close();
    Click(Menu(CItemEditorForm::DeleteCommand));
    EXPECT_EQ(State(), 2);
    // Closing after the delete sets the equipment modified flag but not the army list's.
    window->close();
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::EquipmentKind));
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind));
}

TEST_F(WeaponMakerTest, FailedWriteIsReported)
{
    Open(ClassesABC, {});
    // The subfolder in this path is never created here, so the save cannot write the file.
    MGlobal::SetEquipmentFile(folder.filePath(QStringLiteral("missing/tables.i2q")));
    Activate();
    // State 2 is set directly so Save has changes to write; after the failure it stays 2.
    window->Workflow().SetState(2);
    Click(Menu(CItemEditorForm::SaveCommand));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while writing equipment tables.")});
    EXPECT_EQ(State(), 2);
}

TEST_F(WeaponMakerTest, IncompleteWeaponBeforeACommandWillNotBeSaved)
{
    Open(ClassesABC, {});
    Field("tedName")->SetText(QStringLiteral("Torch"));
    Click(Button("optAttackType", 0));
    // Flame with area 0 fails the area check, so New warns that the weapon will not be saved; OK
    // is queued for that box, and New then shows a blank weapon.
    messages.queueAnswer(MsgAnswer::OK);
    Click(Menu(CItemEditorForm::NewCommand));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "The current weapon data is not complete/valid, it WILL NOT be saved to the database.")});
    EXPECT_EQ(Weapon().Name(), QString());
}

} // namespace
