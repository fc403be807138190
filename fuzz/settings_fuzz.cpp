// The settings file on its own: arbitrary file bytes, then reads and writes
// of arbitrary sections, keys and values. One write at a time through the
// file (CProfile without a batch) is the rule; for every write:
// - it succeeds, and a key the file can hold reads back as the reader gives
//   the written value, in every form that reads (the file's bytes, its
//   lines) and under the names given as under the names the file holds
//   (a line break a blank, a lone surrogate "?"), so a second write of the
//   key replaces its line and a section stays one section;
// - every line but the written one keeps its bytes;
// - the batch mode (the profile held in memory) gives the same answer to
//   every read and, after every write, the same bytes as the file, also
//   when the key is given as Latin-1 text, as the document writers give it;
// - so does the profile parsed into lines from the start (for a file that
//   is valid UTF-8), which checks the forms read straight from the bytes
//   and streamed into them against the general one.
//
// Input: the operations, two NUL bytes, then the file's bytes. Operations
// are separated by 0x1E; each is a kind byte ('r' read, 'w' or 's' write,
// 'R' and 'W' the same as 'r' and 'w' with the names and value taken as
// UTF-16, so that they may hold lone surrogates) followed by section, key
// and value separated by 0x1F. An input without two NUL bytes is the file
// alone, read and written under a fixed name.

#include "profile/CProfile.h"
#include "profile/ProfileData.h"
#include "profile/ProfileIndex.h"
#include "profile/ProfileLines.h"
#include "FuzzFiles.h"
#include "platform/CodePage.h"

#include <QBuffer>
#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using fuzzfiles::readFile;
using fuzzfiles::writeFile;

struct Op {
    bool write = true;
    bool utf16 = false;
    QString section;
    QString key;
    QString value;
};

constexpr int kMaxOps = 24;

QString decodeName(QByteArrayView bytes, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(bytes);
    return QString(reinterpret_cast<const QChar*>(bytes.data()), bytes.size() / 2);
}

std::vector<Op> parseOps(QByteArrayView text)
{
    std::vector<Op> ops;
    for (const QByteArrayView record : QByteArray(text.toByteArray()).split('\x1e')) {
        if (record.isEmpty() || ops.size() == kMaxOps)
            continue;
        Op op;
        const char kind = record[0];
        op.write = kind != 'r' && kind != 'R';
        op.utf16 = kind == 'R' || kind == 'W';
        const QList<QByteArray> fields = record.sliced(1).toByteArray().split('\x1f');
        op.section = decodeName(fields.value(0), op.utf16);
        op.key = decodeName(fields.value(1), op.utf16);
        op.value = decodeName(fields.value(2), op.utf16);
        ops.push_back(op);
    }
    return ops;
}

[[noreturn]] void fail(const char* what, const Op& op)
{
    std::fprintf(stderr, "settings_fuzz: %s\n  section: %s\n  key: %s\n  value: %s\n", what,
                 qPrintable(op.section), qPrintable(op.key), qPrintable(op.value.left(80)));
    std::abort();
}

// The reader drops blanks (space, tab, vertical tab, form feed) around
// names and values.
QString trimBlanks(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\A[ \\t\\x0b\\x0c]+|[ \\t\\x0b\\x0c]+\\z"));
    return QString(text).remove(blanks);
}

// Text as a write puts it in its line: a line break would end the line, so
// it is a blank; a lone surrogate has no UTF-8 form, the encoder writes "?".
QString asWritten(const QString& text)
{
    QString written;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            written += u' ';
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            written += c;
            written += text[++i];
        } else {
            written += c.isSurrogate() ? QChar(u'?') : c;
        }
    }
    return written;
}

// A section or key name as the file holds it after the write.
QString heldName(const QString& name)
{
    return trimBlanks(asWritten(name));
}

// Whether the written line is a key line of the name the file holds: no
// "=" in the name, no comment, no section header.
bool fileCanHold(const Op& op)
{
    const QString key = heldName(op.key);
    return !key.contains(u'=') && !key.startsWith(u';') && !key.startsWith(u'[');
}

// The written value as the reader gives it back; nullopt when it reads as
// missing.
std::optional<QString> readBack(const QString& written)
{
    QString value = trimBlanks(asWritten(written));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > ProfileData::MaxValueLength) {
        qsizetype cut = ProfileData::MaxValueLength;
        if (value[cut - 1].isHighSurrogate())
            --cut;
        value.truncate(cut);
    }
    if (value == ProfileData::NotFound)
        return std::nullopt;
    return value;
}

// The lines of a file, after the one byte-order mark the reader drops.
QList<QByteArray> linesAfterMark(QByteArray bytes)
{
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    return fuzzfiles::linesOf(bytes);
}

// A write changes one line, inserts one, or appends a section with its key.
bool onlyOneLineChanged(const QList<QByteArray>& before, const QList<QByteArray>& after)
{
    const qsizetype added = after.size() - before.size();
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    switch (added) {
    case 0: // at most the line at head differs
        return head >= before.size() || before.mid(head + 1) == after.mid(head + 1);
    case 1: // one line inserted at head
        return before.mid(head) == after.mid(head + 1);
    case 2: // a section appended
        return head == before.size();
    default: return false;
    }
}

QByteArray bytesOf(const ProfileData& profile)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!profile.save(buffer))
        std::abort();
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf(QByteArrayView("\0\0", 2));
    std::vector<Op> ops;
    QByteArray fileBytes;
    if (split < 0) {
        fileBytes = input.toByteArray();
        ops = {Op{false, false, QStringLiteral("S"), QStringLiteral("k"), {}},
               Op{true, false, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")}};
    } else {
        ops = parseOps(input.first(split));
        fileBytes = input.sliced(split + 2).toByteArray();
    }

    const QString perKeyPath = fuzzfiles::workFolder("settings_fuzz") + QStringLiteral("/per-key.ini");
    const QString batchPath = fuzzfiles::workFolder("settings_fuzz") + QStringLiteral("/batch.ini");
    if (!writeFile(perKeyPath, fileBytes) || !writeFile(batchPath, fileBytes))
        return 0;

    CProfile perKey;
    perKey.SetProfileName(perKeyPath);
    ProfileData memory;
    if (!memory.load(perKeyPath))
        std::abort();
    CProfile batch;
    batch.SetProfileName(batchPath);
    if (!batch.BeginBatch())
        std::abort();
    // Lines from the start: setText takes text, so only for a file that
    // decodes as UTF-8 throughout.
    std::vector<qsizetype> windows1252Lines;
    const QString fileText = vb::decodeTextByLine(fileBytes, &windows1252Lines);
    const bool checkLines = windows1252Lines.empty() && !fileText.isEmpty();
    ProfileData lines;
    lines.setText(fileText);

    const auto isLatin1 = [](const QString& text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    };
    std::optional<CProfile::Section> section;
    for (const Op& op : ops) {
        if (!op.write) {
            QString fileValue;
            QString memoryValue;
            QString batchValue;
            const bool inFile = perKey.ReadProfile(op.section, op.key, fileValue);
            if (memory.read(op.section, op.key, memoryValue) != inFile || memoryValue != fileValue)
                fail("the batch mode reads another value than the file holds", op);
            if (batch.ReadProfile(op.section, op.key, batchValue) != inFile || batchValue != fileValue)
                fail("the batch profile reads another value than the file holds", op);
            // Record readers find a section once and read its keys through
            // it, named in Latin-1 where they can be; the section stays
            // found across the writes between reads.
            if (!section || section->Name() != op.section)
                section.emplace(batch, op.section);
            QString sectionValue;
            if (isLatin1(op.key)) {
                const QByteArray latin1 = op.key.toLatin1();
                if (section->Read(QLatin1StringView(latin1), sectionValue) != inFile || (inFile && sectionValue != fileValue))
                    fail("a section found once reads another value than the file holds", op);
            } else if (section->Read(op.key, sectionValue) != inFile || (inFile && sectionValue != fileValue)) {
                fail("a section found once reads another value than the file holds", op);
            }
            QString linesValue;
            if (checkLines && (lines.read(op.section, op.key, linesValue) != inFile || linesValue != fileValue))
                fail("the profile parsed into lines reads another value than the file holds", op);
            continue;
        }
        const QList<QByteArray> before = linesAfterMark(readFile(perKeyPath));
        if (!perKey.WriteProfile(op.section, op.key, op.value))
            fail("a write to a writable file failed", op);
        const QByteArray after = readFile(perKeyPath);
        if (!onlyOneLineChanged(before, linesAfterMark(after)))
            fail("a write changed more than its own line", op);
        memory.write(op.section, op.key, op.value);
        if (bytesOf(memory) != after)
            fail("the batch mode would write other bytes than the file holds", op);
        // Writers name their keys in Latin-1, and give numbers as Latin-1
        // values: the batch takes those forms whenever the key and the
        // value have them, and must still write the file's bytes.
        const bool latin1Key = isLatin1(op.key);
        const QByteArray latin1 = op.key.toLatin1();
        const QByteArray latin1Value = op.value.toLatin1();
        bool written = false;
        // Every other value goes as text, so both forms are tried.
        if (latin1Key && isLatin1(op.value) && op.value.size() % 2 == 0)
            written = batch.WriteProfile(op.section, QLatin1StringView(latin1), QLatin1StringView(latin1Value));
        else if (latin1Key)
            written = batch.WriteProfile(op.section, QLatin1StringView(latin1), op.value);
        else
            written = batch.WriteProfile(op.section, op.key, op.value);
        if (!written)
            std::abort();
        if (checkLines) {
            lines.write(op.section, op.key, op.value);
            if (bytesOf(lines) != after)
                fail("the profile parsed into lines would write other bytes than the file holds", op);
        }
        if (fileCanHold(op)) {
            // The file's bytes read straight and parsed into lines, the
            // key in Latin-1 where it can be, as the record readers ask.
            // The memory and batch profiles are not read here: a read turns
            // a profile written from empty into lines, and the stream would
            // never take a second write; the reads of the input compare them.
            const std::optional<QString> expected = readBack(op.value);
            const auto readsBack = [&](const QString& sectionName, const QString& key, auto read) {
                QString value;
                return read(sectionName, key, value) == expected.has_value() && (!expected || value == *expected);
            };
            ProfileLines fileLines;
            fileLines.parse(after);
            const ProfileIndex fileIndex(after);
            for (const auto& [sectionName, key] : {std::pair{op.section, op.key},
                                                   std::pair{heldName(op.section), heldName(op.key)}}) {
                if (!readsBack(sectionName, key, [&](const QString& s, const QString& k, QString& v) {
                        return perKey.ReadProfile(s, k, v);
                    }))
                    fail("a written key does not read back from the file", op);
                if (!readsBack(sectionName, key, [&](const QString& s, const QString& k, QString& v) {
                        return fileLines.read(s, k, v);
                    }))
                    fail("a written key does not read back from the file's lines", op);
                if (!readsBack(sectionName, key, [&](const QString& s, const QString& k, QString& v) {
                        const QByteArray latin1 = k.toLatin1();
                        return isLatin1(k) ? fileIndex.read(fileIndex.keys(s), QLatin1StringView(latin1), v)
                                           : fileIndex.read(fileIndex.keys(s), k, v);
                    }))
                    fail("a written key does not read back from a section found once", op);
                if (checkLines && !readsBack(sectionName, key, [&](const QString& s, const QString& k, QString& v) {
                        return lines.read(s, k, v);
                    }))
                    fail("a written key does not read back from the profile parsed into lines", op);
            }
        }
    }
    // Without a write the file was never rewritten (its line ends as they were).
    const bool wrote = std::any_of(ops.begin(), ops.end(), [](const Op& op) { return op.write; });
    if (!batch.CommitBatch() || (wrote && readFile(batchPath) != readFile(perKeyPath)))
        fail("the committed batch differs from the file", Op{});
    return 0;
}
