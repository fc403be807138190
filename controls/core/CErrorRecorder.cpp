/*
 * Installs a hook that appends each error report to m_reports on construction, and puts back the
 * hook it replaced on destruction.
 */
#include "core/CErrorRecorder.h"

CErrorRecorder::CErrorRecorder()
    : m_previous(MDebugUtils::setHook([this](const MDebugUtils::ErrorReport& r) { m_reports.append(r); }))
{
}

CErrorRecorder::~CErrorRecorder()
{
    MDebugUtils::setHook(std::move(m_previous));
}

QStringList CErrorRecorder::procedures() const
{
    QStringList out;
    for (const auto& r : m_reports)
        out.append(r.procedure);
    return out;
}
