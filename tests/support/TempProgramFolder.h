#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the program folder at a fresh temporary folder while it lives, so
// a test's settings file, "Data" folder and temporary files land there and
// vanish afterwards. With shippedFiles the folder of the shipped files
// (support data) moves there too, so a test decides what it holds. One at a
// time: the destructor returns the folders to the executable's.
class TempProgramFolder {
public:
    enum ShippedFiles { KeepShippedFiles, RedirectShippedFiles };

    explicit TempProgramFolder(ShippedFiles shipped = KeepShippedFiles);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    // path, "/", name.
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_shipped;
};
