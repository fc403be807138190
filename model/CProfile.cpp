/*
 * Reads and writes key values in a profile file, either straight from the file or through a batch
 * held in memory. Outside a batch, each read loads the whole file afresh, and each write loads it,
 * changes it and saves it. BeginBatch loads the file once, or starts empty, and sends every later
 * read and write to that copy. CommitBatch saves the copy to the file or to a device and then
 * drops it; EndBatch drops it unsaved.
 */
#include "CProfile.h"

#include "platform/ProgramFolder.h"

CProfile::CProfile()
    : m_profileName(DefaultProfileName())
{
}

CProfile::~CProfile() = default;

QString CProfile::DefaultProfileName()
{
    // The profile sits in the program's folder and takes the program's base name with ".ini"
    // added.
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
    // The text is kept in m_viewText so the view stays valid after returning, but the next such
    // read overwrites it.
    if (!ReadProfile(section, key, m_viewText))
        return false;
    value = m_viewText;
    return true;
}

bool CProfile::WriteProfile(const QString& section, const QString& key, const QString& value)
{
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
    if (m_batch) {
        m_batch->write(section, key, value);
        return true;
    }
    return WriteProfile(section, QString(key), value);
}

bool CProfile::WriteProfile(const QString& section, QLatin1StringView key, QLatin1StringView value)
{
    if (m_batch) {
        m_batch->write(section, key, value);
        return true;
    }
    return WriteProfile(section, QString(key), QString(value));
}

bool CProfile::BeginBatch(BatchStart start, qsizetype expectedBytes)
{
    m_batch = std::make_unique<ProfileData>();
    // An empty batch never reads the file, so committing it replaces the file's whole content.
    if (start == BatchStart::Empty) {
        m_batch->reserve(expectedBytes);
        return true;
    }
    // When the load fails, the batch is still left open.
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
    // With no open batch there is nothing to save.
    if (!m_batch)
        return false;
    const bool saved = save(*m_batch);
    // The batch ends whether or not the save succeeded.
    m_batch.reset();
    return saved;
}

void CProfile::EndBatch()
{
    m_batch.reset();
}
