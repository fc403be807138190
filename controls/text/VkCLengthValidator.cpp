/*
 * Trims an over-long insertion by removing the characters just before the cursor.
 */
#include "text/VkCLengthValidator.h"

VkCLengthValidator::VkCLengthValidator(QObject* parent) : QValidator(parent) {}

QValidator::State VkCLengthValidator::validate(QString& input, int& pos) const
{
    if (m_limit <= 0 || input.size() <= m_limit || input.size() <= m_previousLength)
        return Acceptable;
    // Example: limit 5, previous length 4, seven characters with the cursor at 7. The excess is 2,
    // so indexes 5 and 6 go and the cursor moves to 5.
    const qsizetype excess = input.size() - qMax<qsizetype>(m_limit, m_previousLength);
    if (pos < excess)
        return Invalid;
    input.remove(pos - excess, excess);
    pos -= int(excess);
    return Acceptable;
}
