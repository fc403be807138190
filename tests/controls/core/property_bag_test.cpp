/*
 * Checks VkCPropertyBag's typed reads and writes. A write whose value equals the given default
 * stores nothing and clears any earlier value. A read returns the default when the key is missing
 * or when its JSON value has the wrong type or is out of range. Colours can also be read from hex
 * text and from signed numbers. Each font read builds a new font object, and bags round-trip
 * through JSON text.
 */
#include "core/VkCPropertyBag.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

TEST(PropertyBagTest, ValuesEqualToTheirDefaultAreNotStored)
{
    VkCPropertyBag bag;
    bag.WriteLong(QStringLiteral("Alignment"), 0, 0);
    bag.WriteBool(QStringLiteral("Enabled"), true, true);
    bag.WriteString(QStringLiteral("Caption"), QStringLiteral("Label"), QStringLiteral("Label"));
    bag.WriteColor(QStringLiteral("BackColor"), 0x80000005, 0x80000005);
    // All four values equal their defaults, so nothing is stored.
    EXPECT_TRUE(bag.IsEmpty());

    bag.WriteLong(QStringLiteral("Alignment"), 2, 0);
    EXPECT_EQ(bag.ReadLong(QStringLiteral("Alignment"), 0), 2);
    // Writing the default again removes what was stored.
    bag.WriteLong(QStringLiteral("Alignment"), 0, 0);
    EXPECT_FALSE(bag.Contains(QStringLiteral("Alignment")));
}

TEST(PropertyBagTest, MissingOrUnusableValuesReadTheirDefault)
{
    const VkCPropertyBag bag = VkCPropertyBag::FromJson(QJsonDocument::fromJson(R"({
        "Text": 12, "Big": 3000000000, "Small": 70000, "Fraction": 1.5, "Word": "abc"
    })").object());
    EXPECT_EQ(bag.ReadLong(QStringLiteral("Missing"), 7), 7);
    // Text holds a number, not a string, so ReadString falls back to its default.
    EXPECT_EQ(bag.ReadString(QStringLiteral("Text"), QStringLiteral("d")), QStringLiteral("d"));
    // 3000000000 is beyond the signed 32-bit range.
    EXPECT_EQ(bag.ReadLong(QStringLiteral("Big"), 7), 7);
    // ReadInteger refuses 70000, so its range is narrower than that.
    EXPECT_EQ(bag.ReadInteger(QStringLiteral("Small"), 7), 7);
    // 1.5 is not a whole number, so ReadLong falls back, yet ReadDouble reads it.
    EXPECT_EQ(bag.ReadLong(QStringLiteral("Fraction"), 7), 7);
    EXPECT_DOUBLE_EQ(bag.ReadDouble(QStringLiteral("Fraction"), 0), 1.5);
    EXPECT_EQ(bag.ReadLong(QStringLiteral("Word"), 7), 7);
    // A string is no font, so the null default comes back.
    EXPECT_FALSE(bag.ReadFont(QStringLiteral("Word"), nullptr));
}

TEST(PropertyBagTest, ColoursReadFromNumbersAndHexTexts)
{
    const VkCPropertyBag bag = VkCPropertyBag::FromJson(QJsonDocument::fromJson(R"({
        "Hex": "0x8000000F", "VbHex": "&HFF", "Signed": -2147483643, "Plain": 255
    })").object());
    EXPECT_EQ(bag.ReadColor(QStringLiteral("Hex"), 0), 0x8000000Fu);
    EXPECT_EQ(bag.ReadColor(QStringLiteral("VbHex"), 0), 0xFFu);
    // -2147483643 has the same 32 bits as 0x80000005.
    EXPECT_EQ(bag.ReadColor(QStringLiteral("Signed"), 0), 0x80000005u);
    EXPECT_EQ(bag.ReadColor(QStringLiteral("Plain"), 0), 0xFFu);
    // ReadLong of a hex colour text gives those same bits as a signed value.
    EXPECT_EQ(bag.ReadLong(QStringLiteral("Hex"), 0), qint32(0x8000000F));
}

TEST(PropertyBagTest, EveryFontReadIsANewObject)
{
    VkCPropertyBag bag;
    auto stored = VkCFont::Create();
    stored->SetName(QStringLiteral("Arial"));
    stored->SetSize(12);
    stored->SetUnderline(true);
    bag.WriteFont(QStringLiteral("Font"), stored, VkCFont::Create());
    const VkFontPtr first = bag.ReadFont(QStringLiteral("Font"), nullptr);
    const VkFontPtr second = bag.ReadFont(QStringLiteral("Font"), nullptr);
    ASSERT_TRUE(first && second);
    // Two reads of one key give different objects with equal settings.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->SameAs(*stored));

    const auto fallback = VkCFont::Create();
    const VkFontPtr defaulted = bag.ReadFont(QStringLiteral("Other"), fallback);
    // The default font is copied too, not returned itself.
    EXPECT_NE(defaulted, fallback);
    EXPECT_TRUE(defaulted->SameAs(*fallback));

    // A font equal to the default removes the stored one. Equality here is by settings, since
    // these are two separate new objects.
    bag.WriteFont(QStringLiteral("Font"), VkCFont::Create(), VkCFont::Create());
    EXPECT_FALSE(bag.Contains(QStringLiteral("Font")));
}

TEST(PropertyBagTest, JsonRoundTrip)
{
    VkCPropertyBag bag;
    bag.WriteColor(QStringLiteral("ForeColor"), 0x000000FF, 0x80000012);
    bag.WriteLong(QStringLiteral("Alignment"), 2, 0);
    bag.WriteDouble(QStringLiteral("Value"), 2.5, 0);
    bag.WriteBool(QStringLiteral("WordWrap"), true, false);
    bag.WriteString(QStringLiteral("Caption"), QStringLiteral("Hi"), QString());
    auto font = VkCFont::Create();
    font->SetBold(true);
    bag.WriteFont(QStringLiteral("Font"), font, VkCFont::Create());

    const QJsonObject json = bag.ToJson();
    // Colours are written as 0x followed by eight hex digits.
    EXPECT_EQ(json.value(QStringLiteral("ForeColor")).toString(), QStringLiteral("0x000000FF"));
    const VkCPropertyBag back = VkCPropertyBag::FromJson(
        QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
    EXPECT_EQ(back.ReadColor(QStringLiteral("ForeColor"), 0), 0xFFu);
    EXPECT_EQ(back.ReadLong(QStringLiteral("Alignment"), 0), 2);
    EXPECT_DOUBLE_EQ(back.ReadDouble(QStringLiteral("Value"), 0), 2.5);
    EXPECT_TRUE(back.ReadBool(QStringLiteral("WordWrap"), false));
    EXPECT_EQ(back.ReadString(QStringLiteral("Caption"), QString()), QStringLiteral("Hi"));
    EXPECT_TRUE(back.ReadFont(QStringLiteral("Font"), nullptr)->SameAs(*font));
}

} // namespace
