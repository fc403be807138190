/*
 * Answers Qt's password-character style hint with the stored mask and passes every other hint to
 * the proxied style.
 */
#include "text/VkCPasswordStyle.h"

VkCPasswordStyle::VkCPasswordStyle(QChar mask) : m_mask(mask) {}

int VkCPasswordStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter)
        return m_mask.unicode();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
