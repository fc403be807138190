/*
 * Tests what a choice list stores: the values of a newly placed control loaded from a JSON layout,
 * round trips through the layout's property bag, the 23-field archive string with the list
 * window's own record nested inside it, and Clone. ChoiceListStored adds two helpers to
 * ChoiceListTest. Load builds a fresh VkHostWindow from layout JSON and looks up the control named
 * cboKind. Stored writes a control's properties into a bag and returns them as JSON. Records are
 * compared field by field through Fields and rows through Rows, so a mismatch names the field or
 * row that differs.
 */
#include "ChoiceListFixture.h"

#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/MColorUtils.h"
#include "core/VkCPropertyBag.h"

#include <QJsonDocument>
#include <QJsonObject>

// The choice list's new-control values, its stored properties in a window's
// layout, its 23-field archive string and Clone.

namespace {

// Splits with the same routine the control's records use, so tests can read, replace or truncate
// single fields by index and join them back with ArchiveJoinFields.
QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

// One "item/tag" string per row in list order, so the item and its tag are checked together; a
// list with no rows gives an empty list.
QStringList Rows(const VkChoiceList* choice)
{
    QStringList rows;
    for (int row = 0; row < choice->ListCount(); ++row)
        rows << choice->ItemList(row) + u'/' + choice->TagList(row);
    return rows;
}

// A layout with one choice list and the given stored properties (none: a
// newly placed control).
QByteArray LayoutWith(const char* properties)
{
    // The container's BackColor 0x123456 is what a new control takes as its list window's back
    // colour. properties is spliced in as raw text, so it must itself be a JSON object.
    QByteArray json = R"({"BackColor": "0x123456", "Controls": [{"Class": "VkChoiceList", "Name": "cboKind",
        "Left": 120, "Top": 120, "Width": 2400, "Height": 330)";
    // Null leaves out the "Properties" key: a newly placed control. "{}" is a stored but empty
    // set, which is read with the read defaults instead, for example Text "Label".
    if (properties)
        json += QByteArray(R"(, "Properties": )") + properties;
    return json + "}]}";
}

class ChoiceListStored : public ChoiceListTest {
protected:
    VkChoiceList* Load(const QByteArray& layout)
    {
        // Assigning a new window destroys the one an earlier Load made, and with it any control
        // pointer that Load returned.
        loaded = std::make_unique<VkHostWindow>();
        QString error;
        // EXPECT rather than ASSERT, because gtest's ASSERT needs a void function. A failed load
        // therefore still returns, and ControlAs may give null.
        EXPECT_TRUE(loaded->LoadLayoutJson(layout, &error)) << error.toStdString();
        return loaded->ControlAs<VkChoiceList>(QStringLiteral("cboKind"));
    }
    // The stored properties of the control.
    static QJsonObject Stored(const VkChoiceList* control)
    {
        VkCPropertyBag bag;
        // Writing properties also refreshes the control's cached EditListArchiveStr as a side
        // effect; EditListArchiveStrIsStaleUntilSetOrWritten relies on this.
        control->WriteProperties(bag);
        return bag.ToJson();
    }

    std::unique_ptr<VkHostWindow> loaded;
};

// ---- A new control ----------------------------------------------------------------------

TEST_F(ChoiceListStored, ANewControlTakesItsDefaults)
{
    VkChoiceList* fresh = Load(LayoutWith(nullptr));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Text(), QString());
    EXPECT_EQ(fresh->ListWindowWidth(), 0);
    EXPECT_EQ(fresh->ListWindowHeight(), 2505) << "the list window's designed height";
    // The list window's back colour is inherited from the container's BackColor in the layout, not
    // taken from the control's own colours.
    EXPECT_EQ(fresh->ListWindowBackColor(), 0x123456u) << "the container's colour";
    ASSERT_NE(fresh->PromptFont(), nullptr);
    // The prompt font is a separate object that starts equal to the control's font, so changing
    // one does not change the other.
    EXPECT_NE(fresh->PromptFont(), fresh->Font());
    EXPECT_TRUE(fresh->PromptFont()->SameAs(*fresh->Font()));
    EXPECT_EQ(fresh->Appearance(), vktApFlat);
    EXPECT_EQ(fresh->BorderStyle(), vktBSSolid);
    EXPECT_EQ(fresh->Alignment(), vktTextAlignLeft);
    EXPECT_EQ(fresh->ForeColor(), 0x80000008u);
    EXPECT_EQ(fresh->BackColor(), 0x80000005u);
    EXPECT_EQ(fresh->ButtonColor(), 0x8000000Fu);
    EXPECT_EQ(fresh->ButtonShape(), 0);
    EXPECT_EQ(fresh->PromptFontColor(), 0u);
    EXPECT_EQ(fresh->Prompt(), QString());
    EXPECT_FALSE(fresh->Locked());
    EXPECT_FALSE(fresh->DesignMode());
    EXPECT_FALSE(fresh->AutoSelect());
    EXPECT_FALSE(fresh->OpenListOnFocus());
    EXPECT_FALSE(fresh->OpenListWindowModal());
    EXPECT_EQ(fresh->ListIndex(), -1);
    EXPECT_EQ(fresh->ExtraProp(QStringLiteral("Anything")), QString());
    EXPECT_EQ(fresh->ExtraAction(QStringLiteral("Do"), QString()), QString());
}

// ---- Property bag ---------------------------------------------------------------------------

TEST_F(ChoiceListStored, TheLayoutRoundTripKeepsEverySetting)
{
    Fill();
    choice->SetListIndex(2);
    choice->SetPrompt(QStringLiteral("Weapon type"));
    choice->SetAlignment(vktTextAlignCenter);
    choice->SetAppearance(vktAp3d);
    choice->SetBorderStyle(vktBSNone);
    choice->SetBackColor(0x606060);
    choice->SetForeColor(0xFFB0B0);
    choice->SetButtonColor(0x00FF00);
    choice->Font()->SetSize(12);
    choice->SetAutoSelect(true);
    choice->SetOpenListOnFocus(true);
    choice->SetOpenListWindowModal(true);
    choice->SetLocked(true);
    choice->SetControlGroup(QStringLiteral("grp"));
    choice->SetListWindowWidth(4000);
    choice->SetListWindowHeight(1200);
    choice->SetListWindowBackColor(0x4989A1);
    choice->SetPromptFontColor(0x0000FF);
    auto promptFont = VkCFont::Create();
    promptFont->SetBold(true);
    choice->SetPromptFont(promptFont);
    choice->SetButtonShape(3);
    choice->SetShowTags(true);

    // Saves the window that holds the fixture's control, named cboType, then loads a second window
    // from that JSON and compares the two controls.
    const QByteArray saved = QJsonDocument(window.SaveLayout()).toJson();
    loaded = std::make_unique<VkHostWindow>();
    QString error;
    ASSERT_TRUE(loaded->LoadLayoutJson(saved, &error)) << error.toStdString();
    auto* copy = loaded->ControlAs<VkChoiceList>(QStringLiteral("cboType"));
    ASSERT_NE(copy, nullptr);
    // Comparing split fields rather than whole strings makes a failure show which of the 23 fields
    // differs.
    EXPECT_EQ(Fields(copy->GetArchiveStr()), Fields(choice->GetArchiveStr()));
    EXPECT_EQ(Rows(copy), Rows(choice));
    // The saved committed row 2 comes back as the text "gamma".
    EXPECT_EQ(copy->Text(), QStringLiteral("gamma"));
    EXPECT_EQ(copy->EditListArchiveStr(), choice->EditListArchiveStr()) << "written, then read";
    EXPECT_TRUE(copy->PromptFont()->Bold());
}

TEST_F(ChoiceListStored, StoredTextDefaultsToLabel)
{
    // A new control's empty text differs from the stored default.
    EXPECT_EQ(Stored(choice).value(QStringLiteral("Text")).toString(), QString());
    // Text is written even when empty, because a bag without it reads back as "Label".
    EXPECT_TRUE(Stored(choice).contains(QStringLiteral("Text")));
    EXPECT_EQ(Load(LayoutWith("{}"))->Text(), QStringLiteral("Label"));
    EXPECT_EQ(Load(LayoutWith(R"({"Text": ""})"))->Text(), QString());
}

TEST_F(ChoiceListStored, ReadDefaultsOfForeColorAndButtonColorDifferFromANewControls)
{
    const QJsonObject stored = Stored(choice);
    // The new-control colours are stored explicitly. An empty bag would read them as 0x80000012
    // and 0 instead.
    EXPECT_EQ(stored.value(QStringLiteral("ForeColor")).toString(), QStringLiteral("0x80000008"));
    EXPECT_EQ(stored.value(QStringLiteral("ButtonColor")).toString(), QStringLiteral("0x8000000F"));
    VkChoiceList* empty = Load(LayoutWith("{}"));
    EXPECT_EQ(empty->ForeColor(), 0x80000012u);
    EXPECT_EQ(empty->ButtonColor(), 0u);
    // Every stored size may be 0, which the setters refuse.
    EXPECT_EQ(empty->ListWindowWidth(), 0);
    EXPECT_EQ(empty->ListWindowHeight(), 0);
}

struct BackColorCase {
    // Whether the control is disabled after the colour is set.
    const char* name;
    // The colour passed to SetBackColor, and the one expected back after a reload.
    bool enabled;
    quint32 stored;
    const char* bagValue; // nullptr: not stored
};

// "BackColor" is written twice, the box's colour and then the stored one;
// this bag keeps the second, and a second equal to the default takes the
// first away.
const BackColorCase kBackColors[] = {
    {"EnabledDefault", true, 0x80000005, nullptr},
    {"EnabledOwn", true, 0x00FF00, "0x0000FF00"},
    {"DisabledDefault", false, 0x80000005, nullptr},
    {"DisabledOwn", false, 0x00FF00, "0x0000FF00"},
};

class ChoiceListBackColor : public ChoiceListStored, public ::testing::WithParamInterface<BackColorCase> {};

TEST_P(ChoiceListBackColor, TheBagKeepsTheStoredColour)
{
    const BackColorCase& c = GetParam();
    choice->SetBackColor(c.stored);
    choice->SetEnabled(c.enabled);
    const QJsonObject stored = Stored(choice);
    // Hex digits are compared in upper case on both sides, so the letter case of the stored value
    // does not matter.
    if (c.bagValue)
        EXPECT_EQ(stored.value(QStringLiteral("BackColor")).toString().toUpper(), QString::fromLatin1(c.bagValue).toUpper());
    else
        EXPECT_FALSE(stored.contains(QStringLiteral("BackColor")));

    // Renames the saved control to cboKind, the name Load looks up. The fixture's own window and
    // control stay untouched.
    VkChoiceList* copy = Load(QJsonDocument(window.SaveLayout()).toJson().replace("cboType", "cboKind"));
    EXPECT_EQ(copy->BackColor(), c.stored);
    EXPECT_EQ(copy->Enabled(), c.enabled);
    // While disabled, the box paints 0x8000000B in the Disabled group, yet BackColor still reports
    // the stored colour after the reload.
    const QColor shown = copy->TextBox()->palette().color(c.enabled ? QPalette::Active : QPalette::Disabled,
                                                          QPalette::Base);
    EXPECT_EQ(shown, MColorUtils::ToQColor(c.enabled ? c.stored : 0x8000000B));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceListBackColor, ::testing::ValuesIn(kBackColors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceListStored, EditListArchiveStrIsStaleUntilSetOrWritten)
{
    choice->AddItem(QStringLiteral("one"));
    // Adding a row does not refresh the cached text; it stays empty until the properties are
    // written or the value is set.
    EXPECT_EQ(choice->EditListArchiveStr(), QString());
    // The bag is thrown away; only the refresh of the cache matters here.
    Stored(choice);
    const QString written = choice->EditListArchiveStr();
    EXPECT_EQ(written, choice->GetWindowList()->GetArchiveStr());
    choice->AddItem(QStringLiteral("two"));
    // A second row leaves the cache at its written value.
    EXPECT_EQ(choice->EditListArchiveStr(), written);

    // Setting it parses it into the list.
    VkChoiceList* other = Load(LayoutWith(nullptr));
    // Setting the record parses it, so the one row "one" with its tag "0" appears in the other
    // control.
    other->SetEditListArchiveStr(written);
    EXPECT_EQ(other->EditListArchiveStr(), written);
    EXPECT_EQ(Rows(other), QStringList{"one/0"});
}

TEST_F(ChoiceListStored, ReadingForcesTheListsBorder)
{
    // The nested record carries no border. Reading it must still give a solid border.
    choice->GetWindowList()->SetBorderStyle(vktBSNone);
    const QString record = choice->GetWindowList()->GetArchiveStr();
    QJsonObject properties{{QStringLiteral("EditListArchiveStr"), record}};
    VkChoiceList* copy = Load(LayoutWith(QJsonDocument(properties).toJson().constData()));
    EXPECT_EQ(copy->GetWindowList()->BorderStyle(), vktBSSolid);
}

TEST_F(ChoiceListStored, AStoredDesignModeBlocksInputButLeavesTheButtonsFlag)
{
    // Only DesignMode is stored, so Text takes its read default "Label". The checks below show
    // that typing, F4 and the drop button all leave that text and keep the list closed.
    VkChoiceList* copy = Load(LayoutWith(R"({"DesignMode": true})"));
    EXPECT_TRUE(copy->DesignMode());
    const auto* drop = copy->DropButton();
    EXPECT_FALSE(drop->DesignMode());
    loaded->show();
    auto* box = const_cast<QWidget*>(copy->TextBox());
    QTest::keyClicks(box, QStringLiteral("ab"));
    EXPECT_EQ(copy->Text(), QStringLiteral("Label"));
    QTest::keyClick(box, Qt::Key_F4);
    QTest::mouseClick(const_cast<VkColorButton*>(drop), Qt::LeftButton);
    EXPECT_FALSE(copy->IsListWindowOpen());
}

// ---- Archive string ----------------------------------------------------------------------------

TEST_F(ChoiceListStored, ArchiveFieldsInTheirOrder)
{
    // Every archived setting gets a distinct value, so each one's position in the record can be
    // identified.
    choice->SetText(QStringLiteral("txt"));
    choice->SetPrompt(QStringLiteral("prm"));
    choice->SetAlignment(2);
    choice->SetAppearance(1);
    choice->SetBackColor(0x0A);
    choice->SetBorderStyle(0);
    choice->SetForeColor(0x0B);
    choice->SetButtonColor(0x0C);
    choice->SetAutoSelect(true);
    choice->SetOpenListOnFocus(false);
    choice->SetOpenListWindowModal(true);
    choice->SetLocked(false);
    choice->SetDesignMode(true);
    choice->SetControlGroup(QStringLiteral("grp"));
    choice->SetListWindowWidth(1234.5f);
    choice->SetListWindowHeight(999);
    choice->SetListWindowBackColor(0x0D);
    choice->SetPromptFontColor(0x0E);
    choice->SetButtonShape(4);
    const QStringList fields = Fields(choice->GetArchiveStr());
    // Field 0 is not checked here.
    ASSERT_EQ(fields.size(), 23);
    // Fields 1 to 8: quoted text and prompt, then alignment, appearance, back colour, border, fore
    // colour and button colour, with colours written in decimal (0x0A gives "10").
    EXPECT_EQ(fields.mid(1, 8), (QStringList{R"("txt")", R"("prm")", "2", "1", "10", "0", "11", "12"}));
    EXPECT_EQ(fields.at(9), R"("MS Sans Serif"#8.25#F#F#F#F)");
    // Booleans are written as T or F: auto select, open on focus, modal, locked, design mode, then
    // the quoted control group.
    EXPECT_EQ(fields.mid(10, 6), (QStringList{"T", "F", "T", "F", "T", R"("grp")"}));
    // The width keeps its fraction, 1234.5. The list back colour 0x0D and the prompt font colour
    // 0x0E follow in decimal.
    EXPECT_EQ(fields.mid(16, 4), (QStringList{"1234.5", "999", "13", "14"}));
    EXPECT_EQ(fields.at(20), fields.at(9)) << "the prompt font";
    // Field 21 is the list window's own archive string, escaped so that it fits inside a single
    // outer field.
    EXPECT_EQ(MArchiveUtils::ArchiveUnescapeString(fields.at(21)), choice->GetWindowList()->GetArchiveStr());
    EXPECT_EQ(fields.at(22), QStringLiteral("4"));

    // An empty prompt font is written as the control's font.
    auto font = VkCFont::Create();
    font->SetName(QStringLiteral("Arial"));
    choice->SetFont(font);
    // With the prompt font null, field 20 is written from the control's font, here Arial.
    choice->SetPromptFont(nullptr);
    EXPECT_EQ(choice->PromptFont(), nullptr);
    const QStringList emptyPrompt = Fields(choice->GetArchiveStr());
    EXPECT_EQ(emptyPrompt.at(20), emptyPrompt.at(9));
}

TEST_F(ChoiceListStored, RowsWithCommasQuotesAndBarsSurviveTheNestedRecord)
{
    // Commas, quotes and bars in both the item and the tag test the escaping of the nested record
    // inside the outer one.
    choice->AddItem(QStringLiteral("a, \"quoted\" | b"), std::nullopt, QStringLiteral("t|1,\"x\""));
    choice->AddItem(QStringLiteral("plain"));
    choice->SelectItem(QStringLiteral("plain"));
    choice->SetPrompt(QStringLiteral("say \"which\", one"));
    VkChoiceList* other = Load(LayoutWith(nullptr));
    ChoiceLog log(other);
    // The log is attached before parsing, to catch any Click the parse would raise.
    ASSERT_TRUE(other->ParseArchiveStr(choice->GetArchiveStr()));
    EXPECT_EQ(Rows(other), Rows(choice));
    EXPECT_EQ(other->Text(), QStringLiteral("plain"));
    EXPECT_EQ(other->Prompt(), choice->Prompt());
    EXPECT_EQ(other->Name(), QStringLiteral("cboKind")) << "the name is never applied";
    // Left is copied from the record, although the name is not.
    EXPECT_EQ(other->Left(), choice->Left());
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 0);
    // The committed row came with it: the next opening shows it.
    loaded->show();
    other->OpenListWindow();
    // Row 1 is "plain", the row committed in the source.
    EXPECT_EQ(const_cast<VkCEditListPrompt*>(other->ListWindow())->ListIndex(), 1);
}

TEST_F(ChoiceListStored, ATenFieldRecordAppliesThemThenFailsAtTheEleventh)
{
    Fill();
    CErrorRecorder errors;
    QStringList fields = Fields(choice->GetArchiveStr());
    fields[1] = QStringLiteral("\"short\"");
    fields[3] = QStringLiteral("1");
    fields[9] = MArchiveUtils::ArchiveEscapeFont(QFont(QStringLiteral("Arial"), 11));
    // Fields 0 to 9 are applied one by one, which is why text, alignment and font change. Reading
    // the eleventh field, index 10, then fails and reports that index.
    EXPECT_FALSE(choice->ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields.mid(0, 10))));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ParseArchiveStr (el: 10)")});
    EXPECT_EQ(choice->Text(), QStringLiteral("short"));
    EXPECT_EQ(choice->Alignment(), 1);
    EXPECT_EQ(choice->Font()->Name(), QStringLiteral("Arial"));

    // The notices of the list count again: a confirmed row clicks.
    ShowWindow();
    ChoiceLog log(choice);
    choice->OpenListWindow();
    Pop().ClickRow(1);
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 1);
}

TEST_F(ChoiceListStored, ARejectedFieldStopsTheRecordThere)
{
    CErrorRecorder errors;
    QStringList fields = Fields(choice->GetArchiveStr());
    fields[6] = QStringLiteral("1e20"); // BorderStyle beyond 32 bits
    EXPECT_FALSE(choice->ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    // The report names the index of the rejected field, and parsing stops there.
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ParseArchiveStr (el: 6)")});
}

TEST_F(ChoiceListStored, TheArchiveRefusesListWindowSizesOfZeroOrLess)
{
    choice->SetListWindowWidth(3000);
    choice->SetListWindowHeight(2000);
    QStringList fields = Fields(choice->GetArchiveStr());
    fields[16] = QStringLiteral("0");
    fields[17] = QStringLiteral("-5");
    // Sizes of zero or less are skipped while the record still counts as read, so the earlier 3000
    // and 2000 stay.
    ASSERT_TRUE(choice->ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    EXPECT_EQ(choice->ListWindowWidth(), 3000);
    EXPECT_EQ(choice->ListWindowHeight(), 2000);
}

TEST_F(ChoiceListStored, ARecordParsedWhileOpenEndsTheOpenStateWithoutClick)
{
    Fill();
    choice->SetListIndex(0);
    // Builds a record with row 3 committed, then puts row 0 back, so that the record differs from
    // the current state.
    const QString record = [this] {
        choice->SetListIndex(3);
        const QString text = choice->GetArchiveStr();
        choice->SetListIndex(0);
        return text;
    }();
    ShowWindow();
    ChoiceLog log(choice);
    choice->OpenListWindow();
    ASSERT_TRUE(PopupShown());
    // Parsing while the window is open closes it and commits row 3 from the record, without
    // raising Click.
    ASSERT_TRUE(choice->ParseArchiveStr(record));
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(choice->IsListWindowOpen());
    EXPECT_EQ(choice->Text(), QStringLiteral("delta"));
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 0);
    EXPECT_EQ(choice->ListIndex(), 3);
}

TEST_F(ChoiceListStored, CloneCopiesEverythingButTheName)
{
    Fill();
    choice->SelectTag(QStringLiteral("b"));
    choice->SetButtonShape(2);
    choice->SetPrompt(QStringLiteral("Pick"));
    choice->SetListWindowHeight(900);
    VkChoiceList* copy = Load(LayoutWith(nullptr));
    // Clone copies rows, text, button shape and list window height, but the copy keeps its own
    // name cboKind.
    copy->Clone(choice);
    EXPECT_EQ(copy->ButtonShape(), 2);
    EXPECT_EQ(Rows(copy), Rows(choice));
    EXPECT_EQ(copy->Text(), QStringLiteral("beta"));
    EXPECT_EQ(copy->ListWindowHeight(), 900);
    EXPECT_EQ(copy->Name(), QStringLiteral("cboKind"));
    // A missing source is ignored.
    copy->Clone(nullptr);
    EXPECT_EQ(copy->Text(), QStringLiteral("beta"));
}

} // namespace
