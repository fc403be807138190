#pragma once

#include "shell/CForm.h"

#include <cstdint>
#include <memory>

class CGenUnit;
class CIVGuiHandler;
class CMultUnit;
class CUnit;
class URoster2;
class VkColorButton;

// The unit viewer: one army-list entry, a unit or a squad, with its
// description. The window follows the skin; the report inside keeps the
// dark document colours whatever the skin.
class FUnitViewer : public CForm {
    Q_OBJECT
public:
    explicit FUnitViewer(QWidget* parent = nullptr);
    ~FUnitViewer() override;

    void ShowUnit(const CGenUnit& p_unit, int16_t p_file = 0);
    void ShowSingleUnit(const CUnit& p_unit, int16_t p_file = 0);
    // p_new_report stands where the document number goes: true is -1, false
    // 0, so the viewer always writes a document of its own.
    void ShowMultiUnit(const CMultUnit& p_unit, bool p_new_report = true);

    URoster2* Roster() const { return m_ui.rosArmy; }

protected:
    void OnUnload() override;

private:
    struct Controls {
        URoster2* rosArmy = nullptr;
        VkColorButton* cmdExit = nullptr;
    };
    Controls m_ui;
    std::unique_ptr<CIVGuiHandler> m_gui;
};
