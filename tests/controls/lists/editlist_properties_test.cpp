/*
 * Checks the edit list's property setters, the placement of its columns, its colours, font, mouse
 * and keys. The setter table gives each case a write, the "=Property" notifications expected in
 * order, and a predicate on the state that follows. An EditListLog attached to the list records
 * what it raises. Further suites place the item column, the tag column and the border mask in
 * twips for each border style and tag position, and derive each column's horizontal extent from
 * the scroll factor. The remaining tests follow the disabled colour, the shared font, clicks on
 * either column and keys. gtest builds a new fixture for every case.
 */
#include "EditListFixture.h"

#include "core/CErrorRecorder.h"
#include "core/MColorUtils.h"
#include "core/MTwips.h"

#include <functional>

// The edit list's setters, layout of the columns, colours, font and mouse.

namespace {

// One row of the setter table: write makes the calls, notified lists the notifications expected in
// order (kNone when the value is refused), and holds is checked on the list afterwards.
struct SetterCase {
    const char* name;
    std::function<void(VkEditList*)> write;
    QStringList notified; // what the write notifies, in order
    std::function<bool(const VkEditList*)> holds;
};

class EditListSetters : public EditListTest, public ::testing::WithParamInterface<SetterCase> {};

// The log is attached just before the write, so it holds only what the write raises and nothing
// from the fixture's own setup.
TEST_P(EditListSetters, AcceptOrIgnoreAndNotify)
{
    EditListLog log(list);
    GetParam().write(list);
    EXPECT_EQ(log.log, GetParam().notified);
    EXPECT_TRUE(GetParam().holds(list));
}

// Expected log of a refused write: the value is dropped and nothing is notified.
const QStringList kNone;

// The cases show that refused values keep the former value and notify nothing. A tag width of 0 or
// -5 keeps 500, and out-of-range enumerations stay where they were. RowHeight is the exception: it
// notifies even when 0 or 300 is refused and the height stays 13. Each case's name becomes the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditListSetters,
    ::testing::Values(
        SetterCase{"TagColumnWidthZero", [](auto* l) { l->SetTagColumnWidth(0); }, kNone,
                   [](auto* l) { return l->TagColumnWidth() == 500; }},
        SetterCase{"TagColumnWidthNegative", [](auto* l) { l->SetTagColumnWidth(-5); }, kNone,
                   [](auto* l) { return l->TagColumnWidth() == 500; }},
        SetterCase{"TagColumnWidth", [](auto* l) { l->SetTagColumnWidth(812.5f); }, {"=TagColumnWidth"},
                   [](auto* l) { return l->TagColumnWidth() == 812.5f; }},
        SetterCase{"HorizontalScrollBarNegative", [](auto* l) { l->SetHorizontalScrollBar(-1); }, kNone,
                   [](auto* l) { return l->HorizontalScrollBar() == 0; }},
        SetterCase{"HorizontalScrollBar", [](auto* l) { l->SetHorizontalScrollBar(3); }, {"=HorizontalScrollBar"},
                   [](auto* l) { return l->HorizontalScrollBar() == 3; }},
        SetterCase{"TagColumnPositionTwo", [](auto* l) { l->SetTagColumnPosition(2); }, kNone,
                   [](auto* l) { return l->TagColumnPosition() == vktTagPosLeft; }},
        SetterCase{"TagColumnPosition", [](auto* l) { l->SetTagColumnPosition(1); }, {"=TagColumnPosition"},
                   [](auto* l) { return l->TagColumnPosition() == vktTagPosRight; }},
        SetterCase{"SortOrderThree", [](auto* l) { l->SetSortOrder(3); }, kNone,
                   [](auto* l) { return l->SortOrder() == vktSortNone; }},
        SetterCase{"SortOrder", [](auto* l) { l->SetSortOrder(2); }, {"=SortOrder"},
                   [](auto* l) { return l->SortOrder() == vktSortZtoA; }},
        SetterCase{"AppearanceTwo", [](auto* l) { l->SetAppearance(2); }, kNone,
                   [](auto* l) { return l->Appearance() == vktApFlat; }},
        SetterCase{"Appearance", [](auto* l) { l->SetAppearance(1); }, {"=Appearance"},
                   [](auto* l) { return l->ItemsColumn()->Appearance() == 1 && l->TagsColumn()->Appearance() == 1; }},
        SetterCase{"BorderStyleTwo", [](auto* l) { l->SetBorderStyle(2); }, kNone,
                   [](auto* l) { return l->BorderStyle() == vktBSSolid; }},
        SetterCase{"NoBorderIsFlat",
                   [](auto* l) {
                       // Appearance 1 comes first, so the check proves that BorderStyle 0 sets
                       // both columns back to appearance 0 on its own, even after Appearance was
                       // just set to 1.
                       l->SetAppearance(1);
                       l->SetBorderStyle(0);
                   },
                   {"=Appearance", "=BorderStyle"},
                   [](auto* l) { return l->ItemsColumn()->Appearance() == 0 && l->TagsColumn()->Appearance() == 0; }},
        SetterCase{"ItemMaxLengthNegative", [](auto* l) { l->SetItemMaxLength(-1); }, kNone,
                   [](auto* l) { return l->ItemMaxLength() == 0; }},
        SetterCase{"ItemMaxLengthBeyondTheEditor", [](auto* l) { l->SetItemMaxLength(40000); }, {"=ItemMaxLength"},
                   [](auto* l) { return l->ItemMaxLength() == 40000; }},
        SetterCase{"TagForceTextCaseThree", [](auto* l) { l->SetTagForceTextCase(3); }, kNone,
                   [](auto* l) { return l->TagForceTextCase() == 0; }},
        SetterCase{"ItemDataTypeSix", [](auto* l) { l->SetItemDataType(6); }, kNone,
                   [](auto* l) { return l->ItemDataType() == 0; }},
        SetterCase{"TagDataType", [](auto* l) { l->SetTagDataType(vktTDDateHour); }, {"=TagDataType"},
                   [](auto* l) { return l->TagDataType() == vktTDDateHour; }},
        SetterCase{"TagDateSepAnyText", [](auto* l) { l->SetTagDateSep(QStringLiteral("--")); }, {"=TagDateSep"},
                   [](auto* l) { return l->TagDateSep() == QStringLiteral("--"); }},
        SetterCase{"RowHeightZeroStillNotifies", [](auto* l) { l->SetRowHeight(0); }, {"=RowHeight"},
                   [](auto* l) { return l->RowHeight() == 13; }},
        SetterCase{"RowHeightRefusedStillNotifies", [](auto* l) { l->SetRowHeight(300); }, {"=RowHeight"},
                   [](auto* l) { return l->RowHeight() == 13; }},
        SetterCase{"RowHeightBothColumns", [](auto* l) { l->SetRowHeight(21); }, {"=RowHeight"},
                   [](auto* l) { return l->RowHeight() == 21 && l->TagsColumn()->ItemHeight() == 21; }},
        SetterCase{"DesignModeLocks",
                   [](auto* l) {
                       // Unlocking first gives design mode something to undo. Entering design mode
                       // leaves Locked true, yet the log shows no second "=Locked".
                       l->SetLocked(false);
                       l->SetDesignMode(true);
                   },
                   {"=Locked", "=DesignMode"}, [](auto* l) { return l->Locked(); }},
        SetterCase{"LockedStaysTrueInDesignMode",
                   [](auto* l) {
                       // In design mode, SetLocked(false) still notifies but Locked stays true.
                       // Leaving design mode afterwards does not unlock the list either.
                       l->SetDesignMode(true);
                       l->SetLocked(false);
                       l->SetDesignMode(false);
                   },
                   {"=DesignMode", "=Locked", "=DesignMode"}, [](auto* l) { return l->Locked(); }},
        SetterCase{"ShowTags", [](auto* l) { l->SetShowTags(true); }, {"=ShowTags"},
                   [](auto* l) { return !l->TagsColumn()->isHidden(); }},
        SetterCase{"Colours",
                   [](auto* l) {
                       // Back and fore colours go to the item column, and the Tag colours go to
                       // the tag column; each is checked on its own column.
                       l->SetBackColor(0x112233);
                       l->SetForeColor(0x445566);
                       l->SetTagBackColor(0x778899);
                       l->SetTagForeColor(0xAABBCC);
                   },
                   {"=BackColor", "=ForeColor", "=TagBackColor", "=TagForeColor"},
                   [](auto* l) {
                       return l->ItemsColumn()->BackColor() == 0x112233 && l->ItemsColumn()->ForeColor() == 0x445566
                              && l->TagsColumn()->BackColor() == 0x778899
                              && l->TagsColumn()->ForeColor() == 0xAABBCC;
                   }},
        SetterCase{"ControlGroupAndEditTags",
                   [](auto* l) {
                       l->SetControlGroup(QStringLiteral("g"));
                       l->SetEditTags(true);
                   },
                   {"=ControlGroup", "=EditTags"}, [](auto* l) { return l->EditTags(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Once BackColor has been set on the list, a new window BackColor leaves the list's colour as it
// was and raises no AmbientBackColor notification.
TEST_F(EditListTest, BackColorHasNoAmbientRule)
{
    EditListLog log(list);
    list->SetBackColor(0x00FF00);
    window.SetBackColor(0x0000FF);
    EXPECT_EQ(list->BackColor(), 0x00FF00u);
    EXPECT_FALSE(log.log.contains(QStringLiteral("=AmbientBackColor")));
}

// ---- Layout of the columns --------------------------------------------------------

struct LayoutCase {
    // items, tags and mask are placements in twips. tags and mask are left empty in the cases with
    // hidden tags, since they are not checked there.
    const char* name;
    qint32 borderStyle;
    bool showTags;
    qint32 tagPosition;
    QRectF items;
    QRectF tags; // when shown
    QRectF mask; // when shown
    bool maskVisible;
};

class EditListLayout : public EditListTest, public ::testing::WithParamInterface<LayoutCase> {};

// 3000 x 1005 twips, tag column 500 twips, one pixel is 15 twips.
TEST_P(EditListLayout, ColumnsAndMaskInTwips)
{
    // The settings are applied in this order for every case, and ShowTags comes last.
    const LayoutCase& c = GetParam();
    list->SetBorderStyle(c.borderStyle);
    list->SetTagColumnPosition(c.tagPosition);
    list->SetShowTags(c.showTags);
    EXPECT_EQ(list->ItemsPlacement(), c.items);
    // The twip placement must match the item widget's pixel geometry at 15 twips a pixel. For
    // example, {-15, -15, 3030, 1035} becomes (-1, -1, 202, 69).
    const QRect pixels(MTwips::ToPixels(c.items.left()), MTwips::ToPixels(c.items.top()),
                       MTwips::ToPixels(c.items.width()), MTwips::ToPixels(c.items.height()));
    EXPECT_EQ(list->ItemsColumn()->geometry(), pixels);
    EXPECT_EQ(list->TagsColumn()->isHidden(), !c.showTags);
    EXPECT_EQ(list->BorderMask()->isHidden(), !c.maskVisible);
    // With the tags hidden, only the item column and the hidden mask are checked.
    if (!c.showTags)
        return;
    EXPECT_EQ(list->TagsPlacement(), c.tags);
    EXPECT_EQ(list->MaskPlacement(), c.mask);
    // Only the front list's scroll bar shows; the mask lies over both.
    const QObjectList order = list->children();
    // With the tags on the left, the tag column spans the whole width from 0 behind the item
    // column, which lies on top from 500. With the tags on the right, the item column spans the
    // width and the tag column lies on top at 2500.
    const QObject* front = c.tagPosition == vktTagPosLeft ? list->ItemsColumn() : list->TagsColumn();
    const QObject* back = c.tagPosition == vktTagPosLeft ? list->TagsColumn() : list->ItemsColumn();
    // A later position among the children means the widget is stacked above, so the front column
    // must come after the back one, and the mask after both.
    EXPECT_GT(order.indexOf(front), order.indexOf(back));
    EXPECT_GT(order.indexOf(list->BorderMask()), order.indexOf(front));
    const VkCListBox* frontList = static_cast<const VkCListBox*>(front);
    // The mask is painted in the front column's back colour.
    EXPECT_EQ(list->BorderMask()->palette().color(QPalette::Window), MColorUtils::ToQColor(frontList->BackColor()));
}

// Worked example, NoBorderTagsLeft: without a border, each column grows by one pixel (15 twips) on
// every side. The items start at 500 - 15 = 485 and reach 3000 + 15, a width of 2530, and their
// height is 1005 + 30 = 1035. The mask is a 15-twip strip at 485, over the join of the columns,
// and it shows only without a border. With a solid border, the mask has zero width and stays
// hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditListLayout,
    ::testing::Values(
        LayoutCase{"SolidNoTags", vktBSSolid, false, vktTagPosLeft, {0, 0, 3000, 1005}, {}, {}, false},
        LayoutCase{"NoBorderNoTags", vktBSNone, false, vktTagPosLeft, {-15, -15, 3030, 1035}, {}, {}, false},
        LayoutCase{"SolidTagsLeft", vktBSSolid, true, vktTagPosLeft, {500, 0, 2500, 1005}, {0, 0, 3000, 1005},
                   {500, 0, 0, 1005}, false},
        LayoutCase{"NoBorderTagsLeft", vktBSNone, true, vktTagPosLeft, {485, -15, 2530, 1035},
                   {-15, -15, 3000, 1035}, {485, 0, 15, 1005}, true},
        LayoutCase{"SolidTagsRight", vktBSSolid, true, vktTagPosRight, {0, 0, 3000, 1005}, {2500, 0, 500, 1005},
                   {2500, 0, 0, 1005}, false},
        LayoutCase{"NoBorderTagsRight", vktBSNone, true, vktTagPosRight, {-15, -15, 3000, 1035},
                   {2485, -15, 530, 1035}, {2485, 0, 15, 1005}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Expected HorizontalExtent of each column, in pixels, after the given factor.
struct ExtentCase {
    qint32 factor;
    bool showTags;
    int items; // pixels
    int tags;
};

class EditListExtent : public EditListTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(EditListExtent, HorizontalScrollingIsTheColumnWidthTimesTheFactor)
{
    // ShowTags comes before the factor so that the item column's width (3000 or 2500 twips) is
    // settled when the extent is derived.
    list->SetShowTags(GetParam().showTags);
    list->SetHorizontalScrollBar(GetParam().factor);
    EXPECT_EQ(list->ItemsColumn()->HorizontalExtent(), GetParam().items);
    EXPECT_EQ(list->TagsColumn()->HorizontalExtent(), GetParam().tags);
}

// Factors 0 and 1 leave an extent of 1. Factor 3 with tags gives 2500 * 3 / 15 = 500 and 3000 * 3
// / 15 = 600. With factor 800000, 2500 * 800000 = 2,000,000,000 still fits in a signed 32-bit
// value and gives 133333333, but 3000 * 800000 = 2,400,000,000 does not, so the tag column keeps
// 1.
INSTANTIATE_TEST_SUITE_P(Factors, EditListExtent,
                         ::testing::Values(ExtentCase{0, false, 1, 1}, ExtentCase{1, true, 1, 1},
                                           ExtentCase{2, false, 400, 0},   // 3000 * 2 / 15; tags never placed
                                           ExtentCase{2, true, 333, 400},  // 2500 * 2 / 15, 3000 * 2 / 15
                                           ExtentCase{3, true, 500, 600},
                                           // A width beyond 32 bits skips its column's step.
                                           ExtentCase{800000, true, 133333333, 1},
                                           ExtentCase{2147483647, true, 1, 1}));

// While disabled, both columns and the mask show 0x8000000B and TagBackColor reads it too, but
// BackColor keeps its own value. Enabling again restores the tag colour, and the mask takes
// BackColor from the item column, the front one with the tags on the left. Only "=Enabled" is
// notified.
TEST_F(EditListTest, ADisabledListShowsTheDisabledColourEverywhere)
{
    // No border and shown tags make the mask visible, so its colour can be checked.
    list->SetBorderStyle(vktBSNone);
    list->SetShowTags(true);
    list->SetBackColor(0x101010);
    list->SetTagBackColor(0x202020);
    EditListLog log(list);
    list->SetEnabled(false);
    EXPECT_EQ(log.log, QStringList{QStringLiteral("=Enabled")});
    EXPECT_FALSE(list->ItemsColumn()->isEnabled());
    EXPECT_EQ(list->ItemsColumn()->BackColor(), 0x8000000Bu);
    EXPECT_EQ(list->TagsColumn()->BackColor(), 0x8000000Bu);
    EXPECT_EQ(list->BorderMask()->palette().color(QPalette::Window), MColorUtils::ToQColor(0x8000000B));
    EXPECT_EQ(list->TagBackColor(), 0x8000000Bu);
    EXPECT_EQ(list->BackColor(), 0x101010u);
    list->SetEnabled(true);
    EXPECT_EQ(list->TagBackColor(), 0x202020u);
    EXPECT_EQ(list->BorderMask()->palette().color(QPalette::Window), MColorUtils::ToQColor(0x101010));
}

// ---- Font -------------------------------------------------------------------------

TEST_F(EditListTest, AFontGoesToBothColumnsAndResetsTheRowHeight)
{
    // A row height is set before the font, to show that SetFont replaces it with the font's line
    // height.
    list->SetRowHeight(30);
    auto font = VkCFont::Create();
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(12);
    EditListLog log(list);
    list->SetFont(font);
    EXPECT_EQ(log.log, QStringList{QStringLiteral("=Font")});
    EXPECT_EQ(list->RowHeight(), 19); // the 12-point line
    EXPECT_EQ(list->TagsColumn()->ItemHeight(), 19);
    EXPECT_EQ(list->TagsColumn()->Font().family(), QStringLiteral("Arial"));
    font->SetSize(20); // a copy was taken
    EXPECT_DOUBLE_EQ(list->Font()->Size(), 12);
    list->SetRowHeight(16); // set later, it wins
    EXPECT_EQ(list->TagsColumn()->ItemHeight(), 16);
    // Changed in place: both columns take it again.
    list->Font()->SetSize(8.25);
    // Changing the size of the list's own font in place reapplies it to both columns, so the
    // 8.25-point line, 13 pixels, replaces the 16 set just before.
    EXPECT_EQ(list->RowHeight(), 13);
    EXPECT_EQ(list->TagsColumn()->ItemHeight(), 13);
    EXPECT_DOUBLE_EQ(list->TagsColumn()->Font().pointSizeF(), 8.25);
}

TEST_F(EditListTest, NoFontIsReportedAndChangesNothing)
{
    // The recorder collects the reports made while it exists. A null font gives exactly one, and
    // the list keeps the font it had.
    CErrorRecorder errors;
    list->SetFont(nullptr);
    ASSERT_EQ(errors.reports().size(), 1);
    EXPECT_EQ(errors.reports().at(0).procedure, QStringLiteral("Font (SET)"));
    EXPECT_EQ(errors.reports().at(0).text, QStringLiteral("New_Font is nothing"));
    EXPECT_NE(list->Font(), nullptr);
}

// ---- Mouse ------------------------------------------------------------------------

TEST_F(EditListTest, MouseOnAColumnAlignsTheOtherAndShiftsX)
{
    Fill(6);
    // The MouseDown handler checks that both columns already show the same row when the event
    // arrives, so the other column is aligned before MouseDown is raised.
    list->SetShowTags(true); // tags on the left, items from 500 twips
    list->SetToolTipText(QStringLiteral("units"));
    Show();
    QList<float> xs;
    QObject context;
    QObject::connect(list, &VkControl::MouseDown, &context, [&](VkMouseArgs& args) {
        xs << args.X;
        EXPECT_EQ(list->TagsColumn()->ListIndex(), list->ItemsColumn()->ListIndex());
    });
    EditListLog log(list);
    // Rows are 13 pixels high, so y = 2 * 13 + 6 hits the middle of row 2. The 10 pixels of x are
    // reported as 10 * 15 = 150 twips plus the column's left edge: 500 for the items and 0 for the
    // tags.
    QTest::mouseClick(Items()->viewport(), Qt::LeftButton, {}, QPoint(10, 2 * 13 + 6));
    QTest::mouseClick(Tags()->viewport(), Qt::LeftButton, {}, QPoint(10, 4 * 13 + 6));
    EXPECT_EQ(xs, (QList<float>{500 + 150, 0 + 150}));
    // The last click, on row 4 of the tag column, sets the list's selection.
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(log.Events(), (QStringList{"MouseDown", "MouseUp", "Click", "MouseDown", "MouseUp", "Click"}));
    // A plain move over the tag column shows that it carries the list's ToolTipText as well.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), Tags()->viewport()->mapToGlobal(QPointF(12, 12)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Tags()->viewport(), &move);
    EXPECT_EQ(Tags()->toolTip(), QStringLiteral("units"));
}

TEST_F(EditListTest, InDesignModeAClickSelectsNothingAndRaisesOneClick)
{
    Fill(4);
    list->SetShowTags(true);
    // In design mode, neither click changes the selection in either column. Each click still
    // raises one Click, and no editor opens.
    list->SetDesignMode(true);
    Show();
    EditListLog log(list);
    ClickRow(Items(), 1);
    ClickRow(Tags(), 2);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->TagsColumn()->ListIndex(), -1);
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 2);
    EXPECT_FALSE(EditorOpen());
}

TEST_F(EditListTest, DoubleClickOnAColumnRaisesDblClick)
{
    Fill(3);
    Show();
    EditListLog log(list);
    // The double click goes through the window handle, so the second press arrives paired as a
    // double click, as the window system delivers it.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, Items()->viewport()->mapTo(&window, RowPoint(1)));
    EXPECT_EQ(log.Count(QStringLiteral("DblClick")), 1);
    EXPECT_EQ(list->ListIndex(), 1);
}

// ---- Keys -------------------------------------------------------------------------

TEST_F(EditListTest, KeyDownComesFromTheItemColumnBeforeItsNavigation)
{
    Fill(6);
    list->SetShowTags(true);
    Show();
    list->SetListIndex(2);
    list->SetFocus();
    // seen starts at -2, a value no ListIndex takes, so the check fails if KeyDown never comes.
    int seen = -2;
    QObject context;
    QObject::connect(list, &VkControl::KeyDown, &context, [&](VkKeyArgs&) { seen = list->ListIndex(); });
    EditListLog log(list);
    QTest::keyClick(Items(), Qt::Key_Down);
    // The handler saw row 2, so KeyDown is raised before Down moves both columns to row 3.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(list->TagsColumn()->ListIndex(), 3);
    // The tag column reports no KeyDown, but KeyPress.
    Tags()->setFocus();
    QTest::keyClick(Tags(), Qt::Key_Up);
    QTest::keyClick(Tags(), 't'); // the tags' type-ahead
    // Down raises KeyDown with code 40 and a Click. Up on the tag column raises only a Click. 't'
    // raises KeyPress 116 and a Click. The list ends on row 3.
    EXPECT_EQ(log.Events(), (QStringList{"KeyDown 40", "Click", "Click", "KeyPress 116", "Click"}));
    EXPECT_EQ(list->ListIndex(), 3);
}

TEST_F(EditListTest, KeyAsciiZeroStopsTheTypeAhead)
{
    list->AddItem(QStringLiteral("alpha"));
    list->AddItem(QStringLiteral("beta"));
    Show();
    list->SetFocus();
    QObject context;
    // The handler zeroes only 'b': that key selects no row, while 'a' then selects "alpha" at row
    // 0.
    QObject::connect(list, &VkControl::KeyPress, &context, [](VkKeyPressArgs& args) {
        if (args.KeyAscii == 'b')
            args.KeyAscii = 0;
    });
    QTest::keyClick(Items(), 'b');
    EXPECT_EQ(list->ListIndex(), -1);
    QTest::keyClick(Items(), 'a');
    EXPECT_EQ(list->ListIndex(), 0);
}

} // namespace
