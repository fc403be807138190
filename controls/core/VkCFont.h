#pragma once

#include <QFont>
#include <QObject>
#include <QString>

#include <memory>

class VkCFont;

// Fonts are shared by reference: a control hands out its own font object and
// a caller may change it in place (ctl->Font()->SetSize(12)); the control
// listens to FontChanged and re-applies it. A null pointer is "no font".
using VkFontPtr = std::shared_ptr<VkCFont>;

// The font object of the library: face name, size in points, styles, weight
// and character set, with a change notification. It keeps the face name it is
// given, whether or not such a face is installed (MGuiUtils::FontFaceExists
// asks the font database).
class VkCFont : public QObject {
    Q_OBJECT
public:
    static constexpr const char* DefaultName = "MS Sans Serif";
    static constexpr double DefaultSize = 8.25;

    VkCFont();
    ~VkCFont() override;

    // A new font object with the default settings.
    static VkFontPtr Create();
    // A new font object with the settings of font.
    static VkFontPtr FromQFont(const QFont& font);

    QString Name() const { return m_name; }
    void SetName(const QString& name);
    double Size() const { return m_size; }
    void SetSize(double points);
    bool Bold() const { return m_weight >= 550; }
    void SetBold(bool bold);
    bool Italic() const { return m_italic; }
    void SetItalic(bool italic);
    bool Underline() const { return m_underline; }
    void SetUnderline(bool underline);
    bool Strikethrough() const { return m_strikethrough; }
    void SetStrikethrough(bool strikethrough);
    qint16 Weight() const { return m_weight; }
    void SetWeight(qint16 weight);
    qint16 Charset() const { return m_charset; }
    void SetCharset(qint16 charset);

    // An independent copy (no change of one reaches the other).
    VkFontPtr Clone() const;
    // Same name (case-insensitive), size, weight, styles and character set.
    bool SameAs(const VkCFont& other) const;

    // The font for painting and measuring.
    QFont ToQFont() const;

signals:
    // Raised by every setter, with the property's name ("Size", "Bold", ...).
    void FontChanged(const QString& propertyName);

private:
    QString m_name = QString::fromLatin1(DefaultName);
    double m_size = DefaultSize;
    qint16 m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    qint16 m_charset = 0;
};
