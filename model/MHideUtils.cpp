/*
 * Turns the shipped support-data file into a plain copy and back, one line at a time. Each plain
 * byte is XORed with the key byte at its position and raised by kScrambleOffset, and unhiding
 * undoes both steps. UnhideString keeps only what lies between the first and second marker.
 * UnhideFile splits the source into lines, unscrambles each and writes it with CR LF.
 */
#include "MHideUtils.h"

#include "SuppDataKey.h"
#include "platform/FileServices.h"
#include "platform/VbError.h"

#include <QFile>

namespace MHideUtils {

namespace {

constexpr int kScrambleOffset = 32;

unsigned char keyAt(qsizetype i)
{
    return static_cast<unsigned char>(kSuppDataKey[static_cast<size_t>(i)]);
}

char scramble(unsigned char plain, qsizetype i)
{
    // The offset keeps every scrambled byte at 32 or above, which is what UnhideString checks for.
    return static_cast<char>((plain ^ keyAt(i)) + kScrambleOffset);
}

// Splits at CR LF, LF or CR; a line end at the very end opens no further line.
QList<QByteArray> splitLines(const QByteArray& data)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        lines.append(data.mid(start, end - start));
        // A CR directly followed by LF is one line end; a lone CR or LF ends a line by itself, so
        // "a\r\rb" gives "a", "" and "b".
        if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace

QByteArray UnhideString(const QByteArray& line)
{
    const qsizetype n = std::min<qsizetype>(line.size(), static_cast<qsizetype>(kSuppDataKey.size()));
    QByteArray result;
    bool inside = false;
    for (qsizetype i = 0; i < n; ++i) {
        // A byte below 32 cannot come from scramble and aborts the whole line.
        const int code = static_cast<unsigned char>(line[i]) - kScrambleOffset;
        if (code < 0)
            throw vb::VbError(vb::ErrInvalidCall);
        const char plain = static_cast<char>(code ^ keyAt(i));
        // Bytes before the first marker are dropped, so a line without a marker yields an empty
        // result.
        if (!inside) {
            inside = plain == kMarker;
            continue;
        }
        if (plain == kMarker)
            break;
        result.append(plain);
    }
    return result;
}

int16_t UnhideFile(const QString& source, const QString& target)
{
    QFile in(source);
    try {
        vb::openForReading(in);
    } catch (const vb::VbError& e) {
        // Too large to take in is a failed read; the rest cannot be opened.
        return e.number() == vb::ErrOutOfMemory ? UnhideFailed : UnhideSourceMissing;
    }
    QFile out(target);
    // The target is created before the source is read, so a target that cannot be made gives 2
    // even when the read would also fail.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return UnhideTargetFailed;

    const QByteArray data = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return UnhideFailed;
    try {
        for (const QByteArray& line : splitLines(data)) {
            // Every line gets CR LF, the last one included, whatever ending the source used.
            const QByteArray plain = UnhideString(line) + "\r\n";
            if (out.write(plain) != plain.size())
                return UnhideFailed;
        }
    } catch (const vb::VbError&) {
        return UnhideFailed;
    }
    if (!out.flush())
        return UnhideFailed;
    return UnhideDone;
}

QString HideProblem(const QByteArray& plain)
{
    if (plain.size() > kMaxPlainLength)
        return QStringLiteral("a line of 150 characters or more cannot be scrambled");
    for (const char c : plain) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QStringLiteral("only plain ASCII can be scrambled (no \"\u00A7\" either)");
    }
    return {};
}

std::optional<QByteArray> HideString(const QByteArray& plain)
{
    if (!HideProblem(plain).isEmpty())
        return std::nullopt;
    QByteArray line;
    line.reserve(plain.size() + 1);
    // The marker takes key position 0, so plain byte i uses position i + 1. No closing marker is
    // written, because UnhideString also stops at the line's end.
    line.append(scramble(static_cast<unsigned char>(kMarker), 0));
    for (qsizetype i = 0; i < plain.size(); ++i)
        line.append(scramble(static_cast<unsigned char>(plain[i]), i + 1));
    return line;
}

} // namespace MHideUtils
