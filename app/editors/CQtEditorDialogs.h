#pragma once

#include "editors/CEditorDialogs.h"

// The editors' dialogs as real windows: the pick-one dialog FSelector and
// the report window FArmyRoster, each a new window shown modally without
// owner and released with the object handed out.
class CQtEditorDialogs : public CEditorDialogs {
public:
    std::unique_ptr<CPickOneDialog> CreateSelector() override;
    std::unique_ptr<CReportDialog> CreateReportWindow() override;
};
