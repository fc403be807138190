#include "ProfileSyntax.h"

namespace ProfileSyntax {

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin].unicode()))
        ++begin;
    while (end > begin && isBlank(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

bool isCanonicalAscii(QStringView name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z'))
            return false;
    }
    return true;
}

QString makeCanonical(QStringView trimmed)
{
    QString name = trimmed.toString().toCaseFolded();
    for (QChar& c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return name;
}

const QString& canonical(const QString& name, QString& folded)
{
    const QStringView trimmed = trimBlanks(name);
    if (trimmed.size() == name.size() && isCanonicalAscii(trimmed))
        return name;
    folded = makeCanonical(trimmed);
    return folded;
}

QString canonical(const QString& name)
{
    QString folded;
    if (&canonical(name, folded) == &name)
        return name;
    return folded;
}

std::optional<QStringView> headerNameOf(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.lastIndexOf(u']');
    if (close <= 0)
        return std::nullopt;
    return trimBlanks(trimmed.sliced(1, close - 1));
}

bool isKeyLine(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    return trimmed.contains(u'=') && !trimmed.startsWith(u';');
}

QStringView keyNameOf(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    return trimBlanks(trimmed.first(trimmed.indexOf(u'=')));
}

QString valueOf(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    QStringView value = trimBlanks(trimmed.sliced(trimmed.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > MaxValueLength) {
        qsizetype cut = MaxValueLength;
        // Never leave half of a surrogate pair behind.
        if (value[cut - 1].isHighSurrogate())
            --cut;
        value = value.first(cut);
    }
    return value.toString();
}

} // namespace ProfileSyntax
