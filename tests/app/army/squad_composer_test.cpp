/*
 * Drives the squad composer window through its real widgets, clicks and keys to check how a squad
 * of army-list units is built, priced, named, stored and saved. Each test builds the fixture,
 * which fills a realistic army list, then calls Open to show a fresh FSquadComposer before it
 * touches any control. Helpers find controls by their form names and read the member list back as
 * quantity/name rows. Costs are checked against ModelCost, which prices the same members from the
 * model alone. The tests read the workflow state as 0 after opening, loading or saving, 1 after an
 * edit, and 2 once a squad is stored or one is deleted.
 */
#include "ArmyWindowFixture.h"
#include "ShownName.h"

#include "MFileFormat.h"
#include "MReadBack.h"
#include "MUnitFilter.h"
#include "ScriptedEditorDialogs.h"
#include "../shell/ShellTestSupport.h"
#include "army/FSquadComposer.h"
#include "army/MUnitLists.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/CItemEditorWorkflow.h"
#include "lists/VkEditList.h"
#include "shell/CIVGuiHandler.h"
#include "shell/MFonts.h"
#include "shell/MGuiUtils.h"
#include "text/VkTextEdit.h"

#include <QClipboard>
#include <QLocale>

#include <cmath>
#include <utility>

using namespace ArmyWindowFixture;
using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

namespace {

using Members = std::initializer_list<std::pair<const char*, int16_t>>;
// A member row: its quantity text and its name.
using Row = std::pair<QString, QString>;

// Each test gets the realistic army list from the constructor and a window pointer that is still
// empty; Open must run before any helper, since every control lookup goes through window.
class SquadComposerTest : public ArmyWindowTest {
protected:
    SquadComposerTest()
    {
        // The army list is filled before any window exists, so the first fill of the source list
        // and the Next/Previous arrows already see it.
        FillRealisticArmyList();
        // Messages raised while filling are dropped, so each check of messages.texts() sees only
        // what that test's own steps produced.
        messages.clear();
    }
    ~SquadComposerTest() override
    {
        // The window is destroyed before the locale is reset.
        window.reset();
        // The quantity and separator tests set a German default; putting back the system locale
        // keeps that out of later tests.
        QLocale::setDefault(QLocale::system());
    }

    void Open()
    {
        // Open makes a fresh window each time and replaces any earlier one held in window.
        window = std::make_unique<FSquadComposer>();
        // The window must be shown and active before clicks and keys are sent; EditQuantity checks
        // that the cell editor has focus.
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Looks a control up by its form name; index selects one member of a control array such as
    // optFilter, and -1 is passed for single controls.
    template <class T>
    T* Get(const char* name, int index = -1) const
    {
        return window->ControlAs<T>(QString::fromLatin1(name), index);
    }
    VkColorButton* Button(const char* name) const { return Get<VkColorButton>(name); }
    // optFilter is a control array; index 0 is the filter the window opens on, and the filter test
    // lists the rows each index shows.
    VkColorButton* Filter(int filter) const { return Get<VkColorButton>("optFilter", filter); }
    // lstUnits is the source list of army-list units that can be added to the squad.
    CListBox* Source() const { return Get<CListBox>("lstUnits"); }
    // lstSquadUnits shows the members: the item column holds the quantity text and the tag column
    // holds the name.
    VkEditList* MemberList() const { return Get<VkEditList>("lstSquadUnits"); }
    VkTextEdit* Field(const char* name) const { return Get<VkTextEdit>(name); }
    // The point cost field is written in the file format, with a point as the decimal separator
    // whatever the locale.
    QString Cost() const { return Field("tedPointCost")->Text(); }
    // The frame caption counts members, not the sum of their quantities.
    QString CountCaption() const { return Get<VkFrame>("frmTarget")->Caption(); }
    // Index 0 describes the selected source row and index 1 the selected member row.
    QString Panel(int index) const { return Get<VkLabel>("lblSpecialDescr", index)->Caption(); }
    // The workflow state: 0, 1 or 2, as the tests check it.
    int16_t State() const { return window->Workflow().State(); }

    QList<Row> Rows() const
    {
        QList<Row> rows;
        // Reads each row as a (quantity text, name) pair from the item and tag columns, in display
        // order.
        for (int row = 0; row < MemberList()->ListCount(); ++row)
            rows << Row(MemberList()->ItemList(row), MemberList()->TagList(row));
        return rows;
    }
    // The squad's members as rows show them.
    QList<Row> SquadMembers() const
    {
        QList<Row> members;
        // Walks the window's squad in its own member order, so comparing this with Rows() shows
        // whether the list and the model still agree after moves.
        for (const auto& member : window->Squad())
            members << Row(QString::number(member->Quantity()), member->Name());
        return members;
    }

    // Picks name among the source rows and adds it with "Add".
    void AddMember(const char* name)
    {
        // The row is found by its text rather than by a fixed index, because source rows are
        // sorted and the filter decides which ones exist; indexOf gives -1 when the name is
        // absent, and the next assert catches that.
        const int row = int(ArmyWindowFixture::Rows(Source()).indexOf(QLatin1String(name)));
        ASSERT_GE(row, 0) << name;
        // cmdAddUnit stays disabled until a source row is selected, so the row is selected before
        // the click.
        Source()->SetListIndex(row);
        Click(Button("cmdAddUnit"));
    }

    // The cells of the member list, as the user clicks them.
    QWidget* Column(bool items) const
    {
        // items true picks the quantity column and false the name column.
        const VkCListBox* column = items ? MemberList()->ItemsColumn() : MemberList()->TagsColumn();
        // Mouse events go to the column's viewport; the const_cast is needed only because the
        // getters return const pointers.
        return const_cast<VkCListBox*>(column)->viewport();
    }
    QPoint CellPoint(int row) const
    {
        // Both columns use the item column's row height.
        const int height = MemberList()->ItemsColumn()->ItemHeight();
        // The point is 8 pixels in from the left, at the vertical middle of the row: with a row
        // height of 16, row 2 lands at y = 2*16 + 8 = 40.
        return QPoint(8, row * height + height / 2);
    }
    // A single click selects the row; on the quantity column it also opens the cell editor, which
    // EditQuantity relies on.
    void ClickCell(int row, bool items) { QTest::mouseClick(Column(items), Qt::LeftButton, {}, CellPoint(row)); }
    // The edit is judged to be open when the edit box is visible.
    bool Editing() const { return MemberList()->EditBox()->isVisible(); }
    // Keys go to the edit box's focus proxy, the widget that actually takes focus.
    QWidget* EditorBox() const { return MemberList()->EditBox()->focusProxy(); }

    // Opens the quantity cell of row by a click, replaces its text by typed
    // and ends the edit with Enter.
    void EditQuantity(int row, const QString& typed)
    {
        ClickCell(row, true);
        ASSERT_TRUE(Editing());
        ASSERT_TRUE(EditorBox()->hasFocus());
        // Typed text replaces the cell's text, so the empty case presses Backspace to clear it
        // instead of typing nothing.
        if (typed.isEmpty())
            QTest::keyClick(EditorBox(), Qt::Key_Backspace);
        else
            QTest::keyClicks(EditorBox(), typed);
        // Return commits the edit: the text is parsed, written to the member, and the squad is
        // shown again.
        QTest::keyClick(EditorBox(), Qt::Key_Return);
        ASSERT_FALSE(Editing());
    }

    // The cost of a squad of these members as the model computes it.
    static QString ModelCost(Members members)
    {
        // Prices the members through the model alone, without the window, so a cost the window
        // shows can be checked against it.
        CMultUnit squad;
        const auto units = MGlobal::GetArmyList()->ArmyUnits();
        for (const auto& [name, quantity] : members) {
            // Each member is a new CGenUnit cloned from the army list's master, and its quantity
            // is set through the pointer Add returns, not on the list's entry.
            auto copy = std::make_shared<CGenUnit>();
            copy->Clone(*units->Item(QString::fromLatin1(name)));
            squad.Add(copy)->SetQuantity(quantity);
        }
        // NumToStr gives the same text form as the cost field, so the two compare as strings.
        return MFileFormat::NumToStr(squad.EquippedPointCost());
    }

    // Loads the squad name from the list, as Next does: state 0.
    void LoadByNext(const char* name)
    {
        // Stops as soon as the name matches; five clicks is the most the search will try.
        for (int step = 0; step < 5 && window->Squad().Name() != QLatin1String(name); ++step)
            Click(window->NextButton());
        ASSERT_EQ(window->Squad().Name(), QLatin1String(name));
        // State 0 confirms that the load left the working copy unchanged, which the tests that
        // follow build on.
        ASSERT_EQ(State(), 0);
    }

    // Holds scripted answers for the pick-one dialogs shown by Modify Existing and Delete; tests
    // queue picks or closes and read back each showing.
    ScriptedEditorDialogs editorDialogs;
    // Owned by the fixture, so the destructor can destroy it before the locale is reset.
    std::unique_ptr<FSquadComposer> window;
};

// ---- Opening --------------------------------------------------------------------------

TEST_F(SquadComposerTest, OpensEmptyOnInfantryWithItsControlsSetUp)
{
    Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Squad Composer"));
    // The window opens on filter 0, with only that toggle selected.
    EXPECT_EQ(window->Filter(), 0);
    EXPECT_EQ(Filter(0)->Value(), vktToggleSelected);
    EXPECT_EQ(Filter(1)->Value(), vktToggleUnselected);
    EXPECT_EQ(Filter(2)->Value(), vktToggleUnselected);
    // The source list is sorted and holds only the seven units this filter shows; no squad appears
    // in it.
    EXPECT_EQ(ArmyWindowFixture::Rows(Source()),
              (QStringList{"Berserker", "Captain Reyes", "Field Medic", "Heavy Trooper", "Jump Trooper", "Line Trooper",
                           "Scout"}));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(CountCaption(), QStringLiteral("Units in Squad: 0"));
    EXPECT_EQ(Cost(), QStringLiteral("0"));
    EXPECT_EQ(Panel(0), QString());
    EXPECT_EQ(Panel(1), QString());
    // The name field has no length limit in the control; names the saved file would cut are caught
    // by a warning instead, as the long-name cases show.
    EXPECT_EQ(Field("tedName")->MaxLength(), 0);
    // The control itself limits descriptions to 100 characters.
    EXPECT_EQ(Field("tedDescr")->MaxLength(), 100);
    EXPECT_EQ(State(), 0);
    // There is no original name yet, because nothing has been loaded.
    EXPECT_EQ(window->Workflow().OriginalName(), QString());

    const VkEditList* members = MemberList();
    // The tag (name) column is 3500 wide, and tags are shown but cannot be edited, so only
    // quantities can be edited in place.
    EXPECT_EQ(members->TagColumnWidth(), 3500);
    EXPECT_TRUE(members->ShowTags());
    EXPECT_FALSE(members->Locked());
    EXPECT_FALSE(members->EditTags());
    // The member list keeps squad order, while the source list is sorted.
    EXPECT_EQ(members->SortOrder(), vktSortNone);
    EXPECT_TRUE(Source()->Sorted());

    // All five member and add buttons start disabled, because neither a source row nor a member
    // row is selected.
    for (const char* name : {"cmdAddUnit", "cmdShowSelUnit", "cmdRemoveUnit", "cmdUnitMoveUp", "cmdUnitMoveDown"})
        EXPECT_FALSE(Button(name)->Enabled()) << name;
    EXPECT_FALSE(window->MenuButton(CItemEditorForm::SaveCommand)->Enabled()) << "no army-list file";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SquadComposerTest, ArrowsTakeTheirGlyphsAndTips)
{
    Open();
    // Each arrow's caption is a symbol code rendered in Wingdings through MFonts::SymbolText; the
    // button's font must be Wingdings for the caption to match.
    const struct {
        VkColorButton* button;
        int code;
    } arrows[] = {
        {window->PreviousButton(), 231},
        {window->NextButton(), 232},
        {Button("cmdUnitMoveUp"), 233},
        {Button("cmdUnitMoveDown"), 234},
    };
    for (const auto& arrow : arrows) {
        EXPECT_EQ(arrow.button->Font()->Name(), QStringLiteral("Wingdings"));
        EXPECT_EQ(arrow.button->Caption(), MFonts::SymbolText(QStringLiteral("Wingdings"), arrow.code));
    }
    EXPECT_EQ(window->PreviousButton()->ToolTipText(), QStringLiteral("Previous Item"));
    EXPECT_EQ(window->NextButton()->ToolTipText(), QStringLiteral("Next Item"));
    EXPECT_EQ(Button("cmdUnitMoveUp")->ToolTipText(), QStringLiteral("Move selected parameter up one position"));
    EXPECT_EQ(Button("cmdUnitMoveDown")->ToolTipText(), QStringLiteral("Move selected parameter down one position"));
}

// ---- The source list ------------------------------------------------------------------

TEST_F(SquadComposerTest, FiltersListTheirTypesAndNeverASquad)
{
    // A squad of robots, and an autonomous robot ahead of the slave one in
    // the list's order.
    MGlobal::GetArmyList()->ArmyUnits()->Add(UnitEntry(QStringLiteral("Attack Bot"), CUnit::AutonomousRobot));
    // Robot Pack contains only robots, yet it must stay out of the robot filter's rows like any
    // other squad.
    MGlobal::GetArmyList()->ArmyUnits()->Add(
        SquadEntry(QStringLiteral("Robot Pack"), QString(), {{"Sentry Drone", 2}, {"War Mech", 1}}));
    Open();
    // Indexed by filter number: expected[1] is what filter 1 lists.
    const QStringList expected[] = {
        {"Berserker", "Captain Reyes", "Field Medic", "Heavy Trooper", "Jump Trooper", "Line Trooper", "Scout"},
        {"APC", "Battle Tank", "Hover Tank"},
        {"Attack Bot", "Sentry Drone", "War Mech"},
    };
    // The order 1, 2, 0 starts away from the opening filter and ends back on it, so every filter,
    // including the first one, is clicked while another is active.
    for (int filter : {1, 2, 0}) {
        SCOPED_TRACE(filter);
        // A source row is selected and the panel filled before each click, which shows that the
        // filter's refill clears the selection, the panel and both buttons.
        ClickRow(Source(), 0);
        ASSERT_FALSE(Panel(0).isEmpty());
        Click(Filter(filter));
        EXPECT_EQ(window->Filter(), filter);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(Filter(other)->Value() != vktToggleUnselected, other == filter) << other;
        EXPECT_EQ(ArmyWindowFixture::Rows(Source()), expected[filter]);
        EXPECT_EQ(Source()->ListIndex(), -1);
        EXPECT_EQ(Panel(0), QString()) << "the source panel is cleared by a fill";
        EXPECT_FALSE(Button("cmdAddUnit")->Enabled());
        EXPECT_FALSE(Button("cmdShowSelUnit")->Enabled());
    }
}

TEST_F(SquadComposerTest, ASourceRowShowsTheArmyListEntryAndEnablesAddAndView)
{
    Open();
    // Row 1 of the sorted infantry rows is Captain Reyes.
    ClickRow(Source(), 1);
    EXPECT_EQ(Source()->Text(), QStringLiteral("Captain Reyes"));
    // The panel shows the army list's description of the unit, which begins with its name and
    // point cost.
    EXPECT_EQ(Panel(0), MUnitLists::Description(QStringLiteral("Captain Reyes")));
    EXPECT_TRUE(Panel(0).startsWith(QStringLiteral("Captain Reyes:\nPoint Cost: ")));
    EXPECT_TRUE(Button("cmdAddUnit")->Enabled());
    EXPECT_TRUE(Button("cmdShowSelUnit")->Enabled());
}

TEST_F(SquadComposerTest, ViewShowsTheSelectedUnitInTheUnitViewer)
{
    Open();
    // Under filter 2, row 1 of the sorted robot rows is War Mech.
    Click(Filter(2));
    ClickRow(Source(), 1);
    // View opens FUnitViewer modally, and the report file read afterwards contains the selected
    // unit's name.
    EXPECT_EQ(ModalClassShownBy(Button("cmdShowSelUnit")), QStringLiteral("FUnitViewer"));
    EXPECT_TRUE(ReportFile().contains("War Mech"));
}

// ---- Members --------------------------------------------------------------------------

TEST_F(SquadComposerTest, SameUnitTwiceMakesTwoMembersAndTheCostFollowsEveryEdit)
{
    Open();
    AddMember("Line Trooper");
    // Adding one member is enough to mark the new squad changed.
    EXPECT_EQ(State(), 1);
    // Adding a unit that is already a member makes a second member of quantity 1; it does not
    // raise the first member's quantity.
    AddMember("Line Trooper");
    EXPECT_EQ(Rows(), (QList<Row>{{"1", "Line Trooper"}, {"1", "Line Trooper"}}));
    EXPECT_EQ(CountCaption(), QStringLiteral("Units in Squad: 2"));
    EXPECT_EQ(window->Squad().Count(), 2);
    const QString two = Cost();
    // The shown cost equals the model's cost for the same members.
    EXPECT_EQ(two, ModelCost({{"Line Trooper", 1}, {"Line Trooper", 1}}));

    // Switching the filter keeps the squad; only the source rows change.
    Click(Filter(1));
    AddMember("Battle Tank");
    const QString three = Cost();
    EXPECT_EQ(three, ModelCost({{"Line Trooper", 1}, {"Line Trooper", 1}, {"Battle Tank", 1}}));
    EXPECT_NE(three, two);

    // Row 2 is the Battle Tank, and its quantity becomes 3.
    EditQuantity(2, QStringLiteral("3"));
    const QString tripled = Cost();
    EXPECT_EQ(tripled, ModelCost({{"Line Trooper", 1}, {"Line Trooper", 1}, {"Battle Tank", 3}}));
    EXPECT_NE(tripled, three);
    EXPECT_EQ(CountCaption(), QStringLiteral("Units in Squad: 3")) << "members, not the sum of the quantities";

    // A click on row 0's name selects it without opening the quantity editor, which enables
    // Remove.
    ClickCell(0, false);
    Click(Button("cmdRemoveUnit"));
    EXPECT_EQ(Rows(), (QList<Row>{{"1", "Line Trooper"}, {"3", "Battle Tank"}}));
    EXPECT_EQ(Cost(), ModelCost({{"Line Trooper", 1}, {"Battle Tank", 3}}));
    EXPECT_EQ(CountCaption(), QStringLiteral("Units in Squad: 2"));
    // After the removal, the cost field still equals the squad's own priced total.
    EXPECT_EQ(Cost(), MFileFormat::NumToStr(window->Squad().EquippedPointCost()));
    EXPECT_FALSE(Button("cmdRemoveUnit")->Enabled()) << "no member row selected after the redisplay";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SquadComposerTest, DoubleClickOnASourceRowAddsAndOnAMemberRowRemoves)
{
    Open();
    // In the sorted infantry rows, row 5 is Line Trooper and row 2 is Field Medic; each double
    // click adds one member.
    DoubleClickRow(Source(), 5);
    DoubleClickRow(Source(), 2);
    EXPECT_EQ(Rows(), (QList<Row>{{"1", "Line Trooper"}, {"1", "Field Medic"}}));

    // The double click on a member targets row 0 in the name column.
    QWidget* names = Column(false);
    QWidget* top = names->window();
    // The double click is sent to the top-level window's handle, with the cell point mapped into
    // that window's coordinates.
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, names->mapTo(top, CellPoint(0)));
    EXPECT_EQ(Rows(), (QList<Row>{{"1", "Field Medic"}}));
    EXPECT_EQ(Cost(), ModelCost({{"Field Medic", 1}}));
}

TEST_F(SquadComposerTest, AUnitGoneFromTheArmyListCannotBeAdded)
{
    Open();
    // Row 0 is Berserker; the row stays in the source list after the removal, because nothing
    // refills the list.
    ClickRow(Source(), 0);
    MGlobal::GetArmyList()->ArmyUnits()->Remove(QStringLiteral("Berserker"));
    // Add looks the unit up in the army list when clicked, fails, and reports it; the test fixes
    // only the start and end of the message text.
    Click(Button("cmdAddUnit"));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Cannot add unit (")));
    EXPECT_TRUE(messages.texts()[0].endsWith(QStringLiteral(").")));
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(messages.messages()[0].buttons, MsgButtons::OK);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(State(), 0);
}

TEST_F(SquadComposerTest, MovesFollowTheEnablingRulesAndKeepRowsAndMembersTogether)
{
    Open();
    AddMember("Scout");
    AddMember("Berserker");
    AddMember("Field Medic");
    // Quantities 2 and 5 make the rows distinct in both columns, so the moves below can be told
    // apart.
    EditQuantity(0, QStringLiteral("2"));
    EditQuantity(2, QStringLiteral("5"));
    ASSERT_EQ(Rows(), (QList<Row>{{"2", "Scout"}, {"1", "Berserker"}, {"5", "Field Medic"}}));

    const struct {
        int row;
        bool up;
        bool down;
    } enabling[] = {{0, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& c : enabling) {
        SCOPED_TRACE(c.row);
        MemberList()->SetListIndex(c.row);
        EXPECT_TRUE(Button("cmdRemoveUnit")->Enabled());
        EXPECT_EQ(Button("cmdUnitMoveUp")->Enabled(), c.up);
        EXPECT_EQ(Button("cmdUnitMoveDown")->Enabled(), c.down);
    }

    // Row 2 up twice: it stays selected and the buttons follow it.
    Click(Button("cmdUnitMoveUp"));
    EXPECT_EQ(Rows(), (QList<Row>{{"2", "Scout"}, {"5", "Field Medic"}, {"1", "Berserker"}}));
    // The selection follows the moved member: row 2 moved up lands at row 1.
    EXPECT_EQ(MemberList()->ListIndex(), 1);
    Click(Button("cmdUnitMoveUp"));
    EXPECT_EQ(Rows(), (QList<Row>{{"5", "Field Medic"}, {"2", "Scout"}, {"1", "Berserker"}}));
    EXPECT_EQ(MemberList()->ListIndex(), 0);
    EXPECT_FALSE(Button("cmdUnitMoveUp")->Enabled());
    EXPECT_TRUE(Button("cmdUnitMoveDown")->Enabled());
    // The squad's order matches the rows, so a move changes the model and not only the display.
    EXPECT_EQ(SquadMembers(), Rows());

    // Two clicks on Down take Field Medic from row 0 back to row 2, restoring the order from
    // before the moves up.
    Click(Button("cmdUnitMoveDown"));
    Click(Button("cmdUnitMoveDown"));
    EXPECT_EQ(Rows(), (QList<Row>{{"2", "Scout"}, {"1", "Berserker"}, {"5", "Field Medic"}}));
    EXPECT_EQ(MemberList()->ListIndex(), 2);
    EXPECT_FALSE(Button("cmdUnitMoveDown")->Enabled());
    EXPECT_EQ(SquadMembers(), Rows());
    EXPECT_EQ(Cost(), ModelCost({{"Scout", 2}, {"Berserker", 1}, {"Field Medic", 5}}));
}

TEST_F(SquadComposerTest, AMoveMarksALoadedSquadChanged)
{
    Open();
    // Alpha Squad loads as Line Trooper x4 followed by Captain Reyes x1.
    LoadByNext("Alpha Squad");
    MemberList()->SetListIndex(1);
    Click(Button("cmdUnitMoveUp"));
    EXPECT_EQ(Rows(), (QList<Row>{{"1", "Captain Reyes"}, {"4", "Line Trooper"}}));
    // A reorder alone counts as a change.
    EXPECT_EQ(State(), 1);
}

// ---- Quantities -----------------------------------------------------------------------

struct QuantityCase {
    // Used as the test name of the case.
    const char* name;
    // The default locale the window parses the typed text under.
    QLocale::Language language;
    // The text typed into the quantity cell of the first member.
    const char* typed;
    // The member's quantity afterwards; the row shows it, or the typed text
    // when it was no number.
    int16_t quantity;
    // Whether the text is taken as a number; if not, the member keeps 4 and the loaded squad stays
    // unchanged.
    bool accepted;
};

// The member starts with quantity 4 in a squad loaded from the list.
const QuantityCase kQuantityCases[] = {
    {"Zero", QLocale::English, "0", 1, true},
    {"Negative", QLocale::English, "-3", 1, true},
    {"BelowAHalf", QLocale::English, "0.4", 1, true},
    {"HalfDownToEven", QLocale::English, "2.5", 2, true},
    {"HalfUpToEven", QLocale::English, "3.5", 4, true},
    {"Whole", QLocale::English, "7", 7, true},
    {"BlanksAround", QLocale::English, " 7 ", 7, true},
    {"Letters", QLocale::English, "abc", 4, false},
    {"Empty", QLocale::English, "", 4, false},
    {"AboveSixteenBits", QLocale::English, "40000", 32767, true},
    {"BeyondThirtyTwoBits", QLocale::English, "9999999999", 32767, true},
    {"FarBelowZero", QLocale::English, "-9999999999", 1, true},
    {"Exponent", QLocale::English, "1e3", 1000, true},
    {"CommaIsNoDecimalHere", QLocale::English, "2,5", 4, false},
    {"GroupSeparator", QLocale::English, "1,000", 4, false},
    {"CommaZero", QLocale::German, "0", 1, true},
    {"CommaNegative", QLocale::German, "-3", 1, true},
    {"CommaBelowAHalf", QLocale::German, "0,4", 1, true},
    {"CommaHalfDownToEven", QLocale::German, "2,5", 2, true},
    {"CommaHalfUpToEven", QLocale::German, "3,5", 4, true},
    {"CommaWhole", QLocale::German, "7", 7, true},
    {"CommaLetters", QLocale::German, "abc", 4, false},
    {"CommaEmpty", QLocale::German, "", 4, false},
    {"CommaAboveSixteenBits", QLocale::German, "40000", 32767, true},
    {"CommaExponent", QLocale::German, "1e3", 1000, true},
    {"PointIsNoDecimalThere", QLocale::German, "2.5", 4, false},
};

// The cases show the rules. Numbers are rounded half to even (2.5 gives 2, 3.5 gives 4) and
// clamped to 1..32767 (0 and -3 give 1, 40000 gives 32767). Exponents are accepted (1e3 gives
// 1000). The decimal separator follows the default locale, so 2,5 is refused in English and 2.5 in
// German.
class SquadQuantityTest : public SquadComposerTest, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(SquadQuantityTest, TypedTextGivesTheStoredQuantityAndTheShownRow)
{
    const QuantityCase& c = GetParam();
    // The locale is set before Open, so the window parses under it from the start.
    QLocale::setDefault(QLocale(c.language));
    Open();
    LoadByNext("Alpha Squad");
    // Alpha Squad: Line Trooper x4 first, then Captain Reyes x1.
    ASSERT_EQ(Rows(), (QList<Row>{{"4", "Line Trooper"}, {"1", "Captain Reyes"}}));

    EditQuantity(0, QString::fromLatin1(c.typed));
    // Units() counts from 1: Item(1) is the member shown in row 0.
    EXPECT_EQ(window->Squad().Units()->Item(1)->Quantity(), c.quantity);
    // A refused text such as abc stays in the row as typed until the next redisplay; an accepted
    // one shows the stored number, so 2.5 shows 2.
    const QString shown = c.accepted ? QString::number(c.quantity) : QString::fromLatin1(c.typed);
    EXPECT_EQ(Rows(), (QList<Row>{{shown, "Line Trooper"}, {"1", "Captain Reyes"}}));
    // Only an accepted text marks the loaded squad changed.
    EXPECT_EQ(State(), c.accepted ? 1 : 0);
    // The cost follows the stored quantity, which stays 4 for a refused text.
    EXPECT_EQ(Cost(), ModelCost({{"Line Trooper", c.quantity}, {"Captain Reyes", 1}}));
    // No text raises a message, not even a refused one.
    EXPECT_TRUE(messages.texts().isEmpty());
    if (!c.accepted) {
        // The next redisplay shows the quantity the member kept.
        window->RefreshSquad();
        EXPECT_EQ(MemberList()->ItemList(0), QStringLiteral("4"));
    }
}

// Each case is named in test output by its name field.
INSTANTIATE_TEST_SUITE_P(SquadComposer, SquadQuantityTest, ::testing::ValuesIn(kQuantityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadComposerTest, ClickingAnotherRowWhileEditingWritesTheQuantityAndEditsThatRow)
{
    Open();
    AddMember("Scout");
    AddMember("Berserker");
    // Opens row 0's editor; the 6 typed next is not yet committed.
    ClickCell(0, true);
    ASSERT_TRUE(Editing());
    QTest::keyClicks(EditorBox(), QStringLiteral("6"));
    // The write redisplays the squad, emptying and refilling the list under
    // the edit that raised it.
    ClickCell(1, true);
    // The uncommitted 6 was written by the click that left the editor.
    EXPECT_EQ(Rows(), (QList<Row>{{"6", "Scout"}, {"1", "Berserker"}}));
    EXPECT_EQ(window->Squad().Units()->Item(1)->Quantity(), 6);
    // Although the list was refilled under it, the click still selects row 1, keeps the editor
    // open on it and describes Berserker.
    EXPECT_EQ(MemberList()->ListIndex(), 1);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Panel(1), MUnitLists::Description(QStringLiteral("Berserker")));

    QTest::keyClicks(EditorBox(), QStringLiteral("2"));
    // Tab commits the edit, just as Return does.
    QTest::keyClick(EditorBox(), Qt::Key_Tab);
    EXPECT_EQ(Rows(), (QList<Row>{{"6", "Scout"}, {"2", "Berserker"}}));
    EXPECT_EQ(Cost(), ModelCost({{"Scout", 6}, {"Berserker", 2}}));
}

TEST_F(SquadComposerTest, EscapeLeavesTheQuantityAlone)
{
    Open();
    AddMember("Scout");
    ClickCell(0, true);
    QTest::keyClicks(EditorBox(), QStringLiteral("9"));
    // Escape drops the typed 9, so both the row and the member keep quantity 1.
    QTest::keyClick(EditorBox(), Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Rows(), (QList<Row>{{"1", "Scout"}}));
    EXPECT_EQ(window->Squad().Units()->Item(1)->Quantity(), 1);
}

// ---- Description panels ---------------------------------------------------------------

TEST_F(SquadComposerTest, AMemberRowDescribesTheArmyListsMasterOrItsAbsence)
{
    Open();
    LoadByNext("Alpha Squad");
    // Row 0 is Line Trooper with quantity 4.
    ClickCell(0, false);
    // The master for one unit, not the member of quantity 4.
    const auto master = MGlobal::GetArmyList()->ArmyUnits()->Item(QStringLiteral("Line Trooper"));
    // The panel prices a single unit of the master and puts its description after a blank line;
    // the number goes through NumberText.
    EXPECT_EQ(Panel(1), QStringLiteral("Line Trooper:\nPoint Cost: ") + MGuiUtils::NumberText(master->EquippedPointCost())
                            + QStringLiteral("\n\nBackbone of the legion"));
    EXPECT_TRUE(Button("cmdRemoveUnit")->Enabled());

    // Nothing is shown again after the removal, so row 1 still lists the master that is now gone.
    MGlobal::GetArmyList()->ArmyUnits()->Remove(QStringLiteral("Captain Reyes"));
    ClickCell(1, false);
    EXPECT_EQ(Panel(1), QStringLiteral("Captain Reyes:\nUNABLE TO RETRIEVE INFORMATION"));

    window->RefreshSquad();
    EXPECT_EQ(Panel(1), QString()) << "a redisplay clears the member panel";
}

TEST_F(SquadComposerTest, PanelsUseTheUsersDecimalSeparatorAndTheCostFieldThePoint)
{
    // The German default is set before the window opens.
    QLocale::setDefault(QLocale(QLocale::German));
    // The master's cost is read directly from the army list.
    const double master =
        MGlobal::GetArmyList()->ArmyUnits()->Item(QStringLiteral("Jump Trooper"))->EquippedPointCost();
    ASSERT_NE(master, std::floor(master)) << "the test needs a cost with a fraction";
    Open();
    AddMember("Jump Trooper");
    ClickCell(0, false);
    // The panel's NumberText gives a comma under German, while the cost field keeps NumToStr's
    // point.
    EXPECT_TRUE(Panel(1).contains(QStringLiteral("Point Cost: ") + MGuiUtils::NumberText(master)));
    EXPECT_TRUE(MGuiUtils::NumberText(master).contains(QLatin1Char(',')));
    EXPECT_EQ(Cost(), MFileFormat::NumToStr(master));
    EXPECT_TRUE(Cost().contains(QLatin1Char('.')));
}

// ---- The workflow with a squad --------------------------------------------------------

TEST_F(SquadComposerTest, ANewSquadIsAddedAfterTheAddQuestion)
{
    Open();
    // Setting the name and the description through SetText marks the squad changed, as typing
    // would.
    Field("tedName")->SetText(QStringLiteral("Fire Team"));
    Field("tedDescr")->SetText(QStringLiteral("Two of each"));
    AddMember("Scout");
    EditQuantity(0, QStringLiteral("2"));
    AddMember("Berserker");
    // The queued Yes answers the add question that follows.
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    // The question shows the squad name in upper case.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Add \"FIRE TEAM\" to the list?")});
    EXPECT_EQ(State(), 2);
    // OriginalName keeps the name as entered, while the key checked below is in upper case.
    EXPECT_EQ(window->Workflow().OriginalName(), QStringLiteral("Fire Team"));

    // The squad is stored under the upper-case key as a squad entry holding a CMultUnit.
    const auto stored = MGlobal::GetArmyList()->ArmyUnits()->Item(QStringLiteral("FIRE TEAM"));
    ASSERT_EQ(stored->GenUnitClass(), CGenUnit::Squad);
    const auto squad = stored->HeldMultUnit();
    EXPECT_EQ(squad->Descr(), QStringLiteral("Two of each"));
    ASSERT_EQ(squad->Count(), 2);
    // Stored members count from 1 in squad order: Scout x2, then Berserker.
    EXPECT_EQ(squad->Item(1)->Name(), QStringLiteral("Scout"));
    EXPECT_EQ(squad->Item(1)->Quantity(), 2);
    EXPECT_EQ(squad->Item(2)->Name(), QStringLiteral("Berserker"));
    EXPECT_EQ(MFileFormat::NumToStr(squad->EquippedPointCost()), Cost());
    EXPECT_EQ(window->Squad().Key(), QStringLiteral("FIRE TEAM"));
}

TEST_F(SquadComposerTest, AStoredSquadGetsTheUpdateQuestion)
{
    Open();
    // Recon Team loads with two members, Scout x2 and Jump Trooper x1, as the modify test shows.
    LoadByNext("Recon Team");
    AddMember("Field Medic");
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("\"RECON TEAM\" already exists in the list,\ndo you wish to update it?")});
    const auto squad = MGlobal::GetArmyList()->ArmyUnits()->Item(QStringLiteral("Recon Team"))->HeldMultUnit();
    // The two loaded members plus Field Medic.
    EXPECT_EQ(squad->Count(), 3);
    EXPECT_EQ(State(), 2);
}

TEST_F(SquadComposerTest, AddWithoutANameWarnsAndStoresNothing)
{
    Open();
    AddMember("Scout");
    const int before = MGlobal::GetArmyList()->ArmyUnits()->Count();
    // Add with an empty name warns with an exclamation icon and stores nothing.
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "No unit name specified. Specify a name for the unit before adding it to the database.")});
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), before);
    // The squad stays changed (state 1), because nothing was stored.
    EXPECT_EQ(State(), 1);
}

// The army list's file would read the name as no name at all: refused on
// "Add to/Update List", and, as an incomplete squad, warned about on close.
TEST_F(SquadComposerTest, ANameTheFileCannotHoldIsRefusedAndWarnedAboutOnClose)
{
    Open();
    Field("tedName")->SetText(QStringLiteral("*not_found*"));
    AddMember("Scout");
    const int before = MGlobal::GetArmyList()->ArmyUnits()->Count();
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The unit name \"*not_found*\" is reserved: a saved file would read it as no "
                                         "name. Specify another name for the unit before adding it to the database.")});
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), before);

    messages.clear();
    // Cancel on the close warning keeps the window open, so the squad that cannot be saved is
    // kept.
    messages.queueAnswer(MsgAnswer::Cancel);
    Click(window->ExitButton());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "The current unit data is not complete/valid, it CANNOT be saved to the database.")});
    // The close warning offers OK and Cancel, so the user can go back instead of closing.
    EXPECT_EQ(messages.messages()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), before);
}

TEST_F(SquadComposerTest, NextAndPreviousVisitOnlySquads)
{
    // Mech Lance comes between Alpha Squad and Recon Team in the visiting order, so the cycle
    // passes three squads.
    MGlobal::GetArmyList()->ArmyUnits()->Add(SquadEntry(QStringLiteral("Mech Lance"), QString(), {{"War Mech", 3}}));
    Open();
    const struct {
        bool next;
        const char* name;
    } steps[] = {
        {true, "Alpha Squad"}, {true, "Mech Lance"}, {true, "Recon Team"},
        {true, "Alpha Squad"}, {false, "Recon Team"}, {false, "Mech Lance"},
    };
    // Next from the empty start goes to Alpha Squad and wraps from Recon Team back to Alpha Squad;
    // Previous then wraps backward to Recon Team.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Click(step.next ? window->NextButton() : window->PreviousButton());
        EXPECT_EQ(Field("tedName")->Text(), QLatin1String(step.name));
        // OriginalName holds the loaded name in upper case.
        EXPECT_EQ(window->Workflow().OriginalName(), QString::fromLatin1(step.name).toUpper());
    }
    // The cycle ends on Mech Lance: its one member x3, loaded unchanged.
    EXPECT_EQ(Rows(), (QList<Row>{{"3", "War Mech"}}));
    EXPECT_EQ(CountCaption(), QStringLiteral("Units in Squad: 1"));
    EXPECT_EQ(Cost(), ModelCost({{"War Mech", 3}}));
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SquadComposerTest, NextAndPreviousOnAListWithoutSquadsChangeNothing)
{
    const auto units = MGlobal::GetArmyList()->ArmyUnits();
    units->Remove(QStringLiteral("Alpha Squad"));
    units->Remove(QStringLiteral("Recon Team"));
    Open();
    Field("tedName")->SetText(QStringLiteral("Unsaved"));
    AddMember("Scout");
    // Marks the changed working copy as unchanged, so the arrows are exercised without any
    // question about keeping it.
    window->Workflow().SetState(0);
    for (VkColorButton* arrow : {window->NextButton(), window->PreviousButton()}) {
        Click(arrow);
        EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Unsaved"));
        EXPECT_EQ(Rows(), (QList<Row>{{"1", "Scout"}}));
        // Nothing was loaded, so there is still no original name.
        EXPECT_EQ(window->Workflow().OriginalName(), QString());
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SquadComposerTest, ModifyExistingAndDeleteOfferOnlySquads)
{
    Open();
    // Queues the pick the select dialog will make.
    editorDialogs.Pick(QStringLiteral("Recon Team"));
    Click(window->MenuButton(CItemEditorForm::SelectCommand));
    ASSERT_EQ(editorDialogs.Showings().size(), 1);
    EXPECT_EQ(editorDialogs.Showings()[0].prompt, QStringLiteral("Select a unit from the database:"));
    // Only the two squads are offered, never plain units.
    EXPECT_EQ(editorDialogs.Showings()[0].names, (QStringList{"Alpha Squad", "Recon Team"}));
    EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Recon Team"));
    EXPECT_EQ(Rows(), (QList<Row>{{"2", "Scout"}, {"1", "Jump Trooper"}}));

    // Queued in order: the delete dialog picks Alpha Squad, then the dialog shown again is closed.
    editorDialogs.Pick(QStringLiteral("Alpha Squad"));
    editorDialogs.Close();
    Click(window->MenuButton(CItemEditorForm::DeleteCommand));
    // Three showings: the select dialog, the delete dialog, and the delete dialog shown again
    // after the deletion.
    ASSERT_EQ(editorDialogs.Showings().size(), 3);
    const auto& deleting = editorDialogs.Showings()[1];
    EXPECT_EQ(deleting.prompt, QStringLiteral("Select a unit to remove from the database:"));
    EXPECT_EQ(deleting.okCaption, QStringLiteral("Delete Item"));
    EXPECT_EQ(deleting.cancelCaption, QStringLiteral("Close"));
    EXPECT_EQ(deleting.names, (QStringList{"Alpha Squad", "Recon Team"}));
    // The dialog shown again offers only what is left.
    EXPECT_EQ(editorDialogs.Showings()[2].names, QStringList{"Recon Team"});
    EXPECT_FALSE(MGlobal::GetArmyList()->ArmyUnits()->Exists(QStringLiteral("Alpha Squad")));
    // A deletion sets state 2.
    EXPECT_EQ(State(), 2);
}

TEST_F(SquadComposerTest, NewStartsAnEmptySquadAndRefillsTheSourceList)
{
    Open();
    LoadByNext("Alpha Squad");
    // A source row is selected and the panel filled, so the test can show that New clears both.
    ClickRow(Source(), 0);
    // A unit that came into the list since the last fill.
    MGlobal::GetArmyList()->ArmyUnits()->Add(UnitEntry(QStringLiteral("Recruit"), CUnit::Infantry));
    // New empties the working copy and refills the source list from the current army list, so
    // Recruit appears without reopening the window.
    Click(window->MenuButton(CItemEditorForm::NewCommand));
    EXPECT_EQ(Field("tedName")->Text(), QString());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Cost(), QStringLiteral("0"));
    EXPECT_EQ(CountCaption(), QStringLiteral("Units in Squad: 0"));
    EXPECT_EQ(window->Workflow().OriginalName(), QString());
    EXPECT_TRUE(ArmyWindowFixture::Rows(Source()).contains(QStringLiteral("Recruit")));
    EXPECT_EQ(Panel(0), QString());
    EXPECT_FALSE(Button("cmdAddUnit")->Enabled());
}

// ---- A name the saved file would cut --------------------------------------------------

// length and kept count characters as the user sees them.
QString CutWarning(qsizetype length, qsizetype kept = 254)
{
    // With the defaults, CutWarning(300) names 300 characters and says 254 are kept.
    return QStringLiteral("The squad name is %1 characters long, and a saved army list keeps at most %2 characters "
                          "of it: the name would come back cut. Shorten the name of the squad before saving it.")
        .arg(length)
        .arg(kept);
}

struct LongNameCase {
    const char* label;
    // How the name reaches tedName: key by key, by Ctrl+V from the clipboard, or by SetText.
    enum How { Typed, Pasted, Set } how;
    QString name;
    // The length the one warning names; 0 for none.
    qsizetype warned;
    // How many characters of it it says the file keeps.
    qsizetype kept = 254;
};

// Prints only the label, so gtest reports a case by its label rather than by its long name.
void PrintTo(const LongNameCase& c, std::ostream* out)
{
    *out << c.label;
}

// 254 letters is exactly the limit, so it raises no warning.
const QString kLetters254(254, u'a');
// The cases treat kFace as one character made of two units: Faces127 (254 units) fits, and
// Faces128 is warned about as 128 characters with 127 kept.
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString kFaces127 = kFace.repeated(127);

// A read drops blanks and one pair of quotes around the name before it cuts
// it to 254 units (a character beyond the basic plane takes two), and never
// between the two units of one character; the warning counts characters as
// the user sees them. A cut that falls only on blanks the next read drops
// anyway loses nothing.
const LongNameCase kLongNames[] = {
    {"Typed300", LongNameCase::Typed, QString(300, u'a'), 255},
    {"Typed254", LongNameCase::Typed, kLetters254, 0},
    // Not yet closed, the quote is part of the name, for one key.
    {"TypedInQuotes", LongNameCase::Typed, u'"' + kLetters254 + u'"', 255},
    {"Pasted300", LongNameCase::Pasted, QString(300, u'a'), 300},
    {"Pasted254", LongNameCase::Pasted, kLetters254, 0},
    {"Set300", LongNameCase::Set, QString(300, u'a'), 300},
    {"Set254", LongNameCase::Set, kLetters254, 0},
    {"DoubleQuotesAround254", LongNameCase::Set, u'"' + kLetters254 + u'"', 0},
    {"SingleQuotesAround254", LongNameCase::Set, u'\'' + kLetters254 + u'\'', 0},
    {"BlanksAround254", LongNameCase::Set, QStringLiteral("  ") + kLetters254 + QStringLiteral("\t "), 0},
    {"QuotesAround255", LongNameCase::Set, u'"' + kLetters254 + QStringLiteral("a\""), 257},
    {"QuoteAtOneEnd", LongNameCase::Set, u'"' + kLetters254, 255},
    {"BlanksInside", LongNameCase::Set, QStringLiteral("a ").repeated(128), 256, 253},
    {"Faces127", LongNameCase::Set, kFaces127, 0},
    {"Faces128", LongNameCase::Pasted, kFaces127 + kFace, 128, 127},
    {"FaceAcrossTheCut", LongNameCase::Set, QString(253, u'a') + kFace, 254, 253},
    {"CutOnBlanksInQuotes", LongNameCase::Set, QStringLiteral("\" ") + QString(253, u'a') + QStringLiteral(" \""), 0},
    {"CutOnTrailingBlanksInQuotes", LongNameCase::Set, u'"' + QString(252, u'a') + QStringLiteral("   \""), 0},
};

// Worked cases: Typed300 warns once, at the 255th key, so it names 255, while Pasted300 and Set300
// arrive whole and name 300. BlanksInside is 128 pairs of "a " (256 characters); the cut at 254
// ends on a blank the read drops, so 253 are kept. FaceAcrossTheCut is 253 letters plus kFace, 255
// units; the cut cannot split kFace, so 253 of its 254 characters are kept.
class SquadLongNameTest : public SquadComposerTest, public ::testing::WithParamInterface<LongNameCase> {};

// However entered, a name the file would give back cut is warned about
// once, with its length as it turns so; the working copy takes it whole.
TEST_P(SquadLongNameTest, ANameTheFileWouldCutIsWarnedAboutOnceAndKeptWhole)
{
    const LongNameCase& c = GetParam();
    Open();
    // Keys and pastes go to the field's focus proxy, the widget that does the editing.
    QWidget* field = Field("tedName")->focusProxy();
    switch (c.how) {
    case LongNameCase::Typed: QTest::keyClicks(field, c.name); break;
    case LongNameCase::Pasted:
        // Ctrl+V inserts the whole clipboard text in one step, so the warning names the full
        // length.
        QApplication::clipboard()->setText(c.name);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case LongNameCase::Set: Field("tedName")->SetText(c.name); break;
    }
    // The working copy takes the name whole, however long it is.
    EXPECT_EQ(window->Squad().Name(), c.name);
    EXPECT_EQ(State(), 1);
    // warned 0 means no message at all.
    if (c.warned == 0) {
        EXPECT_EQ(messages.texts(), QStringList());
        return;
    }
    // Exactly one warning, even for typed names, which pass the limit on every key after the
    // 254th.
    EXPECT_EQ(messages.texts(), QStringList{CutWarning(c.warned, c.kept)});
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.messages()[0].buttons, MsgButtons::OK);
}

INSTANTIATE_TEST_SUITE_P(SquadComposer, SquadLongNameTest, ::testing::ValuesIn(kLongNames),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SquadComposerTest, ANameBackWithinTheLimitIsWarnedAboutAgainWhenItGoesPast)
{
    Open();
    QWidget* field = Field("tedName")->focusProxy();
    // Typing 255 letters: the 255th key warns, naming 255.
    QTest::keyClicks(field, QString(255, u'a'));
    // Three Backspaces bring the name back to 252, within the limit.
    for (int key = 0; key < 3; ++key)
        QTest::keyClick(field, Qt::Key_Backspace);
    // b, c and d bring it to 253, 254 and 255; d goes past the limit again and warns again with
    // 255.
    QTest::keyClicks(field, QStringLiteral("bcd"));
    EXPECT_EQ(messages.texts(), (QStringList{CutWarning(255), CutWarning(255)}));
    EXPECT_EQ(window->Squad().Name(), QString(252, u'a') + QStringLiteral("bcd"));
}

// A squad whose name the file would cut (one stored in this session) loads
// without a warning, whichever command loads it. What a load shows is the
// name's last change: typed on past the limit it is not warned about again,
// and a name loaded within it is, as it goes past.
TEST_F(SquadComposerTest, LoadingASquadWhoseNameTheFileWouldCutWarnsNothing)
{
    // The 13 characters of "Zulu Company " plus 287 make 300 in all, the length the final warning
    // names.
    const QString longName = QStringLiteral("Zulu Company ") + QString(287, u'z');
    // Added directly to the list, so storing it raises no warning.
    MGlobal::GetArmyList()->ArmyUnits()->Add(SquadEntry(longName, QString(), {{"Scout", 3}}));
    Open();
    // The pick is queued for the Modify Existing load.
    editorDialogs.Pick(longName);
    const struct {
        const char* label;
        VkColorButton* command;
        QString shown;
    } loads[] = {
        {"ModifyExisting", window->MenuButton(CItemEditorForm::SelectCommand), longName},
        {"New", window->MenuButton(CItemEditorForm::NewCommand), QString()},
        {"Previous", window->PreviousButton(), longName},
        {"Next", window->NextButton(), QStringLiteral("Alpha Squad")},
        {"PreviousAgain", window->PreviousButton(), longName},
    };
    // Every load, whatever the command, shows the expected name with state 0 and no message; New
    // shows no name, and Next from the long name goes on to Alpha Squad.
    for (const auto& load : loads) {
        SCOPED_TRACE(load.label);
        Click(load.command);
        EXPECT_EQ(Field("tedName")->Text(), load.shown);
        EXPECT_EQ(window->Squad().Name(), load.shown);
        EXPECT_EQ(State(), 0);
        EXPECT_EQ(messages.texts(), QStringList());
    }

    QWidget* field = Field("tedName")->focusProxy();
    // Z typed at the end of the loaded long name makes 301 characters; the name was already past
    // the limit when loaded, so there is no warning.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Z);
    EXPECT_EQ(messages.texts(), QStringList());
    // Marks the typed change as unchanged, so Next starts from state 0 as in the loads above.
    window->Workflow().SetState(0);
    Click(window->NextButton());
    // Alpha Squad was within the limit; setting the long name takes it past and warns with 300.
    Field("tedName")->SetText(longName);
    EXPECT_EQ(messages.texts(), QStringList{CutWarning(300)});
}

// ---- Closing and saving ---------------------------------------------------------------

TEST_F(SquadComposerTest, ClosingAfterAChangeStoresAndMarksTheArmyList)
{
    Open();
    Field("tedName")->SetText(QStringLiteral("Fire Team"));
    AddMember("Scout");
    // The queued Yes answers the add question that closing raises for the changed squad.
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->ExitButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Add \"FIRE TEAM\" to the list?")});
    EXPECT_TRUE(MGlobal::GetArmyList()->ArmyUnits()->Exists(QStringLiteral("Fire Team")));
    // Storing the squad marks the army list modified.
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyListKind));
}

TEST_F(SquadComposerTest, ASquadWithoutANameIsDroppedWithoutAWordOnClose)
{
    Open();
    AddMember("Scout");
    const int before = MGlobal::GetArmyList()->ArmyUnits()->Count();
    // Unlike the reserved name, an empty name raises no warning at close; the squad is simply
    // dropped.
    Click(window->ExitButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), before);
}

TEST_F(SquadComposerTest, ClosingUnchangedLeavesTheArmyListUnmarked)
{
    Open();
    LoadByNext("Alpha Squad");
    // The squad was loaded and left unchanged, so closing stores nothing.
    Click(window->ExitButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind));
}

TEST_F(SquadComposerTest, SaveChangesWritesTheArmyListAndLeavesItsFlag)
{
    // An army-list file is set and the modified flag is already on; Save is enabled because a file
    // is set.
    const QString path = Data(QStringLiteral("legion.i2l"));
    MGlobal::SetArmyListFile(path);
    MGlobal::SetModified(MGlobal::ArmyListKind, true);
    Open();
    EXPECT_TRUE(window->MenuButton(CItemEditorForm::SaveCommand)->Enabled());
    Field("tedName")->SetText(QStringLiteral("Fire Team"));
    AddMember("Scout");
    // The queued Yes answers the question under which the changed squad is stored before the
    // write, as the read-back below shows.
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->MenuButton(CItemEditorForm::SaveCommand));
    // After saving the state is 0, while the modified flag set earlier stays on.
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyListKind));

    // The written file, read back, holds Fire Team with its one member.
    CArmyList read;
    ASSERT_TRUE(read.ReadInfo(path));
    ASSERT_TRUE(read.ArmyUnits()->Exists(QStringLiteral("Fire Team")));
    EXPECT_EQ(read.ArmyUnits()->Item(QStringLiteral("Fire Team"))->HeldMultUnit()->Count(), 1);
}

// A squad stored with a name the file would cut: "Save Changes" says which
// squad and why, keeps the old file, and saves once the name is shortened.
TEST_F(SquadComposerTest, SaveChangesRefusesANameTheFileWouldCutAndSavesItShortened)
{
    const QString path = Data(QStringLiteral("legion.i2l"));
    // Writes the current list first and keeps its bytes, so the test can show that a refused save
    // leaves the file as it was.
    ASSERT_TRUE(MGlobal::GetArmyList()->WriteInfo(path));
    MGlobal::SetArmyListFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    Open();
    const QString longName(300, u'L');
    // A 300-character name, warned about on the way but stored whole.
    Field("tedName")->SetText(longName);
    AddMember("Scout");
    // Clears that warning and answers the add question.
    messages.clear();
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    ASSERT_TRUE(MGlobal::GetArmyList()->ArmyUnits()->Exists(longName)) << "stored whole";

    messages.clear();
    Click(window->MenuButton(CItemEditorForm::SaveCommand));
    // The message shortens the name to its first 30 and last 30 characters around an ellipsis.
    const QString shown = QString(30, u'L') + QStringLiteral("\u2026") + QString(30, u'L');
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Error while saving army list.\n\nThe squad \"%1\" (300 characters) has a "
                                         "name 300 characters long, and the file keeps only 254 of them, so it would "
                                         "come back cut. Shorten the name, then save again.")
                              .arg(shown)});
    // The refused save left the file byte for byte as it was.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    file.close();

    messages.clear();
    // Shortened to 254 characters, exactly what the file keeps.
    Field("tedName")->SetText(longName.left(254));
    // Two Yes answers are queued for the questions this Add raises about the squad already stored.
    messages.queueAnswer(MsgAnswer::Yes);
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    messages.clear();
    Click(window->MenuButton(CItemEditorForm::SaveCommand));
    EXPECT_EQ(messages.texts(), QStringList());
    CArmyList read;
    ASSERT_TRUE(read.ReadInfo(path));
    // Only the shortened name comes back; the 300-character entry no longer exists.
    EXPECT_TRUE(read.ArmyUnits()->Exists(longName.left(254)));
    EXPECT_FALSE(read.ArmyUnits()->Exists(longName));
}

TEST_F(SquadComposerTest, AFailedSaveWarnsAndKeepsTheState)
{
    // Unwritable gives a path the save cannot write to.
    MGlobal::SetArmyListFile(Unwritable(QStringLiteral("legion.i2l")));
    Open();
    LoadByNext("Alpha Squad");
    // State 2 as after storing; a failed save leaves it there, where a successful one sets 0.
    window->Workflow().SetState(2);
    Click(window->MenuButton(CItemEditorForm::SaveCommand));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while saving army list.")});
    EXPECT_EQ(State(), 2);
}

// ---- Look -----------------------------------------------------------------------------

TEST_F(SquadComposerTest, ButtonsButTheFiltersTakeTheHoverBorder)
{
    Open();
    // Row 0 is selected first, which enables Add.
    ClickRow(Source(), 0);
    VkColorButton* add = Button("cmdAddUnit");
    ShellTestSupport::HoverOver(add);
    // Hovered, Add takes border style 1.
    EXPECT_EQ(add->BorderStyle(), 1);
    ShellTestSupport::HoverOver(Filter(1));
    EXPECT_EQ(Filter(1)->BorderStyle(), 0);
    EXPECT_EQ(add->BorderStyle(), 1) << "a filter button does not move the border";
    auto* target = Get<VkFrame>("frmTarget");
    // A point 4 pixels in from the frame's bottom-right corner hovers the frame itself and resets
    // Add's border to 0.
    ShellTestSupport::HoverOver(target, QPoint(target->width() - 4, target->height() - 4));
    EXPECT_EQ(add->BorderStyle(), 0);
}

TEST_F(SquadComposerTest, TakesTheFantasySkin)
{
    // Skin 2 is set before Open, so the window takes its colours and fonts when it is built.
    MGlobal::SetSkin(2);
    Open();
    // Colours are compared as integers.
    EXPECT_EQ(window->BackColor(), 0xB3D1DBu);
    EXPECT_EQ(MemberList()->BackColor(), 0xE5FAFAu);
    EXPECT_EQ(MemberList()->TagBackColor(), 0xE5FAFAu);
    EXPECT_EQ(Filter(0)->Font()->Name(), QStringLiteral("Calligraphic"));
}

// ---- Entries without a name -----------------------------------------------------------

// An army list holding entries without a name (read from an earlier
// version's file): a unit of the case's name, a unit whose name is empty, a
// squad of the case's name in quotes and a squad whose name is empty, beside
// the player's list.
class SquadComposerNamelessTest : public SquadComposerTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Every case adds two squads: one named with the case's name in single quotes and described
    // "quoted squad", and one with an empty name described "empty squad".
    SquadComposerNamelessTest()
    {
        const auto units = MGlobal::GetArmyList()->ArmyUnits();
        EXPECT_GT(units->Add(SquadEntry(SquadName(), QStringLiteral("quoted squad"), {{"Scout", 3}})), 0);
        EXPECT_GT(units->Add(SquadEntry(QString(), QStringLiteral("empty squad"), {{"Berserker", 1}})), 0);
    }
    // Units without a name, which this window lists but does not mend.
    void AddNamelessUnits()
    {
        // Two units: one named with the case's name and described "first", and one with an empty
        // name described "second".
        const auto units = MGlobal::GetArmyList()->ArmyUnits();
        ASSERT_GT(units->Add(UnitEntry(Name(), CUnit::Infantry, QStringLiteral("first"))), 0);
        ASSERT_GT(units->Add(UnitEntry(QString(), CUnit::Infantry, QStringLiteral("second"))), 0);
    }
    // Descriptions tell members apart when their names read back empty.
    QStringList MemberDescriptions() const
    {
        QStringList members;
        for (const auto& member : window->Squad())
            members << member->Descr();
        return members;
    }
    // The parameter is the case's name; the first test asserts that it reads back empty.
    QString Name() const { return QString::fromLatin1(GetParam()); }
    // The squad name is the case's name wrapped in single quotes.
    QString SquadName() const { return u'\'' + Name() + u'\''; }
    // Clicks the source rows until the panel describes descr's entry; its
    // row.
    int SelectSourceRowOf(const QString& descr)
    {
        // Tries each row in turn and returns the first whose panel matches ArmySummaryOf(descr);
        // the panel only follows a selected row, hence ClickRow.
        for (int row = 0; row < Source()->ListCount(); ++row) {
            ClickRow(Source(), row);
            if (Panel(0) == ArmySummaryOf(descr))
                return row;
        }
        // ADD_FAILURE records a non-fatal failure, and the -1 then makes the caller's ASSERT_GE
        // stop the test.
        ADD_FAILURE() << "no row shows " << descr.toStdString();
        return -1;
    }
    // The army list's entries by description, the squads' prefixed "*".
    static QStringList Squads()
    {
        QStringList squads;
        for (const auto& entry : *MGlobal::GetArmyList()->ArmyUnits()) {
            // Only entries holding a CMultUnit are listed; names that read back empty are shown as
            // <description>, so the two nameless squads can be told apart.
            if (entry->HeldMultUnit())
                squads << (MReadBack::ReadsBackEmpty(entry->Name())
                               ? QStringLiteral("<") + entry->Descr() + QStringLiteral(">")
                               : entry->Name());
        }
        return squads;
    }
    // The row on which the pick-one dialog offers the squad described as
    // descr: the army list's squads in the list's order.
    static int OfferedRowOf(const QString& descr)
    {
        // Counts squads only, in list order: with the order the second test asserts, "empty squad"
        // is row 0 and "quoted squad" row 1.
        int row = 0;
        for (const auto& entry : *MGlobal::GetArmyList()->ArmyUnits()) {
            if (!entry->HeldMultUnit())
                continue;
            if (entry->Descr() == descr)
                return row;
            ++row;
        }
        // -1 when no squad has that description.
        return -1;
    }
};

// The source rows stand for their own entries: each is described, added
// and, once a member, removed and moved as itself.
TEST_P(SquadComposerNamelessTest, SourceRowsAreDescribedAndAddedAsTheirOwnEntries)
{
    // Checks the premise: the case's name reads back empty.
    ASSERT_TRUE(MReadBack::ReadsBackEmpty(Name())) << "the case is what it says";
    AddNamelessUnits();
    Open();
    QStringList panels;
    // Every row, nameless or not, enables Add and View.
    for (int row = 0; row < Source()->ListCount(); ++row) {
        ClickRow(Source(), row);
        panels << Panel(0);
        EXPECT_TRUE(Button("cmdAddUnit")->Enabled());
        EXPECT_TRUE(Button("cmdShowSelUnit")->Enabled());
    }
    // The player's seven, and each nameless one once.
    EXPECT_EQ(panels.size(), 9);
    // Each nameless unit is described by exactly one row, so the rows stand for distinct entries.
    EXPECT_EQ(panels.count(ArmySummaryOf(QStringLiteral("first"))), 1);
    EXPECT_EQ(panels.count(ArmySummaryOf(QStringLiteral("second"))), 1);

    // View on the "second" row shows that entry alone: the report contains "second" and not
    // "first".
    ASSERT_GE(SelectSourceRowOf(QStringLiteral("second")), 0);
    EXPECT_EQ(ModalClassShownBy(Button("cmdShowSelUnit")), QStringLiteral("FUnitViewer"));
    EXPECT_TRUE(ReportFile().contains("second"));
    EXPECT_FALSE(ReportFile().contains("first"));

    // "first" is added by Add, "second" by a double click on its row, then Scout by name.
    ASSERT_GE(SelectSourceRowOf(QStringLiteral("first")), 0);
    Click(Button("cmdAddUnit"));
    ASSERT_GE(SelectSourceRowOf(QStringLiteral("second")), 0);
    DoubleClickRow(Source(), Source()->ListIndex());
    AddMember("Scout");
    const QString scout = QStringLiteral("Sharp eyes in the long grass");
    // Names are shown through ShownName; the descriptions confirm that each member is its own
    // entry.
    EXPECT_EQ(Rows(), (QList<Row>{{"1", ShownName(Name())}, {"1", ShownName("")}, {"1", "Scout"}}));
    EXPECT_EQ(MemberDescriptions(), QStringList({"first", "second", scout}));

    // A member describes the army list's master of its name: none for an
    // empty name. It moves and goes as itself.
    ClickCell(1, false);
    EXPECT_EQ(Panel(1), ShownName("") + QStringLiteral(":\nUNABLE TO RETRIEVE INFORMATION"));
    // Each step acts on the selected member, "second": up from row 1 to 0, down to 1, down to 2,
    // then Remove, after which no row is selected.
    const struct {
        const char* button;
        QStringList members;
        int selected;
    } steps[] = {
        {"cmdUnitMoveUp", {"second", "first", scout}, 0},
        {"cmdUnitMoveDown", {"first", "second", scout}, 1},
        {"cmdUnitMoveDown", {"first", scout, "second"}, 2},
        {"cmdRemoveUnit", {"first", scout}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        Click(Button(step.button));
        EXPECT_EQ(MemberDescriptions(), step.members);
        EXPECT_EQ(MemberList()->ListIndex(), step.selected);
        // Every remaining member has quantity 1, so the expected rows are rebuilt from the squad's
        // names.
        QList<Row> rows;
        for (const auto& member : window->Squad())
            rows << Row(QStringLiteral("1"), ShownName(member->Name()));
        EXPECT_EQ(Rows(), rows);
    }
    // Removes "first", leaving only Scout.
    ClickCell(0, false);
    Click(Button("cmdRemoveUnit"));
    EXPECT_EQ(MemberDescriptions(), QStringList{scout});
    // The removals leave the squad changed.
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// Through the workflow: a squad without a name is loaded, renamed and
// deleted as itself; the army list then saves.
TEST_P(SquadComposerNamelessTest, ASquadWithoutANameIsLoadedRenamedAndDeleted)
{
    // A file is set so the final Save writes and can be read back.
    const QString path = Data(QStringLiteral("legion.i2l"));
    MGlobal::SetArmyListFile(path);
    const auto units = MGlobal::GetArmyList()->ArmyUnits();
    Open();
    // Nameless squads appear by description, empty squad and then quoted squad, before the named
    // ones.
    ASSERT_EQ(Squads(), QStringList({"<empty squad>", "<quoted squad>", "Alpha Squad", "Recon Team"}));

    // Picks by row: the dialog offers the squads in list order, and the row is found by
    // description.
    editorDialogs.PickRow(OfferedRowOf(QStringLiteral("quoted squad")));
    Click(window->MenuButton(CItemEditorForm::SelectCommand));
    // The dialog offers the empty name as an empty string and the quoted name as it stands.
    EXPECT_EQ(editorDialogs.Showings().last().names,
              QStringList({"", SquadName(), "Alpha Squad", "Recon Team"}));
    EXPECT_EQ(Field("tedName")->Text(), SquadName());
    EXPECT_EQ(Field("tedDescr")->Text(), QStringLiteral("quoted squad"));
    EXPECT_EQ(Rows(), (QList<Row>{{"3", "Scout"}}));
    EXPECT_EQ(State(), 0);

    // Renaming the loaded squad makes Add ask to rename rather than to add.
    Field("tedName")->SetText(QStringLiteral("Delta Squad"));
    messages.queueAnswer(MsgAnswer::Yes);
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    // The question names the old name in upper case, quotes included.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Rename \"%1\" as \"DELTA SQUAD\"?").arg(SquadName().toUpper())});
    // The quoted squad is gone, and Delta Squad holds its description and its single member.
    EXPECT_EQ(Squads(), QStringList({"<empty squad>", "Alpha Squad", "Delta Squad", "Recon Team"}));
    EXPECT_EQ(units->Item(QStringLiteral("Delta Squad"))->Descr(), QStringLiteral("quoted squad"));
    EXPECT_EQ(units->Item(QStringLiteral("Delta Squad"))->HeldMultUnit()->Count(), 1);

    // The empty one: loaded, then deleted, which leaves the working copy
    // unstored.
    messages.clear();
    // Loads the squad with the empty name by its row.
    editorDialogs.PickRow(OfferedRowOf(QStringLiteral("empty squad")));
    Click(window->MenuButton(CItemEditorForm::SelectCommand));
    EXPECT_EQ(Field("tedDescr")->Text(), QStringLiteral("empty squad"));
    EXPECT_EQ(Rows(), (QList<Row>{{"1", "Berserker"}}));
    // Next goes to the entry after it, Alpha Squad, and Previous comes back.
    Click(window->NextButton());
    EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Alpha Squad")) << "the entry after it";
    Click(window->PreviousButton());
    EXPECT_EQ(Field("tedDescr")->Text(), QStringLiteral("empty squad"));
    // Queued: the delete dialog picks the empty squad, and the dialog shown again is closed.
    editorDialogs.PickRow(OfferedRowOf(QStringLiteral("empty squad")));
    editorDialogs.Close();
    Click(window->MenuButton(CItemEditorForm::DeleteCommand));
    // Deleting leaves state 1, because the loaded working copy is now unstored.
    EXPECT_EQ(Squads(), QStringList({"Alpha Squad", "Delta Squad", "Recon Team"}));
    EXPECT_EQ(State(), 1);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    // Not stored: a record without a name is dropped without a word.
    Click(window->MenuButton(CItemEditorForm::SaveCommand));
    // Save raises no message, although the working copy has no name.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    CArmyList read;
    ASSERT_TRUE(read.ReadInfo(path));
    QStringList squads;
    // Reads the squad names back as they are, without the <description> form.
    for (const auto& entry : *read.ArmyUnits()) {
        if (entry->HeldMultUnit())
            squads << entry->Name();
    }
    EXPECT_EQ(squads, QStringList({"Alpha Squad", "Delta Squad", "Recon Team"}));
}

// Cases come from kNamelessNames and are named by NamelessCaseName.
INSTANTIATE_TEST_SUITE_P(Nameless, SquadComposerNamelessTest, ::testing::ValuesIn(kNamelessNames),
                         NamelessCaseName);

} // namespace
