/*
 * Turns a refused save into a message for the user, and collects the writers' reports on each
 * thread. A Scope makes its refusal the thread's innermost target in t_scope and puts the outer
 * one back when it ends. The report functions fill that target only while it is still empty, so
 * the first report is the one kept and later ones are dropped. InRecord and InList then add where
 * the refused record stands, from the innermost holder outwards. Text builds one message from the
 * reason, the record, its holders and the list, using the quoting helpers above to keep long names
 * readable.
 */
#include "CSaveRefusal.h"

#include "CAccessory.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "profile/ProfileData.h"

#include <algorithm>

namespace {

// The refusal the innermost scope on this thread collects into.
thread_local CSaveRefusal* t_scope = nullptr;

// Names longer than this show the part around where they differ.
constexpr qsizetype ShownLength = 60;

QString singular(CSaveRefusal::RecordKind kind)
{
    switch (kind) {
    case CSaveRefusal::RecordKind::Weapon: return QStringLiteral("weapon");
    case CSaveRefusal::RecordKind::Accessory: return QStringLiteral("accessory");
    case CSaveRefusal::RecordKind::Unit: return QStringLiteral("unit");
    case CSaveRefusal::RecordKind::Squad: return QStringLiteral("squad");
    }
    // A value outside the four named kinds falls through the switch and gives an empty word.
    return QString();
}

QString plural(CSaveRefusal::RecordKind kind)
{
    // Only "accessory" has an irregular plural; every other kind adds an s, so "unit" becomes
    // "units".
    return kind == CSaveRefusal::RecordKind::Accessory ? QStringLiteral("accessories") : singular(kind) + u's';
}

QString fieldWord(CSaveRefusal::Field field)
{
    switch (field) {
    case CSaveRefusal::Field::Name: return QStringLiteral("name");
    case CSaveRefusal::Field::Description: return QStringLiteral("description");
    case CSaveRefusal::Field::PictureFile: return QStringLiteral("picture path");
    }
    return QString();
}

// A place inside text that splits no surrogate pair.
qsizetype whole(const QString& text, qsizetype at)
{
    // A place on the low half of a pair moves back one, so a start keeps the pair and an end
    // leaves it out. For example, 5 with text[5] a low surrogate gives 4. The places 0 and size()
    // are returned unchanged.
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

// count characters of text from start in quotes, blanks and all, with "…"
// where the text goes on and its length when it was shortened.
QString quotedPart(const QString& text, qsizetype start, qsizetype count)
{
    // The whole text fits, so it shows with no ellipsis and no length.
    if (start == 0 && count >= text.size())
        return u'"' + text + u'"';
    const qsizetype from = whole(text, start);
    // The end is clamped to the size before the pair check, so a count that runs past the end just
    // takes the rest of the text.
    const qsizetype to = whole(text, std::min(text.size(), start + count));
    // An ellipsis leads when the part starts after 0 and trails when it stops before the end. For
    // example, start 10 and count 60 on a 100-unit text show "…", units 10 to 69, "…", and then
    // the length.
    return u'"' + QString(from > 0 ? QStringLiteral("\u2026") : QString()) + text.mid(from, to - from)
           + QString(to < text.size() ? QStringLiteral("\u2026") : QString()) + u'"' + QStringLiteral(" (")
           + QString::number(MReadBack::Length(text)) + QStringLiteral(" characters)");
}

// A text in quotes; a long one shows its start and its end.
QString quoted(const QString& text)
{
    // The size is counted in UTF-16 units. A text of up to 60 units shows in full, while the
    // length in the note comes from MReadBack::Length.
    if (text.size() <= ShownLength)
        return quotedPart(text, 0, text.size());
    const qsizetype half = ShownLength / 2;
    // A 100-unit text shows its first 30 and its last 30 units, each place moved back by one where
    // it would split a pair.
    const qsizetype tail = whole(text, text.size() - half);
    return u'"' + text.left(whole(text, half)) + QStringLiteral("\u2026") + text.mid(tail) + u'"'
           + QStringLiteral(" (") + QString::number(MReadBack::Length(text)) + QStringLiteral(" characters)");
}

// Two names in quotes; when either is long, each shows the same part of
// itself, around where the two differ.
std::pair<QString, QString> quotedApart(const QString& first, const QString& second)
{
    if (first.size() <= ShownLength && second.size() <= ShownLength)
        return {quoted(first), quoted(second)};
    qsizetype differ = 0;
    // differ ends as the length of the common prefix, compared unit by unit.
    while (differ < first.size() && differ < second.size() && first[differ] == second[differ])
        ++differ;
    // The window opens half a window before the first difference, so the difference sits in its
    // middle. Two names that share their first 100 units give start 70, and each shows units 70 to
    // 129. Since start is below differ, it is always inside both names.
    const qsizetype start = std::max<qsizetype>(0, differ - ShownLength / 2);
    return {quotedPart(first, start, ShownLength), quotedPart(second, start, ShownLength)};
}

QString recordText(const CSaveRefusal::Record& record)
{
    // Lowercase "the" here; sentences that open with it pass it through capitalised.
    return QStringLiteral("the ") + singular(record.kind) + u' ' + quoted(record.name);
}

// "N characters long, and the file keeps only 254 of them"
QString lengthText(const QString& text)
{
    return QString::number(MReadBack::Length(text)) + QStringLiteral(" characters long, and the file keeps only ")
           + QString::number(MReadBack::KeptLength(text)) + QStringLiteral(" of them");
}

const QString kComesBackCut = QStringLiteral(", so it would come back cut.");

// Upper-cases only the first UTF-16 unit; it is used where a record's text opens a sentence.
QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QString CSaveRefusal::Describe(const Record& record)
{
    return recordText(record);
}

QString CSaveRefusal::Quoted(const QString& text)
{
    return quoted(text);
}

CSaveRefusal::Scope::Scope(CSaveRefusal& refusal) : m_outer(t_scope)
{
    // Emptying the refusal first means a result left from an earlier save cannot block this
    // collection, since collecting() skips a refusal that is already set.
    refusal = CSaveRefusal();
    t_scope = &refusal;
}

CSaveRefusal::Scope::~Scope()
{
    // Puts the outer target back, so scopes must end in the reverse order they were made, as stack
    // objects do. The refusal keeps what it collected.
    t_scope = m_outer;
}

CSaveRefusal* CSaveRefusal::collecting()
{
    // Only the innermost scope is ever filled; an outer one gets nothing while an inner one lives,
    // even if the inner one is already set.
    return t_scope && !t_scope->IsSet() ? t_scope : nullptr;
}

CSaveRefusal::Record CSaveRefusal::RecordOf(const CUnit& unit)
{
    return {RecordKind::Unit, unit.Name()};
}

CSaveRefusal::Record CSaveRefusal::RecordOf(const CMultUnit& squad)
{
    return {RecordKind::Squad, squad.Name()};
}

CSaveRefusal::Record CSaveRefusal::RecordOf(const CWeapon& weapon)
{
    return {RecordKind::Weapon, weapon.Name()};
}

CSaveRefusal::Record CSaveRefusal::RecordOf(const CAccessory& accessory)
{
    return {RecordKind::Accessory, accessory.Name()};
}

void CSaveRefusal::NoName(const Record& record, qsizetype position)
{
    if (CSaveRefusal* refusal = collecting()) {
        refusal->m_reason = Reason::NoName;
        refusal->m_record = record;
        // The position comes with the report, so no later InRecord is needed for this record's own
        // place.
        refusal->m_position = position;
    }
}

void CSaveRefusal::NamesReadBackAsOne(const Record& first, const Record& second)
{
    if (CSaveRefusal* refusal = collecting()) {
        refusal->m_reason = Reason::NamesAsOne;
        refusal->m_record = first;
        refusal->m_other = second;
    }
}

void CSaveRefusal::RecordTextLost(const Record& record, const MReadBack::LostText& text)
{
    if (CSaveRefusal* refusal = collecting()) {
        refusal->m_reason = Reason::RecordText;
        refusal->m_record = record;
        // The record's own position is not known yet. The next InRecord, from the write of the
        // record's own list, supplies it.
        refusal->m_selfPending = true;
        refusal->m_fieldWord = QString::fromLatin1(text.field);
        refusal->m_text = text.text;
        refusal->m_loss = text.loss;
        refusal->m_required = text.required;
    }
}

void CSaveRefusal::CostNotComputable(const Record& record)
{
    if (CSaveRefusal* refusal = collecting()) {
        refusal->m_reason = Reason::Cost;
        refusal->m_record = record;
        // As with a lost text, the record's own position comes with the next InRecord call.
        refusal->m_selfPending = true;
    }
}

void CSaveRefusal::NestedTooDeep(const Record& squad, int maxLevels)
{
    if (CSaveRefusal* refusal = collecting()) {
        refusal->m_reason = Reason::Nesting;
        refusal->m_record = squad;
        refusal->m_selfPending = true;
        // m_limit holds the nesting depth here, and the byte limit for a size refusal.
        refusal->m_limit = maxLevels;
    }
}

void CSaveRefusal::TooLarge(qint64 bytes, qint64 limit)
{
    if (CSaveRefusal* refusal = collecting()) {
        refusal->m_reason = Reason::Size;
        refusal->m_bytes = bytes;
        refusal->m_limit = limit;
    }
}

void CSaveRefusal::TextLost(Field field, const QString& text, MReadBack::Loss loss)
{
    // Nothing is lost, so the function returns before it looks at any scope.
    if (loss == MReadBack::Loss::None)
        return;
    if (CSaveRefusal* refusal = collecting()) {
        // Loss::Missing becomes TextMissing; any other loss becomes TextCut.
        refusal->m_reason = loss == MReadBack::Loss::Missing ? Reason::TextMissing : Reason::TextCut;
        refusal->m_field = field;
        refusal->m_text = text;
    }
}

void CSaveRefusal::InRecord(const Record& record, qsizetype position)
{
    // Unlike the reports, this adds to a refusal that is already set, and does nothing before one
    // is set.
    if (!t_scope || !t_scope->IsSet())
        return;
    // The first call after a report that left m_selfPending gives the refused record's own
    // position. Each later call names a holder and is appended, so m_within runs from the
    // innermost holder to the outermost.
    if (t_scope->m_selfPending) {
        t_scope->m_selfPending = false;
        t_scope->m_position = position;
        return;
    }
    t_scope->m_within.append({record, position});
}

void CSaveRefusal::InList(List list)
{
    // Only the list is noted; its name is chosen in placeText and the mend texts.
    if (t_scope && t_scope->IsSet()) {
        t_scope->m_inList = true;
        t_scope->m_list = list;
    }
}

QString CSaveRefusal::whereText() const
{
    // The record itself stands in the document's list: nothing to add.
    if (m_within.isEmpty())
        return QString();
    // The last holder is the outermost one, the record the user finds in the document's list.
    return QStringLiteral(" in ") + recordText(m_within.last().record);
}

QString CSaveRefusal::placeText() const
{
    // The list at index is holder m_within[index], or the document's list once the index passes
    // the last holder. A squad is named as itself, and any other holder by its equipment.
    const auto listText = [this](qsizetype index) -> QString {
        if (index < m_within.size()) {
            const Record& holder = m_within[index].record;
            return holder.kind == RecordKind::Squad ? recordText(holder)
                                                    : QStringLiteral("the equipment of ") + recordText(holder);
        }
        if (!m_inList)
            return QStringLiteral("its list");
        switch (m_list) {
        case List::Weapons: return QStringLiteral("the weapons of the equipment tables");
        case List::Accessories: return QStringLiteral("the accessories of the equipment tables");
        case List::ArmyList: return QStringLiteral("the army list");
        case List::ArmyRoster: return QStringLiteral("the army roster");
        }
        return QString();
    };
    // For example, m_position 2 with m_within holding unit "B" at 3 and the army list gives: "at
    // place 2 of the equipment of the unit "B", which stands at place 3 of the army list,".
    QString text = QStringLiteral("at place ") + QString::number(m_position) + QStringLiteral(" of ") + listText(0);
    for (qsizetype i = 0; i < m_within.size(); ++i)
        text += QStringLiteral(", which stands at place ") + QString::number(m_within[i].position)
                + QStringLiteral(" of ") + listText(i + 1);
    // The comma closes the clause about holders, because the sentence goes on with what is wrong.
    return m_within.isEmpty() ? text : text + u',';
}

bool CSaveRefusal::heldElsewhere() const
{
    // A record held by another record, or standing in the roster, is not edited on its own, so the
    // message tells the user to take it out instead.
    return !m_within.isEmpty() || (m_inList && m_list == List::ArmyRoster);
}

QString CSaveRefusal::removalText() const
{
    const QString thenSave = QStringLiteral(", then save again.");
    // In the roster, a record that stands alone is deleted itself; a held one is reached by
    // deleting the roster entry that holds it.
    if (m_inList && m_list == List::ArmyRoster)
        return QStringLiteral("Delete ")
               + (m_within.isEmpty() ? QStringLiteral("it") : QStringLiteral("the roster entry that holds it"))
               + QStringLiteral(" in the Army Composer") + thenSave;
    // Only the innermost holder chooses the window: a squad leads to the Squad Composer, and
    // anything else, including no holder at all, to the Unit Maker.
    const bool squad = !m_within.isEmpty() && m_within.first().record.kind == RecordKind::Squad;
    return QStringLiteral("Remove it from ")
           + (squad ? QStringLiteral("the squad in the Squad Composer") : QStringLiteral("the unit in the Unit Maker"))
           + thenSave;
}

QString CSaveRefusal::mendText(const QString& change) const
{
    if (heldElsewhere())
        return removalText();
    return change + QStringLiteral(", then save again.");
}

QString CSaveRefusal::editorText() const
{
    switch (m_record.kind) {
    case RecordKind::Weapon: return QStringLiteral("the Weapon Maker");
    case RecordKind::Accessory: return QStringLiteral("the Accessory Maker");
    case RecordKind::Unit: return QStringLiteral("the Unit Maker");
    case RecordKind::Squad: return QStringLiteral("the Squad Composer");
    }
    return QString();
}

QString CSaveRefusal::Text() const
{
    // Shared by the name-missing and cost cases.
    const QString unreadable = QStringLiteral(", which would leave the whole file unreadable.");
    switch (m_reason) {
    case Reason::None: return QString();
    case Reason::NamesAsOne: {
        // quotedApart is used so that two long names that differ late show the part where they
        // differ, not the same start.
        const auto [first, second] = quotedApart(m_record.name, m_other.name);
        // Same kinds share a plural ("The units "A" and "B""); different kinds name each one's
        // kind.
        const QString both = m_record.kind == m_other.kind
                                 ? QStringLiteral("The ") + plural(m_record.kind) + u' ' + first + QStringLiteral(" and ")
                                       + second
                                 : QStringLiteral("The ") + singular(m_record.kind) + u' ' + first
                                       + QStringLiteral(" and the ") + singular(m_other.kind) + u' ' + second;
        return both
               + QStringLiteral(" would read back from the file under one name, and the file would keep only one of "
                                "them. Rename or delete one of them, then save again.");
    }
    case Reason::NoName: {
        // An empty name says it has none. A non-empty one is a name the file would read back as
        // none, such as one of blanks and quotes only.
        const QString named = m_record.name.isEmpty()
                                  ? QStringLiteral(" has no name")
                                  : QStringLiteral(" has the name ") + quoted(m_record.name)
                                        + QStringLiteral(", which the file would give back as no name");
        return QStringLiteral("The ") + singular(m_record.kind) + u' ' + placeText() + named
               + QStringLiteral(", and a record without a name cannot be told apart in the lists. ")
               + (heldElsewhere() ? removalText()
                                  : QStringLiteral("Give it a name or delete it in ") + editorText()
                                        + QStringLiteral(", then save again."));
    }
    case Reason::RecordText: {
        // m_fieldWord comes from LostText.field, so it is compared as text rather than as a Field.
        const bool isName = m_fieldWord == QLatin1String("name");
        // No window edits a unit's class texts: its type gives them.
        const bool unitClass = m_record.kind == RecordKind::Unit && !isName
                               && m_fieldWord != QLatin1String("description");
        const QString change = unitClass ? QStringLiteral("Choose the unit's type in the Unit Maker")
                                         : QStringLiteral("Change the ") + m_fieldWord;
        // A cut name or description is mended by shortening it; any other cut text takes change,
        // which for a unit's class texts means choosing its type.
        if (m_loss == MReadBack::Loss::Cut)
            return capitalised(recordText(m_record)) + whereText() + QStringLiteral(" has a ") + m_fieldWord + u' '
                   + lengthText(m_text) + kComesBackCut + u' '
                   + mendText(isName || m_fieldWord == QLatin1String("description")
                                  ? QStringLiteral("Shorten the ") + m_fieldWord
                                  : change);
        // A name read back as missing always leaves the whole file unreadable, so m_required is
        // not consulted here.
        if (isName)
            return QStringLiteral("The ") + singular(m_record.kind) + QStringLiteral(" named ") + quoted(m_text)
                   + whereText() + QStringLiteral(" has a name the file would read back as missing") + unreadable
                   + u' ' + mendText(QStringLiteral("Change the name"));
        // For any other text, m_required chooses between the whole file being unreadable and only
        // this text being lost.
        const QString lost = m_required ? QStringLiteral("that would leave the whole file unreadable")
                                        : QStringLiteral("the ") + m_fieldWord + QStringLiteral(" would be lost");
        return capitalised(recordText(m_record)) + whereText() + QStringLiteral(" has the ") + m_fieldWord + u' '
               + quoted(m_text) + QStringLiteral(", which the file would read back as missing: ") + lost
               + QStringLiteral(". ") + mendText(change);
    }
    case Reason::Cost:
        return QStringLiteral("The point cost of ") + recordText(m_record) + whereText()
               + QStringLiteral(" cannot be worked out (a cost rule overflows)") + unreadable
               + QStringLiteral(" Change the ") + singular(m_record.kind) + QStringLiteral("'s values, then save again.");
    case Reason::Nesting:
        // The outermost holder is named if there is one, because that is where the user can take a
        // squad out; otherwise the squad itself is named.
        return capitalised(recordText(m_within.isEmpty() ? m_record : m_within.last().record))
               + QStringLiteral(" holds squads nested more than ") + QString::number(m_limit)
               + QStringLiteral(" levels deep, more than the file can hold. Take a squad out of another, then save "
                                "again.");
    case Reason::Size:
        // Here m_limit is the byte limit given by TooLarge.
        return QStringLiteral("The file would be ") + QString::number(m_bytes) + QStringLiteral(" bytes long, more than the ")
               + QString::number(m_limit)
               + QStringLiteral(" bytes the program reads back. Delete some records, then save again.");
    case Reason::TextMissing:
        // Document texts belong to the document itself, so no place or holder is added.
        return QStringLiteral("The ") + fieldWord(m_field) + u' ' + quoted(m_text)
               + QStringLiteral(" would read back from the file as no ") + fieldWord(m_field)
               + QStringLiteral(". Change the ") + fieldWord(m_field) + QStringLiteral(", then save again.");
    case Reason::TextCut: {
        const QString lead = QStringLiteral("The ") + fieldWord(m_field) + QStringLiteral(" is ") + lengthText(m_text);
        // A cut picture path loses the picture, so the user is told to pick a shorter path or
        // clear it, rather than shorten it.
        if (m_field == Field::PictureFile)
            return lead
                   + QStringLiteral(", so the picture would be lost. Choose a picture whose path is shorter, or clear "
                                    "the picture, then save again.");
        return lead + kComesBackCut + QStringLiteral(" Shorten the ") + fieldWord(m_field)
               + QStringLiteral(", then save again.");
    }
    }
    // Reached only by a reason value outside the named ones.
    return QString();
}

QString CSaveRefusal::Explain(const QString& failure) const
{
    // Without a refusal the failure message is returned unchanged.
    return IsSet() ? failure + QStringLiteral("\n\n") + Text() : failure;
}
