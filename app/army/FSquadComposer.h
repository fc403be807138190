#pragma once

#include "army/CListedUnits.h"
#include "editors/CItemEditorForm.h"
#include "shell/CTypingWarning.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CListBox;
class CMultUnit;
class VkEditList;
class VkLabel;
class VkTextEdit;
struct VkListChangeArgs;

// The "Squad Composer": builds squads out of the army list's single units,
// each member with a quantity of its own that is edited in place in the
// member list, with the squad's cost shown after every edit. The source
// list shows the army list's units through the Infantry / Vehicles / Robots
// filter, so a squad never becomes a member. Storing, loading, deleting,
// browsing and saving the squads in the army list follow the item editor
// workflow, with the squad's name as its only check. The name field takes a
// name of any length, and warns as the name turns longer than a saved army
// list keeps.
class FSquadComposer : public CItemEditorForm {
    Q_OBJECT
public:
    explicit FSquadComposer(QWidget* parent = nullptr);
    ~FSquadComposer() override;

    // The working copy.
    const CMultUnit& Squad() const { return *m_oSquad; }
    // The kind of the three-way filter: 0 Infantry, 1 Vehicles, 2 Robots.
    int32_t Filter() const { return m_lFilter; }

    // The squad is complete when it has a name; with showMessages a missing
    // name is reported.
    bool IsSquadValid(bool showMessages);
    // Writes the working copy into the controls.
    void RefreshSquad();
    // Refills the source list through the filter.
    void FillUnitList();

private:
    struct Controls {
        VkTextEdit* tedName;
        VkTextEdit* tedDescr;
        VkFrame* frmSource;
        std::array<VkColorButton*, 3> optFilter;
        CListBox* lstUnits;
        VkColorButton* cmdAddUnit;
        VkColorButton* cmdShowSelUnit;
        VkFrame* frmTarget;
        VkEditList* lstSquadUnits;
        VkColorButton* cmdRemoveUnit;
        VkColorButton* cmdUnitMoveUp;
        VkColorButton* cmdUnitMoveDown;
        std::array<VkLabel*, 2> lblSpecialDescr;
        VkTextEdit* tedPointCost;
    };

    void BindControls();
    void ApplySkin();
    void ConnectHandlers();
    std::unique_ptr<CItemEditorWorkflow> MakeWorkflow();

    void ResetSquad();
    // Warns of a name that the saved army list would give back cut.
    void WarnIfNameCut();
    void UpdateButtons();
    void UpdateSquadCount();

    void ChooseFilter(int filter);
    void DescribeSource();
    void DescribeMember();
    void AddUnit();
    void RemoveUnit();
    void MoveUnit(bool up);
    // A row of the member list: the member's quantity and name.
    void AddMemberRow(const QString& quantity, std::optional<int> index, const QString& name);
    void QuantityChanged(const VkListChangeArgs& args);
    void ShowSelectedUnit();

    Controls m_ui{};
    // The army-list units lstUnits shows.
    CListedUnits m_unitRows;
    std::unique_ptr<CMultUnit> m_oSquad;
    int32_t m_lFilter = 0;
    CTypingWarning m_nameCut;
};
