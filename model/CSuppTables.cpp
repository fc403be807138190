/*
 * Loads, saves and looks up the support tables. These hold the unit, weapon and accessory class
 * names, the unit–weapon and unit–accessory pairs that allow equipment, and rows of base points,
 * ranges and penetration categories keyed by weapon class. ReadInfo empties every table, then
 * reads a version header, three numbers and eight tagged sections in a fixed order, and WriteInfo
 * writes them back in that same order. A VbError thrown while reading or writing is caught, shown
 * in a message box and turned into false. Class names and keyed rows reject duplicates by
 * case-folded key, while the pair checks compare upper-cased text.
 */
#include "CSuppTables.h"

#include "CAccessory.h"
#include "CEqItem.h"
#include "CWeapon.h"
#include "MFileFormat.h"
#include "platform/MessageService.h"
#include "platform/SeqTextReader.h"
#include "platform/SeqTextWriter.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

namespace {

QString keyOf(const QString& text)
{
    // Case folding makes "Laser" and "LASER" one key, so adding the second throws a duplicate-key
    // error.
    return text.toCaseFolded();
}

// A tag or row that does not match raises no run-time error of its own: the
// message then carries "0: ".
[[noreturn]] void mismatch()
{
    throw vb::VbError(vb::ErrNone);
}

// A count that is not a number is a run-time error here (13), unlike the
// sequential reader's usual "not a number reads as 0": a table with a
// garbled count must not load as empty without a word.
int16_t readCount(vb::SeqTextReader& in)
{
    const QVariant item = in.readAny();
    // A boolean item gives -1 for true and 0 for false.
    if (item.typeId() == QMetaType::Bool)
        return item.toBool() ? -1 : 0;
    if (item.typeId() == QMetaType::Double)
        return vb::strictInt16(item.toDouble());
    return vb::strictInt16(item.toString());
}

int16_t readSectionHead(vb::SeqTextReader& in, const QString& tag)
{
    const QString read = in.readText();
    const int16_t count = readCount(in);
    // Both the tag and the count are read before the tag is checked, so a wrong tag fails only
    // after consuming both items.
    if (read != tag)
        mismatch();
    // A negative count reads as 0, so that section reads no rows.
    return std::max<int16_t>(count, 0);
}

void writeSectionHead(vb::SeqTextWriter& out, const QString& tag, qsizetype count)
{
    out.writeItems({tag, static_cast<int>(count)});
}

void writeRows(vb::SeqTextWriter& out, const QList<std::shared_ptr<CTuple>>& rows)
{
    for (const auto& row : rows) {
        // A row that fails to write becomes a device I/O error, which ends the write and is
        // reported by WriteInfo.
        if (!row->WriteInfo(out, false))
            throw vb::VbError(vb::ErrDeviceIO);
    }
}

} // namespace

void CSuppTables::NameTable::add(const QString& name)
{
    const QString key = keyOf(name);
    // A duplicate throws before anything is stored, so names and index stay in step. During
    // ReadInfo the throw ends the whole read.
    if (index.contains(key))
        throw vb::VbError(vb::ErrDuplicateKey);
    index.insert(key, names.size());
    names.append(name);
}

void CSuppTables::RowTable::add(const Row& row)
{
    // Rows are keyed by their first element, the weapon class.
    const QString key = keyOf(row->Element(0).toString());
    if (index.contains(key))
        throw vb::VbError(vb::ErrDuplicateKey);
    index.insert(key, rows.size());
    rows.append(row);
}

CSuppTables::Row CSuppTables::RowTable::find(const QString& key) const
{
    const auto it = index.constFind(keyOf(key));
    // An unknown key gives a null row rather than an error.
    return it == index.constEnd() ? nullptr : rows[*it];
}

CSuppTables::CSuppTables()
{
    ResetTables();
}

void CSuppTables::ResetTables()
{
    // Assigning empty tables clears both the names and the index of each keyed table.
    m_unitClasses = {};
    m_weaponClasses = {};
    m_accessoryClasses = {};
    m_unitWeaponPairs = {};
    m_unitAccessoryPairs = {};
    m_basePoints = {};
    m_weaponRanges = {};
    m_penCategories = {};
}

bool CSuppTables::isPairAllowed(const QList<Row>& pairs, const QString& unitClass,
                                const QString& itemClass) const
{
    // A linear scan over the pairs, with both sides upper-cased, so "infantry"/"laser" matches a
    // row "INFANTRY","Laser".
    const QString unit = unitClass.toUpper();
    const QString item = itemClass.toUpper();
    for (const Row& pair : pairs) {
        if (pair->Element(0).toString().toUpper() == unit
            && pair->Element(1).toString().toUpper() == item)
            return true;
    }
    return false;
}

bool CSuppTables::IsEqAllowed(const CWeapon& weapon, const QString& unitClass) const
{
    return isPairAllowed(m_unitWeaponPairs, unitClass, weapon.WeaponClass());
}

bool CSuppTables::IsEqAllowed(const CAccessory& accessory, const QString& unitClass) const
{
    return isPairAllowed(m_unitAccessoryPairs, unitClass, accessory.AccClass());
}

bool CSuppTables::IsEqAllowed(const CEqItem& item, const QString& unitClass) const
{
    if (const auto weapon = item.HeldWeapon())
        return IsEqAllowed(*weapon, unitClass);
    if (const auto accessory = item.HeldAccessory())
        return IsEqAllowed(*accessory, unitClass);
    // An item that holds neither a weapon nor an accessory is never allowed.
    return false;
}

bool CSuppTables::ReadInfo(const QString& fileName)
{
    // The tables are emptied first, so a failed read leaves only the sections read before the
    // failure, and no earlier tables.
    ResetTables();
    vb::SeqTextReader in;
    try {
        in.open(fileName);
        int16_t major = 0;
        int16_t minor = 0;
        if (!MFileFormat::ReadVersionHeader(in, major, minor))
            mismatch();
        for (int i = 0; i < 3; ++i)
            in.readInt16(); // the tables' version and two spare numbers: not kept

        const auto readNames = [&in](const QString& tag, NameTable& table) {
            for (int16_t n = readSectionHead(in, tag); n > 0; --n)
                table.add(in.readText());
        };
        // The section order must match WriteInfo's, because each section head checks its tag.
        readNames(QStringLiteral("#CU"), m_unitClasses);
        readNames(QStringLiteral("#CW"), m_weaponClasses);
        readNames(QStringLiteral("#CA"), m_accessoryClasses);

        const auto readRow = [&in](int16_t elements) {
            auto row = std::make_shared<CTuple>();
            // Each section has a fixed row width: 2 for pairs and base points, 8 for ranges and 4
            // for penetration categories.
            row->SetElements(elements);
            if (!row->ReadInfo(in, false))
                mismatch();
            return row;
        };
        const auto readPairs = [&](const QString& tag, QList<Row>& pairs) {
            for (int16_t n = readSectionHead(in, tag); n > 0; --n)
                pairs.append(readRow(2));
        };
        const auto readKeyedRows = [&](const QString& tag, int16_t elements, RowTable& table) {
            for (int16_t n = readSectionHead(in, tag); n > 0; --n)
                table.add(readRow(elements));
        };
        readPairs(QStringLiteral("#CUW"), m_unitWeaponPairs);
        readPairs(QStringLiteral("#CUA"), m_unitAccessoryPairs);
        readKeyedRows(QStringLiteral("#CWBaP"), 2, m_basePoints);
        readKeyedRows(QStringLiteral("#CWRan"), 8, m_weaponRanges);
        readKeyedRows(QStringLiteral("#CWPen"), 4, m_penCategories);
        in.close();
        return true;
    } catch (const vb::VbError& e) {
        in.close();
        vb::msgBox(QStringLiteral("Error while reading support tables (") + e.text() + QStringLiteral(")."),
                   vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
        return false;
    }
}

bool CSuppTables::WriteInfo(const QString& fileName) const
{
    vb::SeqTextWriter out;
    try {
        out.open(fileName);
        if (!MFileFormat::WriteVersionHeader(out))
            throw vb::VbError(vb::ErrDeviceIO);
        // These are the three numbers ReadInfo skips: m_version and two zeros.
        out.writeItems({static_cast<int>(m_version), 0, 0});
        const auto writeNames = [&out](const QString& tag, const NameTable& table) {
            writeSectionHead(out, tag, table.names.size());
            for (const QString& name : table.names)
                out.writeItems({name});
        };
        writeNames(QStringLiteral("#CU"), m_unitClasses);
        writeNames(QStringLiteral("#CW"), m_weaponClasses);
        writeNames(QStringLiteral("#CA"), m_accessoryClasses);
        const auto writeSection = [&out](const QString& tag, const QList<Row>& rows) {
            writeSectionHead(out, tag, rows.size());
            writeRows(out, rows);
        };
        writeSection(QStringLiteral("#CUW"), m_unitWeaponPairs);
        writeSection(QStringLiteral("#CUA"), m_unitAccessoryPairs);
        writeSection(QStringLiteral("#CWBaP"), m_basePoints.rows);
        writeSection(QStringLiteral("#CWRan"), m_weaponRanges.rows);
        writeSection(QStringLiteral("#CWPen"), m_penCategories.rows);
        out.close();
        return true;
    } catch (const vb::VbError& e) {
        // Without this inner try, a throw from close would escape the handler and lose the first
        // error.
        try {
            out.close();
        } catch (const vb::VbError&) {
            // the write already failed; that is the error to report
        }
        vb::msgBox(QStringLiteral("Error while writing support tables (") + e.text() + QStringLiteral(")."),
                   vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
        return false;
    }
}

std::optional<int16_t> CSuppTables::FindBasePointCost(const QString& weaponClass) const
{
    const Row row = m_basePoints.find(weaponClass);
    if (!row)
        return std::nullopt;
    try {
        // Element 1 holds the points. A value lenientInt16 refuses gives nullopt, just like an
        // unknown class.
        return vb::lenientInt16(row->Element(1).toString());
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

int16_t CSuppTables::GetBasePointCost(const QString& weaponClass, bool* ok) const
{
    const std::optional<int16_t> points = FindBasePointCost(weaponClass);
    // ok tells a genuine -1 cost apart from a failed lookup.
    if (ok)
        *ok = points.has_value();
    if (points)
        return *points;
    // An unknown class or unreadable points shows a message and returns -1.
    showInvalidClass(weaponClass);
    return -1;
}

std::shared_ptr<CTuple> CSuppTables::GetPenCategories(const QString& weaponClass) const
{
    Row row = FindPenCategories(weaponClass);
    // The message is shown, but the null row is still returned, so callers must check it.
    if (!row)
        showInvalidClass(weaponClass);
    return row;
}

std::shared_ptr<CTuple> CSuppTables::FindPenCategories(const QString& weaponClass) const
{
    // Unlike GetPenCategories, this shows no message for an unknown class.
    return m_penCategories.find(weaponClass);
}

void CSuppTables::showInvalidClass(const QString& weaponClass)
{
    vb::msgBox(QStringLiteral("Invalid Weapon Class: \"") + weaponClass + QStringLiteral("\"."),
               vb::MsgIcon::Critical, vb::MsgButtons::OK);
}
