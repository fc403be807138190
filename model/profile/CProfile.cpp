#include "CProfile.h"

#include "ProfileIndex.h"
#include "platform/ProgramFolder.h"

CProfile::CProfile()
    : m_profileName(DefaultProfileName())
{
}

CProfile::~CProfile() = default;

QString CProfile::DefaultProfileName()
{
    return vb::ProgramFolder::path() + QLatin1Char('/') + vb::ProgramFolder::executableBaseName()
           + QStringLiteral(".ini");
}

bool CProfile::ReadProfile(const QString& section, const QString& key, QString& value)
{
    if (m_batch)
        return m_batch->read(section, key, value);
    ProfileData file;
    file.load(m_profileName);
    return file.read(section, key, value);
}

bool CProfile::ReadProfile(const QString& section, const QString& key, QStringView& value)
{
    if (m_batch)
        return m_batch->readView(section, key, value);
    if (!ReadProfile(section, key, m_viewText))
        return false;
    value = m_viewText;
    return true;
}

bool CProfile::WriteProfile(const QString& section, const QString& key, const QString& value)
{
    ++m_changes;
    if (m_batch) {
        m_batch->write(section, key, value);
        return true;
    }
    ProfileData file;
    // Never rewrite a file whose content could not be read: it would be lost.
    if (!file.load(m_profileName))
        return false;
    file.write(section, key, value);
    return file.save(m_profileName);
}

bool CProfile::WriteProfile(const QString& section, QLatin1StringView key, const QString& value)
{
    ++m_changes;
    if (m_batch) {
        m_batch->write(section, key, value);
        return true;
    }
    return WriteProfile(section, QString(key), value);
}

bool CProfile::WriteProfile(const QString& section, QLatin1StringView key, QLatin1StringView value)
{
    ++m_changes;
    if (m_batch) {
        m_batch->write(section, key, value);
        return true;
    }
    return WriteProfile(section, QString(key), QString(value));
}

bool CProfile::WriteKeys(const QString& section, std::initializer_list<ProfileKey> keys)
{
    return WriteKeys(section, std::span<const ProfileKey>(keys.begin(), keys.size()));
}

bool CProfile::WriteKeys(const QString& section, std::span<const ProfileKey> keys)
{
    ++m_changes;
    if (m_batch) {
        m_batch->write(section, keys);
        return true;
    }
    for (const ProfileKey& key : keys) {
        const bool written = key.text() ? WriteProfile(section, key.name().view(), *key.text())
                                        : WriteProfile(section, key.name().view(), key.latin1());
        if (!written)
            return false;
    }
    return true;
}

bool CProfile::BeginBatch(BatchStart start, qsizetype expectedBytes)
{
    ++m_changes;
    m_batch = std::make_unique<ProfileData>();
    if (start == BatchStart::Empty) {
        m_batch->reserve(expectedBytes);
        return true;
    }
    return m_batch->load(m_profileName);
}

bool CProfile::CommitBatch()
{
    return commitBatch([this](const ProfileData& batch) { return batch.save(m_profileName); });
}

bool CProfile::CommitBatch(QIODevice& device)
{
    return commitBatch([&device](const ProfileData& batch) { return batch.save(device); });
}

bool CProfile::commitBatch(const std::function<bool(const ProfileData&)>& save)
{
    if (!m_batch)
        return false;
    const bool saved = save(*m_batch);
    ++m_changes;
    m_batch.reset();
    return saved;
}

void CProfile::EndBatch()
{
    ++m_changes;
    m_batch.reset();
}

CProfile::Section::Section(CProfile& profile, const QString& name)
    : m_profile(&profile), m_name(name), m_changes(profile.m_changes - 1)
{
}

const ProfileIndex* CProfile::Section::find()
{
    m_changes = m_profile->m_changes;
    m_index = m_profile->m_batch ? m_profile->m_batch->index() : nullptr;
    m_section = m_index ? m_index->section(m_name) : -1;
    return m_index;
}

bool CProfile::Section::Read(const QString& key, QString& value)
{
    if (const ProfileIndex* file = index())
        return file->read(m_section, key, value);
    return m_profile->ReadProfile(m_name, key, value);
}

bool CProfile::Section::Read(const QString& key, QStringView& value)
{
    if (const ProfileIndex* file = index())
        return file->readView(m_section, key, value);
    return m_profile->ReadProfile(m_name, key, value);
}

bool CProfile::Section::Read(const ProfileKeyName& key, QString& value)
{
    if (const ProfileIndex* file = index())
        return file->read(m_section, key, value);
    return m_profile->ReadProfile(m_name, QString(key.view()), value);
}

bool CProfile::Section::Read(const ProfileKeyName& key, QStringView& value)
{
    if (const ProfileIndex* file = index())
        return file->readView(m_section, key, value);
    return m_profile->ReadProfile(m_name, QString(key.view()), value);
}
