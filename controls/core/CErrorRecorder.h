#pragma once

#include "core/MDebugUtils.h"

#include <QList>
#include <QStringList>

// Records every error report while it is alive (tests assert the reports a
// control makes through the error hook) and restores the previous hook when
// it ends.
class CErrorRecorder {
public:
    CErrorRecorder();
    ~CErrorRecorder();
    CErrorRecorder(const CErrorRecorder&) = delete;
    CErrorRecorder& operator=(const CErrorRecorder&) = delete;

    const QList<MDebugUtils::ErrorReport>& reports() const { return m_reports; }
    // The procedures reported, in order ("ParseArchiveStr (el: 4)", ...).
    QStringList procedures() const;
    void clear() { m_reports.clear(); }

private:
    QList<MDebugUtils::ErrorReport> m_reports;
    MDebugUtils::ErrorHook m_previous;
};
