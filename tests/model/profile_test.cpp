#include "MRecordIO.h"
#include "profile/CProfile.h"
#include "profile/ProfileData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("test.ini")) const { return dir.filePath(name); }

    void writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("test.ini"))
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes(const QString& name = QStringLiteral("test.ini")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    CProfile& profileOn(const QString& file)
    {
        profile.SetProfileName(file);
        return profile;
    }

    QTemporaryDir dir;
    CProfile profile;
};

// One lookup and what the settings reader gives for it (nullopt: not found).
struct Lookup {
    const char* section;
    const char* key;
    std::optional<QString> value;
};

struct TrickyFile {
    const char* name;
    QByteArray bytes;
    std::vector<Lookup> lookups;
};

const QString k300 = QString(300, u'x');

bool isLatin1(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x100; });
}

// A section of many keys, one name standing again past them all: the
// first of the name still wins.
TrickyFile manyKeys()
{
    TrickyFile file{"many keys", "[M]\r\n", {}};
    for (int i = 0; i < 70; ++i)
        file.bytes += "K" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\r\n";
    file.bytes += "k3=late repeat\r\nLAST=last\r\n";
    file.lookups = {
        {"M", "K69", QStringLiteral("v69")},
        {"M", "k3", QStringLiteral("v3")},
        {"M", "LAST", QStringLiteral("last")},
    };
    return file;
}

std::vector<TrickyFile> trickyFiles()
{
    return {
        manyKeys(),
        {"values",
         "[Files]\r\n"
         "EquipmentFile = /data/army.i2q  \r\n"
         "Empty=\r\n"
         "Blanks=   \r\n"
         "Quoted=\"  padded  \"\r\n"
         "Single='x'\r\n"
         "HalfQuoted=\"x\r\n"
         "Inner=a \"b\" c\r\n"
         "TwoPairs=\"a\" \"b\"\r\n"
         "Sentinel=*not_found*\r\n"
         "QuotedSentinel=\"*not_found*\"\r\n"
         "Equals=a=b\r\n"
         "Long=" + k300.toLatin1() + "\r\n",
         {
             {"Files", "EquipmentFile", QStringLiteral("/data/army.i2q")},
             {"Files", "Empty", QString()},
             {"Files", "Blanks", QString()},
             {"Files", "Quoted", QStringLiteral("  padded  ")},
             {"Files", "Single", QStringLiteral("x")},
             {"Files", "HalfQuoted", QStringLiteral("\"x")},
             {"Files", "Inner", QStringLiteral("a \"b\" c")},
             {"Files", "TwoPairs", QStringLiteral("a\" \"b")},
             {"Files", "Sentinel", std::nullopt},
             {"Files", "QuotedSentinel", std::nullopt},
             {"Files", "Equals", QStringLiteral("a=b")},
             {"Files", "Long", k300.left(254)},
             {"Files", "Missing", std::nullopt},
             {"Nowhere", "EquipmentFile", std::nullopt},
         }},
        {"names",
         "orphan=before any section\n"
         "[  Top  ]\n"
         "  Name  =first\n"
         "NAME=second\n"
         ";Comment=no key\n"
         "no equals sign\n"
         "[\xc3\x84rmel]\n"
         "\xce\xa3=sigma\n"
         "[top]\n"
         "Name=other section\n"
         "Only=in the second section\n",
         {
             {"Top", "Name", QStringLiteral("first")},
             {"TOP", "name", QStringLiteral("first")},
             {" top ", " NAME ", QStringLiteral("first")},
             {"Top", "Only", std::nullopt},
             {"Top", ";Comment", std::nullopt},
             {"Top", "no equals sign", std::nullopt},
             {"", "orphan", std::nullopt},
             {"\xc3\xa4RMEL", "\xcf\x82", QStringLiteral("sigma")},
         }},
        {"line ends",
         "[A]\rk=cr\r[B]\nk=lf\n[C]\r\nk=crlf\r\n[D]\r\n\r\nk=after blank",
         {
             {"A", "k", QStringLiteral("cr")},
             {"B", "k", QStringLiteral("lf")},
             {"C", "k", QStringLiteral("crlf")},
             {"D", "k", QStringLiteral("after blank")},
         }},
        {"windows-1252",
         "[S]\r\nk=Caf\xe9 \x80\r\n",
         {
             {"S", "k", QStringLiteral("Caf\u00e9 \u20ac")},
         }},
        // Readers ask for keys in the order they stand; asked out of order,
        // or for a name standing twice, the first of a name still wins.
        {"key order and repeated names",
         "[S]\r\nA=1\r\nB=2\r\nC=3\r\na=4\r\nD=5\r\n[T]\r\nX=1\r\nY=2\r\nZ=3\r\n",
         {
             {"S", "B", QStringLiteral("2")},
             {"S", "C", QStringLiteral("3")},
             {"S", "A", QStringLiteral("1")},
             {"S", "D", QStringLiteral("5")},
             {"S", "a", QStringLiteral("1")},
             {"T", "Z", QStringLiteral("3")},
             {"T", "X", QStringLiteral("1")},
             {"T", "W", std::nullopt},
             {"T", "Y", QStringLiteral("2")},
         }},
        // Names match by case folding: the Kelvin sign and the long s fold
        // to k and s; a key in a Windows-1252 line is decoded with its line.
        {"folded and decoded names",
         "[\xc5\xbf" "ECT]\r\n\xe2\x84\xaa=kelvin\r\nk=plain k\r\n[W]\r\n\xe9t\xe9=summer\r\n"
         "[U]\r\nbom=\xef\xbb\xbfx\r\nlong=" + QString(300, QChar(0x00e9)).toUtf8() + "\r\n",
         {
             {"sect", "K", QStringLiteral("kelvin")},
             {"SECT", "\xe2\x84\xaa", QStringLiteral("kelvin")},
             {"W", "\xc3\x89T\xc3\x89", QStringLiteral("summer")},
             {"U", "bom", QStringLiteral("\ufeffx")},
             {"U", "long", QString(254, QChar(0x00e9))},
         }},
        // A name matches only up to its "=" and the blanks before it; a
        // character beyond ASCII after a matching start may still fold.
        {"names ending at the equals sign",
         "[S]\r\nA=B=5\r\nAB \t=blanks before\r\nAB C=inner blank\r\nK\xe2\x84\xaa=kelvin after k\r\n",
         {
             {"S", "A=B", std::nullopt},
             {"S", "A", QStringLiteral("B=5")},
             {"S", "ab", QStringLiteral("blanks before")},
             {"S", "AB C", QStringLiteral("inner blank")},
             {"S", "AB  C", std::nullopt},
             {"S", "K", std::nullopt},
             {"S", "kk", QStringLiteral("kelvin after k")},
         }},
        // Keys asked for as their lines spell them, in another case, with
        // blanks or out of order: every ask folds alike.
        {"keys asked in any spelling",
         "[P]\r\nname=lower\r\nA \t=blank before equals\r\nAB=ab\r\nv=Caf\xe9\r\n"
         "u=\xc3\xa9t\xc3\xa9\r\nq=\"quoted\"\r\n[R]\r\nx=1\r\nX=2\r\n",
         {
             {"P", "name", QStringLiteral("lower")},
             {"P", "A", QStringLiteral("blank before equals")},
             {"P", "A", QStringLiteral("blank before equals")},
             {"P", "AB", QStringLiteral("ab")},
             {"P", "v", QStringLiteral("Caf\u00e9")},
             {"P", "u", QStringLiteral("\u00e9t\u00e9")},
             {"P", "q", QStringLiteral("quoted")},
             {"P", "A ", QStringLiteral("blank before equals")},
             {"P", "NAME", QStringLiteral("lower")},
             {"P", "nam", std::nullopt},
             {"R", "x", QStringLiteral("1")},
             {"R", "X", QStringLiteral("1")},
         }},
        // Sections asked for as their headers spell them or otherwise; a
        // name standing again still finds its first section.
        {"sections asked in any spelling",
         "[S1]\r\nk=1\r\n[s2]\r\nk=2\r\n[ S3 ]\r\nk=3\r\n[S 4]\r\nk=4\r\n[S1]\r\nk=5\r\n"
         "[\xc3\x84]\r\nk=6\r\n[S7]\r\nk=7\r\n",
         {
             {"S1", "k", QStringLiteral("1")},
             {"s2", "k", QStringLiteral("2")},
             {"S3", "k", QStringLiteral("3")},
             {"S 4", "k", QStringLiteral("4")},
             {"S1", "k", QStringLiteral("1")},
             {"\xc3\x84", "k", QStringLiteral("6")},
             {"S7", "k", QStringLiteral("7")},
             {"s1", "k", QStringLiteral("1")},
             {"S", "k", std::nullopt},
         }},
        // Long lines, names that differ only near their end or only in
        // case, and a last line with no line end: the first of a name
        // still wins and every value is whole.
        {"long lines and names",
         "[LONG]\r\nSUBCLASSES=1\r\nSUBCLASSEZ=2\r\nLONGER_THAN_SIXTEEN_BYTES  =  three  \r\n"
         "longer_than_sixteen_bytes=4\r\nVALUE=" + QByteArray(40, 'v') + "\r\n"
         "[SHORT]\nA=1\nABCDEFGH=2\nabcdefgh=3\nX=" + QByteArray(20, 'x') + "=\n"
         "[WIDE]\r\nWIN=" + QByteArray(20, 'x') + "\xe9\r\nUTF=\xc3\xa9" + QByteArray(20, 'y') + "\r\n"
         "NAME_PAST_SIXTEEN_\xc3\xa9=named\r\n"
         "[SIZES]\r\nNINE_BYTE=9\r\nSIXTEEN_BYTES_NM=16\r\nSEVENTEEN_BYTES_N=17\r\nSIXTEEN_BYTES_NMX=not 16\r\n"
         "[END]\r\nLAST=no line end\r\n[Z]\r\nK=v",
         {
             {"LONG", "SUBCLASSES", QStringLiteral("1")},
             {"LONG", "SUBCLASSEZ", QStringLiteral("2")},
             {"LONG", "LONGER_THAN_SIXTEEN_BYTES", QStringLiteral("three")},
             {"LONG", "LONGER_THAN_SIXTEEN_BYTES", QStringLiteral("three")},
             {"LONG", "VALUE", QString(40, u'v')},
             {"SHORT", "A", QStringLiteral("1")},
             {"SHORT", "ABCDEFGH", QStringLiteral("2")},
             {"SHORT", "abcdefgh", QStringLiteral("2")},
             {"SHORT", "X", QString(20, u'x') + u'='},
             {"WIDE", "WIN", QString(20, u'x') + QChar(0x00e9)},
             {"WIDE", "UTF", QChar(0x00e9) + QString(20, u'y')},
             {"WIDE", "name_past_sixteen_\xc3\x89", QStringLiteral("named")},
             {"SIZES", "NINE_BYTX", std::nullopt},
             {"SIZES", "NINE_BYTE", QStringLiteral("9")},
             {"SIZES", "SIXTEEN_BYTES_XY", std::nullopt},
             {"SIZES", "SIXTEEN_BYTES_NM", QStringLiteral("16")},
             {"SIZES", "SEVENTEEN_BYTES_N", QStringLiteral("17")},
             {"SIZES", "SIXTEEN_BYTES_N", std::nullopt},
             {"SIZES", "sixteen_bytes_nmx", QStringLiteral("not 16")},
             {"END", "LAST", QStringLiteral("no line end")},
             {"Z", "K", QStringLiteral("v")},
             {"Z", "K=", std::nullopt},
         }},
        // Long section names, in any case, asked for out of order; one
        // differs from the next only near its end.
        {"long section names",
         "[Long_Section_Name_X]\r\nk=1\r\n[EIGHT_CH]\r\nk=2\r\n[SIXTEEN_CHARS_AB]\r\nk=3\r\n"
         "[SECTION_NAME_ONE]\r\nk=4\r\n[SECTION_NAME_TWO]\r\nk=5\r\n[long_section_name_x]\r\nk=6\r\n",
         {
             {"SECTION_NAME_TWO", "k", QStringLiteral("5")},
             {"LONG_SECTION_NAME_X", "k", QStringLiteral("1")},
             {"eight_ch", "k", QStringLiteral("2")},
             {"SIXTEEN_CHARS_AB", "k", QStringLiteral("3")},
             {"SECTION_NAME_TWO", "k", QStringLiteral("5")},
             {"Long_Section_Name_X", "k", QStringLiteral("1")},
             {"SIXTEEN_CHARS_AC", "k", std::nullopt},
             {"EIGHT_CH", "k", QStringLiteral("2")},
             {"SIXTEEN_CHARS_AB", "k", QStringLiteral("3")},
             {"SECTION_NAME_ONE", "k", QStringLiteral("4")},
             {"long_section_name_x", "k", QStringLiteral("1")},
         }},
        // Sections read in the order they stand, one standing twice: the
        // first of a name still wins.
        {"sections in order",
         "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[a]\r\nk=3\r\n[C]\r\nk=4\r\n",
         {
             {"A", "k", QStringLiteral("1")},
             {"B", "k", QStringLiteral("2")},
             {"A", "k", QStringLiteral("1")},
             {"C", "k", QStringLiteral("4")},
             {"B", "k", QStringLiteral("2")},
         }},
    };
}

TEST_F(ProfileTest, PerKeyAndBatchReadTheSameFromTrickyFiles)
{
    for (const TrickyFile& file : trickyFiles()) {
        SCOPED_TRACE(file.name);
        writeBytes(file.bytes);
        CProfile batch;
        batch.SetProfileName(path());
        ASSERT_TRUE(batch.BeginBatch());
        for (const Lookup& lookup : file.lookups) {
            const QString section = QString::fromUtf8(lookup.section);
            const QString key = QString::fromUtf8(lookup.key);
            SCOPED_TRACE((section + QLatin1Char('/') + key).toStdString());
            QString perKeyValue = QStringLiteral("untouched");
            QString batchValue = QStringLiteral("untouched");
            const bool perKeyFound = profileOn(path()).ReadProfile(section, key, perKeyValue);
            const bool batchFound = batch.ReadProfile(section, key, batchValue);
            EXPECT_EQ(perKeyFound, lookup.value.has_value());
            EXPECT_EQ(perKeyValue, lookup.value.value_or(QStringLiteral("untouched")));
            EXPECT_EQ(batchFound, perKeyFound);
            EXPECT_EQ(batchValue, perKeyValue);
        }
        // Record readers find a section once and read its keys through it,
        // naming them in Latin-1 where they can: the same answers, also
        // for a section asked for in turns with others.
        CProfile::Section* open = nullptr;
        std::vector<std::unique_ptr<CProfile::Section>> sections;
        for (const Lookup& lookup : file.lookups) {
            const QString section = QString::fromUtf8(lookup.section);
            const QString key = QString::fromUtf8(lookup.key);
            SCOPED_TRACE(("section " + section + QLatin1Char('/') + key).toStdString());
            if (!open || open->Name() != section) {
                sections.push_back(std::make_unique<CProfile::Section>(batch, section));
                open = sections.back().get();
            }
            const QString expected = lookup.value.value_or(QStringLiteral("untouched"));
            QString value = QStringLiteral("untouched");
            EXPECT_EQ(open->Read(key, value), lookup.value.has_value());
            EXPECT_EQ(value, expected);
            if (isLatin1(key)) {
                const QByteArray name = key.toLatin1();
                value = QStringLiteral("untouched");
                EXPECT_EQ(open->Read(QLatin1StringView(name), value), lookup.value.has_value());
                EXPECT_EQ(value, expected);
            }
        }
    }
}

// A section found once answers as the profile does: after a write in the
// batch (which may move the key or make the section), outside a batch,
// and for a section the file lacks.
TEST_F(ProfileTest, SectionFoundOnceSeesWritesAndEveryMode)
{
    writeBytes("[S]\r\nA=1\r\nB=2\r\n");
    CProfile& file = profileOn(path());
    CProfile::Section outside(file, QStringLiteral("S"));
    QString value;
    ASSERT_TRUE(outside.Read(QLatin1StringView("B"), value));
    EXPECT_EQ(value, QStringLiteral("2"));

    ASSERT_TRUE(file.BeginBatch());
    CProfile::Section s(file, QStringLiteral("s"));
    CProfile::Section missing(file, QStringLiteral("T"));
    ASSERT_TRUE(s.Read(QLatin1StringView("A"), value));
    EXPECT_EQ(value, QStringLiteral("1"));
    EXPECT_FALSE(missing.Read(QLatin1StringView("A"), value));

    ASSERT_TRUE(file.WriteProfile(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("written")));
    ASSERT_TRUE(file.WriteProfile(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("new")));
    ASSERT_TRUE(s.Read(QLatin1StringView("B"), value));
    EXPECT_EQ(value, u"written");
    ASSERT_TRUE(missing.Read(QLatin1StringView("A"), value));
    EXPECT_EQ(value, QStringLiteral("new"));

    // A new batch on the file as it stands again.
    file.EndBatch();
    ASSERT_TRUE(file.BeginBatch());
    ASSERT_TRUE(s.Read(QLatin1StringView("B"), value));
    EXPECT_EQ(value, QStringLiteral("2"));
    EXPECT_FALSE(missing.Read(QLatin1StringView("A"), value));
}


// Equal values of a file read in a batch share their text: a reader that
// changes the value it got changes no other read of it.
TEST_F(ProfileTest, AValueChangedByItsReaderReadsAgainAsTheFileHoldsIt)
{
    writeBytes("[S]\r\nA=same\r\nB=same\r\n[T]\r\nC=same\r\n");
    CProfile& file = profileOn(path());
    ASSERT_TRUE(file.BeginBatch());
    CProfile::Section s(file, QStringLiteral("S"));
    QString changed;
    ASSERT_TRUE(s.Read("A", changed));
    changed[0] = u'x';
    changed += u'!';
    QString value;
    for (const auto& [section, key] : {std::pair{"S", "A"}, std::pair{"S", "B"}, std::pair{"T", "C"}}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(file.ReadProfile(QString::fromLatin1(section), key, value));
        EXPECT_EQ(value, u"same");
    }
    ASSERT_TRUE(s.Read("B", value));
    EXPECT_EQ(value, u"same");
}
TEST_F(ProfileTest, MissingFileReadsNothingAndCreatesNothing)
{
    CProfile& p = profileOn(path());
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(p.ReadProfile(QStringLiteral("Files"), QStringLiteral("ArmyListFile"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    ASSERT_TRUE(p.BeginBatch());
    EXPECT_FALSE(p.ReadProfile(QStringLiteral("Files"), QStringLiteral("ArmyListFile"), value));
    p.EndBatch();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Writes the same sequence of keys to a file that starts empty.
void writeSequence(CProfile& p)
{
    const char* writes[][3] = {
        {"TOP", "A", "1"}, {"LIST", "B", "2"}, {"TOP", "C", "3"},
        {"LIST", "D", "4"}, {"top", "a", "5"}, {"LIST_1", "E", ""},
    };
    for (const auto& w : writes) {
        EXPECT_TRUE(p.WriteProfile(QString::fromLatin1(w[0]), QString::fromLatin1(w[1]),
                                   QString::fromLatin1(w[2])));
    }
}

const QByteArray kSequenceText = "[TOP]\r\nA=5\r\nC=3\r\n[LIST]\r\nB=2\r\nD=4\r\n[LIST_1]\r\nE=\r\n";

TEST_F(ProfileTest, FileWrittenFromEmptyKeepsFirstWriteOrder)
{
    writeSequence(profileOn(path()));
    EXPECT_EQ(bytes(), kSequenceText);
}

TEST_F(ProfileTest, BatchWritesTheSameFileOnce)
{
    writeBytes("[OLD]\r\nstale=1\r\n");
    CProfile& p = profileOn(path());
    p.BeginBatch(CProfile::BatchStart::Empty);
    writeSequence(p);
    EXPECT_EQ(bytes(), QByteArray("[OLD]\r\nstale=1\r\n")); // nothing written yet
    ASSERT_TRUE(p.CommitBatch());
    EXPECT_FALSE(p.InBatch());
    EXPECT_EQ(bytes(), kSequenceText);
}

// The size a batch is told to expect only makes room: whether it is too
// small, exact or far too large, and whether the writes stream or fall
// back to the general form, the bytes are those of a batch told nothing.
TEST_F(ProfileTest, ExpectedSizeOfABatchChangesNoByte)
{
    const auto writePlain = [](CProfile& p) {
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("K1"), QStringLiteral("one")));
        QString value;
        EXPECT_TRUE(p.ReadProfile(QStringLiteral("s"), QStringLiteral("k1"), value));
        EXPECT_EQ(value, QStringLiteral("one"));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("K2"), QString(300, u'\u00e9')));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("T"), QStringLiteral("K1"), QStringLiteral("two")));
    };
    const std::vector<std::pair<const char*, std::function<void(CProfile&)>>> fills = {
        {"nothing", [](CProfile&) {}},
        {"streamed with a read between", writePlain},
        {"sections written again", writeSequence},
        {"many sections, one written twice",
         [](CProfile& p) {
             for (int i = 0; i < 2000; ++i)
                 EXPECT_TRUE(p.WriteProfile(QStringLiteral("S_%1").arg(i), QStringLiteral("K"), QString::number(i)));
             EXPECT_TRUE(p.WriteProfile(QStringLiteral("S_7"), QStringLiteral("L"), QStringLiteral("again")));
         }},
    };
    for (const auto& [name, fill] : fills) {
        SCOPED_TRACE(name);
        CProfile& p = profileOn(path());
        p.BeginBatch(CProfile::BatchStart::Empty);
        fill(p);
        ASSERT_TRUE(p.CommitBatch());
        const QByteArray told = bytes();
        for (const qsizetype expected : {qsizetype(1), qsizetype(16), told.size(), qsizetype(1) << 20}) {
            SCOPED_TRACE(expected);
            p.BeginBatch(CProfile::BatchStart::Empty, expected);
            fill(p);
            ASSERT_TRUE(p.CommitBatch());
            EXPECT_EQ(bytes(), told);
        }
    }
}

TEST_F(ProfileTest, WritesReplaceInPlaceAndAppendWhereTheyBelong)
{
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "per key");
        writeBytes("; head\r\n[S]\r\n  K1 = a\r\nk2=b\r\n\r\n[T]\r\nx=1\r\n");
        CProfile& p = profileOn(path());
        if (batch) {
            p.BeginBatch();
        }
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("s"), QStringLiteral("k1"), QStringLiteral("new")));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k3"), QStringLiteral("c")));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("U"), QStringLiteral("z"), QStringLiteral("9")));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k1"), QStringLiteral("newer")));
        if (batch) {
            ASSERT_TRUE(p.CommitBatch());
        }
        EXPECT_EQ(bytes(), QByteArray("; head\r\n[S]\r\nK1=newer\r\nk2=b\r\nk3=c\r\n\r\n"
                                      "[T]\r\nx=1\r\n[U]\r\nz=9\r\n"));
    }
}

// A settings file in UTF-8 with one line another tool wrote in Windows-1252:
// each line is decoded on its own, and a write changes only its own line.
TEST_F(ProfileTest, OneWindows1252LineAmongUtf8LinesReadsRightAndIsKeptByteForByte)
{
    const QByteArray lines[] = {
        "[Files]",
        "EquipmentFile=/data/d\xc3\xa9p\xc3\xb4t/army.i2q", // UTF-8
        "ArmyListFile=/data/caf\xe9 \x80/list.i2l",           // Windows-1252
        "ArmyRosterFile=/data/\xce\xa3/roster.i2r",           // UTF-8
        "[Other]",
        "Name=d\xc3\xa9",
    };
    const auto fileOf = [&lines](int replaced, const QByteArray& with) {
        QByteArray file;
        for (int i = 0; i < int(std::size(lines)); ++i)
            file += (i == replaced ? with : lines[i]) + "\r\n";
        return file;
    };
    const struct {
        const char* section;
        const char* key;
        QString value;
    } reads[] = {
        {"Files", "EquipmentFile", QStringLiteral("/data/d\u00e9p\u00f4t/army.i2q")},
        {"Files", "ArmyListFile", QStringLiteral("/data/caf\u00e9 \u20ac/list.i2l")},
        {"Files", "ArmyRosterFile", QStringLiteral("/data/\u03a3/roster.i2r")},
        {"Other", "Name", QStringLiteral("d\u00e9")},
    };
    const struct {
        const char* key;
        int line;
    } writes[] = {{"ArmyRosterFile", 3}, {"ArmyListFile", 2}};

    for (const bool batch : {false, true}) {
        for (const auto& w : writes) {
            SCOPED_TRACE(std::string(batch ? "batch, " : "per key, ") + w.key);
            writeBytes(fileOf(-1, {}));
            CProfile& p = profileOn(path());
            if (batch) {
                ASSERT_TRUE(p.BeginBatch());
            }
            for (const auto& r : reads) {
                QString value;
                ASSERT_TRUE(p.ReadProfile(QString::fromLatin1(r.section), QString::fromLatin1(r.key), value));
                EXPECT_EQ(value.toStdString(), r.value.toStdString()) << r.key;
            }
            ASSERT_TRUE(p.WriteProfile(QStringLiteral("Files"), QString::fromLatin1(w.key),
                                       QStringLiteral("/new/\u00e9")));
            if (batch) {
                ASSERT_TRUE(p.CommitBatch());
            }
            // The written line is UTF-8; every other line keeps its bytes.
            EXPECT_EQ(bytes(), fileOf(w.line, QByteArray(w.key) + "=/new/\xc3\xa9"));
        }
    }
}

TEST_F(ProfileTest, LineBreakInValueCannotInjectAKey)
{
    CProfile& p = profileOn(path());
    ASSERT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("Descr"),
                               QStringLiteral("line one\r\n[S]\nEvil=1\rend")));
    QString value;
    EXPECT_FALSE(p.ReadProfile(QStringLiteral("S"), QStringLiteral("Evil"), value));
    ASSERT_TRUE(p.ReadProfile(QStringLiteral("S"), QStringLiteral("Descr"), value));
    EXPECT_EQ(value, QStringLiteral("line one  [S] Evil=1 end"));
}

// What a read gives back of a written value, through the file; the profile
// answers the same without one (ValueAsRead), which the editors and
// writers rely on to know what a save would give back.
TEST_F(ProfileTest, ValuesReadBackAsTheReaderSeesThem)
{
    CProfile& p = profileOn(path());
    const QString withSurrogate = QString(253, u'a') + QStringLiteral("\U0001F600");
    const QString loneSurrogate = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
    const struct {
        QString written;
        std::optional<QString> read;
    } cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("  blanks  "), QStringLiteral("blanks")},
        {QStringLiteral("\ttab\v\f"), QStringLiteral("tab")},
        {QStringLiteral("\"quoted\""), QStringLiteral("quoted")},
        {QStringLiteral("'quoted'"), QStringLiteral("quoted")},
        {QStringLiteral(" \"''\" "), QStringLiteral("''")},
        {QStringLiteral("'mixed\""), QStringLiteral("'mixed\"")},
        {QStringLiteral("two\r\nlines\n"), QStringLiteral("two  lines")},
        {k300, k300.left(254)},
        {withSurrogate, withSurrogate.left(253)}, // no half character at the cut
        {loneSurrogate, QString::fromUtf8(loneSurrogate.toUtf8())},
        {QStringLiteral("\u00e9\u20ac"), QStringLiteral("\u00e9\u20ac")},
        {QStringLiteral(" '*not_found*'\n"), std::nullopt},
        {QStringLiteral("' *not_found*'"), QStringLiteral(" *not_found*")}, // blanks inside quotes stay
        {QStringLiteral("*NOT_FOUND*"), QStringLiteral("*NOT_FOUND*")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.left(20).toStdString());
        ASSERT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), c.written));
        QString value;
        const bool found = p.ReadProfile(QStringLiteral("S"), QStringLiteral("k"), value);
        EXPECT_EQ(found ? std::optional<QString>(value) : std::nullopt, c.read);
        EXPECT_EQ(ProfileData::ValueAsRead(c.written), c.read);
    }
    ASSERT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("\u00e9\u20ac")));
    EXPECT_TRUE(bytes().contains("k=\xc3\xa9\xe2\x82\xac\r\n")); // written as UTF-8
}

TEST_F(ProfileTest, UnwritableFileGivesFalseAndCreatesNothing)
{
    writeBytes("not a folder", QStringLiteral("plain"));
    const QString targets[] = {
        path(QStringLiteral("plain/settings.ini")),       // parent is a file
        path(QStringLiteral("no/such/folder/settings.ini")),
        dir.path(),                                       // a folder in the way
        QString(),
    };
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        CProfile& p = profileOn(target);
        EXPECT_FALSE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        p.BeginBatch(CProfile::BatchStart::Empty);
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        EXPECT_FALSE(p.CommitBatch());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("plain")});
}

TEST_F(ProfileTest, PerKeyModeSeesChangesMadeByOthers)
{
    CProfile& p = profileOn(path());
    ASSERT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("mine")));
    writeBytes("[S]\r\nk=theirs\r\n");
    QString value;
    ASSERT_TRUE(p.ReadProfile(QStringLiteral("S"), QStringLiteral("k"), value));
    EXPECT_EQ(value, QStringLiteral("theirs"));
    ASSERT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("j"), QStringLiteral("2")));
    EXPECT_EQ(bytes(), QByteArray("[S]\r\nk=theirs\r\nj=2\r\n"));
}

TEST_F(ProfileTest, UncommittedBatchWritesNothing)
{
    writeBytes("[S]\r\nk=old\r\n");
    CProfile& p = profileOn(path());
    p.BeginBatch();
    ASSERT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new")));
    QString value;
    ASSERT_TRUE(p.ReadProfile(QStringLiteral("S"), QStringLiteral("k"), value));
    EXPECT_EQ(value, QStringLiteral("new"));
    p.EndBatch();
    EXPECT_EQ(bytes(), QByteArray("[S]\r\nk=old\r\n"));
    ASSERT_TRUE(p.ReadProfile(QStringLiteral("S"), QStringLiteral("k"), value));
    EXPECT_EQ(value, QStringLiteral("old"));
    EXPECT_FALSE(p.CommitBatch()); // no batch open
}

TEST_F(ProfileTest, FolderAsFileReadsNothingAndIsNotOverwritten)
{
    CProfile& p = profileOn(dir.path());
    QString value;
    EXPECT_FALSE(p.ReadProfile(QStringLiteral("S"), QStringLiteral("k"), value));
    EXPECT_FALSE(p.BeginBatch());
    p.EndBatch();
}

// A section of a hundred keys answers exactly as a short one: names
// without regard to case (Unicode folding), first of a name wins, replaced
// in place, appended after the last non-blank line; and both modes write
// the same bytes.
TEST_F(ProfileTest, LongSectionMatchesKeysLikeAShortOne)
{
    QByteArray text = "[Big]\r\n";
    for (int i = 0; i < 100; ++i)
        text += "Key" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\r\n";
    text += "KEY7=second of its name\r\n\xce\xa3=sigma\r\n\r\n[Next]\r\nKey7=other section\r\n";

    const struct {
        const char* section;
        const char* key;
        std::optional<QString> value;
    } lookups[] = {
        {"big", "key7", QStringLiteral("v7")},
        {" BIG ", " KEY99 ", QStringLiteral("v99")},
        {"Big", "\xcf\x82", QStringLiteral("sigma")},
        {"Next", "key7", QStringLiteral("other section")},
        {"Big", "Key100", std::nullopt},
    };
    writeBytes(text);
    CProfile batch;
    batch.SetProfileName(path());
    ASSERT_TRUE(batch.BeginBatch());
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.key);
        QString perKeyValue;
        QString batchValue;
        EXPECT_EQ(profileOn(path()).ReadProfile(QString::fromUtf8(lookup.section),
                                                QString::fromUtf8(lookup.key), perKeyValue),
                  lookup.value.has_value());
        EXPECT_EQ(batch.ReadProfile(QString::fromUtf8(lookup.section), QString::fromUtf8(lookup.key),
                                    batchValue),
                  lookup.value.has_value());
        EXPECT_EQ(perKeyValue, lookup.value.value_or(QString()));
        EXPECT_EQ(batchValue, perKeyValue);
    }
    batch.EndBatch();

    QByteArray written[2];
    for (const bool inBatch : {false, true}) {
        SCOPED_TRACE(inBatch ? "batch" : "per key");
        writeBytes(text);
        CProfile& p = profileOn(path());
        if (inBatch) {
            p.BeginBatch();
        }
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("BIG"), QStringLiteral("KEY7"), QStringLiteral("new")));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("big"), QStringLiteral("Extra"), QStringLiteral("1")));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("Big"), QStringLiteral("EXTRA"), QStringLiteral("2")));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("Big"), QStringLiteral("\u03c3"), QStringLiteral("s")));
        if (inBatch) {
            ASSERT_TRUE(p.CommitBatch());
        }
        written[inBatch] = bytes();
    }
    EXPECT_EQ(written[1], written[0]);
    QByteArray expected = text;
    expected.replace("Key7=v7\r\n", "Key7=new\r\n");
    expected.replace("\xce\xa3=sigma\r\n\r\n", "\xce\xa3=s\r\nExtra=2\r\n\r\n");
    EXPECT_EQ(written[1], expected);
}

// A new key goes after the last non-blank line of its section, even when
// the section holds nothing else or only blank lines.
TEST_F(ProfileTest, NewKeyGoesBeforeTrailingBlankLines)
{
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"empty section at the end", "[S]\r\n", "[S]\r\nk=v\r\n"},
        {"only blank lines", "[S]\r\n\r\n  \r\n[T]\r\n", "[S]\r\nk=v\r\n\r\n  \r\n[T]\r\n"},
        {"comment then blanks", "[S]\r\n;c\r\n\r\n[T]\r\n", "[S]\r\n;c\r\nk=v\r\n\r\n[T]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.before);
        CProfile& p = profileOn(path());
        p.BeginBatch();
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("x")));
        EXPECT_TRUE(p.WriteProfile(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
        ASSERT_TRUE(p.CommitBatch());
        EXPECT_EQ(bytes(), c.after);
    }
}

// A document built in memory from thousands of writes, short and long,
// keeps every value (the written text outlives any growth of the store).
TEST_F(ProfileTest, LargeBatchKeepsEveryWrittenValue)
{
    const auto valueOf = [](int i) {
        return i % 500 == 0 ? QString(5000 + i, QLatin1Char('a' + i % 26))
                            : QStringLiteral("value %1").arg(i);
    };
    CProfile& p = profileOn(path());
    p.BeginBatch(CProfile::BatchStart::Empty);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(p.WriteProfile(QStringLiteral("LIST_%1").arg(i / 3), QStringLiteral("K%1").arg(i % 3),
                                   valueOf(i)));
    }
    const auto expectAll = [&](CProfile& profile) {
        for (int i = 0; i < 3000; ++i) {
            QString value;
            ASSERT_TRUE(profile.ReadProfile(QStringLiteral("list_%1").arg(i / 3),
                                            QStringLiteral("k%1").arg(i % 3), value));
            ASSERT_EQ(value, valueOf(i).left(ProfileData::MaxValueLength)) << i;
        }
    };
    expectAll(p);
    ASSERT_TRUE(p.CommitBatch());
    EXPECT_TRUE(bytes().startsWith("[LIST_0]\r\nK0=" + QByteArray(5000, 'a') + "\r\nK1=value 1\r\n"));
    ASSERT_TRUE(p.BeginBatch());
    expectAll(p);
}

// Names the file cannot hold as they are given. One write at a time through
// the file decides what becomes of them, and a batch must answer and write
// exactly the same.
struct OddName {
    const char* name;
    QByteArray before;
    std::vector<std::array<QString, 3>> writes; // section, key, value
    std::vector<Lookup> lookups;
    QByteArray after;
};

std::vector<OddName> oddNames()
{
    return {
        {"key holding an equals sign", "",
         {{"S", "a=b", "1"}, {"S", "a=b", "2"}},
         {{"S", "a=b", std::nullopt}, {"S", "a", QStringLiteral("b=1")}},
         "[S]\r\na=b=1\r\na=b=2\r\n"},
        {"key opening with a semicolon", "[S]\r\nk=0\r\n",
         {{"S", ";k", "1"}, {"S", " ;k", "2"}, {"S", "k", "3"}},
         {{"S", ";k", std::nullopt}, {"S", "k", QStringLiteral("3")}},
         "[S]\r\nk=3\r\n;k=1\r\n;k=2\r\n"},
        {"key reading as a section", "[S]\r\na=1\r\n",
         {{"S", "[x]", "1"}, {"S", "b", "2"}, {"x", "c", "3"}},
         {{"S", "[x]", std::nullopt}, {"S", "b", QStringLiteral("2")}, {"X", "c", QStringLiteral("3")},
          {"x", "b", std::nullopt}},
         "[S]\r\na=1\r\nb=2\r\n[x]=1\r\nc=3\r\n"},
        {"value closing the bracket a key opened", "[S]\r\n[a=0\r\n",
         {{"S", "[a", "1]"}, {"S", "k", "v"}},
         {{"S", "[a", std::nullopt}, {"S", "k", QStringLiteral("v")}, {"a=1", "k", std::nullopt}},
         "[S]\r\nk=v\r\n[a=1]\r\n"},
        {"line break in names", "",
         {{"S\n", "k\r", "1"}, {"S\n", "k\r", "2"}},
         {{"S\n", "k\r", QStringLiteral("2")}, {"S", "k", QStringLiteral("2")}},
         "[S ]\r\nk=2\r\n"},
        {"lone surrogate", "",
         {{"S", QString(QChar(0xD800)), QString(QChar(0xDC00)) + u'x'}},
         {{"S", "?", QStringLiteral("?x")}},
         "[S]\r\n?=?x\r\n"},
        // A document is written from empty straight into its bytes; a write
        // into an earlier section or of a key written before carries on from
        // those bytes as any other write.
        {"earlier sections and repeated keys", "",
         {{"S", "A", "1"}, {"T", "B", "2"}, {"S", "C", "3"}, {"T", "B", "4"}, {"U", "K", "a\r\nb"},
          {"s", "D", "5"}, {"U", "K", "6"}},
         {{"S", "C", QStringLiteral("3")}, {"T", "B", QStringLiteral("4")}, {"s", "d", QStringLiteral("5")},
          {"U", "K", QStringLiteral("6")}},
         "[S]\r\nA=1\r\nC=3\r\nD=5\r\n[T]\r\nB=4\r\n[U]\r\nK=6\r\n"},
        {"names and values the stream does not take as they are", "",
         {{"S", "K", "x\r\ny"}, {"S", "L", QStringLiteral("\u00e9\n\u20ac")}, {" S", "M", "1"}, {"T", "k", "2"},
          {"T x", "A", "3"}},
         {{"S", "M", QStringLiteral("1")}, {"S", "L", QStringLiteral("\u00e9 \u20ac")}, {"t", "K", QStringLiteral("2")}},
         "[S]\r\nK=x  y\r\nL=\xc3\xa9 \xe2\x82\xac\r\nM=1\r\n[T]\r\nk=2\r\n[T x]\r\nA=3\r\n"},
        // A key the section holds, or a name that is not plain, and all
        // keys after it, carry on in the general form.
        {"a section's keys repeating a name", "",
         {{"S", "A", "1"}, {"S", "B", "2"}, {"S", "A", "3"}, {"S", "C", "4"}, {"T", "AXB", "5"}, {"T", "AYB", "6"},
          {"T", "AXB", "7"}, {"T", "AB", "8"}},
         {{"S", "A", QStringLiteral("3")}, {"S", "C", QStringLiteral("4")}, {"T", "axb", QStringLiteral("7")},
          {"T", "AYB", QStringLiteral("6")}},
         "[S]\r\nA=3\r\nB=2\r\nC=4\r\n[T]\r\nAXB=7\r\nAYB=6\r\nAB=8\r\n"},
        {"a section's keys in a form the stream does not take", "",
         {{"S", "K", "1"}, {"S", "k", "2"}, {"S", "L", "3"}, {"T", "", "4"}, {"T", "M", "5"}, {"U", "N ", "6"},
          {"U", "O", "x\ry"}, {"u", "P", QStringLiteral("\u00e9")}, {"V", QStringLiteral("\u00e9"), "8"}, {"V", "Q", "9"},
          {"W", "R", "10"}, {"W", "=", "11"}, {"W", ";S", "12"}, {"W", "[T", "13"}, {"W", "U", "14"}},
         {{"S", "K", QStringLiteral("2")}, {"T", "M", QStringLiteral("5")}, {"U", "N", QStringLiteral("6")},
          {"U", "P", QStringLiteral("\u00e9")}, {"V", "Q", QStringLiteral("9")}, {"W", "U", QStringLiteral("14")}},
         "[S]\r\nK=2\r\nL=3\r\n[T]\r\n=4\r\nM=5\r\n[U]\r\nN=6\r\nO=x y\r\nP=\xc3\xa9\r\n[V]\r\n\xc3\xa9=8\r\n"
         "Q=9\r\n[W]\r\nR=10\r\n==11\r\n;S=12\r\n[T=13\r\nU=14\r\n"},
        // The reader drops one leading byte-order mark; text that starts
        // with one more keeps it.
        {"byte-order mark opening the text", "\xef\xbb\xbf\xef\xbb\xbf[S]\r\nk=1\r\n",
         {{"S", "k", "2"}, {"S", "k", "3"}},
         {{"S", "k", QStringLiteral("3")}},
         "\xef\xbb\xbf\xef\xbb\xbf[S]\r\nk=1\r\n[S]\r\nk=3\r\n"},
    };
}

TEST_F(ProfileTest, BatchAnswersAndWritesAsOneWriteAtATimeForNamesTheFileCannotHold)
{
    for (const OddName& c : oddNames()) {
        SCOPED_TRACE(c.name);
        // Writers give key names, and numbers, as Latin-1 text.
        enum class Mode { PerKey, Batch, BatchLatin1 };
        for (const Mode mode : {Mode::PerKey, Mode::Batch, Mode::BatchLatin1}) {
            const bool batch = mode != Mode::PerKey;
            SCOPED_TRACE(mode == Mode::PerKey    ? "per key"
                         : mode == Mode::Batch ? "batch"
                                               : "batch, Latin-1");
            writeBytes(c.before);
            CProfile& p = profileOn(path());
            if (batch) {
                ASSERT_TRUE(p.BeginBatch());
            }
            for (const auto& [section, key, value] : c.writes) {
                if (mode == Mode::BatchLatin1 && isLatin1(key) && isLatin1(value)) {
                    const QByteArray latin1Key = key.toLatin1();
                    const QByteArray latin1Value = value.toLatin1();
                    ASSERT_TRUE(p.WriteProfile(section, QLatin1StringView(latin1Key), QLatin1StringView(latin1Value)));
                } else {
                    ASSERT_TRUE(p.WriteProfile(section, key, value));
                }
            }
            for (const Lookup& lookup : c.lookups) {
                SCOPED_TRACE(lookup.key);
                const QString section = QString::fromUtf8(lookup.section);
                const QString key = QString::fromUtf8(lookup.key);
                QString value;
                EXPECT_EQ(p.ReadProfile(section, key, value), lookup.value.has_value());
                EXPECT_EQ(value, lookup.value.value_or(QString()));
            }
            if (batch) {
                ASSERT_TRUE(p.CommitBatch());
            }
            EXPECT_EQ(bytes(), c.after);
        }
    }
}

// A name the file cannot hold as given: a lone surrogate has no UTF-8 form
// (the encoder writes "?"), a line break would end its line (it becomes a
// blank). Each is written twice, with another key after it, into a file
// that holds a key of its own; held: the names as the file holds them.
struct NameAsWritten {
    const char* name;
    QString section;
    QString key;
    QString heldSection;
    QString heldKey;
    QByteArray after; // the whole file
};

const QByteArray kHeldStart = "[T]\r\nx=0\r\n?=old\r\n";

std::vector<NameAsWritten> namesAsWritten()
{
    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));
    const QString pair = QStringLiteral("\U00010000");
    return {
        {"plain name", "S", "K", "s", "k", kHeldStart + "[S]\r\nK=2\r\nB=3\r\n"},
        {"lone low surrogate key", "S", low, "S", "?", kHeldStart + "[S]\r\n?=2\r\nB=3\r\n"},
        {"lone high surrogate key", "S", high, "S", "?", kHeldStart + "[S]\r\n?=2\r\nB=3\r\n"},
        {"lone surrogate key replacing the line the file holds", "t", low, "T", "?",
         "[T]\r\nx=0\r\n?=2\r\nB=3\r\n"},
        {"lone surrogates between letters", "S", u'a' + high + u'b' + low, "s", "A?B?",
         kHeldStart + "[S]\r\na?b?=2\r\nB=3\r\n"},
        // Folding a letter before a lone surrogate rewrites the rest of the
        // name: the Cherokee small letters fold to capitals.
        {"lone surrogate after a letter that folds", "Q" + low,
         QStringLiteral("\uABAB") + high + QStringLiteral("\u00c9"), "q?", QStringLiteral("\u13DB?\u00e9"),
         kHeldStart + "[Q?]\r\n\xea\xae\xab?\xc3\x89=2\r\nB=3\r\n"},
        {"low then high surrogate", "S", low + high, "S", "??", kHeldStart + "[S]\r\n?" "?=2\r\nB=3\r\n"},
        {"high surrogate before a pair", "S", high + pair, "S", u'?' + pair,
         kHeldStart + "[S]\r\n?\xf0\x90\x80\x80=2\r\nB=3\r\n"},
        {"blanks around a lone surrogate", " S ", u'\t' + low + u' ', "S", "?", kHeldStart + "[S]\r\n?=2\r\nB=3\r\n"},
        {"lone high surrogate section", high, "K", "?", "k", kHeldStart + "[?]\r\nK=2\r\nB=3\r\n"},
        {"section and key apart by lone surrogates", u's' + low, u'k' + high, "S?", "K?",
         kHeldStart + "[s?]\r\nk?=2\r\nB=3\r\n"},
        {"line breaks ending the names", "S\n", "k\r", "S", "k", kHeldStart + "[S ]\r\nk=2\r\nB=3\r\n"},
        {"line breaks inside the names", "a\r\nb", "c\nd", "A  B", "C D", kHeldStart + "[a  b]\r\nc d=2\r\nB=3\r\n"},
        {"names of line breaks alone", "\n", "\r\n", "", "", kHeldStart + "[ ]\r\n=2\r\nB=3\r\n"},
        {"name beyond the basic plane", "S", pair, "S", pair, kHeldStart + "[S]\r\n\xf0\x90\x80\x80=2\r\nB=3\r\n"},
    };
}

// Every form looks a name up as its write puts it in the file: a write
// reads back under the name given and under the name the file holds, a
// second write replaces the first line, and a section so named stays one
// section; the file written then reads the same from its bytes.
TEST_F(ProfileTest, EveryFormLooksANameUpAsItsWritePutsItInTheFile)
{
    enum class Form { PerKey, BatchFromFile, BatchFromEmpty, LinesFromText };
    for (const NameAsWritten& c : namesAsWritten()) {
        SCOPED_TRACE(c.name);
        for (const Form form : {Form::PerKey, Form::BatchFromFile, Form::BatchFromEmpty, Form::LinesFromText}) {
            SCOPED_TRACE(form == Form::PerKey          ? "per key"
                         : form == Form::BatchFromFile ? "batch from the file"
                         : form == Form::BatchFromEmpty ? "batch from empty"
                                                        : "lines from text");
            writeBytes(form == Form::BatchFromEmpty ? QByteArray() : kHeldStart);
            CProfile& p = profileOn(path());
            ProfileData lines;
            const auto write = [&](const QString& section, const QString& key, const QString& value) {
                if (form == Form::LinesFromText)
                    lines.write(section, key, value);
                else
                    EXPECT_TRUE(p.WriteProfile(section, key, value));
            };
            const auto read = [&](const QString& section, const QString& key) -> std::optional<QString> {
                QString value;
                const bool found =
                    form == Form::LinesFromText ? lines.read(section, key, value) : p.ReadProfile(section, key, value);
                return found ? std::optional(value) : std::nullopt;
            };
            switch (form) {
            case Form::PerKey: break;
            case Form::BatchFromFile: ASSERT_TRUE(p.BeginBatch()); break;
            case Form::BatchFromEmpty:
                // Streamed: plain names.
                ASSERT_TRUE(p.BeginBatch(CProfile::BatchStart::Empty));
                write(QStringLiteral("T"), QStringLiteral("x"), QStringLiteral("0"));
                write(QStringLiteral("T"), QStringLiteral("?"), QStringLiteral("old"));
                break;
            case Form::LinesFromText: lines.setText(QString::fromLatin1(kHeldStart)); break;
            }

            write(c.section, c.key, QStringLiteral("1"));
            EXPECT_EQ(read(c.section, c.key), QStringLiteral("1"));
            write(c.section, c.key, QStringLiteral("2"));
            write(c.section, QStringLiteral("B"), QStringLiteral("3"));
            const std::array<std::array<QString, 3>, 4> lookups = {{
                {c.section, c.key, QStringLiteral("2")},
                {c.heldSection, c.heldKey, QStringLiteral("2")},
                {c.section, QStringLiteral("B"), QStringLiteral("3")},
                {c.heldSection, QStringLiteral("b"), QStringLiteral("3")},
            }};
            for (const auto& [section, key, value] : lookups)
                EXPECT_EQ(read(section, key), value) << key.toStdString();

            QByteArray written;
            if (form == Form::LinesFromText) {
                written = lines.bytes();
                writeBytes(written);
            } else {
                if (p.InBatch()) {
                    ASSERT_TRUE(p.CommitBatch());
                }
                written = bytes();
            }
            EXPECT_EQ(written, c.after);
            // Read from the bytes, a section found once, the keys in
            // Latin-1 where they can be, as the record readers ask.
            ASSERT_TRUE(p.BeginBatch());
            for (const auto& [section, key, value] : lookups) {
                CProfile::Section found(p, section);
                QString read;
                EXPECT_TRUE(found.Read(key, read)) << key.toStdString();
                EXPECT_EQ(read, value);
                if (isLatin1(key)) {
                    const QByteArray latin1 = key.toLatin1();
                    read.clear();
                    EXPECT_TRUE(found.Read(QLatin1StringView(latin1), read)) << key.toStdString();
                    EXPECT_EQ(read, value);
                }
            }
            p.EndBatch();
        }
    }
}

// A list's entries stand in sections named by the list's section and the
// entry's number; a record's keys go in order, a key written again in its
// place.
TEST_F(ProfileTest, EntrySectionsTakeTheirRecordsKeysInOrder)
{
    for (const auto& [index, name] : {std::pair{qint64(1), "L_1"}, std::pair{qint64(10), "L_10"},
                                      std::pair{qint64(123456789012), "L_123456789012"}})
        EXPECT_EQ(MRecordIO::EntrySection(QStringLiteral("L"), index), QLatin1StringView(name));
    CProfile& p = profileOn(path());
    ASSERT_TRUE(p.BeginBatch(CProfile::BatchStart::Empty));
    const QString one = QStringLiteral("1");
    const QString two = QStringLiteral("2");
    EXPECT_TRUE(MRecordIO::WriteKeys(p, MRecordIO::EntrySection(QStringLiteral("L"), 1), {{"A", one}}));
    EXPECT_TRUE(MRecordIO::WriteKeys(p, MRecordIO::EntrySection(QStringLiteral("L"), 2),
                                     {{"A", two}, {"B", MRecordIO::NumberText(1)}, {"A", one}}));
    EXPECT_TRUE(MRecordIO::WriteKeys(p, MRecordIO::EntrySection(QStringLiteral("L"), 2), {{"C", two}}));
    ASSERT_TRUE(p.CommitBatch());
    EXPECT_EQ(bytes(), QByteArray("[L_1]\r\nA=1\r\n[L_2]\r\nA=1\r\nB=1\r\nC=2\r\n"));
}

} // namespace
