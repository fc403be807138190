/*
 * Tests the conversion of an extender record, a control's name, position, size, flags, tooltip and
 * tab settings, to and from a bar-separated archive text. Writing gives twelve fields, strings
 * quoted and booleans as T or F, each followed by a bar; an unset optional value leaves its field
 * empty. Reading needs exactly twelve fields and applies all but the name; any other count records
 * one error report and sets nothing.
 */
#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/MStringUtils.h"

#include <gtest/gtest.h>

using MArchiveUtils::ArchiveEscapeExtender;
using MArchiveUtils::ArchiveUnescapeExtender;
using MArchiveUtils::Extender;

namespace {

Extender sampleExtender()
{
    Extender e;
    e.Name = "lblTip";
    e.Top = 120;
    e.Left = 240.5;
    e.Width = 1815;
    e.Height = 255;
    e.Visible = true;
    e.Default = false;
    e.Cancel = true;
    e.Enabled = false;
    // Bars, a comma and quotes in the tooltip check that quoting keeps it a single field.
    e.ToolTipText = "a|b, \"c\"";
    e.TabIndex = 7;
    e.TabStop = true;
    return e;
}

// Counts the bar-separated fields; by the counts asserted below, the closing bar adds no empty
// field.
qint32 fieldCount(const QString& text)
{
    QStringList fields;
    return MStringUtils::SplitQuoted(text, "|", fields, true);
}

TEST(ArchiveExtender, WritesThirteenSlotsEndingWithABar)
{
    EXPECT_EQ(ArchiveEscapeExtender(sampleExtender()),
              "\"lblTip\"|120|240.5|1815|255|T|F|T|F|\"a|b, \"\"c\"\"\"|7|T|");
}

TEST(ArchiveExtender, MissingPropertiesLeaveTheirSlotsEmpty)
{
    Extender e = sampleExtender();
    e.Default.reset();
    e.Cancel.reset();
    e.ToolTipText.reset(); // an unreadable tooltip still writes ""
    const QString text = ArchiveEscapeExtender(e);
    EXPECT_EQ(text, "\"lblTip\"|120|240.5|1815|255|T|||F|\"\"|7|T|");
    EXPECT_EQ(fieldCount(text), 12);
    EXPECT_EQ(fieldCount(ArchiveEscapeExtender(Extender{})), 12);
}

TEST(ArchiveExtender, RoundTripsEverythingButTheName)
{
    CErrorRecorder errors;
    Extender back;
    back.Name = "keep";
    ArchiveUnescapeExtender(ArchiveEscapeExtender(sampleExtender()), &back);

    const Extender e = sampleExtender();
    EXPECT_EQ(back.Name, "keep");
    EXPECT_EQ(back.Top, e.Top);
    EXPECT_EQ(back.Left, e.Left);
    EXPECT_EQ(back.Width, e.Width);
    EXPECT_EQ(back.Height, e.Height);
    EXPECT_EQ(back.Visible, e.Visible);
    EXPECT_EQ(back.Default, e.Default);
    EXPECT_EQ(back.Cancel, e.Cancel);
    EXPECT_EQ(back.Enabled, e.Enabled);
    EXPECT_EQ(back.ToolTipText, e.ToolTipText);
    EXPECT_EQ(back.TabIndex, e.TabIndex);
    EXPECT_EQ(back.TabStop, e.TabStop);
    EXPECT_TRUE(errors.reports().isEmpty());
}

TEST(ArchiveExtender, AnOversizedTabIndexIsNotSet)
{
    Extender back;
    // 99999999999 does not fit the tab index, so that field alone is left unset while TabStop
    // after it is still read.
    ArchiveUnescapeExtender("\"n\"|0|0|0|0|T|F|F|T|\"\"|99999999999|T|", &back);
    EXPECT_FALSE(back.TabIndex.has_value());
    EXPECT_EQ(back.TabStop, true);
}

TEST(ArchiveExtender, WrongFieldCountIsReportedAndSetsNothing)
{
    const QString twelve = ArchiveEscapeExtender(sampleExtender());
    // The second case cuts the text back to the bar before its last field: searching from -2 skips
    // the closing bar.
    const struct {
        QString text;
        int received;
    } cases[] = {{"\"a\"|1|2|3|4", 5},
                 {twelve.left(twelve.lastIndexOf('|', -2) + 1), 11}, // last field dropped
                 {twelve + "x|", 13},
                 {"", 0}};
    for (const auto& c : cases) {
        // A fresh recorder for each case, so each must produce exactly one report of its own.
        CErrorRecorder errors;
        Extender back;
        ArchiveUnescapeExtender(c.text, &back);
        EXPECT_FALSE(back.Top || back.Visible || back.ToolTipText || back.TabIndex) << c.text.toStdString();
        ASSERT_EQ(errors.reports().size(), 1) << c.text.toStdString();
        const MDebugUtils::ErrorReport& r = errors.reports().front();
        EXPECT_EQ(r.module, "MArchiveUtils");
        EXPECT_EQ(r.procedure, "ArchiveUnescapeExtender");
        EXPECT_EQ(r.number, 1);
        EXPECT_EQ(r.text, QStringLiteral("Wrong number of elements. Received %1, Expected 12").arg(c.received));
    }
}

TEST(ArchiveExtender, NoExtenderGivenAppliesNothingSafely)
{
    CErrorRecorder errors;
    // A null target makes reading a valid text do nothing, with no report.
    ArchiveUnescapeExtender(ArchiveEscapeExtender(sampleExtender()), nullptr);
    EXPECT_TRUE(errors.reports().isEmpty());
}

} // namespace
