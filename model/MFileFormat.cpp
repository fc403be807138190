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

// A value of one to four decimals and fewer significant digits than the
// precision (costs in halves and quarters, multipliers such as 1.25),
// written from its digits scaled to a whole number; nullptr for any other.
// The text is the general format's: the scaled value rounds to a whole
// number only when the value lies within a part in 2^53 of digits / 10^d,
// far nearer than half a unit of its last significant digit, and its
// exponent lies between -4 and the precision. value is exact (a float
// widened); limit is 10^precision.
char* fewDecimals(char* out, double value, double limit)
{
    static constexpr unsigned long long kScale[] = {10, 100, 1000, 10000};
    for (int d = 0; d < 4; ++d) {
        const double scaled = value * double(kScale[d]);
        if (!(scaled > -limit && scaled < limit))
            return nullptr; // also NaN and the infinities
        const auto whole = static_cast<long long>(scaled);
        if (scaled != double(whole))
            continue;
        if (whole == 0)
            return nullptr; // not a value of a few decimals
        if (whole < 0)
            *out++ = '-';
        const unsigned long long digits = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole)
                                                    : static_cast<unsigned long long>(whole);
        out = std::to_chars(out, out + NumberChars, digits / kScale[d]).ptr;
        unsigned long long fraction = digits % kScale[d];
        int places = d + 1;
        while (places > 0 && fraction % 10 == 0) {
            fraction /= 10;
            --places;
        }
        if (places > 0) {
            *out++ = '.';
            for (int i = places; i > 0; --i) {
                out[i - 1] = char('0' + fraction % 10);
                fraction /= 10;
            }
            out += places;
        }
        return out;
    }
    return nullptr;
}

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
    // A whole number of fewer digits than the precision is written as
    // its digits, which is what the general format gives; costs mostly are.
    const Float limit = precision >= 15 ? Float(1e15) : Float(1e7);
    if (value > -limit && value < limit && value == Float(static_cast<long long>(value)))
        return std::to_chars(out, out + NumberChars, static_cast<long long>(value)).ptr;
    if (char* end = fewDecimals(out, double(value), precision >= 15 ? 1e15 : 1e7))
        return end;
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

#include "CProfile.h"
#include "platform/VbConvert.h"

namespace MFileFormat {

namespace {

const QString kTopSection = QStringLiteral("TOP");
const QString kAppVersionKey = QStringLiteral("APPVERSION");

// A required key converted as a strict integer; out is written only when
// the whole value converted.
template <typename Int, typename Convert>
bool readStrict(CProfile::Section& section, const ProfileKeyName& key, Int& out, Convert convert)
{
    QStringView text;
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
    char texts[3][NumberChars];
    const auto number = [](char* text, int value) {
        return QLatin1StringView(text, NumToChars(text, value) - text);
    };
    const QLatin1StringView sortedText = number(texts[0], sorted);
    const QLatin1StringView indexedText = number(texts[1], indexed);
    const QLatin1StringView countText = number(texts[2], count);
    // No write of a batch fails, so there the three go in one call.
    if (profile->InBatch())
        return profile->WriteKeys(section, {{"SORTED", sortedText}, {"INDEXED", indexedText}, {"COUNT", countText}});
    // All three are attempted, whatever the one before gave.
    const bool sortedOk = profile->WriteProfile(section, QLatin1StringView("SORTED"), sortedText);
    const bool indexedOk = profile->WriteProfile(section, QLatin1StringView("INDEXED"), indexedText);
    const bool countOk = profile->WriteProfile(section, QLatin1StringView("COUNT"), countText);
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
    return readStrict(section, ProfileKeyName("SORTED"), sorted, vb::tryStrictInt16)
           && readStrict(section, ProfileKeyName("INDEXED"), indexed, vb::tryStrictInt16)
           && readStrict(section, ProfileKeyName("COUNT"), count, vb::tryStrictInt32);
}

} // namespace MFileFormat
