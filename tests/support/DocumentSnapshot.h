#pragma once

// What a document's file gives back, judged apart from the writers and the
// readers: the file's rules are written out here again, and nothing of the
// model's own read-back or settings code is called, so that a mistake there
// is not made by its judge as well. Shared by the round-trip tests and the
// documents fuzz target.
//
// FileRules: what a save writes of a text and what the next load gives back.
//
// Take: a snapshot of a document as its reader would give it back, one line
// per record and list at every depth the file holds: every text as it
// settles over saves and loads, every number as the file's number text, the
// key of every entry of a list that keeps the keys it reads. A reference
// copy carries only what its record holds (identity, quantity, costs); a
// master's costs are the ones its reader recomputes, and a master unit of a
// known type gets the class texts of its type. A sorted list may come back
// in another order when names change, so its entries stand in the order of
// what they hold.
//
// RefusalDue: whether the save must be refused because the file would give
// back less than the document holds.
//
// FitProblem: runs the first-edition import's fitting of its texts and
// tells whether it changed exactly the texts the target would lose, and
// listed each.
//
// NameUnfitForEditors: a record read back that the editors would not take.

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CImportedTexts.h"
#include "CMultUnit.h"
#include "CSaveRefusal.h"
#include "CUnit.h"
#include "CUnitDocument.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "MFileFormat.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace DocumentSnapshot {

// ---- The file's rules ----

namespace FileRules {

// The UTF-16 units of a value the reader keeps.
constexpr qsizetype KeptUnits = 254;
// A reader told to keep any length: what a text would settle to without
// the cut.
constexpr qsizetype AnyLength = -1;
// What the reader gives for a key it does not find; a value that reads as
// this text reads as missing.
inline const QString Reserved = QStringLiteral("*not_found*");

// A value goes on one line, and a lone surrogate has no UTF-8 form.
inline QString Written(const QString& value)
{
    QString line = value;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\r' || c == u'\n')
            line[i] = u' ';
        else if (c.isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            line[i] = u'?';
    }
    return line;
}

// The blanks a read drops around a value; nothing else counts as one.
inline bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

struct Read {
    std::optional<QString> text; // none: it reads as missing
    bool cut = false;            // longer than the reader keeps
    bool cutBeforePair = false;  // and the cut fell inside a surrogate pair
};

// What a read gives back of a value written as line.
inline Read ReadBack(QStringView line, qsizetype kept = KeptUnits)
{
    while (!line.isEmpty() && IsBlank(line.front()))
        line = line.sliced(1);
    while (!line.isEmpty() && IsBlank(line.back()))
        line.chop(1);
    if (line.size() >= 2 && (line.front() == u'"' || line.front() == u'\'') && line.back() == line.front())
        line = line.sliced(1, line.size() - 2);
    Read read;
    if (kept != AnyLength && line.size() > kept) {
        read.cut = true;
        read.cutBeforePair = line[kept - 1].isHighSurrogate() && line[kept].isLowSurrogate();
        line = line.left(read.cutBeforePair ? kept - 1 : kept);
    }
    if (line != Reserved)
        read.text = line.toString();
    return read;
}

// What saves and loads make of a value, round after round, until a round
// gives back what it wrote.
struct Fate {
    QStringList reads;              // one a round, up to the one that settles or reads as missing
    std::optional<QString> settled; // none when some round reads it as missing
    std::optional<QString> uncut;   // what it settles to where the reader keeps any length
    bool cutInARound = false;       // some round's read was longer than the reader keeps
    bool cutBeforePair = false;     // some round's cut fell inside a surrogate pair

    bool Missing() const { return !settled; }
    // The cut loses something: what the value settles to is not what it
    // would settle to without the cut.
    bool Cut() const { return settled && uncut != settled; }
};

// The rounds of saves and loads with a reader that keeps kept units, until
// a round gives back what it wrote; what the value settles to, none when a
// round reads it as missing. fate, when given, learns each round's read.
// Every round that changes a value after the first shortens it.
inline std::optional<QString> Settled(const QString& value, qsizetype kept = KeptUnits, Fate* fate = nullptr)
{
    QString held = value;
    for (;;) {
        const Read read = ReadBack(Written(held), kept);
        if (fate) {
            fate->cutInARound = fate->cutInARound || read.cut;
            fate->cutBeforePair = fate->cutBeforePair || read.cutBeforePair;
        }
        if (!read.text)
            return std::nullopt;
        if (fate)
            fate->reads << *read.text;
        if (*read.text == held)
            return held;
        held = *read.text;
    }
}

inline Fate FateOf(const QString& value)
{
    Fate fate;
    fate.settled = Settled(value, KeptUnits, &fate);
    fate.uncut = Settled(value, AnyLength);
    return fate;
}

// A KEY is optional: one that reads as missing reads as no key.
inline QString KeyGivenBack(const QString& key)
{
    return FateOf(key).settled.value_or(QString());
}

// The class texts a master unit of a known type gets on read; none for any
// other type, which keeps the texts read.
inline std::optional<std::pair<QString, QString>> TypeClassTexts(int type)
{
    switch (type) {
    case 0: return std::pair(QStringLiteral("Infantry"), QString());
    case 1: return std::pair(QStringLiteral("Vehicle"), QString());
    case 2: return std::pair(QStringLiteral("Robot"), QStringLiteral("Slave"));
    case 3: return std::pair(QStringLiteral("Robot"), QStringLiteral("Autonomous"));
    default: return std::nullopt;
    }
}

// The key a keyed list's reader files a name read under, as compared.
inline QString FiledKey(const QString& nameRead)
{
    return nameRead.toUpper().toCaseFolded();
}

} // namespace FileRules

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

// A text a save writes, and what the file and the import's fitting make of it.
struct StoredText {
    QString where; // for messages: "UNITLIST_2_EQLIST_1 name"
    QString value;
    QString field; // "name", "description", "class", "subclass", "picture path"
    // The record that holds it, none for a text of the document itself;
    // the record of the document's list that holds that record, when another.
    std::optional<CSaveRefusal::Record> record;
    std::optional<CSaveRefusal::Record> within;
    bool master = false;
    int unitType = -1; // of a unit
    // The record stands at the top of a list the windows edit (the
    // equipment tables' lists, the army list).
    bool inEditedList = false;
    bool isName = false;
    // A master unit's class text of a known type, which its reader
    // replaces: only a text that reads as missing is lost.
    bool onlyMissingLoses = false;
    // The import's fitting mends it when the file would lose it; the others
    // the save refuses and the user mends in a window.
    bool fitted = false;
};

// The texts of one list's records' names, as positions in Stored::texts.
struct StoredList {
    QString section;
    bool keyed = false;
    QList<qsizetype> names;
};

// Whatever a save writes that the reader may lose.
struct Stored {
    QList<StoredText> texts;
    QList<StoredList> lists;
    QString uncomputable; // the first master whose costs the reader cannot recompute
    QString tooDeep;      // the first squad nested deeper than the file holds
};

// What the file loses of a stored text: it reads as missing in some round,
// or it comes back cut.
inline bool Lost(const StoredText& text, const FileRules::Fate& fate)
{
    return fate.Missing() || (!text.onlyMissingLoses && fate.Cut());
}

namespace detail {

// A record's or a list's lines, with paths relative to it.
using Block = QList<Line>;

inline QString quoted(const QString& value)
{
    return u'"' + value + u'"';
}

inline QString text(const QString& value)
{
    const std::optional<QString> settled = FileRules::FateOf(value).settled;
    return settled ? quoted(*settled) : QStringLiteral("(missing)");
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

// A list and its entries, each entry's lines under "name[i]". An entry of a
// keyed list gets its key from its name (Misfiled); one of any other list
// keeps the key its file gives back.
template <typename List>
Block listBlock(const List& list, const QString& name)
{
    QList<Block> entries;
    for (const auto& entry : list) {
        Block block = entryBlock(*entry);
        if (!list.Indexed())
            block.first().stored += QStringLiteral(" key=") + quoted(FileRules::KeyGivenBack(entry->Key()));
        entries << block;
    }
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
    if (master) {
        if (const auto typed = FileRules::TypeClassTexts(unit.UnitType()))
            std::tie(unitClass, subclass) = *typed;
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

// ---- What a save writes ----

// Where the walk stands: the record of the document's list it is within
// (none in that list itself), and whether it stands at the top of a list
// the windows edit.
struct Place {
    QString where;
    std::optional<CSaveRefusal::Record> within;
    bool inEditedList = false;
    int squads = 0; // the squad records the list stands in
};

inline qsizetype add(Stored& stored, StoredText text)
{
    // What the windows edit the user mends after a refused save: the names
    // at the top of their lists, and a weapon's or accessory's class there.
    const bool mendedInWindow =
        text.record && text.inEditedList
        && (text.isName
            || (text.field == QLatin1String("class") && text.record->kind != CSaveRefusal::RecordKind::Unit));
    text.fitted = text.record && !mendedInWindow;
    stored.texts.append(std::move(text));
    return stored.texts.size() - 1;
}

inline void addDocumentText(Stored& stored, const char* field, const QString& value, bool fitted)
{
    StoredText text;
    text.where = QStringLiteral("the ") + QLatin1String(field);
    text.value = value;
    text.field = QLatin1String(field);
    text.fitted = fitted;
    stored.texts.append(std::move(text));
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
void noteCosts(Stored& stored, const Record& record, const QString& where)
{
    if (stored.uncomputable.isEmpty() && !computable(record))
        stored.uncomputable = where;
}

// A record's texts, its name last; gives the position of its name.
struct RecordTexts {
    Stored& stored;
    const Place& place;
    CSaveRefusal::Record record;
    bool master;
    int unitType = -1;

    qsizetype add(const char* field, const QString& value, bool onlyMissingLoses = false) const
    {
        StoredText text;
        text.where = place.where + u' ' + QLatin1String(field);
        text.value = value;
        text.field = QLatin1String(field);
        text.record = record;
        text.within = place.within;
        text.master = master;
        text.unitType = unitType;
        text.inEditedList = place.inEditedList;
        text.isName = text.field == QLatin1String("name");
        text.onlyMissingLoses = onlyMissingLoses;
        return detail::add(stored, std::move(text));
    }
};

// Each adds what the record or list writes; a record gives the position of
// its name.
inline qsizetype addRecord(Stored& stored, const CEqItem& entry, const Place& place)
{
    if (const auto weapon = entry.HeldWeapon()) {
        noteCosts(stored, *weapon, place.where);
        const RecordTexts texts{stored, place, {CSaveRefusal::RecordKind::Weapon, weapon->Name()}, weapon->FullInfo()};
        texts.add("description", weapon->Descr());
        texts.add("class", weapon->WeaponClass());
        return texts.add("name", weapon->Name());
    }
    if (const auto accessory = entry.HeldAccessory()) {
        noteCosts(stored, *accessory, place.where);
        const RecordTexts texts{
            stored, place, {CSaveRefusal::RecordKind::Accessory, accessory->Name()}, accessory->FullInfo()};
        texts.add("description", accessory->Descr());
        texts.add("class", accessory->AccClass());
        return texts.add("name", accessory->Name());
    }
    const RecordTexts texts{stored, place, {CSaveRefusal::RecordKind::Weapon, QString()}, false};
    return texts.add("name", QString());
}

qsizetype addRecord(Stored& stored, const CGenUnit& entry, const Place& place);

// The entries of a list written into section.
template <typename List>
void addList(Stored& stored, const List& list, const QString& section, const Place& around)
{
    StoredList names{section, list.Indexed(), {}};
    int i = 0;
    for (const auto& entry : list) {
        Place place = around;
        place.where = section + u'_' + QString::number(++i);
        names.names << addRecord(stored, *entry, place);
    }
    stored.lists << names;
}

inline qsizetype addRecord(Stored& stored, const CGenUnit& entry, const Place& place)
{
    // What is nested stands in no list the windows edit.
    Place inside = place;
    inside.inEditedList = false;
    if (const auto unit = entry.HeldUnit()) {
        const bool master = unit->FullInfo();
        noteCosts(stored, *unit, place.where);
        const RecordTexts texts{
            stored, place, {CSaveRefusal::RecordKind::Unit, unit->Name()}, master, unit->UnitType()};
        const bool replaced = master && FileRules::TypeClassTexts(unit->UnitType());
        texts.add("description", unit->Descr());
        texts.add("class", unit->UnitClass(), replaced);
        texts.add("subclass", unit->UnitSubclass(), replaced);
        if (master) {
            inside.within = place.within.value_or(texts.record);
            addList(stored, *unit->EqList(), place.where + QStringLiteral("_EQLIST"), inside);
        }
        return texts.add("name", unit->Name());
    }
    if (const auto squad = entry.HeldMultUnit()) {
        const bool master = squad->FullInfo();
        if (stored.tooDeep.isEmpty() && place.squads + 1 > CMultUnit::MaxNesting)
            stored.tooDeep = place.where;
        const RecordTexts texts{stored, place, {CSaveRefusal::RecordKind::Squad, squad->Name()}, master};
        texts.add("description", squad->Descr());
        if (master && place.squads + 1 <= CMultUnit::MaxNesting) {
            inside.within = place.within.value_or(texts.record);
            ++inside.squads;
            addList(stored, *squad->Units(), place.where + QStringLiteral("_UNITLIST"), inside);
        }
        return texts.add("name", squad->Name());
    }
    const RecordTexts texts{stored, place, {CSaveRefusal::RecordKind::Unit, QString()}, false};
    return texts.add("name", QString());
}

inline std::optional<QString> lost(const Stored& stored)
{
    QList<FileRules::Fate> fates;
    for (const StoredText& text : stored.texts)
        fates << FileRules::FateOf(text.value);
    for (qsizetype i = 0; i < fates.size(); ++i) {
        const StoredText& text = stored.texts[i];
        if (fates[i].Missing())
            return text.where + u' ' + quoted(text.value) + QStringLiteral(" would read back as missing");
        if (Lost(text, fates[i]))
            return text.where + u' ' + quoted(text.value) + QStringLiteral(" would read back cut");
    }
    for (qsizetype i = 0; i < fates.size(); ++i) {
        if (stored.texts[i].isName && fates[i].settled->isEmpty())
            return stored.texts[i].where + u' ' + quoted(stored.texts[i].value)
                   + QStringLiteral(" would read back as no name");
    }
    // Round by round, the reader files each name of a keyed list under its
    // name as read; a name that settled reads the same in every later round.
    for (const StoredList& list : stored.lists) {
        if (!list.keyed)
            continue;
        qsizetype rounds = 0;
        for (const qsizetype name : list.names)
            rounds = std::max(rounds, fates[name].reads.size());
        for (qsizetype round = 0; round < rounds; ++round) {
            QHash<QString, qsizetype> keys;
            for (const qsizetype name : list.names) {
                const QStringList& reads = fates[name].reads;
                const QString key = FileRules::FiledKey(reads[std::min(round, reads.size() - 1)]);
                if (key.isEmpty())
                    continue;
                if (const auto met = keys.constFind(key); met != keys.constEnd()) {
                    return QStringLiteral("in %1 the names %2 and %3 would read back under one key in round %4")
                        .arg(list.section, quoted(stored.texts[met.value()].value), quoted(stored.texts[name].value))
                        .arg(round + 1);
                }
                keys.insert(key, name);
            }
        }
    }
    if (!stored.uncomputable.isEmpty())
        return stored.uncomputable + QStringLiteral(" has costs its reader could not recompute");
    if (!stored.tooDeep.isEmpty())
        return stored.tooDeep + QStringLiteral(" is nested deeper than the file holds");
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

// An entry of a keyed list has its name as read, upper-cased, for its key
// and is found under it.
template <typename List>
QString misfiledIn(const List& list, const QString& section)
{
    int i = 0;
    for (const auto& entry : list) {
        const QString where = section + u'_' + QString::number(++i);
        const QString key = entry->Name().toUpper();
        if (list.Indexed()
            && (entry->Key() != key || (!key.isEmpty() && (!list.Exists(key) || list.Item(key) != entry))))
            return where + QStringLiteral(" named ") + quoted(entry->Name()) + QStringLiteral(" is filed under ")
                   + quoted(entry->Key());
        if (const QString below = misfiledBelow(*entry, where); !below.isEmpty())
            return below;
    }
    return QString();
}

// The first record, at any depth, whose name the editors would not take:
// none, the reserved text, or longer than the file keeps.
template <typename List>
QString unfitNameIn(const List& list, const QString& section);

inline QString unfitNameBelow(const CEqItem&, const QString&)
{
    return QString();
}

inline QString unfitNameBelow(const CGenUnit& entry, const QString& section)
{
    if (const auto unit = entry.HeldUnit())
        return unfitNameIn(*unit->EqList(), section + QStringLiteral("_EQLIST"));
    if (const auto squad = entry.HeldMultUnit())
        return unfitNameIn(*squad->Units(), section + QStringLiteral("_UNITLIST"));
    return QString();
}

template <typename List>
QString unfitNameIn(const List& list, const QString& section)
{
    int i = 0;
    for (const auto& entry : list) {
        const QString where = section + u'_' + QString::number(++i);
        const QString name = entry->Name();
        if (name.isEmpty() || name == FileRules::Reserved || name.size() > FileRules::KeptUnits)
            return where + QStringLiteral(" is named ") + quoted(name) + QStringLiteral(", which the editors refuse");
        if (const QString below = unfitNameBelow(*entry, where); !below.isEmpty())
            return below;
    }
    return QString();
}

inline QString shownRecord(const std::optional<CSaveRefusal::Record>& record)
{
    if (!record)
        return QStringLiteral("the document");
    static const char* const kinds[] = {"weapon", "accessory", "unit", "squad"};
    return QLatin1String(kinds[int(record->kind)]) + u' ' + quoted(record->name);
}

inline QString shownText(const StoredText& text)
{
    QString shown = QStringLiteral("the ") + text.field + QStringLiteral(" of ") + shownRecord(text.record);
    if (text.master && text.unitType >= 0)
        shown += QStringLiteral(" (a master of type %1)").arg(text.unitType);
    if (text.within)
        shown += QStringLiteral(" in ") + shownRecord(text.within);
    return shown + u' ' + quoted(text.value);
}

inline QString shownChange(const CImportedTexts::Change& change)
{
    QString shown = QStringLiteral("the ") + change.field + QStringLiteral(" of ") + shownRecord(change.record);
    if (change.within)
        shown += QStringLiteral(" in ") + shownRecord(change.within);
    return shown + u' ' + quoted(change.imported) + QStringLiteral(" -> ") + quoted(change.now);
}

// A change names a record by its name as stored, imported or fitted.
inline bool sameRecord(const std::optional<CSaveRefusal::Record>& named,
                       const std::optional<CSaveRefusal::Record>& before,
                       const std::optional<CSaveRefusal::Record>& after)
{
    if (!named || !before)
        return !named && !before;
    return named->kind == before->kind && (named->name == before->name || (after && named->name == after->name));
}

// Whether the fitting changed exactly the texts the file would lose among
// those it fits, each to what it settles to or, read as missing, to no text,
// and listed each change with what the target file gives back.
inline QString fitProblem(const Stored& before, const QList<CImportedTexts::Change>& changes, const Stored& after)
{
    if (before.texts.size() != after.texts.size())
        return QStringLiteral("the fitting changed the records: %1 texts before, %2 after")
            .arg(before.texts.size())
            .arg(after.texts.size());
    QList<bool> listed(changes.size(), false);
    for (qsizetype i = 0; i < before.texts.size(); ++i) {
        const StoredText& text = before.texts[i];
        const FileRules::Fate fate = FileRules::FateOf(text.value);
        const bool due = text.fitted && Lost(text, fate);
        const QString now = due ? fate.settled.value_or(QString()) : text.value;
        if (after.texts[i].value != now)
            return shownText(text) + QStringLiteral(" is ") + quoted(after.texts[i].value)
                   + QStringLiteral(" after fitting, not ") + quoted(now);
        if (!due)
            continue;
        const MReadBack::Loss loss = fate.Missing() ? MReadBack::Loss::Missing : MReadBack::Loss::Cut;
        qsizetype change = 0;
        for (; change < changes.size(); ++change) {
            const CImportedTexts::Change& c = changes[change];
            if (!listed[change] && c.field == text.field && c.imported == text.value && c.now == now && c.loss == loss
                && sameRecord(c.record, text.record, after.texts[i].record)
                && sameRecord(c.within, text.within, after.texts[i].within))
                break;
        }
        if (change == changes.size())
            return shownText(text) + QStringLiteral(" was fitted to ") + quoted(now)
                   + QStringLiteral(", but no such change is listed");
        listed[change] = true;
    }
    for (qsizetype c = 0; c < changes.size(); ++c) {
        if (!listed[c])
            return QStringLiteral("a change is listed that was not due: ") + shownChange(changes[c]);
        // What the change says the text is now, the target file gives back.
        const FileRules::Read read = FileRules::ReadBack(FileRules::Written(changes[c].now));
        if (read.text != changes[c].now)
            return QStringLiteral("the file would not give back what a change lists: ") + shownChange(changes[c]);
    }
    return QString();
}

} // namespace detail

// ---- What a save writes ----

inline Stored StoredTexts(const CArmyTables& tables)
{
    Stored stored;
    // No window edits these texts: the import fits them.
    detail::addDocumentText(stored, "name", tables.Name(), true);
    detail::addDocumentText(stored, "description", tables.Descr(), true);
    detail::Place top;
    top.inEditedList = true;
    detail::addList(stored, *tables.ArmyWeapons(), QStringLiteral("WEAPONLIST"), top);
    detail::addList(stored, *tables.ArmyAccessories(), QStringLiteral("ACCESSORYLIST"), top);
    return stored;
}

namespace detail {

inline Stored unitDocumentTexts(const CUnitDocument& document, bool edited)
{
    Stored stored;
    addDocumentText(stored, "name", document.Name(), false);
    addDocumentText(stored, "description", document.Descr(), true);
    addDocumentText(stored, "picture path", document.PictureFile(), false);
    Place top;
    top.inEditedList = edited;
    addList(stored, *document.ArmyUnits(), QStringLiteral("UNITLIST"), top);
    return stored;
}

} // namespace detail

// The army list's units are edited in the windows; the roster's entries
// are copies made from them.
inline Stored StoredTexts(const CArmyList& list)
{
    return detail::unitDocumentTexts(list, true);
}

inline Stored StoredTexts(const CArmyRoster& roster)
{
    return detail::unitDocumentTexts(roster, false);
}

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

// An entry of a keyed list, at any depth the file holds, whose key is not
// its name upper-cased or that is not found under it; empty when there is
// none.
inline QString Misfiled(const CArmyTables& tables)
{
    const QString weapon = detail::misfiledIn(*tables.ArmyWeapons(), QStringLiteral("WEAPONLIST"));
    return weapon.isEmpty() ? detail::misfiledIn(*tables.ArmyAccessories(), QStringLiteral("ACCESSORYLIST")) : weapon;
}

inline QString Misfiled(const CUnitDocument& document)
{
    return detail::misfiledIn(*document.ArmyUnits(), QStringLiteral("UNITLIST"));
}

// A record, at any depth, that the editors' own entry checks would refuse:
// it has no name, the reserved text for one, or one longer than the file
// keeps. Empty when there is none.
inline QString NameUnfitForEditors(const CArmyTables& tables)
{
    const QString weapon = detail::unfitNameIn(*tables.ArmyWeapons(), QStringLiteral("WEAPONLIST"));
    return weapon.isEmpty() ? detail::unfitNameIn(*tables.ArmyAccessories(), QStringLiteral("ACCESSORYLIST"))
                            : weapon;
}

inline QString NameUnfitForEditors(const CUnitDocument& document)
{
    return detail::unfitNameIn(*document.ArmyUnits(), QStringLiteral("UNITLIST"));
}

// ---- Refusals due ----

// What the file would lose of the document, or of the list written into
// section, so that its save must be refused; nothing when it loses nothing.
// The file's size is not judged.
template <typename Document>
std::optional<QString> RefusalDue(const Document& document)
{
    return detail::lost(StoredTexts(document));
}

template <typename List>
std::optional<QString> RefusalDue(const List& list, const QString& section)
{
    Stored stored;
    detail::addList(stored, list, section, detail::Place{});
    return detail::lost(stored);
}

// ---- The import's fitting ----

// Fits the texts of a document just imported, as the program does before it
// saves the target, and tells what the fitting did wrong; empty when it
// changed exactly the texts the target would lose among those it fits and
// listed each.
template <typename Document>
QString FitProblem(Document& document)
{
    const Stored before = StoredTexts(document);
    const CImportedTexts fitted = CImportedTexts::Fit(document);
    return detail::fitProblem(before, fitted.Changes(), StoredTexts(document));
}

} // namespace DocumentSnapshot
