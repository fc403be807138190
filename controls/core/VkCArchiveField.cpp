/*
 * Builds getter and setter pairs that wrap a property's accessors in the MArchiveUtils encoding
 * for its type. Write calls the getter and escapes the value. Read unescapes the field and gives
 * it to the setter; for Long, Integer and Color it returns false without calling the setter when
 * the field does not decode to an in-range value.
 */
#include "core/VkCArchiveField.h"

#include "core/MArchiveUtils.h"

#include <stdexcept>

using namespace MArchiveUtils;

VkCArchiveField::VkCArchiveField(Getter getter, Setter setter)
    : m_getter(std::move(getter)), m_setter(std::move(setter))
{
}

VkCArchiveField VkCArchiveField::String(std::function<QString()> get, std::function<void(const QString&)> set)
{
    // The lambdas capture copies of the std::function accessors, so the field stays usable after
    // the factory's caller returns.
    return {[get] { return ArchiveEscapeString(get()); },
            [set](const QString& field) {
                set(ArchiveUnescapeString(field));
                return true;
            }};
}

VkCArchiveField VkCArchiveField::Bool(std::function<bool()> get, std::function<void(bool)> set)
{
    return {[get] { return ArchiveEscapeBoolean(get()); },
            [set](const QString& field) {
                set(ArchiveUnescapeBoolean(field));
                return true;
            }};
}

VkCArchiveField VkCArchiveField::Number(std::function<double()> get, std::function<void(double)> set)
{
    return {[get] { return ArchiveEscapeNumber(get()); },
            [set](const QString& field) {
                set(ArchiveUnescapeNumber(field));
                return true;
            }};
}

VkCArchiveField VkCArchiveField::Long(std::function<qint32()> get, std::function<void(qint32)> set)
{
    return {[get] { return ArchiveEscapeNumber(get()); },
            [set](const QString& field) {
                // For example, "3000000000" is beyond 32 bits, so no value comes back and the
                // property stays unchanged.
                const auto value = ArchiveRoundLong(ArchiveUnescapeNumber(field));
                if (!value)
                    return false;
                set(*value);
                return true;
            }};
}

VkCArchiveField VkCArchiveField::Integer(std::function<qint16()> get, std::function<void(qint16)> set)
{
    return {[get] { return ArchiveEscapeNumber(get()); },
            [set](const QString& field) {
                const auto value = ArchiveRoundInteger(ArchiveUnescapeNumber(field));
                if (!value)
                    return false;
                set(*value);
                return true;
            }};
}

VkCArchiveField VkCArchiveField::Color(std::function<quint32()> get, std::function<void(quint32)> set)
{
    return {[get] { return ArchiveEscapeColor(get()); },
            [set](const QString& field) {
                // An undecodable colour field rejects the field instead of setting a default.
                const auto value = ArchiveUnescapeColor(field);
                if (!value)
                    return false;
                set(*value);
                return true;
            }};
}

VkCArchiveField VkCArchiveField::Font(std::function<VkFontPtr()> get, std::function<void(const VkFontPtr&)> set)
{
    return {[get] {
                const VkFontPtr font = get();
                // A null font object cannot be written, so the getter throws and stops the archive
                // frame.
                if (!font)
                    throw std::invalid_argument("Object variable not set");
                return ArchiveEscapeFont(font->ToQFont());
            },
            [set](const QString& field) {
                set(VkCFont::FromQFont(ArchiveUnescapeFont(field)));
                return true;
            }};
}

VkCArchiveField VkCArchiveField::StringList(std::function<QStringList()> get,
                                            std::function<void(const QStringList&)> set)
{
    return {[get] { return ArchiveEscapeStringList(get()); },
            [set](const QString& field) {
                QStringList items;
                ArchiveUnescapeStringList(field, items);
                set(items);
                return true;
            }};
}

VkCArchiveField VkCArchiveField::SurfaceSetting()
{
    // Always written as 0. On reading, only the range is checked: "70000" does not fit 16 bits, so
    // Read returns false and the archive stops.
    return {[] { return ArchiveEscapeNumber(0); },
            [](const QString& field) { return ArchiveRoundInteger(ArchiveUnescapeNumber(field)).has_value(); }};
}
