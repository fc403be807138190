/*
 * A QPixmap or a QImage is written as a JSON object with base64 PNG text under Png, and both read
 * back as a QPixmap. A null pixmap is written as JSON null. Png text that is not base64, or not a
 * PNG, does not read back as a pixmap.
 */
#include "core/VkCPropertyBag.h"

#include <QImage>
#include <QJsonDocument>
#include <QPixmap>

#include <gtest/gtest.h>

// Pictures held in memory get a JSON form (base64 PNG data) that reads back
// as a picture.

namespace {

QImage Pattern()
{
    // Six by four pixels with a half-transparent top-left pixel and a different bottom-right one,
    // so a lost alpha channel or a flipped image fails the comparison.
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(Qt::blue));
    image.setPixelColor(0, 0, QColor(255, 0, 0, 128));
    image.setPixelColor(5, 3, QColor(Qt::green));
    return image;
}

// Through JSON text, as a layout file would carry it.
VkCPropertyBag ThroughJsonText(const VkCPropertyBag& bag)
{
    // Goes through serialised text and back, so only what JSON text can carry survives.
    return VkCPropertyBag::FromJson(QJsonDocument::fromJson(QJsonDocument(bag.ToJson()).toJson()).object());
}

TEST(PropertyBagPictureTest, PixmapsAndImagesComeBackAsPixmaps)
{
    VkCPropertyBag bag;
    bag.WriteProperty(QStringLiteral("Picture"), QVariant::fromValue(QPixmap::fromImage(Pattern())), QVariant());
    bag.WriteProperty(QStringLiteral("PictureSelected"), QVariant::fromValue(Pattern()), QVariant());
    bag.WriteString(QStringLiteral("Caption"), QStringLiteral("Go"), QString());

    const QJsonObject json = bag.ToJson();
    EXPECT_TRUE(json.value(QStringLiteral("Picture")).toObject().value(QStringLiteral("Png")).isString());

    const VkCPropertyBag back = ThroughJsonText(bag);
    for (const char* key : {"Picture", "PictureSelected"}) {
        SCOPED_TRACE(key);
        const QVariant picture = back.ReadProperty(QString::fromLatin1(key), QVariant());
        ASSERT_EQ(picture.typeId(), QMetaType::QPixmap);
        // The pixmap's image may come back in another format, so it is converted to ARGB32 before
        // comparing.
        EXPECT_EQ(picture.value<QPixmap>().toImage().convertToFormat(QImage::Format_ARGB32), Pattern());
    }
    EXPECT_EQ(back.ReadString(QStringLiteral("Caption"), QString()), QStringLiteral("Go"));
}

TEST(PropertyBagPictureTest, NoPictureOrBadDataReadsAsNoPicture)
{
    VkCPropertyBag empty;
    empty.WriteProperty(QStringLiteral("Picture"), QVariant::fromValue(QPixmap()), QVariant());
    // A null pixmap is written as a JSON null, not as an object holding Png.
    EXPECT_TRUE(empty.ToJson().value(QStringLiteral("Picture")).isNull());

    const char* bad[] = {
        R"({"Picture": {"Png": "not base64 !"}})",
        R"({"Picture": {"Png": "aGVsbG8="}})", // valid base64, not a PNG
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        const VkCPropertyBag bag = VkCPropertyBag::FromJson(QJsonDocument::fromJson(json).object());
        EXPECT_NE(bag.ReadProperty(QStringLiteral("Picture"), QVariant()).typeId(), QMetaType::QPixmap);
    }
}

} // namespace
