#include "MRecordIO.h"

#include "CProfile.h"
#include "MFileFormat.h"
#include "platform/FileServices.h"
#include "platform/VbConvert.h"

#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>

namespace MRecordIO {

namespace {

const QString kTop = QStringLiteral("TOP");

// Builds the document in memory through fill; when fill succeeded, commit
// writes it. A failed fill drops the batch unwritten. expectedBytes: the
// size of the file it replaces, if any.
bool buildDocument(const std::function<bool(CProfile&)>& fill,
                   const std::function<bool(CProfile&)>& commit, qint64 expectedBytes = 0)
{
    try {
        CProfile profile;
        // A document is mostly saved again at about the size it had: a
        // little room above that spares copying the bytes when it grew.
        const qint64 room = std::min<qint64>(expectedBytes + expectedBytes / 8, vb::MaxReadBytes);
        profile.BeginBatch(CProfile::BatchStart::Empty, room > 0 ? qsizetype(room) + 4096 : 0);
        return fill(profile) && commit(profile);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool WriteDocument(const QString& file, const std::function<bool(CProfile&)>& fill)
{
    const QFileInfo old(file);
    return buildDocument(
        fill,
        [&file](CProfile& profile) {
            profile.SetProfileName(file);
            return profile.CommitBatch();
        },
        old.isFile() ? old.size() : 0);
}

bool WriteDocument(QIODevice& device, const std::function<bool(CProfile&)>& fill)
{
    return buildDocument(fill, [&device](CProfile& profile) { return profile.CommitBatch(device); });
}

bool ReadDocument(const QString& file, const std::function<bool(CProfile&)>& read)
{
    try {
        CProfile profile;
        profile.SetProfileName(file);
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
    if (!MFileFormat::WriteAppVersion(&profile))
        return false;
    if (!profile.WriteKeys(kTop,
                           {{"ENTRY", tag}, {"VERSION", NumberText(version)}, {"NAME", name}, {"DESCR", descr}}))
        return false;
    return !picture || profile.WriteProfile(kTop, QStringLiteral("PICTURE"), *picture);
}

bool ReadDocumentTop(CProfile& profile, const QString& tag, QString& name, QString& descr,
                     QString* picture)
{
    int16_t major = 0;
    int16_t minor = 0;
    if (!MFileFormat::ReadAppVersion(&profile, major, minor))
        return false;
    QStringView text;
    if (!profile.ReadProfile(kTop, QStringLiteral("ENTRY"), text) || text != tag)
        return false;
    if (profile.ReadProfile(kTop, QStringLiteral("VERSION"), text)) {
        int16_t version = 0;
        if (!vb::tryStrictInt16(text, version))
            return false;
    }
    name.clear();
    profile.ReadProfile(kTop, QStringLiteral("NAME"), name);
    descr.clear();
    profile.ReadProfile(kTop, QStringLiteral("DESCR"), descr);
    if (picture) {
        picture->clear();
        profile.ReadProfile(kTop, QStringLiteral("PICTURE"), *picture);
    }
    return true;
}

QString EntrySection(const QString& section, qint64 index)
{
    // Made once per entry of every list read: the digits go straight into
    // the one new string, where QString::number would make a second string
    // to copy from.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    QString name(section.size() + 1 + (end - digits), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(name.data());
    out = std::copy_n(reinterpret_cast<const char16_t*>(section.constData()), section.size(), out);
    *out++ = u'_';
    std::copy(static_cast<const char*>(digits), end, out);
    return name;
}

EntrySections::EntrySections(const QString& section)
    : m_prefix(section.size() + 1)
{
    // Room for the longest index, so the name is never made again.
    m_name.reserve(m_prefix + 20);
    m_name.append(section).append(QLatin1Char('_'));
}

const QString& EntrySections::at(qint64 index)
{
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    // Resized within the room reserved, the digits written in place.
    m_name.resize(m_prefix + (end - digits));
    std::copy(static_cast<const char*>(digits), end, reinterpret_cast<char16_t*>(m_name.data()) + m_prefix);
    return m_name;
}

QString NestedSection(const QString& section, const QString& name)
{
    return section % QLatin1Char('_') % name;
}

bool WriteRecordHeader(CProfile& profile, const QString& section, const QString& tag,
                       int16_t version, int16_t fullInfo, const QString& name,
                       const QString& descr, const QString& key, std::initializer_list<KeyValue> next)
{
    const NumberText versionText(version);
    const NumberText fullInfoText(fullInfo);
    QVarLengthArray<KeyValue, 16> keys{{"ENTRY", tag}, {"VERSION", versionText}, {"FULLINFO", fullInfoText},
                                       {"NAME", name},  {"DESCR", descr},          {"KEY", key}};
    keys.append(next.begin(), qsizetype(next.size()));
    return profile.WriteKeys(section, std::span<const KeyValue>(keys.constData(), keys.size()));
}

bool ReadRecordHeader(CProfile::Section& section, const QString& tag, int16_t& fullInfo,
                      QString& name, QString& descr, QString& key)
{
    QStringView text;
    if (!section.Read(ProfileKeyName("ENTRY"), text) || text != tag)
        return false;
    if (section.Read(ProfileKeyName("VERSION"), text)) {
        int16_t version = 0;
        if (!vb::tryStrictInt16(text, version))
            return false;
    }
    if (!section.Read(ProfileKeyName("FULLINFO"), text) || !vb::tryStrictInt16(text, fullInfo))
        return false;
    if (!section.Read(ProfileKeyName("NAME"), name))
        return false;
    descr.clear();
    section.Read(ProfileKeyName("DESCR"), descr);
    key.clear();
    section.Read(ProfileKeyName("KEY"), key);
    return true;
}

namespace {

bool splitParts(QStringView text, qsizetype count, ValueParts& parts)
{
    // Parts are a few characters long: a plain loop beats a search per part.
    const char16_t* chars = text.utf16();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (chars[i] == u',') {
            parts.parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.parts.append(text.sliced(start));
    return parts.size() >= count;
}

} // namespace

bool ReadParts(CProfile::Section& section, const ProfileKeyName& key, qsizetype count, ValueParts& parts)
{
    parts.parts.clear();
    QStringView text;
    return section.Read(key, text) && splitParts(text, count, parts);
}

bool ReadQuantity(CProfile::Section& section, int16_t& quantity)
{
    quantity = 1;
    QStringView text;
    if (!section.Read(ProfileKeyName("QUANTITY"), text))
        return true;
    return vb::tryStrictInt16(text, quantity);
}

bool ReadCosts(CProfile::Section& section, double& first, double& second)
{
    ValueParts parts;
    if (!ReadParts(section, ProfileKeyName("POINTS"), 2, parts))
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
    flag = value != 0 ? 1 : 0;
    return true;
}

float ToSingle(double value)
{
    constexpr double max = std::numeric_limits<float>::max();
    if (value > max)
        return std::numeric_limits<float>::infinity();
    if (value < -max)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace MRecordIO
