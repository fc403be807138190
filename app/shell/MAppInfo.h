#pragma once

#include <QString>

// What the program says about itself: its title, its version and the maker's
// notices and web address shown by the splash and the About box.
namespace MAppInfo {

// The program's name, the title of every message box.
QString Title();

int VersionMajor();
int VersionMinor();
int VersionRevision();

// "2.2" and "2.2.<revision>", plain decimal digits.
QString ShortVersion();
QString FullVersion();

// The maker's one-line notice.
QString MakerNotice();
// Several paragraphs separated by empty lines, ending with the one-line notice.
QString MakerFullNotice();
// The maker's web address: the link button's caption and what it opens.
QString WebAddress();

} // namespace MAppInfo
