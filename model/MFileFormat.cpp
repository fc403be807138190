#include "MFileFormat.h"

#include "platform/AppVersion.h"
#include "platform/SeqTextReader.h"
#include "platform/SeqTextWriter.h"
#include "platform/VbError.h"

#include <QVariantList>

#include <charconv>
#include <string>

namespace MFileFormat {

namespace {

const QString kVersionTag = QStringLiteral("#IV_VER");

// The general number format: at most `precision` significant digits, no
// trailing zeros, exponent form (mantissa, "E", sign, at least two digits)
// when the decimal exponent is below -4 or at least `precision` - so a
// double switches at 1E+15 and 1E-05, a float at 1E+07 and 1E-05.
// std::to_chars never looks at the locale.
template <typename Float>
QString generalNumber(Float value, int precision)
{
    if (value == 0)
        return QStringLiteral("0"); // negative zero too
    // One character of room in front for a leading zero; the text is put
    // right in the buffer so a number costs one string.
    char buffer[64];
    char* text = buffer + 1;
    const auto result = std::to_chars(text, buffer + sizeof buffer, value,
                                      std::chars_format::general, precision);
    for (char* c = text; c != result.ptr; ++c) {
        if (*c >= 'a' && *c <= 'z') // "e", "inf", "nan"
            *c = char(*c - 'a' + 'A');
    }
    if (text[0] == '.') {
        *--text = '0';
    } else if (text[0] == '-' && text[1] == '.') {
        --text;
        text[0] = '-';
        text[1] = '0';
    }
    return QString::fromLatin1(text, result.ptr - text);
}

} // namespace

QString NumToStr(double value)
{
    return generalNumber(value, 15);
}

QString NumToStr(float value)
{
    return generalNumber(value, 7);
}

QString NumToStr(int value)
{
    return QString::number(value);
}

bool WriteVersionHeader(vb::SeqTextWriter& out)
{
    try {
        out.writeItems({kVersionTag, int(vb::kAppVersionMajor), int(vb::kAppVersionMinor)});
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

bool ReadVersionHeader(vb::SeqTextReader& in, int16_t& major, int16_t& minor)
{
    if (in.readText() != kVersionTag)
        return false;
    major = in.readInt16();
    minor = in.readInt16();
    return true;
}

} // namespace MFileFormat

// ---- Second-edition documents: version key and list header ----

#include "CProfile.h"
#include "platform/VbConvert.h"

namespace MFileFormat {

namespace {

const QString kTopSection = QStringLiteral("TOP");
const QString kAppVersionKey = QStringLiteral("APPVERSION");

// A required key converted as a strict integer; out is written only when
// the whole value converted.
template <typename Int, typename Convert>
bool readStrict(CProfile* profile, const QString& section, const QString& key, Int& out,
                Convert convert)
{
    QString text;
    return profile->ReadProfile(section, key, text) && convert(text, out);
}

} // namespace

bool WriteAppVersion(CProfile* profile)
{
    if (!profile)
        return false;
    const QString version = QString::number(vb::kAppVersionMajor) + QLatin1Char('_')
                            + QString::number(vb::kAppVersionMinor);
    return profile->WriteProfile(kTopSection, kAppVersionKey, version);
}

bool ReadAppVersion(CProfile* profile, int16_t& major, int16_t& minor)
{
    if (!profile)
        return false;
    QString text;
    if (!profile->ReadProfile(kTopSection, kAppVersionKey, text))
        return false;
    const QStringList parts = text.split(QLatin1Char('_'));
    if (parts.size() < 2)
        return false;
    return vb::tryStrictInt16(parts[0], major) && vb::tryStrictInt16(parts[1], minor);
}

bool WriteListHeader(CProfile* profile, const QString& section, int16_t sorted, int16_t indexed,
                     int32_t count)
{
    if (!profile)
        return false;
    // All three are attempted, whatever the one before gave.
    const bool sortedOk = profile->WriteProfile(section, QStringLiteral("SORTED"), QString::number(sorted));
    const bool indexedOk = profile->WriteProfile(section, QStringLiteral("INDEXED"), QString::number(indexed));
    const bool countOk = profile->WriteProfile(section, QStringLiteral("COUNT"), QString::number(count));
    return sortedOk && indexedOk && countOk;
}

bool ReadListHeader(CProfile* profile, const QString& section, int16_t& sorted, int16_t& indexed,
                    int32_t& count)
{
    if (!profile)
        return false;
    return readStrict(profile, section, QStringLiteral("SORTED"), sorted, vb::tryStrictInt16)
           && readStrict(profile, section, QStringLiteral("INDEXED"), indexed, vb::tryStrictInt16)
           && readStrict(profile, section, QStringLiteral("COUNT"), count, vb::tryStrictInt32);
}

} // namespace MFileFormat
