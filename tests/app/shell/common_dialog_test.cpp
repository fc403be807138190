/*
 * Tests the file dialogs at two levels. CCommonDialog is driven against a scripted dialog service
 * that records each request and returns queued answers, checking how it picks the starting folder,
 * adds a default extension, keeps its name on cancel and raises an error when CancelError is set.
 * CQtDialogService is then shown for real, with WhenModalShows watches that inspect or answer the
 * QFileDialog and any message box it opens from inside the modal loop. The last test checks how
 * the "description|pattern|" filter string becomes Qt name filters.
 */
#include "ScriptedDialogService.h"
#include "ShellTestSupport.h"
#include "platform/VbError.h"
#include "shell/CCommonDialog.h"
#include "shell/CQtDialogService.h"
#include "shell/CQtMessageService.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// ---- CCommonDialog through a scripted service -------------------------------

class CommonDialogTest : public ::testing::Test {
protected:
    // Only "Data" and "armies" are made; "missing" is left out so the tests can tell an existing
    // folder from one that is not there.
    CommonDialogTest()
    {
        dialog.SetInitDir(dir.filePath(QStringLiteral("Data")));
        dialog.SetFilter(QStringLiteral("IV Army List (*.i2l)|*.i2l|"));
        dialog.SetDefaultExt(QStringLiteral(".i2l"));
        QDir(dir.path()).mkdir(QStringLiteral("Data"));
        QDir(dir.path()).mkdir(QStringLiteral("armies"));
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ScriptedDialogService dialogs;
    QWidget owner;
    // Declared after owner, so the dialog is destroyed before the widget it names as its owner.
    CCommonDialog dialog{&owner};
};

TEST_F(CommonDialogTest, ShowsEverySettingAndKeepsTheChosenName)
{
    dialog.SetDialogTitle(QStringLiteral("Select V2 target file name:"));
    dialog.SetFlags(CCommonDialog::OverwritePrompt);
    dialog.SetFileName(Path("armies/old.i2l"));
    dialogs.queueFile(Path("armies/new.i2l"));

    EXPECT_TRUE(dialog.ShowSave());

    ASSERT_EQ(dialogs.fileShows().size(), 1);
    const CFileDialogRequest& shown = dialogs.fileShows()[0].request;
    EXPECT_EQ(shown.mode, CFileDialogRequest::Mode::Save);
    EXPECT_EQ(shown.title, QStringLiteral("Select V2 target file name:"));
    // The OverwritePrompt flag set above arrives at the service as the number 2.
    EXPECT_EQ(shown.flags, 2);
    EXPECT_EQ(shown.fileName, Path("armies/old.i2l"));
    // The starting folder is taken from the folder of the current file name, which exists.
    EXPECT_EQ(shown.folder, Path("armies"));
    EXPECT_EQ(shown.filter, QStringLiteral("IV Army List (*.i2l)|*.i2l|"));
    EXPECT_EQ(shown.defaultExt, QStringLiteral(".i2l"));
    EXPECT_EQ(dialogs.fileShows()[0].owner, &owner);
    EXPECT_EQ(dialog.FileName(), Path("armies/new.i2l"));

    // The next showing starts from the name chosen last, as an open dialog.
    dialogs.queueFile(Path("Data/other.i2l"));
    // The open showing is proposed the name the save showing returned, and the title carries over.
    EXPECT_TRUE(dialog.ShowOpen());
    EXPECT_EQ(dialogs.fileShows()[1].request.mode, CFileDialogRequest::Mode::Open);
    EXPECT_EQ(dialogs.fileShows()[1].request.fileName, Path("armies/new.i2l"));
    EXPECT_EQ(dialogs.fileShows()[1].request.title, QStringLiteral("Select V2 target file name:"));
}

TEST_F(CommonDialogTest, OpensInTheFileNamesFolderWhenItExistsElseInInitDir)
{
    struct Case {
        const char* fileName;
        const char* folder; // relative to the temporary folder
    };
    // An existing folder in the name is used; a missing folder or an empty name falls back to
    // InitDir.
    const Case cases[] = {
        {"armies/legion.i2l", "armies"},
        {"missing/legion.i2l", "Data"},
        {"", "Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        dialogs.clear();
        // An empty case gives an empty name rather than Path(""), which would be the temporary
        // folder itself.
        dialog.SetFileName(*c.fileName ? Path(c.fileName) : QString());
        dialog.ShowOpen();
        ASSERT_EQ(dialogs.fileShows().size(), 1);
        EXPECT_EQ(dialogs.fileShows()[0].request.folder, Path(c.folder));
    }
    // A bare proposed name belongs in InitDir.
    dialogs.clear();
    // A name with no folder part at all.
    dialog.SetFileName(QStringLiteral("Alpha.html"));
    dialog.ShowSave();
    EXPECT_EQ(dialogs.fileShows()[0].request.folder, Path("Data"));
}

TEST_F(CommonDialogTest, ANameWithoutExtensionGetsTheDefaultOne)
{
    struct Case {
        const char* defaultExt;
        const char* chosen;
        const char* kept;
    };
    // The default extension is added only when the chosen name has none; an existing one is kept
    // in any case and whatever it is. The default may be given with a leading dot, without one, or
    // as a "*." pattern, and each gives the same added ".ext"; an empty default adds nothing.
    const Case cases[] = {
        {".i2l", "armies/legion", "armies/legion.i2l"},
        {".i2l", "armies/legion.i2l", "armies/legion.i2l"},
        {".i2l", "armies/legion.I2L", "armies/legion.I2L"},
        {".i2l", "armies/legion.txt", "armies/legion.txt"},
        {"i2l", "armies/legion", "armies/legion.i2l"},
        {"*.jpg", "pictures/banner", "pictures/banner.jpg"},
        {"*.jpg", "pictures/banner.GIF", "pictures/banner.GIF"},
        {"", "armies/legion", "armies/legion"},
    };
    for (const Case& c : cases) {
        // Each case reuses the same dialog; only the default extension and the queued answer
        // change.
        SCOPED_TRACE(std::string(c.defaultExt) + " " + c.chosen);
        dialog.SetDefaultExt(QString::fromLatin1(c.defaultExt));
        dialogs.queueFile(Path(c.chosen));
        ASSERT_TRUE(dialog.ShowOpen());
        EXPECT_EQ(dialog.FileName(), Path(c.kept));
    }
    // A dot in a folder's name is no extension of the file.
    dialog.SetDefaultExt(QStringLiteral(".i2q"));
    // "v1.0" has a dot, but the file "tables" has none, so ".i2q" is still added.
    dialogs.queueFile(Path("v1.0/tables"));
    ASSERT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName(), Path("v1.0/tables.i2q"));
}

// Without CancelError a cancel just returns false; with it the same cancel throws, and in both
// cases the earlier file name is kept.
TEST_F(CommonDialogTest, CancelKeepsTheNameAndRaisesOnlyWithCancelError)
{
    dialog.SetFileName(Path("armies/legion.i2l"));
    dialogs.queueCancel();
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), Path("armies/legion.i2l"));

    dialog.SetCancelError(true);
    dialogs.queueCancel();
    try {
        dialog.ShowSave();
        FAIL() << "Cancel with CancelError raises";
    } catch (const vb::VbError& error) {
        // The number must be both the class constant and the literal, so the constant cannot drift
        // from it.
        EXPECT_EQ(error.number(), CCommonDialog::CancelErrorNumber);
        EXPECT_EQ(error.number(), 32755);
        EXPECT_EQ(error.description(), QStringLiteral("Cancel was selected."));
    }
    EXPECT_EQ(dialog.FileName(), Path("armies/legion.i2l"));
}

TEST(CommonDialogServiceTest, WithoutAnInstalledServiceEveryDialogIsCancelled)
{
    // Needs that no other test left a service installed.
    ASSERT_EQ(CDialogService::Instance(), nullptr);
    CCommonDialog dialog;
    dialog.SetFileName(QStringLiteral("kept.i2q"));
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName(), QStringLiteral("kept.i2q"));
    // With no service at all, opening an address reports failure.
    EXPECT_FALSE(CDialogService::Current().OpenUrl(QUrl(QStringLiteral("https://example.org"))));
    {
        ScriptedDialogService scripted;
        // Constructing a scripted service makes it the current one.
        EXPECT_EQ(&CDialogService::Current(), &scripted);
    }
    // Its destructor takes it out again.
    EXPECT_EQ(CDialogService::Instance(), nullptr) << "the scripted service leaves when it goes";
}

// ---- The real dialogs ---------------------------------------------------------

class QtDialogServiceTest : public ::testing::Test {
protected:
    // An empty legion.i2l exists in every test, so a save to that name has a file to replace,
    // while "new.i2l" stays missing.
    QtDialogServiceTest()
    {
        QFile existing(Path("legion.i2l"));
        // Opening for writing creates the file; it is closed when the QFile goes out of scope.
        existing.open(QIODevice::WriteOnly);
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Builds a request for the temporary folder with the army list filter and ".i2l" default,
    // varying only mode, flags and proposed name.
    CFileDialogRequest Request(CFileDialogRequest::Mode mode, qint32 flags, const char* fileName) const
    {
        CFileDialogRequest request;
        request.mode = mode;
        request.title = QStringLiteral("Pick one");
        request.flags = flags;
        request.fileName = Path(fileName);
        request.folder = dir.path();
        request.filter = QStringLiteral("IV Army List (*.i2l)|*.i2l|");
        request.defaultExt = QStringLiteral(".i2l");
        return request;
    }

    QTemporaryDir dir;
    CQtDialogService service;
};

// The watch copies each setting from the live dialog and then rejects it, which must give no name.
TEST_F(QtDialogServiceTest, ShowsQtsOwnDialogSetUpAsAskedAndCancelGivesNothing)
{
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    bool native = true;
    QString title, folder, suffix, typed;
    QStringList filters;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        acceptMode = dialog->acceptMode();
        // Qt's own widget dialog is expected, not the platform one; the tests below rely on its
        // child line edit and file system model.
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        // If Qt's name edit is not found, typed stays empty and the last check fails.
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            typed = edit->text();
        dialog->reject();
    });
    EXPECT_EQ(service.ShowFileDialog(Request(CFileDialogRequest::Mode::Save, 2, "legion.i2l"), nullptr),
              std::nullopt);
    EXPECT_EQ(acceptMode, QFileDialog::AcceptSave);
    EXPECT_FALSE(native);
    EXPECT_EQ(title, QStringLiteral("Pick one"));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    // Qt keeps the suffix without the leading dot of ".i2l".
    EXPECT_EQ(suffix, QStringLiteral("i2l"));
    // The trailing "|" of the filter string adds no empty extra filter.
    EXPECT_EQ(filters, QStringList{QStringLiteral("IV Army List (*.i2l)")});
    EXPECT_EQ(typed, QStringLiteral("legion.i2l"));
}

TEST_F(QtDialogServiceTest, OpenTakesAMissingNameUnlessTheFileMustExist)
{
    // Without 4096 the missing name is taken as it is.
    const auto takes = ShellTestSupport::WhenModalShows([](QWidget* window) {
        static_cast<QDialog*>(window)->accept(); // QFileDialog's own, virtually
    });
    EXPECT_EQ(service.ShowFileDialog(Request(CFileDialogRequest::Mode::Open, 2, "new.i2l"), nullptr),
              std::optional<QString>(Path("new.i2l")));

    // With 4096 it is refused with a warning and the dialog stays.
    bool warned = false;
    bool stayed = false;
    // When the file dialog is up, a second watch is set up for the warning box before accepting,
    // because accept returns only after that box's own loop ends.
    const auto refuses = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        auto* dialog = static_cast<QFileDialog*>(window);
        const auto box = ShellTestSupport::WhenModalShows([&](QWidget* shown) {
            warned = qobject_cast<QMessageBox*>(shown) != nullptr;
            shown->close();
        });
        static_cast<QDialog*>(dialog)->accept();
        // Still visible after accept means the missing name was refused and the dialog kept open.
        stayed = dialog->isVisible();
        // Rejecting ends the showing, so the call returns no name.
        dialog->reject();
    });
    // 4098 is 4096 plus the overwrite flag 2.
    EXPECT_EQ(service.ShowFileDialog(Request(CFileDialogRequest::Mode::Open, 4098, "new.i2l"), nullptr),
              std::nullopt);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stayed);
}

TEST_F(QtDialogServiceTest, SaveAsksBeforeReplacingOnlyWithFlag2)
{
    struct Case {
        qint32 flags;
        bool asks;
    };
    // 4098 carries flag 2 as well, so it asks too.
    for (const Case c : {Case{2, true}, Case{4098, true}, Case{0, false}}) {
        SCOPED_TRACE(c.flags);
        bool asked = false;
        const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
            auto* dialog = static_cast<QFileDialog*>(window);
            const auto box = ShellTestSupport::WhenModalShows([&](QWidget* shown) {
                auto* question = qobject_cast<QMessageBox*>(shown);
                asked = question != nullptr;
                // Answering Yes confirms the replacement, so the existing name is returned.
                if (question)
                    question->button(QMessageBox::Yes)->click();
            });
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_EQ(service.ShowFileDialog(Request(CFileDialogRequest::Mode::Save, c.flags, "legion.i2l"), nullptr),
                  std::optional<QString>(Path("legion.i2l")));
        EXPECT_EQ(asked, c.asks);
    }
}

// A window disabled while it waits for its dialogs (the import) must not
// take its dialogs and boxes down with it.
TEST_F(QtDialogServiceTest, DialogsAndBoxesOfADisabledWindowStayUsable)
{
    // busy is a separate top window owned by owner and then disabled, as a window would be while
    // waiting on its dialogs.
    QWidget owner;
    QWidget busy(&owner, Qt::Window);
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(&owner));
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(&busy));
    busy.setEnabled(false);

    bool dialogEnabled = false;
    const auto dialogWatch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        // The dialog must sit under busy yet be enabled itself.
        dialogEnabled = window->isEnabled() && window->parentWidget() == &busy;
        static_cast<QFileDialog*>(window)->reject();
    });
    service.ShowFileDialog(Request(CFileDialogRequest::Mode::Open, 4098, "legion.i2l"), &busy);
    EXPECT_TRUE(dialogEnabled);

    CQtMessageService messages;
    // Modality set on a shown window takes effect only after hiding and showing it again.
    busy.setWindowModality(Qt::ApplicationModal);
    busy.hide();
    busy.show();
    // The disabled window is the active modal one until the box comes up.
    bool boxEnabled = false;
    // A plain poll is used instead of WhenModalShows, which would stop at busy, the first active
    // modal window it finds.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            boxEnabled = box->isEnabled() && box->parentWidget() == &busy;
            box->close();
        }
    });
    poll.start();
    // show does not return until the poll closes the box.
    messages.show(QStringLiteral("Import complete"), vb::MsgIcon::Information, vb::MsgButtons::OK,
                  QStringLiteral("Veldmark2"));
    EXPECT_TRUE(boxEnabled);
}

// The patterns match without regard to case, whatever Qt's default: a
// picture named in capitals is offered under "*.jpg".
TEST_F(QtDialogServiceTest, PatternsMatchNamesWithoutRegardToCase)
{
    // Two names match the image patterns only when case is ignored; notes.txt matches none.
    for (const char* name : {"PHOTO.JPG", "banner.Gif", "notes.txt"}) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList offered;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        auto* dialog = static_cast<QFileDialog*>(window);
        // The model fills its folder asynchronously, so the loop waits up to two seconds for at
        // least two rows.
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex folder = model->index(dir.path());
        QElapsedTimer clock;
        clock.start();
        while (model->rowCount(folder) < 2 && clock.elapsed() < 2000)
            QTest::qWait(10);
        for (int row = 0; row < model->rowCount(folder); ++row)
            offered << model->fileName(model->index(row, 0, folder));
        dialog->reject();
    });
    CFileDialogRequest request = Request(CFileDialogRequest::Mode::Open, 4098, "PHOTO.JPG");
    request.filter = QStringLiteral("Image Files (*.jpg;*.gif;*.bmp))|*.jpg;*.gif;*.bmp|");
    request.defaultExt = QStringLiteral("*.jpg");
    service.ShowFileDialog(request, nullptr);
    offered.sort();
    // Only the two pictures are offered; the text file is filtered out.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("PHOTO.JPG"), QStringLiteral("banner.Gif")}));
}

// As these cases show, a description that already lists its patterns is kept, one without gets
// them added in parentheses, ';' between patterns becomes a space, and an empty string gives no
// filters.
TEST(QtDialogFiltersTest, DescriptionPatternPairsBecomeNameFilters)
{
    EXPECT_EQ(CQtDialogService::NameFilters(QStringLiteral("IV Equipment Files (*.i2q)|*.i2q|")),
              QStringList{QStringLiteral("IV Equipment Files (*.i2q)")});
    EXPECT_EQ(CQtDialogService::NameFilters(QStringLiteral("Pictures|*.jpg;*.gif|All|*.*")),
              (QStringList{QStringLiteral("Pictures (*.jpg *.gif)"), QStringLiteral("All (*.*)")}));
    EXPECT_TRUE(CQtDialogService::NameFilters(QString()).isEmpty());
}

} // namespace
