/*
 * Builds HTML reports of rosters, army lists, units, squads, weapons and accessories, one line of
 * text at a time. Each open document is a path, a file writer and lines held in memory, kept in
 * m_documents under a number from 1 up. CloseRoster writes those lines to the file and keeps a
 * split copy for TakeWrittenLines. A Show method given a number below 1 opens, closes and shows a
 * document of its own through OwnDocument; with a larger number it adds to that open document.
 * Units without full info show their master from m_armyList, or a marked copy, and squads being
 * written are stacked in m_openSquads so that none nests inside itself.
 */
#include "army/CReportWriter.h"

#include "army/MReportHtml.h"

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "MFileFormat.h"
#include "platform/MessageService.h"
#include "platform/SeqTextWriter.h"

#include <algorithm>
#include <exception>
#include <vector>

using namespace MReportHtml;

namespace {

const QString NotFound = QStringLiteral("DATA NOT FOUND");
const QString LineEnd = QStringLiteral("\r\n");
// About how much of a document goes to the file at a time.
constexpr qsizetype kPieceChars = 1 << 16;

// The object a row shows: the given one, its master, or a marked copy that
// the row keeps alive.
template <class T>
struct Shown {
    // Always points at what the row shows. When that is a master or a marked copy, keep owns it;
    // when it is the caller's own object, keep is null and the caller must keep it alive.
    const T* object;
    std::shared_ptr<const T> keep;
};

// Null without an army list, without its unit list, or when no entry has this name.
std::shared_ptr<CGenUnit> MasterEntry(const CArmyList* armyList, const QString& name)
{
    if (!armyList || !armyList->ArmyUnits() || !armyList->ArmyUnits()->Exists(name))
        return nullptr;
    return armyList->ArmyUnits()->Item(name);
}

// A master of the same kind as the reference, or null when there is none
// (also when the name now belongs to an entry of the other kind).
std::shared_ptr<CUnit> MasterOf(const CArmyList* armyList, const CUnit& unit)
{
    const auto entry = MasterEntry(armyList, unit.Name());
    return entry ? entry->HeldUnit() : nullptr;
}

std::shared_ptr<CMultUnit> MasterOf(const CArmyList* armyList, const CMultUnit& squad)
{
    const auto entry = MasterEntry(armyList, squad.Name());
    return entry ? entry->HeldMultUnit() : nullptr;
}

// A reference whose master is not found. The reference itself must stay
// untouched: a copy is marked.
template <class T>
Shown<T> MarkedNotFound(const T& given)
{
    // The copy's name gets the mark appended: "Scout" becomes "Scout DATA NOT FOUND", and its
    // description is replaced by the mark.
    const std::shared_ptr<T> copy = given.Clone();
    copy->SetDescr(NotFound);
    copy->SetName(copy->Name() + QLatin1Char(' ') + NotFound);
    // The raw pointer and the owning pointer travel together, so the copy lives as long as the
    // returned Shown.
    return {copy.get(), copy};
}

template <class T>
Shown<T> Resolve(const CArmyList* armyList, const T& given)
{
    // Without an army list, or for an object that carries its own full info, the given object is
    // shown as it is and nothing is copied.
    if (!armyList || given.FullInfo())
        return {&given, nullptr};
    // keep holds the master, so the row stays valid while the write goes on.
    if (const auto master = MasterOf(armyList, given))
        return {master.get(), master};
    return MarkedNotFound(given);
}

// Counts a squad among those whose blocks are being written while it lives.
class OpenSquad {
public:
    // Pushes on construction and pops on destruction, so an exception thrown while members are
    // written still unstacks the squad. Copying is deleted because a copy would pop twice.
    // Instances must end in the reverse order of their creation.
    OpenSquad(std::vector<const CMultUnit*>& open, const CMultUnit* squad) : m_open(open)
    {
        m_open.push_back(squad);
    }
    ~OpenSquad() { m_open.pop_back(); }
    OpenSquad(const OpenSquad&) = delete;
    OpenSquad& operator=(const OpenSquad&) = delete;

private:
    std::vector<const CMultUnit*>& m_open;
};

QString Number(double value)
{
    return MFileFormat::NumToStr(value);
}

QString Number(int value)
{
    return MFileFormat::NumToStr(value);
}

// Only quantities above 1 add a suffix: 3 gives " x 3", while 1 or 0 give none.
QString QuantitySuffix(int16_t quantity)
{
    return quantity > 1 ? QStringLiteral(" x ") + QString::number(quantity) : QString();
}

QString EquipmentText(const CUnit& unit)
{
    const QString separator = QStringLiteral(", ");
    QString text;
    // Class and subclass go first, except for infantry and squads. With subclass "Light" and class
    // "Tank" the text starts "Light Tank, ".
    if (unit.UnitType() != CUnit::Infantry && unit.UnitType() != CMultUnit::SquadUnitType) {
        if (!unit.UnitSubclass().isEmpty())
            text += unit.UnitSubclass() + QLatin1Char(' ');
        text += unit.UnitClass() + separator;
    }
    // Each crew category with a count above 0 adds its label and count.
    for (int category = 0; category < CUnit::CrewCount; ++category) {
        if (unit.Crew(category) > 0)
            text += CrewLabel(category) + Number(unit.Crew(category)) + separator;
    }
    if (const auto items = unit.EqList()) {
        for (const auto& item : *items)
            text += item->Name() + separator;
    }
    // Drops the trailing separator: "A, B, " becomes "A, B". Text with no parts stays empty.
    if (!text.isEmpty())
        text.chop(separator.size());
    return text;
}

QString Paragraph(const QString& text)
{
    return FormatHtml(HtmlEscape(text), 0, QStringLiteral("p"));
}

} // namespace

CReportWriter::CReportWriter(const QString& temporaryPath) : m_temporaryPath(temporaryPath) {}

CReportWriter::~CReportWriter() = default;

// ---- Documents ------------------------------------------------------------

int16_t CReportWriter::NewRoster(const QString& fileName)
{
    // Takes the lowest free number from 1 up. With 1 and 2 open the result is 3; with only 2 open
    // it is 1. Numbers below 1 never name a document, which WithDocument and OwnDocument depend
    // on.
    int16_t file = 1;
    while (m_documents.count(file))
        ++file;
    // Lines kept from an earlier close are dropped as soon as a new document starts, since the new
    // one may write to the same path.
    m_writtenLines.reset();
    OpenDocument document{fileName.isEmpty() ? m_temporaryPath : fileName, std::make_unique<vb::SeqTextWriter>(), {}};
    try {
        // If open fails, the document is never stored, so its number stays free and Abandon finds
        // nothing.
        document.file->open(document.path);
    } catch (const vb::VbError& error) {
        throw WriteFailure(error);
    }
    // The header is the first line. CloseRoster adds the footer.
    document.lines.append(HtmlHeader(m_skin));
    m_documents.emplace(file, std::move(document));
    return file;
}

CReportWriter::OpenDocument& CReportWriter::Document(int16_t file)
{
    const auto it = m_documents.find(file);
    // An unknown number throws VbError, not WriteFailure, so OwnDocument abandons its document and
    // rethrows.
    if (it == m_documents.end())
        throw vb::VbError(vb::ErrBadFileName);
    return it->second;
}

void CReportWriter::WriteLine(int16_t file, const QString& text)
{
    Document(file).lines.append(text);
}

void CReportWriter::CloseRoster(int16_t file)
{
    // The number is free again whatever happens to the file.
    OpenDocument closing = std::move(Document(file));
    // The document is moved out before the map entry is erased. The local copy keeps the writer
    // and the lines alive for the writes below.
    m_documents.erase(file);
    QStringList& lines = closing.lines;
    lines.append(HtmlFooter());
    try {
        // Written in pieces of many lines, each piece's last CR LF coming
        // with its write.
        QString piece;
        // Leaves room for a full piece plus the line that takes it past kPieceChars.
        piece.reserve(2 * kPieceChars);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            piece += lines[i];
            // With short lines "a", "b" and "c", the piece grows to "a\r\nb\r\nc" and is written
            // once, at the last line. A line that brings the piece to kPieceChars characters or
            // more ends the piece there, without its CR LF.
            if (piece.size() < kPieceChars && i + 1 < lines.size()) {
                piece += LineEnd;
                continue;
            }
            closing.file->writeLine(piece);
            // resize(0) empties the piece but keeps its reserved room for the next one.
            piece.resize(0);
        }
        // A close failure also becomes WriteFailure. The number is already free, so a later
        // Abandon ignores it.
        closing.file->close();
    } catch (const vb::VbError& error) {
        throw WriteFailure(error);
    }
    // The file's lines: a text given may hold line ends of its own (the
    // header and footer do), and the file ends in a line end.
    QStringList fileLines;
    fileLines.reserve(lines.size() + 4);
    for (const QString& line : std::as_const(lines)) {
        // Only texts holding CR split at CR LF: a header "a\r\nb" gives the two lines "a" and "b".
        if (line.contains(QLatin1Char('\r')))
            fileLines.append(line.split(LineEnd));
        else
            fileLines.append(line);
    }
    // The file's final line end leaves an empty last line, as splitting the whole file would.
    fileLines.append(QString());
    m_writtenPath = closing.path;
    // Lines are kept only after the whole file has been written and closed. A failure earlier
    // leaves none, because NewRoster reset them.
    m_writtenLines = std::move(fileLines);
}

std::optional<QStringList> CReportWriter::TakeWrittenLines(const QString& path)
{
    std::optional<QStringList> lines;
    // Lines can be taken once: the swap empties m_writtenLines. The path must equal the one
    // written, and an empty path means the temporary one.
    if (m_writtenLines && m_writtenPath == (path.isEmpty() ? m_temporaryPath : path))
        lines.swap(m_writtenLines);
    return lines;
}

void CReportWriter::ShowRosterFile(const QString& fileName)
{
    // Without a show callback this does nothing.
    if (m_showFile)
        m_showFile(fileName);
}

bool CReportWriter::IsOpen(int16_t file) const
{
    return m_documents.count(file) != 0;
}

void CReportWriter::Abandon(int16_t file)
{
    const auto it = m_documents.find(file);
    // An unknown number, such as 0 or one already closed, is ignored. Abandon can therefore follow
    // any failure.
    if (it == m_documents.end())
        return;
    const OpenDocument closing = std::move(it->second);
    m_documents.erase(it);
    try {
        closing.file->close();
    } catch (const vb::VbError&) {
        // Already failing: the first error is the one reported.
    }
}

template <class Body>
void CReportWriter::OwnDocument(Body&& body)
{
    // Stays 0 when NewRoster throws. No document has that number, so Abandon then does nothing.
    int16_t file = 0;
    try {
        file = NewRoster();
        body(file);
        CloseRoster(file);
    } catch (const WriteFailure&) {
        // A write failure is reported here and not rethrown. A blank display replaces the report,
        // and ShowRosterFile is skipped.
        Abandon(file);
        vb::msgBox(QStringLiteral("Error while writing the report."), vb::MsgIcon::Exclamation);
        if (m_showBlank)
            m_showBlank();
        return;
    } catch (...) {
        // No half-written document stays open behind the caller's back.
        Abandon(file);
        throw;
    }
    // A report is shown only after its file closed without error.
    ShowRosterFile();
}

template <class Body>
void CReportWriter::WithDocument(int16_t p_file, Body&& body)
{
    // A caller's number of 1 or more is used as given, and the body writes into that open
    // document.
    if (p_file < 1)
        OwnDocument(std::forward<Body>(body));
    else
        body(p_file);
}

// ---- Writers ----------------------------------------------------------------

void CReportWriter::ShowArmyRoster(const CArmyRoster& roster)
{
    OwnDocument([&](int16_t file) {
        const QString picture = roster.PictureFile();
        // The picture template is used only when there is a picture file. Every text value is
        // escaped before it fills its placeholder.
        const QString head = FillTemplate(picture.isEmpty() ? RosterHead : RosterHeadPicture,
                                          {{QStringLiteral("*PICTURE"), HtmlEscape(picture)},
                                           {QStringLiteral("*NAME"), HtmlEscape(roster.Name())},
                                           {QStringLiteral("*DESCR"), HtmlEscape(roster.Descr())},
                                           {QStringLiteral("*PTS"), Number(roster.PointCost())}});
        WriteLine(file, head);
        for (const auto& entry : *roster.ArmyUnits()) {
            // The column header goes before each entry of class BasicUnit only.
            if (entry->GenUnitClass() == CGenUnit::BasicUnit)
                WriteLine(file, UnitColumnHeader);
            // Descriptions are left out of a roster.
            ShowUnit(*entry, file, false);
            WriteLine(file, Separator);
        }
    });
}

void CReportWriter::ShowArmyList(const CArmyList& armyList)
{
    OwnDocument([&](int16_t file) {
        const QString picture = armyList.PictureFile();
        const QString head = FillTemplate(picture.isEmpty() ? ListHead : ListHeadPicture,
                                          {{QStringLiteral("*PICTURE"), HtmlEscape(picture)},
                                           {QStringLiteral("*NAME"), HtmlEscape(armyList.Name())},
                                           {QStringLiteral("*DESCR"), HtmlEscape(armyList.Descr())}});
        WriteLine(file, head);

        // Not the order of the type codes: autonomous robots before slaves.
        static const QList<QPair<int, QString>> sections = {
            {CUnit::Infantry, QStringLiteral("INFANTRY")},
            {CUnit::Vehicle, QStringLiteral("VEHICLES")},
            {CUnit::AutonomousRobot, QStringLiteral("ROBOTS - AUTONOMOUS")},
            {CUnit::SlaveRobot, QStringLiteral("ROBOTS - SLAVE")},
        };
        const auto units = armyList.ArmyUnits();
        // One pass over the whole list for each section. An entry without a held unit, or of
        // another type, is skipped. A section's title lines come only with its first unit, so an
        // empty section writes nothing.
        for (const auto& [unitType, title] : sections) {
            bool any = false;
            for (const auto& entry : *units) {
                const auto unit = entry->HeldUnit();
                if (!unit || unit->UnitType() != unitType)
                    continue;
                if (!any) {
                    WriteLine(file, SectionTitle(title));
                    WriteLine(file, Separator);
                    WriteLine(file, UnitColumnHeader);
                    any = true;
                }
                ShowSingleUnit(*unit, file, false);
            }
            if (any)
                WriteLine(file, Separator);
        }

        bool anySquad = false;
        // Squads follow all the single-unit sections, each followed by a separator.
        for (const auto& entry : *units) {
            const auto squad = entry->HeldMultUnit();
            if (!squad)
                continue;
            if (!anySquad) {
                WriteLine(file, SectionTitle(QStringLiteral("SQUADS")));
                WriteLine(file, Separator);
                anySquad = true;
            }
            ShowMultiUnit(*squad, file, false);
            WriteLine(file, Separator);
        }
    });
}

void CReportWriter::ShowUnit(const CGenUnit& unit, int16_t p_file, bool p_show_descr)
{
    // An entry holding neither a unit nor a squad writes nothing.
    if (const auto single = unit.HeldUnit())
        ShowSingleUnit(*single, p_file, p_show_descr);
    else if (const auto squad = unit.HeldMultUnit())
        ShowMultiUnit(*squad, p_file, p_show_descr);
}

void CReportWriter::ShowSingleUnit(const CUnit& unit, int16_t p_file, bool p_show_descr)
{
    // Resolved before the document body runs, so a master or copy held by keep lives through the
    // whole write.
    const Shown<CUnit> shown = Resolve(m_armyList.get(), unit);
    const CUnit& show = *shown.object;
    // Only a document of its own gets a header here; in a caller's document the caller writes it.
    const bool ownsDocument = p_file < 1;
    WithDocument(p_file, [&](int16_t file) {
        if (ownsDocument)
            WriteLine(file, UnitColumnHeader);

        // The name comes from the shown object but the quantity from the given one. Given quantity
        // 2 and properties "Fast", "Scout" shows as "Scout x 2 (Fast)".
        QString name = show.Name() + QuantitySuffix(unit.Quantity());
        const QString props = show.SpecialPropertiesStr();
        if (!props.isEmpty())
            name += QStringLiteral(" (") + props + QLatin1Char(')');

        const QString row = FillTemplate(
            UnitRow, {{QStringLiteral("*NAME"), FormatHtml(HtmlEscape(name), Bold, QString())},
                      {QStringLiteral("*MV"), Number(show.StatValue(CUnit::MV))},
                      {QStringLiteral("*SS"), Number(show.StatValue(CUnit::SS))},
                      {QStringLiteral("*FA"), Number(show.StatValue(CUnit::FA))},
                      {QStringLiteral("*PF"), Number(show.StatValue(CUnit::PF))},
                      {QStringLiteral("*DP"), Number(show.StatValue(CUnit::DP))},
                      {QStringLiteral("*PTS"), Number(show.EquippedPointCost())},
                      {QStringLiteral("*EQ"), HtmlEscape(EquipmentText(show))}});
        WriteLine(file, row);
        // The description is the shown object's, so a marked copy shows the mark.
        if (p_show_descr)
            WriteLine(file, Paragraph(show.Descr()));
    });
}

void CReportWriter::ShowMultiUnit(const CMultUnit& squad, int16_t p_file, bool p_show_descr)
{
    WithDocument(p_file, [&](int16_t file) { WriteSquadBlock(squad, file, p_show_descr); });
}

void CReportWriter::WriteSquadBlock(const CMultUnit& squad, int16_t file, bool showDescr)
{
    try {
        // A member standing for a squad whose block is open around it would
        // write that block again inside itself, without end: it is shown as
        // a reference whose master is not found. Below the deepest nesting
        // a document holds, a squad shows its row alone.
        const bool tooDeep = m_openSquads.size() >= size_t(CMultUnit::MaxNesting);
        Shown<CMultUnit> shown = tooDeep ? MarkedNotFound(squad) : Resolve(m_armyList.get(), squad);
        // Compared with the resolved object, so a member that resolves to a squad whose block is
        // still open is shown marked and without members.
        if (!tooDeep && std::find(m_openSquads.begin(), m_openSquads.end(), shown.object) != m_openSquads.end())
            shown = MarkedNotFound(squad);
        const CMultUnit& show = *shown.object;
        // The quantity comes from the given squad, as for single units.
        const QString name = show.Name() + QuantitySuffix(squad.Quantity());
        const QString row = FillTemplate(
            SquadRow, {{QStringLiteral("*NAME"), FormatHtml(HtmlEscape(name), 0, QStringLiteral("H3"))},
                       {QStringLiteral("*PTS"), Number(show.EquippedPointCost())}});
        WriteLine(file, row);
        if (!tooDeep) {
            // The squad counts as open only while its members are written. It is unstacked before
            // its description.
            const OpenSquad open(m_openSquads, &show);
            for (const auto& member : show)
                ShowUnit(*member, file, false);
        }
        if (showDescr)
            WriteLine(file, Paragraph(squad.Descr()));
    } catch (const WriteFailure&) {
        // The report file failing is not a fault of this squad's data.
        throw;
    } catch (const std::exception&) {
        // Any other error is reported with the squad's name. Lines already written stay, and the
        // caller goes on with the next entry.
        vb::msgBox(QStringLiteral("Error while retrieving information for unit: ") + squad.Name(),
                   vb::MsgIcon::Critical);
    }
}

void CReportWriter::ShowSingleWeapon(const CWeapon& weapon, int16_t p_file, bool p_show_descr)
{
    const QString row = FillTemplate(
        WeaponRow, {{QStringLiteral("*NAME"), FormatHtml(HtmlEscape(weapon.Name()), 0, QString())},
                    {QStringLiteral("*PTS"), Number(weapon.PointCost())},
                    {QStringLiteral("*CLASS"), HtmlEscape(weapon.WeaponClass())},
                    {QStringLiteral("*PEN"), Number(weapon.Pen())},
                    {QStringLiteral("*PROPS"), HtmlEscape(weapon.SpecialPropertiesStr())},
                    {QStringLiteral("*DESCR"), HtmlEscape(weapon.Descr())}});
    // Needs an open document number. An unknown one throws VbError from Document.
    WriteLine(p_file, row);
}

void CReportWriter::ShowSingleAccessory(const CAccessory& accessory, int16_t p_file, bool p_show_descr)
{
    const QString row = FillTemplate(
        AccessoryRow, {{QStringLiteral("*NAME"), FormatHtml(HtmlEscape(accessory.Name()), 0, QString())},
                       {QStringLiteral("*PTS"), Number(accessory.PointCost())},
                       {QStringLiteral("*CLASS"), HtmlEscape(accessory.AccClass())},
                       {QStringLiteral("*PROPS"), HtmlEscape(accessory.SpecialPropertiesStr())},
                       {QStringLiteral("*DESCR"), HtmlEscape(accessory.Descr())}});
    WriteLine(p_file, row);
}

void CReportWriter::ShowWeaponList(const CEqList& weapons, int16_t p_file, bool p_show_descr)
{
    WithDocument(p_file, [&](int16_t file) {
        // The header is written even when the list holds no weapons. Items without a weapon are
        // skipped.
        WriteLine(file, WeaponHeader);
        for (const auto& item : weapons) {
            if (const auto weapon = item->HeldWeapon())
                ShowSingleWeapon(*weapon, file, p_show_descr);
        }
    });
}

void CReportWriter::ShowAccessoryList(const CEqList& accessories, int16_t p_file, bool p_show_descr)
{
    WithDocument(p_file, [&](int16_t file) {
        // The header is written even when the list holds no accessories. Items without an
        // accessory are skipped.
        WriteLine(file, AccessoryHeader);
        for (const auto& item : accessories) {
            if (const auto accessory = item->HeldAccessory())
                ShowSingleAccessory(*accessory, file, p_show_descr);
        }
    });
}
