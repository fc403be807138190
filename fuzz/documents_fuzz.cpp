// Feeds arbitrary bytes to the document readers and the first-edition
// import as a file. Every reader must return (True or False) without
// crashing, hanging or undefined behaviour. A document that was read must
// save and give back over three rounds of load and save, nothing edited,
// every record, number, text and key as the file gives it back
// (DocumentSnapshot::Take), every record one the editors would take; or its
// save must be refused for what the file would lose of it
// (DocumentSnapshot::RefusalDue), say why and keep the old file. A document
// imported has its texts fitted first, as the program fits them before it
// saves the target, and the fitting must change and list exactly the texts
// the target would lose (DocumentSnapshot::FitProblem).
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
#include "CUnitDocument.h"
#include "CUnitList.h"
#include "DocumentSnapshot.h"
#include "FuzzFiles.h"

#include <QBuffer>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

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

// What the writers write, the readers read back: a document that saved
// gives back, over three rounds of load and save with nothing edited, what
// it held as the file settles it. Its costs recomputed from numbers the
// file's text holds less exactly may differ in their last digit from the
// ones held before: they are compared between rounds. A writer refuses
// exactly a document the file would lose something of; it keeps the file it
// would have replaced, and says why.
template <typename Document>
void writeRead(const Document& document, const QString& output)
{
    using namespace DocumentSnapshot;
    const QByteArray before = fuzzfiles::readFile(output);
    CSaveRefusal refusal;
    if (!document.WriteInfo(output, &refusal)) {
        if (!RefusalDue(document) || !refusal.IsSet() || fuzzfiles::readFile(output) != before)
            std::abort();
        return;
    }
    if (RefusalDue(document))
        std::abort();
    const Snapshot saved = Take(document);
    std::optional<Snapshot> first;
    for (int round = 1; round <= 3; ++round) {
        Document again;
        if (!again.ReadInfo(output) || !Misfiled(again).isEmpty() || !NameUnfitForEditors(again).isEmpty())
            std::abort();
        const Snapshot read = Take(again);
        if (!Difference(saved, read, Costs::Ignored).isEmpty() || (first && !Difference(*first, read).isEmpty()))
            std::abort();
        if (!first)
            first = read;
        if (!again.WriteInfo(output))
            std::abort();
    }
}

// A document that was read must be writable, and what it wrote readable.
template <typename Document>
void readWriteRead(const QString& input, const QString& output)
{
    Document document;
    if (document.ReadInfo(input))
        writeRead(document, output);
}

// The same bytes as a first-edition file: the import must end (True or
// False) on anything, and a document it accepted must have its texts fitted
// and save and read back, as the working-files window saves it right after
// the import.
template <typename Document>
void importWriteRead(const QString& input, const QString& output)
{
    Document document;
    if (!document.ImportInfoV1(input))
        return;
    if (!DocumentSnapshot::FitProblem(document).isEmpty())
        std::abort();
    writeRead(document, output);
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
    if (!batchBytes && !DocumentSnapshot::RefusalDue(inBatch, section))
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
