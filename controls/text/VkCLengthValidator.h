#pragma once

#include <QValidator>

// Holds a single-line box to its user limit for what reaches it by paste or
// drop: an edit that would grow the text beyond the limit loses the excess
// characters just before the caret (the end of what was inserted). A text
// that code made longer than the limit may stay so, but not grow.
class VkCLengthValidator : public QValidator {
    Q_OBJECT
public:
    explicit VkCLengthValidator(QObject* parent = nullptr);

    // 0 sets no limit.
    void SetLimit(qint32 limit) { m_limit = limit; }
    qint32 Limit() const { return m_limit; }
    // The length of the text before the edit being validated.
    void SetPreviousLength(qsizetype length) { m_previousLength = length; }

    State validate(QString& input, int& pos) const override;

private:
    qint32 m_limit = 0;
    qsizetype m_previousLength = 0;
};
