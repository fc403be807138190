/*
 * Tests the accessory maker through the shared fixture: each test opens the window over support
 * data with one weapon class and the accessory classes A and B (or none), then drives it by
 * setting text, clicking buttons and menu commands. Checks cover the edited accessory, the
 * accessory list held in MGlobal's army tables, the workflow state and the recorded messages and
 * dialog showings. Questions are answered from answers queued before the click, and dialogs.Pick
 * sets the entry a select or delete dialog returns. The tests expect state 0 after loading or
 * saving, 1 after an edit and 2 after an item is added or deleted.
 */
#include "CAccessory.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "EquipmentEntries.h"
#include "EquipmentMakerFixture.h"
#include "ListNames.h"
#include "MGlobal.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/FAccessoryMaker.h"
#include "text/VkTextEdit.h"

#include "../shell/ShellTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using vb::MsgAnswer;

// Accessory classes for the support data; the first, A, is the class a new accessory starts with.
const QStringList ClassesAB = {"A", "B"};
// A single weapon class, base points 5 with three penetration values, so the weapon sections of
// the support data hold a row.
const QList<WeaponClassRow> OneWeaponClass = {{"Rifle", "5", {"1", "2", "3"}}};

// Caption shown while PF is above zero and the armour is not individual; the trailing space is
// part of the expected text.
const QString SelfPricedNote = QStringLiteral("The cost of the armour should be calculated at PF x 5pts ");
// Caption shown once the IndividualArmour flag is set.
const QString ModelPricedNote = QStringLiteral("The cost of the armour will be added to the cost of the model");
// Warning shown when leaving an accessory that has no class, both on a browse command and on
// close.
const QString IncompleteWarning =
    QStringLiteral("The current accessory data is not complete/valid, it CANNOT be saved to the database.");

// Builds a list entry the tests add to Accessories(); the list is then looked up by the upper-case
// name (Item("VISOR")) while namesOf reports the name as given.
std::shared_ptr<CEqItem> StoredAccessory(const char* name, const char* accessoryClass, double cost)
{
    return accessoryEntry(QLatin1String(name), QLatin1String(accessoryClass), cost);
}

// Opens the maker over classes A and B before every test.
class AccessoryMakerTest : public EquipmentMakerTest<FAccessoryMaker> {
protected:
    void SetUp() override { Open(OneWeaponClass, ClassesAB); }

    const CAccessory& Accessory() const { return window->Accessory(); }
    VkTextEdit* Field(const char* name) const { return Get<VkTextEdit>(name); }
    VkLabel* Label(const char* name) const { return Get<VkLabel>(name); }
    // Cost the maker computes from the accessory's fields; it is only displayed and never written
    // into tedPointCost.
    QString Suggested() const { return Label("lblBaseCost")->Caption(); }
    bool NoteShown() const { return Label("lblArmourInfo")->Visible(); }
    QString Note() const { return Label("lblArmourInfo")->Caption(); }
    // The live list the window browses, selects from and stores into, so entries added here are
    // seen by Next, Select and Delete.
    static std::shared_ptr<CEqList> Accessories() { return MGlobal::GetArmyTables()->ArmyAccessories(); }
};

// A fresh window shows class A selected and locked, the first use-limit option set and every
// number field at "0", with nothing changed.
TEST_F(AccessoryMakerTest, OpeningShowsANewAccessoryOfTheFirstClass)
{
    EXPECT_EQ(window->Caption(), QStringLiteral("Accessory Maker"));
    const VkChoiceList* types = Choice("cmbAccessoryType");
    EXPECT_EQ(Rows(types), QStringList({"A", "B"}));
    EXPECT_EQ(types->ListIndex(), 0);
    EXPECT_EQ(types->Text(), QStringLiteral("A"));
    EXPECT_EQ(types->Prompt(), QStringLiteral("This item is available for: "));
    EXPECT_EQ(types->ListWindowHeight(), 2505);
    EXPECT_TRUE(types->Locked());
    EXPECT_EQ(Accessory().AccClass(), QStringLiteral("A"));

    // An option button that is set reads -1, one that is clear reads 0.
    EXPECT_EQ(Values("optRecharge", 4), QList<int>({-1, 0, 0, 0}));
    EXPECT_EQ(Button("chkIndividualArmour")->Value(), 0);
    EXPECT_EQ(Choice("cmbAreaOfEffect")->Text(), QStringLiteral("0"));
    EXPECT_EQ(Field("tedPF")->Text(), QStringLiteral("0"));
    EXPECT_EQ(Field("tedTargetingBonus")->Text(), QStringLiteral("0"));
    EXPECT_EQ(Field("tedPointCost")->Text(), QStringLiteral("0"));
    EXPECT_EQ(Suggested(), QStringLiteral("0"));
    EXPECT_FALSE(NoteShown());
    EXPECT_EQ(Label("lblArmourInfo")->Font()->Size(), 10);
    EXPECT_EQ(Field("tedPointCost")->MaxLength(), 15);
    EXPECT_TRUE(Menu(CItemEditorForm::NewCommand)->Enabled());
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Worked example: PF 3 gives a suggested 15, matching the PF x 5 note; marking the armour
// individual drops the suggestion to 0 and swaps the note.
TEST_F(AccessoryMakerTest, PFIsPricedUnlessTheArmourIsTheModels)
{
    Field("tedPF")->SetText(QStringLiteral("3"));
    EXPECT_EQ(Accessory().PF(), 3);
    EXPECT_EQ(Suggested(), QStringLiteral("15"));
    EXPECT_TRUE(NoteShown());
    EXPECT_EQ(Note(), SelfPricedNote);
    EXPECT_EQ(Field("tedPointCost")->Text(), QStringLiteral("0")) << "the suggestion is never copied";
    // Editing PF marks the record changed, unlike typing only a cost.
    EXPECT_EQ(State(), 1);

    Click(Button("chkIndividualArmour"));
    EXPECT_TRUE(Accessory().AccProperty(CAccessory::IndividualArmour));
    EXPECT_EQ(Suggested(), QStringLiteral("0"));
    EXPECT_EQ(Note(), ModelPricedNote);
    EXPECT_EQ(Label("lblSpecialDescr")->Caption(), Accessory().SpecialPropertiesStr());
}

// Emptying PF counts as PF 0 and hides the note without touching the cost; leaving an empty field
// writes "0" back into it.
TEST_F(AccessoryMakerTest, EmptiedPFIsNoPFAndComesBackAsZeroWhenLeft)
{
    Field("tedPointCost")->SetText(QStringLiteral("4"));
    Field("tedPF")->SetText(QStringLiteral("2"));
    Field("tedPF")->SetText(QString());
    EXPECT_EQ(Accessory().PF(), 0);
    EXPECT_FALSE(NoteShown());
    EXPECT_EQ(Suggested(), QStringLiteral("0"));
    EXPECT_EQ(Accessory().PointCost(), 4);
    emit Field("tedPF")->LostFocus();
    EXPECT_EQ(Field("tedPF")->Text(), QStringLiteral("0"));

    // The same write-back on leaving holds for the bonus and cost fields, and the emptied cost
    // reads as 0.
    for (const char* name : {"tedTargetingBonus", "tedPointCost"}) {
        Field(name)->SetText(QString());
        emit Field(name)->LostFocus();
        EXPECT_EQ(Field(name)->Text(), QStringLiteral("0")) << name;
    }
    EXPECT_EQ(Accessory().PointCost(), 0);
}

// A typed cost alone keeps state 0, so New asks nothing, resets the cost to 0 and stores nothing.
TEST_F(AccessoryMakerTest, TypedCostAloneIsNoChangeAndNewDropsIt)
{
    Field("tedPointCost")->SetText(QStringLiteral("12.5"));
    EXPECT_EQ(Accessory().PointCost(), 12.5);
    EXPECT_EQ(Suggested(), QStringLiteral("0"));
    EXPECT_EQ(State(), 0);

    Click(Menu(CItemEditorForm::NewCommand));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(Accessory().PointCost(), 0);
    EXPECT_EQ(Field("tedPointCost")->Text(), QStringLiteral("0"));
    EXPECT_EQ(Accessories()->Count(), 0);
}

// A selected record loads with state 0; picking class B marks it, so New asks to update the
// existing entry and Yes stores class B under the key VISOR.
TEST_F(AccessoryMakerTest, TypePickMarksTheRecordSoNewOffersTheStore)
{
    Accessories()->Add(StoredAccessory("Visor", "A", 2));
    dialogs.Pick(QStringLiteral("Visor"));
    Click(Menu(CItemEditorForm::SelectCommand));
    ASSERT_EQ(State(), 0);

    Pick("cmbAccessoryType", "B");
    EXPECT_EQ(Accessory().AccClass(), QStringLiteral("B"));
    // Changing the class keeps the loaded cost of 2.
    EXPECT_EQ(Accessory().PointCost(), 2) << "the class enters no cost";
    EXPECT_EQ(State(), 1);
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(CItemEditorForm::NewCommand));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("\"VISOR\" already exists in the list,\ndo you wish to update it?")});
    EXPECT_EQ(Accessories()->Item(QStringLiteral("VISOR"))->HeldAccessory()->AccClass(), QStringLiteral("B"));
    EXPECT_EQ(Accessory().AccClass(), QStringLiteral("B")) << "\"New\" takes the current row";
}

// A name with the default class is enough for Add, which asks once, stores class A at cost 0 and
// leaves state 2.
TEST_F(AccessoryMakerTest, NameAndTypeAloneAreEnough)
{
    Field("tedName")->SetText(QStringLiteral("Plate"));
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Add \"PLATE\" to the list?")});
    ASSERT_TRUE(Accessories()->Exists(QStringLiteral("PLATE")));
    const auto stored = Accessories()->Item(QStringLiteral("PLATE"))->HeldAccessory();
    EXPECT_EQ(stored->AccClass(), QStringLiteral("A"));
    EXPECT_EQ(stored->PointCost(), 0);
    EXPECT_EQ(State(), 2);
}

// The reserved name is refused with an exclamation and no question; state stays 1 because setting
// the name was an edit.
TEST_F(AccessoryMakerTest, ANameTheFileCannotHoldIsRefused)
{
    Field("tedName")->SetText(QStringLiteral("*not_found*"));
    Click(Menu(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The accessory name \"*not_found*\" is reserved: a saved file would read it "
                                         "as no name. Specify another name for the accessory before adding it to the "
                                         "database.")});
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(Accessories()->Count(), 0);
    EXPECT_EQ(State(), 1);
}

// Options 1 to 3 set one flag each (1 one-turn recharge, 2 reloading, 3 one use) and clear the
// others; clicking the set option again clears every button and all three flags.
TEST_F(AccessoryMakerTest, UseLimitIsAnOptionGroupOverItsThreeFlags)
{
    Click(Button("optRecharge", 3));
    EXPECT_TRUE(Accessory().AccProperty(CAccessory::OneUse));
    Click(Button("optRecharge", 2));
    EXPECT_FALSE(Accessory().AccProperty(CAccessory::OneUse));
    EXPECT_TRUE(Accessory().AccProperty(CAccessory::NeedsReloading));
    EXPECT_EQ(Values("optRecharge", 4), QList<int>({0, 0, -1, 0}));

    Click(Button("optRecharge", 2));
    EXPECT_EQ(Values("optRecharge", 4), QList<int>({0, 0, 0, 0}));
    for (int flag : {CAccessory::OneUse, CAccessory::Recharge1Turn, CAccessory::NeedsReloading})
        EXPECT_FALSE(Accessory().AccProperty(flag)) << flag;
    EXPECT_EQ(State(), 1);

    // No name rule here.
    Field("tedName")->SetText(QStringLiteral("grenade"));
    // Picking class B with a name entered leaves use-limit options 1 and 2 enabled.
    Pick("cmbAccessoryType", "B");
    EXPECT_TRUE(Button("optRecharge", 1)->Enabled());
    EXPECT_TRUE(Button("optRecharge", 2)->Enabled());
}

// Worked example: a targeting bonus of 2 alone suggests 10; adding an area of effect of 3 raises
// it to 20, and the description names area before bonus.
TEST_F(AccessoryMakerTest, AreaAndBonusSetTheSuggestedCost)
{
    Field("tedTargetingBonus")->SetText(QStringLiteral("2"));
    EXPECT_EQ(Suggested(), QStringLiteral("10"));
    Pick("cmbAreaOfEffect", "3");
    EXPECT_EQ(Accessory().AreaOfEffect(), 3);
    EXPECT_EQ(Suggested(), QStringLiteral("20"));
    EXPECT_EQ(Label("lblSpecialDescr")->Caption(),
              QStringLiteral("Area of Effect 3cm Radius, Targeting Bonus +2"));
}

// Next loads the only stored entry, writes its cost 7.25 back exactly and shows class B while the
// list index reads 0, all without marking the record.
TEST_F(AccessoryMakerTest, LoadingWritesTheStoredCostBackUnmarked)
{
    Accessories()->Add(StoredAccessory("Ward", "B", 7.25));
    Click(window->NextButton());
    EXPECT_EQ(Field("tedPointCost")->Text(), QStringLiteral("7.25"));
    EXPECT_EQ(Accessory().PointCost(), 7.25);
    EXPECT_EQ(Choice("cmbAccessoryType")->Text(), QStringLiteral("B"));
    EXPECT_EQ(Choice("cmbAccessoryType")->ListIndex(), 0);
    EXPECT_EQ(State(), 0);
}

TEST_F(AccessoryMakerTest, TypedCostFitsTheDocumentAndALongerStoredOneShowsInFull)
{
    // Pointing MGlobal at this file and activating the window makes Save Changes write here.
    const QString file = folder.filePath(QStringLiteral("tables.i2q"));
    MGlobal::SetEquipmentFile(file);
    Activate();
    Field("tedName")->SetText(QStringLiteral("Charm"));
    VkTextEdit* cost = Field("tedPointCost");
    cost->SetText(QString());
    // MaxLength 15 keeps the first 15 of the 23 typed digits.
    Type(cost, "99999999999999999999999");
    EXPECT_EQ(cost->Text(), QStringLiteral("999999999999999"));
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(CItemEditorForm::SaveCommand));
    CArmyTables reread;
    ASSERT_TRUE(reread.ReadInfo(file));
    EXPECT_EQ(reread.ArmyAccessories()->Item(QStringLiteral("CHARM"))->HeldAccessory()->PointCost(),
              999999999999999.0);

    // A stored cost longer than the field shows in full at 15 significant digits, 16 characters
    // with the point, past the typed limit.
    Accessories()->Add(StoredAccessory("Crown", "A", 123456789.0123456));
    dialogs.Pick(QStringLiteral("Crown"));
    Click(Menu(CItemEditorForm::SelectCommand));
    EXPECT_EQ(cost->Text(), QStringLiteral("123456789.012346"));
}

// No SetUp, so each test calls Open with its own support data.
class AccessoryWithoutClassesTest : public EquipmentMakerTest<FAccessoryMaker> {};

// With no accessory classes New is disabled; browsing away from a named accessory warns, and a
// Cancel answer on close keeps the window open after the same warning.
TEST_F(AccessoryWithoutClassesTest, IncompleteAccessoryCannotBeSavedBeforeACommandOrOnClose)
{
    Open(OneWeaponClass, {});
    EXPECT_EQ(Choice("cmbAccessoryType")->ListCount(), 0);
    EXPECT_FALSE(Menu(CItemEditorForm::NewCommand)->Enabled());
    VkTextEdit* name = Get<VkTextEdit>("tedName");
    name->SetText(QStringLiteral("Odd"));
    messages.queueAnswer(MsgAnswer::OK);
    Click(window->NextButton());
    EXPECT_EQ(messages.texts(), QStringList{IncompleteWarning});

    messages.clear();
    messages.queueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.texts(), QStringList{IncompleteWarning});

    messages.clear();
    // Add with neither name nor class reports both, name first.
    name->SetText(QString());
    Click(Menu(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(),
              QStringList({"No accessory name specified. Specify a name for the accessory before adding it to the "
                           "database.",
                           "No accessory type specified. Specify a type for the accessory before adding it to the "
                           "database."}));
}

// Hover gives use-limit options, menu buttons and Exit border style 1 but not the armour check
// box; moving onto a frame clears the border of the option hovered before.
TEST_F(AccessoryMakerTest, UseLimitButtonsAndMenuTakeTheHoverBorderTheArmourButtonNot)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    for (VkColorButton* button : {Button("optRecharge", 1), Menu(CItemEditorForm::SaveCommand), window->ExitButton()}) {
        ShellTestSupport::HoverOver(button);
        EXPECT_EQ(button->BorderStyle(), 1) << button->Name().toStdString();
    }
    ShellTestSupport::HoverOver(Button("chkIndividualArmour"));
    EXPECT_EQ(Button("chkIndividualArmour")->BorderStyle(), 0);
    for (const char* frame : {"frmAreaOfEffect", "frmLimitedUse", "frmMenu"}) {
        ShellTestSupport::HoverOver(Button("optRecharge", 0));
        ShellTestSupport::HoverOver(Get<VkFrame>(frame), QPoint(3, 3));
        EXPECT_EQ(Button("optRecharge", 0)->BorderStyle(), 0) << frame;
    }
}

// Full cycle: Add inserts Buckler in name order between Amulet and Cloak, and changing the name of
// the stored record then browsing asks to rename it.
TEST_F(AccessoryMakerTest, AccessoryStoredRenamedBrowsedDeletedSavedAndReadBack)
{
    const QString file = folder.filePath(QStringLiteral("tables.i2q"));
    MGlobal::SetEquipmentFile(file);
    Activate();
    Accessories()->Add(StoredAccessory("Amulet", "A", 1));
    Accessories()->Add(StoredAccessory("Cloak", "B", 2));

    Field("tedName")->SetText(QStringLiteral("Buckler"));
    Field("tedPF")->SetText(QStringLiteral("2"));
    Click(Button("optRecharge", 1));
    Field("tedPointCost")->SetText(QStringLiteral("6.5"));
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Add \"BUCKLER\" to the list?")});
    EXPECT_EQ(namesOf(*Accessories()), QStringList({"Amulet", "Buckler", "Cloak"}));

    Field("tedName")->SetText(QStringLiteral("Shield"));
    messages.clear();
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->PreviousButton());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Rename \"BUCKLER\" as \"SHIELD\"?")});
    EXPECT_EQ(namesOf(*Accessories()), QStringList({"Amulet", "Cloak", "Shield"}));
    // After the rename the list re-sorts and Previous lands on Cloak, the entry before Shield.
    EXPECT_EQ(Accessory().Name(), QStringLiteral("Cloak"));
    // From Cloak, Previous goes to Amulet, wraps round to Shield and comes back to Cloak.
    EXPECT_EQ(NamesShown(window->PreviousButton(), 3), QStringList({"Amulet", "Shield", "Cloak"}));

    dialogs.Pick(QStringLiteral("Amulet"));
    dialogs.Close();
    // Deleting the picked Amulet leaves Cloak and Shield, as the report and the saved file show.
    Click(Menu(CItemEditorForm::DeleteCommand));
    EXPECT_EQ(dialogs.Showings().last().prompt, QStringLiteral("Select the accessory to remove from the database:"));
    dialogs.Close();
    Click(Menu(CItemEditorForm::SelectCommand));
    EXPECT_EQ(dialogs.Showings().last().prompt, QStringLiteral("Select a accessory from the database:"));

    ExpectReport("Accessories", {"Cloak", "Shield"});
    // The file keeps the typed cost 6.5 apart from the base cost 7.5 computed from PF 2 and
    // one-turn recharge.
    const auto reread = SaveAndReread(file);
    EXPECT_EQ(namesOf(*reread->ArmyAccessories()), QStringList({"Cloak", "Shield"}));
    const auto shield = reread->ArmyAccessories()->Item(QStringLiteral("SHIELD"))->HeldAccessory();
    EXPECT_EQ(shield->PF(), 2);
    EXPECT_TRUE(shield->AccProperty(CAccessory::Recharge1Turn));
    EXPECT_EQ(shield->PointCost(), 6.5);
    EXPECT_EQ(shield->BaseCost(), 7.5);

    dialogs.Pick(QStringLiteral("Shield"));
    dialogs.Close();
    // A delete after saving sets state 2 again, and closing leaves the equipment kind marked
    // modified in MGlobal.
    Click(Menu(CItemEditorForm::DeleteCommand));
    EXPECT_EQ(State(), 2);
    window->close();
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::EquipmentKind));
}

} // namespace
