#pragma once

#include "buttons/VkColorButton.h"

#include <QPixmap>

class VkCConstituent;

// The colour button with two pictures shown at their natural size: the main
// picture, and the selected picture shown in its place while the button is
// selected. Caption and pictures share the face: a caption at one side puts
// the pictures at the other, a centred caption goes under them. Pictures are
// not part of the archive string; only Clone copies them (sharing the
// source's picture data).
class VkImgButton : public VkColorButton {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(QPixmap PictureSelected READ PictureSelected WRITE SetPictureSelected)

public:
    explicit VkImgButton(QWidget* parent = nullptr);
    ~VkImgButton() override;

    // A null pixmap is "no picture".
    QPixmap Picture() const;
    void SetPicture(const QPixmap& picture);
    QPixmap PictureSelected() const;
    void SetPictureSelected(const QPixmap& picture);

    // The archive copy, then the source's pictures (read by name; a source
    // without them leaves the pictures as they are).
    void Clone(const VkControl* source) override;

    // The picture constituents, for placement checks.
    const VkCConstituent* MainPictureBox() const;
    const VkCConstituent* SelectedPictureBox() const;

protected:
    void UpdateLook() override;
    void Rearrange() override { UpdateLayout(); }
    double LayoutWidth() const override { return Width(); }
    double LayoutHeight() const override { return Height(); }
    void LayoutExtras() override;
    double CentredCaptionTop(double captionHeight) const override;
    void ReadExtraProperties(const VkCPropertyBag& bag) override;
    void WriteExtraProperties(VkCPropertyBag& bag) const override;

private:
    class PictureBox;

    void PlacePicture(PictureBox* box);

    PictureBox* m_picMain;
    PictureBox* m_picSelected;
};
