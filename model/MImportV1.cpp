/*
 * Reads the shared parts of a first-edition file through a sequential text reader.
 * ReadDocumentHeader comes once at the start. Each record then goes through ReadRecordHeader, its
 * own items, and ReadCosts to reach the "#P" costs.
 */
#include "MImportV1.h"

#include "MFileFormat.h"
#include "platform/SeqTextReader.h"

namespace MImportV1 {

namespace {

const QString kCostMarker = QStringLiteral("#P");

} // namespace

bool ReadRecordHeader(vb::SeqTextReader& in, bool readTag, const QString& tag, int16_t& fullInfo,
                      int16_t& version)
{
    if (readTag && in.readText() != tag)
        return false;
    fullInfo = in.readInt16();
    version = in.readInt16();
    in.readText();
    in.readInt16();
    return true;
}

bool ReadCosts(vb::SeqTextReader& in, double& first, double& second)
{
    // Whatever a record carries between its body and the marker is not ours
    // to interpret.
    while (!in.atEnd()) {
        // Each item read while searching is taken as text, so afterwards the reader sits just past
        // the second cost.
        if (in.readText() == kCostMarker) {
            first = in.readDouble();
            second = in.readDouble();
            return true;
        }
    }
    return false;
}

bool ReadDocumentHeader(vb::SeqTextReader& in, const QString& tag)
{
    int16_t major = 0;
    int16_t minor = 0;
    if (!MFileFormat::ReadVersionHeader(in, major, minor) || in.readText() != tag)
        return false;
    for (int i = 0; i < 3; ++i)
        in.readInt16();
    return true;
}

int16_t ReadFlag(vb::SeqTextReader& in)
{
    return in.readInt16() != 0 ? 1 : 0;
}

} // namespace MImportV1
