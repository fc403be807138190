/*
 * Exercises the plain shell controls (label, image, shape, text box) and the font helpers in
 * MFonts. The fixture registers the control classes with MPlainControls::Register before loading a
 * JSON layout into a VkHostWindow, so the loader can make each class the layout names. The tests
 * read properties back through ControlAs, save and reload the layout, check that pictures and
 * shapes pass the mouse through, and check the text box's Change signal and lock. The font tests
 * depend on which faces the machine has, and they adapt their expectations or skip.
 */
#include "core/VkHostWindow.h"
#include "shell/CImage.h"
#include "shell/CLabel.h"
#include "shell/CShape.h"
#include "shell/CTextBox.h"
#include "shell/MFonts.h"
#include "shell/MPlainControls.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Colours are written as hex strings and read back as unsigned numbers, so "0x112233" becomes
// BackColor 0x112233u. The picture is a Qt resource path, and its image is expected to be 600 by
// 100.
const char* const kLayout = R"({
  "Controls": [
    {"Class": "CLabel", "Name": "lblNote", "Left": 0, "Top": 0, "Width": 1500, "Height": 300,
     "Properties": {"Caption": "Note", "Alignment": 2, "WordWrap": true, "BackColor": "0x112233", "BackStyle": 0,
                    "ForeColor": "0x445566", "Font": {"Name": "Arial", "Size": 10, "Bold": true}}},
    {"Class": "CImage", "Name": "imgLogo", "Left": 0, "Top": 300, "Width": 9000, "Height": 1500,
     "Properties": {"Picture": ":/images/logo.png", "Stretch": true}},
    {"Class": "CShape", "Name": "shpLine", "Left": 0, "Top": 1800, "Width": 900, "Height": 300,
     "Properties": {"Shape": 4, "BorderColor": "0xB0B0B0", "BorderWidth": 2}},
    {"Class": "CTextBox", "Name": "tedNotes", "Left": 0, "Top": 2100, "Width": 1500, "Height": 900,
     "Properties": {"MultiLine": true, "Locked": true, "Text": "one\ntwo", "Appearance": 0}}
  ]
})";

class PlainControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MPlainControls::Register();
        QString error;
        // When loading fails, LoadLayoutJson fills error, and the assertion prints it so the
        // reason shows.
        ASSERT_TRUE(window.LoadLayoutJson(kLayout, &error)) << error.toStdString();
    }
    VkHostWindow window;
};

TEST_F(PlainControlsTest, LayoutsStoreAndRestoreTheirProperties)
{
    // Saved and loaded again, every control comes back the same.
    VkHostWindow copy;
    QString error;
    // SaveLayout's result is serialized through QJsonDocument and loaded into a fresh window,
    // which tests the full write and read trip rather than only the in-memory state.
    ASSERT_TRUE(copy.LoadLayoutJson(QJsonDocument(window.SaveLayout()).toJson(), &error)) << error.toStdString();

    // The same checks run on the original and on the reloaded window, so a property lost while
    // saving shows up only in the second pass.
    for (VkHostWindow* w : {&window, &copy}) {
        auto* label = w->ControlAs<CLabel>(QStringLiteral("lblNote"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), QStringLiteral("Note"));
        EXPECT_EQ(label->Alignment(), 2);
        EXPECT_TRUE(label->WordWrap());
        EXPECT_EQ(label->BackColor(), 0x112233u);
        EXPECT_EQ(label->BackStyle(), 0);
        EXPECT_EQ(label->ForeColor(), 0x445566u);
        EXPECT_EQ(label->Font()->Name(), QStringLiteral("Arial"));
        EXPECT_TRUE(label->Font()->Bold());

        auto* image = w->ControlAs<CImage>(QStringLiteral("imgLogo"));
        ASSERT_NE(image, nullptr);
        // The pixel size is compared rather than the path, so the check fails if the resource
        // cannot be loaded.
        EXPECT_EQ(image->Picture().size(), QSize(600, 100));
        EXPECT_TRUE(image->Stretch());

        auto* shape = w->ControlAs<CShape>(QStringLiteral("shpLine"));
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->Shape(), 4);
        EXPECT_EQ(shape->BorderColor(), 0xB0B0B0u);
        EXPECT_EQ(shape->BorderWidth(), 2);

        auto* text = w->ControlAs<CTextBox>(QStringLiteral("tedNotes"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->MultiLine());
        EXPECT_TRUE(text->Locked());
        EXPECT_EQ(text->Text(), QStringLiteral("one\ntwo"));
        EXPECT_EQ(text->Appearance(), 0);
    }
}

TEST_F(PlainControlsTest, PicturesAndShapesLetTheMouseThrough)
{
    // The layout sets no such property, so the control classes themselves must set this attribute.
    EXPECT_TRUE(window.Control(QStringLiteral("imgLogo"))->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(window.Control(QStringLiteral("shpLine"))->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(PlainControlsTest, TextBoxReportsChangesAndALockedBoxTakesNoTyping)
{
    auto* text = window.ControlAs<CTextBox>(QStringLiteral("tedNotes"));
    QSignalSpy changes(text, &VkControl::Change);
    // The text is set twice to the same value and Change must fire only once, because a repeated
    // value is not a change.
    text->SetText(QStringLiteral("three"));
    text->SetText(QStringLiteral("three"));
    EXPECT_EQ(changes.count(), 1);
    auto* editor = qobject_cast<QPlainTextEdit*>(text->Editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isReadOnly());
    // Locked maps onto the editor's read-only flag and follows later calls, not only the layout's
    // first value.
    text->SetLocked(false);
    EXPECT_FALSE(editor->isReadOnly());
}

TEST(FontsTest, SymbolFacesFallBackToUnicodeArrows)
{
    struct Case {
        const char* face;
        int code;
        char16_t arrow;
    };
    const Case cases[] = {
        {"Wingdings", 231, u'\u21E6'}, {"Wingdings", 232, u'\u21E8'}, {"Wingdings", 233, u'\u21E7'},
        {"Wingdings", 234, u'\u21E9'}, {"Wingdings 3", 't', u'\u25C0'}, {"Wingdings 3", 'u', u'\u25B6'},
        {"Wingdings 3", 'p', u'\u25B2'}, {"Wingdings 3", 'q', u'\u25BC'},
    };
    for (const Case& c : cases) {
        const QString face = QString::fromLatin1(c.face);
        // When the symbol face is installed, the code stays its own character. Only without that
        // face does SymbolText swap in the Unicode arrow.
        const QString expected = QFontDatabase::hasFamily(face) ? QString(QChar(c.code)) : QString(QChar(c.arrow));
        EXPECT_EQ(MFonts::SymbolText(face, c.code), expected) << c.face << " " << c.code;
    }
    // A code without an arrow stays as it is.
    EXPECT_EQ(MFonts::SymbolText(QStringLiteral("Wingdings"), 'A'), QStringLiteral("A"));
}

TEST(FontsTest, WindowsFacesResolveToInstalledLookAlikes)
{
    // The faces the Debian packages of the run scripts install.
    struct Case {
        const char* face;
        const char* lookAlike;
    };
    // The substitutions are installed first, so the QFont lookups below see them.
    MFonts::InstallSubstitutions();
    int checked = 0;
    for (const Case& c : {Case{"MS Sans Serif", "Nimbus Sans"}, Case{"Arial", "Nimbus Sans"},
                          Case{"Calligraphic", "Z003"}}) {
        const QString face = QString::fromLatin1(c.face);
        const QString lookAlike = QString::fromLatin1(c.lookAlike);
        // A case counts only if the face itself is missing and its look-alike is present.
        // Otherwise the resolved family would prove nothing.
        if (QFontDatabase::hasFamily(face) || !QFontDatabase::hasFamily(lookAlike))
            continue;
        // Faces installed twice carry their foundry: "Z003 [urw]".
        EXPECT_EQ(QFontInfo(QFont(face)).family().section(QStringLiteral(" ["), 0, 0), lookAlike) << c.face;
        ++checked;
    }
    // With no case checked, the test skips rather than passes silently.
    if (checked == 0)
        GTEST_SKIP() << "the look-alike faces are not installed";
}

} // namespace
