#pragma once

#include "core/VkControl.h"

#include <QPixmap>

// The picture control of the application's windows: shows one picture at its
// natural size from the top left corner, or stretched over the control. It
// has no background and takes no mouse input, so the mouse acts on whatever
// lies under it (the window or the frame that holds it). Layouts store the
// picture as a resource path under "Picture".
class CImage : public VkControl {
    Q_OBJECT
public:
    explicit CImage(QWidget* parent = nullptr);
    ~CImage() override;

    // The picture stored in a file (JPEG, GIF, BMP or any other format Qt
    // reads). A missing file raises vb::VbError 53 (File not found), one
    // that cannot be read as a picture 481 (Invalid picture).
    static QPixmap LoadPicture(const QString& path);

    // A null pixmap is "no picture": nothing is shown.
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap& picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    bool CanGetFocus() const override { return false; }
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QString m_picturePath;
    bool m_stretch = false;
};
