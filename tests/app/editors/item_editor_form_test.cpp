/*
 * Drives a CItemEditorForm through its menu buttons and window events. The workflow's hooks and
 * document callbacks only append to an event list, so no real data is touched.
 * RecordingMessageService and ScriptedEditorDialogs, both held by the fixture, record every
 * message box and pick-one showing and hand out queued answers, which lets a test compare the
 * exact order of prompts and hook calls. Each test gets a TestEditor whose list already holds one
 * basic unit named Alpha, and the fixture closes and deletes that window afterwards. The last test
 * runs the Qt-backed selector modally and clicks it from a zero-delay timer.
 */
#include "CGenUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedEditorDialogs.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "editors/CEditedListOf.h"
#include "editors/CItemEditorForm.h"
#include "editors/CItemEditorWorkflow.h"
#include "editors/CPickOneDialog.h"
#include "editors/CQtEditorDialogs.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/CListBox.h"
#include "shell/FSelector.h"
#include "shell/MFonts.h"

#include "../shell/ShellTestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The smallest window on the base: the menu of the layout, one more button
// and frame, and a workflow over a unit list of its own.
class TestEditor : public CItemEditorForm {
public:
    TestEditor()
    {
        // The calls below look up cmdOther, frmOther and the menu controls by name, so the layout
        // is loaded before them.
        LoadEditor(QStringLiteral(VELDMARK_TEST_DATA_DIR "/test_editor.json"));
        SetupMenu();
        // HoverBorderFollowsTheMouse expects cmdOther to take a border of 1 while the mouse is
        // over it and to lose it on frmOther.
        HighlightOnHover({Control(QStringLiteral("cmdOther"))}, {Control(QStringLiteral("frmOther"))});
        list->SetIndexed(true);

        CItemEditorWorkflow::Column column;
        column.itemWord = QStringLiteral("unit");
        column.selectPrompt = QStringLiteral("Select a unit from the database:");
        column.deletePrompt = QStringLiteral("Select a unit to remove from the database:");
        // Short warnings: the close test compares the message box text with closeWarning exactly.
        column.commandWarning = QStringLiteral("not complete, WILL NOT");
        column.closeWarning = QStringLiteral("not complete, CANNOT");
        column.documentKind = MGlobal::ArmyListKind;
        // Read at each call, so a test can set path after construction and the next activation
        // sees it.
        column.documentPath = [this] { return path; };
        // Records the file and reports success, so Save Changes shows up in events as "write:"
        // plus the path without any file being written.
        column.writeDocument = [this](const QString& file, CSaveRefusal*) {
            events << QStringLiteral("write:") + file;
            return true;
        };
        column.writeError = QStringLiteral("Error while saving army list.");
        // Only records the call, so View List is visible in events without a report being shown.
        column.showReport = [this](CReportDialog&) { events << QStringLiteral("report"); };
        CItemEditorWorkflow::Hooks hooks;
        // Ignores its flag: the record is valid while complete is true and the working unit has a
        // name.
        hooks.validate = [this](bool) { return complete && !unit.Name().isEmpty(); };
        hooks.showRecord = [this] { events << QStringLiteral("showRecord"); };
        // After a load the unit's name is appended, so an unnamed record gives "showLoaded:"
        // alone.
        hooks.showLoaded = [this] { events << QStringLiteral("showLoaded:") + unit.Name(); };
        hooks.newRecord = [this] { events << QStringLiteral("newRecord"); };
        // The edited list reads list through a lambda and edits unit by reference, storing entries
        // as CGenUnit::BasicUnit.
        SetWorkflow(std::make_unique<CItemEditorWorkflow>(
            column,
            std::make_unique<CEditedListOf<CUnitList, CUnit>>([this] { return list; }, CGenUnit::BasicUnit,
                                                             [this]() -> CUnit& { return unit; }),
            hooks));
    }

    // Sends WindowActivate synchronously, so the form's activation handling, such as re-reading
    // documentPath for Save Changes, runs without showing the window.
    void Activate()
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(this, &activate);
    }

    std::shared_ptr<CUnitList> list = std::make_shared<CUnitList>();
    CUnit unit;
    QString path;
    bool complete = true;
    QStringList events;
};

class ItemEditorFormTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so window and its list already exist when
    // Alpha is added; MGlobal::Reset clears modified flags left by earlier tests.
    ItemEditorFormTest()
    {
        MGlobal::Reset();
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::BasicUnit);
        entry->SetName(QStringLiteral("Alpha"));
        window->list->Add(entry);
    }
    // State 0 leaves the workflow nothing to offer on close, so no prompt is raised. The QPointer
    // is null if Qt already destroyed the window, and deleting null is harmless.
    ~ItemEditorFormTest() override
    {
        if (window) {
            window->Workflow().SetState(0);
            window->close();
        }
        delete window;
        MGlobal::Reset();
    }

    static void Click(VkControl* button) { QTest::mouseClick(button, Qt::LeftButton); }

    RecordingMessageService messages;
    ScriptedEditorDialogs dialogs;
    // Declared after messages and dialogs, so both services already exist when the window and its
    // workflow are built.
    QPointer<TestEditor> window = new TestEditor();
};

// Trace: New gives newRecord. Select, with no pick scripted, redisplays the unnamed record. View
// gives report. Delete only shows its dialog. Save writes path. Next and Previous both reach
// Alpha, the only unit.
TEST_F(ItemEditorFormTest, MenuRunsTheWorkflowsCommands)
{
    // Set before Activate so Save Changes is enabled by the time it is clicked.
    window->path = QStringLiteral("/data/army.i2l");
    window->Activate();
    Click(window->MenuButton(CItemEditorForm::NewCommand));
    Click(window->MenuButton(CItemEditorForm::SelectCommand));
    Click(window->MenuButton(CItemEditorForm::ViewCommand));
    Click(window->MenuButton(CItemEditorForm::DeleteCommand));
    Click(window->MenuButton(CItemEditorForm::SaveCommand));
    Click(window->NextButton());
    Click(window->PreviousButton());
    EXPECT_EQ(window->events, QStringList({"newRecord", "showLoaded:", "report", "write:/data/army.i2l",
                                           "showLoaded:Alpha", "showLoaded:Alpha"}));
    // One showing comes from Select and one from Delete, each with its own column prompt.
    ASSERT_EQ(dialogs.Showings().size(), 2);
    EXPECT_EQ(dialogs.Showings()[0].prompt, QStringLiteral("Select a unit from the database:"));
    EXPECT_EQ(dialogs.Showings()[1].prompt, QStringLiteral("Select a unit to remove from the database:"));

    window->unit.SetName(QStringLiteral("Bravo"));
    // Next left Alpha loaded, so renaming to Bravo first asks to rename and, once declined, asks
    // to add; both answers are No.
    messages.queueAnswer(vb::MsgAnswer::No);
    messages.queueAnswer(vb::MsgAnswer::No);
    Click(window->MenuButton(CItemEditorForm::AddCommand));
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("Rename \"ALPHA\" as \"BRAVO\"?"),
                                             QStringLiteral("Add \"BRAVO\" to the list?")}));
}

// Save Changes is enabled only while documentPath is non-empty, and that is checked again on each
// activation.
TEST_F(ItemEditorFormTest, SaveChangesFollowsTheDocumentPathOnEveryActivation)
{
    VkColorButton* save = window->MenuButton(CItemEditorForm::SaveCommand);
    EXPECT_FALSE(save->Enabled());
    window->path = QStringLiteral("/data/army.i2l");
    window->Activate();
    EXPECT_TRUE(save->Enabled());
    window->path.clear();
    window->Activate();
    EXPECT_FALSE(save->Enabled());
    // Relies on every command numbered below SaveCommand being one of the menu's buttons.
    for (int command = 0; command < CItemEditorForm::SaveCommand; ++command)
        EXPECT_TRUE(window->MenuButton(command)->Enabled()) << command;
}

// The arrow captions come from MFonts::SymbolText with the Wingdings font, and the menu pictures
// come from the skin handler's GUIImg.
TEST_F(ItemEditorFormTest, MenuTakesTheSkinsPicturesAndTheArrowGlyphs)
{
    EXPECT_EQ(window->PreviousButton()->Font()->Name(), QStringLiteral("Wingdings"));
    EXPECT_EQ(window->PreviousButton()->Caption(), MFonts::SymbolText(QStringLiteral("Wingdings"), 231));
    EXPECT_EQ(window->NextButton()->Caption(), MFonts::SymbolText(QStringLiteral("Wingdings"), 232));
    const QPixmap top = window->ControlAs<CImage>(QStringLiteral("imgMenuTop"))->Picture();
    const QPixmap bottom = window->ControlAs<CImage>(QStringLiteral("imgMenuBottom"))->Picture();
    EXPECT_FALSE(top.isNull());
    // Compared as QImage because QPixmap has no equality operator.
    EXPECT_EQ(top.toImage(), window->GuiHandler()->GUIImg(3).toImage());
    EXPECT_EQ(bottom.toImage(), window->GuiHandler()->GUIImg(4).toImage());
}

TEST_F(ItemEditorFormTest, HoverBorderFollowsTheMouse)
{
    // Hover needs a shown, exposed window; ShowAndWait fails the test if it is not shown.
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    auto* other = window->ControlAs<VkColorButton>(QStringLiteral("cmdOther"));
    VkColorButton* add = window->MenuButton(CItemEditorForm::AddCommand);

    ShellTestSupport::HoverOver(add);
    EXPECT_EQ(add->BorderStyle(), 1);
    // Moving onto the enclosing frame is what clears the button's border back to 0.
    ShellTestSupport::HoverOver(window->Control(QStringLiteral("frmMenu")), QPoint(2, 2));
    EXPECT_EQ(add->BorderStyle(), 0);
    ShellTestSupport::HoverOver(other);
    EXPECT_EQ(other->BorderStyle(), 1);
    ShellTestSupport::HoverOver(window->Control(QStringLiteral("frmOther")), QPoint(3, 3));
    EXPECT_EQ(other->BorderStyle(), 0);
    ShellTestSupport::HoverOver(window->NextButton());
    EXPECT_EQ(window->NextButton()->BorderStyle(), 1);
    // Near the bottom-right corner of the window, away from the menu buttons.
    ShellTestSupport::HoverOver(window, QPoint(window->width() - 3, window->height() - 3));
    EXPECT_EQ(window->NextButton()->BorderStyle(), 0);
}

// Trace: a named, incomplete record is marked changed (state 1). Cancel on the close warning keeps
// the window open and leaves the flag unset; OK closes it, flags the army list as modified and
// drops the skin handler.
TEST_F(ItemEditorFormTest, CloseAsksTheWorkflowAndCancelKeepsTheWindow)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(window));
    window->unit.SetName(QStringLiteral("Bravo"));
    window->complete = false;
    window->Workflow().MarkChanged();

    messages.queueAnswer(vb::MsgAnswer::Cancel);
    Click(window->ExitButton());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("not complete, CANNOT")});
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind));
    EXPECT_NE(window->GuiHandler(), nullptr);

    messages.queueAnswer(vb::MsgAnswer::OK);
    Click(window->ExitButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyListKind));
    EXPECT_EQ(window->GuiHandler(), nullptr) << "the skin handler goes with the window";
}

// Uses the real Qt dialogs service. ShowUnitList runs modally, so the timer lambda fires inside
// its event loop, finds the FSelector as the active modal widget, reads its caption, selects row 0
// and clicks OK.
TEST(QtEditorDialogsTest, ThePickOneDialogIsTheRealWindow)
{
    RecordingMessageService messages;
    CQtEditorDialogs windows;
    const auto dialog = windows.CreateSelector();
    dialog->SetPrompt(QStringLiteral("Select a unit from the database:"));
    dialog->SetOKCaption(QStringLiteral("Delete Item"));
    dialog->SetCancelCaption(QStringLiteral("Close"));
    EXPECT_EQ(dialog->Prompt(), QStringLiteral("Select a unit from the database:"));
    EXPECT_EQ(dialog->OKCaption(), QStringLiteral("Delete Item"));
    EXPECT_EQ(dialog->CancelCaption(), QStringLiteral("Close"));

    auto list = std::make_shared<CUnitList>();
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    entry->SetName(QStringLiteral("Alpha"));
    list->Add(entry);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* selector = qobject_cast<FSelector*>(QApplication::activeModalWidget());
        ASSERT_NE(selector, nullptr);
        shown = selector->Caption();
        auto* items = selector->ControlAs<CListBox>(QStringLiteral("lstItems"));
        items->SetListIndex(0);
        QTest::mouseClick(selector->ControlAs<VkColorButton>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    EXPECT_TRUE(dialog->ShowUnitList(list, 1));
    EXPECT_EQ(shown, QStringLiteral("Database Selection"));
    EXPECT_TRUE(dialog->OK());
    EXPECT_EQ(dialog->Selection(), QStringLiteral("Alpha"));
}

} // namespace
