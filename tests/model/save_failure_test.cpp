// A save that fails keeps the old file: proven with a device that fails
// after N bytes and with a file-size limit on the process, neither of which
// depends on file permissions, so the tests bind root as well (CI runs as
// root).

#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "profile/CProfile.h"
#include "FailingBuffer.h"
#include "FileSizeLimit.h"
#include "ReadSizeLimit.h"
#include "records_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using records_test::readBytes;
using records_test::writeBytes;

// Above the write buffer of Qt's files (16 KB), so that such a file reaches
// the disk while it is written rather than only when it is committed.
constexpr int kLargeText = 40000;

// One writer of a whole file, to a device and to a path. The content is
// large or small, and "old" or "new" so that the two files differ.
struct Writer {
    const char* name;
    std::function<bool(QIODevice&, bool large)> toDevice;
    std::function<bool(const QString&, bool large, bool old)> toFile;
};

QString textOf(bool large, bool old)
{
    return QString(large ? kLargeText : 20, old ? u'o' : u'n');
}

// A large document is large by its records: a text of the document
// longer than the reader's length is refused.
constexpr int kLargeRecords = 400;

QString recordName(int i, bool old)
{
    return (old ? QStringLiteral("Old ") : QStringLiteral("New ")) + QString::number(i);
}

void addRecords(CArmyTables& tables, bool old)
{
    for (int i = 0; i < kLargeRecords; ++i) {
        auto weapon = std::make_shared<CWeapon>();
        weapon->SetName(recordName(i, old));
        weapon->SetWeaponClass(QStringLiteral("Rifle"));
        auto entry = std::make_shared<CEqItem>();
        entry->SetItem(weapon);
        tables.ArmyWeapons()->Add(entry);
    }
}

void addRecords(CUnitDocument& document, bool old)
{
    for (int i = 0; i < kLargeRecords; ++i) {
        auto unit = std::make_shared<CUnit>();
        unit->SetName(recordName(i, old));
        auto entry = std::make_shared<CGenUnit>();
        entry->SetUnit(unit);
        document.ArmyUnits()->Add(entry);
    }
}

template <typename Document>
void fill(Document& document, bool large, bool old)
{
    document.SetName(old ? QStringLiteral("Old") : QStringLiteral("New"));
    document.SetDescr(textOf(false, old));
    if (large)
        addRecords(document, old);
}

template <typename Document>
Writer documentWriter(const char* name)
{
    return {name,
            [](QIODevice& device, bool large) {
                Document document;
                fill(document, large, false);
                return document.WriteInfo(device);
            },
            [](const QString& path, bool large, bool old) {
                Document document;
                fill(document, large, old);
                return document.WriteInfo(path);
            }};
}

// The settings file built in memory and written once.
bool fillBatch(CProfile& profile, bool large, bool old)
{
    profile.BeginBatch(CProfile::BatchStart::Empty);
    return profile.WriteProfile(QStringLiteral("Files"), QStringLiteral("EquipmentFile"), textOf(large, old));
}

std::vector<Writer> writers()
{
    return {
        documentWriter<CArmyTables>("EquipmentTables"),
        documentWriter<CArmyList>("ArmyList"),
        documentWriter<CArmyRoster>("ArmyRoster"),
        {"SettingsBatch",
         [](QIODevice& device, bool large) {
             CProfile profile;
             return fillBatch(profile, large, false) && profile.CommitBatch(device);
         },
         [](const QString& path, bool large, bool old) {
             CProfile profile;
             profile.SetProfileName(path);
             return fillBatch(profile, large, old) && profile.CommitBatch();
         }},
        // One key written through the file: the whole file is rewritten, so
        // the old file's size decides the new one's.
        {"SettingsOneKey", nullptr,
         [](const QString& path, bool large, bool old) {
             CProfile profile;
             profile.SetProfileName(path);
             return profile.WriteProfile(QStringLiteral("Files"), old ? QStringLiteral("Old") : QStringLiteral("New"),
                                         textOf(large, old));
         }},
    };
}

std::string writerName(const ::testing::TestParamInfo<Writer>& info)
{
    return info.param.name;
}

// ---- through a device ----

class DeviceSaveFailureTest : public ::testing::TestWithParam<Writer> {};

// The device takes nothing, half of the file, or all but its last byte:
// the writer reports the failure, and what reached the device is the
// start of the file and nothing else.
TEST_P(DeviceSaveFailureTest, AShortWriteFails)
{
    const Writer& writer = GetParam();
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writer.toDevice(whole, false));
    const QByteArray full = whole.data();
    ASSERT_GT(full.size(), 2);

    for (const qint64 failAfter : {qint64(0), full.size() / 2, full.size() - 1}) {
        SCOPED_TRACE(failAfter);
        FailingBuffer device(failAfter);
        EXPECT_FALSE(writer.toDevice(device, false));
        EXPECT_EQ(device.data(), full.first(failAfter));
    }
    FailingBuffer roomForAll(full.size());
    EXPECT_TRUE(writer.toDevice(roomForAll, false));
    EXPECT_EQ(roomForAll.data(), full);
}

std::vector<Writer> deviceWriters()
{
    std::vector<Writer> withDevice;
    for (const Writer& writer : writers()) {
        if (writer.toDevice)
            withDevice.push_back(writer);
    }
    return withDevice;
}

INSTANTIATE_TEST_SUITE_P(Writers, DeviceSaveFailureTest, ::testing::ValuesIn(deviceWriters()), writerName);

// A device that is not open for writing takes nothing.
TEST(DeviceSaveFailure, ADeviceNotOpenForWritingFails)
{
    QBuffer closed;
    CArmyList list;
    EXPECT_FALSE(list.WriteInfo(closed));
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(list.WriteInfo(readOnly));
    EXPECT_TRUE(bytes.isEmpty());
}

// ---- through the file system ----

// Where the write fails: a large file fails as it is written (from its first
// byte, or half way), a small one only when it is committed, since Qt holds
// it in its write buffer until then.
struct FailurePoint {
    const char* name;
    bool large;
    double limitFraction; // of the new file's size
};

const FailurePoint kFailurePoints[] = {
    {"AtTheStart", true, 0.0},
    {"InTheMiddle", true, 0.5},
    {"AtTheCommit", false, 0.0},
};

// A folder of its own for the file a save replaces.
class SaveFolder {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // The size of the new file that replaces an old one, measured beside it.
    qint64 newFileSize(const Writer& writer, bool large) const
    {
        const QString measure = path(QStringLiteral("measure"));
        if (!writer.toFile(measure, large, true) || !writer.toFile(measure, large, false))
            return -1;
        const qint64 size = readBytes(measure).size();
        return QFile::remove(measure) ? size : -1;
    }
    QTemporaryDir dir;
};

class FileSaveFailureTest : public SaveFolder,
                            public ::testing::TestWithParam<std::tuple<Writer, FailurePoint>> {};

TEST_P(FileSaveFailureTest, KeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const auto& [writer, point] = GetParam();
    const QString file = path(QStringLiteral("target"));
    const qint64 newSize = newFileSize(writer, point.large);
    ASSERT_GT(newSize, 0);

    ASSERT_TRUE(writer.toFile(file, point.large, true));
    const QByteArray old = readBytes(file);
    ASSERT_FALSE(old.isEmpty());
    {
        FileSizeLimit limit(qint64(double(newSize) * point.limitFraction));
        EXPECT_FALSE(writer.toFile(file, point.large, false));
    }
    EXPECT_EQ(readBytes(file), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target")});

    // Without the limit the same save goes through.
    EXPECT_TRUE(writer.toFile(file, point.large, false));
    EXPECT_NE(readBytes(file), old);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target")});
}

INSTANTIATE_TEST_SUITE_P(Writers, FileSaveFailureTest,
                         ::testing::Combine(::testing::ValuesIn(writers()), ::testing::ValuesIn(kFailurePoints)),
                         [](const ::testing::TestParamInfo<std::tuple<Writer, FailurePoint>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                    + std::get<1>(info.param).name;
                         });

// ---- over the readers' size limit ----

class ReadLimitSaveTest : public SaveFolder, public ::testing::TestWithParam<Writer> {};

// A file larger than any reader takes back is not written: one byte over
// the limit fails like any other failed save, to a file and to a device;
// a file of the limit's size is written.
TEST_P(ReadLimitSaveTest, AFileTheReadersWouldRefuseIsNotWritten)
{
    const Writer& writer = GetParam();
    const QString file = path(QStringLiteral("target"));
    const qint64 newSize = newFileSize(writer, false);
    ASSERT_GT(newSize, 0);
    ASSERT_TRUE(writer.toFile(file, false, true));
    const QByteArray old = readBytes(file);
    {
        const ReadSizeLimit limit(newSize - 1);
        EXPECT_FALSE(writer.toFile(file, false, false));
        EXPECT_EQ(readBytes(file), old);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("target")});
        if (writer.toDevice) {
            QBuffer device;
            device.open(QIODevice::WriteOnly);
            EXPECT_FALSE(writer.toDevice(device, false));
            EXPECT_TRUE(device.data().isEmpty());
        }
    }
    const ReadSizeLimit limit(newSize);
    EXPECT_TRUE(writer.toFile(file, false, false));
    EXPECT_EQ(readBytes(file).size(), newSize);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target")});
}

INSTANTIATE_TEST_SUITE_P(Writers, ReadLimitSaveTest, ::testing::ValuesIn(writers()), writerName);

} // namespace
