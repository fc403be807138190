/*
 * Tests FSelector, the modal window that lists equipment or units so one can be picked. ShowWhile
 * opens a showing through ShowEqList or ShowUnitList. Through ShellTestSupport::WhenModalShows, it
 * runs an action while the window is up, and that action must click OK, cancel, double click or
 * close, because the show call blocks until the window hides. MGlobal::Reset runs before and after
 * each test so that global state such as the skin does not carry between tests.
 * RecordingMessageService collects the message boxes the selector raises, so the tests can check
 * for warnings or their absence.
 */
#include "CEqItem.h"
#include "ShownName.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CUnitList.h"
#include "EquipmentEntries.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ShellTestSupport.h"
#include "buttons/VkColorButton.h"
#include "lists/VkCListBox.h"
#include "shell/CLabel.h"
#include "shell/CListBox.h"
#include "shell/FSelector.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes a fresh shared unit of the given kind and name. The kind decides which ShowUnitList class
// shows the unit: BasicUnit for class 1, Squad for class 2.
std::shared_ptr<CGenUnit> Entry(const char* name, int kind)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(kind);
    entry->SetName(QString::fromLatin1(name));
    return entry;
}

// An unsorted unit list: two units and a squad, one name twice.
std::shared_ptr<CUnitList> Units()
{
    // Sorting is turned off so the shown lines keep insertion order, which every expected list
    // here relies on.
    auto list = std::make_shared<CUnitList>();
    list->SetSorted(false);
    list->Add(Entry("Walker", CGenUnit::BasicUnit), QStringLiteral("1"));
    list->Add(Entry("Fire Team", CGenUnit::Squad), QStringLiteral("2"));
    list->Add(Entry("Trooper", CGenUnit::BasicUnit), QStringLiteral("3"));
    list->Add(Entry("Walker", CGenUnit::BasicUnit), QStringLiteral("4"));
    return list;
}

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MGlobal::Reset();
        selector = std::make_unique<FSelector>();
    }
    void TearDown() override
    {
        selector.reset();
        MGlobal::Reset();
    }

    CListBox* List() const { return selector->ControlAs<CListBox>(QStringLiteral("lstItems")); }
    VkColorButton* Button(const char* name) const
    {
        return selector->ControlAs<VkColorButton>(QString::fromLatin1(name));
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < List()->ListCount(); ++i)
            lines << List()->List(i);
        return lines;
    }
    QPoint LinePoint(int line) const
    {
        const int height = List()->ListBox()->ItemHeight();
        return QPoint(10, line * height + height / 2);
    }
    void ClickLine(int line) const { QTest::mouseClick(List()->ListBox()->viewport(), Qt::LeftButton, {}, LinePoint(line)); }
    // The point is mapped from the viewport into the selector and sent to its window handle, so
    // the double click enters at the top-level window like a real one.
    void DoubleClickAt(QPoint rowsPoint) const
    {
        QWidget* rows = List()->ListBox()->viewport();
        QTest::mouseDClick(selector->windowHandle(), Qt::LeftButton, {}, rows->mapTo(selector.get(), rowsPoint));
    }

    // Shows a list with show; while it is up, act runs (it must end the
    // showing) and records what the window showed.
    bool ShowWhile(const std::function<bool()>& show, const std::function<void()>& act)
    {
        bool shown = false;
        const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
            // This confirms that the modal window that appeared is this selector and not some
            // other window.
            shown = window == selector.get();
            // The window must be exposed before act sends mouse events, or the clicks could reach
            // a window that is not yet on screen.
            QTest::qWaitForWindowExposed(window);
            act();
        });
        // show blocks until act has hidden the window, so the checks after it see the finished
        // showing.
        const bool result = show();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(selector->isVisible()) << "a showing ends hidden";
        return result;
    }

    RecordingMessageService messages;
    std::unique_ptr<FSelector> selector;
};

TEST_F(SelectorTest, LayoutCaptionsAndMembers)
{
    EXPECT_EQ(selector->Caption(), QStringLiteral("Database Selection"));
    EXPECT_EQ(selector->Prompt(), QStringLiteral("Select an item from the list:"));
    EXPECT_EQ(selector->OKCaption(), QStringLiteral("OK"));
    EXPECT_EQ(selector->CancelCaption(), QStringLiteral("Cancel"));
    EXPECT_TRUE(Button("cmdOK")->Default());
    EXPECT_TRUE(Button("cmdCancel")->Cancel());
    // Cancel must sit fully to the left of OK, on the same row, and both must sit below the list.
    EXPECT_LT(Button("cmdCancel")->Left() + Button("cmdCancel")->Width(), Button("cmdOK")->Left());
    EXPECT_EQ(Button("cmdCancel")->Top(), Button("cmdOK")->Top());
    EXPECT_GT(Button("cmdOK")->Top(), List()->Top() + List()->Height());

    // The setters must reach the controls: the prompt label and both button captions.
    selector->SetPrompt(QStringLiteral("Select a unit to remove from the database:"));
    selector->SetOKCaption(QStringLiteral("Delete Item"));
    selector->SetCancelCaption(QStringLiteral("Close"));
    EXPECT_EQ(selector->ControlAs<CLabel>(QStringLiteral("lblPrompt"))->Caption(),
              QStringLiteral("Select a unit to remove from the database:"));
    EXPECT_EQ(Button("cmdOK")->Caption(), QStringLiteral("Delete Item"));
    EXPECT_EQ(Button("cmdCancel")->Caption(), QStringLiteral("Close"));
}

TEST_F(SelectorTest, AClickedLineConfirmedWithOkIsTheSelection)
{
    auto weapons = std::make_shared<CEqList>();
    for (const char* name : {"Rifle", "Flamer", "Rifle"})
        weapons->Add(weaponEntry(QString::fromLatin1(name)));
    // This starts as true, so a false result proves OK was actually read as disabled.
    bool okEnabledAtStart = true;
    const bool ok = ShowWhile([&] { return selector->ShowEqList(weapons); }, [&] {
        okEnabledAtStart = Button("cmdOK")->Enabled();
        // The repeated Rifle is listed twice: each entry gets its own line.
        EXPECT_EQ(Lines(), (QStringList{QStringLiteral("Rifle"), QStringLiteral("Flamer"), QStringLiteral("Rifle")}));
        ClickLine(1);
        EXPECT_EQ(selector->Selection(), QStringLiteral("Flamer"));
        EXPECT_TRUE(Button("cmdOK")->Enabled());
        QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
    });
    // OK stays disabled until a line is clicked.
    EXPECT_FALSE(okEnabledAtStart);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(selector->OK());
    EXPECT_EQ(selector->Selection(), QStringLiteral("Flamer"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SelectorTest, UnitListsShowTheClassAskedFor)
{
    const auto units = Units();
    struct Case {
        qint32 unitClass;
        QStringList lines;
    };
    // Class 0 shows every unit, 1 the basic units and 2 the squads, in list order, with both
    // Walkers kept.
    const Case cases[] = {
        {0, {"Walker", "Fire Team", "Trooper", "Walker"}},
        {1, {"Walker", "Trooper", "Walker"}},
        {2, {"Fire Team"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitClass);
        QStringList shown;
        ShowWhile([&] { return selector->ShowUnitList(units, c.unitClass); }, [&] {
            shown = Lines();
            QTest::mouseClick(Button("cmdCancel"), Qt::LeftButton);
        });
        EXPECT_EQ(shown, c.lines);
    }
}

// A line picks its entry whatever its text (no name, blanks or quotes
// alone, a name another line holds too), and "OK" confirms it: the caller
// learns the entry's position in the whole list, hidden entries counted.
TEST_F(SelectorTest, AnyLineConfirmsItsEntrysPositionInTheWholeList)
{
    struct Listed {
        const char* name;
        int kind;
    };
    const Listed entries[] = {
        {"Walker", CGenUnit::BasicUnit}, {"", CGenUnit::Squad},   {"", CGenUnit::BasicUnit},
        {" ", CGenUnit::BasicUnit},      {"' '", CGenUnit::Squad}, {"\"\"", CGenUnit::BasicUnit},
        {"", CGenUnit::BasicUnit},
    };
    auto units = std::make_shared<CUnitList>();
    units->SetSorted(false);
    // Add must return a positive value for each entry, so blank, quoted and repeated names are all
    // accepted.
    for (const Listed& entry : entries)
        ASSERT_GT(units->Add(Entry(entry.name, entry.kind)), 0);
    auto weapons = std::make_shared<CEqList>();
    for (const char* name : {"", "Rifle", "", "\t"})
        ASSERT_GT(weapons->Add(weaponEntry(QString::fromLatin1(name))), 0);

    struct Showing {
        const char* label;
        std::function<bool()> show;
        // The 1-based position of the entry on each line.
        QList<int> positions;
        QStringList names;
    };
    const Showing showings[] = {
        {"every unit", [&] { return selector->ShowUnitList(units, 0); }, {1, 2, 3, 4, 5, 6, 7}, {}},
        {"single units", [&] { return selector->ShowUnitList(units, CGenUnit::BasicUnit); }, {1, 3, 4, 6, 7}, {}},
        {"squads", [&] { return selector->ShowUnitList(units, CGenUnit::Squad); }, {2, 5}, {}},
        {"weapons", [&] { return selector->ShowEqList(weapons); }, {1, 2, 3, 4}, {"", "Rifle", "", "\t"}},
    };
    for (const Showing& showing : showings) {
        // For the unit showings, the names are looked up from entries by position. The weapons
        // showing gives its own names.
        QStringList names = showing.names;
        if (names.isEmpty()) {
            for (const int position : showing.positions)
                names << QString::fromLatin1(entries[position - 1].name);
        }
        QStringList lines;
        // Each line must read as ShownName renders the name, while Selection must return the raw
        // name.
        for (const QString& name : names)
            lines << ShownName(name);
        for (int line = 0; line < showing.positions.size(); ++line) {
            SCOPED_TRACE(std::string(showing.label) + ", line " + std::to_string(line));
            bool okEnabled = false;
            const bool ok = ShowWhile(showing.show, [&] {
                EXPECT_EQ(Lines(), lines);
                // Each showing starts with no position picked, whatever the previous showing
                // confirmed.
                EXPECT_EQ(selector->SelectedPosition(), 0);
                ClickLine(line);
                okEnabled = Button("cmdOK")->Enabled();
                QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
            });
            EXPECT_TRUE(okEnabled);
            EXPECT_TRUE(ok);
            EXPECT_EQ(selector->Selection(), names[line]);
            EXPECT_EQ(selector->SelectedPosition(), showing.positions[line]);
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    // A double click on a line without a name confirms it as well.
    EXPECT_TRUE(ShowWhile([&] { return selector->ShowUnitList(units, CGenUnit::Squad); },
                          [&] { DoubleClickAt(LinePoint(0)); }));
    EXPECT_EQ(selector->Selection(), QString());
    EXPECT_EQ(selector->SelectedPosition(), 2);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SelectorTest, ADoubleClickConfirmsTheLineItIsOn)
{
    const bool ok = ShowWhile([&] { return selector->ShowUnitList(Units(), 0); }, [&] { DoubleClickAt(LinePoint(2)); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(selector->Selection(), QStringLiteral("Trooper"));
}

TEST_F(SelectorTest, AnEmptyListCanOnlyBeCancelledADoubleClickOnItWarns)
{
    bool okEnabled = true;
    const bool ok = ShowWhile([&] { return selector->ShowEqList(std::make_shared<CEqList>()); }, [&] {
        okEnabled = Button("cmdOK")->Enabled();
        // (10, 40) lies on no line of an empty list. The double click raises the warning and the
        // window stays open.
        DoubleClickAt(QPoint(10, 40));
        EXPECT_TRUE(selector->isVisible()) << "the window stays open";
        // Enter goes to the default button only while it is enabled.
        QTest::keyClick(List()->ListBox(), Qt::Key_Return);
        EXPECT_TRUE(selector->isVisible());
        QTest::mouseClick(Button("cmdCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(okEnabled);
    EXPECT_FALSE(ok);
    // Only the double click warns. Enter, with OK disabled, raises no message.
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("No item selected!"));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(messages.messages()[0].buttons, vb::MsgButtons::OK);
    EXPECT_EQ(messages.messages()[0].title, vb::MessageService::applicationTitle());
}

TEST_F(SelectorTest, CancelAfterAClickIsNotOkAndTheNextShowingStartsAfresh)
{
    const auto units = Units();
    // Escape, the cancel button and the close box all end the showing.
    const std::function<void()> cancels[] = {
        [&] { QTest::mouseClick(Button("cmdCancel"), Qt::LeftButton); },
        [&] { QTest::keyClick(List()->ListBox(), Qt::Key_Escape); },
        [&] { EXPECT_FALSE(selector->close()) << "the close box hides it; the window stays loaded"; },
    };
    // Every cancel route runs against the same selector, to check that a cancelled showing leaves
    // the selector ready for the next one.
    for (const auto& cancel : cancels) {
        const bool ok = ShowWhile([&] { return selector->ShowUnitList(units, 0); }, [&] {
            // Selection is cleared when a showing starts, even though the previous cancelled
            // showing left Walker in it.
            EXPECT_EQ(selector->Selection(), QString()) << "each showing starts with no selection";
            ClickLine(0);
            EXPECT_EQ(selector->Selection(), QStringLiteral("Walker"));
            cancel();
        });
        EXPECT_FALSE(ok);
        EXPECT_FALSE(selector->OK());
        // After a cancel, Selection still holds the clicked name. Callers must check the returned
        // flag or OK() before using it.
        EXPECT_EQ(selector->Selection(), QStringLiteral("Walker")) << "kept, but not to be used";
        EXPECT_NE(selector->GuiHandler(), nullptr) << "still loaded for the next showing";
    }
    // The same instance confirms afterwards.
    EXPECT_TRUE(ShowWhile([&] { return selector->ShowUnitList(units, 0); }, [&] {
        // Return after a click confirms through the default OK button.
        ClickLine(2);
        QTest::keyClick(List()->ListBox(), Qt::Key_Return);
    }));
    EXPECT_EQ(selector->Selection(), QStringLiteral("Trooper"));
}

TEST_F(SelectorTest, ANullListIsReportedAndShowsNothing)
{
    bool shown = false;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        shown = true;
        window->hide();
    });
    // Both calls return false before any window shows, and each raises the same message with a
    // critical icon.
    EXPECT_FALSE(selector->ShowEqList(nullptr));
    EXPECT_FALSE(selector->ShowUnitList(nullptr, 1));
    EXPECT_FALSE(shown);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("91 : Object variable or With block variable not set"),
                                             QStringLiteral("91 : Object variable or With block variable not set")}));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Critical);
}

TEST_F(SelectorTest, HoverHighlightsTheButtonsAndTheBackgroundClears)
{
    // The window must be shown and exposed before hover events can reach its buttons.
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(selector.get()));
    ShellTestSupport::HoverOver(Button("cmdOK"));
    // A hovered button gets BorderStyle 1, and moving onto the other button sets the first one
    // back to 0.
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 1);
    ShellTestSupport::HoverOver(Button("cmdCancel"));
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 0);
    EXPECT_EQ(Button("cmdCancel")->BorderStyle(), 1);
    // Hovering near the window's bottom-left corner, away from any button, clears the last
    // highlight.
    ShellTestSupport::HoverOver(selector.get(), QPoint(2, selector->height() - 2));
    EXPECT_EQ(Button("cmdCancel")->BorderStyle(), 0);
    selector->hide();
}

TEST_F(SelectorTest, TakesTheCurrentSkin)
{
    // The colours of the default skin are read from the selector that SetUp made.
    EXPECT_EQ(selector->BackColor(), 0x000000u);
    EXPECT_EQ(List()->BackColor(), 0x606060u);
    MGlobal::SetSkin(MGlobal::FantasySkin);
    // A new FSelector is built after the skin switch, so this check covers the colours applied
    // when a selector is built.
    FSelector fantasy;
    EXPECT_EQ(fantasy.BackColor(), 0xB3D1DBu);
    EXPECT_EQ(fantasy.ControlAs<CListBox>(QStringLiteral("lstItems"))->BackColor(), 0xE5FAFAu);
}

} // namespace
