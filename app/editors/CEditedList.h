#pragma once

#include <QString>

#include <memory>

class CPickOneDialog;

// What the item editor workflow needs of the list a window edits and of the
// window's working copy: look-ups by key and by position, removal, the
// entries that Next and Previous stop at, the pick-one dialog's listing, and
// the two copies between the working copy and a stored entry. CEditedListOf
// binds it to a real list and record type.
class CEditedList {
public:
    // A stored entry itself, found again wherever it has moved to and
    // whatever its name: an entry without a name has no key to find it by.
    using Entry = std::shared_ptr<const void>;

    // The outcome of storing a copy of the working copy.
    struct Stored {
        // The stored entry's name.
        QString name;
        // False when the list refused the entry.
        bool added = false;
        // Why the list refused it (an error number, 0 for none).
        int reason = 0;
        // The stored entry; null when the list refused it.
        Entry entry;
    };

    virtual ~CEditedList() = default;

    virtual int Count() const = 0;
    // Keys compared without regard to case.
    virtual bool Exists(const QString& key) const = 0;
    // The key of the entry that a record named name would be once the
    // document is saved and read: the one stored under name, or one whose
    // name the file gives back as name's; empty when none.
    virtual QString KeyReadBackAs(const QString& name) const = 0;
    // Raise vb::VbError when there is no such entry.
    virtual void Remove(const QString& key) = 0;
    virtual void Remove(int position) = 0;
    // The entry at position; raises vb::VbError when there is none.
    virtual Entry EntryAt(int position) const = 0;
    // The 1-based position of entry; 0 for none, or one the list no longer
    // holds.
    virtual int PositionOf(const Entry& entry) const = 0;
    // The 1-based position of the entry whose key is key exactly; 0 if none.
    virtual int GetIndex(const QString& key) const = 0;
    // Whether Next and Previous stop at the entry at position.
    virtual bool Visits(int position) const = 0;
    // Shows the entries the window lets the user pick; the dialog's answer.
    virtual bool ShowIn(CPickOneDialog& dialog) const = 0;

    // The working copy's name, key and description.
    virtual QString RecordName() const = 0;
    virtual QString RecordKey() const = 0;
    virtual QString RecordDescr() const = 0;
    // Adds a new entry holding a copy of the working copy, keyed by the list;
    // then the working copy becomes a copy of the stored record, so it takes
    // over what the list gave it.
    virtual Stored Store() = 0;
    // The working copy becomes a copy of the entry stored under key (without
    // regard to case) or at position. Raise vb::VbError when there is none,
    // or when the entry holds another kind of record.
    virtual void Load(const QString& key) = 0;
    virtual void Load(int position) = 0;
};
