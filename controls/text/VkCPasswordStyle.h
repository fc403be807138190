#pragma once

#include <QProxyStyle>

// The application's style with one change: the character that a password
// field shows in place of every character of its text.
class VkCPasswordStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit VkCPasswordStyle(QChar mask);

    void SetMask(QChar mask) { m_mask = mask; }

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    QChar m_mask;
};
