/*
 * These tests check that a VkTextEdit's settings survive two storage paths and Clone. One path is
 * a keyed property bag (WriteProperties/ReadProperties); the other is a delimited archive string
 * (GetArchiveStr/ParseArchiveStr). The fixture calls InitProperties on a source and a target
 * control, so each test starts from the new-control state. Configure moves the stored settings
 * away from their defaults, so if a round trip dropped any field, the archive strings would
 * differ. Fields and ArchiveJoinFields let tests split an archive into its 24 positions, change
 * one, and rejoin it. The field count and positions are therefore fixed by these tests.
 */
#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/VkCPropertyBag.h"
#include "text/VkTextEdit.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Splits an archive string into its fields through MArchiveUtils, so a test can index a position,
// drop one or append one, and then rejoin the list with ArchiveJoinFields.
QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

// Every property away from its default (the selection aside).
void Configure(VkTextEdit& edit)
{
    // The text holds quotes and a comma, so the archive's quoting and field splitting must both
    // keep it intact; ArchiveRoundTripCopiesEveryField checks that it comes back exactly.
    edit.SetText(QStringLiteral("say \"12,5\""));
    edit.SetAlignment(2);
    edit.SetAppearance(1);
    edit.SetBackColor(0x00112233);
    edit.SetBorderStyle(0);
    // The value has the high bit set, like the default colours; the new-control archive shows that
    // such values are written as signed numbers.
    edit.SetForeColor(0x80000012);
    edit.SetDataType(2);
    edit.SetMaxLength(20);
    edit.SetTextFormat(QStringLiteral("#*"));
    edit.SetPasswordChar(QStringLiteral("*"));
    edit.SetDecimalSep(QStringLiteral(","));
    edit.SetHourSep(QStringLiteral("h"));
    edit.SetDateSep(QStringLiteral("-"));
    edit.SetDateHourSep(QStringLiteral("T"));
    edit.SetAutoSelect(true);
    edit.SetForceTextCase(2);
    edit.SetArrowKeyIncrement(0.25);
    edit.SetLocked(true);
    auto font = VkCFont::Create();
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(12);
    font->SetBold(true);
    edit.SetFont(font);
    // Design mode also sets Locked, as DesignModeLocksAndUnlocksTheBox shows, so Locked ends up
    // true either way.
    edit.SetDesignMode(true);
    edit.SetControlGroup(QStringLiteral("group"));
}

class TextEditPersistence : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both controls start from the new-control state, which NewControlStoresNothing depends on
        // when it expects an empty bag.
        source.InitProperties();
        target.InitProperties();
    }

    VkTextEdit source;
    VkTextEdit target;
};

TEST_F(TextEditPersistence, NewControlStoresNothing)
{
    VkCPropertyBag bag;
    source.WriteProperties(bag);
    // A new control writes no keys, meaning every value equals its default. If a key is written
    // anyway, the failure message lists the keys that were stored.
    EXPECT_TRUE(bag.IsEmpty()) << bag.Keys().join(u',').toStdString();
}

TEST_F(TextEditPersistence, BagRoundTripRestoresEveryProperty)
{
    Configure(source);
    // Enabled is asserted on its own at the end, next to the whole-archive comparison.
    source.SetEnabled(false);
    VkCPropertyBag bag;
    source.WriteProperties(bag);

    // This control skips InitProperties, so ReadProperties alone must bring it to the source's
    // state.
    VkTextEdit loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.GetArchiveStr(), source.GetArchiveStr());
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Text(), source.Text());
}

TEST_F(TextEditPersistence, LoadingAppliesValuesWithoutChecksOrNotifications)
{
    VkCPropertyBag bag;
    // DataType 9 is outside the range that SetDataType accepts, yet loading stores it as given.
    bag.WriteLong(QStringLiteral("DataType"), 9, 0);
    bag.WriteBool(QStringLiteral("DesignMode"), true, false);
    bag.WriteLong(QStringLiteral("ForceTextCase"), 1, 0);
    bag.WriteString(QStringLiteral("Text"), QStringLiteral("abc"), QStringLiteral("Text"));
    VkTextEdit loaded;
    QStringList notified;
    int changes = 0;
    // While loading, propertyChanged must stay silent, but Change still fires for the text.
    QObject::connect(&loaded, &VkControl::propertyChanged, [&](const QString& name) { notified << name; });
    QObject::connect(&loaded, &VkControl::Change, [&] { ++changes; });
    loaded.ReadProperties(bag);

    EXPECT_TRUE(notified.isEmpty()) << notified.join(u',').toStdString();
    EXPECT_GT(changes, 0);
    EXPECT_EQ(loaded.Text(), QStringLiteral("abc")); // the case is read after the text
    EXPECT_EQ(loaded.DataType(), 9);
    EXPECT_TRUE(loaded.IsTextValid()); // an unknown type behaves as text
    EXPECT_TRUE(loaded.DesignMode());
    EXPECT_FALSE(loaded.Locked()); // a stored design mode locks nothing

    loaded.resize(200, 24);
    qint16 reported = -1;
    QObject::connect(&loaded, &VkControl::KeyPress, [&](VkKeyPressArgs& args) { reported = args.KeyAscii; });
    // Typing is sent to the inner box. Design mode reports KeyAscii as 0 to KeyPress handlers, and
    // the text stays "abc".
    QTest::keyClick(loaded.focusProxy(), 'x');
    EXPECT_EQ(reported, 0); // typing is still swallowed
    EXPECT_EQ(loaded.Text(), QStringLiteral("abc"));
}

TEST_F(TextEditPersistence, TextKeyReplacesWhatTheSelectionKeysPutThere)
{
    VkCPropertyBag bag;
    // Whatever the SelText key inserts, the later Text key overwrites the whole text, so only
    // "final" remains.
    bag.WriteString(QStringLiteral("SelText"), QStringLiteral("sel"), QString());
    bag.WriteString(QStringLiteral("Text"), QStringLiteral("final"), QStringLiteral("Text"));
    VkTextEdit loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Text(), QStringLiteral("final"));
}

TEST_F(TextEditPersistence, ArchiveOfANewControl)
{
    const QStringList fields = Fields(source.GetArchiveStr());
    // A new control's archive has 24 fields. Index 1 is the quoted default text and index 8 is the
    // multi-line flag, written as F.
    ASSERT_EQ(fields.size(), 24);
    EXPECT_EQ(fields[1], QStringLiteral("\"Text\""));
    EXPECT_EQ(fields[8], QStringLiteral("F"));
    EXPECT_EQ(fields[19], QStringLiteral("0"));
    EXPECT_EQ(fields[5], QStringLiteral("-2147483643")); // 0x80000005
}

TEST_F(TextEditPersistence, ArchiveRoundTripCopiesEveryField)
{
    Configure(source);
    // ParseArchiveStr returns true only when the record parses in full; the target then writes
    // back the source's archive unchanged.
    EXPECT_TRUE(target.ParseArchiveStr(source.GetArchiveStr()));
    EXPECT_EQ(target.GetArchiveStr(), source.GetArchiveStr());
    EXPECT_EQ(target.Text(), QStringLiteral("say \"12,5\""));
    EXPECT_DOUBLE_EQ(target.ArrowKeyIncrement(), 0.25);
    EXPECT_TRUE(target.Locked());
}

TEST_F(TextEditPersistence, ShortRecordStopsAtTheMissingField)
{
    Configure(source);
    QStringList fields = Fields(source.GetArchiveStr());
    fields.removeLast(); // 23 fields: ControlGroup missing
    // The recorder collects errors reported while it is in scope. The parse names itself along
    // with index 23, the first missing field.
    CErrorRecorder errors;
    EXPECT_FALSE(target.ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    EXPECT_EQ(errors.procedures(), QStringList({"ParseArchiveStr (el: 23)"}));
    // Fields before the missing one are applied anyway, so a short record is not rejected as a
    // whole.
    EXPECT_TRUE(target.DesignMode());       // field 22 applied
    EXPECT_EQ(target.ControlGroup(), QString());
}

TEST_F(TextEditPersistence, ExtraFieldsAndTheMultiLineFlagAreIgnored)
{
    Configure(source);
    QStringList fields = Fields(source.GetArchiveStr());
    // A T in the multi-line slot and a 25th field change nothing: the target still writes the
    // source's exact archive.
    fields[8] = QStringLiteral("T");
    fields << QStringLiteral("\"extra\"");
    EXPECT_TRUE(target.ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    EXPECT_EQ(target.GetArchiveStr(), source.GetArchiveStr());
}

TEST_F(TextEditPersistence, CloneKeepsTheCopiedTextsCase)
{
    // Each row sets the source text under case 0, then gives the source and target different case
    // settings. If Clone applied any case forcing, the copied text would change.
    const struct {
        const char* text;
        qint32 sourceCase;
        qint32 targetCase;
    } cases[] = {
        {"ABC", 2, 0}, // the copied case setting does not touch the text
        {"abc", 0, 1}, // nor does the target's old setting
        {"aBc", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        source.SetForceTextCase(0);
        source.SetText(QString::fromUtf8(c.text));
        source.SetForceTextCase(c.sourceCase);
        target.SetForceTextCase(c.targetCase);
        int changes = 0;
        const auto connection = QObject::connect(&target, &VkControl::Change, [&] { ++changes; });
        // One Clone call must raise Change exactly once, and it copies the case setting without
        // reapplying it.
        target.Clone(&source);
        QObject::disconnect(connection);
        EXPECT_EQ(target.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(target.ForceTextCase(), c.sourceCase);
        EXPECT_EQ(changes, 1);
    }
}

} // namespace
