#pragma once

#include "army/CUnitDocumentForm.h"

#include <array>
#include <cstdint>

class VkChoiceList;
class VkColorButton;
class VkFrame;
class VkLabel;
class VkTextEdit;

// The Army Composer: composes the process-wide army roster in place from
// the army list. The army list's entries (lstUnits, sorted) and the
// roster's (lstRosterUnits, in roster order) are each shown through a unit
// filter of their own; the user adds entries to the roster, removes and
// reorders them, names the roster, gives it a picture, views it as a report
// and saves it.
//
// A row of either list stands for the entry it carries (CListedUnits),
// never for the entry at the row's number nor for an entry of its name:
// names may be empty or alike. Changes of the roster's entries set the
// roster's modified flag at once; the name, description and picture mark it
// on closing. "Save Changes" asks first and clears the flag, unless the
// write fails.
class FArmyComposer : public CUnitDocumentForm {
    Q_OBJECT
public:
    explicit FArmyComposer(QWidget* parent = nullptr);
    ~FArmyComposer() override;

    int32_t UnitFilter() const { return m_lUnitFilter; }
    int32_t RosterFilter() const { return m_lRosterFilter; }

protected:
    void RefreshDocument() override { RefreshRoster(); }
    void ViewDocument() override { ViewRoster(); }
    void SaveDocument() override { SaveRoster(); }

private:
    void ApplySkin();
    void UpdateButtons();
    void RefreshRoster();
    void UpdateUnitCount();
    void FillUnitList();
    void FillRosterList();
    void ChooseUnitFilter(int32_t kind);
    void ChooseRosterFilter(int32_t kind);
    // Write the description of the selected row of each list into its
    // panel.
    void DescribeUnitRow();
    void DescribeRosterRow();
    void ViewRoster();
    void SaveRoster();
    void cmdAddUnit_Click();
    void cmdRemoveUnit_Click();
    void MoveUnit(bool up);
    // The 1-based roster position of the entry the selected roster row
    // stands for; 0 without one.
    int SelectedRosterPosition() const;

    struct Controls {
        VkChoiceList* cmbUnitType = nullptr;
        VkChoiceList* cmbArmyUnitType = nullptr;
        VkColorButton* cmdAddUnit = nullptr;
        VkFrame* frmTarget = nullptr;
        CListBox* lstRosterUnits = nullptr;
        VkColorButton* cmdRemoveUnit = nullptr;
        VkColorButton* cmdUnitMoveUp = nullptr;
        VkColorButton* cmdUnitMoveDown = nullptr;
        std::array<VkLabel*, 2> lblSpecialDescr{};
        std::array<VkFrame*, 2> frmDescr{};
        VkTextEdit* tedPointCost = nullptr;
    };
    Controls m_ui;
    // The roster's entries lstRosterUnits shows.
    CListedUnits m_rosterRows;
    int32_t m_lUnitFilter = 0;
    int32_t m_lRosterFilter = 0;
};
