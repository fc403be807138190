/*
 * Tests of application startup through MApp::Main, run in a temporary program folder that holds
 * SuppData.ivx and, in some cases, a settings file or a file named Data. Each case starts from
 * reset globals and profile, runs Main, then checks the messages shown, the documents loaded and
 * the top-level windows left open. SplashWatchingMessages records, at every message, the prompt of
 * any visible splash and how often a splash had painted by then, so a test can tell whether a
 * warning came while the splash was up and after it had painted. LateSplashExposure holds back the
 * splash's first expose event to imitate a slow window manager. TearDown closes consoles, runs
 * deferred deletions and releases the instance lock so the next case starts clean.
 */
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqList.h"
#include "CUnitList.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ShellTestSupport.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"
#include "core/VkLabel.h"
#include "shell/CLabel.h"
#include "shell/CShape.h"
#include "shell/FConsole.h"
#include "shell/FSplash.h"
#include "shell/MApp.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Counts the paint events any splash gets.
class SplashPaintCounter : public QObject {
public:
    // Installed on qApp so it sees events sent to every object; the destructor removes it so a
    // destroyed counter is never called.
    SplashPaintCounter() { qApp->installEventFilter(this); }
    ~SplashPaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<FSplash*>(watched))
            ++paints;
        // Returning false lets the paint go on; the counter only observes.
        return false;
    }
};

// Plays a window manager that maps the splash a little after it is shown:
// the splash's first exposure arrives only after delayMs.
class LateSplashExposure : public QObject {
public:
    explicit LateSplashExposure(int delayMs) : m_delayMs(delayMs) { qApp->installEventFilter(this); }
    ~LateSplashExposure() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once one exposure has been held, m_held stays true, so later exposures, including the
        // reposted one, pass through untouched.
        if (event->type() != QEvent::Expose || m_held)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        // Expose events go to the QWindow, not the widget, so TopWindowIs maps the window back to
        // its top-level widget to check that it is a splash.
        if (!window || !TopWindowIs<FSplash>(window))
            return false;
        m_held = true;
        // QPointer drops the repost if the window is destroyed before the timer fires; using this
        // as the timer's context drops it if the filter goes first.
        QPointer<QWindow> target(window);
        QTimer::singleShot(m_delayMs, this, [target] {
            if (target)
                QCoreApplication::postEvent(target, new QExposeEvent(QRect(QPoint(), target->size())));
        });
        // Returning true swallows the original exposure, so the splash stays unexposed until the
        // timer posts a new one.
        return true;
    }

private:
    template <class Window>
    static bool TopWindowIs(const QWindow* window)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->windowHandle() == window)
                return qobject_cast<Window*>(widget) != nullptr;
        }
        // A window with no matching top-level widget is not counted as a splash.
        return false;
    }

    int m_delayMs;
    bool m_held = false;
};

// Records, with every message, whether the splash was up, what it said and
// how often it had painted.
class SplashWatchingMessages : public RecordingMessageService {
public:
    vb::MsgAnswer show(const QString& text, vb::MsgIcon icon, vb::MsgButtons buttons,
                       const QString& title) override
    {
        // Stays empty when no splash is visible, so an empty entry means the message came with no
        // splash up.
        QString prompt;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* splash = qobject_cast<FSplash*>(window); splash && splash->isVisible())
                prompt = splash->Prompt();
        }
        splashPrompts << prompt;
        splashPaints << paintCounter.paints;
        // The base records the message and supplies the answer.
        return RecordingMessageService::show(text, icon, buttons, title);
    }
    QStringList splashPrompts;
    QList<int> splashPaints;
    // A member, so counting starts when the fixture is built, before Main creates any splash.
    SplashPaintCounter paintCounter;
};

// Collects every top-level widget of type Window, visible or not.
template <class Window>
QList<Window*> TopWindows()
{
    QList<Window*> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<Window*>(window))
            found << typed;
    }
    return found;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Globals and profile are reset before SuppData.ivx is written, so no state from an
        // earlier case leaks in.
        MGlobal::Reset();
        MApp::ResetProfile();
        ASSERT_TRUE(writeSuppData(folder.filePath(QStringLiteral("SuppData.ivx"))));
    }
    void TearDown() override
    {
        for (FConsole* console : TopWindows<FConsole>())
            console->close();
        // Runs pending deferred deletions, so widgets scheduled with deleteLater are gone before
        // the next case looks at the top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MApp::ReleaseInstanceLock();
        // An empty folder puts the lock back in its default place, which the lock test finds in
        // the program folder.
        MApp::SetInstanceLockFolder({});
        MApp::ResetProfile();
        MGlobal::Reset();
    }

    QList<QWidget*> VisibleTopWindows() const
    {
        QList<QWidget*> visible;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                visible << window;
        }
        return visible;
    }

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    // Declared after folder, so it is destroyed before the temporary folder.
    SplashWatchingMessages messages;
};

TEST_F(StartupTest, WithoutSettingsTheConsoleOpensWithEmptyDocuments)
{
    // With SuppData.ivx but no settings file, startup succeeds and names no document files.
    ASSERT_TRUE(MApp::Main());

    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NE(MApp::Profile(), nullptr);
    EXPECT_TRUE(MGlobal::GetEquipmentFile().isEmpty());
    EXPECT_TRUE(MGlobal::GetArmyListFile().isEmpty());
    EXPECT_TRUE(MGlobal::GetArmyRosterFile().isEmpty());
    ASSERT_TRUE(MGlobal::GetArmyTables() && MGlobal::GetArmyList() && MGlobal::GetArmyRoster());
    EXPECT_EQ(MGlobal::GetArmyTables()->ArmyWeapons()->Count(), 0);
    EXPECT_EQ(MGlobal::GetArmyTables()->ArmyAccessories()->Count(), 0);
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), 0);
    EXPECT_EQ(MGlobal::GetArmyRoster()->ArmyUnits()->Count(), 0);
    // Startup creates the Data folder when it is missing.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Data"))).isDir());

    // The splash is gone; the console is the one window, in the Sci-Fi look.
    EXPECT_TRUE(TopWindows<FSplash>().isEmpty());
    const QList<FConsole*> consoles = TopWindows<FConsole>();
    ASSERT_EQ(consoles.size(), 1);
    EXPECT_TRUE(consoles.first()->isVisible());
    EXPECT_EQ(consoles.first()->parentWidget(), nullptr);
    EXPECT_FALSE(consoles.first()->isModal());
    EXPECT_EQ(consoles.first()->BackColor(), 0x000000u);
    // Exactly one visible top-level window: the splash is closed and nothing else is left.
    EXPECT_EQ(VisibleTopWindows().size(), 1);
}

TEST_F(StartupTest, ASecondInstanceOnlyWarnsAndEnds)
{
    // A temporary lock folder keeps this case apart from other runs; the lock taken here plays the
    // running instance.
    QTemporaryDir lockFolder;
    MApp::SetInstanceLockFolder(lockFolder.path());
    QLockFile running(QDir(lockFolder.path()).filePath(QStringLiteral("Veldmark2.lock")));
    ASSERT_TRUE(running.tryLock(0));

    EXPECT_FALSE(MApp::Main());

    ASSERT_EQ(messages.messages().size(), 1);
    const auto& warning = messages.messages().first();
    EXPECT_EQ(warning.text, QStringLiteral("Veldmark2 is already running."));
    EXPECT_EQ(warning.icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(warning.buttons, vb::MsgButtons::OK);
    EXPECT_EQ(warning.title, QStringLiteral("Veldmark2"));
    // The single empty prompt shows that the warning came while no splash was visible.
    EXPECT_EQ(messages.splashPrompts, QStringList{QString()}) << "no splash before the warning";
    // Nothing loaded, nothing left open, no file touched.
    EXPECT_EQ(MApp::Profile(), nullptr);
    EXPECT_EQ(MGlobal::GetArmyList(), nullptr);
    EXPECT_TRUE(VisibleTopWindows().isEmpty());
    // Main ends before it creates the Data folder.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Data"))));
    // The running instance keeps its lock.
    EXPECT_TRUE(QFileInfo::exists(running.fileName()));
}

TEST_F(StartupTest, TheLockIsHeldUntilTheProcessEnds)
{
    ASSERT_TRUE(MApp::Main());
    QLockFile other(folder.filePath(QStringLiteral("Veldmark2.lock")));
    // Main keeps the lock until TearDown releases it, so a second tryLock fails at once.
    EXPECT_FALSE(other.tryLock(0));
}

TEST_F(StartupTest, ADataFileInTheWayIsWarnedAboutWhileTheSplashIsUp)
{
    // An empty file named Data blocks the folder; startup warns, naming the path, and goes on.
    QFile blocker(folder.filePath(QStringLiteral("Data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ASSERT_TRUE(MApp::Main());

    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(folder.filePath(QStringLiteral("Data"))));
    EXPECT_EQ(messages.messages().first().icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(messages.splashPrompts, QStringList{QStringLiteral("LOADING DATA")});
    EXPECT_EQ(TopWindows<FConsole>().size(), 1);
    // The blocking file is left in place.
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("Data"))).isFile());
}

TEST_F(StartupTest, DocumentsThatFailToReadAreReportedAndTheConsoleStillOpens)
{
    QFile settings(folder.filePath(QStringLiteral("app_shell_tests.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The settings point ArmyListFile at a file that does not exist.
    settings.write("[Files]\r\nArmyListFile=" + folder.filePath(QStringLiteral("none.i2l")).toUtf8() + "\r\n");
    settings.close();

    ASSERT_TRUE(MApp::Main());

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while reading army list.")});
    EXPECT_EQ(messages.splashPrompts, QStringList{QStringLiteral("LOADING DATA")});
    // The path stays recorded even though reading it failed.
    EXPECT_EQ(MGlobal::GetArmyListFile(), folder.filePath(QStringLiteral("none.i2l")));
    EXPECT_EQ(TopWindows<FConsole>().size(), 1);
}

TEST_F(StartupTest, TheSplashHasPaintedBeforeTheDocumentsLoad)
{
    // Reading the missing army list is the first thing the load reports.
    QFile settings(folder.filePath(QStringLiteral("app_shell_tests.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Files]\r\nArmyListFile=" + folder.filePath(QStringLiteral("none.i2l")).toUtf8() + "\r\n");
    settings.close();
    // With exposure held back 100 ms, the load message can only follow a paint if Main waits for
    // the splash to paint first.
    LateSplashExposure windowManager(100);

    ASSERT_TRUE(MApp::Main());

    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("Error while reading army list.")});
    // value(0) gives 0 when nothing was recorded, so a missing message fails the check instead of
    // crashing.
    EXPECT_GE(messages.splashPaints.value(0), 1);
}

TEST_F(StartupTest, TheDataFolderIsCheckedAfterTheSettingsAndBeforeTheDocumentsLoad)
{
    QFile blocker(folder.filePath(QStringLiteral("Data")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QFile settings(folder.filePath(QStringLiteral("app_shell_tests.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Files]\r\nArmyRosterFile=" + folder.filePath(QStringLiteral("none.i2r")).toUtf8() + "\r\n");
    settings.close();

    ASSERT_TRUE(MApp::Main());

    ASSERT_EQ(messages.texts().size(), 2) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.texts().at(0).contains(folder.filePath(QStringLiteral("Data"))));
    EXPECT_EQ(messages.texts().at(1), QStringLiteral("Error while reading army roster."));
    // The Data warning comes first and the roster error second, and both come while the splash
    // shows LOADING DATA.
    EXPECT_EQ(messages.splashPrompts, (QStringList{QStringLiteral("LOADING DATA"), QStringLiteral("LOADING DATA")}));
}

TEST(SplashTest, ShowsVersionNoticeAndPromptInTheSciFiLook)
{
    MGlobal::Reset();
    FSplash splash;
    splash.SetPrompt(QStringLiteral("LOADING DATA"));
    EXPECT_EQ(splash.Prompt(), QStringLiteral("LOADING DATA"));
    EXPECT_EQ(splash.Caption(), QStringLiteral("About Veldmark2"));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(QSizeF(splash.ScaleWidth(), splash.ScaleHeight()), QSizeF(9225, 3405));
    EXPECT_EQ(splash.BackColor(), 0x000000u);

    auto* version = splash.ControlAs<CLabel>(QStringLiteral("lblVersion"));
    EXPECT_TRUE(version->Caption().startsWith(QStringLiteral("Version 2.2.")));
    // Exactly two dots: "Version 2.2." followed by one more part with no further dot.
    EXPECT_EQ(version->Caption().count(QLatin1Char('.')), 2);
    EXPECT_EQ(version->ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(splash.ControlAs<CLabel>(QStringLiteral("lblNotice"))->Font()->Size(), 10);
    auto* tip = splash.ControlAs<VkLabel>(QStringLiteral("lblTip"));
    EXPECT_EQ(tip->ForeColor(), 0x21BDF7u);
    EXPECT_EQ(tip->BackColor(), 0x600000u);
    EXPECT_EQ(tip->Font()->Size(), 11);
    EXPECT_EQ(tip->BorderStyle(), 1);
    EXPECT_EQ(tip->Alignment(), 2);
    EXPECT_EQ(tip->Appearance(), 0);

    auto* border = splash.ControlAs<CShape>(QStringLiteral("shpBorder"));
    EXPECT_EQ(border->BorderColor(), 0xB0B0B0u);
    // The border starts 15 in from the left and top, and its width and height are each 15 less
    // than the scale.
    EXPECT_EQ(QRectF(border->Left(), border->Top(), border->Width(), border->Height()),
              QRectF(15, 15, splash.ScaleWidth() - 15, splash.ScaleHeight() - 15));
}

} // namespace

// The wait for the splash's first painting ends when it has painted, and
// at its bound when no window manager ever exposes it.
TEST(SplashTest, WaitsForItsFirstPaintingWithinABound)
{
    MGlobal::Reset();
    // First case: exposure after 20 ms with a 5000 ms bound must report painted well under 2000
    // ms. Second: exposure after 60000 ms with a 50 ms bound must give up and report false, again
    // well under 2000 ms.
    struct Case {
        int exposureDelayMs;
        int boundMs;
        bool painted;
        qint64 atMostMs;
    } cases[] = {
        {20, 5000, true, 2000},
        {60000, 50, false, 2000},
    };
    for (const Case& c : cases) {
        // Labels any failure with the delay of its case.
        SCOPED_TRACE(c.exposureDelayMs);
        // Declared before the splash, so it outlives it; the pending repost then finds its window
        // gone and posts nothing.
        LateSplashExposure windowManager(c.exposureDelayMs);
        FSplash splash;
        splash.ShowModeless();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(splash.WaitUntilPainted(c.boundMs), c.painted);
        EXPECT_LT(clock.elapsed(), c.atMostMs);
    }
}
