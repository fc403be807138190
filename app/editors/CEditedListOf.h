#pragma once

#include "CEqList.h"
#include "CUnitList.h"
#include "editors/CEditedList.h"
#include "editors/CPickOneDialog.h"
#include "platform/VbError.h"

#include <functional>
#include <memory>
#include <utility>
#include <variant>

// The workflow's view of a unit list (army-list units or squads) or an
// equipment list (weapons or accessories), edited through a working copy of
// type Record. kind is the kind of entry the window edits: the argument of
// NewUnit / NewItem, and for a unit list also the only entries offered in
// the pick-one dialog and visited by Next and Previous.
//
// The list and the working copy are reached through getters each time: a
// window may replace its working copy, and the documents' lists are the
// process-wide ones.
template <class List, class Record>
class CEditedListOf : public CEditedList {
public:
    using ListGetter = std::function<std::shared_ptr<List>()>;
    using RecordGetter = std::function<Record&()>;

    CEditedListOf(ListGetter list, int kind, RecordGetter record)
        : m_list(std::move(list)), m_kind(kind), m_record(std::move(record))
    {
    }

    int Count() const override { return m_list()->Count(); }
    bool Exists(const QString& key) const override { return m_list()->Exists(key); }
    QString KeyReadBackAs(const QString& name) const override { return m_list()->KeyReadBackAs(name); }
    void Remove(const QString& key) override { m_list()->Remove(key); }
    void Remove(int position) override { m_list()->Remove(position); }
    Entry EntryAt(int position) const override { return m_list()->Item(position); }
    int PositionOf(const Entry& entry) const override
    {
        if (!entry)
            return 0;
        int position = 0;
        for (const auto& held : *m_list()) {
            ++position;
            if (held == entry)
                return position;
        }
        return 0;
    }
    int GetIndex(const QString& key) const override { return m_list()->GetIndex(key); }
    bool Visits(int position) const override { return IsEdited(*m_list()->Item(position)); }
    bool ShowIn(CPickOneDialog& dialog) const override { return ShowListIn(dialog, m_list()); }

    QString RecordName() const override { return m_record().Name(); }
    QString RecordKey() const override { return m_record().Key(); }
    QString RecordDescr() const override { return m_record().Descr(); }

    Stored Store() override
    {
        auto entry = std::make_shared<typename List::EntryPtr::element_type>();
        const std::shared_ptr<Record> stored = HeldRecord(NewHeld(*entry));
        stored->Clone(m_record());
        Stored result;
        QString key;
        result.added = m_list()->Add(entry, key, result.reason) != 0;
        if (result.added)
            result.entry = entry;
        m_record().Clone(*stored);
        result.name = entry->Name();
        return result;
    }

    void Load(const QString& key) override { m_record().Clone(*HeldRecord(HeldOf(*m_list()->Item(key)))); }
    void Load(int position) override { m_record().Clone(*HeldRecord(HeldOf(*m_list()->Item(position)))); }

private:
    template <class Held>
    static std::shared_ptr<Record> HeldRecord(const Held& held)
    {
        const auto* record = std::get_if<std::shared_ptr<Record>>(&held);
        if (!record || !*record)
            throw vb::VbError(vb::ErrObjectNotSet);
        return *record;
    }

    // The two lists differ only in these few members.
    auto NewHeld(CGenUnit& entry) const { return entry.NewUnit(m_kind); }
    auto NewHeld(CEqItem& entry) const { return entry.NewItem(m_kind); }
    static auto HeldOf(const CGenUnit& entry) { return entry.Unit(); }
    static auto HeldOf(const CEqItem& entry) { return entry.Item(); }
    bool IsEdited(const CGenUnit& entry) const { return entry.GenUnitClass() == m_kind; }
    static bool IsEdited(const CEqItem&) { return true; }
    bool ShowListIn(CPickOneDialog& dialog, const std::shared_ptr<CUnitList>& list) const
    {
        return dialog.ShowUnitList(list, m_kind);
    }
    static bool ShowListIn(CPickOneDialog& dialog, const std::shared_ptr<CEqList>& list)
    {
        return dialog.ShowEqList(list);
    }

    ListGetter m_list;
    int m_kind;
    RecordGetter m_record;
};
