/*
 * Tests the Setup window, which shows three document paths (equipment list, army list, army
 * roster) in three frames, each with its own file buttons. Each test sets `MGlobal` state first
 * and then calls `Open()`, so the window starts from those paths and that skin. Clicks take their
 * file names from `dialogs` and their message-box answers from `messages`, which are queued
 * beforehand. Later tests check what OK, Cancel and the close box write to the settings file
 * through `ReadKey`, how the window reports a failed write, and how the console's Files command
 * opens the window.
 */
#include "SetupFixture.h"

#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "shell/CIVGuiHandler.h"
#include "shell/FConsole.h"

#include <QFileInfo>
#include <QPointer>

namespace {

using namespace SetupFixture;
using vb::MsgAnswer;

// The tables below hold plain `char` literals; this turns them into `QString` values so they
// compare with what the controls return.
QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

// ---- Layout -------------------------------------------------------------------------

struct Place {
    // Control name; several entries share "frmSupportFiles" and are told apart by `index`.
    const char* name;
    // Element of a control array, or -1 for a control that is not in one.
    int index;
    int frame; // -1 on the window
    // Left, Top, Width and Height in twips, which is the unit of
    // `Left()`/`Top()`/`Width()`/`Height()`.
    QRectF twips;
    // An empty string, as for `lblTip`, still gets checked and must match an empty caption.
    const char* caption; // nullptr: not a captioned control
};

const Place kPlaces[] = {
    {"frmSupportFiles", 0, -1, {120, 180, 11235, 1515}, "Equipment list"},
    {"frmSupportFiles", 1, -1, {120, 1860, 11235, 1515}, "Army List"},
    {"frmSupportFiles", 2, -1, {120, 3540, 11235, 1515}, "Army Roster"},
    {"tedEqFile", -1, 0, {300, 420, 10635, 375}, nullptr},
    {"cmdEqFileSelect", -1, 0, {300, 840, 1575, 375}, "Open / New"},
    {"cmdEqFileSave", -1, 0, {1920, 840, 1575, 375}, "Save"},
    {"cmdEqFileSaveAs", -1, 0, {3540, 840, 1575, 375}, "Save As..."},
    {"cmdEqFileMerge", -1, 0, {5160, 840, 1575, 375}, "Merge"},
    {"cmdImportEqFile", -1, 0, {6900, 840, 1575, 375}, "Import"},
    {"cmdRecalculateEquipmentList", -1, 0, {8520, 840, 2355, 375}, "Update Costs"},
    {"tedArmyListFile", -1, 1, {300, 420, 10635, 375}, nullptr},
    {"cmdArmyListFileSelect", -1, 1, {300, 840, 1575, 375}, "Open / New"},
    {"cmdArmyListFileSave", -1, 1, {1920, 840, 1575, 375}, "Save"},
    {"cmdArmyListFileSaveAs", -1, 1, {3540, 840, 1575, 375}, "Save As..."},
    {"cmdArmyListMerge", -1, 1, {5160, 840, 1575, 375}, "Merge"},
    {"cmdImportArmyList", -1, 1, {6900, 840, 1575, 375}, "Import"},
    {"cmdRecalculateArmyList", -1, 1, {8520, 840, 2355, 375}, "Update Costs"},
    {"tedArmyRosterFile", -1, 2, {300, 420, 10635, 375}, nullptr},
    {"cmdArmyRosterFileSelect", -1, 2, {300, 840, 1575, 375}, "Open / New"},
    {"cmdArmyRosterFileSave", -1, 2, {1920, 840, 1575, 375}, "Save"},
    {"cmdArmyRosterFileSaveAs", -1, 2, {3540, 840, 1575, 375}, "Save As..."},
    {"cmdImportArmyRoster", -1, 2, {6900, 840, 1575, 375}, "Import"},
    {"cmdRecalculateArmyRoster", -1, 2, {8520, 840, 2355, 375}, "Update Costs"},
    {"cmdSave", -1, -1, {420, 5220, 1575, 375}, "Save All"},
    {"cmdLoad", -1, -1, {2040, 5220, 1575, 375}, "Load All"},
    {"cmdSkin", -1, -1, {9480, 5160, 1875, 495}, "Sci-Fi"},
    {"lblTip", -1, -1, {120, 5820, 8355, 375}, ""},
    {"cmdCancel", -1, -1, {8580, 5820, 1335, 375}, "Cancel"},
    {"cmdOK", -1, -1, {10020, 5820, 1335, 375}, "OK"},
};

TEST_F(SetupTest, ControlsCaptionsAndPlacesAreTheLayouts)
{
    Open();
    EXPECT_EQ(window->Caption(), QStringLiteral("Setup"));
    // The window's size is in pixels at 15 twips per pixel: 11475 / 15 = 765 wide and 6315 / 15 =
    // 421 high.
    EXPECT_EQ(window->size(), QSize(11475 / 15, 6315 / 15));
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.name);
        VkControl* control = window->Control(QString::fromLatin1(p.name), p.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(QRectF(control->Left(), control->Top(), control->Width(), control->Height()), p.twips);
        // Controls with `frame` -1 belong to the window itself; the others belong to the frame
        // element whose index is `frame`.
        QWidget* container = p.frame < 0 ? static_cast<QWidget*>(window.get())
                                         : window->Control(QStringLiteral("frmSupportFiles"), p.frame);
        EXPECT_EQ(control->parentWidget(), container);
        if (!p.caption)
            continue;
        // Frames are checked through `VkFrame::Caption()`; every other captioned control is
        // checked through its "Caption" property.
        const QVariant caption = control->property("Caption");
        if (auto* frame = qobject_cast<VkFrame*>(control))
            EXPECT_EQ(frame->Caption(), Text(p.caption));
        else
            EXPECT_EQ(caption.toString(), Text(p.caption));
    }
    // The roster frame skips Merge, so no control of that name exists at all.
    EXPECT_EQ(window->Control(QStringLiteral("cmdArmyRosterMerge")), nullptr);

    // The three path fields share one setup: locked, auto-select, and a `MaxLength` of 0.
    for (const char* name : {"tedEqFile", "tedArmyListFile", "tedArmyRosterFile"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Field(name)->Locked());
        EXPECT_TRUE(Field(name)->AutoSelect());
        EXPECT_EQ(Field(name)->MaxLength(), 0);
    }
    VkColorButton* skin = Button("cmdSkin");
    // The skin toggle has `Behavior` 1 and two captions: "Sci-Fi" in the layout and "Fantasy" when
    // selected.
    EXPECT_EQ(skin->Behavior(), 1);
    EXPECT_EQ(skin->CaptionSelected(), QStringLiteral("Fantasy"));
}

TEST_F(SetupTest, TheSixDialogsAreSetUpWhenTheWindowLoads)
{
    // Only the equipment and army list paths are set, so only those two dialogs open with a file
    // name; the roster dialog's file name stays empty.
    MGlobal::SetEquipmentFile(Data("tables.i2q"));
    MGlobal::SetArmyListFile(Data("army.i2l"));
    Open();
    struct DialogCase {
        const char* name;
        qint32 flags;
        const char* filter;
        const char* extension;
        QString fileName;
    };
    // Each filter is a description and a pattern separated by '|', and the string ends with '|'.
    // The three import dialogs use a flag value of their own and the V1 extensions.
    const DialogCase cases[] = {
        {"dlgEqFile", 2, "IV Equipment Files (*.i2q)|*.i2q|", ".i2q", Data("tables.i2q")},
        {"dlgArmyListFile", 2, "IV Army List (*.i2l)|*.i2l|", ".i2l", Data("army.i2l")},
        {"dlgArmyRosterFile", 2, "IV Army Roster (*.i2r)|*.i2r|", ".i2r", QString()},
        {"dlgImportEqFile", 4098, "V1 IV Equipment Files (*.ivq)|*.ivq|", ".ivq", QString()},
        {"dlgImportArmyListFile", 4098, "V1 IV Army List (*.ivl)|*.ivl|", ".ivl", QString()},
        {"dlgImportArmyRosterFile", 4098, "V1 IV Army Roster (*.ivr)|*.ivr|", ".ivr", QString()},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CCommonDialog& dialog = Dialog(c.name);
        // The initial folder must match both `MGlobal::DataDir()` and the fixture's Data folder,
        // which ties the global data folder to this test's folder.
        EXPECT_EQ(dialog.InitDir(), MGlobal::DataDir());
        EXPECT_EQ(dialog.InitDir(), folder.filePath(QStringLiteral("Data")));
        EXPECT_TRUE(dialog.CancelError());
        EXPECT_EQ(dialog.Flags(), c.flags);
        EXPECT_EQ(dialog.Filter(), Text(c.filter));
        EXPECT_EQ(dialog.DefaultExt(), Text(c.extension));
        EXPECT_EQ(dialog.FileName(), c.fileName);
        EXPECT_EQ(dialog.DialogTitle(), QString());
    }
    // Only the six dialogs above exist; there is no dialog named dlgSaveAs.
    EXPECT_EQ(window->Dialog(QStringLiteral("dlgSaveAs")), nullptr);
}

// ---- Paths and buttons -----------------------------------------------------------------

QStringList EnabledButtons(const FSetup& window)
{
    QStringList names;
    // The qualified call reaches the host window's own control list. Names come back in layout
    // order, which is why the test sorts before comparing.
    for (VkControl* control : window.VkHostWindow::Controls()) {
        if (qobject_cast<VkColorButton*>(control) && control->Enabled())
            names << control->Name();
    }
    return names;
}

TEST_F(SetupTest, SaveAndUpdateCostsAreEnabledExactlyWhileTheirDocumentHasAPath)
{
    Open();
    const QStringList pairs[] = {
        {QStringLiteral("cmdEqFileSave"), QStringLiteral("cmdRecalculateEquipmentList")},
        {QStringLiteral("cmdArmyListFileSave"), QStringLiteral("cmdRecalculateArmyList")},
        {QStringLiteral("cmdArmyRosterFileSave"), QStringLiteral("cmdRecalculateArmyRoster")},
    };
    // With no paths, 16 of the 22 buttons in `kPlaces` are enabled. The 22 are 6 + 6 + 5 in the
    // frames plus Save All, Load All, the skin toggle, Cancel and OK. The 6 that stay off are one
    // Save and one Update Costs button per frame.
    QStringList alwaysEnabled = EnabledButtons(*window);
    for (const QStringList& pair : pairs) {
        for (const QString& name : pair)
            EXPECT_FALSE(alwaysEnabled.contains(name)) << name.toStdString();
    }
    EXPECT_EQ(alwaysEnabled.size(), 22 - 6);

    // Opening a file enables its frame's pair.
    const char* fields[] = {"tedEqFile", "tedArmyListFile", "tedArmyRosterFile"};
    QStringList expected = alwaysEnabled;
    for (int row = 0; row < 3; ++row) {
        // Each row queues a new file name (doc0, doc1, doc2) and a Yes to the question about
        // creating it. That is how a select click ends with a path when the file does not exist.
        dialogs.queueFile(Data("doc") + QString::number(row));
        messages.queueAnswer(MsgAnswer::Yes); // create it
        Click(kDocumentCases[row].select);
        EXPECT_FALSE(Field(fields[row])->Text().isEmpty());
        // `expected` only grows, so after row 2 all three pairs have been added. Both lists are
        // sorted because `expected` adds each pair at its end, while `EnabledButtons` lists them
        // in layout order.
        expected += pairs[row];
        QStringList enabled = EnabledButtons(*window);
        enabled.sort();
        QStringList sorted = expected;
        sorted.sort();
        EXPECT_EQ(enabled, sorted) << row;
    }
    // Emptying a path disables them again.
    Field("tedArmyListFile")->SetText(QString());
    EXPECT_EQ(MGlobal::GetArmyListFile(), QString());
    EXPECT_FALSE(Button("cmdArmyListFileSave")->Enabled());
    EXPECT_FALSE(Button("cmdRecalculateArmyList")->Enabled());
}

TEST_F(SetupTest, APathFieldSetsItsPathAndGetsItsExtensionWhenTheFocusLeaves)
{
    Open();
    // The window must be active for `SetFocus` to move the focus and send the focus-out that adds
    // the extension.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case {
        const char* field;
        const char* text;
        const char* after;
    };
    // Traced cases: "tables" becomes "tables.i2q", and "tables.i2q" stays as it is. "army.I2L"
    // becomes "army.I2L.i2l", so the extension check is case-sensitive. An empty path gets no
    // extension. "roster.i2l" in the roster field becomes "roster.i2l.i2r".
    const Case cases[] = {
        {"tedEqFile", "tables", "tables.i2q"},
        {"tedEqFile", "tables.i2q", "tables.i2q"},
        {"tedArmyListFile", "army.I2L", "army.I2L.i2l"},
        {"tedArmyListFile", "", ""},
        {"tedArmyRosterFile", "roster.i2l", "roster.i2l.i2r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        VkTextEdit* field = Field(c.field);
        field->SetText(Text(c.text));
        // The row is found by comparing pointers, and indexes `kDocumentCases` in the same frame
        // order as the fields.
        const int row = field == Field("tedEqFile") ? 0 : field == Field("tedArmyListFile") ? 1 : 2;
        // The path takes the raw text as soon as the text changes, before any focus change.
        EXPECT_EQ(kDocumentCases[row].path(), Text(c.text)) << "every change sets the path";
        field->SetFocus();
        QApplication::processEvents();
        // Another field takes the focus.
        Field(row == 0 ? "tedArmyListFile" : "tedEqFile")->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(field->Text(), Text(c.after));
        EXPECT_EQ(kDocumentCases[row].path(), Text(c.after));
    }
}

// ---- Skin ----------------------------------------------------------------------------

TEST_F(SetupTest, TheToggleOpensUnselectedInAnySkinAndSwitchesTheSkin)
{
    // The skin is set to Fantasy before `Open()`, to show that the toggle still opens unselected
    // (Value 0).
    MGlobal::SetSkin(MGlobal::FantasySkin);
    Open();
    VkColorButton* toggle = Button("cmdSkin");
    EXPECT_EQ(toggle->Value(), 0);
    EXPECT_EQ(window->BackColor(), 0xB3D1DBu) << "a Fantasy window";
    // The toggle's selected colours equal its normal ones, and its text colour equals OK's, so it
    // looks the same in both states.
    const auto looksTheSameInBothStates = [&] {
        EXPECT_EQ(toggle->ForeColor(), Button("cmdOK")->ForeColor());
        EXPECT_EQ(toggle->SelectedColor(), toggle->BackColor());
        EXPECT_EQ(toggle->SelectedForeColor(), toggle->ForeColor());
    };
    looksTheSameInBothStates();
    // 0x019DD7 is the OK button's text colour under Fantasy in `kSkins` (okFore).
    EXPECT_EQ(toggle->ForeColor(), 0x019DD7u);

    // The first click selects the toggle, and the skin and background stay Fantasy.
    Click("cmdSkin");
    EXPECT_NE(toggle->Value(), 0);
    EXPECT_EQ(MGlobal::GetSkin(), MGlobal::FantasySkin);
    EXPECT_EQ(window->BackColor(), 0xB3D1DBu);

    // The second click unselects the toggle and switches to Sci-Fi. 0x000000, 0x606060 and
    // 0x21BDF7 are the Sci-Fi window, field and OK text colours in `kSkins`.
    Click("cmdSkin");
    EXPECT_EQ(toggle->Value(), 0);
    EXPECT_EQ(MGlobal::GetSkin(), MGlobal::SciFiSkin);
    EXPECT_EQ(window->BackColor(), 0x000000u);
    EXPECT_EQ(Field("tedEqFile")->BackColor(), 0x606060u);
    looksTheSameInBothStates();
    EXPECT_EQ(toggle->ForeColor(), 0x21BDF7u);
}

// ---- Hover -----------------------------------------------------------------------------

TEST_F(SetupTest, HoverHighlightsTheButtonAndShowsItsHint)
{
    Open();
    VkLabel* tip = window->ControlAs<VkLabel>(QStringLiteral("lblTip"));
    const QPair<const char*, const char*> hints[] = {
        {"cmdEqFileSelect", "Open an equipment file or create a new one"},
        {"cmdArmyListFileSelect", "Open an army list file or create a new one"},
        {"cmdArmyRosterFileSelect", "Open an army roster file or create a new one"},
        {"cmdEqFileSaveAs", "Save data to file"},
        {"cmdArmyRosterFileSaveAs", "Save data to file"},
        {"cmdEqFileMerge", "Merge data from another equipment list into the current one"},
        {"cmdArmyListMerge", "Merge data from another army list into the current one"},
        {"cmdImportEqFile", "Import V1 equipment files"},
        {"cmdImportArmyList", "Import V1 army list files"},
        {"cmdImportArmyRoster", "Import V1 army roster files"},
        {"cmdSave", "Save all the data in the specified files"},
        {"cmdLoad", "Load all the data in the specified files"},
    };
    // Hovering a button turns on its border (`BorderStyle` 1) and puts its hint into `lblTip`.
    for (const auto& [name, hint] : hints) {
        SCOPED_TRACE(name);
        ShellTestSupport::HoverOver(Button(name));
        EXPECT_EQ(Button(name)->BorderStyle(), 1);
        EXPECT_EQ(tip->Caption(), Text(hint));
    }
    // Disabled buttons take no mouse; with paths they show their hints.
    window.reset();
    for (const DocumentCase& doc : kDocumentCases)
        doc.setPath(Data("x"));
    Open();
    tip = window->ControlAs<VkLabel>(QStringLiteral("lblTip"));
    const QPair<const char*, const char*> enabledHints[] = {
        {"cmdEqFileSave", "Save data to file"},
        {"cmdRecalculateEquipmentList", "Recalculate the point costs of the equipment list"},
        {"cmdRecalculateArmyList", "Recalculate the cost of the army list based on the specified equipment file"},
        {"cmdRecalculateArmyRoster", "Recalculate the cost of the army roster based on the specified army list"},
    };
    for (const auto& [name, hint] : enabledHints) {
        SCOPED_TRACE(name);
        ShellTestSupport::HoverOver(Button(name));
        EXPECT_EQ(tip->Caption(), Text(hint));
    }

    // OK and Cancel: the border only; the skin toggle: nothing.
    ShellTestSupport::HoverOver(Button("cmdOK"));
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 1);
    EXPECT_EQ(Button("cmdRecalculateArmyRoster")->BorderStyle(), 0);
    EXPECT_EQ(tip->Caption(), Text(enabledHints[3].second));
    // Hovering the skin toggle gives it no border and leaves OK's border as it was.
    ShellTestSupport::HoverOver(Button("cmdSkin"));
    EXPECT_EQ(Button("cmdSkin")->BorderStyle(), 0);
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 1);

    // The frames and the window's background clear border and hint.
    const QList<QPair<QWidget*, QPoint>> places = {
        {window->Control(QStringLiteral("frmSupportFiles"), 0), QPoint(5, 90)},
        {window->Control(QStringLiteral("frmSupportFiles"), 2), QPoint(5, 90)},
        {window.get(), QPoint(3, 3)},
    };
    // Save All is hovered first each time, so the border and hint it sets are then cleared by
    // hovering the frame or the window.
    for (const auto& [place, point] : places) {
        ShellTestSupport::HoverOver(Button("cmdSave"));
        ShellTestSupport::HoverOver(place, point);
        EXPECT_EQ(Button("cmdSave")->BorderStyle(), 0);
        EXPECT_EQ(tip->Caption(), QString());
    }
}

// ---- Closing and defaults ---------------------------------------------------------------

TEST_F(SetupTest, OkWritesTheThreePathsAndCloses)
{
    // A UTF-8 path with blanks reads back whole.
    const QString roster = Data("Rötter Trupp/Ärmee Liste.i2r");
    MGlobal::SetEquipmentFile(Data("tables.i2q"));
    MGlobal::SetArmyRosterFile(roster);
    Open();
    QPointer<FSetup> alive(window.get());

    Click("cmdOK");

    // A successful write shows no message box.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->GuiHandler(), nullptr) << "unloading releases the handler";
    EXPECT_EQ(ReadKey("EquipmentFile"), Data("tables.i2q"));
    // An unset path is written as an empty string, not skipped, since it does not read back as
    // "<absent>".
    EXPECT_EQ(ReadKey("ArmyListFile"), QString());
    EXPECT_EQ(ReadKey("ArmyRosterFile"), roster);

    // What the next start reads.
    MGlobal::Reset();
    MGlobal::LoadFileSettings();
    EXPECT_EQ(MGlobal::GetArmyRosterFile(), roster);
    EXPECT_EQ(MGlobal::GetEquipmentFile(), Data("tables.i2q"));
}

TEST_F(SetupTest, CancelAndTheCloseBoxWriteNothingButKeepWhatWasDone)
{
    // The same steps run once for Cancel and once for the close box, each on a new window.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        MGlobal::SetSkin(MGlobal::SciFiSkin);
        Open();
        Field("tedArmyListFile")->SetText(Data("new army.i2l"));
        Click("cmdSkin");
        if (closeBox)
            window->close();
        else
            Click("cmdCancel");
        EXPECT_FALSE(window->isVisible());
        // `ReadKey` gives "<absent>" for a key that was never written, so neither way of closing
        // writes anything.
        EXPECT_EQ(ReadKey("ArmyListFile"), QStringLiteral("<absent>"));
        // The new path and skin stay in `MGlobal` for the rest of the run; only the settings file
        // is untouched.
        EXPECT_EQ(MGlobal::GetArmyListFile(), Data("new army.i2l")) << "kept for this run";
        EXPECT_EQ(MGlobal::GetSkin(), MGlobal::FantasySkin);
        window.reset();
    }
}

TEST_F(SetupTest, AFailingWriteGivesOneBoxAndTheWindowClosesAnyway)
{
    // The settings file cannot be written at all: three keys fail, one box.
    MApp::Profile()->SetProfileName(Missing("Veldmark2.ini"));
    Open();
    Click("cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while saving defualt settings.")});
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Critical);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SetupTest, APathLongerThanTheSettingsReadBackIsNotWrittenTheOthersAre)
{
    // An old value is stored first so the test can show that a path which cannot be kept leaves
    // that value in place.
    ASSERT_TRUE(MApp::Profile()->WriteProfile(QStringLiteral("Files"), QStringLiteral("ArmyListFile"),
                                              Data("old.i2l")));
    // `Data()` plus 250 letters plus ".i2l" is longer than 254 characters, the most that the
    // settings read back keeps.
    const QString tooLong = Data(QByteArray(250, 'a').constData()) + QStringLiteral(".i2l");
    // 1 + 249 + 4 = 254 characters, exactly at the limit, so this path must still be written.
    const QString longest = QStringLiteral("/") + QString(249, QLatin1Char('b')) + QStringLiteral(".i2r");
    ASSERT_EQ(longest.size(), 254);
    MGlobal::SetArmyListFile(tooLong);
    MGlobal::SetArmyRosterFile(longest);
    MGlobal::SetEquipmentFile(Data("tables.i2q"));
    Open();

    Click("cmdOK");

    // The box adds a second paragraph with the path's real length and says which path the next
    // start will open.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Error while saving defualt settings.\n\nThe army list file's path is ")
                          + QString::number(tooLong.size())
                          + QStringLiteral(" characters long, and the settings file keeps at most 254 characters of "
                                           "it: the settings keep the path they had for the army list, which the "
                                           "next start opens.")});
    EXPECT_EQ(ReadKey("ArmyListFile"), Data("old.i2l")) << "the key keeps its old value";
    EXPECT_EQ(ReadKey("ArmyRosterFile"), longest);
    EXPECT_EQ(ReadKey("EquipmentFile"), Data("tables.i2q"));
    EXPECT_FALSE(window->isVisible());
}

// ---- The console's "Files" -----------------------------------------------------------

TEST_F(SetupTest, TheConsolesFilesCommandOpensTheWindowModally)
{
    // `WA_DeleteOnClose` lets `console->close()` at the end free the console.
    auto* console = new FConsole();
    console->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(console));
    QString shownClass;
    QWidget* owner = nullptr;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* shown) {
        shownClass = QString::fromLatin1(shown->metaObject()->className());
        owner = shown->parentWidget();
        QTest::mouseClick(static_cast<FSetup*>(shown)->ControlAs<VkColorButton>(QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(console->CommandButton(FConsole::Files), Qt::LeftButton);
    EXPECT_EQ(shownClass, QStringLiteral("FSetup"));
    EXPECT_EQ(owner, console);
    // After Cancel no `FSetup` child is left under the console.
    EXPECT_TRUE(console->findChildren<FSetup*>().isEmpty()) << "released as soon as it closed";
    console->close();
}

} // namespace
