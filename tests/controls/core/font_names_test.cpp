#include "core/VkCClassFactory.h"
#include "core/VkHostWindow.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The registered classes whose archive string carries their font: a plain
// face name set on a new control shows up there as the font field's name.
QStringList ClassesArchivingAFont()
{
    QStringList classes;
    VkHostWindow window;
    for (const QString& className : VkCClassFactory::Instance().RegisteredClasses()) {
        VkControl* control = window.AddControl(className, QStringLiteral("probe"));
        if (!control)
            continue;
        control->Font()->SetName(QStringLiteral("Probe Face"));
        if (control->GetArchiveStr().contains(QStringLiteral("\"Probe Face\"#")))
            classes << className;
        window.RemoveControl(control);
    }
    return classes;
}

std::string FaceOf(const VkControl* control)
{
    return control->Font()->Name().toStdString();
}

struct FaceName {
    const char* label;
    QString name;
};

class FontFaceNameTest : public ::testing::TestWithParam<FaceName> {
protected:
    // A new control of className on window, with the face name to keep.
    VkControl* Source(VkHostWindow& window, const QString& className) const
    {
        VkControl* control = window.AddControl(className, QStringLiteral("ctlSource"));
        control->Font()->SetName(GetParam().name);
        return control;
    }
};

// A face name is a plain text: no control may read it as a list of
// families, trim it or unquote it.
TEST_P(FontFaceNameTest, SurvivesArchiveCloneAndLayoutOnEveryControlWithAFont)
{
    const QString& name = GetParam().name;
    const std::string face = name.toStdString();
    const QStringList classes = ClassesArchivingAFont();
    ASSERT_FALSE(classes.isEmpty());
    for (const QString& className : classes) {
        SCOPED_TRACE(className.toStdString());
        VkHostWindow window;
        VkControl* source = Source(window, className);
        ASSERT_EQ(FaceOf(source), face);

        VkControl* parsed = window.AddControl(className, QStringLiteral("ctlParsed"));
        ASSERT_TRUE(parsed->ParseArchiveStr(source->GetArchiveStr()));
        EXPECT_EQ(FaceOf(parsed), face) << "archive string";
        // Parsing a control's own archive changes nothing.
        const QString archive = source->GetArchiveStr();
        ASSERT_TRUE(source->ParseArchiveStr(archive));
        EXPECT_EQ(FaceOf(source), face) << "own archive string";
        EXPECT_EQ(source->GetArchiveStr().toStdString(), archive.toStdString());

        VkControl* cloned = window.AddControl(className, QStringLiteral("ctlCloned"));
        cloned->Clone(source);
        EXPECT_EQ(FaceOf(cloned), face) << "clone";

        VkHostWindow reloaded;
        QString error;
        ASSERT_TRUE(reloaded.LoadLayoutJson(QJsonDocument(window.SaveLayout()).toJson(), &error))
            << error.toStdString();
        EXPECT_EQ(FaceOf(reloaded.Control(QStringLiteral("ctlSource"))), face) << "layout";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FontFaceNameTest,
    ::testing::Values(FaceName{"Comma", QStringLiteral("Comma, Face")},
                      FaceName{"Spaced", QStringLiteral(" Spaced ")},
                      FaceName{"Quoted", QStringLiteral("Say \"Hi\" Face")},
                      FaceName{"OneQuote", QStringLiteral("\"")},
                      FaceName{"Long", QString(120, u'W') + QStringLiteral(" Condensed")}),
    [](const ::testing::TestParamInfo<FaceName>& info) { return std::string(info.param.label); });

} // namespace
