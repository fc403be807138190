/*
 * Builds the About box from its layout, binds its seven controls by name, applies the current
 * skin, then sets font sizes and colours and fills every text from the application info. The link
 * button hands the web address to the desktop, and OK unloads the window. The skin handler is
 * created with the window and released on unload, before the window object itself is destroyed.
 */
#include "shell/FAbout.h"

#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CLabel.h"
#include "shell/CTextBox.h"
#include "shell/MAppInfo.h"
#include "shell/MGuiUtils.h"
#include "shell/MOsUtils.h"

#include <QDir>

FAbout::FAbout(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>())
{
    LoadForm(QStringLiteral(":/layouts/FAbout.json"));
    m_ui.lblTitle = Bind<CLabel>(QStringLiteral("lblTitle"));
    m_ui.lblVersion = Bind<CLabel>(QStringLiteral("lblVersion"));
    m_ui.lblDescription = Bind<CLabel>(QStringLiteral("lblDescription"));
    m_ui.lblNotice = Bind<CLabel>(QStringLiteral("lblNotice"));
    m_ui.tedNotice = Bind<CTextBox>(QStringLiteral("tedNotice"));
    m_ui.cmdLink = Bind<VkColorButton>(QStringLiteral("cmdLink"));
    m_ui.cmdOK = Bind<VkColorButton>(QStringLiteral("cmdOK"));

    m_gui->SetSkin(this, MGlobal::GetSkin());
    m_ui.lblTitle->Font()->SetSize(14);
    m_ui.lblTitle->SetForeColor(0x0000FF);
    m_ui.lblVersion->SetForeColor(0xFFFFFF);
    m_ui.cmdLink->SetForeColor(0x00FF00);
    m_ui.tedNotice->Font()->SetSize(10);
    m_ui.lblNotice->Font()->SetSize(10);

    SetCaption(QStringLiteral("About ") + MAppInfo::Title());
    m_ui.lblVersion->SetCaption(QStringLiteral("Version ") + MAppInfo::FullVersion());
    m_ui.lblTitle->SetCaption(MAppInfo::Title());
    m_ui.lblDescription->SetCaption(QStringLiteral("Ferrox Muster second edition tools "));
    m_ui.lblNotice->SetCaption(MAppInfo::MakerNotice());
    m_ui.tedNotice->SetText(MAppInfo::MakerFullNotice());
    m_ui.cmdLink->SetCaption(MAppInfo::WebAddress());

    // The lambdas capture this, and the connections use this as context, so they end with the
    // window.
    connect(m_ui.cmdLink, &VkControl::Click, this, [this] { OpenLink(); });
    connect(m_ui.cmdOK, &VkControl::Click, this, [this] { Unload(); });
    MGuiUtils::HighlightOnHover(this, m_gui, {m_ui.cmdLink, m_ui.cmdOK});
}

FAbout::~FAbout() = default;

void FAbout::OnUnload()
{
    // After this the skin handler is gone, while the window object lives on until its owner
    // deletes it.
    m_gui.reset();
}

// Asks the desktop to open the web address with the "Open" verb, starting in the root directory
// and with no owner window.
void FAbout::OpenLink()
{
    // Whatever the desktop answers, the box stays open and says nothing.
    MOsUtils::ShellExecuteFile(MAppInfo::WebAddress(), QString(), QDir::rootPath(), QStringLiteral("Open"),
                               nullptr, 1);
}
