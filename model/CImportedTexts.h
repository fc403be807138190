#pragma once

#include "CSaveRefusal.h"
#include "MReadBack.h"

#include <QList>
#include <QString>

#include <optional>

class CArmyList;
class CArmyRoster;
class CArmyTables;
class CUnitDocument;

// What a first-edition import changed of the texts it brought in, so that
// its target file gives back all the document holds. A first-edition file
// holds texts of any length and any content; the second-edition file keeps
// 254 characters of a text and reads some texts as missing. A name or a
// class that it would lose is left to the target's save, which refuses it
// and says which record to mend. The texts no window lets the user mend
// (the equipment tables' own name and description) and the descriptions
// would only make the user mend one record after another: the import
// shortens them itself, to what the file gives back, or empties one the
// file would read as missing, and tells the user which.
class CImportedTexts {
public:
    struct Change {
        // The record whose text changed; none for a text of the document.
        std::optional<CSaveRefusal::Record> record;
        // The record of the document's list that holds it, when another.
        std::optional<CSaveRefusal::Record> within;
        // "name", "description".
        QString field;
        // The text as imported, and as it is now.
        QString imported;
        QString now;
        MReadBack::Loss loss = MReadBack::Loss::None;
    };

    // Fits the texts of a document just imported: its own description
    // (and the equipment tables' name), and the description of every
    // record at every depth.
    static CImportedTexts Fit(CArmyTables& tables);
    static CImportedTexts Fit(CArmyList& list);
    static CImportedTexts Fit(CArmyRoster& roster);

    bool IsEmpty() const { return m_changes.isEmpty(); }
    const QList<Change>& Changes() const { return m_changes; }
    // For the user: what was changed, a line a text (the first few of a
    // long list, then how many more); empty when nothing was.
    QString Text() const;

    // The lines Text shows at most.
    static constexpr qsizetype ShownChanges = 20;

private:
    // The army list and the roster alike; word names the document.
    // editable: whether a window renames the document's entries one by one.
    static CImportedTexts fitUnitDocument(CUnitDocument& document, const QString& word, bool editable);

    QString m_document; // "equipment tables", "army list", "army roster"
    QList<Change> m_changes;
};
