#include "MReadBack.h"

#include "CAccessory.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "profile/ProfileData.h"
#include "profile/ProfileSyntax.h"

#include <QLatin1StringView>

#include <exception>
#include <initializer_list>
#include <utility>

namespace MReadBack {

namespace {

// Recomputes a copy's costs, as the reader does after reading a master; the
// copy shares what the record holds (a unit's equipment), which the
// computation only reads.
template <class Record>
bool recomputes(const Record& record)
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

struct Field {
    const char* field;
    QString text;
    bool required = true;
    // False for a text its reader replaces: only its being missing counts.
    bool kept = true;
};

// What a read would give back of value if the reader kept any length:
// blanks and one pair of quotes around it dropped, line breaks turned into
// blanks; nullopt when it reads as missing.
std::optional<QString> asReadWhole(const QString& value)
{
    const QString stored = ProfileSyntax::singleLine(value);
    const QStringView read = ProfileSyntax::unquotedValue(stored);
    if (read == QLatin1StringView(ProfileSyntax::NotFound))
        return std::nullopt;
    return read.toString();
}

// Settled, by a reader that keeps any length.
std::optional<QString> settledWhole(const QString& value)
{
    std::optional<QString> read = asReadWhole(value);
    while (read) {
        std::optional<QString> again = asReadWhole(*read);
        if (again == read)
            break;
        read = std::move(again);
    }
    return read;
}

std::optional<LostText> firstLost(std::initializer_list<Field> fields)
{
    for (const Field& field : fields) {
        const Loss loss = TextLoss(field.text);
        if (loss == Loss::Missing || (loss == Loss::Cut && field.kept))
            return LostText{field.field, field.text, loss, field.required};
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> AsRead(const QString& value)
{
    return ProfileData::ValueAsRead(value);
}

std::optional<QString> Settled(const QString& value)
{
    std::optional<QString> read = AsRead(value);
    // A text one round leaves as it is stays so: nearly every name.
    if (!read || *read == value)
        return read;
    // Each further round that changes the text makes it shorter.
    for (;;) {
        std::optional<QString> again = AsRead(*read);
        if (!again || *again == *read)
            return again;
        read = std::move(again);
    }
}

bool IsReadable(const QString& value)
{
    // A write and a read only drop text around a value or turn line breaks
    // into blanks, so one that reads as the marker holds it. Anything else
    // is readable, which spares every text of a large save the look below.
    return !value.contains(ProfileData::NotFound) || Settled(value).has_value();
}

bool ReadsBackEmpty(const QString& value)
{
    // A first character that no read drops (no blank, quote or line break)
    // stays: nearly every name.
    if (!value.isEmpty()) {
        const QChar first = value.front();
        if (!ProfileSyntax::isBlank(first.unicode()) && first != u'"' && first != u'\'' && first != u'\r'
            && first != u'\n')
            return false;
    }
    const std::optional<QString> settled = Settled(value);
    return settled && settled->isEmpty();
}

qsizetype Length(QStringView text)
{
    qsizetype length = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --length;
            ++i;
        }
    }
    return length;
}

qsizetype KeptLength(const QString& text)
{
    const std::optional<QString> settled = Settled(text);
    return settled ? Length(*settled) : 0;
}

Loss TextLoss(const QString& value)
{
    if (!IsReadable(value))
        return Loss::Missing;
    // Only the first read can cut: what it gives back is no longer.
    if (!ProfileData::ValueReadsCut(value))
        return Loss::None;
    // The cut may fall on what later reads drop anyway (blanks inside
    // quotes): the text is cut only when it settles to something else.
    return settledWhole(value) == Settled(value) ? Loss::None : Loss::Cut;
}

std::optional<LostText> FirstLostText(const CUnit& unit)
{
    const bool kept = !ReaderReplacesClassTexts(unit);
    return firstLost({{"name", unit.Name()},
                      {"class", unit.UnitClass(), true, kept},
                      {"subclass", unit.UnitSubclass(), true, kept},
                      {"description", unit.Descr(), false}});
}

std::optional<LostText> FirstLostText(const CMultUnit& squad)
{
    return firstLost({{"name", squad.Name()}, {"description", squad.Descr(), false}});
}

std::optional<LostText> FirstLostText(const CWeapon& weapon)
{
    return firstLost(
        {{"name", weapon.Name()}, {"class", weapon.WeaponClass()}, {"description", weapon.Descr(), false}});
}

std::optional<LostText> FirstLostText(const CAccessory& accessory)
{
    return firstLost(
        {{"name", accessory.Name()}, {"class", accessory.AccClass()}, {"description", accessory.Descr(), false}});
}

bool ReaderReplacesClassTexts(const CUnit& unit)
{
    return unit.FullInfo() && CUnit::ClassTextsOfType(unit.UnitType()).has_value();
}

bool CostsComputable(const CUnit& unit)
{
    return recomputes(unit);
}

bool CostsComputable(const CMultUnit&)
{
    return true;
}

bool CostsComputable(const CWeapon& weapon)
{
    return recomputes(weapon);
}

bool CostsComputable(const CAccessory& accessory)
{
    return recomputes(accessory);
}

} // namespace MReadBack
