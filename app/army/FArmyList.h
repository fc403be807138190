#pragma once

#include "army/CUnitDocumentForm.h"

#include <array>
#include <cstdint>

class VkColorButton;
class VkFrame;
class VkLabel;

// The Army List window: maintains the process-wide army list in place. It
// lists the entries through the unit filter (seven toggle buttons, opening
// on "Infantry"), shows the selected entry's summary, shows an entry or the
// whole list as a report, deletes one entry or all, re-costs the list from
// the equipment tables, re-reads it from its file and writes it there.
//
// "Save Changes" asks nothing and leaves the army list's modified flag as
// it is, even after a successful write: the flag is only ever set here, on
// closing when something changed.
class FArmyList : public CUnitDocumentForm {
    Q_OBJECT
public:
    static constexpr int FilterCount = 7;

    explicit FArmyList(QWidget* parent = nullptr);
    ~FArmyList() override;

    int32_t UnitFilter() const { return m_lUnitFilter; }

protected:
    void RefreshDocument() override { RefreshList(); }
    void ViewDocument() override { ViewList(); }
    void SaveDocument() override { SaveList(); }

private:
    void ApplySkin();
    void RefreshList();
    void FillUnitList();
    void UpdateUnitCount();
    void ViewList();
    void SaveList();
    void ChooseFilter(int kind);
    void ShowSelectedUnit();
    void cmdDeleteFromDb_Click();

    struct Controls {
        std::array<VkColorButton*, FilterCount> optFilter{};
        VkFrame* frmDescr = nullptr;
        VkLabel* lblSpecialDescr = nullptr;
        VkColorButton* cmdDeleteFromDb = nullptr;
    };
    Controls m_ui;
    int32_t m_lUnitFilter = 1;
};
