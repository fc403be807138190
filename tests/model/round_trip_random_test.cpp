// Documents of every kind with random texts and numbers, built as the
// windows build them and imported from first-edition files: a save is
// either refused - it says why, keeps the old file byte for byte and leaves
// no other file - or gives back everything the document held over three
// rounds of load and save with nothing edited, every text as the file
// settles it. Whether a save must be refused is decided apart from the
// writers (DocumentSnapshot::RefusalDue), and the save must agree; every
// record read back is one the editors would take. An imported document has
// its texts fitted first, as the program fits them before it saves the
// target (DocumentSnapshot::FitProblem).
//
// A fixed set of seeds runs by default, each making one document of every
// kind. VELDMARK_ROUND_TRIP_DOCUMENTS=n runs seeds 1 to n instead;
// VELDMARK_ROUND_TRIP_SEED=s replays the seed a failure names.

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CSaveRefusal.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "DocumentSnapshot.h"
#include "ListEntries.h"
#include "platform/SeqTextReader.h"
#include "platform/SeqTextWriter.h"
#include "records_test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

namespace {

using records_test::readBytes;
using records_test::writeBytes;

constexpr int kFixedSeeds = 120;
// Failures told in full; the others are counted.
constexpr int kFailuresShown = 8;

QList<quint32> seeds()
{
    bool one = false;
    const quint32 seed = qEnvironmentVariable("VELDMARK_ROUND_TRIP_SEED").toUInt(&one);
    if (one)
        return {seed};
    const int asked = qEnvironmentVariableIntValue("VELDMARK_ROUND_TRIP_DOCUMENTS");
    QList<quint32> all;
    for (int i = 1; i <= (asked > 0 ? asked : kFixedSeeds); ++i)
        all << quint32(i);
    return all;
}

// Draws from a standard engine without the library's distributions, so a
// seed makes the same documents everywhere.
class Dice {
public:
    explicit Dice(quint32 seed)
        : m_engine(seed)
    {
    }

    int between(int low, int high) { return low + int(m_engine() % quint32(high - low + 1)); }
    bool chance(double p) { return double(m_engine()) < p * 4294967296.0; }
    template <typename T>
    const T& pick(const QList<T>& items)
    {
        return items[between(0, int(items.size()) - 1)];
    }

private:
    std::mt19937 m_engine;
};

const QList<QString> kWords = {
    QStringLiteral("Laser"),           QStringLiteral("Heavy Bolter"),
    QStringLiteral("Plasma Gun"),      QStringLiteral("Trooper"),
    QStringLiteral("Fire Team"),       QStringLiteral("Scope"),
    QStringLiteral("Épée légère"),     QStringLiteral("Ångström Lance"),
    QStringLiteral("Zweihänder"),      QStringLiteral("激光炮"),
    QStringLiteral("ロケット砲"),      QStringLiteral("🚀 Rocket"),
    QStringLiteral("Shield 🛡"),     QStringLiteral("x"),
    QStringLiteral("not *not_found*"), QStringLiteral("It's \"big\""),
    QStringLiteral("a = b; c"),        QStringLiteral("[Section]"),
};

// Texts that the file gives back, after a round or more, as no text at all.
const QList<QString> kSettleToNothing = {
    QString(),
    QStringLiteral(" "),
    QStringLiteral("\t"),
    QStringLiteral("''"),
    QStringLiteral("\"\""),
    QStringLiteral("\"  \""),
    QStringLiteral("'  '"),
    QStringLiteral("\"''\""),
    QStringLiteral("'\"  \"'"),
    QStringLiteral(" \t\v\f "),
    QStringLiteral("\r\n"),
    QStringLiteral("\"' '\""),
};

const QList<QString> kLineBreaks = {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")};

// Texts of every form a write and a read change, and now and then one the
// file loses.
class Texts {
public:
    // risk: the share of texts of a form the file may lose (the marker, a
    // text beyond the reader's length); collisions: the share of names made
    // from a name taken already.
    Texts(Dice& dice, double risk, double collisions)
        : m_dice(dice)
        , m_risk(risk)
        , m_collisions(collisions)
    {
    }

    QString text()
    {
        if (m_dice.chance(m_risk))
            return nearTheLimits();
        switch (m_dice.between(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3: return plain();
        case 4: return m_dice.pick(kSettleToNothing);
        default: return decorated(plain());
        }
    }

    // A name beside the taken ones of its list: now and then one of them in
    // another form (blanks, quotes, line breaks, case), which the file may
    // give back as one with it.
    QString name(const QStringList& taken)
    {
        if (taken.isEmpty() || !m_dice.chance(m_collisions))
            return text();
        const QString other = m_dice.pick(taken);
        switch (m_dice.between(0, 4)) {
        case 0: return blanks() + other + blanks();
        case 1: return quotes(other, m_dice.between(1, 2));
        case 2: return QString(other).replace(u' ', m_dice.pick(kLineBreaks)) + m_dice.pick(kLineBreaks);
        case 3: return m_dice.pick(kSettleToNothing);
        default: return decorated(other);
        }
    }

    // Plain words up to length.
    QString longText(int length)
    {
        QString text;
        while (text.size() < length)
            text += plain() + u' ';
        text.truncate(length);
        return text;
    }

    // The reserved text in some form, or a text about the reader's length:
    // mostly lost, but for the cut that falls only on blanks a later read
    // drops anyway.
    QString nearTheLimits()
    {
        switch (m_dice.between(0, 4)) {
        case 0:
        case 1: {
            static const QList<QString> markers = {QStringLiteral("*not_found*"), QStringLiteral("*not_found*"),
                                                   QStringLiteral("*NOT_FOUND*"), QStringLiteral("*Not_Found*")};
            QString marker = m_dice.pick(markers);
            if (m_dice.chance(0.5))
                marker = quotes(marker, m_dice.between(1, 4));
            if (m_dice.chance(0.3))
                marker = blanks() + marker + m_dice.pick(kLineBreaks);
            return marker;
        }
        case 2: {
            // Around the reader's length, in quotes or not, with blanks at the cut.
            const int length = m_dice.between(250, 300);
            QString text = longText(length);
            if (m_dice.chance(0.3))
                text = quotes(text.left(length - 2), 1);
            return text;
        }
        case 3: {
            // In quotes, with blanks inside them reaching past the cut only.
            const QChar quote = m_dice.chance(0.5) ? u'"' : u'\'';
            const int before = m_dice.between(0, 3);
            const int letters = m_dice.between(250 - before, 254 - before);
            const int after = m_dice.between(255 - before - letters, 258 - before - letters);
            return quote + QString(before, u' ') + longText(letters).trimmed().leftJustified(letters, u'x')
                   + QString(after, u' ') + quote;
        }
        default: {
            // A surrogate pair across the cut.
            const QString emoji = QStringLiteral("🚀");
            return longText(253).leftJustified(253, u'x') + emoji + (m_dice.chance(0.5) ? plain() : QString());
        }
        }
    }

    QString path()
    {
        switch (m_dice.between(0, 2)) {
        case 0: return QStringLiteral("C:\\Pictures\\") + plain() + QStringLiteral(".bmp");
        case 1: return QStringLiteral("/home/player/") + plain() + QStringLiteral(".png");
        default: return text();
        }
    }

private:
    QString plain()
    {
        QString word = m_dice.pick(kWords);
        if (m_dice.chance(0.5))
            word += u' ' + QString::number(m_dice.between(1, 99));
        return word;
    }

    QString blanks()
    {
        static const QString kinds = QStringLiteral("  \t\v\f");
        QString text;
        for (int n = m_dice.between(0, 3); n > 0; --n)
            text += kinds[m_dice.between(0, int(kinds.size()) - 1)];
        return text;
    }

    // Nested one to depth deep in quotes of either kind, blanks now and
    // then inside a pair.
    QString quotes(QString text, int depth)
    {
        for (int i = 0; i < depth; ++i) {
            const QChar quote = m_dice.chance(0.5) ? u'"' : u'\'';
            const QString inside = m_dice.chance(0.3) ? blanks() : QString();
            text = quote + inside + text + inside + quote;
        }
        return text;
    }

    QString decorated(QString text)
    {
        for (int steps = m_dice.between(1, 3); steps > 0; --steps) {
            switch (m_dice.between(0, 5)) {
            case 0: text = quotes(text, m_dice.between(1, 4)); break;
            case 1: text = blanks() + text + blanks(); break;
            case 2: text.insert(m_dice.between(0, int(text.size())), m_dice.pick(kLineBreaks)); break;
            case 3:
                text = m_dice.chance(0.5) ? text + m_dice.pick(kLineBreaks) : m_dice.pick(kLineBreaks) + text;
                break;
            case 4: text = m_dice.chance(0.5) ? text.toUpper() : text.toLower(); break;
            default:
                if (m_dice.chance(0.3)) // a lone surrogate, which has no UTF-8 form
                    text.insert(m_dice.between(0, int(text.size())),
                                QChar(char16_t(0xD800 + m_dice.between(0, 0x7FF))));
                break;
            }
        }
        return text;
    }

    Dice& m_dice;
    double m_risk;
    double m_collisions;
};

// One document's texts: how many the file may lose, how many names meet.
Texts textsFor(Dice& dice)
{
    static const double risks[] = {0, 0, 0.003, 0.01, 0.05};
    static const double collisions[] = {0, 0.05, 0.2};
    return Texts(dice, risks[dice.between(0, 4)], collisions[dice.between(0, 2)]);
}

// The numbers are the editors': whole base costs, multipliers in halves,
// areas in steps of three, entered costs in quarters, and at most one
// three-quarters factor a weapon. Every cost so keeps a few binary places,
// which the file's number text holds exactly: a reference copy reads back
// its cost as it was, and what a reader recomputes from it too.
std::shared_ptr<CEqItem> randomWeapon(Dice& dice, Texts& texts, const QStringList& taken)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName(texts.name(taken));
    weapon->SetDescr(texts.text());
    weapon->SetWeaponClass(texts.text());
    weapon->SetBaseCost(dice.between(0, 40));
    weapon->SetPen(int16_t(dice.between(0, 6)));
    weapon->SetPenMultiplier(1.0f + 0.5f * float(dice.between(0, 4)));
    weapon->SetAreaOfEffect(int16_t(3 * dice.between(0, 5)));
    weapon->SetTargetingBonus(int16_t(dice.between(0, 5)));
    for (const int flag :
         {CWeapon::Flame, CWeapon::Acid, CWeapon::InhaledGas, CWeapon::AbsorbedGas, CWeapon::ParabolicTrajectory,
          CWeapon::Sticky, CWeapon::OneUse, CWeapon::AutomaticFire, CWeapon::OffTableSupport})
        weapon->SetWeaponProperty(flag, dice.chance(0.2));
    const int limits[] = {CWeapon::Recharge1Turn, CWeapon::NeedsReloading, CWeapon::ReducedRange};
    if (const int limit = dice.between(0, 3); limit < 3)
        weapon->SetWeaponProperty(limits[limit], true);
    return itemOf(weapon);
}

std::shared_ptr<CEqItem> randomAccessory(Dice& dice, Texts& texts, const QStringList& taken)
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(texts.name(taken));
    accessory->SetDescr(texts.text());
    accessory->SetAccClass(texts.text());
    accessory->SetPF(int16_t(dice.between(0, 4)));
    accessory->SetAccProperty(CAccessory::IndividualArmour, dice.chance(0.3));
    accessory->SetAccProperty(CAccessory::OneUse, dice.chance(0.2));
    const int limits[] = {CAccessory::Recharge1Turn, CAccessory::NeedsReloading};
    if (const int limit = dice.between(0, 2); limit < 2)
        accessory->SetAccProperty(limits[limit], true);
    accessory->SetAreaOfEffect(int16_t(3 * dice.between(0, 5)));
    accessory->SetTargetingBonus(int16_t(dice.between(0, 5)));
    accessory->SetPointCost(0.25 * dice.between(0, 200));
    return itemOf(accessory);
}

// A master of a type the program does not know, with class texts of its
// own: class texts come only from the support tables or from files, so it
// is read from a first-edition record. Its reader keeps the texts.
std::shared_ptr<CUnit> unitOfUnknownType(Dice& dice, Texts& texts)
{
    QString unitClass = texts.text();
    QString subclass = texts.text();
    if (dice.chance(0.7))
        (dice.chance(0.5) ? unitClass : subclass) = texts.longText(300);
    // A quoted item has no escape for a double quote.
    vb::SeqTextReader in;
    in.openText(QStringLiteral("1,2,\"\",0,\"\",\"\",7,\"%1\",\"%2\",10,6,2,1,6,0,0,0,0,0,0,0,0,0,\"#P\",0,0,\"#EL\",0")
                    .arg(unitClass.replace(u'"', u'\''), subclass.replace(u'"', u'\'')));
    auto unit = std::make_shared<CUnit>();
    if (!unit->ImportInfoV1(in, false))
        return nullptr;
    return unit;
}

std::shared_ptr<CGenUnit> randomUnit(Dice& dice, Texts& texts, const QStringList& taken,
                                     const QList<std::shared_ptr<CEqItem>>& equipment)
{
    std::shared_ptr<CUnit> unit = dice.chance(0.06) ? unitOfUnknownType(dice, texts) : nullptr;
    if (!unit) {
        unit = std::make_shared<CUnit>();
        unit->SetUnitType(dice.between(CUnit::Infantry, CUnit::AutonomousRobot));
    }
    unit->SetName(texts.name(taken));
    unit->SetDescr(texts.text());
    for (int stat = 0; stat < CUnit::StatCount; ++stat)
        unit->SetStatValue(stat, int16_t(dice.between(0, 12)));
    for (const int level : {CUnit::OfficerLevel, CUnit::HeroicSaveLevel}) {
        if (dice.chance(0.3))
            unit->SetSpecialProp(level, int16_t(dice.between(1, 4)));
    }
    // The check buttons store a flag as -1.
    for (const int flag : {CUnit::Flyer, CUnit::SharpShooter, CUnit::Medic, CUnit::Ferocious}) {
        if (dice.chance(0.2))
            unit->SetSpecialProp(flag, -1);
    }
    if (unit->UnitType() != CUnit::Infantry) {
        for (int space = 0; space < CUnit::CrewCount; ++space)
            unit->SetCrew(space, int16_t(dice.between(0, 3)));
    }
    for (int n = equipment.isEmpty() ? 0 : dice.between(0, 3); n > 0; --n)
        unit->AddItem(dice.pick(equipment)->Clone());
    return entryOf(unit);
}

// Members are copies of the army list's entries, as the squad composer
// adds them, each with a quantity of its own.
std::shared_ptr<CGenUnit> randomSquad(Dice& dice, Texts& texts, const QStringList& taken,
                                      const QList<std::shared_ptr<CGenUnit>>& units)
{
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(texts.name(taken));
    squad->SetDescr(texts.text());
    for (int n = units.isEmpty() ? 0 : dice.between(0, 4); n > 0; --n) {
        const auto member = squad->Add(dice.pick(units)->Clone());
        if (member)
            member->SetQuantity(int16_t(dice.between(1, 5)));
    }
    return entryOf(squad);
}

// The three documents of one seed, each made from the one before as the
// windows make them: units carry copies of the tables' equipment, squads and
// roster entries are copies of the army list's entries.
struct World {
    CArmyTables tables;
    CArmyList list;
    CArmyRoster roster;
};

template <typename List, typename Make>
QList<typename List::EntryPtr> fill(List& list, int count, QStringList& names, Make make)
{
    QList<typename List::EntryPtr> added;
    for (int i = 0; i < count; ++i) {
        const auto entry = make(names);
        // A name the list holds already is refused, as the editors refuse it.
        if (list.Add(entry) > 0) {
            names << entry->Name();
            added << entry;
        }
    }
    return added;
}

void build(World& world, Dice& dice)
{
    Texts tableTexts = textsFor(dice);
    world.tables.SetName(tableTexts.text());
    world.tables.SetDescr(tableTexts.text());
    QStringList names;
    QList<std::shared_ptr<CEqItem>> equipment =
        fill(*world.tables.ArmyWeapons(), dice.between(0, 6), names,
             [&](const QStringList& taken) { return randomWeapon(dice, tableTexts, taken); });
    names.clear();
    equipment += fill(*world.tables.ArmyAccessories(), dice.between(0, 6), names,
                      [&](const QStringList& taken) { return randomAccessory(dice, tableTexts, taken); });

    Texts listTexts = textsFor(dice);
    world.list.SetName(listTexts.text());
    world.list.SetDescr(listTexts.text());
    world.list.SetPictureFile(listTexts.path());
    CUnitList& units = *world.list.ArmyUnits();
    names.clear();
    QList<std::shared_ptr<CGenUnit>> entries = fill(units, dice.between(0, 6), names, [&](const QStringList& taken) {
        return randomUnit(dice, listTexts, taken, equipment);
    });
    for (int n = dice.between(0, 3); n > 0; --n) {
        entries += fill(units, 1, names,
                        [&](const QStringList& taken) { return randomSquad(dice, listTexts, taken, entries); });
    }

    Texts rosterTexts = textsFor(dice);
    world.roster.SetName(rosterTexts.text());
    world.roster.SetDescr(rosterTexts.text());
    world.roster.SetPictureFile(rosterTexts.path());
    for (int n = entries.isEmpty() ? 0 : dice.between(0, 6); n > 0; --n) {
        const auto entry = dice.pick(entries)->Clone();
        if (world.roster.Add(entry) > 0)
            entry->SetQuantity(int16_t(dice.between(1, 5)));
    }
}

// Writes a document as a first-edition file, with what a file of that
// edition may hold beyond what the model makes: class texts of its own for
// any unit, a master flag written #TRUE#, items between a record and its
// costs, the older unit layout, a unit type the program does not know, and
// now and then a master whose costs overflow the cost rule, and texts no
// window edits that the file would lose (of equipment copies, squad members,
// roster entries). A quoted item has no escape for a double quote, so the
// texts hold single quotes there.
class FirstEditionFile {
public:
    FirstEditionFile(Dice& dice, Texts& texts)
        : m_dice(dice)
        , m_texts(texts)
    {
    }

    void write(const QString& path, const CArmyTables& tables)
    {
        m_out.open(path);
        header(QStringLiteral("#ARMYTBLS"));
        m_out.writeItems({text(tables.Name()), text(tables.Descr())});
        m_out.writeItems({QStringLiteral("#ARMYWP")});
        equipment(*tables.ArmyWeapons());
        m_out.writeItems({QStringLiteral("#ARMYAC")});
        equipment(*tables.ArmyAccessories());
        m_out.close();
    }

    void write(const QString& path, const CUnitDocument& document, const QString& tag)
    {
        m_out.open(path);
        header(tag);
        m_out.writeItems({text(document.Name()), text(document.Descr()), text(document.PictureFile())});
        // No window edits the roster's entries: they are copies.
        m_inside = tag == QLatin1String("#ARMYROSTER");
        units(*document.ArmyUnits());
        m_inside = false;
        m_out.close();
    }

private:
    static QString text(QString value) { return value.replace(u'"', u'\''); }

    void header(const QString& tag)
    {
        m_out.writeItems({QStringLiteral("#IV_VER"), 1, 5});
        m_out.writeItems({tag});
        m_out.writeItems({0, 0, 0});
    }

    QVariantList recordHeader(const QString& tag, bool master, int version)
    {
        const QVariant flag = master ? (m_dice.chance(0.2) ? QVariant(true) : QVariant(1)) : QVariant(0);
        return {tag, flag, version, QString(), 0};
    }

    // Skipped by the import on its way to the costs.
    void costs(double first, double second)
    {
        if (m_dice.chance(0.1))
            m_out.writeItems({QStringLiteral("notes"), 12, false});
        m_out.writeItems({QStringLiteral("#P"), first, second});
    }

    int16_t bonus(int16_t bonus) { return m_dice.chance(0.02) ? int16_t(32767) : bonus; }

    // A text of a record no window edits: now and then one the file loses.
    QString unedited(const QString& own) { return m_inside && m_dice.chance(0.1) ? m_texts.nearTheLimits() : own; }

    // Writes what is nested in a record.
    template <typename Write>
    void inside(Write write)
    {
        const bool was = m_inside;
        m_inside = true;
        write();
        m_inside = was;
    }

    void equipment(const CEqList& list)
    {
        m_out.writeItems({QStringLiteral("#EL"), int(list.Count())});
        for (const auto& entry : list) {
            if (const auto weapon = entry->HeldWeapon())
                record(*weapon);
            else if (const auto accessory = entry->HeldAccessory())
                record(*accessory);
        }
    }

    void record(const CWeapon& weapon)
    {
        QVariantList items = recordHeader(QStringLiteral("#W"), weapon.FullInfo(), 2);
        items << text(unedited(weapon.Name())) << text(unedited(weapon.Descr()))
              << text(unedited(weapon.WeaponClass()));
        if (weapon.FullInfo()) {
            items << int(weapon.Pen()) << weapon.PenMultiplier();
            for (const int flag : {0, 1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10})
                items << (m_dice.chance(0.5) ? QVariant(weapon.WeaponProperty(flag))
                                             : QVariant(int(weapon.WeaponProperty(flag))));
            items << int(weapon.AreaOfEffect()) << int(bonus(weapon.TargetingBonus()));
        }
        m_out.writeItems(items);
        costs(weapon.BaseCost(), weapon.PointCost());
    }

    void record(const CAccessory& accessory)
    {
        QVariantList items = recordHeader(QStringLiteral("#I"), accessory.FullInfo(), 2);
        items << text(unedited(accessory.Name())) << text(unedited(accessory.Descr()))
              << text(unedited(accessory.AccClass())) << int(accessory.PF());
        if (accessory.FullInfo()) {
            for (int flag = 0; flag < CAccessory::PropertyCount; ++flag)
                items << int(accessory.AccProperty(flag));
            items << int(accessory.AreaOfEffect()) << int(bonus(accessory.TargetingBonus()));
        } else {
            items << int(accessory.AccProperty(CAccessory::IndividualArmour));
        }
        m_out.writeItems(items);
        costs(accessory.BaseCost(), accessory.PointCost());
    }

    void units(const CUnitList& list)
    {
        m_out.writeItems({QStringLiteral("#UL"), int(list.Count())});
        for (const auto& entry : list) {
            if (const auto unit = entry->HeldUnit())
                record(*unit);
            else if (const auto squad = entry->HeldMultUnit())
                record(*squad);
        }
    }

    QString classText(const QString& own) { return m_dice.chance(0.3) ? m_texts.text() : own; }

    void record(const CUnit& unit)
    {
        const bool master = unit.FullInfo();
        const int version = master && m_dice.chance(0.1) ? 1 : 2;
        QVariantList items = recordHeader(QStringLiteral("#U"), master, version);
        const int type = m_dice.chance(0.03) ? 7 : unit.UnitType();
        QString unitClass = unedited(classText(unit.UnitClass()));
        QString subclass = unedited(classText(unit.UnitSubclass()));
        if (type == 7 && unit.UnitType() != 7 && m_dice.chance(0.5))
            (m_dice.chance(0.5) ? unitClass : subclass) = m_texts.longText(300);
        items << text(unedited(unit.Name())) << text(unedited(unit.Descr())) << type << text(unitClass)
              << text(subclass);
        if (master) {
            for (int stat = 0; stat < CUnit::StatCount; ++stat)
                items << int(unit.StatValue(stat));
            for (int space = 0; space < CUnit::CrewCount; ++space)
                items << int(unit.Crew(space));
            items << int(unit.SpecialProp(CUnit::OfficerLevel)) << int(unit.SpecialProp(CUnit::Flyer));
            if (version >= 2)
                items << int(unit.SpecialProp(CUnit::Medic)) << int(unit.SpecialProp(CUnit::HeroicSaveLevel))
                      << int(unit.SpecialProp(CUnit::SharpShooter));
        }
        m_out.writeItems(items);
        costs(unit.PointCost(), unit.EquippedPointCost());
        if (master)
            inside([&] { equipment(*unit.EqList()); });
    }

    void record(const CMultUnit& squad)
    {
        const bool master = squad.FullInfo();
        QVariantList items = recordHeader(QStringLiteral("#MU"), master, 1);
        // A reference squad's count is followed by no members.
        items << text(unedited(squad.Name())) << text(unedited(squad.Descr())) << squad.PointCost()
              << squad.EquippedPointCost() << (master ? squad.Count() : m_dice.between(0, 3));
        m_out.writeItems(items);
        if (master) {
            inside([&] {
                for (const auto& member : squad) {
                    if (const auto unit = member->HeldUnit())
                        record(*unit);
                    else if (const auto nested = member->HeldMultUnit())
                        record(*nested);
                }
            });
        }
    }

    Dice& m_dice;
    Texts& m_texts;
    vb::SeqTextWriter m_out;
    bool m_inside = false; // writing records no window edits
};

// The forms of texts and records the file treats apart, as the seeds reach
// them: each must be reached at the default seeds, or the seeds try little.
struct Reached {
    const char* what;
    bool importedOnly = false;
    int count = 0;
};

// Saves documents over an older file in a folder of their own and tells
// what went wrong, with the seed that replays it.
class RandomDocumentsTest : public ::testing::Test {
protected:
    enum Form {
        NameToNothingAlone,
        NamesToNothingPaired,
        CutOnBlanksOnly,
        PairAcrossTheCut,
        UnknownTypeLongClass,
        ImportedTextNoWindowEdits,
    };

    // A document built as the windows build it.
    template <typename Document>
    void check(const Document& document, quint32 seed, const char* kind)
    {
        tally(document);
        report(seed, kind, problemsOfSave(document));
    }

    // A document just imported: its texts are fitted first.
    template <typename Document>
    void checkImported(Document& document, quint32 seed, const char* kind)
    {
        m_imported = true;
        tally(document);
        QStringList problems;
        if (const QString problem = DocumentSnapshot::FitProblem(document); !problem.isEmpty())
            problems << QStringLiteral("the fitting of the imported texts: ") + problem;
        report(seed, kind, problems + problemsOfSave(document));
    }

    void TearDown() override
    {
        if (m_failures > kFailuresShown)
            ADD_FAILURE() << m_failures << " of " << m_documents << " documents failed; the first " << kFailuresShown
                          << " are told above";
        std::cout << m_documents << " documents, " << m_refusalsDue << " of them refused:";
        for (const Reached& form : m_reached) {
            if (!form.importedOnly || m_imported)
                std::cout << "\n  " << form.count << ' ' << form.what;
        }
        std::cout << std::endl;
        // The documents must both save and be refused often, and reach every
        // form, or the seeds try little.
        if (m_documents >= 3 * kFixedSeeds) {
            EXPECT_GT(m_refusalsDue, m_documents / 10) << "too few documents the file would lose something of";
            EXPECT_GT(m_documents - m_refusalsDue, m_documents / 3) << "too few documents that round-trip";
            for (const Reached& form : m_reached) {
                if (!form.importedOnly || m_imported) {
                    EXPECT_GT(form.count, 0) << "no seed made " << form.what;
                }
            }
        }
    }

    QString folderOfFiles() const { return m_files.path(); }

private:
    void report(quint32 seed, const char* kind, const QStringList& problems)
    {
        if (problems.isEmpty() || ++m_failures > kFailuresShown)
            return;
        ADD_FAILURE() << "seed " << seed << " (VELDMARK_ROUND_TRIP_SEED=" << seed << "), " << kind << ":\n"
                      << problems.join(u'\n').toStdString();
    }

    template <typename Document>
    void tally(const Document& document)
    {
        using namespace DocumentSnapshot;
        const Stored stored = StoredTexts(document);
        QList<FileRules::Fate> fates;
        for (const StoredText& text : stored.texts)
            fates << FileRules::FateOf(text.value);
        for (const StoredList& list : stored.lists) {
            const auto nothing = std::count_if(list.names.begin(), list.names.end(), [&](qsizetype name) {
                return fates[name].settled && fates[name].settled->isEmpty();
            });
            m_reached[NameToNothingAlone].count += nothing == 1;
            m_reached[NamesToNothingPaired].count += nothing >= 2;
        }
        for (qsizetype i = 0; i < stored.texts.size(); ++i) {
            const StoredText& text = stored.texts[i];
            const FileRules::Fate& fate = fates[i];
            m_reached[CutOnBlanksOnly].count += fate.cutInARound && fate.settled && !fate.Cut();
            m_reached[PairAcrossTheCut].count += fate.cutBeforePair;
            m_reached[UnknownTypeLongClass].count += text.master && text.unitType >= 0
                                                     && !FileRules::TypeClassTexts(text.unitType)
                                                     && (text.field == QLatin1String("class")
                                                         || text.field == QLatin1String("subclass"))
                                                     && text.value.size() >= 300;
            m_reached[ImportedTextNoWindowEdits].count +=
                m_imported && text.record && !text.inEditedList && Lost(text, fate);
        }
    }

    QStringList entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    template <typename Document>
    QStringList problemsOfSave(const Document& document)
    {
        const QString path = m_folder.filePath(QStringLiteral("document"));
        const QStringList onlyTheFile{QStringLiteral("document")};
        const QByteArray old = QByteArrayLiteral("[TOP]\r\nENTRY=an older document\r\n");
        writeBytes(path, old);
        QStringList problems;

        ++m_documents;
        const std::optional<QString> due = DocumentSnapshot::RefusalDue(document);
        m_refusalsDue += due ? 1 : 0;
        CSaveRefusal refusal;
        if (!document.WriteInfo(path, &refusal)) {
            if (!refusal.IsSet() || refusal.Text().isEmpty())
                problems << QStringLiteral("the save failed without saying why");
            if (readBytes(path) != old)
                problems << QStringLiteral("the refused save changed the old file");
            if (entries() != onlyTheFile)
                problems << QStringLiteral("the refused save left ") + entries().join(QStringLiteral(", "));
            if (!due)
                problems << QStringLiteral("the save was refused, though the file loses nothing: ") + refusal.Text();
            return problems;
        }
        if (due)
            problems << QStringLiteral("the save was not refused, though ") + *due;
        if (refusal.IsSet())
            problems << QStringLiteral("the save succeeded and says it was refused: ") + refusal.Text();
        if (entries() != onlyTheFile)
            problems << QStringLiteral("the save left ") + entries().join(QStringLiteral(", "));

        const DocumentSnapshot::Snapshot saved = DocumentSnapshot::Take(document);
        for (int round = 1; round <= 3; ++round) {
            const QString at = QStringLiteral("round %1: ").arg(round);
            Document again;
            if (!again.ReadInfo(path)) {
                problems << at + QStringLiteral("the file does not read back");
                break;
            }
            if (const QString misfiled = DocumentSnapshot::Misfiled(again); !misfiled.isEmpty())
                problems << at + misfiled;
            if (const QString unfit = DocumentSnapshot::NameUnfitForEditors(again); !unfit.isEmpty())
                problems << at + unfit;
            if (const QString difference = DocumentSnapshot::Difference(saved, DocumentSnapshot::Take(again));
                !difference.isEmpty()) {
                problems << at + difference;
                break;
            }
            CSaveRefusal againRefusal;
            if (!again.WriteInfo(path, &againRefusal)) {
                problems << at + QStringLiteral("what was read back is not saved again: ") + againRefusal.Text();
                break;
            }
        }
        return problems;
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_files;
    int m_documents = 0;
    int m_failures = 0;
    int m_refusalsDue = 0;
    bool m_imported = false;
    Reached m_reached[6] = {
        {"lists with one name that settles to no text"},
        {"lists with two or more names that settle to no text"},
        {"texts cut only on blanks a later read drops"},
        {"texts cut inside a surrogate pair"},
        {"masters of an unknown type with a class text of 300 characters"},
        {"imported texts no window edits that the file would lose", true},
    };
};

// The judge's own reading of the file's rules, on texts whose fate is known.
TEST(RandomDocumentsOracle, ReadsTextsAsTheFileRulesSay)
{
    const QString letters(253, u'a');
    const QChar loneHalf(char16_t(0xD800));
    struct Case {
        QString value;
        std::optional<QString> settled;
        bool cut;
        QStringList reads;
    };
    const Case cases[] = {
        {QStringLiteral("\"'Laser'\""), QStringLiteral("Laser"), false,
         {QStringLiteral("'Laser'"), QStringLiteral("Laser"), QStringLiteral("Laser")}},
        {QStringLiteral(" \t\v\f\r\nx\u00A0"), QStringLiteral("x\u00A0"), false,
         {QStringLiteral("x\u00A0"), QStringLiteral("x\u00A0")}},
        {QStringLiteral("a\r\nb"), QStringLiteral("a  b"), false, {QStringLiteral("a  b"), QStringLiteral("a  b")}},
        {QStringLiteral("a") + loneHalf, QStringLiteral("a?"), false, {QStringLiteral("a?"), QStringLiteral("a?")}},
        {QStringLiteral("\"''\""), QString(), false, {QStringLiteral("''"), QString(), QString()}},
        {QStringLiteral("\""), QStringLiteral("\""), false, {QStringLiteral("\"")}},
        {QStringLiteral("'*not_found*'"), std::nullopt, false, {}},
        {QStringLiteral("\" '*not_found*' \""), std::nullopt, false, {QStringLiteral(" '*not_found*' ")}},
        {QStringLiteral("*NOT_FOUND*"), QStringLiteral("*NOT_FOUND*"), false, {QStringLiteral("*NOT_FOUND*")}},
        // Cut only on blanks that the next read drops anyway.
        {QStringLiteral("\" ") + letters + QStringLiteral(" \""), letters, false,
         {u' ' + letters, letters, letters}},
        {QString(300, u'a'), QString(254, u'a'), true, {QString(254, u'a'), QString(254, u'a')}},
        // A surrogate pair across the cut goes whole.
        {letters + QStringLiteral("🚀"), letters, true, {letters, letters}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const DocumentSnapshot::FileRules::Fate fate = DocumentSnapshot::FileRules::FateOf(c.value);
        EXPECT_EQ(fate.settled, c.settled);
        EXPECT_EQ(fate.Cut(), c.cut);
        EXPECT_EQ(fate.reads, c.reads);
    }
    EXPECT_TRUE(DocumentSnapshot::FileRules::FateOf(letters + QStringLiteral("🚀")).cutBeforePair);
    EXPECT_EQ(DocumentSnapshot::FileRules::KeyGivenBack(QStringLiteral("SS").repeated(200)), QString(254, u'S'));
    EXPECT_EQ(DocumentSnapshot::FileRules::KeyGivenBack(QStringLiteral("*not_found*")), QString());
}

TEST_F(RandomDocumentsTest, DocumentsBuiltAsTheWindowsBuildThemSaveWhole)
{
    for (const quint32 seed : seeds()) {
        Dice dice(seed);
        World world;
        build(world, dice);
        check(world.tables, seed, "equipment tables");
        check(world.list, seed, "army list");
        check(world.roster, seed, "army roster");
    }
}

// The same documents through the first-edition import, which keeps what
// its file gives, and the fitting of its texts the program runs before it
// saves the target.
TEST_F(RandomDocumentsTest, DocumentsImportedFromTheFirstEditionSaveWhole)
{
    for (const quint32 seed : seeds()) {
        Dice dice(seed);
        World world;
        build(world, dice);
        Texts texts = textsFor(dice);
        FirstEditionFile file(dice, texts);
        const QString tablesFile = QDir(folderOfFiles()).filePath(QStringLiteral("tables.ivq"));
        const QString listFile = QDir(folderOfFiles()).filePath(QStringLiteral("army.ivl"));
        const QString rosterFile = QDir(folderOfFiles()).filePath(QStringLiteral("army.ivr"));
        file.write(tablesFile, world.tables);
        file.write(listFile, world.list, QStringLiteral("#ARMYLIST"));
        file.write(rosterFile, world.roster, QStringLiteral("#ARMYROSTER"));

        CArmyTables tables;
        ASSERT_TRUE(tables.ImportInfoV1(tablesFile)) << "seed " << seed;
        checkImported(tables, seed, "imported equipment tables");
        CArmyList list;
        ASSERT_TRUE(list.ImportInfoV1(listFile)) << "seed " << seed;
        checkImported(list, seed, "imported army list");
        CArmyRoster roster;
        ASSERT_TRUE(roster.ImportInfoV1(rosterFile)) << "seed " << seed;
        checkImported(roster, seed, "imported army roster");
    }
}

} // namespace
