/*
 * Tests the file helpers against a temporary folder that holds one seven-byte file. It covers how
 * paths are classified and which VbError numbers deletion, folder creation, reading, and failed
 * opens or writes raise. It also checks where ProgramFolder puts the writable program folder and
 * the shipped files, with and without a TempProgramFolder override.
 */
#include "platform/FileServices.h"
#include "platform/ProgramFolder.h"
#include "profile/CProfile.h"
#include "TempProgramFolder.h"
#include "RaisedError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FileServicesTest : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with file.txt holding "content"; the fixture
    // never creates missing.
    void SetUp() override
    {
        QFile file(filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
    }
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir already exists when these paths are built
    // from it.
    QString filePath = dir.filePath(QStringLiteral("file.txt"));
    QString missing = dir.filePath(QStringLiteral("missing"));
};

TEST_F(FileServicesTest, PathKinds)
{
    EXPECT_EQ(vb::pathKind(dir.path()), vb::PathKind::Folder);
    EXPECT_EQ(vb::pathKind(filePath), vb::PathKind::File);
    EXPECT_EQ(vb::pathKind(missing), vb::PathKind::Missing);
    EXPECT_EQ(vb::pathKind(QString()), vb::PathKind::Missing);
    // A path below a file does not exist, so it is Missing rather than an error.
    EXPECT_EQ(vb::pathKind(filePath + QStringLiteral("/below")), vb::PathKind::Missing);
    // The enum's numeric values are fixed: File is -1 and Folder is 1.
    EXPECT_EQ(static_cast<int>(vb::PathKind::File), -1);
    EXPECT_EQ(static_cast<int>(vb::PathKind::Folder), 1);
}

TEST_F(FileServicesTest, DeleteFile)
{
    EXPECT_EQ(raisedError([&] { vb::deleteFile(missing); }), vb::ErrFileNotFound);
    // Deleting a folder is refused with the same error as a missing file, and the folder survives.
    EXPECT_EQ(raisedError([&] { vb::deleteFile(dir.path()); }), vb::ErrFileNotFound);
    EXPECT_TRUE(QDir(dir.path()).exists());
    EXPECT_EQ(raisedError([&] { vb::deleteFile(filePath); }), 0);
    EXPECT_FALSE(QFile::exists(filePath));
}

TEST_F(FileServicesTest, CreateFolderMakesOneLevel)
{
    // createFolder makes only the last level: an existing folder or a file at the path raises
    // ErrPathFileAccess, and a missing parent raises ErrPathNotFound without creating that parent.
    EXPECT_EQ(raisedError([&] { vb::createFolder(missing); }), 0);
    EXPECT_EQ(vb::pathKind(missing), vb::PathKind::Folder);
    EXPECT_EQ(raisedError([&] { vb::createFolder(missing); }), vb::ErrPathFileAccess);
    EXPECT_EQ(raisedError([&] { vb::createFolder(filePath); }), vb::ErrPathFileAccess);
    EXPECT_EQ(raisedError([&] { vb::createFolder(dir.filePath(QStringLiteral("a/b"))); }),
              vb::ErrPathNotFound);
    EXPECT_EQ(vb::pathKind(dir.filePath(QStringLiteral("a"))), vb::PathKind::Missing);
}

TEST_F(FileServicesTest, ReadFileBytes)
{
    EXPECT_EQ(vb::readFileBytes(filePath), QByteArray("content"));
    EXPECT_EQ(raisedError([&] { vb::readFileBytes(missing); }), vb::ErrFileNotFound);
    EXPECT_EQ(raisedError([&] { vb::readFileBytes(dir.path()); }), vb::ErrPathFileAccess);
}

TEST_F(FileServicesTest, ErrorsOfFailedOperations)
{
    // openError builds a VbError from the path and mode: a missing file gives ErrFileNotFound, a
    // missing parent when writing gives ErrPathNotFound, and a folder gives ErrPathFileAccess.
    EXPECT_EQ(vb::openError(missing, QIODevice::ReadOnly).number(), vb::ErrFileNotFound);
    EXPECT_EQ(vb::openError(missing + QStringLiteral("/x"), QIODevice::WriteOnly).number(),
              vb::ErrPathNotFound);
    EXPECT_EQ(vb::openError(dir.path(), QIODevice::WriteOnly).number(), vb::ErrPathFileAccess);

    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered sends the write to the device at once, so the failure shows in write's result and
    // in the file's error state.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("x"), -1);
    // fileError reads the failure from the QFile and maps it to ErrDiskFull, number 61.
    const vb::VbError error = vb::fileError(full);
    EXPECT_EQ(error.number(), vb::ErrDiskFull);
    EXPECT_EQ(error.text(), QStringLiteral("61: Disk full"));
}

TEST(ProgramFolderTest, ExecutableFolderWhenWritableAndOverrides)
{
    const QString exeFolder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(vb::ProgramFolder::shippedFilesPath(), exeFolder);
    EXPECT_EQ(vb::ProgramFolder::executableBaseName(), QStringLiteral("model_tests"));
    {
        // While temp lives, path() points to it and the default profile name is built from it, but
        // shipped files still come from the executable folder.
        TempProgramFolder temp;
        EXPECT_EQ(vb::ProgramFolder::path(), QDir::cleanPath(temp.path()));
        EXPECT_EQ(vb::ProgramFolder::shippedFilesPath(), exeFolder);
        EXPECT_EQ(CProfile::DefaultProfileName(),
                  QDir::cleanPath(temp.path()) + QStringLiteral("/model_tests.ini"));
        CProfile profile;
        EXPECT_EQ(profile.ProfileName(), CProfile::DefaultProfileName());
    }
    {
        // RedirectShippedFiles moves the shipped-files location as well; leaving the scope
        // restores it, as the check after the block shows.
        TempProgramFolder temp(TempProgramFolder::RedirectShippedFiles);
        EXPECT_EQ(vb::ProgramFolder::shippedFilesPath(), QDir::cleanPath(temp.path()));
    }
    EXPECT_EQ(vb::ProgramFolder::shippedFilesPath(), exeFolder);
    // Tests run from the build tree, which is writable.
    if (QFileInfo(exeFolder).isWritable()) {
        EXPECT_EQ(vb::ProgramFolder::path(), exeFolder);
    }
}

} // namespace
