#include "VbConvert.h"

#include "VbError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace vb {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number found in a text: where it ends and what it is worth.
struct ScannedNumber {
    // This is the index just past the matched number in the scanned text.
    qsizetype end = 0;
    double value = 0.0;
};

// Turns the ASCII text of a number that the scanner matched into a double.
// from_chars reports overflow and underflow alike, so the number's decimal
// magnitude tells them apart.
double toDouble(const std::string& ascii)
{
    // The sign is stripped because from_chars rejects a leading '+', then put back, so "-0" gives
    // -0.0.
    const bool negative = !ascii.empty() && ascii.front() == '-';
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    if (*first == '+' || *first == '-')
        ++first;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc()) {
        (void)ptr;
        return negative ? -value : value;
    }

    // Out of range: estimate the power of ten of the first significant digit.
    long long intDigits = 0;
    long long leadingFractionZeros = 0;
    bool seenSignificant = false;
    bool inFraction = false;
    long long exponent = 0;
    for (const char* p = first; p != last; ++p) {
        if (*p == '.') {
            inFraction = true;
        } else if (*p == 'e' || *p == 'E') {
            const char* digits = p[1] == '+' ? p + 2 : p + 1;
            if (std::from_chars(digits, last, exponent).ec != std::errc())
                exponent = *digits == '-' ? -(1LL << 40) : (1LL << 40);
            break;
        } else if (!inFraction) {
            if (*p != '0' || seenSignificant) {
                seenSignificant = true;
                ++intDigits;
            }
        } else if (!seenSignificant) {
            if (*p == '0')
                ++leadingFractionZeros;
            else
                seenSignificant = true;
        }
    }
    // For "1e999", one integer digit gives 0+999, which overflows to infinity. For "0.05e-400",
    // one leading fraction zero gives -2-400, which underflows to 0.
    const long long magnitude = (intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
    const double result = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -result : result;
}

// Matches the longest decimal number starting at pos: [+-] digits [. digits]
// or [+-] . digits, then an exponent only when digits follow the "E".
std::optional<ScannedNumber> scanNumber(QStringView text, qsizetype pos)
{
    const qsizetype n = text.size();
    qsizetype i = pos;
    std::string ascii;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ascii += static_cast<char>(text[i++].unicode());
    qsizetype mantissaDigits = 0;
    while (i < n && isDigit(text[i])) {
        ascii += static_cast<char>(text[i++].unicode());
        ++mantissaDigits;
    }
    // A point is kept only when digits stand on at least one side: "5." matches with its point,
    // while "." or "+." is no number.
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        std::string fraction = ".";
        while (j < n && isDigit(text[j])) {
            fraction += static_cast<char>(text[j++].unicode());
            ++mantissaDigits;
        }
        if (mantissaDigits > 0) {
            ascii += fraction;
            i = j;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    // An exponent counts only with a digit, so "12E" and "12E+" match just "12". The strict rule
    // then rejects them because text is left over.
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += static_cast<char>(text[j++].unicode());
        const qsizetype digitsStart = j;
        while (j < n && isDigit(text[j]))
            exponent += static_cast<char>(text[j++].unicode());
        if (j > digitsStart) {
            ascii += exponent;
            i = j;
        }
    }
    return ScannedNumber{i, toDouble(ascii)};
}

// The text without the blanks around it.
QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The strict rule: blanks around one number and nothing else.
std::optional<double> parseStrict(QStringView text)
{
    const QStringView trimmed = trimBlanks(text);
    const auto scanned = scanNumber(trimmed, 0);
    if (!scanned || scanned->end != trimmed.size())
        return std::nullopt;
    return scanned->value;
}

template <typename Int>
std::optional<Int> roundToRange(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    // The range is checked on the rounded value, so 32767.4 gives 32767, but 32767.5 rounds to
    // 32768 and overflows int16. NaN and infinities were refused just above.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min())
        || rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

template <typename Int>
Int strictInt(double value)
{
    const auto result = roundToRange<Int>(value);
    if (!result)
        throw VbError(ErrOverflow);
    return *result;
}

template <typename Int>
Int strictInt(const QString& text)
{
    const auto number = parseStrict(text);
    if (!number)
        throw VbError(ErrTypeMismatch);
    // Text that breaks the strict rule is Type mismatch (13) before any range check.
    return strictInt<Int>(*number);
}

template <typename Int>
bool tryStrictInt(QStringView text, Int& out) noexcept
{
    const auto number = parseStrict(text);
    if (!number)
        return false;
    const auto result = roundToRange<Int>(*number);
    if (!result)
        return false;
    out = *result;
    return true;
}

} // namespace

double roundHalfEven(double value)
{
    const double floor = std::floor(value);
    // For 2.5, floor is 2 and diff is 0.5, and 2 is even, giving 2. For -2.5, floor is -3, fmod
    // gives -1, so the result is -2.
    const double diff = value - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

int16_t strictInt16(double value) { return strictInt<int16_t>(value); }
int32_t strictInt32(double value) { return strictInt<int32_t>(value); }
int16_t strictInt16(const QString& text) { return strictInt<int16_t>(text); }
int32_t strictInt32(const QString& text) { return strictInt<int32_t>(text); }

double strictDouble(const QString& text)
{
    const auto number = parseStrict(text);
    if (!number)
        throw VbError(ErrTypeMismatch);
    if (std::isinf(*number))
        throw VbError(ErrOverflow);
    return *number;
}

bool tryStrictInt16(QStringView text, int16_t& out) noexcept { return tryStrictInt(text, out); }
bool tryStrictInt32(QStringView text, int32_t& out) noexcept { return tryStrictInt(text, out); }

double lenientNumber(QStringView text) noexcept
{
    qsizetype pos = 0;
    // Line ends count as blanks here: a value may come from the middle of a file.
    while (pos < text.size()
           && (isBlank(text[pos]) || text[pos] == u'\r' || text[pos] == u'\n'))
        ++pos;
    const auto scanned = scanNumber(text, pos);
    // Trailing text is ignored, so "3.5kg" gives 3.5, and "abc" or empty text gives 0.
    return scanned ? scanned->value : 0.0;
}

int16_t lenientInt16(QStringView text)
{
    // This still raises when out of range, e.g. "40000" gives Overflow.
    return strictInt16(lenientNumber(text));
}

} // namespace vb
