/*
 * Tests the FArmyComposer window, which copies entries from the global army list into the global
 * army roster, edits and moves them, and saves or reloads the roster file. Each test fills
 * MGlobal's list and roster, then calls Open, and drives the window through named controls: rows,
 * buttons, filter list windows and cmdMenu commands. Message-box answers are queued on the
 * messages recorder beforehand. The tests then check the roster's entries, the rows shown, the
 * Enabled flags string, the two description panels and the roster's modified flag. Three
 * parameterised suites cover commands on filtered rows, a table of flag outcomes per event, and
 * army-list entries with empty or odd names.
 */
#include "ArmyWindowFixture.h"
#include "ShownName.h"

#include "../shell/ShellTestSupport.h"
#include "ListNames.h"
#include "MFileFormat.h"
#include "MReadBack.h"
#include "MUnitFilter.h"
#include "army/FArmyComposer.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "lists/FEditListPrompt.h"
#include "lists/VkCEditListPrompt.h"
#include "lists/VkChoiceList.h"
#include "lists/VkEditList.h"
#include "shell/CImage.h"
#include "text/VkTextEdit.h"

#include <QFileInfo>

#include <functional>

using namespace ArmyWindowFixture;
using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

namespace {

// The exact question text shown before a save; the tests compare recorded messages against it
// verbatim.
const QString kSaveQuestion = QStringLiteral("Save changes to file?");
// The exact question text shown before a reload, asked with OK and Cancel.
const QString kReload =
    QStringLiteral("Are you sure you want to reload the Army Roster? All changes since the last save will be lost!");

class ArmyComposerTest : public ArmyWindowTest {
protected:
    // The window is reset in the derived destructor, whose body runs before the base fixture's
    // destructor, so the composer goes away first.
    ~ArmyComposerTest() override { window.reset(); }

    void Open()
    {
        // Tests fill the list and roster before calling this. An ASSERT failure here returns only
        // from Open, not from the calling test.
        window = std::make_unique<FArmyComposer>();
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(window.get()));
    }
    // Adds reference copies of the army list's entries to the roster.
    static void AddToRoster(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            // Each name gets a fresh entry cloned from the army list's entry of that name, so
            // repeated names give separate roster entries.
            auto entry = std::make_shared<CGenUnit>();
            entry->Clone(*MGlobal::GetArmyList()->ArmyUnits()->Item(QString::fromLatin1(name)));
            MGlobal::GetArmyRoster()->Add(entry);
        }
    }
    static std::shared_ptr<CArmyRoster> Roster() { return MGlobal::GetArmyRoster(); }
    // The MGlobal modified flag for the roster kind. The tests treat it as the signal the window
    // gives to the rest of the program.
    static bool RosterFlag() { return MGlobal::GetModified(MGlobal::ArmyRosterKind); }
    // The roster's entries by name, in roster order.
    static QStringList RosterNames()
    {
        QStringList names;
        // Iterates the roster itself, not the shown rows, so entries hidden by the roster filter
        // are included.
        for (const auto& entry : *Roster()->ArmyUnits())
            names << entry->Name();
        return names;
    }
    // Closes the window as "Close" does; the roster's flag, cleared first,
    // then tells whether the window had marked a change.
    bool ClosingMarksTheRoster()
    {
        // The flag is cleared first, so a true result can only come from closing the window.
        MGlobal::SetModified(MGlobal::ArmyRosterKind, false);
        Click(Button("cmdExit"));
        EXPECT_FALSE(window->isVisible());
        return RosterFlag();
    }
    QString SaveRosterFile()
    {
        // Writes the roster as it stands to spring.i2r in the data directory and makes that the
        // roster file. Reload and Save then act on a real file.
        const QString path = Data(QStringLiteral("spring.i2r"));
        EXPECT_TRUE(Roster()->WriteInfo(path));
        MGlobal::SetArmyRosterFile(path);
        return path;
    }

    VkColorButton* Button(const char* name, int index = -1) const
    {
        // The default index of -1 is used for single controls; Menu passes the command number as
        // the index into the cmdMenu array.
        return window->ControlAs<VkColorButton>(QString::fromLatin1(name), index);
    }
    VkColorButton* Menu(int command) const { return Button("cmdMenu", command); }
    CListBox* Units() const { return window->ControlAs<CListBox>(QStringLiteral("lstUnits")); }
    CListBox* RosterRows() const { return window->ControlAs<CListBox>(QStringLiteral("lstRosterUnits")); }
    VkTextEdit* Field(const char* name) const { return window->ControlAs<VkTextEdit>(QString::fromLatin1(name)); }
    QString Panel(int index) const
    {
        // Index 0 is the army list's panel and index 1 the roster's: clicking a Units row fills 0,
        // and clicking a roster row fills 1.
        return window->ControlAs<VkLabel>(QStringLiteral("lblSpecialDescr"), index)->Caption();
    }
    QString TargetCaption() const { return window->ControlAs<VkFrame>(QStringLiteral("frmTarget"))->Caption(); }
    // Which of Remove, up, down, Add and View are enabled.
    QString Enabled() const
    {
        // One digit per button, in the loop's order; for example "00011" means only Add and View
        // are enabled.
        QString flags;
        for (const char* name : {"cmdRemoveUnit", "cmdUnitMoveUp", "cmdUnitMoveDown", "cmdAddUnit", "cmdShowSelUnit"})
            flags += Button(name)->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }

    VkChoiceList* UnitFilter() const { return window->ControlAs<VkChoiceList>(QStringLiteral("cmbUnitType")); }
    VkChoiceList* RosterFilter() const { return window->ControlAs<VkChoiceList>(QStringLiteral("cmbArmyUnitType")); }
    // The user opens a filter's list window and clicks the row of kind.
    static void ChooseFilter(VkChoiceList* filter, int kind)
    {
        // Opens the filter's list window and scrolls the row for kind into view. It then clicks
        // the middle of that row, measured from the top visible row. For example, kind 5 with
        // TopIndex 3 and a row height of 16 clicks at y = 2*16 + 8 = 40. The window must close,
        // and the filter text must equal the kind's caption.
        filter->OpenListWindow();
        FEditListPrompt* form = filter->ListWindow()->Form();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // EnsureVisible needs a non-const list, but ItemsColumn returns a const pointer.
        auto* rows = const_cast<VkCListBox*>(form->GetEditList()->ItemsColumn());
        rows->EnsureVisible(kind);
        const int height = rows->ItemHeight();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          QPoint(10, (kind - rows->TopIndex()) * height + height / 2));
        ASSERT_FALSE(form->isVisible());
        ASSERT_EQ(filter->Text(), MUnitFilter::Captions()[kind]);
    }

    std::unique_ptr<FArmyComposer> window;
};

// ---- Opening ----------------------------------------------------------------------

TEST_F(ArmyComposerTest, OpensWithBothListsUnfilteredAndTheRosterShown)
{
    FillRealisticArmyList();
    AddToRoster({"War Mech", "Alpha Squad", "APC"});
    Roster()->SetName(QStringLiteral("Spring Offensive"));
    Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Army Composer"));
    EXPECT_EQ(window->UnitFilter(), MUnitFilter::All);
    EXPECT_EQ(window->RosterFilter(), MUnitFilter::All);
    // The army list's rows start in the list's own order, and the roster's rows start in roster
    // order.
    EXPECT_EQ(Rows(Units()), namesOf(*MGlobal::GetArmyList()->ArmyUnits()));
    EXPECT_EQ(Rows(RosterRows()), (QStringList{"War Mech", "Alpha Squad", "APC"}));
    EXPECT_EQ(TargetCaption(), QStringLiteral("Units in Army: 3"));
    EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Spring Offensive"));
    EXPECT_EQ(Field("tedPointCost")->Text(), MFileFormat::NumToStr(Roster()->PointCost()));
    EXPECT_EQ(Field("tedName")->MaxLength(), 50);
    EXPECT_EQ(Field("tedDescr")->MaxLength(), 100);
    // Nothing is selected on opening, so every row command is disabled.
    EXPECT_EQ(Enabled(), QStringLiteral("00000"));
    EXPECT_EQ(Panel(0), QString());
    EXPECT_EQ(Panel(1), QString());
    // Save stays disabled while no roster file is set.
    EXPECT_FALSE(Menu(FArmyComposer::SaveCommand)->Enabled()) << "no roster file";
    EXPECT_FALSE(Menu(4)->Visible());
    EXPECT_EQ(Button("cmdUnitMoveUp")->Font()->Name(), QStringLiteral("Wingdings"));
    EXPECT_EQ(Button("cmdUnitMoveUp")->ToolTipText(), QStringLiteral("Move selected parameter up one position"));
    EXPECT_EQ(Button("cmdUnitMoveDown")->ToolTipText(), QStringLiteral("Move selected parameter down one position"));
    EXPECT_FALSE(RosterFlag());
    EXPECT_TRUE(messages.texts().isEmpty());
}

// ---- Filters ------------------------------------------------------------------------

TEST_F(ArmyComposerTest, BothFiltersOfferTheSevenKindsInKindOrder)
{
    Open();
    // Both filters must offer the same seven captions, prompt and list height, and start on row 0,
    // "All".
    for (VkChoiceList* filter : {UnitFilter(), RosterFilter()}) {
        QStringList rows;
        for (int row = 0; row < filter->ListCount(); ++row)
            rows << filter->ItemList(row);
        EXPECT_EQ(rows, MUnitFilter::Captions());
        EXPECT_EQ(filter->Prompt(), QStringLiteral("Select filter for units:"));
        EXPECT_EQ(filter->ListWindowHeight(), 3500);
        EXPECT_EQ(filter->ListIndex(), 0);
        EXPECT_EQ(filter->Text(), QStringLiteral("All"));
    }
}

TEST_F(ArmyComposerTest, EachListFollowsItsOwnFilterAndTheCountIsTheWholeRosters)
{
    FillRealisticArmyList();
    AddToRoster({"Battle Tank", "Scout", "APC", "Recon Team", "War Mech"});
    Open();
    ClickRow(Units(), 0);
    ClickRow(RosterRows(), 1);
    // A Units row and a roster row are both selected here, so both panels are filled before any
    // filter changes.
    ASSERT_NE(Panel(0), QString());

    ChooseFilter(RosterFilter(), MUnitFilter::Vehicles);
    EXPECT_EQ(window->RosterFilter(), MUnitFilter::Vehicles);
    // Only the vehicles are shown, yet the caption still counts all five roster entries.
    EXPECT_EQ(Rows(RosterRows()), (QStringList{"Battle Tank", "APC"}));
    EXPECT_EQ(TargetCaption(), QStringLiteral("Units in Army: 5"));
    EXPECT_EQ(Panel(1), QString());
    EXPECT_NE(Panel(0), QString()) << "the other list keeps its panel";
    // Changing the roster filter clears the roster's selection and panel, but Add and View stay on
    // for the army-list row still selected.
    EXPECT_EQ(Enabled(), QStringLiteral("00011"));

    ChooseFilter(UnitFilter(), MUnitFilter::Squads);
    EXPECT_EQ(window->UnitFilter(), MUnitFilter::Squads);
    EXPECT_EQ(Rows(Units()), (QStringList{"Alpha Squad", "Recon Team"}));
    EXPECT_EQ(Panel(0), QString());
    // Changing the army-list filter clears its selection too, leaving nothing enabled.
    EXPECT_EQ(Enabled(), QStringLiteral("00000"));

    // A roster refill keeps the roster's filter.
    ClickRow(Units(), 1);
    // Row 1 under Squads is Recon Team. It is no vehicle, so the refilled roster rows still show
    // only the two vehicles while the count rises to 6.
    Click(Button("cmdAddUnit"));
    EXPECT_EQ(Rows(RosterRows()), (QStringList{"Battle Tank", "APC"}));
    EXPECT_EQ(TargetCaption(), QStringLiteral("Units in Army: 6"));
    ChooseFilter(RosterFilter(), MUnitFilter::Squads);
    // The Squads filter shows both Recon Teams: the one added at setup and the one just added.
    EXPECT_EQ(Rows(RosterRows()), (QStringList{"Recon Team", "Recon Team"}));
}

// With the roster filter on "Vehicles", the second row stands for the
// roster's third entry: every command on the row acts on that entry.
struct RowCommandCase {
    const char* name;
    std::function<void(class ArmyComposerRowTest&)> act;
    // Entry names of the whole roster after act, in roster order.
    QStringList roster;
    // Rows shown under the Vehicles filter after act.
    QStringList rows;
    // Roster list index after act; -1 means no row is selected.
    int selected;
};

// Gives gtest the case's name to print for a failing case.
void PrintTo(const RowCommandCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArmyComposerRowTest : public ArmyComposerTest, public ::testing::WithParamInterface<RowCommandCase> {
public:
    void Press(const char* button, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            Click(Button(button));
    }
    // Double-clicks whichever roster row is currently selected.
    void DoubleClickSelected() { DoubleClickRow(RosterRows(), RosterRows()->ListIndex()); }
};

TEST_P(ArmyComposerRowTest, ACommandOnAFilteredRowActsOnItsEntry)
{
    FillRealisticArmyList();
    AddToRoster({"Battle Tank", "Scout", "APC", "War Mech", "Hover Tank"});
    Open();
    ChooseFilter(RosterFilter(), MUnitFilter::Vehicles);
    // The shown rows are Battle Tank (roster 0), APC (roster 2) and Hover Tank (roster 4), so
    // clicking row 1 selects the APC at roster position 2.
    ASSERT_EQ(Rows(RosterRows()), (QStringList{"Battle Tank", "APC", "Hover Tank"}));
    ClickRow(RosterRows(), 1);
    GetParam().act(*this);
    EXPECT_EQ(RosterNames(), GetParam().roster);
    EXPECT_EQ(Rows(RosterRows()), GetParam().rows);
    EXPECT_EQ(RosterRows()->ListIndex(), GetParam().selected);
    // Every case here changes the roster, so the flag is set at once in each.
    EXPECT_TRUE(RosterFlag());
}

using R = ArmyComposerRowTest;

// A move shifts the entry one roster position, not one shown row. APC at position 2 moving up once
// passes the hidden Scout, so the rows stay the same and row 1 stays selected. Moving up twice
// also passes Battle Tank, so APC becomes row 0. Moving down twice passes War Mech and then Hover
// Tank, leaving APC last, at row 2.
INSTANTIATE_TEST_SUITE_P(
    Vehicles, ArmyComposerRowTest,
    ::testing::Values(
        RowCommandCase{"Remove", [](R& t) { t.Press("cmdRemoveUnit"); },
                       {"Battle Tank", "Scout", "War Mech", "Hover Tank"}, {"Battle Tank", "Hover Tank"}, -1},
        RowCommandCase{"DoubleClick", [](R& t) { t.DoubleClickSelected(); },
                       {"Battle Tank", "Scout", "War Mech", "Hover Tank"}, {"Battle Tank", "Hover Tank"}, -1},
        // Past a hidden entry the rows keep their order.
        RowCommandCase{"UpPastAHiddenEntry", [](R& t) { t.Press("cmdUnitMoveUp"); },
                       {"Battle Tank", "APC", "Scout", "War Mech", "Hover Tank"},
                       {"Battle Tank", "APC", "Hover Tank"}, 1},
        RowCommandCase{"DownPastAHiddenEntry", [](R& t) { t.Press("cmdUnitMoveDown"); },
                       {"Battle Tank", "Scout", "War Mech", "APC", "Hover Tank"},
                       {"Battle Tank", "APC", "Hover Tank"}, 1},
        RowCommandCase{"UpPastAShownEntry", [](R& t) { t.Press("cmdUnitMoveUp", 2); },
                       {"APC", "Battle Tank", "Scout", "War Mech", "Hover Tank"},
                       {"APC", "Battle Tank", "Hover Tank"}, 0},
        RowCommandCase{"DownPastAShownEntry", [](R& t) { t.Press("cmdUnitMoveDown", 2); },
                       {"Battle Tank", "Scout", "War Mech", "Hover Tank", "APC"},
                       {"Battle Tank", "Hover Tank", "APC"}, 2}),
    [](const ::testing::TestParamInfo<RowCommandCase>& info) { return std::string(info.param.name); });

TEST_F(ArmyComposerTest, TheMoveButtonsFollowTheFirstAndLastRowsAsShown)
{
    FillRealisticArmyList();
    AddToRoster({"APC", "Scout", "Battle Tank", "War Mech"});
    Open();
    ChooseFilter(RosterFilter(), MUnitFilter::Vehicles);
    ClickRow(RosterRows(), 0);
    // Rows are APC and Battle Tank. Row 0 allows Remove and down only; row 1 allows Remove and up
    // only, even though War Mech follows it in the roster.
    EXPECT_EQ(Enabled(), QStringLiteral("10100"));
    ClickRow(RosterRows(), 1);
    EXPECT_EQ(Enabled(), QStringLiteral("11000")) << "the last vehicle, though the roster's last entry is no vehicle";
    ChooseFilter(RosterFilter(), MUnitFilter::Squads);
    // The roster has no squads, so the filtered list is empty and no button is enabled.
    EXPECT_EQ(RosterRows()->ListCount(), 0);
    EXPECT_EQ(Enabled(), QStringLiteral("00000"));
}

// ---- Adding and removing ------------------------------------------------------------

TEST_F(ArmyComposerTest, AddCopiesTheSelectedEntryIntoTheRosterAsAReference)
{
    FillRealisticArmyList();
    Open();
    // The row is looked up by name rather than assumed, because the list's row order comes from
    // the realistic fill.
    const int tank = Rows(Units()).indexOf(QStringLiteral("Battle Tank"));
    ClickRow(Units(), tank);
    EXPECT_EQ(Enabled(), QStringLiteral("00011"));
    Click(Button("cmdAddUnit"));
    // The double click adds a second, separate copy of the same master.
    DoubleClickRow(Units(), tank);

    EXPECT_EQ(RosterNames(), (QStringList{"Battle Tank", "Battle Tank"}));
    EXPECT_EQ(Rows(RosterRows()), (QStringList{"Battle Tank", "Battle Tank"}));
    EXPECT_EQ(TargetCaption(), QStringLiteral("Units in Army: 2"));
    const auto master = MGlobal::GetArmyList()->ArmyUnits()->Item(QStringLiteral("Battle Tank"));
    for (const auto& entry : *Roster()->ArmyUnits()) {
        EXPECT_FALSE(entry->FullInfo());
        // Each roster entry holds its own unit, so changing the master does not reach it.
        EXPECT_NE(entry->HeldUnit(), master->HeldUnit()) << "a copy, not the master";
    }
    // Both copies have quantity 1, so the roster total is twice the master's equipped cost.
    EXPECT_EQ(Field("tedPointCost")->Text(), MFileFormat::NumToStr(2 * master->EquippedPointCost()));
    EXPECT_TRUE(RosterFlag()) << "set at once";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ArmyComposerTest, RemoveAndADoubleClickRemoveTheSelectedEntry)
{
    FillRealisticArmyList();
    AddToRoster({"Scout", "APC", "War Mech", "Berserker"});
    Open();
    ClickRow(RosterRows(), 1);
    // A middle row allows Remove, up and down, but the army list has no selection, so Add and View
    // are off.
    EXPECT_EQ(Enabled(), QStringLiteral("11100"));
    Click(Button("cmdRemoveUnit"));
    EXPECT_EQ(RosterNames(), (QStringList{"Scout", "War Mech", "Berserker"}));
    // After a removal nothing is selected, so every row command is off.
    EXPECT_EQ(RosterRows()->ListIndex(), -1);
    EXPECT_EQ(Enabled(), QStringLiteral("00000"));
    EXPECT_TRUE(RosterFlag());

    // After the removal, row 2 is Berserker.
    DoubleClickRow(RosterRows(), 2);
    EXPECT_EQ(RosterNames(), (QStringList{"Scout", "War Mech"}));
    EXPECT_EQ(TargetCaption(), QStringLiteral("Units in Army: 2"));
}

// ---- Moving -------------------------------------------------------------------------

TEST_F(ArmyComposerTest, MovesShiftTheSelectedEntryAndItsRow)
{
    FillRealisticArmyList();
    AddToRoster({"Scout", "APC", "War Mech"});
    Open();
    ClickRow(RosterRows(), 0);
    EXPECT_EQ(Enabled(), QStringLiteral("10100")) << "no move up from the first row";
    Click(Button("cmdUnitMoveDown"));
    EXPECT_EQ(RosterNames(), (QStringList{"APC", "Scout", "War Mech"}));
    EXPECT_EQ(Rows(RosterRows()), RosterNames());
    EXPECT_EQ(RosterRows()->ListIndex(), 1);
    // The panel text before the first ':' is the entry's name, so the panel follows the moved
    // entry to its new row.
    EXPECT_EQ(Panel(1).section(QLatin1Char(':'), 0, 0), QStringLiteral("Scout"));
    EXPECT_TRUE(RosterFlag());

    Click(Button("cmdUnitMoveDown"));
    EXPECT_EQ(RosterNames(), (QStringList{"APC", "War Mech", "Scout"}));
    EXPECT_EQ(RosterRows()->ListIndex(), 2);
    EXPECT_EQ(Enabled(), QStringLiteral("11000")) << "no move down from the last row";
    // A further move down from the last row leaves the roster unchanged.
    Click(Button("cmdUnitMoveDown"));
    EXPECT_EQ(RosterNames(), (QStringList{"APC", "War Mech", "Scout"}));

    Click(Button("cmdUnitMoveUp"));
    Click(Button("cmdUnitMoveUp"));
    EXPECT_EQ(RosterNames(), (QStringList{"Scout", "APC", "War Mech"}));
    EXPECT_EQ(RosterRows()->ListIndex(), 0);
    EXPECT_EQ(Enabled(), QStringLiteral("10100"));
}

// ---- Description panels ---------------------------------------------------------------

TEST_F(ArmyComposerTest, ARosterRowDescribesTheArmyListsCurrentMaster)
{
    FillRealisticArmyList();
    AddToRoster({"Scout", "Jump Trooper"});
    const auto units = MGlobal::GetArmyList()->ArmyUnits();
    // The master is changed and another is removed after the roster copies were made, so any
    // difference in the panel must come from the list.
    units->Item(QStringLiteral("Scout"))->SetDescr(QStringLiteral("Changed since"));
    units->Remove(QStringLiteral("Jump Trooper"));
    Open();

    ClickRow(RosterRows(), 0);
    const auto scout = units->Item(QStringLiteral("Scout"));
    // The panel reads the army list's current master, with the changed description, rather than
    // the roster's stored copy.
    EXPECT_EQ(Panel(1), QStringLiteral("Scout:\nPoint Cost: ") + QString::number(scout->EquippedPointCost())
                            + QStringLiteral("\nSharpShooter\nChanged since"));
    ClickRow(RosterRows(), 1);
    // An entry whose master is gone from the list shows its name and this fixed line.
    EXPECT_EQ(Panel(1), QStringLiteral("Jump Trooper:\nUNABLE TO RETRIEVE INFORMATION"));
    EXPECT_EQ(Panel(0), QString());

    ClickRow(Units(), 0);
    // Clicking a Units row fills panel 0 with that row's summary and leaves panel 1 as it was.
    EXPECT_TRUE(Panel(0).startsWith(Units()->List(0) + QStringLiteral(":\nPoint Cost: ")));
    EXPECT_EQ(Panel(1), QStringLiteral("Jump Trooper:\nUNABLE TO RETRIEVE INFORMATION")) << "the other panel stays";
}

// ---- Update costs -------------------------------------------------------------------

TEST_F(ArmyComposerTest, UpdateCostsReCostsFromTheArmyListAndNamesTheLostMasters)
{
    FillRealisticArmyList();
    AddToRoster({"Scout", "War Mech", "Scout"});
    // Item takes positions from 1 here: Item(1) to Item(3) are the three entries, so this is the
    // second Scout, now with quantity 3.
    Roster()->ArmyUnits()->Item(3)->SetQuantity(3);
    const auto units = MGlobal::GetArmyList()->ArmyUnits();
    // The Scout master gets a new stat before its cost is read, so a re-costed Scout must differ
    // from its stored copy.
    units->Item(QStringLiteral("Scout"))->HeldUnit()->SetStatValue(CUnit::SS, 3);
    const double scout = units->Item(QStringLiteral("Scout"))->EquippedPointCost();
    // The War Mech's cost is taken from its roster copy before the master is removed.
    const double mech = Roster()->ArmyUnits()->Item(2)->EquippedPointCost();
    units->Remove(QStringLiteral("War Mech"));
    Open();
    ClickRow(RosterRows(), 0);

    Click(Menu(FArmyComposer::UpdateCostsCommand));
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_EQ(messages.messages()[0].text,
              QStringLiteral("It was not possible to find the following units in the Army List:\r\nWar Mech"));
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Recalculation complete."));
    EXPECT_EQ(messages.messages()[1].icon, MsgIcon::Information);
    // Re-costed: Item(1) has quantity 1, so its cost now equals the changed master's cost.
    EXPECT_EQ(Roster()->ArmyUnits()->Item(1)->EquippedPointCost(), scout);
    EXPECT_EQ(Roster()->ArmyUnits()->Item(2)->EquippedPointCost(), mech) << "keeps its stored cost";
    EXPECT_EQ(Roster()->ArmyUnits()->Item(3)->EquippedPointCost(), 3 * scout) << "keeps its quantity";
    // The total is 1 + 3 Scouts at the new cost plus the War Mech at its stored cost.
    EXPECT_EQ(Field("tedPointCost")->Text(), MFileFormat::NumToStr(4 * scout + mech));
    // Re-costing clears the roster panel even though a roster row was selected.
    EXPECT_EQ(Panel(1), QString());
    EXPECT_TRUE(RosterFlag());
}

// ---- Flags --------------------------------------------------------------------------

struct ComposerFlagCase {
    const char* name;
    // Which roster file the case sets: none, a file just written from the roster, or an unwritable
    // path.
    enum File { NoFile, RosterFile, UnwritableFile } file;
    // Queues message-box answers after Open and before act; nullptr queues none.
    std::function<void(RecordingMessageService&)> answers;
    std::function<void(class ArmyComposerFlagTest&)> act;
    // The roster's modified flag right after the event, and whether closing
    // then marks the roster (m_bChanged).
    bool flag;
    bool marked;
};

void PrintTo(const ComposerFlagCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArmyComposerFlagTest : public ArmyComposerTest, public ::testing::WithParamInterface<ComposerFlagCase> {
public:
    // Changes only the description field, not the roster's entries.
    void Edit() { Field("tedDescr")->SetText(QStringLiteral("Edited")); }
    void ClickMenu(int command) { Click(Menu(command)); }
    void AddFirst()
    {
        ClickRow(Units(), 0);
        Click(Button("cmdAddUnit"));
    }
    void RemoveFirst()
    {
        ClickRow(RosterRows(), 0);
        Click(Button("cmdRemoveUnit"));
    }
    void MoveFirstDown()
    {
        ClickRow(RosterRows(), 0);
        Click(Button("cmdUnitMoveDown"));
    }
};

TEST_P(ArmyComposerFlagTest, TheRosterFlagFollowsTheTable)
{
    FillRealisticArmyList();
    AddToRoster({"Scout", "APC"});
    if (GetParam().file == ComposerFlagCase::RosterFile)
        SaveRosterFile();
    else if (GetParam().file == ComposerFlagCase::UnwritableFile)
        MGlobal::SetArmyRosterFile(Unwritable(QStringLiteral("spring.i2r")));
    Open();
    if (GetParam().answers)
        GetParam().answers(messages);
    GetParam().act(*this);
    EXPECT_EQ(RosterFlag(), GetParam().flag);
    EXPECT_EQ(ClosingMarksTheRoster(), GetParam().marked);
}

using C = ArmyComposerFlagTest;
using F = ComposerFlagCase;
// Answer builds a callback that queues the given reply on the message recorder.
const auto Yes = Answer(MsgAnswer::Yes);
const auto No = Answer(MsgAnswer::No);
const auto Cancel = Answer(MsgAnswer::Cancel);
// A case action that edits the description and then clicks the given menu command.
const auto EditThen = [](int command) {
    return [command](C& c) {
        c.Edit();
        c.ClickMenu(command);
    };
};

// Changes to the roster's entries set the flag at once: Add, Remove, Move, Delete All answered
// Yes, and Update Costs. A description edit marks the roster only on closing. A successful reload,
// a reload with no file set, a save answered Yes and a save answered No clear both. A failed save
// keeps the flag, and closing marks the roster only if a field was edited.
INSTANTIATE_TEST_SUITE_P(
    Events, ArmyComposerFlagTest,
    ::testing::Values(
        F{"Load", F::NoFile, nullptr, [](C&) {}, false, false},
        F{"DescriptionEdited", F::NoFile, nullptr, [](C& c) { c.Edit(); }, false, true},
        F{"Add", F::NoFile, nullptr, [](C& c) { c.AddFirst(); }, true, true},
        F{"Remove", F::NoFile, nullptr, [](C& c) { c.RemoveFirst(); }, true, true},
        F{"Move", F::NoFile, nullptr, [](C& c) { c.MoveFirstDown(); }, true, true},
        F{"DeleteAllYes", F::NoFile, Yes, [](C& c) { c.ClickMenu(FArmyComposer::DeleteAllCommand); }, true, true},
        F{"DeleteAllNo", F::NoFile, No, [](C& c) { c.ClickMenu(FArmyComposer::DeleteAllCommand); }, false, false},
        F{"UpdateCosts", F::NoFile, nullptr, [](C& c) { c.ClickMenu(FArmyComposer::UpdateCostsCommand); }, true,
          true},
        F{"ReloadOK",
          F::RosterFile,
          nullptr,
          [](C& c) {
              c.AddFirst();
              c.Edit();
              c.ClickMenu(FArmyComposer::ReloadCommand);
          },
          false, false},
        F{"ReloadCancel",
          F::RosterFile,
          Cancel,
          [](C& c) {
              c.AddFirst();
              c.Edit();
              c.ClickMenu(FArmyComposer::ReloadCommand);
          },
          true, true},
        F{"ReloadWithoutFile",
          F::NoFile,
          nullptr,
          [](C& c) {
              c.AddFirst();
              c.ClickMenu(FArmyComposer::ReloadCommand);
          },
          false, false},
        F{"SaveYes", F::RosterFile, Yes, EditThen(FArmyComposer::SaveCommand), false, false},
        // No writes nothing, yet the console will not ask about the roster.
        F{"SaveNo",
          F::RosterFile,
          No,
          [](C& c) {
              c.AddFirst();
              c.ClickMenu(FArmyComposer::SaveCommand);
          },
          false, false},
        // A failed write keeps the roster marked: the console asks at exit.
        F{"SaveFailed", F::UnwritableFile, Yes, [](C& c) { c.ClickMenu(FArmyComposer::SaveCommand); }, true,
          false},
        F{"EditThenSaveFailed", F::UnwritableFile, Yes, EditThen(FArmyComposer::SaveCommand), true, true}),
    [](const ::testing::TestParamInfo<ComposerFlagCase>& info) { return std::string(info.param.name); });

TEST_F(ArmyComposerTest, SaveAsksAndWritesOnYesOnly)
{
    FillRealisticArmyList();
    AddToRoster({"Scout"});
    const QString path = Data(QStringLiteral("spring.i2r"));
    MGlobal::SetArmyRosterFile(path);
    Open();
    messages.queueAnswer(MsgAnswer::No);
    Click(Menu(FArmyComposer::SaveCommand));
    // No writes no file.
    EXPECT_FALSE(QFileInfo::exists(path));
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(FArmyComposer::SaveCommand));
    EXPECT_TRUE(QFileInfo::exists(path));
    // Each save asks first, so two clicks record the question twice, asked as a question with Yes
    // and No.
    EXPECT_EQ(messages.texts(), (QStringList{kSaveQuestion, kSaveQuestion}));
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.messages()[0].buttons, MsgButtons::YesNo);

    MGlobal::SetArmyRosterFile(Unwritable(QStringLiteral("spring.i2r")));
    messages.clear();
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(FArmyComposer::SaveCommand));
    // An unwritable path gets the question, then an error shown with an exclamation icon.
    EXPECT_EQ(messages.texts(), (QStringList{kSaveQuestion, QStringLiteral("Error while saving army roster.")}));
    EXPECT_EQ(messages.messages()[1].icon, MsgIcon::Exclamation);
}

// ---- Reload -------------------------------------------------------------------------

TEST_F(ArmyComposerTest, ReloadCancelledChangesNothingAndOKReadsTheFile)
{
    FillRealisticArmyList();
    AddToRoster({"Scout", "APC"});
    SaveRosterFile();
    Open();
    ClickRow(Units(), 0);
    Click(Button("cmdAddUnit"));
    ASSERT_TRUE(RosterFlag());

    messages.queueAnswer(MsgAnswer::Cancel);
    Click(Menu(FArmyComposer::ReloadCommand));
    // Cancel keeps all three entries and the flag.
    EXPECT_EQ(RosterNames().size(), 3);
    EXPECT_TRUE(RosterFlag());

    // No answer is queued, so the reload goes ahead, and the roster returns to the two saved
    // entries.
    Click(Menu(FArmyComposer::ReloadCommand));
    EXPECT_EQ(messages.texts(), (QStringList{kReload, kReload}));
    EXPECT_EQ(messages.messages()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(RosterNames(), (QStringList{"Scout", "APC"}));
    EXPECT_EQ(Rows(RosterRows()), RosterNames());
    EXPECT_FALSE(RosterFlag());
}

TEST_F(ArmyComposerTest, ReloadFailuresAreReportedAndClearTheFlags)
{
    // With no file set, the window shows one critical message without asking. With a file that
    // does not exist, it asks and then reports that file; both texts are compared exactly as
    // shown.
    const struct {
        QString path;
        QStringList texts;
        MsgIcon icon;
    } cases[] = {
        {QString(), {QStringLiteral("No army roster file selected.")}, MsgIcon::Critical},
        {Data(QStringLiteral("gone.i2r")),
         {kReload, QStringLiteral("File \"") + Data(QStringLiteral("gone.i2r")) + QStringLiteral("\" does not exits.")},
         MsgIcon::Exclamation},
    };
    FillRealisticArmyList();
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages.clear();
        MGlobal::SetArmyRosterFile(c.path);
        ClickRow(Units(), 0);
        Click(Button("cmdAddUnit"));
        // An add before each reload sets the flag, so the check that follows shows the failed
        // reload clearing it.
        ASSERT_TRUE(RosterFlag());
        Click(Menu(FArmyComposer::ReloadCommand));
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(messages.messages().last().icon, c.icon);
        EXPECT_FALSE(RosterFlag());
    }
    // After the failed reloads, closing does not mark the roster either.
    EXPECT_FALSE(ClosingMarksTheRoster());
}

// ---- Picture, save command, reports ----------------------------------------------------

TEST_F(ArmyComposerTest, ThePictureIsStretchedOverThePreviewAndStoredInTheRoster)
{
    Open();
    auto* preview = window->ControlAs<CImage>(QStringLiteral("imgPicture"));
    auto* tip = window->ControlAs<VkLabel>(QStringLiteral("lblPictureTip"));
    EXPECT_EQ(window->PictureDialog().Filter(), QStringLiteral("Image Files (*.jpg;*.gif;*.bmp))|*.jpg;*.gif;*.bmp|"));
    // A 40 by 10 picture is written in PNG format under a .gif name, and dialogs supplies it as
    // the file picker's answer.
    const QString path = WritePicture(QStringLiteral("flag.gif"), QSize(40, 10), "PNG");
    dialogs.queueFile(path);
    Click(Button("cmdPictureFileSelect"));
    EXPECT_EQ(Roster()->PictureFile(), path);
    EXPECT_TRUE(preview->Visible());
    EXPECT_TRUE(preview->Stretch());
    // The picture keeps its own 40 by 10 size; Stretch alone makes it fill the preview.
    EXPECT_EQ(preview->Picture().size(), QSize(40, 10));
    EXPECT_TRUE(tip->Visible());
    EXPECT_EQ(tip->Caption(), QStringLiteral("The image will be shown full size on the army roster viewer"));

    Click(Button("cmdPictureFileClear"));
    EXPECT_EQ(Roster()->PictureFile(), QString());
    EXPECT_FALSE(preview->Visible());
    EXPECT_FALSE(tip->Visible());
    // Choosing and clearing a picture leaves the flag as it was; only closing marks the roster.
    EXPECT_FALSE(RosterFlag()) << "marked on closing only";
    EXPECT_TRUE(ClosingMarksTheRoster());
}

// ---- Entries without a name -----------------------------------------------------------

// An army list holding entries without a name (read from an earlier
// version's file): a unit of the case's name, a vehicle and a squad whose
// name is empty, beside a named unit. Each row of either list stands for
// its own entry.
class ArmyComposerNamelessTest : public ArmyComposerTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        // Four entries: a named Trooper, an infantry entry named by the case, and a vehicle and a
        // squad with empty names, told apart by description. Add's result must be positive for
        // each.
        const auto units = MGlobal::GetArmyList()->ArmyUnits();
        ASSERT_GT(units->Add(UnitEntry(QStringLiteral("Trooper"), CUnit::Infantry, QStringLiteral("named"))), 0);
        ASSERT_GT(units->Add(UnitEntry(Name(), CUnit::Infantry, QStringLiteral("first"))), 0);
        ASSERT_GT(units->Add(UnitEntry(QString(), CUnit::Vehicle, QStringLiteral("second"))), 0);
        ASSERT_GT(units->Add(SquadEntry(QString(), QStringLiteral("squad"), {{"Trooper", 2}})), 0);
        // A roster file is set so that the Save test can write and read it back.
        MGlobal::SetArmyRosterFile(Data(QStringLiteral("spring.i2r")));
        Open();
    }
    QString Name() const { return QString::fromLatin1(GetParam()); }
    // Clicks the army list's rows until the panel describes descr's entry;
    // its row.
    int SelectUnitRowOf(const QString& descr)
    {
        for (int row = 0; row < Units()->ListCount(); ++row) {
            ClickRow(Units(), row);
            if (Panel(0) == ArmySummaryOf(descr))
                return row;
        }
        ADD_FAILURE() << "no row shows " << descr.toStdString();
        return -1;
    }
    void AddToRosterByRow(const char* descr)
    {
        ASSERT_GE(SelectUnitRowOf(QLatin1String(descr)), 0);
        Click(Button("cmdAddUnit"));
    }
    // The roster's entries by description, in roster order.
    static QStringList RosterEntries()
    {
        QStringList entries;
        for (const auto& entry : *Roster()->ArmyUnits())
            entries << entry->Descr();
        return entries;
    }
};

TEST_P(ArmyComposerNamelessTest, ArmyListRowsAreDescribedViewedAndAddedAsTheirOwnEntries)
{
    // The case's name must read back empty, so these entries stand in for names that come back
    // empty from a file.
    ASSERT_TRUE(MReadBack::ReadsBackEmpty(Name())) << "the case is what it says";
    QStringList panels;
    for (int row = 0; row < Units()->ListCount(); ++row) {
        ClickRow(Units(), row);
        panels << Panel(0);
        EXPECT_EQ(Enabled(), QStringLiteral("00011"));
    }
    // Both lists are sorted because the rows' order for these names is not fixed here.
    panels.sort();
    QStringList expected;
    for (const char* descr : {"named", "first", "second", "squad"})
        expected << ArmySummaryOf(QLatin1String(descr));
    expected.sort();
    EXPECT_EQ(panels, expected);

    ASSERT_GE(SelectUnitRowOf(QStringLiteral("second")), 0);
    // View opens FUnitViewer modally, and the report written is that of the selected "second"
    // entry only.
    EXPECT_EQ(ModalClassShownBy(Button("cmdShowSelUnit")), QStringLiteral("FUnitViewer"));
    EXPECT_TRUE(ReportFile().contains("second"));
    EXPECT_FALSE(ReportFile().contains("first"));

    for (const char* descr : {"squad", "first", "second", "named"})
        AddToRosterByRow(descr);
    EXPECT_EQ(RosterEntries(), QStringList({"squad", "first", "second", "named"}));
    // Each row shows its entry's own name through ShownName: empty for the squad and the vehicle,
    // and the case's name for "first".
    EXPECT_EQ(Rows(RosterRows()), QStringList({ShownName(""), ShownName(Name()), ShownName(""), "Trooper"}));
    EXPECT_EQ(TargetCaption(), QStringLiteral("Units in Army: 4"));
    // A double click adds too.
    ASSERT_GE(SelectUnitRowOf(QStringLiteral("first")), 0);
    // Double-clicks the row of the "first" entry just found.
    DoubleClickRow(Units(), Units()->ListIndex());
    EXPECT_EQ(RosterEntries(), QStringList({"squad", "first", "second", "named", "first"}));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(RosterFlag());
}

// The roster's rows describe the army list's master of their name (none
// for an entry without a name), move and are removed as their own entries,
// also past entries the filter hides; the roster then saves.
TEST_P(ArmyComposerNamelessTest, RosterRowsAreDescribedMovedAndRemovedAsTheirOwnEntries)
{
    for (const char* descr : {"first", "second", "squad", "named"})
        AddToRosterByRow(descr);
    ASSERT_EQ(RosterEntries(), QStringList({"first", "second", "squad", "named"}));
    // The panel text for a roster entry whose master can't be found, under its shown empty name.
    const QString unknown = ShownName("") + QStringLiteral(":\nUNABLE TO RETRIEVE INFORMATION");
    // The master a name finds: its key, the name upper-cased, for a name
    // the list keys; none for an empty one.
    const QStringList described = {Name().isEmpty() ? unknown : ArmySummaryOf(QStringLiteral("first")), unknown,
                                   unknown, ArmySummaryOf(QStringLiteral("named"))};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Rows 1 and 2 hold the vehicle and the squad, whose names are empty, so they never find a
        // master.
        ClickRow(RosterRows(), row);
        EXPECT_EQ(Panel(1), described[row]);
    }

    // Moves, then removals, each of the selected row's entry.
    const struct {
        const char* label;
        std::function<void()> act;
        QStringList roster;
        int selected;
    } steps[] = {
        {"select the first", [this] { ClickRow(RosterRows(), 0); }, {"first", "second", "squad", "named"}, 0},
        {"down", [this] { Click(Button("cmdUnitMoveDown")); }, {"second", "first", "squad", "named"}, 1},
        {"down again", [this] { Click(Button("cmdUnitMoveDown")); }, {"second", "squad", "first", "named"}, 2},
        {"remove it", [this] { Click(Button("cmdRemoveUnit")); }, {"second", "squad", "named"}, -1},
        {"select the squad", [this] { ClickRow(RosterRows(), 1); }, {"second", "squad", "named"}, 1},
        {"up", [this] { Click(Button("cmdUnitMoveUp")); }, {"squad", "second", "named"}, 0},
        {"remove it", [this] { Click(Button("cmdRemoveUnit")); }, {"second", "named"}, -1},
        {"double-click the second", [this] { DoubleClickRow(RosterRows(), 0); }, {"named"}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        step.act();
        EXPECT_EQ(RosterEntries(), step.roster);
        EXPECT_EQ(RosterRows()->ListIndex(), step.selected);
        QStringList rows;
        for (const QString& descr : step.roster)
            rows << ShownName(ArmyEntryDescribed(descr)->Name());
        EXPECT_EQ(Rows(RosterRows()), rows);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(FArmyComposer::SaveCommand));
    // Saving asks only once and records no other message.
    EXPECT_EQ(messages.texts(), QStringList{kSaveQuestion});
    CArmyRoster read;
    ASSERT_TRUE(read.ReadInfo(MGlobal::GetArmyRosterFile()));
    // By then only the "named" entry is left, so the file reads back as just Trooper.
    EXPECT_EQ(namesOf(*read.ArmyUnits()), QStringList{QStringLiteral("Trooper")});
}

// Under a filter the rows stand for their entries past the hidden ones.
TEST_P(ArmyComposerNamelessTest, FilteredRosterRowsFollowTheirEntriesPastHiddenOnes)
{
    for (const char* descr : {"first", "second", "squad", "named", "first"})
        AddToRosterByRow(descr);
    ChooseFilter(RosterFilter(), MUnitFilter::Infantry);
    // The Infantry filter hides the vehicle and the squad, leaving two rows for the case's name
    // and one for Trooper.
    ASSERT_EQ(Rows(RosterRows()), QStringList({ShownName(Name()), "Trooper", ShownName(Name())}));
    // Row 0 is the first "first" entry, at roster position 0.
    ClickRow(RosterRows(), 0);
    const struct {
        const char* button;
        QStringList roster;
        int selected;
    } steps[] = {
        {"cmdUnitMoveDown", {"second", "first", "squad", "named", "first"}, 0},
        {"cmdUnitMoveDown", {"second", "squad", "first", "named", "first"}, 0},
        {"cmdUnitMoveDown", {"second", "squad", "named", "first", "first"}, 1},
        {"cmdUnitMoveUp", {"second", "squad", "first", "named", "first"}, 0},
        {"cmdRemoveUnit", {"second", "squad", "named", "first"}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        Click(Button(step.button));
        EXPECT_EQ(RosterEntries(), step.roster);
        EXPECT_EQ(RosterRows()->ListIndex(), step.selected);
    }
    EXPECT_EQ(Rows(RosterRows()), QStringList({"Trooper", ShownName(Name())}));
    // Row 1 is now the remaining "first", the roster's last entry.
    ClickRow(RosterRows(), 1);
    Click(Button("cmdRemoveUnit"));
    EXPECT_EQ(RosterEntries(), QStringList({"second", "squad", "named"}));
}

// One case per name in kNamelessNames, each named by NamelessCaseName.
INSTANTIATE_TEST_SUITE_P(Nameless, ArmyComposerNamelessTest, ::testing::ValuesIn(kNamelessNames),
                         NamelessCaseName);

} // namespace
