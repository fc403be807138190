#pragma once

#include "profile/CProfile.h"

#include <QString>

#include <cstdint>

namespace vb {
class SeqTextReader;
class SeqTextWriter;
}

// The small procedures the system's text formats rest on.
namespace MFileFormat {

// The one number text written wherever a number leaves memory as text:
// "." as decimal point whatever the locale, at most 15 significant digits
// for a double and 7 for a float, "0." / "-0." instead of "." / "-.",
// exponent form ("1.5E+20", "1E-05") from 1E+15 up for a double, 1E+07 up
// for a float, and below 1E-04 for both. Negative zero gives "0".
QString NumToStr(double value);
QString NumToStr(float value);
QString NumToStr(int value);
// The same text as Latin-1 bytes written at out, which has room for
// NumberChars of them; returns the end of the text. Writers stream numbers
// this way without a string per number.
inline constexpr int NumberChars = 32;
char* NumToChars(char* out, double value);
char* NumToChars(char* out, float value);
char* NumToChars(char* out, int value);

// Header of the sequential files: "#IV_VER", major, minor.
// Writes the header as one line with the program's version; False when the
// line could not be written.
bool WriteVersionHeader(vb::SeqTextWriter& out);
// True when the first item is "#IV_VER" (exact case); only then are major
// and minor read. Errors of the reader (62 past the end, 6 overflow) go to
// the caller, whose handler reports them.
bool ReadVersionHeader(vb::SeqTextReader& in, int16_t& major, int16_t& minor);

} // namespace MFileFormat


// The second-edition documents: the version key of the section "TOP" and the
// header keys of a list section. None of these raises; a missing profile, a
// failed write or a failed conversion gives False.
namespace MFileFormat {

// Writes APPVERSION=<major>_<minor> of the program into "TOP".
bool WriteAppVersion(CProfile* profile);
// True when APPVERSION of "TOP" was found, holds a "_" and its first two
// parts convert as strict 16-bit integers (further parts are ignored);
// major and minor receive the parts as they convert.
bool ReadAppVersion(CProfile* profile, int16_t& major, int16_t& minor);

// Writes SORTED, INDEXED and COUNT in this order, all three even when one
// fails; True only when all three were written.
bool WriteListHeader(CProfile* profile, const QString& section, int16_t sorted, int16_t indexed,
                     int32_t count);
// Reads SORTED, INDEXED (strict 16-bit) and COUNT (strict 32-bit), each only
// when the one before was found and converted, storing each at once; True
// only when all three were.
bool ReadListHeader(CProfile* profile, const QString& section, int16_t& sorted, int16_t& indexed,
                    int32_t& count);
// The same through a section found once, as a list reads its keys.
bool ReadListHeader(CProfile::Section& section, int16_t& sorted, int16_t& indexed, int32_t& count);

} // namespace MFileFormat
