#include "buttons/VkColorButton.h"

#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"

#include <gtest/gtest.h>

// A colour button whose archive string fails to parse redraws after the
// report, so it shows the fields applied before the failing one.

namespace {

// Notes, at every redraw, how many error reports had been made by then.
class RedrawProbe : public VkColorButton {
public:
    using VkColorButton::VkColorButton;
    const CErrorRecorder* errors = nullptr;
    QList<qsizetype> reportsAtRedraw;

protected:
    void UpdateLook() override
    {
        if (errors)
            reportsAtRedraw.append(errors->reports().size());
        VkColorButton::UpdateLook();
    }
};

TEST(ColorButtonParseFailureTest, RedrawsAfterReportingTheFailingField)
{
    VkColorButton source;
    source.SetCaption(QStringLiteral("Cut"));
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(source.GetArchiveStr(), fields);
    ASSERT_EQ(fields.size(), 20);
    fields.removeLast();

    const struct {
        const char* name;
        QString text;
        const char* reported;
    } cases[] = {
        {"empty text", QString(), "ParseArchiveStr (el: 0)"},
        {"19 fields", MArchiveUtils::ArchiveJoinFields(fields), "ParseArchiveStr (el: 19)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RedrawProbe button;
        CErrorRecorder errors;
        button.errors = &errors;
        EXPECT_FALSE(button.ParseArchiveStr(c.text));
        EXPECT_EQ(errors.procedures(), QStringList{QString::fromLatin1(c.reported)});
        ASSERT_FALSE(button.reportsAtRedraw.isEmpty());
        EXPECT_EQ(button.reportsAtRedraw.last(), 1);
        EXPECT_EQ(button.reportsAtRedraw.count(1), 1);
    }
}

} // namespace
