/*
 * Drives the army-list window (FArmyList) through its controls and checks the effects on the
 * global army list held by MGlobal. Covered areas are listing by filter, deleting entries,
 * recalculating costs, the list's modified flag, saving and reloading, and the picture preview.
 * Each test fills the global list first and then opens the window, and helpers reach its controls
 * by name and array index. Message and file dialogs answer from queues (messages, dialogs) that
 * must be filled before the click that asks. Closing through "cmdExit" is how a test reads whether
 * the window marked the list as changed.
 */
#include "ArmyWindowFixture.h"
#include "ShownName.h"

#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "EquipmentEntries.h"
#include "ListNames.h"
#include "MReadBack.h"
#include "MUnitFilter.h"
#include "../shell/ShellTestSupport.h"
#include "army/FArmyList.h"
#include "army/FArmyRoster.h"
#include "army/FUnitViewer.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "text/VkTextEdit.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace ArmyWindowFixture;
using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

namespace {

// The delete-all question, compared verbatim against the recorded message texts.
const QString kDeleteAll = QStringLiteral("Are you sure you want to remove all the units from the army list?");
// The reload question. It also heads the recorded texts of each failing reload whose path is not
// empty.
const QString kReload =
    QStringLiteral("Are you sure you want to reload the Army List? All changes since the last save will be lost!");

// Opens one FArmyList over the global list and gives name-based access to its controls, shared by
// the plain and parameterised suites below.
class ArmyListWindowTest : public ArmyWindowTest {
protected:
    // Destroys the window in the body of this destructor, so it goes before the base fixture's own
    // destructor runs.
    ~ArmyListWindowTest() override { window.reset(); }

    // Call this after filling the global list, since the window reads the list as it opens. The
    // ASSERT only leaves Open, so a caller goes on running after a failed show.
    void Open()
    {
        window = std::make_unique<FArmyList>();
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(window.get()));
    }
    // Closes the window as "Close" does; the army list's modified flag then
    // tells whether the window had marked a change.
    bool ClosingMarksTheList()
    {
        // Because of this check, the helper only fits tests that leave the flag clear before
        // closing; a test that sets the flag itself clicks "cmdExit" directly.
        EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind)) << "the window marks the list only on closing";
        Click(Button("cmdExit"));
        EXPECT_FALSE(window->isVisible());
        return MGlobal::GetModified(MGlobal::ArmyListKind);
    }

    // Menu and Filter pass a command or filter kind as the index, to reach one button of the
    // "cmdMenu" or "optFilter" group.
    VkColorButton* Button(const char* name, int index = -1) const
    {
        return window->ControlAs<VkColorButton>(QString::fromLatin1(name), index);
    }
    VkColorButton* Menu(int command) const { return Button("cmdMenu", command); }
    VkColorButton* Filter(int kind) const { return Button("optFilter", kind); }
    CListBox* Units() const { return window->ControlAs<CListBox>(QStringLiteral("lstUnits")); }
    VkTextEdit* Field(const char* name) const { return window->ControlAs<VkTextEdit>(QString::fromLatin1(name)); }
    QString Summary() const { return window->ControlAs<VkLabel>(QStringLiteral("lblSpecialDescr"))->Caption(); }
    QString FrameCaption() const { return window->ControlAs<VkFrame>(QStringLiteral("frmSource"))->Caption(); }
    CImage* Preview() const { return window->ControlAs<CImage>(QStringLiteral("imgPicture")); }
    VkLabel* PictureTip() const { return window->ControlAs<VkLabel>(QStringLiteral("lblPictureTip")); }
    // Collects, in kind order, the captions of the filter buttons whose Value is nonzero. The
    // tests expect exactly one caption, for the filter just chosen.
    QStringList Pressed() const
    {
        QStringList pressed;
        for (int kind = 0; kind < FArmyList::FilterCount; ++kind) {
            if (Filter(kind)->Value() != 0)
                pressed << Filter(kind)->Caption();
        }
        return pressed;
    }
    // Re-read from MGlobal on every call, so a test can check whether a reload kept the same list
    // object.
    std::shared_ptr<CArmyList> List() const { return MGlobal::GetArmyList(); }
    // The list written to a file in the Data folder, set as the working file.
    QString SaveListFile()
    {
        const QString path = Data(QStringLiteral("legion.i2l"));
        // A failed write is only a non-fatal expectation here; the path is still set as the
        // working file.
        EXPECT_TRUE(List()->WriteInfo(path));
        MGlobal::SetArmyListFile(path);
        return path;
    }

    // Created by Open and reset in the destructor.
    std::unique_ptr<FArmyList> window;
};

// ---- Listing ----------------------------------------------------------------------

TEST_F(ArmyListWindowTest, OpensOnInfantryWithTheListsFieldsAndItsCount)
{
    // The realistic list holds seven infantry entries, which the sorted list box shows in name
    // order.
    FillRealisticArmyList();
    Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Army List"));
    EXPECT_EQ(Pressed(), QStringList{QStringLiteral("Infantry")});
    EXPECT_EQ(window->UnitFilter(), MUnitFilter::Infantry);
    EXPECT_EQ(Rows(Units()), (QStringList{"Berserker", "Captain Reyes", "Field Medic", "Heavy Trooper", "Jump Trooper",
                                          "Line Trooper", "Scout"}));
    EXPECT_EQ(FrameCaption(), QStringLiteral("Units in Army List (7 listed)"));
    EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Iron Legion"));
    EXPECT_EQ(Field("tedDescr")->Text(), QStringLiteral("Third company, spring campaign"));
    EXPECT_EQ(Field("tedName")->MaxLength(), 50);
    EXPECT_EQ(Field("tedDescr")->MaxLength(), 100);
    EXPECT_FALSE(Button("cmdShowSelUnit")->Enabled());
    EXPECT_FALSE(Button("cmdDeleteFromDb")->Enabled());
    // Save stays disabled while no army-list file is set; the flag cases set one before expecting
    // a save to work.
    EXPECT_FALSE(Menu(FArmyList::SaveCommand)->Enabled()) << "no army-list file";
    // The menu button at index 4 is hidden when the window opens.
    EXPECT_FALSE(Menu(4)->Visible());
    EXPECT_FALSE(Preview()->Visible());
    EXPECT_FALSE(PictureTip()->Visible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ArmyListWindowTest, EachFilterButtonListsItsKindAloneAndPressedAlone)
{
    FillRealisticArmyList();
    Open();
    // Visits each kind from 0 to 6 once and finishes on 1. Each pass checks the pressed button,
    // the window's filter, the rows and the count.
    for (int kind : {0, 2, 3, 4, 5, 6, 1}) {
        SCOPED_TRACE(kind);
        Click(Filter(kind));
        EXPECT_EQ(window->UnitFilter(), kind);
        EXPECT_EQ(Pressed(), QStringList{MUnitFilter::Captions()[kind]});
        // The list's own order is the sorted list box's.
        const QStringList listed = MUnitFilter::ListedNames(*List()->ArmyUnits(), kind);
        EXPECT_EQ(Rows(Units()), listed);
        EXPECT_EQ(FrameCaption(), QStringLiteral("Units in Army List (%1 listed)").arg(listed.size()));
    }
}

TEST_F(ArmyListWindowTest, ARowShowsItsSummaryAndAnotherFilterClearsIt)
{
    FillRealisticArmyList();
    Open();
    // Row 1 of the sorted infantry rows is "Captain Reyes", since "Berserker" is row 0.
    ClickRow(Units(), 1);
    const auto captain = List()->ArmyUnits()->Item(QStringLiteral("Captain Reyes"));
    // The summary is the name and a colon, then "Point Cost: " with the equipped cost, then one
    // line for the specials and one for the description.
    EXPECT_EQ(Summary(), QStringLiteral("Captain Reyes:\nPoint Cost: ") + QString::number(captain->EquippedPointCost())
                             + QStringLiteral("\nOfficer +2, Heroic Save + 1\nLeads from the front"));
    EXPECT_TRUE(Button("cmdShowSelUnit")->Enabled());
    EXPECT_TRUE(Button("cmdDeleteFromDb")->Enabled());

    // Changing the filter refills the list box, which clears the selection and the summary and
    // disables both row buttons.
    Click(Filter(MUnitFilter::Squads));
    EXPECT_EQ(Summary(), QString());
    EXPECT_EQ(Units()->ListIndex(), -1);
    EXPECT_FALSE(Button("cmdShowSelUnit")->Enabled());
    EXPECT_FALSE(Button("cmdDeleteFromDb")->Enabled());

    ClickRow(Units(), 0);
    EXPECT_EQ(Summary(), QStringLiteral("Alpha Squad:\nPoint Cost: ")
                             + QString::number(List()->ArmyUnits()->Item(QStringLiteral("Alpha Squad"))->EquippedPointCost())
                             + QStringLiteral("\nSquad\nAssault squad"));
}

TEST_F(ArmyListWindowTest, RenamingTheListRenamesTheGlobalListAtOnce)
{
    FillRealisticArmyList();
    Open();
    VkTextEdit* name = Field("tedName");
    // Keys go to the focus proxy when there is one, so they reach the editor that holds the text.
    // The list's name changes with the typing, before any closing.
    name->SetFocus();
    QTest::keyClick(name->focusProxy() ? name->focusProxy() : name, Qt::Key_End);
    QTest::keyClicks(name->focusProxy() ? name->focusProxy() : name, QStringLiteral(" II"));
    EXPECT_EQ(List()->Name(), QStringLiteral("Iron Legion II"));
    // Setting the text directly reaches the list the same way typing does.
    Field("tedDescr")->SetText(QStringLiteral("Autumn"));
    EXPECT_EQ(List()->Descr(), QStringLiteral("Autumn"));
    EXPECT_TRUE(ClosingMarksTheList());
}

// ---- Delete -----------------------------------------------------------------------

TEST_F(ArmyListWindowTest, DeleteAsksAndRemovesTheSelectedEntry)
{
    FillRealisticArmyList();
    Open();
    // Under the vehicle filter the sorted rows are "APC", "Battle Tank" and "Hover Tank", so row 0
    // is "APC".
    Click(Filter(MUnitFilter::Vehicles));
    ClickRow(Units(), 0);
    // The answer is queued before the click that asks. With "No", the entry, the selection and the
    // flag all stay as they were.
    messages.queueAnswer(MsgAnswer::No);
    Click(Button("cmdDeleteFromDb"));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Delete unit \"APC\" from Army List?"));
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(List()->ArmyUnits()->Exists(QStringLiteral("APC")));
    EXPECT_EQ(Units()->ListIndex(), 0) << "No changes nothing";

    // With "Yes" the entry goes, the refill leaves no row selected, and Delete is disabled again.
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Button("cmdDeleteFromDb"));
    EXPECT_FALSE(List()->ArmyUnits()->Exists(QStringLiteral("APC")));
    EXPECT_EQ(Rows(Units()), (QStringList{"Battle Tank", "Hover Tank"}));
    EXPECT_FALSE(Button("cmdDeleteFromDb")->Enabled());
    EXPECT_TRUE(ClosingMarksTheList());
}

TEST_F(ArmyListWindowTest, AFailedRemovalIsReportedAndMarksNothing)
{
    // The second entry is a vehicle, so it is not listed under infantry; it must survive the
    // failed removal.
    List()->ArmyUnits()->Add(UnitEntry(QStringLiteral("Trooper"), CUnit::Infantry));
    List()->ArmyUnits()->Add(UnitEntry(QStringLiteral("Gunner"), CUnit::Vehicle));
    Open();
    // "Trooper" is the only infantry row, so row 0 is it.
    ClickRow(Units(), 0);
    // The row's entry goes behind the window's back: the row stands for
    // none.
    List()->ArmyUnits()->Remove(QStringLiteral("Trooper"));
    // The window still asks first, naming the row's text. The lookup of the already-removed entry
    // then fails, and its error text ends with the standard subscript-error description.
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Button("cmdDeleteFromDb"));
    // Two messages are recorded: the question at index 0 and the error report at index 1.
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_EQ(messages.messages()[1].text,
              QStringLiteral("Error while trying to delete unit \"Trooper\" from the database: ")
                  + vb::VbError::standardDescription(vb::ErrSubscript));
    EXPECT_EQ(messages.messages()[1].icon, MsgIcon::None);
    EXPECT_EQ(messages.messages()[1].buttons, MsgButtons::OK);
    EXPECT_EQ(namesOf(*List()->ArmyUnits()), QStringList{QStringLiteral("Gunner")}) << "no other entry removed";
    // The refill lists nothing, because the one remaining entry is a vehicle.
    EXPECT_EQ(Rows(Units()), QStringList());
    EXPECT_EQ(Units()->ListIndex(), -1) << "refilled";
    // A removal that fails leaves the flag clear.
    EXPECT_FALSE(ClosingMarksTheList());
}

TEST_F(ArmyListWindowTest, DeleteAllEmptiesEveryFiltersList)
{
    FillRealisticArmyList();
    Open();
    // Confirming removes every entry at once. Each filter is then clicked to check that its refill
    // lists none.
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Menu(FArmyList::DeleteAllCommand));
    EXPECT_EQ(messages.texts(), QStringList{kDeleteAll});
    EXPECT_EQ(List()->ArmyUnits()->Count(), 0);
    for (int kind = 0; kind < FArmyList::FilterCount; ++kind) {
        Click(Filter(kind));
        EXPECT_EQ(Units()->ListCount(), 0) << kind;
        EXPECT_EQ(FrameCaption(), QStringLiteral("Units in Army List (0 listed)"));
    }
}

// ---- Update costs -------------------------------------------------------------------

TEST_F(ArmyListWindowTest, UpdateCostsReCostsFromTheTablesAndListsWhatIsMissing)
{
    // The tables' Laser costs 4. "Rifle" is never put in the tables, so the rifleman's weapon
    // cannot be found there.
    MGlobal::GetArmyTables()->ArmyWeapons()->Add(weaponEntry(QStringLiteral("Laser"), 4));
    auto gunner = UnitEntry(QStringLiteral("Gunner"), CUnit::Infantry);
    gunner->HeldUnit()->AddItem(weaponEntry(QStringLiteral("Laser"), 4));
    auto rifleman = UnitEntry(QStringLiteral("Rifleman"), CUnit::Infantry);
    rifleman->HeldUnit()->AddItem(weaponEntry(QStringLiteral("Rifle"), 2));
    List()->ArmyUnits()->Add(gunner);
    List()->ArmyUnits()->Add(rifleman);
    // Measured while the gunner's Laser still costs 4 in both places.
    const double before = gunner->EquippedPointCost();
    // The table's Laser now costs 14, so recalculation should raise the gunner's cost by 14 - 4 =
    // 10.
    MGlobal::GetArmyTables()->ArmyWeapons()->Item(QStringLiteral("Laser"))->HeldWeapon()->SetBaseCost(14);
    Open();

    Click(Menu(FArmyList::UpdateCostsCommand));
    ASSERT_EQ(messages.messages().size(), 2);
    // The warning lists each missing item after a CRLF, as the unit's name and then the weapon.
    // The gunner is absent from this list because its Laser is found.
    EXPECT_EQ(messages.messages()[0].text,
              QStringLiteral("It was not possible to find the following items in the Army Tables:\r\nUNIT: Rifleman, "
                             "WEAPON: Rifle"));
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Recalculation complete."));
    EXPECT_EQ(messages.messages()[1].icon, MsgIcon::Information);
    EXPECT_EQ(gunner->EquippedPointCost(), before + 10);
    EXPECT_TRUE(ClosingMarksTheList());
}

// A squad whose two members stand for itself (a hand-made or damaged file):
// every click answers at once, names both members, and grows nothing.
TEST_F(ArmyListWindowTest, UpdateCostsOnASquadStandingForItselfWarnsAtOnceEveryTime)
{
    // Squad "A" holds two members that are themselves squads named "A" with no members.
    auto squad = std::make_shared<CGenUnit>();
    squad->NewUnit(CGenUnit::Squad);
    squad->SetName(QStringLiteral("A"));
    for (int member = 0; member < 2; ++member) {
        auto reference = std::make_shared<CGenUnit>();
        reference->NewUnit(CGenUnit::Squad);
        reference->SetName(QStringLiteral("A"));
        squad->HeldMultUnit()->Add(reference);
    }
    List()->ArmyUnits()->Add(squad);
    Open();

    // Each member adds its own "UNIT: A" line, so the same name appears twice.
    const QString warning =
        QStringLiteral("It was not possible to find the following items in the Army Tables:\r\nUNIT: A\r\nUNIT: A");
    // Thirty runs check that repeated recalculations keep giving the same two messages and never
    // add members.
    for (int click = 1; click <= 30; ++click) {
        SCOPED_TRACE(click);
        messages.clear();
        Click(Menu(FArmyList::UpdateCostsCommand));
        ASSERT_EQ(messages.texts(), QStringList({warning, QStringLiteral("Recalculation complete.")}));
        // Recalculation must not fill the members' own member lists.
        for (const auto& member : *squad->HeldMultUnit())
            ASSERT_EQ(member->HeldMultUnit()->Count(), 0);
    }
    EXPECT_TRUE(ClosingMarksTheList());
}

// ---- Flags --------------------------------------------------------------------------

struct FlagCase {
    // Used both as the test's name suffix and by PrintTo.
    const char* name;
    // The army-list file when the window opens.
    enum File { NoFile, ListFile, UnwritableFile } file;
    // Queues the dialog answers the act needs; a null value queues none.
    std::function<void(RecordingMessageService&)> answers;
    // Runs against the open window.
    std::function<void(class ArmyListFlagTest&)> act;
    // The flag expected after closing through "cmdExit".
    bool marked;
};

// Lets gtest print a case by its name alone in failure output, since the function members cannot
// be printed.
void PrintTo(const FlagCase& c, std::ostream* out)
{
    *out << c.name;
}

// Its public helpers are what the cases' act lambdas call on the open window.
class ArmyListFlagTest : public ArmyListWindowTest, public ::testing::WithParamInterface<FlagCase> {
public:
    // Any change of the name field counts as a change to the list.
    void Edit() { Field("tedName")->SetText(QStringLiteral("Renamed")); }
    void ClickMenu(int command) { Click(Menu(command)); }
    // The answer to the delete question must come from the case's answers.
    void DeleteFirstRow()
    {
        ClickRow(Units(), 0);
        Click(Button("cmdDeleteFromDb"));
    }
    void SelectPicture()
    {
        // An 8 by 8 PNG is written and queued as the file the dialog returns.
        dialogs.queueFile(WritePicture(QStringLiteral("flag.png"), QSize(8, 8), "PNG"));
        Click(Button("cmdPictureFileSelect"));
    }
};

TEST_P(ArmyListFlagTest, ClosingMarksTheListExactlyWhenTheWindowChangedIt)
{
    FillRealisticArmyList();
    // The file kind is set up before Open, because the window reads the working file's state as it
    // opens.
    if (GetParam().file == FlagCase::ListFile)
        SaveListFile();
    else if (GetParam().file == FlagCase::UnwritableFile)
        MGlobal::SetArmyListFile(Unwritable(QStringLiteral("legion.i2l")));
    Open();
    // Answers are queued after opening, just before the action that asks for them.
    if (GetParam().answers)
        GetParam().answers(messages);
    GetParam().act(*this);
    EXPECT_EQ(ClosingMarksTheList(), GetParam().marked);
}

using T = ArmyListFlagTest;
// Each of these queues a single answer for a case's answers member.
const auto Yes = Answer(MsgAnswer::Yes);
const auto No = Answer(MsgAnswer::No);
const auto Cancel = Answer(MsgAnswer::Cancel);
// Edits the name first, so the command acts on a changed list. Per the table, a reload with OK or
// without a file, and a written save, leave nothing marked; a cancelled reload keeps the edit
// marked.
const auto EditThen = [](int command) {
    return [command](T& t) {
        t.Edit();
        t.ClickMenu(command);
    };
};

// The name callback makes each case's name its test suffix, so the names must stay unique and
// usable as gtest names.
INSTANTIATE_TEST_SUITE_P(
    Events, ArmyListFlagTest,
    ::testing::Values(
        FlagCase{"Load", FlagCase::NoFile, nullptr, [](T&) {}, false},
        FlagCase{"NameEdited", FlagCase::NoFile, nullptr, [](T& t) { t.Edit(); }, true},
        FlagCase{"PictureChosen", FlagCase::NoFile, nullptr, [](T& t) { t.SelectPicture(); }, true},
        FlagCase{"DeleteYes", FlagCase::NoFile, Yes, [](T& t) { t.DeleteFirstRow(); }, true},
        FlagCase{"DeleteNo", FlagCase::NoFile, No, [](T& t) { t.DeleteFirstRow(); }, false},
        FlagCase{"DeleteAllYes", FlagCase::NoFile, Yes, [](T& t) { t.ClickMenu(FArmyList::DeleteAllCommand); }, true},
        FlagCase{"DeleteAllNo", FlagCase::NoFile, No, [](T& t) { t.ClickMenu(FArmyList::DeleteAllCommand); }, false},
        FlagCase{"UpdateCosts", FlagCase::NoFile, nullptr, [](T& t) { t.ClickMenu(FArmyList::UpdateCostsCommand); },
                 true},
        FlagCase{"ReloadOK", FlagCase::ListFile, nullptr, EditThen(FArmyList::ReloadCommand), false},
        FlagCase{"ReloadCancel", FlagCase::ListFile, Cancel, EditThen(FArmyList::ReloadCommand), true},
        FlagCase{"ReloadWithoutFile", FlagCase::NoFile, nullptr, EditThen(FArmyList::ReloadCommand), false},
        FlagCase{"SaveWritten", FlagCase::ListFile, nullptr, EditThen(FArmyList::SaveCommand), false},
        // A failed write leaves the list differing from its file: closing
        // marks it, so that the console asks about it at exit.
        FlagCase{"SaveFailed", FlagCase::UnwritableFile, nullptr,
                 [](T& t) { t.ClickMenu(FArmyList::SaveCommand); }, true}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// The flag is set before the window opens. Neither saving nor reloading through the window clears
// it.
TEST_F(ArmyListWindowTest, SaveAndReloadLeaveAFlagSetBeforeTheWindowOpened)
{
    FillRealisticArmyList();
    const QString path = SaveListFile();
    MGlobal::SetModified(MGlobal::ArmyListKind, true);
    Open();
    Click(Menu(FArmyList::SaveCommand));
    // Saving to an existing file asks nothing.
    EXPECT_TRUE(messages.texts().isEmpty()) << "no question";
    Click(Menu(FArmyList::ReloadCommand));
    // Reload asks first, even after a save.
    EXPECT_EQ(messages.texts(), QStringList{kReload});
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyListKind));
    Click(Button("cmdExit"));
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyListKind));
    EXPECT_TRUE(QFileInfo::exists(path));
}

// With no list filled, only the write to the unwritable path is tried, and it gives one
// exclamation message.
TEST_F(ArmyListWindowTest, AFailedWriteWarns)
{
    MGlobal::SetArmyListFile(Unwritable(QStringLiteral("legion.i2l")));
    Open();
    Click(Menu(FArmyList::SaveCommand));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Error while saving army list."));
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Exclamation);
}

// ---- Reload -------------------------------------------------------------------------

TEST_F(ArmyListWindowTest, ReloadReadsTheFileBackIntoTheSameList)
{
    // The list is saved to its file first, and the list object is kept to compare with after the
    // reload.
    FillRealisticArmyList();
    const QString path = SaveListFile();
    const auto list = List();
    Open();
    // The first reload is cancelled. The list is then emptied and renamed, so the second reload
    // must read the file back.
    messages.queueAnswer(MsgAnswer::Cancel);
    Click(Menu(FArmyList::ReloadCommand));
    List()->ArmyUnits()->Clear();
    List()->SetName(QStringLiteral("Scratch"));

    // No answer is queued here, and the second reload still reads the file.
    Click(Menu(FArmyList::ReloadCommand));
    EXPECT_EQ(messages.texts(), (QStringList{kReload, kReload}));
    EXPECT_EQ(messages.messages()[0].buttons, MsgButtons::OKCancel);
    // The reload fills the same list object rather than putting a new one in MGlobal.
    EXPECT_EQ(MGlobal::GetArmyList(), list);
    // All 14 saved entries come back, of which 7 are infantry rows.
    EXPECT_EQ(list->ArmyUnits()->Count(), 14);
    EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Iron Legion"));
    EXPECT_EQ(Units()->ListCount(), 7);
}

TEST_F(ArmyListWindowTest, ReloadFailuresAreReportedAndTheDisplayRefreshed)
{
    // A file that exists but holds plain text, to make reading fail.
    const QString broken = Data(QStringLiteral("broken.i2l"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an army list");
    file.close();
    // An empty path gives a single critical message with no question. A missing file and the
    // folder path, which is not a file, each give the question and then a "does not" message. The
    // broken file gives the question and a read error.
    const struct {
        QString path;
        QStringList texts;
    } cases[] = {
        {QString(), {QStringLiteral("No army list file selected.")}},
        {Data(QStringLiteral("gone.i2l")),
         {kReload, QStringLiteral("File \"") + Data(QStringLiteral("gone.i2l")) + QStringLiteral("\" does not exits.")}},
        {Data(QString()), {kReload, QStringLiteral("File \"") + Data(QString()) + QStringLiteral("\" does not exits.")}},
        {broken, {kReload, QStringLiteral("Error while reading army list.")}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages.clear();
        MGlobal::SetArmyListFile(c.path);
        // Renamed before each reload to show whether the display was refreshed from the list
        // afterwards.
        List()->SetName(QStringLiteral("Shown after"));
        Click(Menu(FArmyList::ReloadCommand));
        EXPECT_EQ(messages.texts(), c.texts);
        EXPECT_EQ(messages.messages().last().icon,
                  c.path.isEmpty() ? MsgIcon::Critical : MsgIcon::Exclamation);
        // Only the broken file passes isFile here. In every case the field ends up showing the
        // list's current name.
        if (QFileInfo(c.path).isFile())
            EXPECT_EQ(Field("tedName")->Text(), List()->Name());
        else
            EXPECT_EQ(Field("tedName")->Text(), QStringLiteral("Shown after"));
    }
}

// ---- Picture ------------------------------------------------------------------------

TEST_F(ArmyListWindowTest, PictureDialogIsSetUpAsTheListAsks)
{
    // "old.jpg" is never written, so opening reports a load error, which is cleared before the
    // checks.
    List()->SetPictureFile(Data(QStringLiteral("old.jpg")));
    Open();
    messages.clear();
    const CCommonDialog& dialog = window->PictureDialog();
    EXPECT_EQ(dialog.InitDir(), folder.filePath(QStringLiteral("Data")));
    EXPECT_EQ(dialog.Flags(), 4098);
    EXPECT_TRUE(dialog.CancelError());
    // The filter text is compared exactly as the window builds it.
    EXPECT_EQ(dialog.Filter(), QStringLiteral("Image Files (*.jpg;*.gif;*.bmp))|*.jpg;*.gif;*.bmp|"));
    EXPECT_EQ(dialog.DefaultExt(), QStringLiteral("*.jpg"));
    EXPECT_EQ(dialog.FileName(), Data(QStringLiteral("old.jpg")));

    // A cancelled dialog leaves the field and the messages as they were.
    dialogs.queueCancel();
    Click(Button("cmdPictureFileSelect"));
    ASSERT_EQ(dialogs.fileShows().size(), 1);
    EXPECT_EQ(dialogs.fileShows()[0].request.mode, CFileDialogRequest::Mode::Open);
    EXPECT_EQ(Field("tedPictureFile")->Text(), Data(QStringLiteral("old.jpg"))) << "Cancel changes nothing";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ArmyListWindowTest, SelectShowsThePictureScaledIntoThePreviewAndClearHidesIt)
{
    Open();
    EXPECT_FALSE(Preview()->Visible());
    // A 1200 by 300 picture, four times as wide as high and wider than the preview.
    const QString wide = WritePicture(QStringLiteral("Banner.JPG"), QSize(1200, 300), "JPEG");
    dialogs.queueFile(wide);
    Click(Button("cmdPictureFileSelect"));
    EXPECT_EQ(Field("tedPictureFile")->Text(), wide);
    EXPECT_EQ(List()->PictureFile(), wide);
    EXPECT_TRUE(Preview()->Visible());
    EXPECT_TRUE(PictureTip()->Visible());
    EXPECT_EQ(PictureTip()->Caption(), QStringLiteral("The image will be shown full size on the army list viewer"));
    EXPECT_EQ(PictureTip()->Font()->Size(), 10);
    // Four times as wide as high, kept so, within the preview.
    const QSize shown = Preview()->Picture().size();
    EXPECT_EQ(shown.width(), Preview()->width());
    EXPECT_NEAR(shown.height() * 4, shown.width(), 4);

    // 10 by 20 pixels is small enough that the preview shows it at its own size.
    const QString small = WritePicture(QStringLiteral("small.bmp"), QSize(10, 20), "BMP");
    dialogs.queueFile(small);
    Click(Button("cmdPictureFileSelect"));
    EXPECT_EQ(Preview()->Picture().size(), QSize(10, 20)) << "a small picture keeps its size";

    // Clearing empties the field and the list's path, and hides both the preview and the tip.
    Click(Button("cmdPictureFileClear"));
    EXPECT_EQ(Field("tedPictureFile")->Text(), QString());
    EXPECT_EQ(List()->PictureFile(), QString());
    EXPECT_FALSE(Preview()->Visible());
    EXPECT_TRUE(Preview()->Picture().isNull());
    EXPECT_FALSE(PictureTip()->Visible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ArmyListWindowTest, APictureThatCannotBeLoadedStoresNothing)
{
    // The file holds PNG data under a ".gif" name, and it still loads as the preview when the
    // window opens.
    const QString good = WritePicture(QStringLiteral("good.gif"), QSize(16, 16), "PNG");
    List()->SetPictureFile(good);
    const QString notAPicture = Data(QStringLiteral("notes.jpg"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    Open();
    const QImage shown = Preview()->Picture().toImage();
    ASSERT_FALSE(shown.isNull());

    // Text saved under a ".jpg" name, and a path that does not exist. Each case's message gives a
    // numbered cause.
    const struct {
        QString path;
        const char* error;
    } cases[] = {
        {notAPicture, "Error while loading image (481 : Invalid picture)"},
        {Data(QStringLiteral("gone.jpg")), "Error while loading image (53 : File not found)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        messages.clear();
        dialogs.queueFile(c.path);
        Click(Button("cmdPictureFileSelect"));
        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.messages()[0].text, QString::fromLatin1(c.error));
        EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Critical);
        // The field keeps the chosen path, while the list keeps its earlier picture and the
        // preview is unchanged.
        EXPECT_EQ(Field("tedPictureFile")->Text(), c.path) << "the field keeps the text";
        EXPECT_EQ(List()->PictureFile(), good);
        EXPECT_EQ(Preview()->Picture().toImage(), shown);
        EXPECT_TRUE(Preview()->Visible());
        EXPECT_TRUE(PictureTip()->Visible());
    }
    // A picture that fails to load does not mark the list.
    EXPECT_FALSE(ClosingMarksTheList());
}

// The field is written again by every redisplay: only a new path loads.
TEST_F(ArmyListWindowTest, AMissingPictureIsReportedOnceWhenTheWindowOpens)
{
    FillRealisticArmyList();
    List()->SetPictureFile(Data(QStringLiteral("moved.jpg")));
    Open();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while loading image (53 : File not found)")});
    EXPECT_EQ(Field("tedPictureFile")->Text(), Data(QStringLiteral("moved.jpg")));
    EXPECT_FALSE(Preview()->Visible());
    messages.clear();
    // The recalculation redisplays the list and writes the same path into the field again; since
    // the path is not new, no second load error follows.
    Click(Menu(FArmyList::UpdateCostsCommand));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Recalculation complete.")});
    EXPECT_EQ(List()->PictureFile(), Data(QStringLiteral("moved.jpg")));
}

// ---- Save command, reports ------------------------------------------------------------

TEST_F(ArmyListWindowTest, ButtonsTakeTheHoverBorderAndTheFramesTakeItOff)
{
    FillRealisticArmyList();
    Open();
    // A hovered button takes border style 1, and the button hovered before it goes back to 0.
    ShellTestSupport::HoverOver(Filter(MUnitFilter::Squads));
    EXPECT_EQ(Filter(MUnitFilter::Squads)->BorderStyle(), 1);
    ShellTestSupport::HoverOver(Menu(FArmyList::ReloadCommand));
    EXPECT_EQ(Menu(FArmyList::ReloadCommand)->BorderStyle(), 1);
    EXPECT_EQ(Filter(MUnitFilter::Squads)->BorderStyle(), 0);
    auto* source = window->ControlAs<VkFrame>(QStringLiteral("frmSource"));
    // A point inside the frame, 4 pixels from its right edge at half height, where no button lies.
    ShellTestSupport::HoverOver(source, QPoint(source->width() - 4, source->height() / 2));
    EXPECT_EQ(Menu(FArmyList::ReloadCommand)->BorderStyle(), 0);
}

// ---- Entries without a name -----------------------------------------------------------

// An army list holding entries without a name (read from an earlier
// version's file): a unit of the case's name, a unit and a squad whose name
// is empty, beside a named unit and one filed under another key than its
// name. Each row stands for its own entry: it shows that entry's summary,
// "View" shows it and "Delete" removes it, so that the list then saves.
class ArmyListNamelessTest : public ArmyListWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Each entry carries its own description, so a row can be matched to its entry by the summary.
    // The gunner is filed under the key "G-1" instead of its name.
    void SetUp() override
    {
        const auto units = List()->ArmyUnits();
        ASSERT_GT(units->Add(UnitEntry(QStringLiteral("Trooper"), CUnit::Infantry, QStringLiteral("named"))), 0);
        ASSERT_GT(units->Add(UnitEntry(QString::fromLatin1(GetParam()), CUnit::Infantry, QStringLiteral("first"))),
                  0);
        ASSERT_GT(units->Add(UnitEntry(QString(), CUnit::Infantry, QStringLiteral("second"))), 0);
        ASSERT_GT(units->Add(UnitEntry(QStringLiteral("Gunner"), CUnit::Infantry, QStringLiteral("keyed")),
                             QStringLiteral("G-1")),
                  0);
        // A squad with an empty name holding two "Trooper" members. It is listed only under the
        // squad filter.
        ASSERT_GT(units->Add(SquadEntry(QString(), QStringLiteral("squad"), {{"Trooper", 2}})), 0);
        // Sets the working file without writing it, so the later Save writes there.
        MGlobal::SetArmyListFile(Data(QStringLiteral("legion.i2l")));
        Open();
    }
    // Clicks the rows one by one until the summary is descr's; its row.
    int SelectRowOf(const QString& descr)
    {
        // Returns the first row whose summary matches; otherwise it records a non-fatal failure
        // and returns -1.
        for (int row = 0; row < Units()->ListCount(); ++row) {
            ClickRow(Units(), row);
            if (Summary() == ArmySummaryOf(descr))
                return row;
        }
        ADD_FAILURE() << "no row shows " << descr.toStdString();
        return -1;
    }
    // The descriptions, in the list's own order.
    QStringList Descriptions() const
    {
        QStringList descriptions;
        for (const auto& entry : *List()->ArmyUnits())
            descriptions << entry->Descr();
        return descriptions;
    }
};

TEST_P(ArmyListNamelessTest, EachRowShowsViewsAndDeletesItsOwnEntry)
{
    const QString name = QString::fromLatin1(GetParam());
    ASSERT_TRUE(MReadBack::ReadsBackEmpty(name)) << "the case is what it says";
    const QString path = MGlobal::GetArmyListFile();
    // Four infantry rows: named, first, second and keyed. The squad is not under this filter.
    EXPECT_EQ(Rows(Units()).size(), 4);
    QStringList summaries;
    for (int row = 0; row < Units()->ListCount(); ++row) {
        ClickRow(Units(), row);
        summaries << Summary();
        EXPECT_TRUE(Button("cmdShowSelUnit")->Enabled());
        EXPECT_TRUE(Button("cmdDeleteFromDb")->Enabled());
    }
    // Both lists are sorted, because the row order depends on how the list box sorts the names,
    // some of which are empty.
    summaries.sort();
    QStringList expected{ArmySummaryOf(QStringLiteral("named")), ArmySummaryOf(QStringLiteral("first")),
                         ArmySummaryOf(QStringLiteral("second")), ArmySummaryOf(QStringLiteral("keyed"))};
    expected.sort();
    EXPECT_EQ(summaries, expected);

    ASSERT_GE(SelectRowOf(QStringLiteral("first")), 0);
    // "View" shows FUnitViewer modally. The report file holds only the selected entry's
    // description.
    EXPECT_EQ(ModalClassShownBy(Button("cmdShowSelUnit")), QStringLiteral("FUnitViewer"));
    EXPECT_TRUE(ReportFile().contains("first"));
    EXPECT_FALSE(ReportFile().contains("second"));

    // Deleted one after another, each by its own row.
    for (const char* descr : {"first", "keyed", "second"}) {
        SCOPED_TRACE(descr);
        messages.clear();
        ASSERT_GE(SelectRowOf(QLatin1String(descr)), 0);
        // The question is expected with the row's own text, since that text is not fixed for every
        // case.
        const QString shown = Units()->Text();
        messages.queueAnswer(MsgAnswer::Yes);
        Click(Button("cmdDeleteFromDb"));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Delete unit \"") + shown
                                                + QStringLiteral("\" from Army List?")});
        EXPECT_FALSE(Descriptions().contains(QLatin1String(descr)));
        EXPECT_EQ(Units()->ListIndex(), -1);
    }
    // Only the squad and the named Trooper remain, in the list's order.
    EXPECT_EQ(Descriptions(), QStringList({"squad", "named"}));
    EXPECT_EQ(Rows(Units()), QStringList{QStringLiteral("Trooper")});

    Click(Filter(MUnitFilter::Squads));
    ASSERT_GE(SelectRowOf(QStringLiteral("squad")), 0);
    EXPECT_EQ(ModalClassShownBy(Button("cmdShowSelUnit")), QStringLiteral("FUnitViewer"));
    EXPECT_TRUE(ReportFile().contains("squad"));
    messages.clear();
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Button("cmdDeleteFromDb"));
    // The squad's empty name appears in the question as "(no name)".
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Delete unit \"(no name)\" from Army List?")});
    EXPECT_EQ(Descriptions(), QStringList{QStringLiteral("named")});

    messages.clear();
    // The save writes without any message, and reading the file back gives only the named Trooper.
    Click(Menu(FArmyList::SaveCommand));
    EXPECT_EQ(messages.texts(), QStringList());
    CArmyList read;
    ASSERT_TRUE(read.ReadInfo(path));
    EXPECT_EQ(namesOf(*read.ArmyUnits()), QStringList{QStringLiteral("Trooper")});
    EXPECT_FALSE(ClosingMarksTheList()) << "saved as it is";
}

// One run for each name in kNamelessNames.
INSTANTIATE_TEST_SUITE_P(Nameless, ArmyListNamelessTest, ::testing::ValuesIn(kNamelessNames), NamelessCaseName);

} // namespace
