/*
 * Builds and reads whole second-edition documents. WriteDocument fills a CProfile batch in memory
 * through the caller's fill, checks its size, and only then commits it to a file or a device.
 * ReadDocument loads the file into a batch once and hands it to read. Both turn any std::exception
 * into false. Inside fill and read, callers use the helpers here: the TOP section and the six-key
 * record header, written and checked in a fixed order, plus section names, comma-split values,
 * quantities, costs, flags and float narrowing.
 */
#include "MRecordIO.h"

#include "MFileFormat.h"
#include "platform/FileServices.h"
#include "platform/VbConvert.h"

#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>
#include <exception>
#include <limits>

namespace MRecordIO {

namespace {

// The one spelling of the section name, shared by WriteDocumentTop and ReadDocumentTop.
const QString kTop = QStringLiteral("TOP");

// Builds the document in memory through fill; when fill succeeded, commit
// writes it. A failed fill drops the batch unwritten. expectedBytes: the
// size of the file it replaces, if any.
bool buildDocument(const std::function<bool(CProfile&)>& fill,
                   const std::function<bool(CProfile&)>& commit, CSaveRefusal* refusal, qint64 expectedBytes = 0)
{
    // A caller that passes no refusal still gets a local one here, so the Scope always has an
    // object: the caller's, or this one, which is dropped on return.
    CSaveRefusal collected;
    const CSaveRefusal::Scope scope(refusal ? *refusal : collected);
    try {
        CProfile profile;
        // A document is mostly saved again at about the size it had.
        profile.BeginBatch(CProfile::BatchStart::Empty, qsizetype(std::min(expectedBytes, vb::MaxReadBytes)));
        if (!fill(profile))
            return false;
        // A file no reader takes back is no save at all.
        if (const qint64 size = profile.BatchSize(); size > vb::maxReadBytes()) {
            CSaveRefusal::TooLarge(size, vb::maxReadBytes());
            return false;
        }
        // A failed write of the file itself leaves the refusal empty.
        return commit(profile);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool WriteDocument(const QString& file, const std::function<bool(CProfile&)>& fill, CSaveRefusal* refusal)
{
    const QFileInfo old(file);
    return buildDocument(
        fill,
        [&file](CProfile& profile) {
            // The path is set only once the document is complete, just before the single commit.
            profile.SetProfileName(file);
            return profile.CommitBatch();
        },
        refusal, old.isFile() ? old.size() : 0);
}

bool WriteDocument(QIODevice& device, const std::function<bool(CProfile&)>& fill, CSaveRefusal* refusal)
{
    return buildDocument(
        fill, [&device](CProfile& profile) { return profile.CommitBatch(device); }, refusal);
}

bool KeepsText(CSaveRefusal::Field field, const QString& text)
{
    // The loss is passed on whatever it is, None included; only None lets the save go on.
    const MReadBack::Loss loss = MReadBack::TextLoss(text);
    CSaveRefusal::TextLost(field, text, loss);
    return loss == MReadBack::Loss::None;
}

bool ReadDocument(const QString& file, const std::function<bool(CProfile&)>& read)
{
    try {
        CProfile profile;
        profile.SetProfileName(file);
        // When the file cannot be loaded, read is never called.
        if (!profile.BeginBatch(CProfile::BatchStart::FromFile))
            return false;
        return read(profile);
    } catch (const std::exception&) {
        return false;
    }
}

bool WriteDocumentTop(CProfile& profile, const QString& tag, int16_t version,
                      const QString& name, const QString& descr, const QString* picture)
{
    // APPVERSION, then the four TOP keys, then PICTURE; each is written only if every earlier
    // write succeeded.
    if (!MFileFormat::WriteAppVersion(&profile))
        return false;
    if (!WriteKeys(profile, kTop,
                   {{"ENTRY", tag}, {"VERSION", NumberText(version)}, {"NAME", name}, {"DESCR", descr}}))
        return false;
    // Without a picture pointer, no PICTURE key is written and the call succeeds.
    return !picture || profile.WriteProfile(kTop, "PICTURE", *picture);
}

bool ReadDocumentTop(CProfile& profile, const QString& tag, QString& name, QString& descr,
                     QString* picture)
{
    int16_t major = 0;
    int16_t minor = 0;
    // major and minor are not used afterwards; only whether the read succeeds counts.
    if (!MFileFormat::ReadAppVersion(&profile, major, minor))
        return false;
    QString text;
    // A missing ENTRY, or one that differs from tag, fails before name, descr or picture are
    // touched.
    if (!profile.ReadProfile(kTop, "ENTRY", text) || text != tag)
        return false;
    // A missing VERSION passes; one that tryStrictInt16 rejects fails the whole read.
    if (profile.ReadProfile(kTop, "VERSION", text)) {
        int16_t version = 0;
        if (!vb::tryStrictInt16(text, version))
            return false;
    }
    // Each field is emptied first because the read results are ignored: a missing key leaves it
    // empty, not holding the caller's old text.
    name.clear();
    profile.ReadProfile(kTop, "NAME", name);
    descr.clear();
    profile.ReadProfile(kTop, "DESCR", descr);
    if (picture) {
        picture->clear();
        profile.ReadProfile(kTop, "PICTURE", *picture);
    }
    return true;
}

QString EntrySection(const QString& section, qint64 index)
{
    // For example, EntrySection("UNITLIST", 2) gives "UNITLIST_2", and NestedSection of that with
    // "EQLIST" gives "UNITLIST_2_EQLIST".
    return section % QLatin1Char('_') % QString::number(index);
}

QString NestedSection(const QString& section, const QString& name)
{
    return section % QLatin1Char('_') % name;
}

bool WriteKeys(CProfile& profile, const QString& section, std::initializer_list<KeyValue> keys)
{
    // Stops at the first failed write; keys written before it stay in the batch.
    for (const KeyValue& key : keys) {
        if (!profile.WriteProfile(section, key.key, key.value))
            return false;
    }
    return true;
}

bool WriteRecordHeader(CProfile& profile, const QString& section, const QString& tag,
                       int16_t version, int16_t fullInfo, const QString& name,
                       const QString& descr, const QString& key, std::initializer_list<KeyValue> next)
{
    // The six fixed keys go first; because of &&, the record's next keys are written only when all
    // six were.
    return WriteKeys(profile, section,
                     {{"ENTRY", tag}, {"VERSION", NumberText(version)}, {"FULLINFO", NumberText(fullInfo)},
                      {"NAME", name}, {"DESCR", descr}, {"KEY", key}})
           && WriteKeys(profile, section, next);
}

bool ReadRecordHeader(CProfile::Section& section, const QString& tag, int16_t& fullInfo,
                      QString& name, QString& descr, QString& key)
{
    QString text;
    // ENTRY, FULLINFO and NAME are required, in that order; VERSION is checked only when present.
    if (!section.Read("ENTRY", text) || text != tag)
        return false;
    if (section.Read("VERSION", text)) {
        int16_t version = 0;
        if (!vb::tryStrictInt16(text, version))
            return false;
    }
    if (!section.Read("FULLINFO", text) || !vb::tryStrictInt16(text, fullInfo))
        return false;
    if (!section.Read("NAME", name))
        return false;
    // DESCR and KEY are optional, so their read results are ignored after clearing.
    descr.clear();
    section.Read("DESCR", descr);
    key.clear();
    section.Read("KEY", key);
    return true;
}

bool ReadParts(CProfile::Section& section, QAnyStringView key, qsizetype count, ValueParts& parts)
{
    parts.parts.clear();
    // The views are made only after the value is read into parts.value, which they point into.
    if (!section.Read(key, parts.value))
        return false;
    const QStringView value = parts.value;
    qsizetype start = 0;
    // Each comma ends a part. For "3,,5": the comma at 1 gives "3", the comma at 2 gives "", and
    // the tail gives "5", so 3 parts. "4," gives "4" and "", and an empty value gives one empty
    // part.
    for (qsizetype comma = value.indexOf(u','); comma >= 0; comma = value.indexOf(u',', start)) {
        parts.parts.append(value.sliced(start, comma - start));
        start = comma + 1;
    }
    parts.parts.append(value.sliced(start));
    // Only fewer than count parts fails; extra parts pass.
    return parts.size() >= count;
}

bool ReadQuantity(CProfile::Section& section, int16_t& quantity)
{
    // Set before the read, so a missing QUANTITY leaves 1 and succeeds; a present value must pass
    // tryStrictInt16.
    quantity = 1;
    QString text;
    if (!section.Read("QUANTITY", text))
        return true;
    return vb::tryStrictInt16(text, quantity);
}

bool ReadCosts(CProfile::Section& section, double& first, double& second)
{
    ValueParts parts;
    // first and second stay untouched unless POINTS has at least two parts.
    if (!ReadParts(section, "POINTS", 2, parts))
        return false;
    first = vb::lenientNumber(parts[0]);
    second = vb::lenientNumber(parts[1]);
    return true;
}

bool ParseFlag(QStringView text, int16_t& flag)
{
    int16_t value = 0;
    if (!vb::tryStrictInt16(text, value))
        return false;
    // Nonzero values become 1, so -1 and 7 both give 1 and 0 stays 0; on a failed parse, flag is
    // left as it was.
    flag = value != 0 ? 1 : 0;
    return true;
}

float ToSingle(double value)
{
    // For example, 1e39 gives +infinity and -1e39 gives -infinity; a NaN fails both comparisons
    // and is cast as NaN.
    constexpr double max = std::numeric_limits<float>::max();
    if (value > max)
        return std::numeric_limits<float>::infinity();
    if (value < -max)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace MRecordIO
