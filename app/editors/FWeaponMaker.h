#pragma once

#include "editors/CEquipmentMakerForm.h"

#include <array>
#include <memory>

class CWeapon;

// The "Weapon Maker": edits one weapon of the equipment tables at a time,
// its name and description, type (a weapon class of the support tables),
// penetration, attack type, other effects, use limit, area of effect and
// targeting bonus, with the weapon's cost and properties shown after every
// edit. Storing, loading, deleting, browsing and saving follow the item
// editor workflow.
class FWeaponMaker : public CEquipmentMakerForm {
    Q_OBJECT
public:
    explicit FWeaponMaker(QWidget* parent = nullptr);
    ~FWeaponMaker() override;

    // The working copy.
    const CWeapon& Weapon() const { return *m_oWeapon; }

    // The three checks of a weapon; with showMessages each failed check
    // shows its warning. True when all pass.
    bool ValidateWeapon(bool showMessages);
    // Writes the working copy into the controls.
    void ShowWeapon();
    // Refreshes what an edit can change: "New", the cost, the penetration
    // button, the properties text.
    void UpdatePointCost() override;
    // Selects the first penetration button whose caption is pen's text and
    // releases the others; all released when none shows it.
    void SelectPenButton(int16_t pen);

protected:
    CEqRecord& Record() override;
    bool Flag(int index) const override;
    void SetFlag(int index, bool value) override;
    std::function<void()> KeepRecord() override;
    void ApplyType(const QString& weaponClass) override;
    void NewRecord(const QString& weaponClass) override;
    bool ValidateRecord(bool showMessages) override { return ValidateWeapon(showMessages); }
    void ShowRecord() override { ShowWeapon(); }

private:
    static constexpr int PenButtons = 3;
    static constexpr int AttackTypes = 5;
    static constexpr int OtherEffects = 5;

    struct Controls {
        VkFrame* frmWeaponPen;
        std::array<VkColorButton*, PenButtons> optWeaponPen;
        VkFrame* frmAttackType;
        std::array<VkColorButton*, AttackTypes> optAttackType;
        VkFrame* frmOtherEffects;
        std::array<VkColorButton*, OtherEffects> chkAttackType;
        VkFrame* frmDescr;
    };

    void BindControls();
    void ConnectHandlers();
    std::unique_ptr<CEditedList> MakeList();

    // The class's base points and first penetration value, as a pick of the
    // type or "New" gives them.
    void ApplyClass(const QString& weaponClass);
    void PenClicked(int index);
    void AttackTypeClicked(int index);
    void OtherEffectClicked(int index);

    Controls m_ui{};
    std::unique_ptr<CWeapon> m_oWeapon;
};
