#pragma once

// What a document's file gives back, judged apart from the writers' own
// checks; shared by the round-trip tests and the documents fuzz target.
//
// Take: a snapshot of a document as its reader would give it back, one line
// per record and list at every depth the file holds: every text as it
// settles over saves and loads (MReadBack::Settled), every number as the
// file's number text. A reference copy carries only what its record holds
// (identity, quantity, costs); a master's costs are the ones its reader
// recomputes, and a master unit of a known type gets the class texts of its
// type. A sorted list may come back in another order when names change, so
// its entries stand in the order of what they hold.
//
// RefusalDue: whether the save must be refused because the file would lose
// something - found by writing the texts into a settings file and reading
// them back round after round, as the reader and the next save would.

#include "CAccessory.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitDocument.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "MFileFormat.h"
#include "MReadBack.h"
#include "profile/ProfileData.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <optional>

namespace DocumentSnapshot {

// One record or list: where it stands ("UNITLIST[2].EQLIST[1]", positions
// counted in the order compared), what the file stores of it, and the costs
// its reader recomputes (a master's; empty otherwise).
struct Line {
    QString path;
    QString stored;
    QString derived;
};
using Snapshot = QList<Line>;

// Whether recomputed costs are compared. Costs recomputed from numbers the
// file's text does not hold exactly may differ in their last digit from the
// ones held before the save: a fuzzed document compares them only between
// rounds.
enum class Costs { Compared, Ignored };

namespace detail {

// A record's or a list's lines, with paths relative to it.
using Block = QList<Line>;

inline QString text(const QString& value)
{
    const std::optional<QString> settled = MReadBack::Settled(value);
    return settled ? u'"' + *settled + u'"' : QStringLiteral("(missing)");
}

inline QString number(double value)
{
    return MFileFormat::NumToStr(value);
}

inline QString number(float value)
{
    return MFileFormat::NumToStr(value);
}

inline QString number(int value)
{
    return MFileFormat::NumToStr(value);
}

template <typename Get>
QString numbers(int count, Get get)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << number(int(get(i)));
    return parts.join(u',');
}

// Costs a reader recomputes, on a copy: recomputing changes the record.
template <typename Compute>
QString recomputed(Compute compute)
{
    try {
        return compute();
    } catch (const std::exception&) {
        return QStringLiteral("points not computable");
    }
}

inline QString kind(const char* name, bool master)
{
    return QLatin1String(name) + (master ? QStringLiteral(" master") : QStringLiteral(" reference"));
}

inline Block recordBlock(const CWeapon& weapon)
{
    QStringList stored{kind("weapon", weapon.FullInfo()), QStringLiteral("name=") + text(weapon.Name()),
                       QStringLiteral("descr=") + text(weapon.Descr()),
                       QStringLiteral("class=") + text(weapon.WeaponClass()),
                       QStringLiteral("base=") + number(weapon.BaseCost())};
    QString derived;
    if (weapon.FullInfo()) {
        stored << QStringLiteral("flags=")
                      + numbers(CWeapon::PropertyCount, [&](int i) { return weapon.WeaponProperty(i); })
               << QStringLiteral("pen=") + number(int(weapon.Pen()))
               << QStringLiteral("multiplier=") + number(weapon.PenMultiplier())
               << QStringLiteral("area=") + number(int(weapon.AreaOfEffect()))
               << QStringLiteral("bonus=") + number(int(weapon.TargetingBonus()));
        derived = recomputed([&] {
            CWeapon copy(weapon);
            copy.CalculatePointCost();
            return QStringLiteral("points=") + number(copy.PointCost());
        });
    } else {
        stored << QStringLiteral("points=") + number(weapon.PointCost());
    }
    return {Line{QString(), stored.join(u' '), derived}};
}

inline Block recordBlock(const CAccessory& accessory)
{
    QStringList stored{kind("accessory", accessory.FullInfo()),
                       QStringLiteral("name=") + text(accessory.Name()),
                       QStringLiteral("descr=") + text(accessory.Descr()),
                       QStringLiteral("class=") + text(accessory.AccClass()),
                       QStringLiteral("points=") + number(accessory.PointCost()),
                       QStringLiteral("pf=") + number(int(accessory.PF())),
                       QStringLiteral("armour=") + number(int(accessory.AccProperty(CAccessory::IndividualArmour)))};
    QString derived;
    if (accessory.FullInfo()) {
        stored << QStringLiteral("flags=") + numbers(3, [&](int i) { return accessory.AccProperty(i); })
               << QStringLiteral("area=") + number(int(accessory.AreaOfEffect()))
               << QStringLiteral("bonus=") + number(int(accessory.TargetingBonus()));
        derived = recomputed([&] {
            CAccessory copy(accessory);
            copy.CalculatePointCost();
            return QStringLiteral("base=") + number(copy.BaseCost());
        });
    } else {
        stored << QStringLiteral("base=") + number(accessory.BaseCost());
    }
    return {Line{QString(), stored.join(u' '), derived}};
}

inline Block entryBlock(const CEqItem& entry)
{
    if (const auto weapon = entry.HeldWeapon())
        return recordBlock(*weapon);
    if (const auto accessory = entry.HeldAccessory())
        return recordBlock(*accessory);
    return {Line{QString(), QStringLiteral("empty entry"), QString()}};
}

Block entryBlock(const CGenUnit& entry);

// A list and its entries, each entry's lines under "name[i]".
template <typename List>
Block listBlock(const List& list, const QString& name)
{
    QList<Block> entries;
    for (const auto& entry : list)
        entries << entryBlock(*entry);
    if (list.Sorted()) {
        const auto content = [](const Block& block) {
            QStringList lines;
            for (const Line& line : block)
                lines << line.stored;
            return lines.join(u'\n');
        };
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const Block& a, const Block& b) { return content(a) < content(b); });
    }
    Block block{Line{name,
                     QStringLiteral("list sorted=%1 indexed=%2 count=%3")
                         .arg(int(list.Sorted()))
                         .arg(int(list.Indexed()))
                         .arg(list.Count()),
                     QString()}};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString at = name + u'[' + QString::number(i + 1) + u']';
        for (const Line& line : entries[i])
            block << Line{line.path.isEmpty() ? at : at + u'.' + line.path, line.stored, line.derived};
    }
    return block;
}

inline Block recordBlock(const CUnit& unit)
{
    const bool master = unit.FullInfo();
    QString unitClass = unit.UnitClass();
    QString subclass = unit.UnitSubclass();
    // A master's reader sets the class texts of its type, when it knows the type.
    if (master && unit.UnitType() >= CUnit::Infantry && unit.UnitType() <= CUnit::AutonomousRobot) {
        CUnit typed;
        typed.SetUnitType(unit.UnitType());
        unitClass = typed.UnitClass();
        subclass = typed.UnitSubclass();
    }
    QStringList stored{kind("unit", master),
                       QStringLiteral("name=") + text(unit.Name()),
                       QStringLiteral("descr=") + text(unit.Descr()),
                       QStringLiteral("type=") + number(unit.UnitType()),
                       QStringLiteral("class=") + text(unitClass),
                       QStringLiteral("subclass=") + text(subclass),
                       QStringLiteral("quantity=") + number(int(unit.Quantity()))};
    if (!master) {
        stored << QStringLiteral("points=") + number(unit.PointCost()) + u',' + number(unit.EquippedPointCost());
        return {Line{QString(), stored.join(u' '), QString()}};
    }
    stored << QStringLiteral("stats=") + numbers(CUnit::StatCount, [&](int i) { return unit.StatValue(i); })
           << QStringLiteral("crew=") + numbers(CUnit::CrewCount, [&](int i) { return unit.Crew(i); })
           << QStringLiteral("props=") + numbers(CUnit::SpecialPropCount, [&](int i) { return unit.SpecialProp(i); });
    const QString derived = recomputed([&] {
        CUnit copy(unit); // shares the equipment, which the costs only read
        copy.CalculatePointCost();
        return QStringLiteral("points=") + number(copy.PointCost()) + u',' + number(copy.EquippedPointCost());
    });
    return Block{Line{QString(), stored.join(u' '), derived}} + listBlock(*unit.EqList(), QStringLiteral("EQLIST"));
}

inline Block recordBlock(const CMultUnit& squad)
{
    const bool master = squad.FullInfo();
    const QStringList stored{kind("squad", master), QStringLiteral("name=") + text(squad.Name()),
                             QStringLiteral("descr=") + text(squad.Descr()),
                             QStringLiteral("quantity=") + number(int(squad.Quantity()))};
    // A squad writes the costs of its members; a reference squad read back
    // has no members and keeps them.
    const QString costs = recomputed([&] {
        return QStringLiteral("points=") + number(squad.PointCost()) + u',' + number(squad.EquippedPointCost());
    });
    if (!master)
        return {Line{QString(), stored.join(u' ') + u' ' + costs, QString()}};
    return Block{Line{QString(), stored.join(u' '), costs}} + listBlock(*squad.Units(), QStringLiteral("UNITLIST"));
}

inline Block entryBlock(const CGenUnit& entry)
{
    if (const auto unit = entry.HeldUnit())
        return recordBlock(*unit);
    if (const auto squad = entry.HeldMultUnit())
        return recordBlock(*squad);
    return {Line{QString(), QStringLiteral("empty entry"), QString()}};
}

inline QString shown(const Line* line)
{
    if (!line)
        return QStringLiteral("(nothing)");
    return line->path + QStringLiteral(": ") + line->stored
           + (line->derived.isEmpty() ? QString() : QStringLiteral(" [") + line->derived + u']');
}

// ---- What the file loses ----

// A text the file holds, where it stands, and whether a cut loses it: a
// master unit's class texts only must not read as missing, since its
// reader replaces them.
struct WrittenText {
    QString where;
    QString value;
    bool cutLoses = true;
};

// Whatever a save writes that the reader may lose.
struct Written {
    QList<WrittenText> texts;
    // The names of each indexed list, as positions in texts.
    QList<QList<qsizetype>> keyedNames;
    QStringList keyedLists;
    QString uncomputable; // the first master whose costs the reader cannot recompute
    QString tooDeep;      // the first squad nested deeper than the file holds
};

inline qsizetype add(Written& written, const QString& where, const QString& value, bool cutLoses = true)
{
    written.texts.append({where, value, cutLoses});
    return written.texts.size() - 1;
}

template <typename Record>
bool computable(const Record& record)
{
    if (!record.FullInfo())
        return true;
    Record copy(record);
    try {
        copy.CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <typename Record>
void noteCosts(Written& written, const Record& record, const QString& where)
{
    if (written.uncomputable.isEmpty() && !computable(record))
        written.uncomputable = where;
}

// Each adds what the record or list writes; a record gives the position of
// its name.
inline qsizetype addRecord(Written& written, const CEqItem& entry, const QString& where, int)
{
    if (const auto weapon = entry.HeldWeapon()) {
        noteCosts(written, *weapon, where);
        add(written, where + QStringLiteral(" description"), weapon->Descr());
        add(written, where + QStringLiteral(" class"), weapon->WeaponClass());
        return add(written, where + QStringLiteral(" name"), weapon->Name());
    }
    if (const auto accessory = entry.HeldAccessory()) {
        noteCosts(written, *accessory, where);
        add(written, where + QStringLiteral(" description"), accessory->Descr());
        add(written, where + QStringLiteral(" class"), accessory->AccClass());
        return add(written, where + QStringLiteral(" name"), accessory->Name());
    }
    return add(written, where + QStringLiteral(" name"), QString());
}

qsizetype addRecord(Written& written, const CGenUnit& entry, const QString& where, int squads);

// squads: the squad records the list stands in.
template <typename List>
void addList(Written& written, const List& list, const QString& section, int squads)
{
    QList<qsizetype> names;
    int i = 0;
    for (const auto& entry : list)
        names << addRecord(written, *entry, section + u'_' + QString::number(++i), squads);
    if (list.Indexed()) {
        written.keyedNames << names;
        written.keyedLists << section;
    }
}

inline qsizetype addRecord(Written& written, const CGenUnit& entry, const QString& where, int squads)
{
    if (const auto unit = entry.HeldUnit()) {
        const bool master = unit->FullInfo();
        noteCosts(written, *unit, where);
        add(written, where + QStringLiteral(" description"), unit->Descr());
        add(written, where + QStringLiteral(" class"), unit->UnitClass(), !master);
        add(written, where + QStringLiteral(" subclass"), unit->UnitSubclass(), !master);
        if (master)
            addList(written, *unit->EqList(), where + QStringLiteral("_EQLIST"), squads);
        return add(written, where + QStringLiteral(" name"), unit->Name());
    }
    if (const auto squad = entry.HeldMultUnit()) {
        if (written.tooDeep.isEmpty() && squads + 1 > CMultUnit::MaxNesting)
            written.tooDeep = where;
        add(written, where + QStringLiteral(" description"), squad->Descr());
        if (squad->FullInfo() && squads + 1 <= CMultUnit::MaxNesting)
            addList(written, *squad->Units(), where + QStringLiteral("_UNITLIST"), squads + 1);
        return add(written, where + QStringLiteral(" name"), squad->Name());
    }
    return add(written, where + QStringLiteral(" name"), QString());
}

// What each round of a save and a load gives back of a text.
struct TextFate {
    QStringList reads; // one per round, until a round gives back what it wrote
    bool missing = false;
    bool cut = false;
};

// Blanks: space, tab, vertical tab and form feed.
inline bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// The length of a stored value once the reader drops the blanks and the
// one pair of quotes around it; beyond the reader's length it is cut.
inline qsizetype unquotedLength(QStringView value)
{
    while (!value.isEmpty() && isBlank(value.front()))
        value = value.sliced(1);
    while (!value.isEmpty() && isBlank(value.back()))
        value.chop(1);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.size() - 2;
    return value.size();
}

// Each text written into a settings file and read back, what was read
// written and read again, until no round changes it; every round a value
// changes it gets shorter.
inline QList<TextFate> fatesOf(const QList<WrittenText>& texts)
{
    const QString section = QStringLiteral("TEXTS");
    QList<TextFate> fates(texts.size());
    QStringList values;
    QList<qsizetype> open;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        values << texts[i].value;
        open << i;
    }
    while (!open.isEmpty()) {
        ProfileData file;
        for (const qsizetype i : open)
            file.write(section, QString::number(i), values[i]);
        // The values as the file holds them, by key.
        QHash<QString, QString> stored;
        for (const QString& line : QString::fromUtf8(file.bytes()).split(QStringLiteral("\r\n"))) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0 && !line.startsWith(u'['))
                stored.insert(line.left(equals), line.sliced(equals + 1));
        }
        QList<qsizetype> still;
        for (const qsizetype i : open) {
            QString read;
            if (!file.read(section, QString::number(i), read)) {
                fates[i].missing = true;
                continue;
            }
            if (unquotedLength(stored.value(QString::number(i))) > ProfileData::MaxValueLength)
                fates[i].cut = true;
            fates[i].reads << read;
            if (read != values[i]) {
                values[i] = read;
                still << i;
            }
        }
        open = still;
    }
    return fates;
}

inline QString quoted(const QString& value)
{
    return u'"' + value + u'"';
}

inline std::optional<QString> lost(const Written& written)
{
    const QList<TextFate> fates = fatesOf(written.texts);
    for (qsizetype i = 0; i < fates.size(); ++i) {
        const WrittenText& text = written.texts[i];
        if (fates[i].missing)
            return text.where + u' ' + quoted(text.value) + QStringLiteral(" would read back as missing");
        if (fates[i].cut && text.cutLoses)
            return text.where + u' ' + quoted(text.value) + QStringLiteral(" would read back cut");
    }
    // Round by round, the reader files each name of a keyed list under its
    // upper-cased form; an empty one under none.
    for (qsizetype list = 0; list < written.keyedNames.size(); ++list) {
        const QList<qsizetype>& names = written.keyedNames[list];
        qsizetype rounds = 0;
        for (const qsizetype name : names)
            rounds = std::max(rounds, fates[name].reads.size());
        for (qsizetype round = 0; round < rounds; ++round) {
            QHash<QString, qsizetype> keys;
            for (const qsizetype name : names) {
                const QStringList& reads = fates[name].reads;
                const QString key = reads[std::min(round, reads.size() - 1)].toUpper().toCaseFolded();
                if (key.isEmpty())
                    continue;
                if (const auto met = keys.constFind(key); met != keys.constEnd()) {
                    return QStringLiteral("in %1 the names %2 and %3 would read back under one key in round %4")
                        .arg(written.keyedLists[list], quoted(written.texts[met.value()].value),
                             quoted(written.texts[name].value))
                        .arg(round + 1);
                }
                keys.insert(key, name);
            }
        }
    }
    if (!written.uncomputable.isEmpty())
        return written.uncomputable + QStringLiteral(" has costs its reader could not recompute");
    if (!written.tooDeep.isEmpty())
        return written.tooDeep + QStringLiteral(" is nested deeper than the file holds");
    return std::nullopt;
}

template <typename List>
QString misfiledIn(const List& list, const QString& section);

inline QString misfiledBelow(const CEqItem&, const QString&)
{
    return QString();
}

inline QString misfiledBelow(const CGenUnit& entry, const QString& section)
{
    if (const auto unit = entry.HeldUnit(); unit && unit->FullInfo())
        return misfiledIn(*unit->EqList(), section + QStringLiteral("_EQLIST"));
    if (const auto squad = entry.HeldMultUnit(); squad && squad->FullInfo())
        return misfiledIn(*squad->Units(), section + QStringLiteral("_UNITLIST"));
    return QString();
}

template <typename List>
QString misfiledIn(const List& list, const QString& section)
{
    int i = 0;
    for (const auto& entry : list) {
        const QString where = section + u'_' + QString::number(++i);
        const QString key = entry->Name().toUpper();
        if (list.Indexed() && !key.isEmpty() && (entry->Key() != key || !list.Exists(key) || list.Item(key) != entry))
            return where + QStringLiteral(" named ") + quoted(entry->Name()) + QStringLiteral(" is filed under ")
                   + quoted(entry->Key());
        if (const QString below = misfiledBelow(*entry, where); !below.isEmpty())
            return below;
    }
    return QString();
}

} // namespace detail

// ---- Snapshots ----

inline Snapshot Take(const CArmyTables& tables)
{
    using namespace detail;
    return Block{Line{QStringLiteral("TOP"),
                      QStringLiteral("tables name=") + text(tables.Name()) + QStringLiteral(" descr=")
                          + text(tables.Descr()),
                      QString()}}
           + listBlock(*tables.ArmyWeapons(), QStringLiteral("WEAPONLIST"))
           + listBlock(*tables.ArmyAccessories(), QStringLiteral("ACCESSORYLIST"));
}

inline Snapshot Take(const CUnitDocument& document)
{
    using namespace detail;
    return Block{Line{QStringLiteral("TOP"),
                      QStringLiteral("document name=") + text(document.Name()) + QStringLiteral(" descr=")
                          + text(document.Descr()) + QStringLiteral(" picture=") + text(document.PictureFile()),
                      QString()}}
           + listBlock(*document.ArmyUnits(), QStringLiteral("UNITLIST"));
}

// The first line where actual differs from expected, both shown; empty when
// none does.
inline QString Difference(const Snapshot& expected, const Snapshot& actual, Costs costs = Costs::Compared)
{
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const Line* want = i < expected.size() ? &expected[i] : nullptr;
        const Line* got = i < actual.size() ? &actual[i] : nullptr;
        if (want && got && want->path == got->path && want->stored == got->stored
            && (costs == Costs::Ignored || want->derived == got->derived))
            continue;
        return QStringLiteral("expected ") + detail::shown(want) + QStringLiteral("\n     got ") + detail::shown(got);
    }
    return QString();
}

// An entry of an indexed list, at any depth the file holds, that is not
// filed under its upper-cased name; empty when there is none.
inline QString Misfiled(const CArmyTables& tables)
{
    const QString weapon = detail::misfiledIn(*tables.ArmyWeapons(), QStringLiteral("WEAPONLIST"));
    return weapon.isEmpty() ? detail::misfiledIn(*tables.ArmyAccessories(), QStringLiteral("ACCESSORYLIST")) : weapon;
}

inline QString Misfiled(const CUnitDocument& document)
{
    return detail::misfiledIn(*document.ArmyUnits(), QStringLiteral("UNITLIST"));
}

// ---- Refusals due ----

// What the file would lose of the document, or of the list written into
// section, so that its save must be refused; nothing when it loses nothing.
// The file's size is not judged.
inline std::optional<QString> RefusalDue(const CArmyTables& tables)
{
    detail::Written written;
    detail::add(written, QStringLiteral("the name"), tables.Name());
    detail::add(written, QStringLiteral("the description"), tables.Descr());
    detail::addList(written, *tables.ArmyWeapons(), QStringLiteral("WEAPONLIST"), 0);
    detail::addList(written, *tables.ArmyAccessories(), QStringLiteral("ACCESSORYLIST"), 0);
    return detail::lost(written);
}

inline std::optional<QString> RefusalDue(const CUnitDocument& document)
{
    detail::Written written;
    detail::add(written, QStringLiteral("the name"), document.Name());
    detail::add(written, QStringLiteral("the description"), document.Descr());
    detail::add(written, QStringLiteral("the picture path"), document.PictureFile());
    detail::addList(written, *document.ArmyUnits(), QStringLiteral("UNITLIST"), 0);
    return detail::lost(written);
}

template <typename List>
std::optional<QString> RefusalDue(const List& list, const QString& section)
{
    detail::Written written;
    detail::addList(written, list, section, 0);
    return detail::lost(written);
}

} // namespace DocumentSnapshot
