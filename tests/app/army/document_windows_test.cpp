#include "ArmyWindowFixture.h"

#include "../shell/ShellTestSupport.h"
#include "MReadBack.h"
#include "TypedText.h"
#include "army/FArmyComposer.h"
#include "army/FArmyList.h"
#include "shell/CImage.h"

#include "text/VkTextEdit.h"

#include <QFileInfo>

#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <memory>

using namespace ArmyWindowFixture;

namespace {

// What the two windows over a unit document share, once for each.
struct DocumentWindowCase {
    const char* name;
    std::function<std::unique_ptr<CUnitDocumentForm>()> open;
    std::shared_ptr<CUnitDocument> (*document)();
    void (*setPath)(const QString&);
    const char* extension;
    // The document in the window's warnings, and the message of a failed
    // "Save Changes".
    const char* documentWord;
    const char* saveFailure;
    // The answers "Save Changes" asks for before it writes.
    QList<vb::MsgAnswer> saveAnswers;
};

void PrintTo(const DocumentWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

const DocumentWindowCase kDocumentWindows[] = {
    {"ArmyList", [] { return std::unique_ptr<CUnitDocumentForm>(new FArmyList); },
     [] { return std::shared_ptr<CUnitDocument>(MGlobal::GetArmyList()); }, &MGlobal::SetArmyListFile, ".i2l",
     "army list", "Error while saving army list.", {}},
    {"ArmyComposer", [] { return std::unique_ptr<CUnitDocumentForm>(new FArmyComposer); },
     [] { return std::shared_ptr<CUnitDocument>(MGlobal::GetArmyRoster()); }, &MGlobal::SetArmyRosterFile, ".i2r",
     "army roster", "Error while saving army roster.", {vb::MsgAnswer::Yes}},
};

// The fixture over one of the two windows; Param holds its case.
template <class Param>
class DocumentWindowFixture : public ArmyWindowTest, public ::testing::WithParamInterface<Param> {
protected:
    ~DocumentWindowFixture() override { window.reset(); }

    const DocumentWindowCase& Window() const
    {
        if constexpr (std::is_same_v<Param, DocumentWindowCase>)
            return this->GetParam();
        else
            return std::get<DocumentWindowCase>(this->GetParam());
    }
    void Open()
    {
        window = Window().open();
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(window.get()));
    }
    // A document of the window's kind saved at its working path; its bytes.
    QByteArray SaveFirst()
    {
        path = Data(QStringLiteral("army") + QString::fromLatin1(Window().extension));
        Window().setPath(path);
        Window().document()->SetName(QStringLiteral("Iron Legion"));
        EXPECT_TRUE(Window().document()->WriteInfo(path));
        return Bytes();
    }
    QByteArray Bytes() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // "Save Changes", its questions answered.
    void SaveChanges()
    {
        for (const vb::MsgAnswer answer : Window().saveAnswers)
            messages.queueAnswer(answer);
        Click(Button("cmdMenu", CUnitDocumentForm::SaveCommand));
    }
    // A text of the document as its file gives it back; nothing when the
    // file does not read.
    std::optional<QString> ReadBack(QString (CUnitDocument::*text)() const) const
    {
        CArmyList list;
        CArmyRoster roster;
        CUnitDocument& read = Window().document() == MGlobal::GetArmyList() ? static_cast<CUnitDocument&>(list)
                                                                            : static_cast<CUnitDocument&>(roster);
        if (!read.ReadInfo(path))
            return std::nullopt;
        return (read.*text)();
    }
    // What the window said beyond the questions "Save Changes" asks.
    QStringList Said() const { return messages.texts().mid(Window().saveAnswers.size()); }
    VkTextEdit* Field(const char* name) const { return window->ControlAs<VkTextEdit>(QString::fromLatin1(name)); }
    VkColorButton* Button(const char* name, int index = -1) const
    {
        return window->ControlAs<VkColorButton>(QString::fromLatin1(name), index);
    }
    CListBox* Units() const { return window->ControlAs<CListBox>(QStringLiteral("lstUnits")); }

    std::unique_ptr<CUnitDocumentForm> window;
    QString path;
};

using DocumentWindowTest = DocumentWindowFixture<DocumentWindowCase>;

TEST_P(DocumentWindowTest, SaveChangesFollowsThePathOnEveryActivation)
{
    FillRealisticArmyList();
    const auto document = GetParam().document();
    document->SetName(QStringLiteral("Alpha"));
    path = Data(QStringLiteral("alpha") + QString::fromLatin1(GetParam().extension));
    ASSERT_TRUE(document->WriteInfo(path));
    GetParam().setPath(path);
    Open();
    VkColorButton* save = Button("cmdMenu", CUnitDocumentForm::SaveCommand);
    EXPECT_TRUE(save->Enabled());

    QString report;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* shown) {
        report = QString::fromLatin1(shown->metaObject()->className()) + QLatin1Char(' ') + shown->windowTitle();
        GetParam().setPath(QString());
        shown->close();
    });
    Click(Button("cmdMenu", CUnitDocumentForm::ViewCommand));
    EXPECT_EQ(report, QStringLiteral("FArmyRoster Alpha"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_FALSE(save->Enabled()) << "re-evaluated on the activation after the report";
}

TEST_P(DocumentWindowTest, ViewShowsTheSelectedArmyListEntryInTheUnitViewer)
{
    FillRealisticArmyList();
    Open();
    Click(Button("cmdShowSelUnit"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "disabled without a row";

    ClickRow(Units(), Rows(Units()).indexOf(QStringLiteral("Captain Reyes")));
    EXPECT_EQ(ModalClassShownBy(Button("cmdShowSelUnit")), QStringLiteral("FUnitViewer"));
    EXPECT_TRUE(ReportFile().contains("Captain Reyes"));
}

INSTANTIATE_TEST_SUITE_P(
    Both, DocumentWindowTest,
    ::testing::Values(
        kDocumentWindows[0], kDocumentWindows[1]),
    [](const ::testing::TestParamInfo<DocumentWindowCase>& info) { return std::string(info.param.name); });

// ---- Texts the saved file would lose ----------------------------------------------

struct TextField {
    const char* control;
    const char* word;
    void (CUnitDocument::*set)(const QString&);
    QString (CUnitDocument::*get)() const;
};

void PrintTo(const TextField& field, std::ostream* out)
{
    *out << field.word;
}

const TextField kTextFields[] = {
    {"tedName", "name", &CUnitDocument::SetName, &CUnitDocument::Name},
    {"tedDescr", "description", &CUnitDocument::SetDescr, &CUnitDocument::Descr},
};

const TypedText kTypedTexts[] = {
    {"Marker", "*not_found*", nullptr},
    {"MarkerInBlanks", " *not_found* ", nullptr},
    {"MarkerInDoubleQuotes", "\"*not_found*\"", nullptr},
    {"MarkerInSingleQuotes", "'*not_found*'", nullptr},
    {"MarkerInTwoPairs", "\"'*not_found*'\"", nullptr},
    // Blanks and one pair of quotes around a text fall away, as ever.
    {"Blanks", "  Iron Guard ", "Iron Guard"},
    {"Quotes", "'Iron Guard'", "Iron Guard"},
    {"MarkerInText", "not *not_found*", "not *not_found*"},
};

class DocumentTextTest : public DocumentWindowFixture<std::tuple<DocumentWindowCase, TextField, TypedText>> {};

// A name or description the saved file would read as missing is warned about
// as it is entered; kept, it makes "Save Changes" fail with why, and the old
// file stays; changed, it saves. Any other text saves and comes back as the
// file gives it.
TEST_P(DocumentTextTest, ATextTheFileWouldReadAsMissingIsWarnedAboutAndRefusedBySaving)
{
    const TextField& field = std::get<TextField>(GetParam());
    const TypedText& text = std::get<TypedText>(GetParam());
    const QString typed = QString::fromLatin1(text.typed);
    const QByteArray old = SaveFirst();
    Open();
    messages.clear();

    Field(field.control)->SetText(typed);
    EXPECT_EQ((Window().document().get()->*field.get)(), typed) << "written into the document at once";
    if (text.readBack) {
        EXPECT_EQ(messages.texts(), QStringList());
        SaveChanges();
        EXPECT_EQ(Said(), QStringList());
        EXPECT_EQ(ReadBack(field.get), QString::fromLatin1(text.readBack));
        return;
    }
    const QString word = QString::fromLatin1(field.word);
    const QString document = QString::fromLatin1(Window().documentWord);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("The %1 %2 \"%3\" is reserved: a saved file would read it as no %2. "
                                                  "Specify another %2 for the %1 before saving it.")
                                       .arg(document, word, typed));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);

    messages.clear();
    SaveChanges();
    const QStringList said = Said();
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0], QString::fromLatin1(Window().saveFailure) + QStringLiteral("\n\nThe ") + word
                           + QStringLiteral(" \"") + typed + QStringLiteral("\" would read back from the file as no ")
                           + word + QStringLiteral(". Change the ") + word + QStringLiteral(", then save again."));
    EXPECT_EQ(Bytes(), old);
    EXPECT_EQ(QDir(Data(QString())).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(path).fileName()});

    // Mended, it saves.
    messages.clear();
    Field(field.control)->SetText(QStringLiteral("Iron Guard"));
    EXPECT_EQ(messages.texts(), QStringList());
    SaveChanges();
    EXPECT_EQ(Said(), QStringList());
    EXPECT_NE(Bytes(), old);
}

// Typed key by key, a text that turns reserved on the way and stays so is
// warned about once: the keys typed on would otherwise meet one box after
// another. Turned readable and reserved again, it is warned about again.
TEST_P(DocumentWindowTest, TypingWarnsOnceAsTheTextTurnsReserved)
{
    SaveFirst();
    Open();
    VkTextEdit* name = Field("tedName");
    name->SetText(QString());
    messages.clear();
    QTest::keyClicks(name->focusProxy(), QStringLiteral(" *not_found* "));
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Window().document()->Name(), QStringLiteral(" *not_found* "));

    QTest::keyClick(name->focusProxy(), Qt::Key_X);
    QTest::keyClick(name->focusProxy(), Qt::Key_Backspace);
    EXPECT_EQ(messages.texts().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Texts, DocumentTextTest,
                         ::testing::Combine(::testing::ValuesIn(kDocumentWindows), ::testing::ValuesIn(kTextFields),
                                            ::testing::ValuesIn(kTypedTexts)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).word
                                    + "_" + std::get<2>(info.param).label;
                         });

// A picture the file dialog gives from a deep folder: a path the saved file
// would cut is refused at once with a warning that says so, and the picture
// stays as it was; a path of the reader's length is taken and comes back.
class PicturePathTest : public DocumentWindowFixture<std::tuple<DocumentWindowCase, int>> {
protected:
    // A picture whose full path is length characters long.
    QString PictureOfPathLength(int length) const
    {
        const QString end = QStringLiteral("/picture.bmp");
        // No folder name may be longer than 255 bytes: two of them.
        const int room = length - int(Data(QString()).size()) - int(end.size()) - 1;
        const QString inner = QString(room / 2, u'b');
        const QString outer = QString(room - room / 2, u'a');
        EXPECT_TRUE(QDir(Data(QString())).mkpath(outer + u'/' + inner));
        const QString picture = Data(outer + u'/' + inner) + end;
        EXPECT_EQ(picture.size(), length);
        QImage image(QSize(8, 8), QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        EXPECT_TRUE(image.save(picture, "BMP"));
        return picture;
    }
};

TEST_P(PicturePathTest, APathTheFileWouldCutIsRefusedWithAWarning)
{
    const int length = std::get<int>(GetParam());
    SaveFirst();
    const QString before = WritePicture(QStringLiteral("before.bmp"), QSize(8, 8), "BMP");
    Window().document()->SetPictureFile(before);
    Open();
    messages.clear();
    const QString picture = PictureOfPathLength(length);
    dialogs.queueFile(picture);
    Click(Button("cmdPictureFileSelect"));
    if (length <= 254) {
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_EQ(Window().document()->PictureFile(), picture);
        SaveChanges();
        EXPECT_EQ(Said(), QStringList());
        EXPECT_EQ(ReadBack(&CUnitDocument::PictureFile), picture);
        return;
    }
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("The chosen picture's path is %1 characters long, and a saved %2 keeps at "
                                         "most 254 characters of it: the picture would be lost. Choose a picture "
                                         "whose path is shorter.")
                              .arg(length)
                              .arg(QString::fromLatin1(Window().documentWord))});
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(Window().document()->PictureFile(), before);
    EXPECT_EQ(Field("tedPictureFile")->Text(), before);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PicturePathTest,
                         ::testing::Combine(::testing::ValuesIn(kDocumentWindows), ::testing::Values(254, 255, 300)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::to_string(std::get<1>(info.param));
                         });

// ---- Picture paths the saved document would not give back ------------------------------

// A picture path as the file dialog gives it, and the warning its choice
// gives (none: taken). The dialog adds ".jpg" to a name without a dot, so
// no chosen path reads as missing.
struct ChosenPicture {
    const char* label;
    QString (*make)(const QString& folder);
    QString (*warning)(const QString& path, const QString& document);
};

void PrintTo(const ChosenPicture& c, std::ostream* out)
{
    *out << c.label;
}

// The warning: why, what would follow, what to choose instead.
QString PictureWarning(const QString& why, const QString& next, const char* choose)
{
    return why + QStringLiteral(": ") + next + QStringLiteral(". Choose ") + QLatin1String(choose) + u'.';
}

QString LooksElsewhere(const QString& document, const QString& readBack)
{
    return QStringLiteral("the next load of the ") + document + QStringLiteral(" would look for the picture in \"")
           + readBack + u'"';
}

const QString kLost = QStringLiteral("the picture would be lost");

// Characters as the user sees them: code points.
qsizetype Characters(const QString& text)
{
    return text.toUcs4().size();
}

QString TooLong(const QString& path, const QString& document)
{
    // The file keeps 254 UTF-16 units of a value.
    return PictureWarning(QStringLiteral("The chosen picture's path is %1 characters long, and a saved %2 keeps at "
                                         "most %3 characters of it")
                              .arg(Characters(path))
                              .arg(document)
                              .arg(Characters(path.left(254))),
                          kLost, "a picture whose path is shorter");
}

// A path longer than the file keeps, of characters beyond the BMP (two
// UTF-16 units each, four UTF-8 bytes), through two folders of 63 of them;
// the file's cut falls between two characters.
QString WidePath(const QString& folder)
{
    const QString dragon = QStringLiteral("\U0001F409");
    QString start = folder + QStringLiteral("w/");
    if (start.size() % 2 == 0)
        start += u'w';
    const QString name = dragon.repeated(63);
    EXPECT_TRUE(QDir().mkpath(start + name + u'/' + name));
    return start + name + u'/' + name + QStringLiteral("/p.png");
}

const ChosenPicture kChosenPictures[] = {
    {"NameEndingInABlank", [](const QString& folder) { return folder + QStringLiteral("army.jpg "); },
     [](const QString& path, const QString& document) {
         return PictureWarning(QStringLiteral("The chosen picture's name ends with a blank, which a saved ") + document
                                   + QStringLiteral(" drops"),
                               LooksElsewhere(document, path.chopped(1)), "a picture whose name does not end with a blank");
     }},
    {"NameEndingInATab", [](const QString& folder) { return folder + QStringLiteral("army.jpg\t"); },
     [](const QString& path, const QString& document) {
         return PictureWarning(QStringLiteral("The chosen picture's name ends with a blank, which a saved ") + document
                                   + QStringLiteral(" drops"),
                               LooksElsewhere(document, path.chopped(1)), "a picture whose name does not end with a blank");
     }},
    {"LineBreakInTheName", [](const QString& folder) { return folder + QStringLiteral("ar\nmy.jpg"); },
     [](const QString& path, const QString& document) {
         return PictureWarning(QStringLiteral("The chosen picture's path holds a line break, which a saved ") + document
                                   + QStringLiteral(" turns into a blank"),
                               LooksElsewhere(document, QString(path).replace(u'\n', u' ')),
                               "a picture whose path holds no line break");
     }},
    {"NameEndingInALineBreak", [](const QString& folder) { return folder + QStringLiteral("army.jpg\r\n"); },
     [](const QString& path, const QString& document) {
         return PictureWarning(QStringLiteral("The chosen picture's path holds a line break, which a saved ") + document
                                   + QStringLiteral(" turns into a blank"),
                               LooksElsewhere(document, path.chopped(2)), "a picture whose path holds no line break");
     }},
    {"BlankAtTheStart", [](const QString& folder) { return QStringLiteral(" ") + folder + QStringLiteral("army.jpg"); },
     [](const QString& path, const QString& document) {
         return PictureWarning(QStringLiteral("The chosen picture's path begins with a blank, which a saved ")
                                   + document + QStringLiteral(" drops"),
                               LooksElsewhere(document, path.mid(1)), "a picture whose path does not begin with a blank");
     }},
    {"QuotesAround", [](const QString& folder) { return u'"' + folder + QStringLiteral("army.jpg\""); },
     [](const QString& path, const QString& document) {
         return PictureWarning(QStringLiteral("The chosen picture's path is enclosed in quotes, which a saved ")
                                   + document + QStringLiteral(" drops"),
                               LooksElsewhere(document, path.mid(1).chopped(1)),
                               "a picture whose path is not enclosed in quotes");
     }},
    {"TooLong",
     [](const QString& folder) {
         // A name takes at most 255 bytes: through a folder.
         const QString inner = folder + QString(150, u'd');
         EXPECT_TRUE(QDir().mkpath(inner));
         return inner + u'/' + QString(150, u'p') + QStringLiteral(".png");
     },
     &TooLong},
    {"TooLongInCharactersBeyondTheBMP", &WidePath, &TooLong},
    // Taken: what the file gives back as it is.
    {"BlanksAndATabInside", [](const QString& folder) { return folder + QStringLiteral(" my \t picture.png"); },
     nullptr},
    {"QuotesInside", [](const QString& folder) { return folder + QStringLiteral("\"army\".png"); }, nullptr},
    {"MarkerInsideAName", [](const QString& folder) { return folder + QStringLiteral("*not_found*.png"); }, nullptr},
    {"CharactersBeyondTheBMP",
     [](const QString& folder) { return folder + QStringLiteral("\U0001F409 banner.png"); }, nullptr},
};

class ChosenPictureTest : public DocumentWindowFixture<std::tuple<DocumentWindowCase, ChosenPicture>> {};

// A refused picture leaves the old picture, the field and the changed flag
// as they were; a taken one is stored and given back as it is by a save and
// a reload.
TEST_P(ChosenPictureTest, APathTheSavedDocumentWouldNotGiveBackIsRefusedWithItsReason)
{
    const ChosenPicture& c = std::get<ChosenPicture>(GetParam());
    const QString document = QString::fromLatin1(Window().documentWord);
    const QString folder = Data(QStringLiteral("pictures/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString picture = c.make(folder);
    ASSERT_EQ(MReadBack::AsRead(picture) != picture, c.warning != nullptr) << "the case is what it says";
    // A real picture wherever the path can name one.
    if (QFileInfo(picture).isAbsolute() && QDir(QFileInfo(picture).path()).exists()) {
        QImage image(QSize(8, 8), QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(picture, "PNG")) << picture.toStdString();
    }
    SaveFirst();
    const QString before = WritePicture(QStringLiteral("before.bmp"), QSize(8, 8), "BMP");
    Window().document()->SetPictureFile(before);
    MGlobal::SetModified(Window().document() == MGlobal::GetArmyList() ? MGlobal::ArmyListKind
                                                                      : MGlobal::ArmyRosterKind,
                         false);
    Open();
    const QImage shown = window->ControlAs<CImage>(QStringLiteral("imgPicture"))->Picture().toImage();
    ASSERT_FALSE(shown.isNull());
    messages.clear();

    dialogs.queueFile(picture);
    Click(Button("cmdPictureFileSelect"));
    if (c.warning) {
        EXPECT_EQ(messages.texts(), QStringList{c.warning(picture, document)});
        EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
        EXPECT_EQ(messages.messages()[0].buttons, vb::MsgButtons::OK);
        EXPECT_EQ(Window().document()->PictureFile(), before);
        EXPECT_EQ(Field("tedPictureFile")->Text(), before);
        EXPECT_EQ(window->ControlAs<CImage>(QStringLiteral("imgPicture"))->Picture().toImage(), shown);
        // Nothing changed: closing marks nothing.
        const int16_t kind = Window().document() == MGlobal::GetArmyList() ? MGlobal::ArmyListKind
                                                                           : MGlobal::ArmyRosterKind;
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(MGlobal::GetModified(kind));
        return;
    }
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(Window().document()->PictureFile(), picture);
    EXPECT_EQ(Field("tedPictureFile")->Text(), picture);
    SaveChanges();
    EXPECT_EQ(Said(), QStringList());
    EXPECT_EQ(ReadBack(&CUnitDocument::PictureFile), picture);

    // "Reload" reads it back into the window, the picture shown.
    Window().document()->SetPictureFile(before);
    messages.clear();
    messages.queueAnswer(vb::MsgAnswer::OK);
    Click(Button("cmdMenu", CUnitDocumentForm::ReloadCommand));
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(Window().document()->PictureFile(), picture);
    EXPECT_EQ(Field("tedPictureFile")->Text(), picture);
    EXPECT_TRUE(window->ControlAs<CImage>(QStringLiteral("imgPicture"))->Visible());
}

INSTANTIATE_TEST_SUITE_P(Paths, ChosenPictureTest,
                         ::testing::Combine(::testing::ValuesIn(kDocumentWindows),
                                            ::testing::ValuesIn(kChosenPictures)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).label;
                         });

} // namespace
