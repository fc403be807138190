#pragma once

#include "shell/CForm.h"

#include <QString>

#include <array>
#include <memory>

class CIVGuiHandler;
class CImage;
class CLabel;
class VkColorButton;
class VkFrame;

// The application's main window: nine commands in three frames, a hint bar
// that describes the command under the mouse, and the version. Every
// command but "Quit" opens its window modally, owned by the console.
// Closing the console (Quit or the close box) first offers to save every
// modified document; the close is refused when a save the user chose fails,
// so that no work is lost.
class FConsole : public CForm {
    Q_OBJECT
public:
    // The commands, by hint index.
    enum Command {
        Files = 0,
        ArmyComposer = 1,
        ArmyList = 2,
        SquadComposer = 3,
        UnitMaker = 4,
        WeaponMaker = 5,
        AccessoryMaker = 6,
        About = 7,
        Quit = 8,
    };
    static constexpr int CommandCount = 9;

    explicit FConsole(QWidget* parent = nullptr);
    ~FConsole() override;

    // Shows hint index (0..8) in the hint bar; raises vb::VbError 9 outside.
    void ShowTip(int index);
    // Restyles the console for the current skin: on loading and whenever it
    // becomes the active window.
    void ApplySkin();

    // The command button of a command.
    VkColorButton* CommandButton(int index) const;
    // The skin handler; null once the console has closed.
    CIVGuiHandler* GuiHandler() const { return m_gui.get(); }

protected:
    void OnActivate() override;
    bool OnQueryUnload() override;
    void OnUnload() override;

private:
    void RunCommand(int index);
    void HoverCommand(int index);
    void ClearHover();
    template <class Window>
    void OpenModal();

    struct Controls {
        CLabel* lblVersion = nullptr;
        // By command.
        std::array<VkColorButton*, CommandCount> commands{};
        std::array<VkFrame*, 3> frames{};
        // Image1, Image3, Image5 show the skin's picture 1; Image2, Image4,
        // Image6 its picture 2.
        std::array<CImage*, 3> picture1{};
        std::array<CImage*, 3> picture2{};
    };
    Controls m_ui;
    std::unique_ptr<CIVGuiHandler> m_gui;
    std::array<QString, CommandCount> m_tips;
};
