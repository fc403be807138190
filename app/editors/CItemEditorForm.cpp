/*
 * Sets up the menu shared by the record editor windows and ties it to the workflow. LoadEditor
 * loads the layout, creates the skin handler, binds the menu controls and connects each command to
 * the workflow; the workflow may arrive later through SetWorkflow, and until then clicks do
 * nothing. SetupMenu applies the skin pictures and arrow glyphs using the handler that LoadEditor
 * created. Text fields feed the record through FollowField. On activation and on workflow
 * hand-over, "Save Changes" is enabled exactly when the document has a path; closing asks the
 * workflow first, and unloading drops the skin handler.
 */
#include "editors/CItemEditorForm.h"

#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "editors/CItemEditorWorkflow.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/MGuiUtils.h"
#include "shell/MFonts.h"
#include "text/VkTextEdit.h"

namespace {

// SetSymbol uses this one face for both the button font and the glyph lookup, so the two always
// agree.
const QString SymbolFace = QStringLiteral("Wingdings");

} // namespace

CItemEditorForm::CItemEditorForm(QWidget* parent) : CForm(parent) {}

CItemEditorForm::~CItemEditorForm() = default;

void CItemEditorForm::LoadEditor(const QString& resource)
{
    LoadForm(resource);
    // SetupMenu dereferences this handler, so it can only run after LoadEditor and before OnUnload
    // resets it.
    m_gui = std::make_unique<CIVGuiHandler>();

    m_menu.frame = Bind<VkFrame>(QStringLiteral("frmMenu"));
    m_menu.top = Bind<CImage>(QStringLiteral("imgMenuTop"));
    m_menu.bottom = Bind<CImage>(QStringLiteral("imgMenuBottom"));
    // All six command buttons share the name cmdMenu and are told apart by their index.
    for (int command = 0; command < MenuCommandCount; ++command)
        m_menu.commands[command] = Bind<VkColorButton>(QStringLiteral("cmdMenu"), command);
    m_menu.exit = Bind<VkColorButton>(QStringLiteral("cmdExit"));
    m_menu.previous = Bind<VkColorButton>(QStringLiteral("cmdPrev"));
    m_menu.next = Bind<VkColorButton>(QStringLiteral("cmdNext"));

    // The workflow may be given later; until then the menu does nothing.
    const auto run = [this](void (CItemEditorWorkflow::*command)()) {
        return [this, command] {
            if (m_workflow)
                (m_workflow.get()->*command)();
        };
    };
    connect(m_menu.commands[NewCommand], &VkControl::Click, this, run(&CItemEditorWorkflow::New));
    // Written out separately because AddToDatabase returns a StoreResult, while run only takes
    // functions returning void.
    connect(m_menu.commands[AddCommand], &VkControl::Click, this, [this] {
        if (m_workflow)
            m_workflow->AddToDatabase();
    });
    connect(m_menu.commands[SelectCommand], &VkControl::Click, this, run(&CItemEditorWorkflow::SelectFromDatabase));
    connect(m_menu.commands[ViewCommand], &VkControl::Click, this, run(&CItemEditorWorkflow::ViewList));
    connect(m_menu.commands[DeleteCommand], &VkControl::Click, this, run(&CItemEditorWorkflow::DeleteFromDatabase));
    connect(m_menu.commands[SaveCommand], &VkControl::Click, this, run(&CItemEditorWorkflow::SaveChanges));
    connect(m_menu.previous, &VkControl::Click, this, run(&CItemEditorWorkflow::Previous));
    connect(m_menu.next, &VkControl::Click, this, run(&CItemEditorWorkflow::Next));
    connect(m_menu.exit, &VkControl::Click, this, [this] { Unload(); });

    const auto& commands = m_menu.commands;
    HighlightOnHover({commands[0], commands[1], commands[2], commands[3], commands[4], commands[5], m_menu.exit,
                      m_menu.previous, m_menu.next},
                     {m_menu.frame});
}

void CItemEditorForm::SetWorkflow(std::unique_ptr<CItemEditorWorkflow> workflow)
{
    m_workflow = std::move(workflow);
    UpdateSaveCommand();
}

VkColorButton* CItemEditorForm::MenuButton(int command) const
{
    // An index outside 0 to 5, such as 6, gives null instead of reading past the array.
    return command >= 0 && command < MenuCommandCount ? m_menu.commands[command] : nullptr;
}

void CItemEditorForm::SetSymbol(VkColorButton* button, int code)
{
    button->Font()->SetName(SymbolFace);
    button->SetCaption(MFonts::SymbolText(SymbolFace, code));
}

void CItemEditorForm::SetupMenu()
{
    m_gui->SetSkin(this, MGlobal::GetSkin());
    m_menu.top->SetPicture(m_gui->GUIImg(3));
    m_menu.bottom->SetPicture(m_gui->GUIImg(4));
    SetSymbol(m_menu.previous, PreviousGlyph);
    SetSymbol(m_menu.next, NextGlyph);
}

void CItemEditorForm::HighlightOnHover(std::initializer_list<VkControl*> buttons,
                                       std::initializer_list<VkControl*> surfaces)
{
    MGuiUtils::HighlightOnHover(this, m_gui, buttons, surfaces);
}

void CItemEditorForm::FollowField(VkTextEdit* field, std::function<void(const QString& text)> store)
{
    // The store runs on every change, even while loading; only the mark is skipped then, because
    // MarkChanged ignores changes while loading.
    connect(field, &VkControl::Change, this, [this, field, store = std::move(store)] {
        store(field->Text());
        if (m_workflow)
            m_workflow->MarkChanged();
    });
}

void CItemEditorForm::UpdateSaveCommand()
{
    // Without a workflow, the Save button keeps whatever enabled state it already has.
    if (m_workflow)
        m_menu.commands[SaveCommand]->SetEnabled(!m_workflow->EditorColumn().documentPath().isEmpty());
}

void CItemEditorForm::OnActivate()
{
    UpdateSaveCommand();
}

bool CItemEditorForm::OnQueryUnload()
{
    // A window with no workflow closes without asking.
    return !m_workflow || m_workflow->QueryClose();
}

void CItemEditorForm::OnUnload()
{
    // After this, GuiHandler returns null.
    m_gui.reset();
}
