/*
 * Sends profile reads and writes either to the file, loading (and saving) a ProfileData on each
 * call, or to the batch ProfileData held between BeginBatch and CommitBatch or EndBatch. m_changes
 * counts what may change the answers, so a Section can tell when its cached lookup is stale.
 */
#include "profile/CProfile.h"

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

bool CProfile::ReadProfile(const QString& section, QAnyStringView key, QString& value)
{
    if (m_batch)
        return m_batch->read(section, key, value);
    ProfileData file;
    file.load(m_profileName);
    return file.read(section, key, value);
}

bool CProfile::WriteProfile(const QString& section, QAnyStringView key, QAnyStringView value)
{
    // This is counted even outside a batch and even when the write then fails.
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

bool CProfile::BeginBatch(BatchStart start, qsizetype expectedBytes)
{
    ++m_changes;
    // Only an empty batch gets the size hint. When loading fails, the batch still exists and stays
    // empty.
    m_batch = std::make_unique<ProfileData>(start == BatchStart::Empty ? expectedBytes : 0);
    return start == BatchStart::Empty || m_batch->load(m_profileName);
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
    // The count is bumped and the batch dropped even when saving fails, so a failed commit also
    // ends batch mode.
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

// The count starts one behind the profile's, so the first Read always does the lookup.
CProfile::Section::Section(CProfile& profile, const QString& name)
    : m_profile(&profile), m_name(name), m_changes(profile.m_changes - 1)
{
}

bool CProfile::Section::Read(QAnyStringView key, QString& value)
{
    // Looked up again after anything that may have changed the answers.
    if (m_changes != m_profile->m_changes) {
        m_changes = m_profile->m_changes;
        // Outside a batch there is no index, so Read falls back to ReadProfile, which reloads the
        // file for each key.
        m_index = m_profile->m_batch ? m_profile->m_batch->index() : nullptr;
        m_keys = m_index ? m_index->keys(m_name) : ProfileIndex::Keys();
    }
    if (m_index)
        return m_index->read(m_keys, key, value);
    return m_profile->ReadProfile(m_name, key, value);
}
