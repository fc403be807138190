// The keys a keyed list's reader files names under, load after load: two
// names meet when some load files both under one key that is not empty.

#include "CReadBackKeys.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

struct RunsCase {
    const char* label;
    // RunsCase holds one name and the runs RunsOf must give for it, in load order. Each run pairs
    // a key with the first load that files the name under that key.
    QString name;
    // Key and first load of each run.
    QList<std::pair<QString, int>> runs;
};

class RunsOfTest : public ::testing::TestWithParam<RunsCase> {};

// Each run is flattened to its key and first load so the whole list compares in one go. An extra
// run, a missing run or runs in another order all fail the check.
TEST_P(RunsOfTest, AKeyALoadUntilTheNameSettles)
{
    const RunsCase& c = GetParam();
    const CReadBackKeys::Runs runs = CReadBackKeys::RunsOf(c.name);
    QList<std::pair<QString, int>> got;
    for (const auto& run : runs)
        got.append({run.key, run.from});
    EXPECT_EQ(got, c.runs);
}

// 260 'x' characters. This is longer than the 254 characters the "Cut" case expects as the key, so
// it shows the key being cut.
const QString kLong(260, u'x');

// Going by these cases, a name loses one layer of quotes per load. For example, "\"'Laser'\"" is
// filed as 'laser' from load 1 and as laser from load 2. Blanks inside quotes stay blanks for one
// load and then read as the empty key. Names made only of blanks, and "*not_found*", give the
// empty key from load 1. Case folding turns ß into ss, and a line break reads as one blank.
INSTANTIATE_TEST_SUITE_P(
    Names, RunsOfTest,
    ::testing::Values(
        RunsCase{"Plain", QStringLiteral("Laser"), {{QStringLiteral("LASER").toCaseFolded(), 1}}},
        RunsCase{"CaseFolded", QStringLiteral("Straße"), {{QStringLiteral("strasse"), 1}}},
        RunsCase{"BlankAround", QStringLiteral(" Laser "), {{QStringLiteral("laser"), 1}}},
        RunsCase{"QuotesInQuotes",
                 QStringLiteral("\"'Laser'\""),
                 {{QStringLiteral("'laser'"), 1}, {QStringLiteral("laser"), 2}}},
        RunsCase{"BlanksInQuotes", QStringLiteral("\"  \""), {{QStringLiteral("  "), 1}, {QString(), 2}}},
        RunsCase{"Nothing", QStringLiteral("  "), {{QString(), 1}}},
        RunsCase{"Missing", QStringLiteral("*not_found*"), {{QString(), 1}}},
        RunsCase{"MissingLater",
                 QStringLiteral("\"'*not_found*'\""),
                 {{QStringLiteral("'*not_found*'"), 1}, {QString(), 2}}},
        RunsCase{"Cut", kLong, {{kLong.left(254), 1}}},
        RunsCase{"LineBreak", QStringLiteral("Heavy\nLaser"), {{QStringLiteral("heavy laser"), 1}}}),
    [](const auto& info) { return std::string(info.param.label); });

// MeetCase holds two names, written as UTF-8, and whether some load files both of them under one
// key that is not empty.
struct MeetCase {
    const char* label;
    const char* first;
    const char* second;
    bool meet;
};

class MeetTest : public ::testing::TestWithParam<MeetCase> {};

// Meeting is the same whichever name comes first, and the index finds what
// Meet says.
TEST_P(MeetTest, SomeLoadFilesBothUnderOneKey)
{
    // Both names are turned into runs once. The same runs are then used for Meet in both orders
    // and for the index below.
    const MeetCase& c = GetParam();
    const auto first = CReadBackKeys::RunsOf(QString::fromUtf8(c.first));
    const auto second = CReadBackKeys::RunsOf(QString::fromUtf8(c.second));
    EXPECT_EQ(CReadBackKeys::Meet(first, second), c.meet);
    EXPECT_EQ(CReadBackKeys::Meet(second, first), c.meet);

    // The first name goes into the index under id 7, and the second is looked up. Find gives 7
    // exactly when Meet is true and -1 otherwise, so the index and Meet must agree on every case.
    CReadBackKeys index;
    index.Insert(7, first);
    EXPECT_EQ(index.Find(second), c.meet ? 7 : -1);
}

// "OnlyAsNothing" and "NothingAndNothing" show that sharing only the empty key, at any load, never
// counts as meeting. "Apart" shows that a longer name holding the other's words does not meet it.
// "UnmatchedQuotes" shows that one quote mark of each kind does not read back as the bare name.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MeetTest,
    ::testing::Values(MeetCase{"Same", "Laser", "Laser", true}, MeetCase{"Case", "Laser", "LASER", true},
                      MeetCase{"BlankAfter", "Laser", "Laser ", true},
                      MeetCase{"QuotesThenBlanks", "'Laser'", "\"' Laser '\"", true},
                      // Blanks in quotes read as blanks, then as nothing.
                      MeetCase{"BlanksInDoubleAndSingleQuotes", "\"  \"", "'  '", true},
                      MeetCase{"BlankInSingleAndDoubleQuotes", "' '", "\" \"", true},
                      MeetCase{"BlankInQuotesWithBlanksAround", "' '", " ' ' ", true},
                      // One load behind the other: they meet only as nothing.
                      MeetCase{"OnlyAsNothing", "\"  \"", "\"'  '\"", false},
                      MeetCase{"NothingAndNothing", "  ", "''", false},
                      MeetCase{"Apart", "Laser", "Heavy Laser", false},
                      MeetCase{"UnmatchedQuotes", "Laser", "'Laser\"", false},
                      // Each settles to the other's first key, a load late.
                      MeetCase{"LateBothWays", "\"'a'\"", "'a'", true}),
    [](const auto& info) { return std::string(info.param.label); });

// Two ids are filed under names that meet "laser ": 3 under Laser and 1 under 'Laser'. Find picks
// the lower id. After each Remove, the other id shows through, until none is left.
TEST(ReadBackKeysIndex, FindsTheLowestIdAndForgetsARemovedOne)
{
    CReadBackKeys index;
    const auto laser = CReadBackKeys::RunsOf(QStringLiteral("'Laser'"));
    // Insert takes either a plain name or runs already computed. Here id 3 is filed by name and id
    // 1 by the runs of 'Laser'.
    index.Insert(3, QStringLiteral("Laser"));
    index.Insert(1, laser);
    index.Insert(5, QStringLiteral("Sword"));
    EXPECT_EQ(index.Find(QStringLiteral("laser ")), 1);
    EXPECT_EQ(index.Find(QStringLiteral("Sword")), 5);
    // A blank-only name has only the empty key, which is never filed, so nothing is found.
    EXPECT_EQ(index.Find(QStringLiteral("  ")), -1);

    // Remove is given the same runs that Insert used for id 1. The lookup then falls back to id 3,
    // the other id filed under laser.
    index.Remove(1, laser);
    EXPECT_EQ(index.Find(QStringLiteral("laser ")), 3);
    index.Remove(3, CReadBackKeys::RunsOf(QStringLiteral("Laser")));
    EXPECT_EQ(index.Find(QStringLiteral("laser ")), -1);
    // Removing both Laser ids leaves the Sword entry untouched.
    EXPECT_EQ(index.Find(QStringLiteral("Sword")), 5);
}

} // namespace
