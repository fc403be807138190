#include "CReadBackKeys.h"

#include "MReadBack.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr int Forever = std::numeric_limits<int>::max();

// The last load of run i.
int lastLoad(const CReadBackKeys::Runs& runs, qsizetype i)
{
    return i + 1 < runs.size() ? runs[i + 1].from - 1 : Forever;
}

QString keyOf(const QString& read)
{
    return read.toUpper().toCaseFolded();
}

} // namespace

CReadBackKeys::Runs CReadBackKeys::RunsOf(const QString& name)
{
    Runs runs;
    QString written = name;
    for (int load = 1;; ++load) {
        std::optional<QString> read = MReadBack::AsRead(written);
        if (!read) {
            if (runs.isEmpty() || !runs.last().key.isEmpty())
                runs.append({QString(), load});
            return runs;
        }
        QString key = keyOf(*read);
        if (runs.isEmpty() || runs.last().key != key)
            runs.append({std::move(key), load});
        // A name the file gives back as written stays so: nearly every name,
        // after the first load. Each load that changes it makes it shorter.
        if (*read == written)
            return runs;
        written = std::move(*read);
    }
}

bool CReadBackKeys::Meet(const Runs& first, const Runs& second)
{
    // Both runs lists cover every load from the first on: walk them side by
    // side, one stretch of loads in which neither changes at a time.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < first.size() && j < second.size()) {
        if (!first[i].key.isEmpty() && first[i].key == second[j].key)
            return true;
        const int endFirst = lastLoad(first, i);
        const int endSecond = lastLoad(second, j);
        if (endFirst == Forever && endSecond == Forever)
            return false;
        if (endFirst <= endSecond)
            ++i;
        if (endSecond <= endFirst)
            ++j;
    }
    return false;
}

void CReadBackKeys::Insert(qsizetype id, const Runs& runs)
{
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (!runs[i].key.isEmpty())
            m_spans[runs[i].key].append({runs[i].from, lastLoad(runs, i), id});
    }
}

void CReadBackKeys::Remove(qsizetype id, const Runs& runs)
{
    for (const Run& run : runs) {
        const auto it = m_spans.find(run.key);
        if (it == m_spans.end())
            continue;
        auto& spans = it.value();
        spans.erase(std::remove_if(spans.begin(), spans.end(), [id](const Span& span) { return span.id == id; }),
                    spans.end());
        if (spans.isEmpty())
            m_spans.erase(it);
    }
}

qsizetype CReadBackKeys::Find(const Runs& runs) const
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (runs[i].key.isEmpty())
            continue;
        const auto it = m_spans.constFind(runs[i].key);
        if (it == m_spans.constEnd())
            continue;
        const int from = runs[i].from;
        const int to = lastLoad(runs, i);
        for (const Span& span : it.value()) {
            if (span.from <= to && from <= span.to && (found < 0 || span.id < found))
                found = span.id;
        }
    }
    return found;
}
