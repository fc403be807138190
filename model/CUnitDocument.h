#pragma once

#include "CUnitList.h"

#include <QString>

#include <cstdint>
#include <memory>

class CProfile;
class CSaveRefusal;
class QIODevice;

// A document made of one unit list with a name, a description and a
// picture: the army list and the army roster. The document owns its list
// object for its whole life; Clear and the readers empty it in place and
// restore the list's settings.
class CUnitDocument {
public:
    // Written to the file and read back without being kept.
    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version) { m_version = version; }

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    QString Descr() const { return m_descr; }
    void SetDescr(const QString& descr) { m_descr = descr; }

    // Full path of a picture of the army; only stored here.
    QString PictureFile() const { return m_pictureFile; }
    void SetPictureFile(const QString& pictureFile) { m_pictureFile = pictureFile; }

    std::shared_ptr<CUnitList> ArmyUnits() const { return m_units; }

    // The document file: True when the whole document was written (the old
    // file is replaced only then) or read. Never raise.
    // refusal, when given, learns why a save was refused for what the
    // document holds (CSaveRefusal).
    bool WriteInfo(const QString& file, CSaveRefusal* refusal = nullptr) const;
    bool ReadInfo(const QString& file);
    // The whole document written to a device open for writing.
    bool WriteInfo(QIODevice& device, CSaveRefusal* refusal = nullptr) const;

    // Replaces the contents with a first-edition document file, as
    // CArmyTables::ImportInfoV1.
    bool ImportInfoV1(const QString& file);

    // Empties the texts and the list and restores the list's settings;
    // Version stays.
    void Clear();

protected:
    // tag names the document in its files. A keyed document holds master
    // records, indexed by upper-cased name and kept in name order; an
    // unkeyed one keeps its entries unindexed in the order added.
    CUnitDocument(const QString& tag, bool keyed);
    // A copy would share the list object or replace it under its holders.
    CUnitDocument(const CUnitDocument&) = delete;
    CUnitDocument& operator=(const CUnitDocument&) = delete;
    ~CUnitDocument() = default;

private:
    void ResetUnits();
    bool WriteContent(CProfile& profile) const;

    QString m_tag;
    bool m_keyed;
    QString m_name;
    QString m_descr;
    QString m_pictureFile;
    std::shared_ptr<CUnitList> m_units;
    int16_t m_version = 0;
};
