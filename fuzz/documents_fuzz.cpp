// Feeds arbitrary bytes to the document readers and the first-edition
// import as a file. Every reader must return (True or False) without
// crashing, hanging or undefined behaviour; a document that was read must
// also write and read back with as many records in each list, and what was
// read back write and read back again so; or, when it holds a name or class
// that the settings reader takes as missing, a master whose costs the
// reader could not recompute, two records of a keyed list whose names the
// reader would give back as one after some saves and loads, or a text of
// the army list or roster longer than the reader's length, fail to write
// and keep the old file.
// The lists read in a batch, where the record readers find each section
// once, must read as they do one key at a time through the file; and
// written in a batch, which appends to one buffer, must write the bytes of
// one write at a time through the file (or both refuse).

#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CSaveRefusal.h"
#include "profile/CProfile.h"
#include "profile/ProfileData.h"
#include "CUnitDocument.h"
#include "CUnitList.h"
#include "FuzzFiles.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

// What the settings reader gives for a missing key.
constexpr char kMissingMarker[] = "*not_found*";

struct Workspace {
    QString input = fuzzfiles::workFolder("documents_fuzz") + QStringLiteral("/input");
    QString output = fuzzfiles::workFolder("documents_fuzz") + QStringLiteral("/output");
    QString perKey = fuzzfiles::workFolder("documents_fuzz") + QStringLiteral("/per-key");
};

Workspace& workspace()
{
    static Workspace ws;
    return ws;
}

// Whether a master entry of the list fails the cost computation that a
// document's reader runs on it: a first-edition import keeps the costs its
// file gave.
template <typename List>
bool listHoldsUncomputableMaster(const List& list)
{
    for (const auto& entry : list) {
        try {
            if (entry->FullInfo())
                entry->Clone()->CalculatePointCost();
        } catch (const std::exception&) {
            return true;
        }
    }
    return false;
}

bool holdsUncomputableMaster(const CArmyTables& tables)
{
    return listHoldsUncomputableMaster(*tables.ArmyWeapons())
           || listHoldsUncomputableMaster(*tables.ArmyAccessories());
}

bool holdsUncomputableMaster(const CUnitDocument& document)
{
    return listHoldsUncomputableMaster(*document.ArmyUnits());
}

// Whether a keyed list holds two entries whose names, written to a settings
// file and read back, and what was read written and read again, are one key
// after some round: its reader would then drop the second.
template <typename List>
bool listNamesReadBackAsOne(const List& list)
{
    if (!list.Indexed())
        return false;
    QStringList names;
    for (const auto& entry : list)
        names << entry->Name();
    const QString section = QStringLiteral("NAMES");
    // Every round that changes a name makes it shorter.
    for (int round = 0; round <= 256; ++round) {
        ProfileData file;
        for (int key = 0; key < names.size(); ++key)
            file.write(section, QString::number(key), names[key]);
        QSet<QString> keys;
        bool changed = false;
        for (int key = 0; key < names.size(); ++key) {
            QString name;
            if (!file.read(section, QString::number(key), name))
                name.clear(); // unreadable: the writer refuses it anyway
            changed = changed || name != names[key];
            names[key] = name;
            if (name.isEmpty())
                continue;
            const QString folded = name.toUpper().toCaseFolded();
            if (keys.contains(folded))
                return true;
            keys.insert(folded);
        }
        if (!changed)
            break;
    }
    return false;
}

bool namesReadBackAsOne(const CArmyTables& tables)
{
    return listNamesReadBackAsOne(*tables.ArmyWeapons()) || listNamesReadBackAsOne(*tables.ArmyAccessories());
}

bool namesReadBackAsOne(const CUnitDocument& document)
{
    return listNamesReadBackAsOne(*document.ArmyUnits());
}

// Whether a text of the document may come back cut: only the army list's
// and the roster's are refused for it.
bool holdsLongText(const CArmyTables&)
{
    return false;
}

bool holdsLongText(const CUnitDocument& document)
{
    for (const QString& text : {document.Name(), document.Descr(), document.PictureFile()}) {
        if (text.size() > ProfileData::MaxValueLength)
            return true;
    }
    return false;
}

// The number of records of each list of the document.
QList<int> counts(const CArmyTables& tables)
{
    return {tables.ArmyWeapons()->Count(), tables.ArmyAccessories()->Count()};
}

QList<int> counts(const CUnitDocument& document)
{
    return {document.ArmyUnits()->Count()};
}

// What the writers write, the readers read back. A writer may refuse only
// a document holding the marker the settings reader gives for a missing
// key (the input then holds it too: the readers add no text), a master
// whose costs the reader could not recompute, two records its reader would
// key as one, or a text it would cut; it keeps the file it would have
// replaced, and says why. A document that saved once saves again as it
// was read back, nothing edited.
template <typename Document>
void writeRead(const Document& document, const QString& input, const QString& output)
{
    const QByteArray before = fuzzfiles::readFile(output);
    CSaveRefusal refusal;
    if (!document.WriteInfo(output, &refusal)) {
        const bool mayRefuse = fuzzfiles::readFile(input).contains(kMissingMarker)
                               || holdsUncomputableMaster(document) || namesReadBackAsOne(document)
                               || holdsLongText(document);
        if (!mayRefuse || !refusal.IsSet() || fuzzfiles::readFile(output) != before)
            std::abort();
        return;
    }
    Document again;
    if (!again.ReadInfo(output) || counts(again) != counts(document))
        std::abort();
    Document third;
    if (!again.WriteInfo(output) || !third.ReadInfo(output) || counts(third) != counts(document))
        std::abort();
}

// A document that was read must be writable, and what it wrote readable.
template <typename Document>
void readWriteRead(const QString& input, const QString& output)
{
    Document document;
    if (document.ReadInfo(input))
        writeRead(document, input, output);
}

// The same bytes as a first-edition file: the import must end (True or
// False) on anything, and a document it accepted must save and read back,
// as the working-files window saves it right after the import.
template <typename Document>
void importWriteRead(const QString& input, const QString& output)
{
    Document document;
    if (document.ImportInfoV1(input))
        writeRead(document, input, output);
}

// The list written in a batch; nothing when it refuses to write.
template <typename List>
std::optional<QByteArray> written(const List& list, const QString& section)
{
    CProfile profile;
    profile.BeginBatch(CProfile::BatchStart::Empty);
    if (!list.WriteInfo(&profile, section))
        return std::nullopt;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!profile.CommitBatch(buffer))
        std::abort();
    return buffer.data();
}

template <typename List>
std::optional<QByteArray> writtenPerKey(const List& list, const QString& section, const QString& path)
{
    QFile::remove(path);
    CProfile profile;
    profile.SetProfileName(path);
    if (!list.WriteInfo(&profile, section))
        return std::nullopt;
    return fuzzfiles::readFile(path);
}

template <typename List>
void batchReadsAsPerKey(const QString& input, const QString& section, const QString& perKeyPath)
{
    CProfile batch;
    batch.SetProfileName(input);
    if (!batch.BeginBatch())
        return;
    List inBatch;
    const bool readInBatch = inBatch.ReadInfo(&batch, section);
    CProfile perKey;
    perKey.SetProfileName(input);
    List keyByKey;
    if (keyByKey.ReadInfo(&perKey, section) != readInBatch)
        std::abort();
    if (!readInBatch)
        return;
    const std::optional<QByteArray> batchBytes = written(inBatch, section);
    if (!batchBytes && !fuzzfiles::readFile(input).contains(kMissingMarker) && !listNamesReadBackAsOne(inBatch))
        std::abort();
    if (batchBytes != written(keyByKey, section) || batchBytes != writtenPerKey(inBatch, section, perKeyPath))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Workspace& ws = workspace();
    if (!fuzzfiles::writeFile(ws.input, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    // One key at a time parses the whole file again for every key.
    if (size <= 8192) {
        batchReadsAsPerKey<CUnitList>(ws.input, QStringLiteral("UNITLIST"), ws.perKey);
        batchReadsAsPerKey<CEqList>(ws.input, QStringLiteral("WEAPONLIST"), ws.perKey);
    }
    readWriteRead<CArmyTables>(ws.input, ws.output);
    readWriteRead<CArmyList>(ws.input, ws.output);
    readWriteRead<CArmyRoster>(ws.input, ws.output);
    importWriteRead<CArmyTables>(ws.input, ws.output);
    importWriteRead<CArmyList>(ws.input, ws.output);
    importWriteRead<CArmyRoster>(ws.input, ws.output);
    return 0;
}
