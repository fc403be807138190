#pragma once

#include "shell/CForm.h"

#include <array>
#include <memory>

class CIVGuiHandler;
class CLabel;
class CUnit;
class VkColorButton;
class VkFrame;
class VkLabel;
class VkTextEdit;

// The "Special Props" dialog: edits the special properties (flyer, officer
// bonus, heroic save, medic, sharpshooter, ferocious) and the crew spaces of
// a unit on a copy of its own, shows the copy's cost after every change, and
// hands the copy back only when closed with "OK". The unit given to
// ShowUnit is never touched.
class FUnitSpecialProps : public CForm {
    Q_OBJECT
public:
    explicit FUnitSpecialProps(QWidget* parent = nullptr);
    ~FUnitSpecialProps() override;

    // Takes a copy of unit, shows it and waits until the dialog is closed.
    void ShowUnit(const CUnit& unit);
    // Whether the dialog was closed with an "OK" that passed the crew check.
    bool OK() const { return m_ok; }
    // The dialog's copy; read it after OK. Setting it replaces the copy
    // without showing it.
    const CUnit& Unit() const { return *m_unit; }
    void SetUnit(const CUnit& unit);

    // The skin handler; null once the dialog has closed.
    CIVGuiHandler* GuiHandler() const { return m_gui.get(); }

protected:
    void OnUnload() override;

private:
    struct Controls {
        VkFrame* frmGeneral;
        VkFrame* frmInfantry;
        VkFrame* frmCrew;
        VkColorButton* chkFlying;
        VkColorButton* chkMedic;
        VkColorButton* chkSharpShooter;
        VkColorButton* chkFerocious;
        CLabel* lblOfficerBonus;
        CLabel* lblHeroicSave;
        VkTextEdit* tedOfficerBonus;
        VkTextEdit* tedHeroicSave;
        std::array<CLabel*, 4> lblCrewMembers;
        std::array<VkTextEdit*, 4> tedCrewNumber;
        VkTextEdit* tedPointCost;
        VkColorButton* cmdOK;
        VkColorButton* cmdCancel;
        VkLabel* lblTip;
    };

    void BindControls();
    void ConnectHints();
    void ShowSpecialProps();
    void UpdateControls();
    bool ValidateCrew();
    void ShowCost();

    void FlagClicked(VkColorButton* button, int property);
    void LevelChanged(VkTextEdit* field, int property);
    void CrewChanged(int index);
    // Applies an edit to the copy; a value the unit cannot take (beyond the
    // 16-bit range, or a cost that overflows) is refused: restore puts the
    // previous value back into the unit and its control.
    template <class Edit, class Restore>
    void Apply(Edit&& edit, Restore&& restore);

    void Confirm();
    void Cancel();

    Controls m_ui{};
    std::unique_ptr<CIVGuiHandler> m_gui;
    std::unique_ptr<CUnit> m_unit;
    bool m_ok = false;
    bool m_bLoading = false;
};
