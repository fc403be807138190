#pragma once

#include "editors/CItemEditorForm.h"

#include <array>
#include <memory>

class CEqList;
class CImage;
class CLabel;
class CListBox;
class CTextBox;
class CUnit;
class VkImgButton;
class VkLabel;
class VkTextEdit;

// The "Unit Maker": edits one basic unit of the army list at a time, its
// name and description, type, five statistics, the weapons and accessories
// it carries, and its special properties and crew, with the unit's cost
// shown after every edit. Storing, loading, deleting, browsing and saving
// follow the item editor workflow.
class FUnitMaker : public CItemEditorForm {
    Q_OBJECT
public:
    explicit FUnitMaker(QWidget* parent = nullptr);
    ~FUnitMaker() override;

    // The working copy.
    const CUnit& Unit() const { return *m_oUnit; }

    // Runs every check of the working copy; with showMessages each failed
    // check shows its warning. True when all pass.
    bool ValidateUnit(bool showMessages);
    // Writes the working copy into every control.
    void ShowUnit();
    // Refills the source list from the table of the selected filter.
    void RefreshEquipmentList();

private:
    struct Controls {
        VkTextEdit* tedName;
        VkTextEdit* tedDescr;
        std::array<VkImgButton*, 4> optUnit;
        CImage* imgUnit;
        std::array<CLabel*, 5> lblStat;
        std::array<CTextBox*, 5> tedStat;
        VkFrame* frmSource;
        VkFrame* frmTarget;
        std::array<VkColorButton*, 2> optFilter;
        CListBox* lstEquipment;
        CListBox* lstUnitEquipment;
        VkColorButton* cmdAddItem;
        VkColorButton* cmdRemoveItem;
        VkColorButton* cmdItemMoveUp;
        VkColorButton* cmdItemMoveDown;
        std::array<VkFrame*, 3> frmDescr;
        std::array<VkLabel*, 3> lblSpecialDescr;
        VkColorButton* cmdSpecialProps;
        VkTextEdit* tedPointCost;
    };

    void BindControls();
    void ConnectHandlers();
    void SetupGui();
    std::unique_ptr<CItemEditorWorkflow> MakeWorkflow();

    void ResetUnit();
    void FillList(const std::shared_ptr<CEqList>& table);
    void UpdateButtons();
    bool FilterSelected(int filter) const;
    // The table the source list shows: accessories while "Accessories" is
    // selected, else weapons.
    std::shared_ptr<CEqList> SourceTable() const;

    void TypeClicked(int type);
    void StatKeyPress(VkKeyPressArgs& args);
    void StatChanged(int index);
    void StatLeft(int index);
    void FilterClicked(int filter);
    void DescribeSource();
    void EquipItem();
    void DescribeEquipment();
    void RemoveItem();
    void MoveItem(bool up);
    void ModifySpecialProps();

    Controls m_ui{};
    std::unique_ptr<CUnit> m_oUnit;
    quint32 m_lStatForeColor = 0;
};
