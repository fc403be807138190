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
char* generalNumber(char* out, Float value, int precision)
{
    if (value == 0) {
        *out = '0'; // negative zero too
        return out + 1;
    }
    char text[NumberChars];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    const char* in = text;
    if (*in == '-')
        *out++ = *in++;
    if (*in == '.')
        *out++ = '0';
    for (; in != result.ptr; ++in)
        *out++ = (*in >= 'a' && *in <= 'z') ? char(*in - 'a' + 'A') : *in; // "e", "inf", "nan"
    return out;
}

template <typename Number>
QString numberString(Number value)
{
    char text[NumberChars];
    return QString::fromLatin1(text, NumToChars(text, value) - text);
}

} // namespace

char* NumToChars(char* out, double value)
{
    return generalNumber(out, value, 15);
}

char* NumToChars(char* out, float value)
{
    return generalNumber(out, value, 7);
}

char* NumToChars(char* out, int value)
{
    return std::to_chars(out, out + NumberChars, value).ptr;
}

QString NumToStr(double value)
{
    return numberString(value);
}

QString NumToStr(float value)
{
    return numberString(value);
}

QString NumToStr(int value)
{
    return numberString(value);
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

#include "profile/CProfile.h"
#include "platform/VbConvert.h"

namespace MFileFormat {

namespace {

const QString kTopSection = QStringLiteral("TOP");
const QString kAppVersionKey = QStringLiteral("APPVERSION");

// A required key converted as a strict integer; out is written only when
// the whole value converted.
template <typename Int, typename Convert>
bool readStrict(CProfile::Section& section, QAnyStringView key, Int& out, Convert convert)
{
    QString text;
    return section.Read(key, text) && convert(text, out);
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
    const bool sortedOk = profile->WriteProfile(section, "SORTED", NumToStr(int(sorted)));
    const bool indexedOk = profile->WriteProfile(section, "INDEXED", NumToStr(int(indexed)));
    const bool countOk = profile->WriteProfile(section, "COUNT", NumToStr(int(count)));
    return sortedOk && indexedOk && countOk;
}

bool ReadListHeader(CProfile* profile, const QString& section, int16_t& sorted, int16_t& indexed,
                    int32_t& count)
{
    if (!profile)
        return false;
    CProfile::Section list(*profile, section);
    return ReadListHeader(list, sorted, indexed, count);
}

bool ReadListHeader(CProfile::Section& section, int16_t& sorted, int16_t& indexed, int32_t& count)
{
    return readStrict(section, "SORTED", sorted, vb::tryStrictInt16)
           && readStrict(section, "INDEXED", indexed, vb::tryStrictInt16)
           && readStrict(section, "COUNT", count, vb::tryStrictInt32);
}

} // namespace MFileFormat
