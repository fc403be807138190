#include "shell/FConsole.h"

#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "platform/VbError.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/CLabel.h"
#include "shell/FAbout.h"
#include "shell/MAppInfo.h"

namespace {

const char* const kButtonNames[FConsole::CommandCount] = {
    "cmdFiles",       "cmdArmyComposer", "cmdArmyList",       "cmdSquadComposer", "cmdUnitMaker",
    "cmdWeaponMaker", "cmdAccessoryMaker", "cmdAbout",        "cmdQuit",
};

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

const char* const kFrames[] = {"frmSetup", "frmMakers", "frmComposers"};

} // namespace

FConsole::FConsole(QWidget* parent) : CForm(parent)
{
    LoadForm(QStringLiteral(":/layouts/FConsole.json"));

    m_gui = std::make_unique<CIVGuiHandler>();
    ApplySkin();
    ControlAs<CLabel>(QStringLiteral("lblVersion"))->SetCaption(QLatin1Char(' ') + MAppInfo::ShortVersion());
    for (int index = 0; index < CommandCount; ++index)
        m_tips[index] = QString::fromLatin1(kTips[index]);

    for (int index = 0; index < CommandCount; ++index) {
        VkColorButton* button = ControlAs<VkColorButton>(QString::fromLatin1(kButtonNames[index]));
        m_buttons[index] = button;
        connect(button, &VkControl::MouseMove, this, [this, index](VkMouseArgs&) { HoverCommand(index); });
        connect(button, &VkControl::Click, this, [this, index] { RunCommand(index); });
    }
    for (const char* frame : kFrames)
        connect(Control(QString::fromLatin1(frame)), &VkControl::MouseMove, this, [this](VkMouseArgs&) { ClearHover(); });
    connect(this, &CForm::MouseMove, this, [this](VkMouseArgs&) { ClearHover(); });
}

FConsole::~FConsole() = default;

VkColorButton* FConsole::CommandButton(int index) const
{
    return index >= 0 && index < CommandCount ? m_buttons[index] : nullptr;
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
    auto* version = ControlAs<CLabel>(QStringLiteral("lblVersion"));
    version->SetForeColor(0xCCCCCC);
    version->Font()->SetSize(8);
    version->Font()->SetBold(false);
    for (const char* name : {"Image1", "Image3", "Image5"})
        ControlAs<CImage>(QString::fromLatin1(name))->SetPicture(m_gui->GUIImg(1));
    for (const char* name : {"Image2", "Image4", "Image6"})
        ControlAs<CImage>(QString::fromLatin1(name))->SetPicture(m_gui->GUIImg(2));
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
    m_gui.reset();
}

void FConsole::HoverCommand(int index)
{
    if (!m_gui)
        return;
    m_gui->HighlightButton(m_buttons[index]);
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
    window->ShowModal(this);
}

void FConsole::RunCommand(int index)
{
    switch (index) {
    case About:
        OpenModal<FAbout>();
        break;
    case Quit:
        Unload();
        break;
    default:
        // The other commands' windows are not part of the program yet.
        break;
    }
}
