/*
 * Tests the layout and behaviour of the image button. It checks how the main and selected pictures
 * share the button face with the caption for each alignment, and that every layout trigger places
 * the pictures again. It also covers which picture shows in each state, mouse input landing on a
 * picture, and how pictures survive archive strings, Clone and property bags. The fixture swaps in
 * a fixed text measurer so that caption sizes, and with them every expected coordinate, are known
 * in advance.
 */
#include "buttons/VkImgButton.h"

#include "core/MArchiveUtils.h"
#include "core/MSeams.h"
#include "core/VkCCaption.h"
#include "core/VkCConstituent.h"
#include "core/VkHostWindow.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pictures are given in pixels; 15 twips each.
QPixmap Picture(int width, int height)
{
    // Fill the picture so it is a real, non-null pixmap; a null QPixmap stands for "no picture"
    // throughout these tests.
    QPixmap picture(width, height);
    picture.fill(Qt::red);
    return picture;
}

QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

// Image buttons of 1200 x 600 twips with BorderWidth 1 (margins of 90 twips)
// on a shown window; every caption measures 600 x 195 twips.
class ImgButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Any non-empty text measures 40 x 13 pixels, so 600 x 195 twips. An empty caption keeps
        // the 13-pixel height but has no width.
        MSeams::SetTextMeasurer([](const QString& text, const QFont&, int, bool) {
            return text.isEmpty() ? QSize(0, 13) : QSize(40, 13);
        });
        window.SetClientSize(6000, 3000);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        button = Add(QStringLiteral("optType"));
        ASSERT_NE(button, nullptr);
    }
    // Restore the default measurer so that the fixed sizes do not leak into other tests.
    void TearDown() override { MSeams::SetTextMeasurer({}); }

    VkImgButton* Add(const QString& name, const VkCPropertyBag* bag = nullptr)
    {
        // Each new button goes 720 twips below the previous one (600 high plus a 120 gap), so
        // buttons added by a test never overlap the fixture's button.
        return qobject_cast<VkImgButton*>(window.AddControl(QStringLiteral("VkImgButton"), name, -1, nullptr,
                                                            120, 120 + 720 * window.Controls().size(), 1200,
                                                            600, bag));
    }

    const VkCConstituent* Main() const { return button->MainPictureBox(); }
    const VkCConstituent* Selected() const { return button->SelectedPictureBox(); }
    // Pictures are widgets, and mouse events must be sent to them directly, which needs a
    // non-const pointer.
    static QWidget* Widget(const VkCConstituent* part) { return const_cast<VkCConstituent*>(part); }

    VkHostWindow window;
    VkImgButton* button = nullptr;
};

TEST_F(ImgButtonTest, PictureAndCaptionShareTheFaceByAlignment)
{
    const struct {
        qint32 alignment;
        const char* caption;
        double pictureLeft, pictureTop, captionLeft, captionTop;
    } cases[] = {
        {vktButTextAlignCenter, "OK", 480, 135, 300, 375},
        {vktButTextAlignCenter, "", 480, 180, 300, 375}, // no caption: the picture is centred
        {vktButTextAlignLeft, "OK", 870, 180, 90, 202.5},
        {vktButTextAlignRight, "OK", 90, 180, 510, 202.5},
        {vktButTextAlignCenterBottom, "OK", 480, 90, 300, 315},
        {vktButTextAlignCenterTop, "OK", 480, 270, 300, 90},
    };
    button->SetCaption(QStringLiteral("OK"));
    button->SetPicture(Picture(16, 16));
    // A 16-pixel picture is 240 twips wide. Centred, its left is (1200 - 240) / 2 = 480, and the
    // 600-twip caption's left is (1200 - 600) / 2 = 300.
    ASSERT_EQ(Main()->Width(), 240);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignment << " \"" << c.caption << '"');
        // Set the caption before the alignment, because a caption change alone does not place the
        // picture again.
        button->SetCaption(QString::fromLatin1(c.caption));
        button->SetAlignment(c.alignment);
        EXPECT_DOUBLE_EQ(Main()->Left(), c.pictureLeft);
        EXPECT_DOUBLE_EQ(Main()->Top(), c.pictureTop);
        EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), c.captionLeft);
        EXPECT_FLOAT_EQ(button->DrawnCaptionTop(), c.captionTop);
    }
}

TEST_F(ImgButtonTest, CaptionChangeMovesTheCaptionButNotThePicture)
{
    button->SetCaption(QString());
    button->SetPicture(Picture(16, 16));
    EXPECT_DOUBLE_EQ(Main()->Top(), 180);
    button->SetCaption(QStringLiteral("OK"));
    EXPECT_FLOAT_EQ(button->DrawnCaptionTop(), 375);
    EXPECT_DOUBLE_EQ(Main()->Top(), 180);
    // The next layout places the picture above the caption.
    button->SetAlignment(vktButTextAlignCenter);
    // Centred with a caption, the picture ends where the caption starts: 135 + 240 = 375.
    EXPECT_DOUBLE_EQ(Main()->Top(), 135);
}

// Every path into the layout step places the pictures again; a path that only
// redraws would leave a centred picture where the empty caption put it.
TEST_F(ImgButtonTest, EveryLayoutTriggerPlacesThePicturesAgain)
{
    const struct {
        const char* name;
        std::function<void(VkImgButton&)> trigger;
    } cases[] = {
        {"Alignment", [](VkImgButton& b) { b.SetAlignment(vktButTextAlignCenter); }},
        {"BorderWidth", [](VkImgButton& b) { b.SetBorderWidth(1); }},
        {"BorderStyle", [](VkImgButton& b) { b.SetBorderStyle(vktBSSolid); }},
        {"Shape", [](VkImgButton& b) { b.SetShape(0); }},
        {"ShowFocus", [](VkImgButton& b) { b.SetShowFocus(1); }},
        {"Font", [](VkImgButton& b) { b.SetFont(b.Font()); }},
        {"FontChangedInPlace", [](VkImgButton& b) { b.Font()->SetSize(12); }},
        {"Picture", [](VkImgButton& b) { b.SetPicture(b.Picture()); }},
        {"PictureSelected", [](VkImgButton& b) { b.SetPictureSelected(QPixmap()); }},
        {"Resize",
         [](VkImgButton& b) {
             // Resize to another height and back, so that two real size changes take place and the
             // end state matches the other cases.
             b.Move(b.Left(), b.Top(), 1200, 630);
             b.Move(b.Left(), b.Top(), 1200, 600);
         }},
        {"FocusLoss",
         [](VkImgButton& b) {
             // The button needs the focus first, so that the FocusOut is a genuine loss of focus.
             QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
             QApplication::sendEvent(&b, &in);
             QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
             QApplication::sendEvent(&b, &out);
         }},
    };
    button->SetPicture(Picture(16, 16));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetCaption(QString());
        button->SetAlignment(vktButTextAlignCenter);
        // With no caption, the picture is centred at (600 - 240) / 2 = 180.
        ASSERT_DOUBLE_EQ(Main()->Top(), 180);
        button->SetCaption(QStringLiteral("OK"));
        // This confirms the caption change left the picture stale, so only the trigger can move it
        // to 135.
        ASSERT_DOUBLE_EQ(Main()->Top(), 180);
        c.trigger(*button);
        EXPECT_DOUBLE_EQ(Main()->Top(), 135);
    }
}

// Unlike the colour button the layout takes the extent as it is.
TEST_F(ImgButtonTest, PicturesArePlacedOnTheUnroundedExtent)
{
    button->SetPicture(Picture(16, 16));
    button->SetCaption(QString());
    button->Move(button->Left(), button->Top(), 1200.6, 600.4);
    // The expected left is 480.3, which would come out as an integer if the extent were rounded
    // first.
    EXPECT_DOUBLE_EQ(Main()->Left(), (1200.6 - 240) / 2);
    EXPECT_DOUBLE_EQ(Main()->Top(), (600.4 - 240) / 2);
}

TEST_F(ImgButtonTest, CentredCaptionGoesUnderTheTallerPictureInBothStates)
{
    const struct {
        int mainHeight; // pixels, 0 for no picture
        int selectedHeight;
        float captionTop;
    } cases[] = {
        {16, 20, 405}, {20, 16, 405}, {12, 0, 345}, {0, 12, 345}, {0, 0, 202.5},
    };
    button->SetBehavior(vktToggle);
    button->SetCaption(QStringLiteral("Vehicle"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mainHeight << " " << c.selectedHeight);
        button->SetPicture(c.mainHeight ? Picture(16, c.mainHeight) : QPixmap());
        button->SetPictureSelected(c.selectedHeight ? Picture(16, c.selectedHeight) : QPixmap());
        // Value 0 shows the main picture and -1 the selected one. Both states must give the same
        // caption top so that the caption does not jump when the state flips.
        button->SetValue(0);
        EXPECT_FLOAT_EQ(button->DrawnCaptionTop(), c.captionTop);
        button->SetValue(-1);
        EXPECT_FLOAT_EQ(button->DrawnCaptionTop(), c.captionTop);
    }
}

TEST_F(ImgButtonTest, SelectedPictureShowsWhileTheButtonIsSelected)
{
    button->SetPicture(Picture(16, 16));
    button->SetPictureSelected(Picture(16, 16));

    // While a plain button is pressed, the selected picture replaces the main one. Release brings
    // the main picture back.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(Main()->isVisible());
    EXPECT_TRUE(Selected()->isVisible());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_FALSE(Selected()->isVisible());

    button->SetBehavior(vktToggle);
    // A toggle button keeps the selected picture after the click and returns to the main one on
    // the second click.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(Selected()->isVisible());
    EXPECT_FALSE(Main()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(Main()->isVisible());

    // Without a selected picture the main one stays.
    button->SetPictureSelected(QPixmap());
    button->SetValue(-1);
    EXPECT_TRUE(Main()->isVisible());
    EXPECT_FALSE(Selected()->isVisible());
}

TEST_F(ImgButtonTest, PicturesTakeInputLikeTheCaption)
{
    button->SetBehavior(vktToggle);
    button->SetPicture(Picture(16, 16));
    QStringList events;
    float moveX = 0;
    float moveY = 0;
    QObject::connect(button, &VkControl::Click, button,
                     [&] { events.append(QStringLiteral("Click %1").arg(button->Value())); });
    QObject::connect(button, &VkControl::MouseMove, button, [&](VkMouseArgs& args) {
        moveX = args.X;
        moveY = args.Y;
    });

    // A click on the picture counts as a click on the button, and the toggle flips from 0 to -1.
    QTest::mouseClick(Widget(Main()), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(events, QStringList({"Click -1"}));

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 4), Widget(Main())->mapToGlobal(QPointF(5, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Widget(Main()), &move);
    // The move is reported in button coordinates: the picture's left of 480 plus 5 pixels (75
    // twips), and its top of 135 plus 4 pixels (60 twips).
    EXPECT_FLOAT_EQ(moveX, 480 + 75);
    EXPECT_FLOAT_EQ(moveY, 135 + 60);
}

TEST_F(ImgButtonTest, ArchiveLeavesPicturesAloneCloneSharesThem)
{
    VkImgButton* source = Add(QStringLiteral("cmdSource"));
    source->SetCaption(QStringLiteral("Cancel"));
    source->SetBorderStyle(vktBSNone);
    source->SetPicture(Picture(20, 20));
    source->SetPictureSelected(Picture(20, 18));

    EXPECT_TRUE(button->ParseArchiveStr(source->GetArchiveStr()));
    // The first field is left out of the comparison because it differs between the two buttons.
    // Every other field carries over, yet pictures are not part of the archive string, so they
    // stay null.
    EXPECT_EQ(Fields(button->GetArchiveStr()).mid(1), Fields(source->GetArchiveStr()).mid(1));
    EXPECT_TRUE(button->Picture().isNull());
    EXPECT_TRUE(button->PictureSelected().isNull());

    QStringList changes;
    QObject::connect(button, &VkControl::propertyChanged, button, [&](const QString& name) { changes << name; });
    button->Clone(source);
    // Matching cacheKeys show that the clone shares the source's pixmaps instead of holding equal
    // copies. Clone also emits a propertyChanged for each picture.
    EXPECT_EQ(button->Picture().cacheKey(), source->Picture().cacheKey());
    EXPECT_EQ(button->PictureSelected().cacheKey(), source->PictureSelected().cacheKey());
    EXPECT_TRUE(changes.contains("Picture"));
    EXPECT_TRUE(changes.contains("PictureSelected"));
    QString copyArchive = button->GetArchiveStr();
    // Once the name is swapped, the whole archive string matches, so Clone copies exactly what the
    // archive holds.
    EXPECT_EQ(copyArchive.replace("optType", "cmdSource"), source->GetArchiveStr());
    // Placed like the source's pictures.
    EXPECT_DOUBLE_EQ(Main()->Left(), source->MainPictureBox()->Left());
    EXPECT_DOUBLE_EQ(Main()->Top(), source->MainPictureBox()->Top());
}

TEST_F(ImgButtonTest, CloneFromAControlWithoutPicturesKeepsThem)
{
    button->SetPicture(Picture(16, 16));
    // A colour button has no pictures, so Clone copies its caption and leaves the image button's
    // picture as it was.
    auto* plain = qobject_cast<VkColorButton*>(
        window.AddControl(QStringLiteral("VkColorButton"), QStringLiteral("cmdPlain"), -1, nullptr, 0, 0, 1200, 600));
    plain->SetCaption(QStringLiteral("Plain"));
    button->Clone(plain);
    EXPECT_EQ(button->Caption(), "Plain");
    EXPECT_FALSE(button->Picture().isNull());
}

TEST_F(ImgButtonTest, BagStoresPicturesAndReadsThemFromAPath)
{
    button->SetPicture(Picture(16, 16));
    VkCPropertyBag bag;
    button->WriteProperties(bag);
    // A null picture is not written to the bag at all, while a set one is.
    EXPECT_TRUE(bag.Contains("Picture"));
    EXPECT_FALSE(bag.Contains("PictureSelected"));
    VkImgButton* copy = Add(QStringLiteral("cmdCopy"), &bag);
    EXPECT_EQ(copy->Picture().cacheKey(), button->Picture().cacheKey());
    // The copy is placed with its picture above a caption, at the same top of 135 as the centred
    // case.
    EXPECT_DOUBLE_EQ(copy->MainPictureBox()->Top(), 135);

    // A layout names its pictures by path, and saving names them again.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ok.png"));
    ASSERT_TRUE(Picture(20, 20).save(path));
    VkCPropertyBag layout;
    // The bag holds a file path, not image data. Loading reads the image from that file.
    layout.WriteString("PictureSelected", path, QString());
    // An empty caption with "Text" as the default is written, so the loaded button has no caption.
    layout.WriteString("Caption", QString(), "Text");
    VkImgButton* loaded = Add(QStringLiteral("cmdLoaded"), &layout);
    EXPECT_EQ(loaded->PictureSelected().size(), QSize(20, 20));
    EXPECT_TRUE(loaded->Picture().isNull());
    VkCPropertyBag saved;
    loaded->WriteProperties(saved);
    // When saved, the picture is named by the path it came from, not stored as image data.
    EXPECT_EQ(saved.ReadString("PictureSelected", QString()), path);
}

} // namespace
