#pragma once

#include "shell/CForm.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class CIVGuiHandler;
class CImage;
class CItemEditorWorkflow;
class VkColorButton;
class VkFrame;
class VkTextEdit;

// The base of the windows that edit one record at a time with the item
// editor workflow: it holds the menu (cmdMenu(0..5) "New" ... "Save
// Changes", cmdExit "Close", the arrows cmdPrev and cmdNext) with its
// pictures imgMenuTop and imgMenuBottom in frmMenu, runs the workflow's
// commands from it, enables "Save Changes" on every activation exactly when
// the document has a path, puts the hover border on the menu's buttons, and
// asks the workflow before the window closes.
//
// A window derived from it loads its layout with LoadEditor, applies its
// skin starting with SetupMenu, and hands over its workflow with
// SetWorkflow.
class CItemEditorForm : public CForm {
    Q_OBJECT
public:
    // The menu commands, by index of cmdMenu.
    enum MenuCommand {
        NewCommand = 0,
        AddCommand = 1,
        SelectCommand = 2,
        ViewCommand = 3,
        DeleteCommand = 4,
        SaveCommand = 5,
    };
    static constexpr int MenuCommandCount = 6;

    ~CItemEditorForm() override;

    CItemEditorWorkflow& Workflow() const { return *m_workflow; }
    // The skin handler; null once the window has closed.
    CIVGuiHandler* GuiHandler() const { return m_gui.get(); }

    VkColorButton* MenuButton(int command) const;
    VkColorButton* ExitButton() const { return m_menu.exit; }
    VkColorButton* PreviousButton() const { return m_menu.previous; }
    VkColorButton* NextButton() const { return m_menu.next; }

    // The face and character code of the arrow glyphs.
    static constexpr int PreviousGlyph = 231;
    static constexpr int NextGlyph = 232;
    static constexpr int UpGlyph = 233;
    static constexpr int DownGlyph = 234;
    // Shows the "Wingdings" glyph code on button.
    static void SetSymbol(VkColorButton* button, int code);

protected:
    explicit CItemEditorForm(QWidget* parent = nullptr);

    // Loads the layout, makes the skin handler and binds the menu.
    void LoadEditor(const QString& resource);
    // From now on the menu runs workflow's commands.
    void SetWorkflow(std::unique_ptr<CItemEditorWorkflow> workflow);
    // Applies the current skin to the window, the skin's pictures 3 and 4 to
    // the menu and the glyphs to the arrows.
    void SetupMenu();
    // Moving the mouse over one of buttons puts the hover border on it; over
    // one of surfaces (the window's frames) or the window's background takes
    // it off every button. The menu is connected already.
    void HighlightOnHover(std::initializer_list<VkControl*> buttons, std::initializer_list<VkControl*> surfaces = {});
    // A text field of the working copy: every change of field goes into the
    // record through store, even while the window writes it, and outside
    // loading marks the record changed.
    void FollowField(VkTextEdit* field, std::function<void(const QString& text)> store);

    void OnActivate() override;
    bool OnQueryUnload() override;
    void OnUnload() override;

private:
    void UpdateSaveCommand();

    struct Menu {
        VkFrame* frame = nullptr;
        CImage* top = nullptr;
        CImage* bottom = nullptr;
        std::array<VkColorButton*, MenuCommandCount> commands{};
        VkColorButton* exit = nullptr;
        VkColorButton* previous = nullptr;
        VkColorButton* next = nullptr;
    };

    Menu m_menu;
    std::unique_ptr<CIVGuiHandler> m_gui;
    std::unique_ptr<CItemEditorWorkflow> m_workflow;
};
