/*
 * Converts a row's values to and from a one-line text form: each value becomes text by its type,
 * is wrapped in double quotes and joined by commas. Reading fills one field per position.
 */
#include "CTuple.h"

#include "MFileFormat.h"
#include "platform/SeqTextReader.h"
#include "platform/SeqTextWriter.h"
#include "platform/VbError.h"

namespace {

// Doubles, floats, shorts and ints go through NumToStr, and booleans become True or False. Any
// other type uses QVariant's own text.
QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return MFileFormat::NumToStr(value.toDouble());
    case QMetaType::Float:
        return MFileFormat::NumToStr(value.toFloat());
    case QMetaType::Short:
    case QMetaType::Int:
        return MFileFormat::NumToStr(value.toInt());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString quoted(const QVariant& value)
{
    return QLatin1Char('"') + valueText(value) + QLatin1Char('"');
}

} // namespace

CTuple::CTuple()
{
    SetElements(2);
}

QVariant CTuple::Element(int16_t i) const
{
    return inRange(i) ? m_values[i] : QVariant();
}

void CTuple::SetElement(int16_t i, const QVariant& value)
{
    if (inRange(i))
        m_values[i] = value;
}

void CTuple::SetElements(int16_t n)
{
    m_elements = n;
    // Only a positive count resizes the list; otherwise inRange rejects every index.
    if (n > 0)
        m_values.resize(n);
}

bool CTuple::WriteInfo(vb::SeqTextWriter& out, bool withCount) const
{
    QString line;
    if (withCount) {
        line = QString::number(m_elements);
        for (const QVariant& v : m_values)
            line += QLatin1Char(',') + quoted(v);
    } else if (m_elements >= 1) {
        // Values are joined from position 0, so no comma leads the line.
        for (qsizetype i = 0; i < m_values.size(); ++i)
            line += (i == 0 ? QString() : QStringLiteral(",")) + quoted(m_values[i]);
    }
    try {
        out.writeLine(line);
    } catch (const vb::VbError&) {
        return false;
    }
    return true;
}

bool CTuple::ReadInfo(vb::SeqTextReader& in, bool withCount)
{
    try {
        if (withCount) {
            m_elements = in.readInt16();
            // The count just read stays stored, and the values are left untouched.
            if (m_elements < 1)
                return false;
            m_values = QList<QVariant>(m_elements);
        }
        // Without withCount, the row's existing size decides how many fields are read.
        for (QVariant& v : m_values)
            v = in.readAny();
    } catch (const vb::VbError&) {
        return false;
    }
    return true;
}
