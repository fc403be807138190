#pragma once

#include <QString>

#include <optional>

// The typed-input rules shared by the single-line and the multi-line text
// edit: which typed character a field of a given data type takes, whether a
// whole text is valid, and how Up/Down step a number. It holds the typed-input
// settings (data type, the four separators, the format pattern) and works on
// the text, caret and selection that the caller reads from its box, so it
// touches no widget.
//
// The numeric and date tests are deliberately independent of the process
// locale: the decimal separator is the field's own, the date test knows "/",
// ":" and " " only (the caller maps its separators onto those first).
class VkCTypedInput {
public:
    // Values of vktTextDataType.
    enum DataTypes : qint32 { Text = 0, Integer = 1, Decimal = 2, Date = 3, Hour = 4, DateHour = 5 };

    qint32 DataType() const { return m_dataType; }
    // Any value is kept; values outside 0..5 behave as plain text.
    void SetDataType(qint32 dataType) { m_dataType = dataType; }
    QString DateSep() const { return m_dateSep; }
    void SetDateSep(const QString& sep) { m_dateSep = sep; }
    QString HourSep() const { return m_hourSep; }
    void SetHourSep(const QString& sep) { m_hourSep = sep; }
    QString DecimalSep() const { return m_decimalSep; }
    void SetDecimalSep(const QString& sep) { m_decimalSep = sep; }
    QString DateHourSep() const { return m_dateHourSep; }
    void SetDateHourSep(const QString& sep) { m_dateHourSep = sep; }
    QString TextFormat() const { return m_textFormat; }
    void SetTextFormat(const QString& format) { m_textFormat = format; }

    // What the box gets for a typed character: keyAscii itself or 0 (refused).
    // text is the box's text before the character goes in, caret the number
    // of characters before the caret, selLength the selected count. A
    // maxLength of 0 sets no limit. ctrlHeld: the last key-down came with
    // Ctrl alone.
    struct KeyContext {
        QString text;
        qint32 caret = 0;
        qint32 selLength = 0;
        qint32 maxLength = 0;
        bool ctrlHeld = false;
        bool designMode = false;
    };
    qint16 FilterKey(qint16 keyAscii, const KeyContext& context) const;

    // The whole text against the format pattern and then the data type.
    bool IsTextValid(const QString& text) const;

    // The text stepped by delta (written with DecimalSep, every digit kept);
    // nullopt when the text is not a number or the result is not finite.
    std::optional<QString> StepText(const QString& text, double delta) const;

    // A plain decimal number: optional blanks around it, an optional sign,
    // digits with at most one decimalSep among or before them, and a value
    // within the range of a 64-bit float.
    static bool IsNumeric(const QString& text, const QString& decimalSep);
    // A date ("d/m", "d/m/y", also in the orders m/d and y/m/d), a time
    // ("h:m", "h:m:s") or a date, one blank and a time.
    static bool IsDateText(const QString& text);

private:
    qint16 FilterByType(qint16 keyAscii, const KeyContext& context) const;
    bool FilterDateHour(const QString& typed, const KeyContext& context) const;

    qint32 m_dataType = Text;
    QString m_dateSep = QStringLiteral("/");
    QString m_hourSep = QStringLiteral(":");
    QString m_decimalSep = QStringLiteral(".");
    QString m_dateHourSep = QStringLiteral(" ");
    QString m_textFormat;
};
