#include "SetupFixture.h"

#include "MReadBack.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

// Working-file paths the settings file would not give back as they are: the
// window refuses them where they are chosen, and "OK" keeps the old setting
// of one typed into a field.
namespace {

using namespace SetupFixture;
using vb::MsgAnswer;

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

// Every file and folder under folder, by path, with the bytes of a file.
QMap<QString, QByteArray> Tree(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        tree.insert(path, it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray("<folder>")
                                                                                   : file.readAll());
    }
    return tree;
}

// A path of exactly length characters in folder (which ends with "/"),
// ending with extension, through nested folders (a name takes at most 255
// bytes), which are made.
QString LongPath(const QString& folder, int length, const QString& extension)
{
    QString path = folder;
    while (length - path.size() - extension.size() > 200)
        path += QString(150, u'd') + u'/';
    path += QString(length - path.size() - extension.size(), u'f') + extension;
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    EXPECT_EQ(path.size(), length);
    return path;
}

// A path as the file dialog can give it (whole, so never enclosed in
// quotes), and the warning its choice gives (none: taken).
struct ChosenPath {
    const char* name;
    QString (*make)(const QString& folder, const QString& extension);
    QString (*warning)(const QString& path, const QString& document);
};

QString LooksElsewhere(const char* why, const QString& document, const QString& readBack, const char* choose)
{
    return QStringLiteral("The chosen file's ") + Text(why) + QStringLiteral(": the next start would look for the ")
           + document + QStringLiteral(" in \"") + readBack + QStringLiteral("\". Choose ") + Text(choose) + u'.';
}

QString TooLong(const QString& path, const QString& document)
{
    return QStringLiteral("The chosen file's path is ") + QString::number(path.size())
           + QStringLiteral(" characters long, and the settings file keeps at most 254 characters of it: the next "
                            "start would not find the ")
           + document + QStringLiteral(". Choose a file whose path is shorter.");
}

const ChosenPath kChosenPaths[] = {
    {"a name ending in a blank", [](const QString& folder, const QString& ext) { return folder + "army2" + ext + " "; },
     [](const QString& path, const QString& document) {
         return LooksElsewhere("name ends with a blank, which the settings file drops", document, path.chopped(1),
                               "a file whose name does not end with a blank");
     }},
    {"a name ending in a tab", [](const QString& folder, const QString& ext) { return folder + "army2" + ext + "\t"; },
     [](const QString& path, const QString& document) {
         return LooksElsewhere("name ends with a blank, which the settings file drops", document, path.chopped(1),
                               "a file whose name does not end with a blank");
     }},
    {"a name holding a line break",
     [](const QString& folder, const QString& ext) { return folder + "army\n2" + ext; },
     [](const QString& path, const QString& document) {
         return LooksElsewhere("path holds a line break, which the settings file turns into a blank", document,
                               QString(path).replace(u'\n', u' '), "a file whose path holds no line break");
     }},
    {"a name ending in a line break",
     [](const QString& folder, const QString& ext) { return folder + "army2" + ext + "\r\n"; },
     [](const QString& path, const QString& document) {
         return LooksElsewhere("path holds a line break, which the settings file turns into a blank", document,
                               path.chopped(2), "a file whose path holds no line break");
     }},
    {"255 characters", [](const QString& folder, const QString& ext) { return LongPath(folder, 255, ext); }, &TooLong},
    {"285 characters", [](const QString& folder, const QString& ext) { return LongPath(folder, 285, ext); }, &TooLong},
    // Taken: what the settings file gives back as it is.
    {"254 characters", [](const QString& folder, const QString& ext) { return LongPath(folder, 254, ext); }, nullptr},
    {"a name in quotes",
     [](const QString& folder, const QString& ext) { return folder + "\"army2" + ext + "\""; }, nullptr},
    {"a name beginning with a blank and holding blanks and a tab",
     [](const QString& folder, const QString& ext) { return folder + " army \t2" + ext; }, nullptr},
};

enum class Command { Open, New, SaveAs, SaveAll, Import };

struct CommandCase {
    const char* name;
    Command command;
    bool chosenExists; // a document "Gamma" lies at the chosen path
};

const CommandCase kCommands[] = {
    {"Open of an existing file", Command::Open, true},
    {"New", Command::New, false},
    {"Save As over an existing file", Command::SaveAs, true},
    {"Save All, for a document without a path", Command::SaveAll, false},
    {"the import's target", Command::Import, true},
};

// Every command that chooses a working-file path, with every path: a refused
// one leaves the document, its path and flag and every file as they were; a
// taken one is stored by "OK" and read back by the next start as it is.
TEST_P(SetupDocumentTest, AChosenPathTheSettingsWouldNotGiveBackIsRefusedBeforeAnythingHappens)
{
    const QString ext = Text(Doc().extension);
    const QString document = Text(Doc().documentWord);
    int number = 0;
    for (const ChosenPath& p : kChosenPaths) {
        for (const CommandCase& c : kCommands) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.name);
            const QString folder = Data("") + QString::number(++number) + u'/';
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString path = p.make(folder, ext);
            const bool refused = p.warning != nullptr;
            ASSERT_EQ(MReadBack::AsRead(path) != path, refused) << "the case is what it says";

            Doc().clear();
            Doc().add(QStringLiteral("Alpha"));
            ASSERT_TRUE(Doc().write(folder + "current" + ext));
            if (c.chosenExists) {
                Doc().clear();
                Doc().add(QStringLiteral("Gamma"));
                ASSERT_TRUE(Doc().write(path));
            }
            ASSERT_EQ(QFileInfo::exists(path), c.chosenExists);
            const QString old = c.command == Command::SaveAll ? QString() : folder + "current" + ext;
            Doc().clear();
            Doc().add(QStringLiteral("Alpha"));
            Doc().add(QStringLiteral("Beta"));
            Doc().setPath(old);
            MGlobal::SetModified(Doc().kind, true);
            const QMap<QString, QByteArray> files = Tree(Data(""));
            messages.clear();
            dialogs.clear();
            Open();

            QStringList before; // the messages before the refusal
            const char* button = nullptr;
            switch (c.command) {
            case Command::Open:
            case Command::New:
                messages.queueAnswer(MsgAnswer::No); // the save question
                messages.queueAnswer(MsgAnswer::Yes); // create it
                before << Text(Doc().saveQuestion);
                button = Doc().select;
                break;
            case Command::SaveAs: button = Doc().saveAs; break;
            case Command::SaveAll:
                // "Save" of each document without a path falls through to
                // "Save As...": the documents before this one are cancelled.
                messages.queueAnswer(MsgAnswer::Yes);
                before << QStringLiteral("Save all files?");
                for (int row = 0; row < Doc().row; ++row)
                    dialogs.queueCancel();
                button = "cmdSave";
                break;
            case Command::Import:
                dialogs.queueFile(ModelFixture(Doc().v1Fixture));
                button = Doc().import;
                break;
            }
            dialogs.queueFile(path);
            Click(button);
            EXPECT_EQ(dialogs.fileShows().size(),
                      c.command == Command::Import ? 2 : c.command == Command::SaveAll ? FSetup::RowCount : 1);
            EXPECT_TRUE(window->isEnabled());
            EXPECT_TRUE(Button(Doc().import)->Enabled());

            if (refused) {
                EXPECT_EQ(messages.texts(), before + QStringList{p.warning(path, document)});
                EXPECT_EQ(messages.messages().last().icon, vb::MsgIcon::Exclamation);
                EXPECT_EQ(messages.messages().last().buttons, vb::MsgButtons::OK);
                EXPECT_EQ(Field(Doc().field)->Text(), old);
                EXPECT_EQ(Doc().path(), old);
                EXPECT_EQ(Doc().names(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
                EXPECT_TRUE(MGlobal::GetModified(Doc().kind));
                EXPECT_EQ(Tree(Data("")), files) << "no file written, created or changed";
                EXPECT_EQ(Dialog(Doc().importDialog).DialogTitle(), QString());
                EXPECT_EQ(Dialog(Doc().documentDialog).DialogTitle(), QString());
                window.reset();
                continue;
            }

            for (const QString& said : messages.texts())
                EXPECT_FALSE(said.startsWith(QStringLiteral("The chosen file's"))) << said.toStdString();
            EXPECT_EQ(Field(Doc().field)->Text(), path);
            EXPECT_TRUE(QFileInfo::exists(path));
            messages.clear();
            Click("cmdOK");
            EXPECT_EQ(messages.texts(), QStringList());
            // The next start reads it back as it is.
            Doc().setPath(QString());
            MGlobal::LoadFileSettings();
            EXPECT_EQ(Doc().path(), path);
            window.reset();
        }
    }
}

// "Save All" falls through to "Save As..." for a document without a path: a
// refused path skips that document alone.
TEST_F(SetupTest, SaveAllRefusesAChosenPathOfOneDocumentAndSavesTheOthers)
{
    Open();
    messages.queueAnswer(MsgAnswer::Yes);
    dialogs.queueFile(Data("tables.i2q "));
    dialogs.queueFile(Data("army.i2l"));
    dialogs.queueFile(Data("roster.i2r"));

    Click("cmdSave");

    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Save all files?"),
                           QStringLiteral("The chosen file's name ends with a blank, which the settings file drops: "
                                          "the next start would look for the equipment tables in \"")
                               + Data("tables.i2q")
                               + QStringLiteral("\". Choose a file whose name does not end with a blank.")}));
    EXPECT_EQ(MGlobal::GetEquipmentFile(), QString());
    EXPECT_FALSE(QFileInfo::exists(Data("tables.i2q ")));
    EXPECT_FALSE(QFileInfo::exists(Data("tables.i2q")));
    EXPECT_TRUE(QFileInfo::exists(Data("army.i2l")));
    EXPECT_TRUE(QFileInfo::exists(Data("roster.i2r")));
}

// ---- "OK" ------------------------------------------------------------------------------

// A path typed into a field, and the sentence "OK" adds to its error box
// about it (empty: stored). %1 stands for the document.
struct TypedPath {
    const char* name;
    QString path;
    const char* why;
};

const char* const kKept = ": the settings keep the path they had for the %1, which the next start opens.";

// "OK" keeps the old setting of every path the settings file would not give
// back as it is, says why, and writes the others; an empty path stays empty.
TEST_P(SetupDocumentTest, OkKeepsTheOldSettingOfATypedPathTheSettingsWouldNotGiveBackAndSaysWhy)
{
    const QString ext = Text(Doc().extension);
    const TypedPath cases[] = {
        {"a trailing blank", Data("army2") + ext + u' ',
         "The %1 file's name ends with a blank, which the settings file drops"},
        {"a trailing form feed", Data("army2") + ext + u'\f',
         "The %1 file's name ends with a blank, which the settings file drops"},
        {"a leading blank", QStringLiteral(" army2") + ext,
         "The %1 file's path begins with a blank, which the settings file drops"},
        {"a leading tab", QStringLiteral("\tarmy2") + ext,
         "The %1 file's path begins with a blank, which the settings file drops"},
        {"double quotes around it", u'"' + Data("army2") + ext + u'"',
         "The %1 file's path is enclosed in quotes, which the settings file drops"},
        {"single quotes around it", u'\'' + Data("army2") + ext + u'\'',
         "The %1 file's path is enclosed in quotes, which the settings file drops"},
        {"a line break", Data("army\r2") + ext,
         "The %1 file's path holds a line break, which the settings file turns into a blank"},
        {"the missing-key marker", QStringLiteral("*not_found*"),
         "The settings file would read the %1 file's path as no path"},
        {"the marker in quotes and blanks", QStringLiteral(" \"*not_found*\"\t"),
         "The settings file would read the %1 file's path as no path"},
        {"255 characters", QStringLiteral("/") + QString(250, u'p') + ext,
         "The %1 file's path is 255 characters long, and the settings file keeps at most 254 characters of it"},
        {"a lone surrogate", Data("army") + QChar(0xD800) + ext,
         "The settings file would not give the %1 file's path back as it is"},
        // Stored: what the settings file gives back as it is.
        {"254 characters", QStringLiteral("/") + QString(249, u'p') + ext, nullptr},
        {"an opening quote alone", QStringLiteral("\"army2") + ext, nullptr},
        {"the marker inside a name", Data("*not_found*") + ext, nullptr},
        {"blanks inside", Data(" army \t 2") + ext, nullptr},
        {"no path", QString(), nullptr},
    };
    for (const TypedPath& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MApp::Profile()->WriteProfile(QStringLiteral("Files"), Text(Doc().settingsKey), Data("old") + ext));
        // The other documents' paths, which are written.
        for (const DocumentCase& other : kDocumentCases)
            other.setPath(Data("new") + Text(other.extension));
        messages.clear();
        Open();

        Field(Doc().field)->SetText(c.path);
        Click("cmdOK");

        const QString document = Text(Doc().documentWord);
        if (c.why) {
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while saving defualt settings.\n\n")
                                                    + Text(c.why).arg(document) + Text(kKept).arg(document)});
            EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Critical);
        } else {
            EXPECT_EQ(messages.texts(), QStringList());
        }
        const QString stored = c.why ? Data("old") + ext : c.path;
        EXPECT_EQ(ReadKey(Doc().settingsKey), stored);
        for (const DocumentCase& other : kDocumentCases) {
            if (other.row != Doc().row)
                EXPECT_EQ(ReadKey(other.settingsKey), Data("new") + Text(other.extension)) << other.settingsKey;
        }
        // The next start opens what the key holds.
        Doc().setPath(QStringLiteral("unset"));
        MGlobal::LoadFileSettings();
        EXPECT_EQ(Doc().path(), stored);
        window.reset();
    }
}

// Lengths in the messages count characters as the user sees them: a
// character beyond the BMP (two UTF-16 units) counts once, and the file
// keeps the characters of its first 254 UTF-16 units. Chosen, the path is
// refused; typed, "OK" keeps the old setting.
TEST_P(SetupDocumentTest, PathLengthsCountCharactersAsTheUserSeesThem)
{
    const QString ext = Text(Doc().extension);
    const QString document = Text(Doc().documentWord);
    // Two units before the characters: the file's cut falls between two.
    const QString path = QStringLiteral("/x") + QStringLiteral("\U0001F409").repeated(130) + ext;
    const qsizetype characters = path.toUcs4().size();
    const qsizetype kept = path.left(254).toUcs4().size();
    ASSERT_EQ(characters, 2 + 130 + ext.size());
    ASSERT_EQ(kept, 2 + 126);
    const QString why = QStringLiteral(" path is %1 characters long, and the settings file keeps at most %2 characters "
                                       "of it")
                            .arg(characters)
                            .arg(kept);

    Open();
    dialogs.queueFile(path);
    Click(Doc().select);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The chosen file's") + why
                                            + QStringLiteral(": the next start would not find the ") + document
                                            + QStringLiteral(". Choose a file whose path is shorter.")});
    EXPECT_EQ(Doc().path(), QString());

    messages.clear();
    Field(Doc().field)->SetText(path);
    Click("cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while saving defualt settings.\n\nThe ") + document
                                            + QStringLiteral(" file's") + why + Text(kKept).arg(document)});
}

TEST_F(SetupTest, OkSaysWhyOfEveryKeptPathInTheOrderOfTheKeysAlsoWhenTheFileCannotBeWritten)
{
    MGlobal::SetEquipmentFile(Data("tables.i2q") + u'\t');
    MGlobal::SetArmyListFile(Data("army.i2l"));
    MGlobal::SetArmyRosterFile(QStringLiteral("*not_found*"));
    const QString kept =
        QStringLiteral("The settings file would read the army roster file's path as no path: the settings keep the "
                       "path they had for the army roster, which the next start opens.\n"
                       "The equipment tables file's name ends with a blank, which the settings file drops: the "
                       "settings keep the path they had for the equipment tables, which the next start opens.");
    Open();
    Click("cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while saving defualt settings.\n\n") + kept});
    EXPECT_EQ(ReadKey("ArmyListFile"), Data("army.i2l"));
    EXPECT_EQ(ReadKey("EquipmentFile"), QStringLiteral("<absent>"));
    EXPECT_EQ(ReadKey("ArmyRosterFile"), QStringLiteral("<absent>"));

    // The army list's write fails too: the same box.
    window.reset();
    messages.clear();
    MApp::Profile()->SetProfileName(Missing("Veldmark2.ini"));
    Open();
    Click("cmdOK");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while saving defualt settings.\n\n") + kept});
}

} // namespace
