#pragma once

#include "MReadBack.h"

#include <QList>
#include <QString>

#include <cstdint>

class CAccessory;
class CMultUnit;
class CUnit;
class CWeapon;

// Why a document's save was refused for what the document holds: two
// records whose names the file would give back as one, a text of the
// document or of a record the file would give back as missing or cut, a
// record its reader would refuse, squads nested deeper than the file holds,
// or a file larger than the readers take back. A failed write of the file itself is no
// refusal.
//
// The writers report what they refuse while a Scope collects it on this
// thread; the caller that tells the user about the failed save adds Text()
// to its own message, so the user learns which records to mend. The model
// shows nothing itself.
class CSaveRefusal {
public:
    enum class RecordKind : int8_t { Weapon, Accessory, Unit, Squad };
    // A record as the user knows it: its kind and its name as stored.
    struct Record {
        RecordKind kind = RecordKind::Unit;
        QString name;
    };
    // The texts of a document itself.
    enum class Field : int8_t { Name, Description, PictureFile };
    // The lists of the documents.
    enum class List : int8_t { Weapons, Accessories, ArmyList, ArmyRoster };

    // Collects, while it lives, the first refusal the writers report on
    // this thread into refusal (emptied first); scopes nest.
    class Scope {
    public:
        explicit Scope(CSaveRefusal& refusal);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CSaveRefusal* m_outer;
    };

    // True when a save was refused for what the document holds.
    bool IsSet() const { return m_reason != Reason::None; }
    // What was refused and how to mend it, for the user; empty when not set.
    QString Text() const;
    // failure, the message of a failed save, followed by Text() after a
    // blank line when set.
    QString Explain(const QString& failure) const;

    // A record as the messages name it: "the weapon "Laser"".
    static QString Describe(const Record& record);
    // A text as the messages show it: in quotes, a long one shortened around
    // its middle, with its length.
    static QString Quoted(const QString& text);

    // ---- For the writers; each does nothing outside a Scope ----

    static Record RecordOf(const CUnit& unit);
    static Record RecordOf(const CMultUnit& squad);
    static Record RecordOf(const CWeapon& weapon);
    static Record RecordOf(const CAccessory& accessory);

    // A record that the file would give back with no name (none, or one of
    // blanks and quotes only), at position (from 1) of its list.
    static void NoName(const Record& record, qsizetype position);
    // Two records of a keyed list that the reader would file under one key.
    static void NamesReadBackAsOne(const Record& first, const Record& second);
    // A text of the record would read back missing or cut.
    static void RecordTextLost(const Record& record, const MReadBack::LostText& text);
    // The reader could not recompute the record's costs.
    static void CostNotComputable(const Record& record);
    // A squad nested deeper than maxLevels.
    static void NestedTooDeep(const Record& squad, int maxLevels);
    // The file would be larger than the readers take back.
    static void TooLarge(qint64 bytes, qint64 limit);
    // A text of the document the file would give back missing or cut.
    static void TextLost(Field field, const QString& text, MReadBack::Loss loss);
    // A record of a list, at position (from 1), whose write failed on what
    // was just refused; noted from the innermost out, so the last one is
    // the record of the document's own list, where the user finds what was
    // refused.
    static void InRecord(const Record& record, qsizetype position);
    // The document's list whose write failed on what was just refused.
    static void InList(List list);

private:
    enum class Reason : int8_t { None, NoName, NamesAsOne, RecordText, Cost, Nesting, Size, TextMissing, TextCut };

    // A record and its position in its list.
    struct Placed {
        Record record;
        qsizetype position = 0;
    };

    // The refusal a report goes to: the innermost scope's, while it holds
    // none yet; null otherwise.
    static CSaveRefusal* collecting();

    QString whereText() const;
    // Where a record with no name stands: "at place 2 of the squad "A",
    // which stands at place 4 of the army list".
    QString placeText() const;
    // True when m_record stands where no window edits it record by record:
    // inside another record, or in the army roster.
    bool heldElsewhere() const;
    // How the user takes such a record out, in a window.
    QString removalText() const;
    // How the user mends a text of m_record in a window: change (for
    // example "Shorten the name") where a window edits the record, else
    // take it out of what holds it.
    QString mendText(const QString& change) const;
    // The window that edits m_record's kind record by record.
    QString editorText() const;

    Reason m_reason = Reason::None;
    Record m_record;
    Record m_other; // the second of two names
    qsizetype m_position = 0; // of m_record in its list, once known
    // The record's own list has yet to note it (InRecord), as it does for
    // a refusal found inside the record's own write.
    bool m_selfPending = false;
    QList<Placed> m_within; // the records that hold m_record, innermost first
    bool m_inList = false;
    List m_list = List::Weapons; // the document's list, when m_inList
    Field m_field = Field::Name;
    QString m_fieldWord; // of a record's text
    MReadBack::Loss m_loss = MReadBack::Loss::None; // of a record's text
    bool m_required = false; // of a record's text
    QString m_text;
    qint64 m_bytes = 0;
    qint64 m_limit = 0;
};
