/*
 * Checks that an edit list survives both of its stored forms: the host window's JSON layout, built
 * on a property bag, and the archive string, whose fields MArchiveUtils splits and joins. Helpers
 * turn an archive into its list of fields and back, and render rows as item/tag pairs for
 * comparison. The layout tests cover a full round trip, reading a hand-written bag with no events
 * and no re-sorting, clamping of the row count, and which keys get written. The archive tests name
 * fields by zero-based index, with 27 and 28 holding the item and tag lists and 29 the selection.
 * Parsing stops with an error report at the first missing or short field, keeping the fields it
 * has already applied.
 */
#include "EditListFixture.h"

#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/VkCPropertyBag.h"

#include <QJsonArray>
#include <QJsonDocument>

// The edit list in the window's layout (property bag) and in its archive
// string.

namespace {

// Splits an archive string into its fields. Index 0 is the first field, so an index matches the
// field numbers used below.
QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

QString Join(const QStringList& fields)
{
    return MArchiveUtils::ArchiveJoinFields(fields);
}

// Renders each row as item/tag, so an empty tag shows as a trailing slash.
QStringList Rows(const VkEditList* list)
{
    QStringList rows;
    for (int row = 0; row < list->ListCount(); ++row)
        rows << list->ItemList(row) + u'/' + list->TagList(row);
    return rows;
}

// ---- Property bag -------------------------------------------------------------------

TEST_F(EditListTest, TheLayoutRoundTripKeepsEverySetting)
{
    list->SetShowTags(true);
    list->SetTagColumnPosition(vktTagPosRight);
    list->SetTagColumnWidth(750);
    list->SetBackColor(0x606060);
    list->SetForeColor(0xFFB0B0);
    list->SetTagBackColor(0x102030);
    list->SetTagForeColor(0x405060);
    list->SetLocked(false);
    list->SetEditTags(true);
    list->SetHorizontalScrollBar(2);
    list->SetControlGroup(QStringLiteral("grp"));
    list->SetItemDataType(vktTDInteger);
    list->SetItemMaxLength(4);
    list->SetTagDateSep(QStringLiteral("."));
    list->SetTagForceTextCase(vktTForceUpperCase);
    list->SetItemTextFormat(QStringLiteral("##"));
    list->SetSortOrder(vktSortZtoA);
    list->SetAppearance(vktAp3d);
    list->SetBorderStyle(vktBSNone);
    list->Font()->SetSize(12);
    list->SetRowHeight(17);
    Fill(9);
    // Row 4 is left with an empty tag, to check that it stays empty through the layout.
    list->SetTagList(4, QString());
    // A top row of 3 and a selection of 5 give the archive non-default values for the scroll and
    // selection fields.
    list->SetTopIndex(3);
    list->SetListIndex(5);

    // The layout goes through JSON text and is loaded into a separate window, so the copy shares
    // nothing with the original.
    const QByteArray saved = QJsonDocument(window.SaveLayout()).toJson();
    VkHostWindow copy;
    QString error;
    ASSERT_TRUE(copy.LoadLayoutJson(saved, &error)) << error.toStdString();
    auto* loaded = copy.ControlAs<VkEditList>(QStringLiteral("lstUnits"));
    ASSERT_NE(loaded, nullptr);
    // Everything but the selection, which the rows' reading comes after.
    EXPECT_EQ(loaded->ListIndex(), -1);
    QStringList expected = Fields(list->GetArchiveStr());
    // Field 29 holds the selection. The loaded list has none, so the expected fields take -1
    // there.
    expected[29] = QStringLiteral("-1");
    EXPECT_EQ(Fields(loaded->GetArchiveStr()), expected);
    // In the layout an empty tag stays empty; archive parsing, by contrast, numbers it.
    EXPECT_EQ(loaded->TagList(4), QString());
    EXPECT_EQ(loaded->RowHeight(), 17);
}

TEST_F(EditListTest, ReadingStoredSettingsRaisesNothingAndTakesThemAsStored)
{
    VkCPropertyBag bag;
    bag.WriteLong(QStringLiteral("ItemCount"), 3, 0);
    bag.WriteString(QStringLiteral("ItemList0"), QStringLiteral("c"), QString());
    bag.WriteString(QStringLiteral("TagList0"), QStringLiteral("z"), QString());
    bag.WriteString(QStringLiteral("ItemList1"), QStringLiteral("a"), QString());
    bag.WriteString(QStringLiteral("ItemList2"), QStringLiteral("b"), QString()); // no TagList1, TagList2
    bag.WriteLong(QStringLiteral("SortOrder"), vktSortAtoZ, 0);
    bag.WriteLong(QStringLiteral("ListIndex"), 1, 0);
    bag.WriteDouble(QStringLiteral("TagColumnWidth"), 0, 500);  // no range check here
    bag.WriteLong(QStringLiteral("TopIndex"), 1, 0);
    bag.WriteBool(QStringLiteral("DesignMode"), true, false);
    bag.WriteBool(QStringLiteral("Locked"), false, true);
    VkEditList fresh(&window);
    EditListLog log(&fresh);
    fresh.ReadProperties(bag);
    // Reading the bag raises no event at all, not even for the selection or the rows.
    EXPECT_TRUE(log.log.isEmpty());
    // Not sorted, empty tags not numbered, no selection.
    EXPECT_EQ(Rows(&fresh), (QStringList{"c/z", "a/", "b/"}));
    EXPECT_EQ(fresh.ListIndex(), -1);
    EXPECT_EQ(fresh.TagColumnWidth(), 0.0f);
    EXPECT_TRUE(fresh.DesignMode());
    // Locked, stored as false against a default of true, reads back as false.
    EXPECT_FALSE(fresh.Locked());
    EXPECT_EQ(fresh.SortOrder(), vktSortAtoZ);
}

TEST_F(EditListTest, AStoredRowCountBeyondTheListReadsWhatFits)
{
    VkCPropertyBag bag;
    bag.WriteLong(QStringLiteral("ItemCount"), 1000000, 0);
    VkEditList fresh(&window);
    fresh.ReadProperties(bag);
    // A count of a million is cut to VkCListBox::MaxRows rows, and a negative count reads no rows.
    EXPECT_EQ(fresh.ListCount(), VkCListBox::MaxRows);
    bag.WriteLong(QStringLiteral("ItemCount"), -4, 0);
    fresh.ReadProperties(bag);
    EXPECT_EQ(fresh.ListCount(), 0);
}

TEST_F(EditListTest, DefaultsAreNotStored)
{
    VkCPropertyBag bag;
    list->WriteProperties(bag);
    // The row height has no default to match; the selection's default is row 0.
    EXPECT_EQ(bag.Keys(), (QStringList{"ListIndex", "RowHeight"}));
}

// ---- Archive string -----------------------------------------------------------------

TEST_F(EditListTest, ArchiveOfANewListFieldByField)
{
    const QStringList fields = Fields(list->GetArchiveStr());
    // 38 fields, numbered 0 to 37; the expectation below skips field 0 and lists fields 1 to 37.
    ASSERT_EQ(fields.size(), 38);
    const QStringList expected = {
        "0", "1", "-2147483643", "-2147483640", "14737632", "-2147483640", "500", "0", "F", "0",  // 1-10
        "0", "0", R"("")", R"(".")", R"(":")", R"("/")", R"(" ")", "0",                          // 11-18
        "0", "0", R"("")", R"(".")", R"(":")", R"("/")", R"(" ")", "0",                          // 19-26
        "", "", "-1", "0", "T", "F", R"("MS Sans Serif"#8.25#F#F#F#F)", "F", R"("")", "0", "13"}; // 27-37
    EXPECT_EQ(fields.mid(1), expected);
}

class EditListArchive : public EditListTest {
protected:
    void SetUp() override
    {
        EditListTest::SetUp();
        // Three rows, c, a and b, with tags x, none and z; row 1's tag is then set empty
        // explicitly.
        list->AddItem(QStringLiteral("c"), std::nullopt, QStringLiteral("x"));
        list->AddItem(QStringLiteral("a"));
        list->AddItem(QStringLiteral("b"), std::nullopt, QStringLiteral("z"));
        list->SetTagList(1, QString());
        // The parse target is a second edit list placed beside the source in the same window.
        target = qobject_cast<VkEditList*>(window.AddControl(QStringLiteral("VkEditList"), QStringLiteral("lstCopy"),
                                                             -1, nullptr, 3300, 120, 3000, 1005));
        ASSERT_NE(target, nullptr);
    }
    VkEditList* target = nullptr;
};

TEST_F(EditListArchive, ThreeRowsTravelInOrderAndAnEmptyTagIsNumbered)
{
    const QStringList fields = Fields(list->GetArchiveStr());
    EXPECT_EQ(fields.at(27), QStringLiteral(R"("c"|"a"|"b")"));
    EXPECT_EQ(fields.at(28), QStringLiteral(R"("x"|""|"z")"));
    CErrorRecorder errors;
    EXPECT_TRUE(target->ParseArchiveStr(Join(fields)));
    EXPECT_TRUE(errors.reports().isEmpty());
    // Row 1's empty tag comes back as "1", its row number, and no error is recorded.
    EXPECT_EQ(Rows(target), (QStringList{"c/x", "a/1", "b/z"}));
}

TEST_F(EditListArchive, AnArchivedSortOrderSortsTheRows)
{
    QStringList fields = Fields(list->GetArchiveStr());
    // Field 36 is the sort order; a value of 1 makes the parse sort the rows ascending.
    fields[36] = QStringLiteral("1");
    ASSERT_TRUE(target->ParseArchiveStr(Join(fields)));
    // "a" comes first: its empty tag is numbered by where it went.
    EXPECT_EQ(Rows(target), (QStringList{"a/0", "b/z", "c/x"}));
}

TEST_F(EditListArchive, SelectionAndScrollPositionComeLast)
{
    Fill(10);
    list->SetTopIndex(4);
    list->SetListIndex(6);
    target->SetLocked(false);
    Show();
    EditListLog log(target);
    // Parsing applies the rows before the selection and scroll fields, so top row 4 and row 6 land
    // on the new rows and raise one Click.
    ASSERT_TRUE(target->ParseArchiveStr(list->GetArchiveStr()));
    EXPECT_EQ(target->TopIndex(), 4);
    EXPECT_EQ(target->ListIndex(), 6);
    // The tag column's selection follows the item column's.
    EXPECT_EQ(target->TagsColumn()->ListIndex(), 6);
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 1);
    EXPECT_FALSE(!target->EditBox()->isHidden()); // ListIndex never opens the editor
}

TEST_F(EditListArchive, ThirtySevenFieldsLeaveTheRowHeightAlone)
{
    list->SetRowHeight(20);
    list->SetShowTags(true);
    CErrorRecorder errors;
    // Dropping field 37, the row height, leaves the target at 13, while the other 37 fields apply
    // without error.
    EXPECT_TRUE(target->ParseArchiveStr(Join(Fields(list->GetArchiveStr()).mid(0, 37))));
    EXPECT_TRUE(errors.reports().isEmpty());
    EXPECT_TRUE(target->ShowTags());
    EXPECT_EQ(target->RowHeight(), 13);
    EXPECT_EQ(target->ListCount(), 3);
}

TEST_F(EditListArchive, TenFieldsApplyTheFirstTenAndLeaveTheRows)
{
    list->SetShowTags(true);             // field 9
    list->SetHorizontalScrollBar(2);     // field 10
    target->AddItem(QStringLiteral("kept"));
    CErrorRecorder errors;
    // Fields 0 to 9 arrive. Field 9 (ShowTags) is applied, the missing field 10 fails the parse
    // with el: 10, and the target keeps its own row.
    EXPECT_FALSE(target->ParseArchiveStr(Join(Fields(list->GetArchiveStr()).mid(0, 10))));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ParseArchiveStr  (el: 10)")});
    EXPECT_TRUE(target->ShowTags());
    EXPECT_EQ(target->HorizontalScrollBar(), 0);
    // The kept row shows tag "0", its row number, because it was added without a tag.
    EXPECT_EQ(Rows(target), QStringList{QStringLiteral("kept/0")});
}

TEST_F(EditListArchive, ATagListShorterThanTheItemsStopsAfterTheRowsItCovers)
{
    QStringList fields = Fields(list->GetArchiveStr());
    // One tag for three items: row 0 is read, then the parse fails at field 28, leaving a single
    // row.
    fields[28] = QStringLiteral(R"("x")");
    CErrorRecorder errors;
    EXPECT_FALSE(target->ParseArchiveStr(Join(fields)));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ParseArchiveStr  (el: 28)")});
    EXPECT_EQ(Rows(target), QStringList{QStringLiteral("c/x")});
}

TEST_F(EditListArchive, NoRowsGiveEmptyFields)
{
    list->Clear();
    const QStringList fields = Fields(list->GetArchiveStr());
    // With no rows, both list fields are empty strings.
    EXPECT_EQ(fields.at(27), QString());
    EXPECT_EQ(fields.at(28), QString());
    target->AddItem(QStringLiteral("old"));
    ASSERT_TRUE(target->ParseArchiveStr(list->GetArchiveStr()));
    // Empty list fields clear the target's existing row.
    EXPECT_EQ(target->ListCount(), 0);
}

TEST_F(EditListArchive, CloneCopiesEverythingButTheName)
{
    list->SetShowTags(true);
    list->SetTagForceTextCase(vktTForceUpperCase);
    list->SetItemDecimalSep(QStringLiteral(","));
    list->SetEditTags(true);
    list->Font()->SetName(QStringLiteral("Arial"));
    list->SetTagList(1, QStringLiteral("y")); // an empty tag would come back numbered
    target->Clone(list);
    EXPECT_EQ(target->Name(), QStringLiteral("lstCopy"));
    // Every field after field 0 matches; the name is checked separately above.
    EXPECT_EQ(Fields(target->GetArchiveStr()).mid(1), Fields(list->GetArchiveStr()).mid(1));
    EXPECT_EQ(target->TagForceTextCase(), vktTForceUpperCase);
    EXPECT_EQ(target->Left(), list->Left());
}

TEST_F(EditListArchive, ADisabledListArchivesTheDisabledTagColour)
{
    list->SetEnabled(false);
    const QStringList fields = Fields(list->GetArchiveStr());
    // A disabled list writes a different tag colour into field 5. Read as a 32-bit value,
    // -2147483637 is 0x8000000B, the colour the target ends with.
    EXPECT_EQ(fields.at(5), QStringLiteral("-2147483637"));
    QStringList enabled = fields;
    enabled[0] = Fields(target->GetArchiveStr()).at(0); // keep the target enabled
    ASSERT_TRUE(target->ParseArchiveStr(Join(enabled)));
    EXPECT_TRUE(target->Enabled());
    EXPECT_EQ(target->TagBackColor(), 0x8000000Bu);
}

TEST_F(EditListArchive, ParsingChecksRangesAsTheSettersDo)
{
    QStringList fields = Fields(list->GetArchiveStr());
    fields[7] = QStringLiteral("0");    // TagColumnWidth
    fields[8] = QStringLiteral("2");    // TagColumnPosition
    fields[12] = QStringLiteral("2.5"); // ItemMaxLength: to even
    ASSERT_TRUE(target->ParseArchiveStr(Join(fields)));
    // A width of 0 comes back as 500 and position 2 as left, while 2.5 rounds half to even, giving
    // 2.
    EXPECT_EQ(target->TagColumnWidth(), 500.0f);
    EXPECT_EQ(target->TagColumnPosition(), vktTagPosLeft);
    EXPECT_EQ(target->ItemMaxLength(), 2);
}

} // namespace
