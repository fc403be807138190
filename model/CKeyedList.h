#pragma once

#include "CReadBackKeys.h"
#include "CSaveRefusal.h"
#include "profile/CProfile.h"
#include "MFileFormat.h"
#include "MReadBack.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"
#include "platform/VbError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

// An ordered list of shared entries, positions 1..Count: the common rules of
// the equipment list and the unit list. An entry may be stored under a
// collection key; keys are unique and compared without regard to case. An
// Indexed list keys an entry added without a key by its upper-cased name; a
// Sorted list places a new entry by name (after equal names).
//
// The collection key is not the entry's Key field: Item, Exists and Remove
// look keys up without regard to case, GetIndex and the shifts by text
// compare the entries' Key fields exactly.
//
// Entry provides Name(), Key() and SetKey(); Holds tells whether an entry
// holds an object at all (an empty entry is never stored).
template <class Entry, bool (Entry::*Holds)() const>
class CKeyedList {
public:
    using EntryPtr = std::shared_ptr<Entry>;

private:
    // A unit's equipment list mostly holds a couple of entries: kept in
    // place, they cost no allocation of their own (two per unit read).
    static constexpr qsizetype InPlace = 2;
    using Entries = QVarLengthArray<EntryPtr, InPlace>;

public:
    using const_iterator = typename Entries::const_iterator;

    

    bool Indexed() const { return m_indexed != 0; }
    void SetIndexed(bool indexed) { m_indexed = indexed ? 1 : 0; }

    // Affects only later Add calls; existing entries are not reordered.
    bool Sorted() const { return m_sorted != 0; }
    void SetSorted(bool sorted) { m_sorted = sorted ? 1 : 0; }

    // Inserts entry and returns the new count, or 0 when it could not be
    // inserted (duplicate key, entry holding nothing, ...); never raises.
    // An empty key in an Indexed list becomes the upper-cased name and is
    // handed back through key. A non-empty key is also written to the
    // entry's Key field, even when the insertion then fails.
    int Add(const EntryPtr& entry, QString& key);
    int Add(const EntryPtr& entry, const QString& key = QString());
    // The same add, telling why a refused entry was refused: reason is the
    // error number of the refusal (457 a duplicate key, 91 an entry holding
    // nothing), 0 after a successful add.
    int Add(const EntryPtr& entry, QString& key, int& reason);

    // Raise vb::VbError 9 for a missing position, 5 for a missing key.
    EntryPtr Item(int position) const;
    EntryPtr Item(const QString& key) const;

    int Count() const { return static_cast<int>(m_entries.size()); }

    bool Exists(int position) const;
    bool Exists(const QString& key) const;

    // Raise vb::VbError 9 for a missing position, 5 for a missing key.
    void Remove(int position);
    void Remove(const QString& key);

    void Clear();

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    // Re-files an entry after its name changed: removes the entry stored
    // under the upper-cased oldKey (or, when oldKey is empty, under the
    // entry's own upper-cased Key) and adds entry again with an empty key.
    // A missing old key raises and changes nothing. When the new add fails,
    // the removed entry is put back in its place under its old key, the
    // entry's Key field is restored, and the error is raised.
    void Update(const EntryPtr& entry, const QString& oldKey);

    // Move an entry one place up / down; the result is its new position, or
    // 0 when nothing moved. A text is matched against the entries' Key
    // fields exactly (GetIndex). Never raise. Entries keep their keys.
    int ShiftObjUp(int position);
    int ShiftObjUp(const QString& key);
    int ShiftObjDown(int position);
    int ShiftObjDown(const QString& key);

    // Position of the first entry whose Key field equals key exactly (case
    // counts), 0 if none. Raises 91 when an entry on the way holds nothing.
    int GetIndex(const QString& key) const;

    // The order of a sorted list: names compared without regard to case
    // (negative, 0 or positive as a sorts before, with or after b). Lists
    // shown sorted in the windows follow it, so they keep the list's order.
    static int CompareNames(const QString& a, const QString& b)
    {
        return QString::compare(a, b, Qt::CaseInsensitive);
    }

    // An indexed list's reader keys each entry by its name as the file gives
    // it back, and the next save writes that name: over saves and loads a
    // name may come to file under other keys than the one it has here
    // (blanks or quotes around it, a line break or characters beyond the
    // reader's length fall away, CReadBackKeys).
    //
    // The key of the entry a record named name would meet under one key,
    // here or after some load: the entry stored under name's own key, else
    // the first whose name some load files under the same key as name;
    // empty when there is none.
    QString KeyReadBackAs(const QString& name) const;
    // The first two entries, in list order, that some load would file under
    // one key, so that the reader would drop one of them; null when there
    // are none.
    std::optional<std::pair<EntryPtr, EntryPtr>> ReadBackKeyClash() const;
    bool ReadBackKeysApart() const { return !ReadBackKeyClash(); }

private:
    // A collection key as the list compares it: keys whose upper-cased,
    // case-folded forms are equal are equal.
    using FoldedKey = QString;

    // The add rule; on failure returns 0 and sets error to the number that
    // Update raises.
    // The entry by value: an entry read is moved in, not counted up and down.
    int insert(EntryPtr entry, QString& key, int& error);
    int positionOfKey(const QString& key) const;
    void insertAt(int index, EntryPtr entry, const FoldedKey& key);
    // insertAt without the key look-up table.
    void placeAt(int index, EntryPtr entry, const FoldedKey& key);
    void removeAt(int index);
    void swapWithNext(int index);
    static FoldedKey foldKey(const QString& key);
    // CompareNames(a, b) > 0.
    static bool sortsAfter(const QString& a, const QString& b);

    Entries m_entries;
    // Collection key of each entry, folded for comparison; empty = no key.
    QVarLengthArray<FoldedKey, InPlace> m_keys;
    // Folded key -> entry, for quick duplicate checks and look-ups.
    QHash<FoldedKey, EntryPtr> m_byKey;
    int16_t m_indexed = 0;
    int16_t m_sorted;

protected:
    // The list's section of a document ("ENTRY" tag, the list header, one
    // section per entry) and the first-edition list; shared by both lists,
    // which differ only in their tags.
    bool WriteList(CProfile* profile, const QString& section, const QString& tag) const;
    bool ReadList(CProfile* profile, const QString& section, const QString& tag);
    bool ImportListV1(vb::SeqTextReader& input, bool indexed, const QString& tag);
    // Adds an entry read from a file. Saved lists come in name order: an
    // entry whose name no entry so far exceeds goes last anyway, so a long
    // sorted list is not walked once per entry. highestName is the highest
    // name added so far.
    int addRead(EntryPtr entry, QString& highestName);

    explicit CKeyedList(bool sorted) : m_sorted(sorted ? 1 : 0) {}
    ~CKeyedList() = default;

    // The flags as stored. The document readers and writers keep whatever
    // nonzero value a file gave them, so they bypass the 0/1 setters.
    int16_t& StoredIndexed() { return m_indexed; }
    int16_t& StoredSorted() { return m_sorted; }
    int16_t StoredIndexed() const { return m_indexed; }
    int16_t StoredSorted() const { return m_sorted; }
};


template <class Entry, bool (Entry::*Holds)() const>
typename CKeyedList<Entry, Holds>::FoldedKey CKeyedList<Entry, Holds>::foldKey(const QString& key)
{
    // Upper-cased first, as names become keys: a name looks up the key it
    // files under even where case folding alone keeps them apart ("ß" is
    // filed as "SS").
    return key.toUpper().toCaseFolded();
}

template <class Entry, bool (Entry::*Holds)() const>
bool CKeyedList<Entry, Holds>::sortsAfter(const QString& a, const QString& b)
{
    return CompareNames(a, b) > 0;
}

template <class Entry, bool (Entry::*Holds)() const>
QString CKeyedList<Entry, Holds>::KeyReadBackAs(const QString& name) const
{
    if (const auto it = m_byKey.constFind(foldKey(name.toUpper())); it != m_byKey.constEnd())
        return it.value()->Key();
    const CReadBackKeys::Runs wanted = CReadBackKeys::RunsOf(name);
    for (const EntryPtr& entry : m_entries) {
        if (CReadBackKeys::Meet(wanted, CReadBackKeys::RunsOf(entry->Name())))
            return entry->Key();
    }
    return QString();
}

template <class Entry, bool (Entry::*Holds)() const>
auto CKeyedList<Entry, Holds>::ReadBackKeyClash() const -> std::optional<std::pair<EntryPtr, EntryPtr>>
{
    // The key table already keeps apart the entries that every load files
    // under the key they are filed under here, nearly all of them: only the
    // others (a name the file changes, a key a caller gave, a name changed
    // since) need a look, against the table and against each other.
    QHash<const Entry*, qsizetype> others; // entry -> position
    QList<std::pair<qsizetype, CReadBackKeys::Runs>> otherRuns;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        CReadBackKeys::Runs runs = CReadBackKeys::RunsOf(m_entries[i]->Name());
        if (runs.size() == 1 && runs.first().key == m_keys[i])
            continue;
        others.insert(m_entries[i].get(), i);
        otherRuns.append({i, std::move(runs)});
    }
    const auto inOrder = [this](qsizetype a, qsizetype b) {
        return a < b ? std::pair(m_entries[a], m_entries[b]) : std::pair(m_entries[b], m_entries[a]);
    };
    CReadBackKeys seen; // the others so far, by position
    for (const auto& [position, runs] : otherRuns) {
        for (const CReadBackKeys::Run& run : runs) {
            if (run.key.isEmpty())
                continue;
            const auto filed = m_byKey.constFind(run.key);
            if (filed != m_byKey.constEnd() && !others.contains(filed.value().get()))
                return inOrder(positionOfKey(run.key) - 1, position);
        }
        if (const qsizetype met = seen.Find(runs); met >= 0)
            return inOrder(met, position);
        seen.Insert(position, runs);
    }
    return std::nullopt;
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::Add(const EntryPtr& entry, QString& key)
{
    int error = 0;
    return insert(entry, key, error);
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::Add(const EntryPtr& entry, QString& key, int& reason)
{
    return insert(entry, key, reason);
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::Add(const EntryPtr& entry, const QString& key)
{
    QString local = key;
    return Add(entry, local);
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::insert(EntryPtr entry, QString& key, int& error)
{
    error = vb::ErrNone;
    // An empty entry would break every later name, key and cost look-up.
    if (!entry || !((*entry).*Holds)()) {
        error = vb::ErrObjectNotSet;
        return 0;
    }
    try {
        if (key.isEmpty() && Indexed()) {
            key = entry->Name().toUpper();
            // An entry read from a file mostly carries this very key: it
            // keeps its string rather than holding a second one (a load of
            // 10,000 units, a 6.1 MB file, peaks 0.45 MB lower).
            if (key == entry->Key())
                key = entry->Key();
        }
        if (!key.isEmpty())
            entry->SetKey(key);

        const FoldedKey folded = key.isEmpty() ? FoldedKey() : foldKey(key);
        // One look-up finds a duplicate or makes the place of a new key.
        EntryPtr* keyed = nullptr;
        if (!folded.isEmpty()) {
            keyed = &m_byKey[folded];
            if (*keyed) {
                error = vb::ErrDuplicateKey;
                return 0;
            }
        }
        try {
            int index = Count();
            if (Sorted() && !m_entries.isEmpty()) {
                const QString name = entry->Name();
                for (int i = 0; i < Count(); ++i) {
                    // Strictly greater: a new entry goes after equal names.
                    if (sortsAfter(m_entries[i]->Name(), name)) {
                        index = i;
                        break;
                    }
                }
            }
            if (keyed)
                *keyed = entry;
            placeAt(index, std::move(entry), folded);
        } catch (...) {
            // A failed add leaves no place for its key behind.
            if (keyed)
                m_byKey.remove(folded);
            throw;
        }
        return Count();
    } catch (const vb::VbError& e) {
        error = e.number();
    } catch (const std::exception&) {
        error = vb::ErrInvalidCall;
    }
    return 0;
}

template <class Entry, bool (Entry::*Holds)() const>
typename CKeyedList<Entry, Holds>::EntryPtr CKeyedList<Entry, Holds>::Item(int position) const
{
    if (position < 1 || position > Count())
        throw vb::VbError(vb::ErrSubscript);
    return m_entries[position - 1];
}

template <class Entry, bool (Entry::*Holds)() const>
typename CKeyedList<Entry, Holds>::EntryPtr CKeyedList<Entry, Holds>::Item(const QString& key) const
{
    const auto it = m_byKey.constFind(foldKey(key));
    if (key.isEmpty() || it == m_byKey.constEnd())
        throw vb::VbError(vb::ErrInvalidCall);
    return it.value();
}

template <class Entry, bool (Entry::*Holds)() const>
bool CKeyedList<Entry, Holds>::Exists(int position) const
{
    return position >= 1 && position <= Count();
}

template <class Entry, bool (Entry::*Holds)() const>
bool CKeyedList<Entry, Holds>::Exists(const QString& key) const
{
    return !key.isEmpty() && m_byKey.contains(foldKey(key));
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::Remove(int position)
{
    if (position < 1 || position > Count())
        throw vb::VbError(vb::ErrSubscript);
    removeAt(position - 1);
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::Remove(const QString& key)
{
    const int position = positionOfKey(key);
    if (position == 0)
        throw vb::VbError(vb::ErrInvalidCall);
    removeAt(position - 1);
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::Clear()
{
    // Reading clears each list it fills, nearly always an empty one: an
    // empty array's clear would still pass through its reallocation.
    if (!m_entries.isEmpty()) {
        m_entries.clear();
        m_keys.clear();
    }
    m_byKey.clear();
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::Update(const EntryPtr& entry, const QString& oldKey)
{
    if (!entry)
        throw vb::VbError(vb::ErrObjectNotSet);
    const QString lookup = (oldKey.isEmpty() ? entry->Key() : oldKey).toUpper();
    const int position = positionOfKey(lookup);
    if (position == 0)
        throw vb::VbError(vb::ErrInvalidCall);

    const int index = position - 1;
    const EntryPtr removed = m_entries[index];
    const FoldedKey removedKey = m_keys[index];
    std::optional<QString> entryKey;
    if (((*entry).*Holds)())
        entryKey = entry->Key();

    removeAt(index);
    QString key;
    int error = vb::ErrNone;
    if (insert(entry, key, error) == 0) {
        // Losing the entry on a failed re-file would lose the user's record:
        // put everything back as it was and let the caller report it.
        insertAt(index, removed, removedKey);
        if (entryKey)
            entry->SetKey(*entryKey);
        throw vb::VbError(error);
    }
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::ShiftObjUp(int position)
{
    if (position < 2 || position > Count())
        return 0;
    swapWithNext(position - 2);
    return position - 1;
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::ShiftObjUp(const QString& key)
{
    try {
        return ShiftObjUp(GetIndex(key));
    } catch (const vb::VbError&) {
        return 0;
    }
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::ShiftObjDown(int position)
{
    if (position < 1 || position >= Count())
        return 0;
    swapWithNext(position - 1);
    return position + 1;
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::ShiftObjDown(const QString& key)
{
    try {
        return ShiftObjDown(GetIndex(key));
    } catch (const vb::VbError&) {
        return 0;
    }
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::GetIndex(const QString& key) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_entries[i]->Key() == key)
            return i + 1;
    }
    return 0;
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::positionOfKey(const QString& key) const
{
    if (key.isEmpty())
        return 0;
    const FoldedKey folded = foldKey(key);
    if (!m_byKey.contains(folded))
        return 0;
    for (int i = 0; i < Count(); ++i) {
        if (m_keys[i] == folded)
            return i + 1;
    }
    return 0;
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::insertAt(int index, EntryPtr entry, const FoldedKey& foldedKey)
{
    if (!foldedKey.isEmpty())
        m_byKey.insert(foldedKey, entry);
    placeAt(index, std::move(entry), foldedKey);
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::placeAt(int index, EntryPtr entry, const FoldedKey& foldedKey)
{
    // Through emplace: QVarLengthArray's copying insert grows the array by
    // one place at a time, which makes filling a long list quadratic.
    m_entries.emplace(m_entries.begin() + index, std::move(entry));
    m_keys.emplace(m_keys.begin() + index, foldedKey);
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::removeAt(int index)
{
    if (!m_keys[index].isEmpty())
        m_byKey.remove(m_keys[index]);
    m_entries.erase(m_entries.begin() + index);
    m_keys.erase(m_keys.begin() + index);
}

template <class Entry, bool (Entry::*Holds)() const>
void CKeyedList<Entry, Holds>::swapWithNext(int index)
{
    std::swap(m_entries[index], m_entries[index + 1]);
    std::swap(m_keys[index], m_keys[index + 1]);
}

template <class Entry, bool (Entry::*Holds)() const>
bool CKeyedList<Entry, Holds>::WriteList(CProfile* profile, const QString& section,
                                          const QString& tag) const
{
    if (!profile)
        return false;
    try {
        // The reader would drop all but the first of two entries it keys
        // alike: the user's records would be lost without a word.
        if (Indexed()) {
            if (const auto clash = ReadBackKeyClash()) {
                CSaveRefusal::NamesReadBackAsOne(clash->first->RefusalRecord(), clash->second->RefusalRecord());
                return false;
            }
        }
        if (!profile->WriteProfile(section, "ENTRY", tag)
            || !MFileFormat::WriteListHeader(profile, section, StoredSorted(), StoredIndexed(), Count()))
            return false;
        int i = 0;
        for (const auto& entry : *this) {
            ++i;
            // A record read back without a name cannot be told apart, nor
            // picked, in the windows' lists.
            if (MReadBack::ReadsBackEmpty(entry->Name())) {
                CSaveRefusal::NoName(entry->RefusalRecord(), i);
                return false;
            }
            if (!entry->WriteInfo(profile, MRecordIO::EntrySection(section, i))) {
                // The user finds what was refused through the record the
                // list holds.
                CSaveRefusal::InRecord(entry->RefusalRecord(), i);
                return false;
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <class Entry, bool (Entry::*Holds)() const>
bool CKeyedList<Entry, Holds>::ReadList(CProfile* profile, const QString& section, const QString& tag)
{
    if (!profile)
        return false;
    try {
        Clear();
        CProfile::Section list(*profile, section);
        QString readTag;
        int32_t count = 0;
        // The flags from the file go straight into the stored ones.
        if (!list.Read("ENTRY", readTag) || readTag != tag
            || !MFileFormat::ReadListHeader(list, StoredSorted(), StoredIndexed(), count))
            return false;
        // Room for the entries announced, within reason: a file can
        // announce any count.
        const qsizetype room = qsizetype(std::clamp<int32_t>(count, 0, 1 << 16));
        m_entries.reserve(room);
        m_keys.reserve(room);
        if (Indexed())
            m_byKey.reserve(room);
        QString highestName; // of the entries added so far
        for (qint64 i = 1; i <= count; ++i) {
            auto entry = std::make_shared<Entry>();
            if (!entry->ReadInfo(profile, MRecordIO::EntrySection(section, i)))
                return false;
            addRead(std::move(entry), highestName); // a refused entry (a name already keyed) is dropped
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <class Entry, bool (Entry::*Holds)() const>
bool CKeyedList<Entry, Holds>::ImportListV1(vb::SeqTextReader& input, bool indexed, const QString& tag)
{
    try {
        SetIndexed(indexed);
        Clear();
        const QString readTag = input.readText();
        const int32_t count = input.readInt32();
        if (readTag != tag)
            return false;
        // A count larger than the entries present ends at the end of the
        // file, which fails the read.
        QString highestName; // of the entries added so far
        for (int32_t i = 0; i < count; ++i) {
            auto entry = std::make_shared<Entry>();
            if (!entry->ImportInfoV1(input))
                return false;
            addRead(std::move(entry), highestName); // a refused entry (a name already keyed) is dropped
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <class Entry, bool (Entry::*Holds)() const>
int CKeyedList<Entry, Holds>::addRead(EntryPtr entry, QString& highestName)
{
    QString key; // added as Add(entry) would add it
    int error = vb::ErrNone;
    // An unsorted list adds every entry last: no names to compare.
    if (!Sorted())
        return insert(std::move(entry), key, error);
    const QString name = entry->Name();
    const bool goesLast = Count() == 0 || !sortsAfter(highestName, name);
    const int16_t sorted = m_sorted;
    if (goesLast)
        m_sorted = 0;
    const int added = insert(std::move(entry), key, error);
    m_sorted = sorted;
    if (added > 0 && goesLast)
        highestName = name;
    return added;
}
