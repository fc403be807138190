/*
 * Tests `CIVGuiHandler`, which applies a skin to a whole window, and
 * `MVentaroUtils::ResetControlGroup`. Each test builds a fresh `VkHostWindow` from `kTestLayout`
 * and a fresh handler. Calling `SetSkin(window, skin)` walks the window's controls and sets
 * colours, fonts, borders and tab stops by control kind and by name: `lblTip`, `lblSpecialDescr`,
 * `lblStat`, cmdOK. It leaves kinds it does not know, such as `VkMultiLineTextEdit`, alone. Only
 * after a known skin does the handler hold the window. Its tip, hover-border and picture calls
 * then work on that window, and the table in `kSkins` gives the expected values for skins 1 and 2.
 */
#include "buttons/VkColorButton.h"
#include "buttons/VkImgButton.h"
#include "core/VkFrame.h"
#include "core/VkHostWindow.h"
#include "core/VkLabel.h"
#include "lists/VkCListBox.h"
#include "lists/VkChoiceList.h"
#include "lists/VkEditList.h"
#include "platform/VbError.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/CLabel.h"
#include "shell/CTextBox.h"
#include "shell/FGUIItems.h"
#include "shell/MPlainControls.h"
#include "shell/MVentaroUtils.h"
#include "text/VkMultiLineTextEdit.h"
#include "text/VkTextEdit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with one control of every kind the skins know, some that they
// leave alone, a hint bar, named labels and a button control array.
const char* const kTestLayout = R"({
  "Width": 6000, "Height": 4000, "BackColor": "0x123456",
  "Controls": [
    {"Class": "CLabel", "Name": "lblName", "Left": 0, "Top": 0, "Width": 1200, "Height": 300,
     "Properties": {"Caption": "Name", "BackColor": "0x0000FF"}},
    {"Class": "VkLabel", "Name": "lblCount", "Left": 0, "Top": 300, "Width": 1200, "Height": 300,
     "Properties": {"Caption": "Count", "BackColor": "0x0000FF", "AmbientBackColor": false}},
    {"Class": "VkLabel", "Name": "lblTip", "Left": 0, "Top": 600, "Width": 3000, "Height": 300,
     "Properties": {"Caption": ""}},
    {"Class": "VkLabel", "Name": "lblSpecialDescr", "Index": 0, "Left": 0, "Top": 900, "Width": 1200, "Height": 300},
    {"Class": "VkLabel", "Name": "lblSpecialDescr", "Index": 1, "Left": 0, "Top": 1200, "Width": 1200, "Height": 300},
    {"Class": "CLabel", "Name": "lblStat", "Index": 0, "Left": 0, "Top": 1500, "Width": 600, "Height": 300},
    {"Class": "VkFrame", "Name": "frmBox", "Left": 3000, "Top": 0, "Width": 3000, "Height": 1500,
     "Properties": {"Caption": "Box", "Appearance": 0}},
    {"Class": "VkColorButton", "Name": "cmdOK", "Container": "frmBox", "Left": 120, "Top": 300, "Width": 1000, "Height": 375},
    {"Class": "VkColorButton", "Name": "cmdGo", "Left": 3000, "Top": 1600, "Width": 1000, "Height": 375},
    {"Class": "VkImgButton", "Name": "cmdPicture", "Left": 4200, "Top": 1600, "Width": 1000, "Height": 375},
    {"Class": "VkColorButton", "Name": "optKind", "Index": 0, "Left": 3000, "Top": 2000, "Width": 900, "Height": 375,
     "Properties": {"Behavior": 1, "ControlGroup": "kind"}},
    {"Class": "VkColorButton", "Name": "optKind", "Index": 1, "Left": 4000, "Top": 2000, "Width": 900, "Height": 375,
     "Properties": {"Behavior": 1, "ControlGroup": "kind"}},
    {"Class": "VkColorButton", "Name": "optKind", "Index": 2, "Left": 5000, "Top": 2000, "Width": 900, "Height": 375,
     "Properties": {"Behavior": 1, "ControlGroup": "kind"}},
    {"Class": "VkColorButton", "Name": "chkOther", "Left": 3000, "Top": 2400, "Width": 900, "Height": 375,
     "Properties": {"Behavior": 1, "ControlGroup": "other"}},
    {"Class": "VkColorButton", "Name": "chkLoose", "Left": 4000, "Top": 2400, "Width": 900, "Height": 375,
     "Properties": {"Behavior": 1}},
    {"Class": "VkColorButton", "Name": "chkAlone", "Left": 5000, "Top": 2400, "Width": 900, "Height": 375,
     "Properties": {"Behavior": 1}},
    {"Class": "VkTextEdit", "Name": "tedName", "Left": 0, "Top": 2000, "Width": 2000, "Height": 375},
    {"Class": "VkMultiLineTextEdit", "Name": "tedNotes", "Left": 0, "Top": 2400, "Width": 2000, "Height": 800,
     "Properties": {"BackColor": "0x00FF00", "ForeColor": "0x0000FF"}},
    {"Class": "CTextBox", "Name": "txtPlain", "Left": 0, "Top": 3300, "Width": 2000, "Height": 375},
    {"Class": "CImage", "Name": "imgPicture", "Left": 2200, "Top": 3300, "Width": 240, "Height": 240},
    {"Class": "VkEditList", "Name": "lstUnits", "Left": 2600, "Top": 3300, "Width": 3000, "Height": 600,
     "Properties": {"ShowTags": true, "TagBackColor": "0x00FF00", "Font": {"Name": "Arial", "Size": 9, "Bold": true},
                    "Appearance": 1}},
    {"Class": "VkChoiceList", "Name": "cboKind", "Left": 0, "Top": 3700, "Width": 2000, "Height": 300,
     "Properties": {"Font": {"Name": "Arial", "Size": 9, "Bold": true}, "PromptFont": {"Name": "Arial", "Size": 7}}}
  ]
})";

class SkinHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes before `LoadLayoutJson`, which builds the layout's controls by their
        // "Class" names.
        MPlainControls::Register();
        window = std::make_unique<VkHostWindow>();
        QString error;
        ASSERT_TRUE(window->LoadLayoutJson(kTestLayout, &error)) << error.toStdString();
    }

    template <class T>
    T* Get(const char* name, qint32 index = -1) const
    {
        // Index -1 selects a control that is not an array element. A lookup that fails is recorded
        // without stopping the test, and null is returned.
        T* control = window->ControlAs<T>(QString::fromLatin1(name), index);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    VkColorButton* Button(const char* name, qint32 index = -1) const { return Get<VkColorButton>(name, index); }

    // Names of the buttons whose hover border is on.
    QStringList Highlighted() const
    {
        // Array elements are listed as name(index), in layout order, which is the form the
        // expected lists in the tests use.
        QStringList names;
        for (VkControl* control : window->Controls()) {
            if (auto* button = qobject_cast<VkColorButton*>(control); button && button->BorderStyle() == 1)
                names << (button->Index() >= 0 ? QStringLiteral("%1(%2)").arg(button->Name()).arg(button->Index())
                                               : button->Name());
        }
        return names;
    }

    std::unique_ptr<VkHostWindow> window;
    // A default-built handler; `SkinZeroKeepsTheHandlersOwnSkin` shows that it starts with Sci-Fi.
    CIVGuiHandler handler;
};

// What each skin gives each kind of control.
struct SkinCase {
    // 1 or 2, the value given to `SetSkin`; the test names map 1 to "SciFi" and 2 to "Fantasy".
    qint32 skin;
    quint32 windowBack;
    const char* fontName;
    // `tipBack` is the one label background that each skin sets in both skins; `specialDescrFore`
    // and `statFore` apply to the named label arrays.
    quint32 labelFore, tipFore, tipBack, specialDescrFore, statFore;
    quint32 fieldBack, fieldFore;
    quint32 frameFore, frameBorder;
    // `okFore` is the text colour of the button named cmdOK, while all other buttons take
    // `buttonFore`.
    quint32 buttonBack, buttonBorder, buttonFore, buttonSelectedFore, buttonSelected, buttonDisabled, okFore;
    // Colours of the choice list's list window, drop button and prompt text.
    quint32 choiceListWindowBack, choiceButton, choicePromptFore;
};

// One row per known skin. The values follow the field order of `SkinCase`, so a new field must be
// added at the same position in both rows.
const SkinCase kSkins[] = {
    {1, 0x000000, "MS Sans Serif", 0xFFB0B0, 0xFFB0B0, 0x600000, 0xC0FFFF, 0x00FF00, 0x606060, 0xFFB0B0,
     0x99FF55, 0xFF8080, 0x600000, 0xFF8080, 0xFFB0B0, 0x00FF00, 0xFF8080, 0x000050, 0x21BDF7,
     0x4989A1, 0xFFB0B0, 0xFFB0B0},
    {2, 0xB3D1DB, "Calligraphic", 0x000070, 0x000070, 0xFFFFFF, 0x606080, 0x0000D0, 0xE5FAFA, 0x000070,
     0xD00000, 0x000000, 0xD3FFFF, 0x000000, 0x000070, 0x0000DD, 0x99FFFF, 0x7575A0, 0x019DD7,
     0xD3FFFF, 0xD3FFFF, 0x000070},
};

// Combines the window fixture with one `SkinCase` row per test instance.
class SkinTableTest : public SkinHandlerTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinTableTest, StylesEveryKindOfControl)
{
    const SkinCase& expected = GetParam();
    handler.SetSkin(window.get(), expected.skin);
    const QString font = QString::fromLatin1(expected.fontName);

    EXPECT_EQ(window->BackColor(), expected.windowBack);
    // After a known skin, the handler holds the window that it styled.
    EXPECT_EQ(handler.Window(), window.get());

    auto* plain = Get<CLabel>("lblName");
    EXPECT_EQ(plain->ForeColor(), expected.labelFore);
    EXPECT_EQ(plain->Font()->Name(), font);
    EXPECT_EQ(plain->Font()->Size(), 12);
    EXPECT_FALSE(plain->Font()->Bold());
    auto* label = Get<VkLabel>("lblCount");
    EXPECT_EQ(label->ForeColor(), expected.labelFore);
    EXPECT_EQ(label->Font()->Name(), font);
    // Sci-Fi paints labels in the window colour; Fantasy leaves them.
    const quint32 labelBack = expected.skin == 1 ? expected.windowBack : 0x0000FF;
    EXPECT_EQ(plain->BackColor(), labelBack);
    EXPECT_EQ(label->BackColor(), labelBack);

    auto* tip = Get<VkLabel>("lblTip");
    EXPECT_EQ(tip->ForeColor(), expected.tipFore);
    EXPECT_EQ(tip->BackColor(), expected.tipBack);
    // Fonts by role: the hint bar is 11 pt, the `lblSpecialDescr` array is 10 pt with word wrap,
    // `lblStat` is bold, and the rest are 12 pt.
    EXPECT_EQ(tip->Font()->Size(), 11);
    EXPECT_EQ(tip->Font()->Name(), font);

    for (qint32 index : {0, 1}) {
        auto* descr = Get<VkLabel>("lblSpecialDescr", index);
        EXPECT_EQ(descr->ForeColor(), expected.specialDescrFore);
        EXPECT_EQ(descr->Font()->Size(), 10);
        EXPECT_TRUE(descr->WordWrap());
    }
    auto* stat = Get<CLabel>("lblStat", 0);
    EXPECT_EQ(stat->ForeColor(), expected.statFore);
    EXPECT_TRUE(stat->Font()->Bold());
    EXPECT_EQ(stat->Font()->Size(), 12);

    auto* frame = Get<VkFrame>("frmBox");
    // The frame takes the window's background, not a colour of its own.
    EXPECT_EQ(frame->BackColor(), expected.windowBack);
    EXPECT_EQ(frame->ForeColor(), expected.frameFore);
    EXPECT_EQ(frame->BorderColor(), expected.frameBorder);
    EXPECT_EQ(frame->BorderWidth(), 1);
    EXPECT_EQ(frame->Font()->Name(), font);
    EXPECT_EQ(frame->Font()->Size(), 12);

    // cmdOK sits inside frmBox and cmdPicture is a `VkImgButton`. All three are reached as
    // `VkColorButton`, and all three get the same button styling except the text colour of cmdOK.
    for (const char* name : {"cmdOK", "cmdGo", "cmdPicture"}) {
        SCOPED_TRACE(name);
        VkColorButton* button = Button(name);
        EXPECT_EQ(button->BackColor(), expected.buttonBack);
        // The skin turns the hover border off (0), which `Highlighted()` treats as not
        // highlighted.
        EXPECT_EQ(button->BorderStyle(), 0);
        EXPECT_EQ(button->BorderColor(), expected.buttonBorder);
        EXPECT_EQ(button->BorderWidth(), 1);
        EXPECT_EQ(button->ForeColor(), qstrcmp(name, "cmdOK") == 0 ? expected.okFore : expected.buttonFore);
        EXPECT_EQ(button->SelectedForeColor(), expected.buttonSelectedFore);
        EXPECT_EQ(button->SelectedColor(), expected.buttonSelected);
        EXPECT_EQ(button->DisabledBackColor(), expected.buttonDisabled);
        EXPECT_EQ(button->Shape(), 0);
        EXPECT_EQ(button->ShowFocus(), 0);
        EXPECT_FALSE(button->TabStop());
        EXPECT_EQ(button->Font()->Name(), font);
        EXPECT_EQ(button->Font()->Size(), 12);
        EXPECT_FALSE(button->Font()->Bold());
    }

    auto* edit = Get<VkTextEdit>("tedName");
    EXPECT_EQ(edit->BackColor(), expected.fieldBack);
    EXPECT_EQ(edit->ForeColor(), expected.fieldFore);
    EXPECT_EQ(edit->Font()->Name(), font);
    EXPECT_FALSE(edit->TabStop());
    auto* box = Get<CTextBox>("txtPlain");
    EXPECT_EQ(box->BackColor(), expected.fieldBack);
    EXPECT_EQ(box->ForeColor(), expected.fieldFore);
    EXPECT_EQ(box->Appearance(), 0);
    EXPECT_EQ(box->Font()->Size(), 12);

    // The edit list's tag column takes the list's colours.
    auto* list = Get<VkEditList>("lstUnits");
    EXPECT_EQ(list->BackColor(), expected.fieldBack);
    EXPECT_EQ(list->ForeColor(), expected.fieldFore);
    // The tag column drops the layout's own colour (0x00FF00) for the list's background and text
    // colours.
    EXPECT_EQ(list->TagBackColor(), expected.fieldBack);
    EXPECT_EQ(list->TagForeColor(), expected.fieldFore);
    EXPECT_EQ(list->Font()->Name(), font);
    EXPECT_EQ(list->Font()->Size(), 12);
    EXPECT_FALSE(list->Font()->Bold());
    // The tag column's own font is also set to 12 pt.
    EXPECT_EQ(list->TagsColumn()->Font().pointSizeF(), 12);
    EXPECT_EQ(list->Appearance(), 1); // kept: the skin flattens plain list boxes only

    // The choice list is a text field with a list window and a drop button.
    auto* choice = Get<VkChoiceList>("cboKind");
    EXPECT_EQ(choice->BackColor(), expected.fieldBack);
    EXPECT_EQ(choice->ForeColor(), expected.fieldFore);
    EXPECT_EQ(choice->Font()->Name(), font);
    EXPECT_EQ(choice->Font()->Size(), 12);
    EXPECT_FALSE(choice->Font()->Bold());
    EXPECT_EQ(choice->ListWindowBackColor(), expected.choiceListWindowBack);
    EXPECT_EQ(choice->ButtonColor(), expected.choiceButton);
    EXPECT_EQ(choice->PromptFontColor(), expected.choicePromptFore);
    // The prompt font takes the skin's size but keeps its layout name, unlike the main font, which
    // takes the skin's font name.
    EXPECT_EQ(choice->PromptFont()->Size(), 12);
    EXPECT_EQ(choice->PromptFont()->Name(), QStringLiteral("Arial"));
    EXPECT_FALSE(choice->TabStop());

    // Controls of other kinds keep what the layout gave them.
    auto* notes = Get<VkMultiLineTextEdit>("tedNotes");
    EXPECT_EQ(notes->BackColor(), 0x00FF00u);
    EXPECT_EQ(notes->ForeColor(), 0x0000FFu);
    // The layout gave this control no font size, and it does not end up at the skin's 12 pt
    // either.
    EXPECT_NE(notes->Font()->Size(), 12);
}

// Names each instance after its skin number, so failures read SkinTableTest/SciFi or
// SkinTableTest/Fantasy.
INSTANTIATE_TEST_SUITE_P(BothSkins, SkinTableTest, ::testing::ValuesIn(kSkins),
                         [](const auto& info) { return info.param.skin == 1 ? "SciFi" : "Fantasy"; });

TEST_P(SkinTableTest, TakesBoldOffEverythingButTheStatLabels)
{
    // Bold is forced on every control that has a font, so the checks below show which controls the
    // skin sets back to normal weight.
    for (VkControl* control : window->Controls()) {
        if (control->Font())
            control->Font()->SetBold(true);
    }
    handler.SetSkin(window.get(), GetParam().skin);

    const QPair<const char*, qint32> plainWeight[] = {
        {"lblName", -1}, {"lblCount", -1},  {"lblTip", -1}, {"lblSpecialDescr", 0}, {"lblSpecialDescr", 1},
        {"frmBox", -1},  {"cmdOK", -1},     {"cmdGo", -1},  {"cmdPicture", -1},     {"tedName", -1},
        {"txtPlain", -1}, {"cboKind", -1},
    };
    for (const auto& [name, index] : plainWeight)
        EXPECT_FALSE(window->Control(QString::fromLatin1(name), index)->Font()->Bold()) << name << " " << index;
    EXPECT_TRUE(Get<CLabel>("lblStat", 0)->Font()->Bold());
    // Left alone: keeps what it had.
    EXPECT_TRUE(Get<VkMultiLineTextEdit>("tedNotes")->Font()->Bold());
}

TEST_F(SkinHandlerTest, SkinZeroKeepsTheHandlersOwnSkin)
{
    // With skin 0 on a fresh handler, the handler's own skin (Sci-Fi) is applied, and the window
    // turns black.
    handler.SetSkin(window.get(), 0);
    EXPECT_EQ(handler.Skin(), CIVGuiHandler::SciFi);
    EXPECT_EQ(window->BackColor(), 0x000000u);

    // After Fantasy, the background is changed by hand; skin 0 applies Fantasy again and brings
    // back 0xB3D1DB.
    handler.SetSkin(window.get(), 2);
    window->SetBackColor(0x123456);
    handler.SetSkin(window.get(), 0);
    EXPECT_EQ(handler.Skin(), CIVGuiHandler::Fantasy);
    EXPECT_EQ(window->BackColor(), 0xB3D1DBu);
}

TEST_F(SkinHandlerTest, FantasyAfterSciFiLeavesLabelsTheSciFiBackgroundButNotTheHintBar)
{
    handler.SetSkin(window.get(), 1);
    handler.SetSkin(window.get(), 2);
    // Fantasy does not touch label backgrounds, so the black from Sci-Fi stays. The hint bar's
    // background is set by both skins and becomes Fantasy's 0xFFFFFF.
    EXPECT_EQ(Get<CLabel>("lblName")->BackColor(), 0x000000u);
    EXPECT_EQ(Get<VkLabel>("lblCount")->BackColor(), 0x000000u);
    EXPECT_EQ(Get<VkLabel>("lblTip")->BackColor(), 0xFFFFFFu);
}

TEST_F(SkinHandlerTest, AnUnknownSkinLeavesTheWindowAndGivesNoPictures)
{
    // Skin 3 is stored as given, but nothing is applied: the window keeps its layout colours and
    // the handler holds no window.
    handler.SetSkin(window.get(), 3);
    EXPECT_EQ(handler.Skin(), 3);
    EXPECT_EQ(window->BackColor(), 0x123456u);
    EXPECT_EQ(Get<CLabel>("lblName")->BackColor(), 0x0000FFu);
    EXPECT_EQ(handler.Window(), nullptr);
    for (int n = 1; n <= 8; ++n)
        EXPECT_TRUE(handler.GUIImg(n).isNull()) << n;
}

TEST_F(SkinHandlerTest, PicturesBySkinAndNumber)
{
    struct Case {
        qint32 skin;
        int n;
        QSize size; // empty: no picture
    };
    // Skin 1 has pictures 1 to 8; skin 2 has only 1 to 4. Number 0 and numbers above 8 give no
    // picture in either skin. The sizes differ by skin for pictures 3 and 4.
    const Case cases[] = {
        {1, 0, {}},         {1, 1, {16, 100}}, {1, 2, {16, 100}}, {1, 3, {100, 18}}, {1, 4, {100, 16}},
        {1, 5, {64, 64}},   {1, 6, {64, 64}},  {1, 7, {64, 64}},  {1, 8, {64, 64}},  {1, 9, {}},
        {2, 0, {}},         {2, 1, {16, 100}}, {2, 2, {16, 100}}, {2, 3, {160, 16}}, {2, 4, {160, 16}},
        {2, 5, {}},         {2, 6, {}},        {2, 7, {}},        {2, 8, {}},        {2, 9, {}},
    };
    for (const Case& c : cases) {
        handler.SetSkin(window.get(), c.skin);
        const QPixmap picture = handler.GUIImg(c.n);
        if (c.size.isEmpty())
            EXPECT_TRUE(picture.isNull()) << "skin " << c.skin << " n " << c.n;
        else
            EXPECT_EQ(picture.size(), c.size) << "skin " << c.skin << " n " << c.n;
    }
    // Both vertical pictures of Fantasy are one strip; Sci-Fi has two.
    handler.SetSkin(window.get(), 2);
    // Fantasy returns the same strip for pictures 1 and 2, while Sci-Fi has a different one for
    // each.
    EXPECT_EQ(handler.GUIImg(1).toImage(), handler.GUIImg(2).toImage());
    handler.SetSkin(window.get(), 1);
    EXPECT_NE(handler.GUIImg(1).toImage(), handler.GUIImg(2).toImage());
    // Each unit type has a picture of its own.
    for (int n = 5; n < 8; ++n)
        EXPECT_NE(handler.GUIImg(n).toImage(), handler.GUIImg(n + 1).toImage()) << n;
}

TEST_F(SkinHandlerTest, ReleasingTheHandlerUnloadsItsPictureHolder)
{
    // Counts live `FGUIItems` instances: a known skin adds one for the handler, and destroying the
    // handler removes it.
    const int before = FGUIItems::LiveCount();
    {
        CIVGuiHandler local;
        local.SetSkin(window.get(), 1);
        ASSERT_FALSE(local.GUIImg(1).isNull());
        EXPECT_EQ(FGUIItems::LiveCount(), before + 1);
    }
    EXPECT_EQ(FGUIItems::LiveCount(), before);
}

TEST_F(SkinHandlerTest, TipsGoToTheHintBar)
{
    // `SetTip` throws `vb::VbError` before any skin has given the handler a window.
    EXPECT_THROW(handler.SetTip(QStringLiteral("early")), vb::VbError);
    handler.SetSkin(window.get(), 1);
    handler.SetTip(QStringLiteral("Compose your army"));
    EXPECT_EQ(Get<VkLabel>("lblTip")->Caption(), QStringLiteral("Compose your army"));
    handler.ResetTip();
    EXPECT_EQ(Get<VkLabel>("lblTip")->Caption(), QString());

    // Even with a window, a window without `lblTip` makes `SetTip` throw.
    VkHostWindow bare;
    CIVGuiHandler other;
    other.SetSkin(&bare, 1);
    EXPECT_THROW(other.SetTip(QStringLiteral("x")), vb::VbError);
}

TEST_F(SkinHandlerTest, HoverBorderFollowsTheMouseFromButtonToButton)
{
    handler.SetSkin(window.get(), 1);
    EXPECT_TRUE(Highlighted().isEmpty());

    // Highlighting a button turns off the border of the one highlighted before, so at most one
    // border is on.
    handler.HighlightButton(Button("cmdOK"));
    EXPECT_EQ(Highlighted(), QStringList{QStringLiteral("cmdOK")});
    handler.HighlightButton(Button("cmdPicture"));
    EXPECT_EQ(Highlighted(), QStringList{QStringLiteral("cmdPicture")});
    // Only the element under the mouse, not its whole array.
    handler.HighlightButton(Button("optKind", 1));
    EXPECT_EQ(Highlighted(), QStringList{QStringLiteral("optKind(1)")});
    handler.HighlightButton(Button("optKind", 2));
    EXPECT_EQ(Highlighted(), QStringList{QStringLiteral("optKind(2)")});

    // A control that is no button only clears the others.
    handler.HighlightButton(Get<CLabel>("lblName"));
    EXPECT_TRUE(Highlighted().isEmpty());
}

TEST_F(SkinHandlerTest, UnhighlightClearsOneButtonOrAll)
{
    handler.SetSkin(window.get(), 1);
    // Four borders are turned on by hand, so the handler did not set them itself.
    for (const char* name : {"cmdOK", "cmdGo", "chkLoose"})
        Button(name)->SetBorderStyle(1);
    Button("optKind", 2)->SetBorderStyle(1);

    handler.UnhighlightButton(Button("cmdGo"));
    EXPECT_EQ(Highlighted(), (QStringList{QStringLiteral("cmdOK"), QStringLiteral("optKind(2)"),
                                          QStringLiteral("chkLoose")}));
    // For an array element the index names the element.
    handler.UnhighlightButton(Button("optKind", 0), 2);
    EXPECT_EQ(Highlighted(), (QStringList{QStringLiteral("cmdOK"), QStringLiteral("chkLoose")}));
    // With null, every button's border is cleared.
    handler.UnhighlightButton(nullptr);
    EXPECT_TRUE(Highlighted().isEmpty());
}

TEST_F(SkinHandlerTest, ResetControlGroupReleasesTheOthersOfTheGroupOnly)
{
    struct Case {
        const char* what;
        const char* group;
        const char* name;
        qint32 index;
        QStringList stillSelected;
    };
    const QStringList all = {QStringLiteral("optKind(0)"), QStringLiteral("optKind(1)"), QStringLiteral("optKind(2)"),
                             QStringLiteral("chkOther"),   QStringLiteral("chkLoose"),   QStringLiteral("chkAlone")};
    // Cases: the chosen element of "kind" is kept and its two siblings are released. The only
    // button in "other" releases nothing. An empty group releases the other ungrouped buttons,
    // chkAlone, but keeps chkLoose itself. "KIND" does not match "kind", so nothing is released.
    const Case cases[] = {
        {"array element keeps itself and other groups", "kind", "optKind", 1,
         {QStringLiteral("optKind(1)"), QStringLiteral("chkOther"), QStringLiteral("chkLoose"),
          QStringLiteral("chkAlone")}},
        {"plain button of a group", "other", "chkOther", -1,
         {QStringLiteral("optKind(0)"), QStringLiteral("optKind(1)"), QStringLiteral("optKind(2)"),
          QStringLiteral("chkOther"), QStringLiteral("chkLoose"), QStringLiteral("chkAlone")}},
        {"empty group clears the other ungrouped buttons", "", "chkLoose", -1,
         {QStringLiteral("optKind(0)"), QStringLiteral("optKind(1)"), QStringLiteral("optKind(2)"),
          QStringLiteral("chkOther"), QStringLiteral("chkLoose")}},
        {"group texts are compared with case", "KIND", "optKind", 0, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (VkControl* control : window->Controls()) {
            // Before each case, every button with `Behavior` 1 is set to -1 (selected), so each
            // case starts with all six buttons selected.
            if (auto* button = qobject_cast<VkColorButton*>(control); button && button->Behavior() == 1)
                button->SetValue(-1);
        }
        MVentaroUtils::ResetControlGroup(window.get(), QString::fromLatin1(c.group), QString::fromLatin1(c.name),
                                         c.index);
        QStringList selected;
        for (VkControl* control : window->Controls()) {
            if (auto* button = qobject_cast<VkColorButton*>(control); button && button->Value() != 0)
                selected << (button->Index() >= 0 ? QStringLiteral("%1(%2)").arg(button->Name()).arg(button->Index())
                                                  : button->Name());
        }
        // The buttons still selected come in layout order, the same order as in the case lists.
        EXPECT_EQ(selected, c.stillSelected);
    }
}

} // namespace
