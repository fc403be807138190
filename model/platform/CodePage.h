#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// Text encoding of the files the system reads and writes. Everything we
// write is UTF-8. Files we read may be UTF-8 or, for files of the older
// program, Windows-1252; a file that is not valid UTF-8 is taken as
// Windows-1252.
namespace vb {

// UTF-8 when bytes are valid UTF-8 (a leading byte-order mark is dropped),
// otherwise Windows-1252.
QString decodeText(const QByteArray& bytes);

// Line by line: each line (ended by CR, LF or CR LF, kept as they are) as
// UTF-8 when that line is valid UTF-8, else as Windows-1252, so one stray
// byte changes how its own line reads and no other. A leading byte-order
// mark is dropped. windows1252Lines, when given, receives the start (in the
// text returned) of every line taken as Windows-1252, in order.
QString decodeTextByLine(const QByteArray& bytes, std::vector<qsizetype>* windows1252Lines = nullptr);

// One line (without its line end) as decodeTextByLine reads it: UTF-8 when
// valid, a byte-order mark in it kept as text, else Windows-1252.
QString decodeLine(QByteArrayView line, bool* windows1252 = nullptr);

// Windows-1252: 0x80-0x9F map to their Unicode characters (0x80 is the euro
// sign); the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control of the same value, as Windows does, so
// no byte is lost. Every other byte is its Latin-1 character.
QString decodeWindows1252(const QByteArray& bytes);

// UTF-8, without a byte-order mark.
QByteArray encodeText(const QString& text);

// The inverse of decodeWindows1252; a character the code page lacks
// becomes "?".
QByteArray encodeWindows1252(QStringView text);

} // namespace vb
