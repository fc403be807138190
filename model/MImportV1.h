#pragma once

#include <QString>

#include <cstdint>

namespace vb {
class SeqTextReader;
}

// Shared pieces of the first-edition import: the items every record and
// every document starts with, and the costs behind the "#P" marker. Reader
// errors (62 past the end, 6 overflow) go to the caller, whose handler
// turns them into False.
namespace MImportV1 {

// The record tag (read only when readTag is true, else taken as given),
// the master flag into fullInfo as read, the record version, then a text
// and an integer that are dropped. False when the tag is not tag.
bool ReadRecordHeader(vb::SeqTextReader& in, bool readTag, const QString& tag, int16_t& fullInfo,
                      int16_t& version);

// Skips items up to the first one reading "#P" and reads the two costs
// behind it. False when the file ends before the marker.
bool ReadCosts(vb::SeqTextReader& in, double& first, double& second);

// A document's version header, its tag (which must be tag) and the three
// integers behind it, which are dropped.
bool ReadDocumentHeader(vb::SeqTextReader& in, const QString& tag);

// A flag item as the models store it: nonzero (a #TRUE# reads -1) is 1.
int16_t ReadFlag(vb::SeqTextReader& in);

} // namespace MImportV1
