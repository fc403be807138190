#pragma once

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
// exponent form for very large and very small magnitudes.
QString NumToStr(double value);
QString NumToStr(float value);
QString NumToStr(int value);

// Header of the sequential files: "#IV_VER", major, minor.
bool WriteVersionHeader(vb::SeqTextWriter& out);
bool ReadVersionHeader(vb::SeqTextReader& in, int16_t& major, int16_t& minor);

} // namespace MFileFormat
