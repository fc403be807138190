/*
 * Tests the about window: its captions and version text, where the notice box and link button sit
 * in twips, the colours and font sizes the skin gives it, the link button handing its address to
 * the dialog service, OK ending a modal showing, and hover borders on its buttons. Each test
 * builds a fresh window after resetting the globals. While the fixture lives, its scripted dialog
 * service is the current one, so opened addresses are recorded rather than passed on. One more
 * test drives MOsUtils::ShellExecuteFile directly through each operation name.
 */
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedDialogService.h"
#include "ShellTestSupport.h"
#include "buttons/VkColorButton.h"
#include "shell/CLabel.h"
#include "shell/CTextBox.h"
#include "shell/FAbout.h"
#include "shell/MAppInfo.h"
#include "shell/MOsUtils.h"

#include <QPointer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Holds the services for the whole test and one about window built anew in each SetUp.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals are reset first, so the window always starts from the same skin and settings
        // whatever an earlier test changed.
        MGlobal::Reset();
        about = std::make_unique<FAbout>();
    }
    // The window goes here, before the services it may still use are destroyed with the fixture.
    void TearDown() override { about.reset(); }

    // Looks up a named control on the window and casts it to the asked type.
    CLabel* Label(const char* name) const { return about->ControlAs<CLabel>(QString::fromLatin1(name)); }
    VkColorButton* Button(const char* name) const { return about->ControlAs<VkColorButton>(QString::fromLatin1(name)); }

    // Declared before the window, so both services exist for the window's whole life and are
    // destroyed after it.
    RecordingMessageService messages;
    ScriptedDialogService dialogs;
    std::unique_ptr<FAbout> about;
};

TEST_F(AboutTest, ShowsTitleThreeNumberVersionNoticesAndAddress)
{
    EXPECT_EQ(about->Caption(), QStringLiteral("About Veldmark2"));
    EXPECT_EQ(Label("lblTitle")->Caption(), QStringLiteral("Veldmark2"));
    // Exactly three dot-separated numbers and nothing around them; on failure the actual caption
    // is printed.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"))
                    .match(Label("lblVersion")->Caption())
                    .hasMatch())
        << Label("lblVersion")->Caption().toStdString();
    EXPECT_TRUE(Label("lblVersion")->Caption().startsWith(QStringLiteral("Version 2.2.")));
    EXPECT_EQ(Label("lblDescription")->Caption(), QStringLiteral("Ferrox Muster second edition tools "));
    EXPECT_EQ(Label("lblNotice")->Caption(), MAppInfo::MakerNotice());

    const QString notice = about->ControlAs<CTextBox>(QStringLiteral("tedNotice"))->Text();
    EXPECT_TRUE(notice.endsWith(MAppInfo::MakerNotice()));
    // The notice holds at least two paragraphs, parted by one empty line.
    EXPECT_GE(notice.count(QStringLiteral("\n\n")), 1) << "paragraphs separated by empty lines";
    EXPECT_EQ(Button("cmdLink")->Caption(), MAppInfo::WebAddress());
}

TEST_F(AboutTest, NoticeBoxAndLinkButtonSitWhereTheLayoutSays)
{
    // Left, top, width and height in twips; a height of 0 marks a height the test leaves
    // unchecked.
    const QPair<const char*, QRectF> places[] = {
        {"tedNotice", {4200, 2160, 4335, 2175}},
        {"cmdLink", {720, 3780, 2895, 0}}, // its height is free
    };
    for (const auto& [name, twips] : places) {
        SCOPED_TRACE(name);
        const VkControl* control = about->Control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left(), twips.left());
        EXPECT_EQ(control->Top(), twips.top());
        EXPECT_EQ(control->Width(), twips.width());
        if (twips.height() > 0) {
            EXPECT_EQ(control->Height(), twips.height());
        }
    }
    EXPECT_TRUE(about->ControlAs<CTextBox>(QStringLiteral("tedNotice"))->MultiLine());
    EXPECT_EQ(Button("cmdOK")->Caption(), QStringLiteral("OK"));
}

TEST_F(AboutTest, RestylesAfterTheSkin)
{
    EXPECT_EQ(Label("lblTitle")->Font()->Size(), 14);
    EXPECT_EQ(Label("lblTitle")->ForeColor(), 0x0000FFu);
    EXPECT_EQ(Label("lblVersion")->ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(Button("cmdLink")->ForeColor(), 0x00FF00u);
    EXPECT_EQ(Button("cmdOK")->ForeColor(), 0x21BDF7u); // the skin's colour for OK buttons
    EXPECT_EQ(about->ControlAs<CTextBox>(QStringLiteral("tedNotice"))->Font()->Size(), 10);
    EXPECT_EQ(Label("lblNotice")->Font()->Size(), 10);
}

TEST_F(AboutTest, EachClickOnTheLinkOpensTheAddressAndTheBoxStaysOpen)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(about.get()));
    QTest::mouseClick(Button("cmdLink"), Qt::LeftButton);
    QTest::mouseClick(Button("cmdLink"), Qt::LeftButton);

    // Each click asks for the address again; repeated clicks are not merged into one.
    ASSERT_EQ(dialogs.openedUrls().size(), 2);
    for (const QUrl& url : dialogs.openedUrls()) {
        EXPECT_EQ(url.host(), MAppInfo::WebAddress());
        EXPECT_TRUE(url.scheme().startsWith(QStringLiteral("http")));
    }
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AboutTest, AFailingBrowserIsNotReported)
{
    // Every OpenUrl now reports failure, as a browser that would not start.
    dialogs.setOpenUrlResult(false);
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(about.get()));
    QTest::mouseClick(Button("cmdLink"), Qt::LeftButton);
    EXPECT_EQ(dialogs.openedUrls().size(), 1);
    EXPECT_TRUE(about->isVisible());
    // The failed open raises no message box.
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(AboutTest, OkEndsTheModalShowing)
{
    // The watch must be set up before ShowModal, which does not return until the window closes;
    // its timer fires inside the modal loop and clicks OK there. Keeping the returned timer alive
    // until the test ends is what keeps the watch running.
    const auto watch = ShellTestSupport::WhenModalShows([this](QWidget* window) {
        EXPECT_EQ(window, about.get());
        QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
    });
    about->ShowModal();
    EXPECT_FALSE(about->isVisible());
}

TEST_F(AboutTest, HoverHighlightsTheButtonsAndTheBackgroundClears)
{
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(about.get()));
    ShellTestSupport::HoverOver(Button("cmdLink"));
    EXPECT_EQ(Button("cmdLink")->BorderStyle(), 1);
    ShellTestSupport::HoverOver(Button("cmdOK"));
    EXPECT_EQ(Button("cmdLink")->BorderStyle(), 0);
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 1);
    // A point of the window's own background near its bottom-left corner, where neither button
    // lies.
    ShellTestSupport::HoverOver(about.get(), QPoint(3, about->height() - 3));
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 0);
}

// A result above 32 counts as opened and below or at 32 as not, with the opened address recorded
// by the scripted service.
TEST(ShellExecuteFileTest, OpensOnlyWithTheOpenOperation)
{
    ScriptedDialogService dialogs;
    struct Case {
        const char* operation;
        bool opens;
    };
    // "open" in lower case opens too, so the operation name is matched without regard to case;
    // "Print" and an empty name open nothing.
    for (const Case& c : {Case{"Open", true}, Case{"open", true}, Case{"Print", false}, Case{"", false}}) {
        dialogs.clear();
        const qint32 result = MOsUtils::ShellExecuteFile(QStringLiteral("veldmark.example.org"), QString(),
                                                         QStringLiteral("/"), QString::fromLatin1(c.operation),
                                                         nullptr, 1);
        EXPECT_EQ(result > 32, c.opens) << c.operation;
        EXPECT_EQ(dialogs.openedUrls().size(), c.opens ? 1 : 0) << c.operation;
    }
    // With the URL open failing, even the "Open" operation must give 32 or less.
    dialogs.setOpenUrlResult(false);
    EXPECT_LE(MOsUtils::ShellExecuteFile(QStringLiteral("veldmark.example.org"), QString(), QStringLiteral("/"),
                                         QStringLiteral("Open"), nullptr, 1),
              32);
}

} // namespace
