/*
 * Tests the main console window: where its frames, buttons and labels sit, the hover border and
 * hint moving between command buttons, taking a new skin when activated, each command opening its
 * window modally, and the save questions asked on quitting or closing. SetUp loads the program's
 * data into a temporary program folder and shows a console that deletes itself on close; a
 * QPointer lets tests and TearDown see whether it is gone. A recording message service answers the
 * save questions from a queue, so each test lines up its answers before closing.
 */
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "MApp.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ShellTestSupport.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/CLabel.h"
#include "shell/FConsole.h"
#include "shell/FGUIItems.h"

#include <QFileInfo>
#include <QPointer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using vb::MsgAnswer;

// Shared by the plain tests and the parameterised ConsoleOpenTest below.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loads the data start-up loads, in the same order, except for the check of the "Data"
        // folder.
        MGlobal::Reset();
        ASSERT_TRUE(writeSuppData(folder.filePath(QStringLiteral("SuppData.ivx"))));
        MApp::CreateProfile();
        MGlobal::LoadFileSettings();
        MGlobal::LoadDataFiles();
        // Loading must not have raised any message, or later checks on recorded texts would be
        // off.
        ASSERT_TRUE(messages.texts().isEmpty());
        console = new FConsole();
        // Closing deletes the console, which then sets the QPointer to null.
        console->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(console));
    }
    void TearDown() override
    {
        // Null when a test already closed the console and its deletion ran.
        if (console) {
            // Clearing the modified flags first makes this close raise no save questions.
            for (int kind = 0; kind < 3; ++kind)
                MGlobal::SetModified(kind, false);
            console->close();
        }
        // Runs the pending deletion now, so the console is destroyed before the globals and
        // profile it uses are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MGlobal::Reset();
        MApp::ResetProfile();
    }

    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QString Tip() const { return console->ControlAs<VkLabel>(QStringLiteral("lblTip"))->Caption(); }
    // Names of the command buttons whose border is on (style 1); hover should leave at most one.
    QStringList Highlighted() const
    {
        QStringList names;
        for (int index = 0; index < FConsole::CommandCount; ++index) {
            if (console->CommandButton(index)->BorderStyle() == 1)
                names << console->CommandButton(index)->Name();
        }
        return names;
    }
    // Names the three documents and marks all three modified, so closing asks about each.
    void ModifyAll(const QString& equipment, const QString& armyList, const QString& roster)
    {
        MGlobal::SetEquipmentFile(equipment);
        MGlobal::SetArmyListFile(armyList);
        MGlobal::SetArmyRosterFile(roster);
        for (int kind = 0; kind < 3; ++kind)
            MGlobal::SetModified(kind, true);
    }

    // Holds the support data and any document a test saves.
    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    QPointer<FConsole> console;
};

struct CommandCase {
    int index;
    const char* button;
    const char* caption;
    const char* frame; // "" on the window
    double top;
    const char* hint;
};

// Index, object name, caption, containing frame, top in twips inside that container, and the hint
// shown on hover.
const CommandCase kCommands[] = {
    {0, "cmdFiles", "Files", "frmSetup", 420, "Set up your working files"},
    {1, "cmdArmyComposer", "Army Roster", "frmComposers", 1500, "Compose your army"},
    {2, "cmdArmyList", "Army List", "frmComposers", 960, "Check the army list"},
    {3, "cmdSquadComposer", "Squad Composer", "frmComposers", 420, "Compose the squads"},
    {4, "cmdUnitMaker", "Unit Maker", "frmMakers", 1500, "Create or modify the basic units"},
    {5, "cmdWeaponMaker", "Weapon Maker", "frmMakers", 960, "Create or modify weapons"},
    {6, "cmdAccessoryMaker", "Accessory Maker", "frmMakers", 420, "Create or modify basic items of equipment"},
    {7, "cmdAbout", "About", "", 4440, "Show application information"},
    {8, "cmdQuit", "Quit", "", 4440, "Quit the application"},
};

TEST_F(ConsoleTest, LayoutCaptionsAndVersion)
{
    EXPECT_EQ(console->Caption(), QStringLiteral("Veldmark"));
    // The version caption starts with a space.
    EXPECT_EQ(console->ControlAs<CLabel>(QStringLiteral("lblVersion"))->Caption(), QStringLiteral(" 2.2"));
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.button);
        VkColorButton* button = console->CommandButton(c.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Name(), QString::fromLatin1(c.button));
        EXPECT_EQ(button->Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(button->Top(), c.top);
        EXPECT_EQ(button->Behavior(), 0);
        // An empty frame name means the button sits on the console itself.
        QWidget* container = *c.frame ? static_cast<QWidget*>(console->Control(QString::fromLatin1(c.frame)))
                                      : static_cast<QWidget*>(console.data());
        EXPECT_EQ(button->parentWidget(), container);
    }
    const auto* logo = console->ControlAs<CImage>(QStringLiteral("Image7"));
    // Position and size in twips; the picture itself is 600 by 100 pixels.
    EXPECT_EQ(QRectF(logo->Left(), logo->Top(), logo->Width(), logo->Height()), QRectF(300, 120, 9000, 1500));
    EXPECT_EQ(logo->Picture().size(), QSize(600, 100));
}

TEST_F(ConsoleTest, FramesButtonsAndBottomRowSitWhereTheLayoutSays)
{
    struct Place {
        const char* name;
        const char* container; // "" on the window
        QRectF twips;
        const char* caption; // nullptr: not checked
    };
    const Place places[] = {
        {"frmSetup", "", {180, 2100, 2955, 2115}, "Setup"},
        {"frmMakers", "", {3360, 2100, 2955, 2115}, "Makers"},
        {"frmComposers", "", {6480, 2100, 2955, 2115}, "Composers"},
        {"cmdFiles", "frmSetup", {420, 420, 2115, 435}, nullptr},
        {"cmdAccessoryMaker", "frmMakers", {420, 420, 2115, 435}, nullptr},
        {"cmdWeaponMaker", "frmMakers", {420, 960, 2115, 435}, nullptr},
        {"cmdUnitMaker", "frmMakers", {420, 1500, 2115, 435}, nullptr},
        {"cmdSquadComposer", "frmComposers", {420, 420, 2115, 435}, nullptr},
        {"cmdArmyList", "frmComposers", {420, 960, 2115, 435}, nullptr},
        {"cmdArmyComposer", "frmComposers", {420, 1500, 2115, 435}, nullptr},
        {"lblTip", "", {300, 4440, 6015, 495}, ""},
        {"cmdAbout", "", {6540, 4440, 1335, 495}, nullptr},
        {"cmdQuit", "", {7980, 4440, 1335, 495}, nullptr},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        VkControl* control = console->Control(QString::fromLatin1(p.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(QRectF(control->Left(), control->Top(), control->Width(), control->Height()), p.twips);
        QWidget* container = *p.container ? static_cast<QWidget*>(console->Control(QString::fromLatin1(p.container)))
                                          : static_cast<QWidget*>(console.data());
        EXPECT_EQ(control->parentWidget(), container);
        // Captions are checked only on frames; lblTip is no frame, so its empty caption is checked
        // below instead.
        if (auto* frame = qobject_cast<VkFrame*>(control); frame && p.caption) {
            EXPECT_EQ(frame->Caption(), QString::fromLatin1(p.caption));
        }
    }
    auto* tip = console->ControlAs<VkLabel>(QStringLiteral("lblTip"));
    EXPECT_EQ(tip->Appearance(), 0);
    EXPECT_EQ(tip->Caption(), QString());

    // Two decorative strips in each frame.
    const QPair<const char*, const char*> strips[] = {
        {"Image3", "frmSetup"}, {"Image4", "frmSetup"},     {"Image1", "frmMakers"},
        {"Image2", "frmMakers"}, {"Image5", "frmComposers"}, {"Image6", "frmComposers"},
    };
    for (const auto& [image, frame] : strips)
        EXPECT_EQ(console->Control(QString::fromLatin1(image))->parentWidget(),
                  console->Control(QString::fromLatin1(frame)))
            << image;
}

TEST_F(ConsoleTest, ClosingReleasesTheHandlerAndItsPictureHolder)
{
    // Counts live picture holders before closing; closing must release exactly one.
    const int holders = FGUIItems::LiveCount();
    ASSERT_GE(holders, 1) << "the console's strips come from its picture holder";
    EXPECT_TRUE(console->close());
    EXPECT_EQ(FGUIItems::LiveCount(), holders - 1);
}

TEST_F(ConsoleTest, HoverMovesTheBorderAndTheHintFromButtonToButton)
{
    // Hover follows the table's order, so each step also checks that the border left the previous
    // button.
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.button);
        ShellTestSupport::HoverOver(console->CommandButton(c.index));
        EXPECT_EQ(Highlighted(), QStringList{QString::fromLatin1(c.button)});
        EXPECT_EQ(Tip(), QString::fromLatin1(c.hint));
    }
}

TEST_F(ConsoleTest, BackgroundAndFramesClearBorderAndHint)
{
    // A point of each frame that no button or picture covers, then the
    // window's own background above the logo.
    const QList<QPair<QWidget*, QPoint>> places = {
        {console->Control(QStringLiteral("frmSetup")), QPoint(100, 134)},
        {console->Control(QStringLiteral("frmMakers")), QPoint(100, 134)},
        {console->Control(QStringLiteral("frmComposers")), QPoint(100, 134)},
        {console.data(), QPoint(5, 5)},
    };
    for (const auto& [place, point] : places) {
        SCOPED_TRACE(place->objectName().toStdString());
        // A button is highlighted first so that the clearing can be seen.
        ShellTestSupport::HoverOver(console->CommandButton(FConsole::UnitMaker));
        ASSERT_FALSE(Highlighted().isEmpty());
        ShellTestSupport::HoverOver(place, point);
        EXPECT_TRUE(Highlighted().isEmpty());
        EXPECT_EQ(Tip(), QString());
    }
}

TEST_F(ConsoleTest, ShowTipRejectsAnIndexOutsideTheCommands)
{
    // Valid indexes are 0 to 8, one per command; both 9 and -1 must throw.
    console->ShowTip(FConsole::Quit);
    EXPECT_EQ(Tip(), QStringLiteral("Quit the application"));
    EXPECT_THROW(console->ShowTip(9), vb::VbError);
    EXPECT_THROW(console->ShowTip(-1), vb::VbError);
}

TEST_F(ConsoleTest, TakesANewSkinWhenItBecomesActive)
{
    // The strip picture under the starting skin, kept to show that it changes.
    const QPixmap sciFiStrip = console->ControlAs<CImage>(QStringLiteral("Image1"))->Picture();
    EXPECT_EQ(console->BackColor(), 0x000000u);

    MGlobal::SetSkin(MGlobal::FantasySkin);
    // Sending the activation event directly applies the skin without relying on the window manager
    // to activate the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(console, &activate);

    EXPECT_EQ(console->BackColor(), 0xB3D1DBu);
    EXPECT_EQ(console->GuiHandler()->Skin(), CIVGuiHandler::Fantasy);
    EXPECT_EQ(console->ControlAs<VkLabel>(QStringLiteral("lblTip"))->BackColor(), 0xFFFFFFu);
    const QImage fantasyStrip = console->GuiHandler()->GUIImg(1).toImage();
    // The new skin must really give a different strip.
    EXPECT_NE(fantasyStrip, sciFiStrip.toImage());
    for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"})
        EXPECT_EQ(console->ControlAs<CImage>(QString::fromLatin1(name))->Picture().toImage(), fantasyStrip) << name;
    // The version keeps its own look in both skins.
    auto* version = console->ControlAs<CLabel>(QStringLiteral("lblVersion"));
    EXPECT_EQ(version->ForeColor(), 0xCCCCCCu);
    EXPECT_EQ(version->Font()->Size(), 8);
}

struct OpenCase {
    int command;
    const char* windowClass;
};

// Lets the test framework print a case by its window class.
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.windowClass;
}

class ConsoleOpenTest : public ConsoleTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ConsoleOpenTest, CommandOpensItsWindowModallyOwnedByTheConsole)
{
    const OpenCase& c = GetParam();
    QString shownClass;
    QWidget* owner = nullptr;
    bool modal = false;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        shownClass = QString::fromLatin1(window->metaObject()->className());
        owner = window->parentWidget();
        modal = window->isModal();
        // Closing ends the window's modal showing, so the click below can return.
        window->close();
    });
    // The click returns only after the command's window is closed by the watch.
    QTest::mouseClick(console->CommandButton(c.command), Qt::LeftButton);

    EXPECT_EQ(shownClass, QLatin1String(c.windowClass));
    EXPECT_EQ(owner, console.data());
    EXPECT_TRUE(modal);
    // Released as soon as it closed.
    EXPECT_TRUE(console->findChildren<CForm*>().isEmpty());
    EXPECT_TRUE(console->isVisible());
}

// Each case is named after the window class it expects.
INSTANTIATE_TEST_SUITE_P(Console, ConsoleOpenTest,
                         ::testing::Values(OpenCase{FConsole::About, "FAbout"},
                                           OpenCase{FConsole::UnitMaker, "FUnitMaker"},
                                           OpenCase{FConsole::ArmyList, "FArmyList"},
                                           OpenCase{FConsole::ArmyComposer, "FArmyComposer"},
                                           OpenCase{FConsole::SquadComposer, "FSquadComposer"},
                                           OpenCase{FConsole::WeaponMaker, "FWeaponMaker"},
                                           OpenCase{FConsole::AccessoryMaker, "FAccessoryMaker"}),
                         [](const auto& info) { return std::string(info.param.windowClass); });

TEST_F(ConsoleTest, QuitWithNothingModifiedClosesWithoutAQuestion)
{
    QTest::mouseClick(console->CommandButton(FConsole::Quit), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(messages.texts().isEmpty());
    // Deleted on close or at least hidden; either counts as closed.
    EXPECT_TRUE(console.isNull() || !console->isVisible());
}

TEST_F(ConsoleTest, ClosingAsksForEachModifiedDocumentInOrderAndNoWritesNothing)
{
    // One No is queued per question, in the order the console asks.
    ModifyAll(Path("eq.i2q"), Path("army.i2l"), Path("roster.i2r"));
    for (int i = 0; i < 3; ++i)
        messages.queueAnswer(MsgAnswer::No);

    // The close box runs the same query-unload step as "Quit".
    EXPECT_TRUE(console->close());

    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Equipment List modified, save changes to file?"),
                                             QStringLiteral("Army List modified, save changes to file?"),
                                             QStringLiteral("Army Roster modified, save changes to file?")}));
    for (const auto& message : messages.messages()) {
        EXPECT_EQ(message.icon, vb::MsgIcon::Question);
        EXPECT_EQ(message.buttons, vb::MsgButtons::YesNo);
    }
    // Answering No to every question writes none of the files.
    for (const char* name : {"eq.i2q", "army.i2l", "roster.i2r"})
        EXPECT_FALSE(QFileInfo::exists(Path(name))) << name;
}

TEST_F(ConsoleTest, QuitSavesTheDocumentsAnsweredYes)
{
    // Yes, No, Yes: only the equipment list and the roster are to be written.
    ModifyAll(Path("eq.i2q"), Path("army.i2l"), Path("roster.i2r"));
    messages.queueAnswer(MsgAnswer::Yes);
    messages.queueAnswer(MsgAnswer::No);
    messages.queueAnswer(MsgAnswer::Yes);

    QTest::mouseClick(console->CommandButton(FConsole::Quit), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_TRUE(QFileInfo::exists(Path("eq.i2q")));
    EXPECT_FALSE(QFileInfo::exists(Path("army.i2l")));
    EXPECT_TRUE(QFileInfo::exists(Path("roster.i2r")));
    EXPECT_TRUE(console.isNull() || !console->isVisible());
}

TEST_F(ConsoleTest, AFailedSaveAsksTheRestAndKeepsTheConsoleOpen)
{
    // The folder in the first name does not exist, so saving the equipment list fails.
    ModifyAll(Path("missing-folder/eq.i2q"), Path("army.i2l"), Path("roster.i2r"));
    messages.queueAnswer(MsgAnswer::Yes); // fails
    // The failure shows a warning, which takes the next queued answer.
    messages.queueAnswer(MsgAnswer::OK);  // the warning
    messages.queueAnswer(MsgAnswer::No);
    messages.queueAnswer(MsgAnswer::No);

    // A failed save makes the close refuse, while the remaining documents are still asked about.
    EXPECT_FALSE(console->close());

    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Equipment List modified, save changes to file?"),
                                             QStringLiteral("Error while writing equipment list."),
                                             QStringLiteral("Army List modified, save changes to file?"),
                                             QStringLiteral("Army Roster modified, save changes to file?")}));
    ASSERT_FALSE(console.isNull());
    EXPECT_TRUE(console->isVisible());
    // The document that failed to save stays marked modified.
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::EquipmentKind));
    // The console still works: its handler was not released.
    ASSERT_NE(console->GuiHandler(), nullptr);
    // Hover still updates the border and hint after the refused close.
    ShellTestSupport::HoverOver(console->CommandButton(FConsole::Files));
    EXPECT_EQ(Tip(), QStringLiteral("Set up your working files"));
}

} // namespace
