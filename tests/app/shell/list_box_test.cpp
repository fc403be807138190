/*
 * Checks the plain list box control as a window's layout creates it: adding, inserting, reading
 * and removing lines by index, case-insensitive sorting, the number carried by each line, Click
 * and DblClick signals, the look it passes to its hosted list, property persistence and skin
 * styling. Each test places the control on a host window through the registered class factory,
 * then drives it by its own methods or by real mouse events. Errors the control raises are read as
 * VbError numbers: 5 for a bad insert or remove index, 380 for a bad selection and 381 for a bad
 * item-data index.
 */
#include "CGenUnit.h"
#include "CUnitList.h"
#include "ListNames.h"
#include "ShellTestSupport.h"
#include "core/VkCClassFactory.h"
#include "core/VkCPropertyBag.h"
#include "core/VkHostWindow.h"
#include "lists/VkCListBox.h"
#include "platform/VbError.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CListBox.h"
#include "shell/MPlainControls.h"

#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives the number of the VbError that call raises, or 0 when it returns normally.
int RaisedNumber(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vb::VbError& error) {
        return error.number();
    }
    return 0;
}

// Reads every line in index order, so a test can compare the whole contents in one expectation.
QStringList Lines(const CListBox& list)
{
    QStringList lines;
    for (int i = 0; i < list.ListCount(); ++i)
        lines << list.List(i);
    return lines;
}

// A window with one plain list box, made from a layout entry.
class ListBoxControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration lets AddControl create a control from the class name "CListBox".
        MPlainControls::Register();
        window.resize(300, 200);
    }
    CListBox* Place(const QJsonObject& properties = {}) { return PlaceOn(window, properties); }
    static CListBox* PlaceOn(VkHostWindow& host, const QJsonObject& properties = {})
    {
        // Properties in the JSON entry act as the layout's values, for example Sorted set to true.
        const VkCPropertyBag bag = VkCPropertyBag::FromJson(properties);
        // The cast gives null if the factory made anything other than a CListBox, which the tests
        // assert against.
        return qobject_cast<CListBox*>(host.AddControl(QStringLiteral("CListBox"), QStringLiteral("lstItems"), -1,
                                                       nullptr, 120, 120, 3000, 1500, &bag));
    }

    VkHostWindow window;
};

TEST_F(ListBoxControlTest, LinesAreAddedInsertedReadAndRemovedByIndex)
{
    CListBox* list = Place();
    ASSERT_NE(list, nullptr);
    list->AddItem(QStringLiteral("b"));
    // Index 0 puts "a" before "b"; "c" then goes at the end, so NewIndex reads 2.
    list->AddItem(QStringLiteral("a"), 0);
    list->AddItem(QStringLiteral("c"));
    EXPECT_EQ(Lines(*list), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(list->NewIndex(), 2);
    // Reading past either end yields an empty string rather than an error.
    EXPECT_EQ(list->List(3), QString());
    EXPECT_EQ(list->List(-1), QString());

    // Index 5 is beyond the three lines, so the insert raises 5; RemoveItem(3) does the same, and
    // the count stays 3.
    EXPECT_EQ(RaisedNumber([&] { list->AddItem(QStringLiteral("x"), 5); }), 5);
    EXPECT_EQ(RaisedNumber([&] { list->RemoveItem(3); }), 5);
    EXPECT_EQ(list->ListCount(), 3);

    list->RemoveItem(0);
    EXPECT_EQ(Lines(*list), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    // Removing a line sets NewIndex back to -1.
    EXPECT_EQ(list->NewIndex(), -1);
    list->Clear();
    EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(ListBoxControlTest, ASortedListKeepsAlphabeticalOrderWithoutRegardToCase)
{
    CListBox* list = Place({{QStringLiteral("Sorted"), true}});
    ASSERT_TRUE(list->Sorted());
    for (const char* name : {"walker", "Captain", "trooper", "Alpha", "captain"})
        list->AddItem(QString::fromLatin1(name));
    // Equal names keep the order they came in.
    EXPECT_EQ(Lines(*list), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Captain"),
                                         QStringLiteral("captain"), QStringLiteral("trooper"),
                                         QStringLiteral("walker")}));
    // The last name added, "captain", lands at 2, right after the "Captain" it equals without
    // regard to case.
    EXPECT_EQ(list->NewIndex(), 2);
    list->AddItem(QStringLiteral("zulu"));
    EXPECT_EQ(list->NewIndex(), 5);
    list->AddItem(QStringLiteral("ALPHA"));
    // ALPHA equals Alpha, so it goes after it at 1 rather than before it.
    EXPECT_EQ(list->NewIndex(), 1) << "after the equal line";
    // An index given still places the line there.
    list->AddItem(QStringLiteral("zulu"), 0);
    EXPECT_EQ(list->List(0), QStringLiteral("zulu"));
    EXPECT_EQ(list->NewIndex(), 0);
}

// The names of an army list, added in any order, come out in the list's own
// order (digits, punctuation and accented letters included), so a list box
// filled from the list shows it as it is.
TEST_F(ListBoxControlTest, ASortedListKeepsTheArmyListsOrder)
{
    CUnitList units;
    // An indexed unit list keeps its names in its own order; Add returns a positive value for each
    // entry it accepts.
    units.SetIndexed(true);
    const QStringList names{QStringLiteral("Zulu"),      QStringLiteral("_Guard"),   QStringLiteral("[Elite]"),
                            QStringLiteral("Älg Rider"), QStringLiteral("Unit 10"),  QStringLiteral("unit 9"),
                            QStringLiteral("Échelon"),   QStringLiteral("a-team"),   QStringLiteral("A Team"),
                            QStringLiteral("éclair"),    QStringLiteral("Walker")};
    for (const QString& name : names) {
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::BasicUnit);
        entry->SetName(name);
        ASSERT_GT(units.Add(entry), 0) << name.toStdString();
    }
    CListBox* list = Place({{QStringLiteral("Sorted"), true}});
    for (const QString& name : names)
        list->AddItem(name);
    // Names fed to the list box in the same scrambled order must come out exactly as the unit list
    // orders them.
    EXPECT_EQ(Lines(*list), namesOf(units));
}

// Each line's number goes with the line wherever lines come and go before
// it, in a sorted list box too, and goes with it; lines of equal or empty
// text keep theirs apart.
TEST_F(ListBoxControlTest, ItemDataGoesWithItsLine)
{
    // Runs once unsorted and once sorted, each on a fresh host, so the two runs share no lines.
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted);
        VkHostWindow host;
        CListBox* list = PlaceOn(host, {{QStringLiteral("Sorted"), sorted}});
        ASSERT_NE(list, nullptr);
        const auto add = [&](const char* text, qint32 data) {
            list->AddItem(QString::fromLatin1(text));
            EXPECT_EQ(list->ItemData(list->NewIndex()), 0) << "a new line carries 0";
            list->SetItemData(list->NewIndex(), data);
        };
        add("walker", 1);
        add("", 2);
        add("Alpha", 3);
        add("", 4);
        add("alpha", 5);
        // Each line's text with its number.
        const auto lines = [&] {
            QStringList shown;
            for (int i = 0; i < list->ListCount(); ++i)
                shown << list->List(i) + u'=' + QString::number(list->ItemData(i));
            return shown;
        };
        if (sorted)
            EXPECT_EQ(lines(), (QStringList{"=2", "=4", "Alpha=3", "alpha=5", "walker=1"}));
        else
            EXPECT_EQ(lines(), (QStringList{"walker=1", "=2", "Alpha=3", "=4", "alpha=5"}));

        list->AddItem(QStringLiteral("first"), 0);
        EXPECT_EQ(list->ItemData(0), 0);
        list->SetItemData(0, -7);
        // Index 2 removes "=4" in the sorted list (first, =2, =4, ...) but "=2" in the unsorted
        // one (first, walker, =2, ...), showing the numbers leave with their own lines.
        list->RemoveItem(2);
        if (sorted)
            EXPECT_EQ(lines(), (QStringList{"first=-7", "=2", "Alpha=3", "alpha=5", "walker=1"}));
        else
            EXPECT_EQ(lines(), (QStringList{"first=-7", "walker=1", "Alpha=3", "=4", "alpha=5"}));

        // With five lines, -1, 5 and 6 are all out of range for reading and writing item data
        // alike.
        for (const int index : {-1, 5, 6}) {
            EXPECT_EQ(RaisedNumber([&] { list->ItemData(index); }), 381) << index;
            EXPECT_EQ(RaisedNumber([&] { list->SetItemData(index, 9); }), 381) << index;
        }
        // Index 7 is refused with 5 and adds no line, so ItemData(5) is still out of range.
        EXPECT_EQ(RaisedNumber([&] { list->AddItem(QStringLiteral("x"), 7); }), 5);
        EXPECT_EQ(list->ListCount(), 5) << "a refused line carries nothing either";
        EXPECT_EQ(RaisedNumber([&] { list->ItemData(5); }), 381);

        list->Clear();
        EXPECT_EQ(RaisedNumber([&] { list->ItemData(0); }), 381);
        list->AddItem(QStringLiteral("again"));
        EXPECT_EQ(list->ItemData(0), 0) << "Clear leaves no number behind";
    }
}

TEST_F(ListBoxControlTest, ClickComesForEveryChangeOfTheSelectedLine)
{
    CListBox* list = Place();
    for (const char* name : {"one", "two", "three"})
        list->AddItem(QString::fromLatin1(name));
    // The spy counts Click only from here on, so filling the list above is not counted.
    QSignalSpy clicks(list, &VkControl::Click);

    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->Text(), QString());
    list->SetListIndex(1);
    EXPECT_EQ(list->Text(), QStringLiteral("two"));
    list->SetListIndex(1);
    list->SetListIndex(-1);
    EXPECT_EQ(list->Text(), QString());
    // Two changes (to 1, then to -1) give two clicks; setting 1 again gives none.
    EXPECT_EQ(clicks.count(), 2) << "a change each, none for the same line";

    // Three lines make 3 out of range: error 380, and the selection stays -1.
    EXPECT_EQ(RaisedNumber([&] { list->SetListIndex(3); }), 380);
    EXPECT_EQ(list->ListIndex(), -1);

    list->SetListIndex(2);
    clicks.clear();
    list->RemoveItem(2);
    list->Clear();
    // The selected line is removed first and then the rest; neither emits Click, and the selection
    // ends at -1.
    EXPECT_EQ(clicks.count(), 0) << "removing lines notifies nothing";
    EXPECT_EQ(list->ListIndex(), -1);
}

TEST_F(ListBoxControlTest, TheUsersClicksAndDoubleClicksAreTheControls)
{
    CListBox* list = Place();
    list->AddItem(QStringLiteral("one"));
    list->AddItem(QStringLiteral("two"));
    // The window must be shown so real mouse events reach the viewport.
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(&window));
    QSignalSpy clicks(list, &VkControl::Click);
    QSignalSpy doubles(list, &VkControl::DblClick);
    QWidget* rows = list->ListBox()->viewport();
    const int rowHeight = list->ListBox()->ItemHeight();

    // Half a row below the first row's height is the middle of the second row, which selects
    // "two".
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(10, rowHeight + rowHeight / 2));
    EXPECT_EQ(list->Text(), QStringLiteral("two"));
    EXPECT_EQ(clicks.count(), 1);

    // Below the lines too.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, rows->mapTo(&window, QPoint(10, rows->height() - 3)));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(list->Text(), QStringLiteral("two"));
}

TEST_F(ListBoxControlTest, LookIsTheHostedListsAndPersists)
{
    CListBox* list = Place();
    list->SetBackColor(0x606060);
    list->SetForeColor(0xFFB0B0);
    list->SetAppearance(0);
    // An Appearance outside the accepted values leaves the earlier 0 in place.
    list->SetAppearance(7); // ignored
    list->SetBorderStyle(0);
    list->Font()->SetSize(12);
    EXPECT_EQ(list->ListBox()->BackColor(), 0x606060u);
    EXPECT_EQ(list->ListBox()->ForeColor(), 0xFFB0B0u);
    EXPECT_EQ(list->ListBox()->Appearance(), 0);
    EXPECT_EQ(list->ListBox()->BorderStyle(), 0);
    EXPECT_EQ(list->ListBox()->Font().pointSizeF(), 12.0);
    // The hosted list box takes the whole control rectangle.
    EXPECT_EQ(list->ListBox()->geometry(), list->rect()) << "the list fills the control";

    VkCPropertyBag bag;
    // Writing to a bag and reading into a fresh control must bring back every changed look
    // setting.
    list->WriteProperties(bag);
    CListBox copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.BackColor(), 0x606060u);
    EXPECT_EQ(copy.ForeColor(), 0xFFB0B0u);
    EXPECT_EQ(copy.Appearance(), 0);
    EXPECT_EQ(copy.BorderStyle(), 0);
    EXPECT_EQ(copy.Font()->Size(), 12);

    VkCPropertyBag defaults;
    CListBox fresh;
    fresh.WriteProperties(defaults);
    // A control left at its defaults writes nothing, so only changed values are stored.
    EXPECT_TRUE(defaults.IsEmpty());
}

TEST_F(ListBoxControlTest, SkinsStyleItAsAList)
{
    CListBox* list = Place();
    struct Case {
        qint32 skin;
        const char* font;
        quint32 back;
        quint32 fore;
    };
    for (const Case c : {Case{CIVGuiHandler::SciFi, "MS Sans Serif", 0x606060, 0xFFB0B0},
                         Case{CIVGuiHandler::Fantasy, "Calligraphic", 0xE5FAFA, 0x000070}}) {
        SCOPED_TRACE(c.skin);
        // Appearance 1 and bold are set again before each skin so each skin is seen to reset them.
        list->SetAppearance(1);
        list->Font()->SetBold(true);
        CIVGuiHandler handler;
        // Applying a skin to the window restyles the list: flat appearance, the skin's font at
        // size 12 not bold, and its own back and fore colours.
        handler.SetSkin(&window, c.skin);
        EXPECT_EQ(list->Appearance(), 0);
        EXPECT_EQ(list->Font()->Name(), QString::fromLatin1(c.font));
        EXPECT_EQ(list->Font()->Size(), 12);
        EXPECT_FALSE(list->Font()->Bold());
        EXPECT_EQ(list->BackColor(), c.back);
        EXPECT_EQ(list->ForeColor(), c.fore);
    }
}

} // namespace
