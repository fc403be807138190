#pragma once

#include "editors/CEquipmentMakerForm.h"

#include <memory>

class CAccessory;

// The "Accessory Maker": edits one accessory of the equipment tables at a
// time, its name and description, type (an accessory class of the support
// tables, which decides who may carry it), PF, individual armour, targeting
// bonus, area of effect and use limit, and its point cost, which the user
// types; the cost the rules suggest is only shown beside it. Storing,
// loading, deleting, browsing and saving follow the item editor workflow.
class FAccessoryMaker : public CEquipmentMakerForm {
    Q_OBJECT
public:
    explicit FAccessoryMaker(QWidget* parent = nullptr);
    ~FAccessoryMaker() override;

    // The working copy.
    const CAccessory& Accessory() const { return *m_oAccessory; }

    // The two checks of an accessory; with showMessages each failed check
    // shows its warning. True when both pass.
    bool ValidateAccessory(bool showMessages);
    // Writes the working copy into the controls.
    void ShowAccessory();
    // Refreshes what an edit can change: "New", both costs, the armour note
    // and the properties text.
    void UpdatePointCost() override;

protected:
    CEqRecord& Record() override;
    bool Flag(int index) const override;
    void SetFlag(int index, bool value) override;
    std::function<void()> KeepRecord() override;
    void ApplyType(const QString& accessoryClass) override;
    void NewRecord(const QString& accessoryClass) override;
    bool ValidateRecord(bool showMessages) override { return ValidateAccessory(showMessages); }
    void ShowRecord() override { ShowAccessory(); }

private:
    struct Controls {
        VkColorButton* chkIndividualArmour;
        VkLabel* lblArmourInfo;
        VkTextEdit* tedPF;
        VkLabel* lblBaseCost;
    };

    void BindControls();
    void ConnectHandlers();
    std::unique_ptr<CEditedList> MakeList();
    void ShowCosts();
    void ShowArmourNote(bool visible);

    Controls m_ui{};
    std::unique_ptr<CAccessory> m_oAccessory;
};
