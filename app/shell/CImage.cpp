/*
 * Shows one picture, either at its natural size from the top left corner or scaled to fill the
 * control, and can read a picture from a file. The pixmap and the path it came from are kept
 * together. Only the path goes into a layout, and a layout that is read back turns that path into
 * the pixmap again. Each change repaints the control and reports the property that changed.
 */
#include "shell/CImage.h"

#include "platform/VbError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

CImage::CImage(QWidget* parent) : VkControl(parent)
{
    // The control does not promise to cover every pixel, so any part the picture leaves uncovered
    // shows what lies behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    UpdateFocusPolicy();
}

CImage::~CImage() = default;

QPixmap CImage::LoadPicture(const QString& path)
{
    // This is false both for a missing path and for a folder, and both are reported as not found.
    if (!QFileInfo(path).isFile())
        throw vb::VbError(vb::ErrFileNotFound);
    QImageReader reader(path);
    // The picture as the file means it, turned upright when it says so.
    reader.setAutoTransform(true);
    // A format Qt cannot decode, or a damaged file, gives a null image rather than an exception.
    const QImage image = reader.read();
    if (image.isNull())
        throw vb::VbError(vb::ErrInvalidPicture);
    return QPixmap::fromImage(image);
}

void CImage::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    // Clearing the path means it only ever names the pixmap it was read from.
    m_picturePath.clear();
    update();
    PropertyChanged(QStringLiteral("Picture"));
}

void CImage::SetStretch(bool stretch)
{
    m_stretch = stretch;
    update();
    PropertyChanged(QStringLiteral("Stretch"));
}

void CImage::InitProperties()
{
    m_picture = QPixmap();
    m_picturePath.clear();
    m_stretch = false;
}

void CImage::ReadProperties(const VkCPropertyBag& bag)
{
    m_picturePath = bag.ReadString(QStringLiteral("Picture"), QString());
    // Unlike LoadPicture, this raises no error: a path that cannot be read simply leaves no
    // picture.
    m_picture = m_picturePath.isEmpty() ? QPixmap() : QPixmap(m_picturePath);
    m_stretch = bag.ReadBool(QStringLiteral("Stretch"), false);
}

void CImage::WriteProperties(VkCPropertyBag& bag) const
{
    // A picture set at run time has no path and is not stored.
    bag.WriteString(QStringLiteral("Picture"), m_picturePath, QString());
    bag.WriteBool(QStringLiteral("Stretch"), m_stretch, false);
}

void CImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture is scaled to the control's full size without keeping its proportions.
        painter.drawPixmap(rect(), m_picture);
    } else {
        // The picture is drawn unscaled, and whatever extends past the right or bottom edge is cut
        // off.
        painter.drawPixmap(0, 0, m_picture);
    }
}
