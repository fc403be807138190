#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Number conversions with the rules of the system's file formats. None of
// them looks at the process locale: "." is always the decimal point.
//
// Strict conversions (a key that must hold a number): blanks around the
// number are allowed, the whole rest must be one decimal number (optional
// sign, digits with an optional "." part, optional exponent "E", sign,
// digits). Text that is not a number raises VbError 13 (Type mismatch), a
// number outside the target's range 6 (Overflow). Integers take the number
// rounded to the nearest integer, halves to the even neighbour.
//
// Lenient conversions (values the reader must never choke on): the longest
// decimal number at the start of the text after leading blanks; 0 when the
// text does not start with one.
namespace vb {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// value rounded half to even; 6 when the result is outside the range (or
// value is not finite).
int16_t strictInt16(double value);
int32_t strictInt32(double value);

int16_t strictInt16(const QString& text);
int32_t strictInt32(const QString& text);
double strictDouble(const QString& text);

// The strict integer conversions without an exception: false (out left as
// it was) where the throwing form raises.
bool tryStrictInt16(QStringView text, int16_t& out) noexcept;
bool tryStrictInt32(QStringView text, int32_t& out) noexcept;

// The lenient number. Never fails: a magnitude beyond the double range
// gives an infinity of the number's sign, one below it gives 0.
double lenientNumber(QStringView text) noexcept;
// The lenient number rounded half to even; 6 when outside the 16-bit range.
int16_t lenientInt16(QStringView text);

} // namespace vb
