#pragma once

#include "CSaveRefusal.h"
#include "MReadBack.h"
#include "profile/CProfile.h"
#include "platform/SeqTextReader.h"
#include "platform/VbError.h"

#include <QLatin1StringView>
#include <QString>

#include <exception>
#include <memory>
#include <utility>
#include <variant>

// The common part of a list entry that holds one of two kinds of object
// (shared, never copied) and passes the members both kinds have on to it, so
// lists, files and windows can treat both kinds alike. The forwarding members
// raise vb::VbError 91 when the entry holds nothing.
//
// First and Second need only be declared where this header is included: the
// entry class instantiates the members once, in its own source file, where
// both are complete (the two kinds' headers may in turn need the entry).
template <class First, class Second>
class CEntryOf {
public:
    using Held = std::variant<std::monostate, std::shared_ptr<First>, std::shared_ptr<Second>>;

    QString Key() const;
    void SetKey(const QString& key);

    bool FullInfo() const;
    void SetFullInfo(bool fullInfo);

    QString Name() const;
    void SetName(const QString& name);

    QString Descr() const;
    void SetDescr(const QString& descr);

    double PointCost() const;
    void CalculatePointCost();

    // The held record as a refused save names it.
    CSaveRefusal::Record RefusalRecord() const;

protected:
    // Kinds of held object; the entry classes name them.
    static constexpr int NoKind = 0;
    static constexpr int FirstKind = 1;
    static constexpr int SecondKind = 2;

    CEntryOf() = default;

    const Held& held() const { return m_held; }
    int kind() const { return m_kind; }
    bool holdsAny() const { return !std::holds_alternative<std::monostate>(m_held); }

    // The held object of that kind, or null when the entry holds the other
    // kind or nothing.
    std::shared_ptr<First> heldFirst() const;
    std::shared_ptr<Second> heldSecond() const;

    // Holds obj and sets the kind to match; a null pointer changes nothing.
    // Taken by value, so a new object is moved in.
    void hold(std::shared_ptr<First> obj);
    void hold(std::shared_ptr<Second> obj);

    // Releases the held object and holds a new one of the given kind; any
    // other kind leaves the entry holding nothing with its kind unchanged.
    const Held& holdNew(int kind);

    // Deep copy of source's held object; raises 91 when there is none.
    void cloneFrom(const CEntryOf& source);

    // The held object's record; False when the entry holds nothing, a text
    // of it would read back missing or cut, or its reader could not
    // recompute its costs (MReadBack): those two are reported as the save's
    // refusal.
    bool writeHeld(CProfile* profile, const QString& section) const;
    // Reads the "ENTRY" tag, holds a new object of the kind it names and
    // lets that read its record. Any other tag gives False and the entry
    // keeps what it held; so does any failure while reading the tag.
    bool readTagged(CProfile* profile, const QString& section,
                    QLatin1StringView firstTag, QLatin1StringView secondTag);
    // The same for a first-edition record, whose tag comes first.
    bool importTagged(vb::SeqTextReader& input,
                      QLatin1StringView firstTag, QLatin1StringView secondTag);

    // Applies fn to the held object; an empty entry is an error, as it
    // would be for any member of a missing object.
    template <typename Fn>
    decltype(auto) withHeld(Fn&& fn) const;

private:
    static int kindOfTag(QStringView tag, QLatin1StringView firstTag,
                         QLatin1StringView secondTag);

    Held m_held;
    int m_kind = NoKind;
};

// ---- Definitions: kept out of the class body, so that an entry class's
// explicit instantiation is the only place they are compiled. ----

template <class First, class Second>
template <typename Fn>
decltype(auto) CEntryOf<First, Second>::withHeld(Fn&& fn) const
{
    if (const auto* first = std::get_if<std::shared_ptr<First>>(&m_held))
        return fn(**first);
    if (const auto* second = std::get_if<std::shared_ptr<Second>>(&m_held))
        return fn(**second);
    throw vb::VbError(vb::ErrObjectNotSet);
}

template <class First, class Second>
QString CEntryOf<First, Second>::Key() const
{
    return withHeld([](const auto& obj) { return obj.Key(); });
}

template <class First, class Second>
void CEntryOf<First, Second>::SetKey(const QString& key)
{
    withHeld([&](auto& obj) { obj.SetKey(key); });
}

template <class First, class Second>
bool CEntryOf<First, Second>::FullInfo() const
{
    return withHeld([](const auto& obj) { return obj.FullInfo(); });
}

template <class First, class Second>
void CEntryOf<First, Second>::SetFullInfo(bool fullInfo)
{
    withHeld([&](auto& obj) { obj.SetFullInfo(fullInfo); });
}

template <class First, class Second>
QString CEntryOf<First, Second>::Name() const
{
    return withHeld([](const auto& obj) { return obj.Name(); });
}

template <class First, class Second>
void CEntryOf<First, Second>::SetName(const QString& name)
{
    withHeld([&](auto& obj) { obj.SetName(name); });
}

template <class First, class Second>
QString CEntryOf<First, Second>::Descr() const
{
    return withHeld([](const auto& obj) { return obj.Descr(); });
}

template <class First, class Second>
void CEntryOf<First, Second>::SetDescr(const QString& descr)
{
    withHeld([&](auto& obj) { obj.SetDescr(descr); });
}

template <class First, class Second>
double CEntryOf<First, Second>::PointCost() const
{
    return withHeld([](const auto& obj) { return obj.PointCost(); });
}

template <class First, class Second>
void CEntryOf<First, Second>::CalculatePointCost()
{
    withHeld([](auto& obj) { obj.CalculatePointCost(); });
}

template <class First, class Second>
CSaveRefusal::Record CEntryOf<First, Second>::RefusalRecord() const
{
    return withHeld([](const auto& obj) { return CSaveRefusal::RecordOf(obj); });
}

template <class First, class Second>
std::shared_ptr<First> CEntryOf<First, Second>::heldFirst() const
{
    const auto* first = std::get_if<std::shared_ptr<First>>(&m_held);
    return first ? *first : nullptr;
}

template <class First, class Second>
std::shared_ptr<Second> CEntryOf<First, Second>::heldSecond() const
{
    const auto* second = std::get_if<std::shared_ptr<Second>>(&m_held);
    return second ? *second : nullptr;
}

template <class First, class Second>
void CEntryOf<First, Second>::hold(std::shared_ptr<First> obj)
{
    if (!obj)
        return;
    m_held = std::move(obj);
    m_kind = FirstKind;
}

template <class First, class Second>
void CEntryOf<First, Second>::hold(std::shared_ptr<Second> obj)
{
    if (!obj)
        return;
    m_held = std::move(obj);
    m_kind = SecondKind;
}

template <class First, class Second>
auto CEntryOf<First, Second>::holdNew(int kind) -> const Held&
{
    m_held = std::monostate{};
    if (kind == FirstKind)
        hold(std::make_shared<First>());
    else if (kind == SecondKind)
        hold(std::make_shared<Second>());
    return m_held;
}

template <class First, class Second>
void CEntryOf<First, Second>::cloneFrom(const CEntryOf& source)
{
    // Making the new object first would drop the one we copy from.
    if (&source == this)
        return;
    holdNew(source.m_kind);
    // The source's kind decides what was made; its held object must match
    // it, or there is nothing to copy from.
    if (auto mine = heldFirst()) {
        const auto theirs = source.heldFirst();
        if (!theirs)
            throw vb::VbError(vb::ErrObjectNotSet);
        mine->Clone(*theirs);
    } else if (auto mine = heldSecond()) {
        const auto theirs = source.heldSecond();
        if (!theirs)
            throw vb::VbError(vb::ErrObjectNotSet);
        mine->Clone(*theirs);
    } else {
        throw vb::VbError(vb::ErrObjectNotSet);
    }
}

template <class First, class Second>
bool CEntryOf<First, Second>::writeHeld(CProfile* profile, const QString& section) const
{
    if (!holdsAny())
        return false;
    // A record its reader would refuse would make the whole document
    // unreadable: the write fails instead.
    return withHeld([&](auto& obj) {
        if (const auto text = MReadBack::FirstLostText(obj)) {
            CSaveRefusal::RecordTextLost(CSaveRefusal::RecordOf(obj), *text);
            return false;
        }
        if (!MReadBack::CostsComputable(obj)) {
            CSaveRefusal::CostNotComputable(CSaveRefusal::RecordOf(obj));
            return false;
        }
        return obj.WriteInfo(profile, section);
    });
}

template <class First, class Second>
int CEntryOf<First, Second>::kindOfTag(QStringView tag, QLatin1StringView firstTag,
                                       QLatin1StringView secondTag)
{
    if (tag == firstTag)
        return FirstKind;
    if (tag == secondTag)
        return SecondKind;
    return NoKind;
}

template <class First, class Second>
bool CEntryOf<First, Second>::readTagged(CProfile* profile, const QString& section,
                                         QLatin1StringView firstTag,
                                         QLatin1StringView secondTag)
{
    if (!profile)
        return false;
    try {
        QString tag;
        if (!CProfile::Section(*profile, section).Read("ENTRY", tag))
            return false;
        const int kind = kindOfTag(tag, firstTag, secondTag);
        if (kind == NoKind)
            return false; // the entry keeps what it held
        holdNew(kind);
        return withHeld([&](auto& obj) { return obj.ReadInfo(profile, section); });
    } catch (const std::exception&) {
        return false;
    }
}

template <class First, class Second>
bool CEntryOf<First, Second>::importTagged(vb::SeqTextReader& input,
                                           QLatin1StringView firstTag,
                                           QLatin1StringView secondTag)
{
    try {
        const int kind = kindOfTag(input.readText(), firstTag, secondTag);
        if (kind == NoKind)
            return false; // the entry keeps what it held
        holdNew(kind);
        return withHeld([&](auto& obj) { return obj.ImportInfoV1(input, false); });
    } catch (const std::exception&) {
        return false;
    }
}
