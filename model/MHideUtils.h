#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Line scrambling of the shipped support-data file. Lines are bytes in the
// single-byte code page: the scrambled file is not text in any encoding.
namespace MHideUtils {

// Opens and closes the plain text inside a scrambled line ("§").
inline constexpr char kMarker = '\xA7';

// Longest plain line a scrambled line can carry: the key's length less one
// place for the opening marker.
inline constexpr int kMaxPlainLength = 149;

// The plain text of one scrambled line: what stands between the first and the
// second marker within the first 150 characters; empty without a marker.
// A scrambled byte below 32 has no plain counterpart and raises
// vb::VbError 5 (Invalid procedure call).
QByteArray UnhideString(const QByteArray& line);

// Result codes of UnhideFile.
enum UnhideResult : int16_t {
    UnhideDone = 0,
    UnhideSourceMissing = 1,
    UnhideTargetFailed = 2,
    UnhideFailed = -1,
};

// Unscrambles source line by line into target (CR LF line ends). Returns 0,
// 1 when the source cannot be opened (missing, or no regular file: a FIFO
// or a device is never opened), 2 when the target cannot be created, -1
// when a line cannot be unscrambled, the source is larger than any reader
// takes in (vb::maxReadBytes()) or the files fail part way; both files are
// closed in every case.
int16_t UnhideFile(const QString& source, const QString& target);

// Why plain cannot be scrambled ("" when it can): 150 characters or more,
// a byte outside ASCII (which also rules out the marker).
QString HideProblem(const QByteArray& plain);

// The inverse of UnhideString, used by the build to make the shipped file:
// nothing when HideProblem names a problem.
std::optional<QByteArray> HideString(const QByteArray& plain);

} // namespace MHideUtils
