#include "buttons/VkImgButton.h"

#include "core/MTwips.h"
#include "core/VkCClassFactory.h"
#include "core/VkCConstituent.h"

#include <QPainter>

#include <algorithm>

VENTARO_REGISTER_CONTROL(VkImgButton)

// Shows one picture at its natural size at its top-left corner. It remembers
// the path the picture was loaded from, so a stored layout can name it again.
class VkImgButton::PictureBox : public VkCConstituent {
public:
    explicit PictureBox(QWidget* parent) : VkCConstituent(parent) {}

    QPixmap Picture() const { return m_picture; }
    QString Source() const { return m_source; }
    bool Present() const { return !m_picture.isNull(); }

    void SetPicture(const QPixmap& picture, const QString& source = {})
    {
        // The same picture given back keeps the path it came from.
        if (!source.isEmpty() || picture.cacheKey() != m_picture.cacheKey())
            m_source = source;
        m_picture = picture;
        SetSizeTwips(MTwips::ToTwips(picture.width()), MTwips::ToTwips(picture.height()));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!Present())
            return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    QString m_source;
};

namespace {

struct StoredPicture {
    QPixmap picture;
    QString source;
};

// A stored picture is either a picture object (a bag filled in memory) or the
// path of a picture file or resource (a window layout).
StoredPicture ReadPicture(const VkCPropertyBag& bag, const QString& key)
{
    const QVariant stored = bag.ReadProperty(key, QVariant());
    if (stored.typeId() == QMetaType::QPixmap)
        return {stored.value<QPixmap>(), QString()};
    if (stored.typeId() == QMetaType::QString)
        return {QPixmap(stored.toString()), stored.toString()};
    return {};
}

} // namespace

VkImgButton::VkImgButton(QWidget* parent)
    : VkColorButton(parent), m_picMain(new PictureBox(this)), m_picSelected(new PictureBox(this))
{
    // Front to back: caption, focus mark, selected picture, main picture, face.
    StackUnderFocusMark(m_picMain);
    StackUnderFocusMark(m_picSelected);
    m_picSelected->hide();
    AddConstituent(m_picMain);
    AddConstituent(m_picSelected);
}

VkImgButton::~VkImgButton() = default;

QPixmap VkImgButton::Picture() const
{
    return m_picMain->Picture();
}

void VkImgButton::SetPicture(const QPixmap& picture)
{
    m_picMain->SetPicture(picture);
    UpdateLayout();
    PropertyChanged(QStringLiteral("Picture"));
}

QPixmap VkImgButton::PictureSelected() const
{
    return m_picSelected->Picture();
}

void VkImgButton::SetPictureSelected(const QPixmap& picture)
{
    m_picSelected->SetPicture(picture);
    UpdateLayout();
    PropertyChanged(QStringLiteral("PictureSelected"));
}

void VkImgButton::Clone(const VkControl* source)
{
    VkColorButton::Clone(source);
    // From here on a source that lacks a picture simply gives none.
    const QVariant picture = source->property("Picture");
    if (picture.typeId() == QMetaType::QPixmap)
        SetPicture(picture.value<QPixmap>());
    const QVariant selected = source->property("PictureSelected");
    if (selected.typeId() == QMetaType::QPixmap)
        SetPictureSelected(selected.value<QPixmap>());
    UpdateLook();
}

const VkCConstituent* VkImgButton::MainPictureBox() const
{
    return m_picMain;
}

const VkCConstituent* VkImgButton::SelectedPictureBox() const
{
    return m_picSelected;
}

void VkImgButton::UpdateLook()
{
    if (Value() == 0) {
        m_picMain->show();
        m_picSelected->hide();
    } else if (m_picSelected->Present()) {
        m_picMain->hide();
        m_picSelected->show();
    }
    // Selected without a selected picture: whatever shows stays.
    VkColorButton::UpdateLook();
}

void VkImgButton::LayoutExtras()
{
    PlacePicture(m_picMain);
    PlacePicture(m_picSelected);
}

void VkImgButton::PlacePicture(PictureBox* box)
{
    const double width = Width();
    const double height = Height();
    const double w = box->Width();
    const double h = box->Height();
    double left = 0;
    double top = 0;
    switch (Alignment()) {
    case vktButTextAlignLeft:
        left = width - MarginX() - w;
        top = (height - h) / 2;
        break;
    case vktButTextAlignRight:
        left = MarginX();
        top = (height - h) / 2;
        break;
    case vktButTextAlignCenter:
        left = (width - w) / 2;
        // Room for the caption under the picture only when there is one.
        if (Caption().isEmpty() && CaptionSelected().isEmpty())
            top = (height - h) / 2;
        else
            top = (height - h - MarginY()) / 2;
        break;
    case vktButTextAlignCenterBottom:
        left = (width - w) / 2;
        top = MarginY();
        break;
    case vktButTextAlignCenterTop:
        left = (width - w) / 2;
        top = height - h - MarginY();
        break;
    default:
        return;
    }
    box->Move(left, top, w, h);
}

double VkImgButton::CentredCaptionTop(double captionHeight) const
{
    double pictureHeight = -1;
    if (m_picMain->Present())
        pictureHeight = m_picMain->Height();
    if (m_picSelected->Present())
        pictureHeight = std::max(pictureHeight, m_picSelected->Height());
    if (pictureHeight < 0)
        return VkColorButton::CentredCaptionTop(captionHeight);
    // Right under a picture of that height placed by the layout.
    return (Height() + pictureHeight - MarginY()) / 2;
}

void VkImgButton::ReadExtraProperties(const VkCPropertyBag& bag)
{
    const StoredPicture main = ReadPicture(bag, QStringLiteral("Picture"));
    m_picMain->SetPicture(main.picture, main.source);
    const StoredPicture selected = ReadPicture(bag, QStringLiteral("PictureSelected"));
    m_picSelected->SetPicture(selected.picture, selected.source);
}

void VkImgButton::WriteExtraProperties(VkCPropertyBag& bag) const
{
    const auto write = [&bag](const QString& key, const PictureBox* box) {
        QVariant value;
        if (box->Present())
            value = box->Source().isEmpty() ? QVariant::fromValue(box->Picture()) : QVariant(box->Source());
        bag.WriteProperty(key, value, QVariant());
    };
    write(QStringLiteral("Picture"), m_picMain);
    write(QStringLiteral("PictureSelected"), m_picSelected);
}
