#pragma once

#include <QHash>
#include <QString>
#include <QVarLengthArray>

// The keys a keyed list's reader files names under, load after load. Each
// read drops blanks and one pair of quotes around a name and the next save
// writes what was read, so a name may file under one key after the first
// load and under another after a later one, until it settles. Two records
// meet when some load files both under one key: the reader keeps only the
// first. Names that only meet as no key (nothing left of them) never clash:
// the reader keys no entry by an empty name.
//
// An index of names answers which of them a name would meet, in one look-up
// per key the name passes through: nearly every name files under one key
// from the first load on.
class CReadBackKeys {
public:
    // A key a name files under, from the load numbered from on (the first
    // load is 1) until the next run's; the last run lasts. The key is the
    // name as read, upper-cased and case-folded; empty for no key (nothing
    // left, or a load that reads the name as missing, after which nothing
    // is read at all).
    struct Run {
        QString key;
        int from = 1;
    };
    using Runs = QVarLengthArray<Run, 1>;

    // The keys name files under over every load.
    static Runs RunsOf(const QString& name);
    // True when some load files both under one key.
    static bool Meet(const Runs& first, const Runs& second);

    // Adds the name of the record id.
    void Insert(qsizetype id, const Runs& runs);
    void Insert(qsizetype id, const QString& name) { Insert(id, RunsOf(name)); }
    // Forgets the record id, inserted with runs.
    void Remove(qsizetype id, const Runs& runs);
    // The lowest id of a record that runs would meet; -1 when none.
    qsizetype Find(const Runs& runs) const;
    qsizetype Find(const QString& name) const { return Find(RunsOf(name)); }

private:
    // The loads [from, to] in which the record id files under a key.
    struct Span {
        int from;
        int to;
        qsizetype id;
    };
    QHash<QString, QVarLengthArray<Span, 1>> m_spans;
};
