// The support data: arbitrary bytes as the shipped scrambled file and as
// the plain table. The unscrambler must end with a result code on anything;
// whatever it unscrambles, and the bytes taken as a plain table, must read
// or fail cleanly; a table that was read must write, read back to the same
// tables (unless a value holds what the writer cannot write), and answer its
// queries. Plain bytes that can be scrambled line by line must come back
// from the unscrambler unchanged.

#include "CSuppTables.h"
#include "FuzzFiles.h"
#include "MHideUtils.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using fuzzfiles::readFile;
using fuzzfiles::writeFile;

struct Workspace {
    QString folder = fuzzfiles::workFolder("suppdata_fuzz");
    QString input = folder + QStringLiteral("/input");
    QString scrambled = folder + QStringLiteral("/scrambled");
    QString plain = folder + QStringLiteral("/plain");
    QString written = folder + QStringLiteral("/written");
};

Workspace& workspace()
{
    static Workspace ws;
    return ws;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "suppdata_fuzz: %s\n", what);
    std::abort();
}

bool sameTables(const CSuppTables& a, const CSuppTables& b)
{
    if (a.UnitClasses() != b.UnitClasses() || a.WeaponClasses() != b.WeaponClasses()
        || a.AccessoryClasses() != b.AccessoryClasses())
        return false;
    for (const QString& weaponClass : a.WeaponClasses()) {
        bool okA = false;
        bool okB = false;
        if (a.GetBasePointCost(weaponClass, &okA) != b.GetBasePointCost(weaponClass, &okB) || okA != okB)
            return false;
        const auto penA = a.GetPenCategories(weaponClass);
        const auto penB = b.GetPenCategories(weaponClass);
        if (bool(penA) != bool(penB))
            return false;
    }
    return true;
}

// The sequential file writes a text in double quotes without escaping it:
// a text holding a double quote (or a line end) cannot come back. Every
// written line must be items, quoted or bare, joined by commas.
bool holdsOnlyWholeItems(const QByteArray& written)
{
    static const QRegularExpression line(QStringLiteral(R"(^("[^"]*"|[^",]*)(,("[^"]*"|[^",]*))*$)"));
    for (const QByteArray& text : written.split('\n')) {
        if (!line.match(QString::fromLatin1(text.endsWith('\r') ? text.chopped(1) : text)).hasMatch())
            return false;
    }
    return true;
}

// A table that was read writes, and what it wrote reads back the same. A
// value the writer cannot write whole (it holds a double quote) may read
// back as another value or not at all; the application never writes one.
void readWriteRead(const QString& path)
{
    Workspace& ws = workspace();
    CSuppTables tables;
    if (!tables.ReadInfo(path))
        return;
    if (!tables.WriteInfo(ws.written))
        fail("a table that was read cannot be written");
    if (!holdsOnlyWholeItems(readFile(ws.written)))
        return;
    CSuppTables again;
    if (!again.ReadInfo(ws.written))
        fail("a written table does not read back");
    if (!sameTables(tables, again))
        fail("a written table reads back different");
}

// The plain bytes scrambled line by line, as the build makes the shipped
// file; nullopt when a line cannot be scrambled.
std::optional<QByteArray> scrambledFile(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines) {
        const std::optional<QByteArray> hidden = MHideUtils::HideString(line);
        if (!hidden)
            return std::nullopt;
        out += *hidden + "\r\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Workspace& ws = workspace();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!writeFile(ws.input, input))
        return 0;

    // The bytes as the shipped file.
    QFile::remove(ws.plain);
    const int16_t result = MHideUtils::UnhideFile(ws.input, ws.plain);
    if (result != MHideUtils::UnhideDone && result != MHideUtils::UnhideFailed)
        fail("the unscrambler could not open its files");
    if (result == MHideUtils::UnhideDone)
        readWriteRead(ws.plain);

    // The bytes as the plain table.
    readWriteRead(ws.input);

    // The plain table scrambled and unscrambled again.
    const QList<QByteArray> lines = fuzzfiles::linesOf(input);
    if (const std::optional<QByteArray> scrambled = scrambledFile(lines)) {
        if (!writeFile(ws.scrambled, *scrambled))
            return 0;
        if (MHideUtils::UnhideFile(ws.scrambled, ws.plain) != MHideUtils::UnhideDone)
            fail("a scrambled table does not unscramble");
        QByteArray expected;
        for (const QByteArray& line : lines)
            expected += line + "\r\n";
        if (readFile(ws.plain) != expected)
            fail("a scrambled table unscrambles to other lines");
    }
    return 0;
}
