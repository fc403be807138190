/*
 * Builds the application's main console. It loads the layout and binds the version label, the nine
 * command buttons, the three frames and the six skin pictures by name through parallel name
 * tables, then applies the skin and wires the mouse. Moving over a command button highlights it
 * and shows its hint from m_tips, and moving over a frame or the bare window clears both. A click
 * runs the command by its index: it opens the matching window modally, or unloads the console.
 * m_gui is created in the constructor and reset on unload, so the hover handlers check it first.
 */
#include "shell/FConsole.h"

#include "MGlobal.h"
#include "army/FArmyComposer.h"
#include "army/FArmyList.h"
#include "army/FSquadComposer.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "editors/FAccessoryMaker.h"
#include "editors/FUnitMaker.h"
#include "editors/FWeaponMaker.h"
#include "platform/VbError.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/CLabel.h"
#include "shell/FAbout.h"
#include "shell/FSetup.h"
#include "shell/MAppInfo.h"

namespace {

// Indexed by Command: each name's position must equal its enum value, because the connect loop
// passes the array index to RunCommand.
const char* const kButtonNames[FConsole::CommandCount] = {
    "cmdFiles",       "cmdArmyComposer", "cmdArmyList",       "cmdSquadComposer", "cmdUnitMaker",
    "cmdWeaponMaker", "cmdAccessoryMaker", "cmdAbout",        "cmdQuit",
};

// In the same Command order as kButtonNames; ShowTip picks one by index.
const char* const kTips[FConsole::CommandCount] = {
    "Set up your working files",
    "Compose your army",
    "Check the army list",
    "Compose the squads",
    "Create or modify the basic units",
    "Create or modify weapons",
    "Create or modify basic items of equipment",
    "Show application information",
    "Quit the application",
};

// Bound by position. BindAll takes N from both the std::array member and the name table, so a size
// mismatch does not compile.
const char* const kFrames[] = {"frmSetup", "frmMakers", "frmComposers"};
const char* const kPicture1Images[] = {"Image1", "Image3", "Image5"};
const char* const kPicture2Images[] = {"Image2", "Image4", "Image6"};

// Binds one control per name, in order.
template <class T, std::size_t N>
void BindAll(const CForm& form, std::array<T*, N>& bound, const char* const (&names)[N])
{
    for (std::size_t index = 0; index < N; ++index)
        bound[index] = form.Bind<T>(QString::fromLatin1(names[index]));
}

} // namespace

FConsole::FConsole(QWidget* parent) : CForm(parent)
{
    LoadForm(QStringLiteral(":/layouts/FConsole.json"));
    m_ui.lblVersion = Bind<CLabel>(QStringLiteral("lblVersion"));
    BindAll(*this, m_ui.commands, kButtonNames);
    BindAll(*this, m_ui.frames, kFrames);
    BindAll(*this, m_ui.picture1, kPicture1Images);
    BindAll(*this, m_ui.picture2, kPicture2Images);

    // Created before ApplySkin, which uses it at once.
    m_gui = std::make_unique<CIVGuiHandler>();
    ApplySkin();
    m_ui.lblVersion->SetCaption(QLatin1Char(' ') + MAppInfo::ShortVersion());
    for (int index = 0; index < CommandCount; ++index)
        m_tips[index] = QString::fromLatin1(kTips[index]);

    for (int index = 0; index < CommandCount; ++index) {
        VkColorButton* button = m_ui.commands[index];
        // index is captured by value, so each button's lambdas keep their own command; for
        // example, the fifth button always runs UnitMaker (4).
        connect(button, &VkControl::MouseMove, this, [this, index](VkMouseArgs&) { HoverCommand(index); });
        connect(button, &VkControl::Click, this, [this, index] { RunCommand(index); });
    }
    // Moving off a button onto a frame or onto the window background ends the highlight and the
    // hint.
    for (VkFrame* frame : m_ui.frames)
        connect(frame, &VkControl::MouseMove, this, [this](VkMouseArgs&) { ClearHover(); });
    connect(this, &CForm::MouseMove, this, [this](VkMouseArgs&) { ClearHover(); });
}

FConsole::~FConsole() = default;

VkColorButton* FConsole::CommandButton(int index) const
{
    // Returns null for an index outside 0..8 instead of raising an error, unlike ShowTip.
    return index >= 0 && index < CommandCount ? m_ui.commands[index] : nullptr;
}

void FConsole::ShowTip(int index)
{
    if (index < 0 || index >= CommandCount)
        throw vb::VbError(vb::ErrSubscript);
    m_gui->SetTip(m_tips[index]);
}

void FConsole::ApplySkin()
{
    m_gui->SetSkin(this, MGlobal::GetSkin());
    m_ui.lblVersion->SetForeColor(0xCCCCCC);
    m_ui.lblVersion->Font()->SetSize(8);
    m_ui.lblVersion->Font()->SetBold(false);
    for (CImage* image : m_ui.picture1)
        image->SetPicture(m_gui->GUIImg(1));
    for (CImage* image : m_ui.picture2)
        image->SetPicture(m_gui->GUIImg(2));
}

void FConsole::OnActivate()
{
    // A skin chosen in the working-files window shows as soon as it closes.
    if (m_gui)
        ApplySkin();
}

bool FConsole::OnQueryUnload()
{
    // Every question is asked first; a chosen save that failed keeps the
    // console (and the unsaved work) open.
    return MGlobal::AskSaveModified(-1);
}

void FConsole::OnUnload()
{
    // From here GuiHandler returns null, and the hover handlers and OnActivate do nothing.
    m_gui.reset();
}

void FConsole::HoverCommand(int index)
{
    // Mouse events can still arrive after unload has reset the handler.
    if (!m_gui)
        return;
    m_gui->HighlightButton(m_ui.commands[index]);
    ShowTip(index);
}

void FConsole::ClearHover()
{
    if (!m_gui)
        return;
    m_gui->UnhighlightButton(nullptr);
    m_gui->ResetTip();
}

template <class Window>
void FConsole::OpenModal()
{
    // A new window each time, released as soon as it closes.
    auto window = std::make_unique<Window>();
    // The window is destroyed when the unique_ptr leaves scope, once ShowModal has returned.
    window->ShowModal(this);
}

void FConsole::RunCommand(int index)
{
    switch (index) {
    case Files:
        OpenModal<FSetup>();
        break;
    case UnitMaker:
        OpenModal<FUnitMaker>();
        break;
    case ArmyComposer:
        OpenModal<FArmyComposer>();
        break;
    case ArmyList:
        OpenModal<FArmyList>();
        break;
    case SquadComposer:
        OpenModal<FSquadComposer>();
        break;
    case WeaponMaker:
        OpenModal<FWeaponMaker>();
        break;
    case AccessoryMaker:
        OpenModal<FAccessoryMaker>();
        break;
    case About:
        OpenModal<FAbout>();
        break;
    // Goes through Unload, so the save questions of OnQueryUnload still run and can keep the
    // console open.
    case Quit:
        Unload();
        break;
    default:
        // No command has this index.
        break;
    }
}
