#pragma once

#include <QList>
#include <QString>

#include <ostream>

// Two names that differ as held, and whether a settings file gives them
// back as one after some number of saves and loads: a keyed list would then
// read the second record under the first's key and drop it. Each read drops
// blanks and one pair of quotes around a name, and the next save writes
// what was read, so a name may change over several rounds. Shared by the
// document and the editor tests.
struct NamePair {
    const char* label;
    QString first;
    QString second;
    bool readBackAsOne;
};

inline void PrintTo(const NamePair& pair, std::ostream* os)
{
    *os << pair.label;
}

// Pairs of every way a write and a read change a value (blanks, tabs and
// quotes around it, line breaks, the reader's length), at once or over
// several rounds, and pairs the file keeps apart.
inline QList<NamePair> ReadBackNamePairs()
{
    const QString longName(254, u'x');
    return {
        {"BlankBefore", QStringLiteral("Laser"), QStringLiteral(" Laser"), true},
        {"BlankAfter", QStringLiteral("Laser"), QStringLiteral("Laser "), true},
        {"Tab", QStringLiteral("Laser"), QStringLiteral("\tLaser"), true},
        {"DoubleQuotes", QStringLiteral("Laser"), QStringLiteral("\"Laser\""), true},
        {"SingleQuotes", QStringLiteral("'Laser'"), QStringLiteral("Laser"), true},
        {"QuotesAndBlanks", QStringLiteral("Laser "), QStringLiteral(" 'Laser'"), true},
        {"LineBreak", QStringLiteral("Heavy Laser"), QStringLiteral("Heavy\nLaser"), true},
        {"LineBreakAndBlank", QStringLiteral("Heavy\r\nLaser"), QStringLiteral("Heavy  Laser"), true},
        {"DifferAfter254", longName + QStringLiteral("A"), longName + QStringLiteral("B"), true},
        {"CaseAfter254", longName + QStringLiteral("a"), longName.toUpper() + QStringLiteral("B"), true},
        // One round gives them back apart, a later one as one.
        {"TwoPairsOfQuotes", QStringLiteral("'Laser'"), QStringLiteral("''Laser''"), true},
        {"SingleInDoubleQuotes", QStringLiteral("Laser"), QStringLiteral("\"'Laser'\""), true},
        {"BlankInQuotes", QStringLiteral("Laser"), QStringLiteral("\" Laser\""), true},
        {"BlanksInSingleQuotes", QStringLiteral("Laser"), QStringLiteral("' Laser '"), true},
        {"TwoPairsInDoubleQuotes", QStringLiteral("Laser"), QStringLiteral("\"''Laser''\""), true},
        {"BlankAtTheCut", longName.left(253), longName.left(253) + QStringLiteral(" and more after the cut"), true},
        // Kept apart by the file.
        {"BlankInside", QStringLiteral("Heavy Laser"), QStringLiteral("HeavyLaser"), false},
        {"UnmatchedQuotes", QStringLiteral("Laser"), QStringLiteral("'Laser\""), false},
        {"UnmatchedInDoubleQuotes", QStringLiteral("Laser"), QStringLiteral("\"'Laser\""), false},
        {"DifferAt254", longName.left(253) + QStringLiteral("A"), longName.left(253) + QStringLiteral("B"), false},
    };
}
