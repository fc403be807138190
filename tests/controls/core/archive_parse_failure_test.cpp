/*
 * Checks how the archive frame behaves when ParseArchiveStr fails, using probe controls whose
 * archives come from their own GetArchiveStr and are then cut, lengthened or altered with the
 * MArchiveUtils split and join helpers. Each case creates a CErrorRecorder that is never handed to
 * the control, yet it sees the reports that parse raises. ParseProbe logs how many reports existed
 * each time OnParseArchiveFailed ran, which shows the hook runs after the report. FinishingProbe
 * logs which field values reached their setters before FinishParseArchive ran, and that method
 * returns the failure index the case chooses.
 */
#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/VkControl.h"

#include <gtest/gtest.h>

// What the archive frame does when ParseArchiveStr fails, and what a font
// field that is too short gives a control.

namespace {

// Two fields: a caption and the font. Records how many error reports had been
// made each time the failure hook ran.
class ParseProbe : public VkControl {
public:
    using VkControl::VkControl;
    // Storage for the string field; the getter and setter lambdas in ArchiveFields read and write
    // it, so a parse shows up here.
    QString caption;
    // One entry per hook call, holding the report count at that moment; {1} means the hook ran
    // once, after the single report.
    QList<qsizetype> reportsAtHook;
    // Set per case before parsing; when it is null the hook records -1.
    const CErrorRecorder* errors = nullptr;

protected:
    // The list order is the field order; the archive holds one more field ahead of these, so a
    // complete archive has three fields.
    QList<VkCArchiveField> ArchiveFields() override
    {
        return {VkCArchiveField::String([this] { return caption; }, [this](const QString& v) { caption = v; }),
                VkCArchiveField::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); })};
    }
    // Runs only on a failed parse, and the test expects this to happen after the report is made.
    void OnParseArchiveFailed() override { reportsAtHook.append(errors ? errors->reports().size() : -1); }
};

// Splits an archive into its fields and drops the count that ArchiveSplitFields returns.
QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

TEST(ArchiveParseFailureTest, HookRunsOnceAfterTheReport)
{
    ParseProbe source;
    source.caption = QStringLiteral("Saved");
    // full holds the leading field, the caption "Saved" and the font, so mid(0, 2) below drops
    // only the font.
    const QStringList full = Fields(source.GetArchiveStr());
    ASSERT_EQ(full.size(), 3);

    const struct {
        const char* name;
        QString text;
        const char* reported; // nullptr: the parse succeeds
    } cases[] = {
        {"empty text", QString(), "ParseArchiveStr (el: 0)"},
        {"font missing", MArchiveUtils::ArchiveJoinFields(full.mid(0, 2)), "ParseArchiveStr (el: 2)"},
        {"complete", MArchiveUtils::ArchiveJoinFields(full), nullptr},
        {"extra field", MArchiveUtils::ArchiveJoinFields(full + QStringList{"\"x\""}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so every case counts only the reports from its own
        // parse.
        CErrorRecorder errors;
        ParseProbe probe;
        probe.errors = &errors;
        const bool parsed = probe.ParseArchiveStr(c.text);
        // The parse should succeed exactly when the case expects no report.
        EXPECT_EQ(parsed, c.reported == nullptr);
        if (c.reported) {
            // The index in the report is the first field that is missing: 0 for empty text, 2 when
            // only two fields are left.
            EXPECT_EQ(errors.procedures(), QStringList{QString::fromLatin1(c.reported)});
            EXPECT_EQ(probe.reportsAtHook, QList<qsizetype>{1});
        } else {
            // A complete archive, or one with an extra trailing field, raises no report and never
            // runs the hook.
            EXPECT_TRUE(errors.reports().isEmpty());
            EXPECT_TRUE(probe.reportsAtHook.isEmpty());
        }
    }
}

// A font field with too few parts still parses, but it gives the library default font, not the
// font it names and not the one the control had before.
TEST(ArchiveParseFailureTest, ShortFontFieldGivesTheLibraryDefaultFont)
{
    ParseProbe probe;
    auto arial = VkCFont::Create();
    arial->SetName(QStringLiteral("Arial"));
    arial->SetSize(12);
    arial->SetBold(true);
    probe.SetFont(arial);
    QStringList fields = Fields(probe.GetArchiveStr());
    // Replaces field 2, the font, with five #-separated parts.
    fields[2] = QStringLiteral("\"Courier\"#12#T#T#T"); // five parts

    ASSERT_TRUE(probe.ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    // Not "Courier" from the field and not the "Arial" set above; the defaults are name "MS Sans
    // Serif", size 8.25, not bold.
    EXPECT_EQ(probe.Font()->Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(probe.Font()->Size(), 8.25);
    EXPECT_FALSE(probe.Font()->Bold());
}

// Three fields, the third optional, and a finishing step that needs them
// all and can fail at a field of its choosing; its own report text.
class FinishingProbe : public VkControl {
public:
    using VkControl::VkControl;
    // Each value the frame applies is appended in field order, so after a full parse this holds
    // f1, f2, f3.
    QStringList applied;
    int failAt = 0; // what the finishing step reports, 0: it succeeds
    // A copy of applied taken when FinishParseArchive runs; it stays empty if the finishing step
    // never runs.
    QStringList finishedWith;

protected:
    // Three string fields whose getters write "f1" to "f3"; with the leading field the archive has
    // four.
    QList<VkCArchiveField> ArchiveFields() override
    {
        QList<VkCArchiveField> fields;
        for (int i = 1; i <= 3; ++i) {
            fields << VkCArchiveField::String([i] { return QStringLiteral("f%1").arg(i); },
                                              [this](const QString& v) { applied << v; });
        }
        return fields;
    }
    // Fields from index 3 on may be missing, so an archive of three fields still parses but one of
    // two does not.
    int ArchiveOptionalFrom() const override { return 3; }
    // Runs after the fields are applied. A nonzero return makes the parse fail and is reported as
    // that field index.
    int FinishParseArchive() override
    {
        finishedWith = applied;
        return failAt;
    }
    // The double space sets this text apart from the frame's default, and the cases show it is
    // used even when the frame itself finds a field missing.
    QString ParseArchiveReport(int index) const override
    {
        return QStringLiteral("ParseArchiveStr  (el: %1)").arg(index);
    }
};

TEST(ArchiveParseFailureTest, OptionalTrailingFieldsAndTheFinishingStep)
{
    FinishingProbe source;
    const QStringList full = Fields(source.GetArchiveStr());
    // Leading field plus f1, f2, f3.
    ASSERT_EQ(full.size(), 4);
    const struct {
        const char* name;
        int fieldCount;
        int failAt;
        QStringList finishedWith; // empty: the finishing step did not run
        const char* reported;     // nullptr: the parse succeeds
    } cases[] = {
        {"all fields", 4, 0, {"f1", "f2", "f3"}, nullptr},
        {"optional field left out", 3, 0, {"f1", "f2"}, nullptr},
        {"required field missing", 2, 0, {}, "ParseArchiveStr  (el: 2)"},
        {"finishing step fails", 4, 2, {"f1", "f2", "f3"}, "ParseArchiveStr  (el: 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CErrorRecorder errors;
        FinishingProbe probe;
        probe.failAt = c.failAt;
        // The first c.fieldCount fields of full are joined back into an archive.
        const bool parsed = probe.ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(full.mid(0, c.fieldCount)));
        EXPECT_EQ(parsed, c.reported == nullptr);
        // "required field missing" stops before the finishing step, so finishedWith stays empty;
        // "finishing step fails" ran it after all three fields were applied.
        EXPECT_EQ(probe.finishedWith, c.finishedWith);
        EXPECT_EQ(errors.procedures(), c.reported ? QStringList{QString::fromLatin1(c.reported)} : QStringList());
    }
}

} // namespace
