/*
 * Builds support-data bytes by passing each plain line through MHideUtils::HideString and ending
 * it with CR LF, and writes those bytes to a file for tests.
 */
#include "SuppDataFile.h"

#include "MHideUtils.h"

#include <QFile>

const QList<QByteArray> kPlainSuppTable = {
    R"("#IV_VER",2,2)", "0,0,0",
    R"("#CU",1)", R"("Infantry")",
    R"("#CW",1)", R"("Rifle")",
    R"("#CA",1)", R"("Scope")",
    R"("#CUW",1)", R"("Infantry","Rifle")",
    R"("#CUA",0)",
    R"("#CWBaP",1)", R"("Rifle","5")",
    R"("#CWRan",0)",
    R"("#CWPen",0)",
};

QByteArray scrambledSuppData(const QList<QByteArray>& plainLines)
{
    QByteArray bytes;
    // HideString's result is dereferenced unchecked, so every line given must be one it can
    // scramble.
    for (const QByteArray& line : plainLines)
        bytes += *MHideUtils::HideString(line) + "\r\n";
    return bytes;
}

bool writeSuppData(const QString& path, const QList<QByteArray>& plainLines)
{
    const QByteArray bytes = scrambledSuppData(plainLines);
    QFile file(path);
    // False when opening fails or fewer bytes are written than were built; an empty table still
    // succeeds and leaves an empty file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
