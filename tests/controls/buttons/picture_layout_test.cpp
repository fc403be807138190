/*
 * Checks that pictures set from memory on an image button and a progress bar are written into a
 * saved window layout and restored unchanged. The test builds a window holding both controls,
 * gives them three pictures of different sizes, saves the layout as a JSON object, and checks that
 * the button's picture is stored as an object holding a PNG string. It then loads the layout's
 * JSON text into a second window, compares every picture pixel for pixel, and requires that saving
 * the copy gives the same JSON object again.
 */
#include "buttons/VkImgButton.h"
#include "buttons/VkProgessBar.h"

#include "core/VkHostWindow.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

// Pictures given to controls in memory (no file behind them) survive a saved
// window layout.

namespace {

// Two colours, so a picture turned around or recoloured does not pass.
QPixmap TwoColourPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(Qt::red));
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, QColor(0, 128, 255, 128));
    painter.end();
    return QPixmap::fromImage(image);
}

// Converting both sides to ARGB32 first makes pictures match by their pixels even if loading
// changed their format; a null pixmap on either side never matches.
bool SamePixels(const QPixmap& a, const QPixmap& b)
{
    return !a.isNull() && !b.isNull()
        && a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Returns the Properties object of the first entry in the layout's Controls array whose Name
// matches, or an empty object when none does, so a missing control fails the isObject check below.
QJsonObject StoredProperties(const QJsonObject& layout, const QString& name)
{
    for (const QJsonValue entry : layout.value(QStringLiteral("Controls")).toArray()) {
        if (entry.toObject().value(QStringLiteral("Name")).toString() == name)
            return entry.toObject().value(QStringLiteral("Properties")).toObject();
    }
    return {};
}

TEST(PictureLayoutTest, InMemoryPicturesRoundTripThroughTheSavedLayout)
{
    VkHostWindow window;
    window.SetClientSize(6000, 3000);
    auto* button = qobject_cast<VkImgButton*>(window.AddControl(
        QStringLiteral("VkImgButton"), QStringLiteral("optPicture"), -1, nullptr, 120, 120, 1200, 600));
    auto* bar = qobject_cast<VkProgessBar*>(window.AddControl(
        QStringLiteral("VkProgessBar"), QStringLiteral("prgPicture"), -1, nullptr, 120, 900, 2400, 300));
    ASSERT_TRUE(button && bar);
    // Each picture has its own size, so one restored into the wrong slot fails the comparison.
    const QPixmap main = TwoColourPicture(16, 12);
    const QPixmap selected = TwoColourPicture(10, 20);
    const QPixmap barPicture = TwoColourPicture(24, 8);
    button->SetPicture(main);
    button->SetPictureSelected(selected);
    bar->SetPicture(barPicture);

    const QJsonObject layout = window.SaveLayout();
    // Stored as PNG data, not dropped.
    const QJsonValue stored = StoredProperties(layout, QStringLiteral("optPicture")).value(QStringLiteral("Picture"));
    ASSERT_TRUE(stored.isObject());
    EXPECT_TRUE(stored.toObject().value(QStringLiteral("Png")).isString());

    VkHostWindow copy;
    QString error;
    ASSERT_TRUE(copy.LoadLayoutJson(QJsonDocument(layout).toJson(), &error)) << error.toStdString();
    auto* copiedButton = copy.ControlAs<VkImgButton>(QStringLiteral("optPicture"));
    auto* copiedBar = copy.ControlAs<VkProgessBar>(QStringLiteral("prgPicture"));
    ASSERT_TRUE(copiedButton && copiedBar);
    EXPECT_TRUE(SamePixels(copiedButton->Picture(), main));
    EXPECT_TRUE(SamePixels(copiedButton->PictureSelected(), selected));
    EXPECT_TRUE(SamePixels(copiedBar->Picture(), barPicture));
    // Saved again, the layout is the same.
    EXPECT_EQ(copy.SaveLayout(), layout);
}

} // namespace
