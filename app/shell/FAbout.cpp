#include "shell/FAbout.h"

#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CLabel.h"
#include "shell/CTextBox.h"
#include "shell/MAppInfo.h"
#include "shell/MOsUtils.h"

#include <QDir>

FAbout::FAbout(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>())
{
    LoadForm(QStringLiteral(":/layouts/FAbout.json"));
    auto* title = ControlAs<CLabel>(QStringLiteral("lblTitle"));
    auto* version = ControlAs<CLabel>(QStringLiteral("lblVersion"));
    auto* notice = ControlAs<CLabel>(QStringLiteral("lblNotice"));
    auto* fullNotice = ControlAs<CTextBox>(QStringLiteral("tedNotice"));
    auto* link = ControlAs<VkColorButton>(QStringLiteral("cmdLink"));
    auto* ok = ControlAs<VkColorButton>(QStringLiteral("cmdOK"));

    m_gui->SetSkin(this, MGlobal::GetSkin());
    title->Font()->SetSize(14);
    title->SetForeColor(0x0000FF);
    version->SetForeColor(0xFFFFFF);
    link->SetForeColor(0x00FF00);
    fullNotice->Font()->SetSize(10);
    notice->Font()->SetSize(10);

    SetCaption(QStringLiteral("About ") + MAppInfo::Title());
    version->SetCaption(QStringLiteral("Version ") + MAppInfo::FullVersion());
    title->SetCaption(MAppInfo::Title());
    ControlAs<CLabel>(QStringLiteral("lblDescription"))
        ->SetCaption(QStringLiteral("Ferrox Muster second edition tools "));
    notice->SetCaption(MAppInfo::MakerNotice());
    fullNotice->SetText(MAppInfo::MakerFullNotice());
    link->SetCaption(MAppInfo::WebAddress());

    connect(link, &VkControl::Click, this, [this] { OpenLink(); });
    connect(ok, &VkControl::Click, this, [this] { Unload(); });
    for (VkColorButton* button : {link, ok}) {
        connect(button, &VkControl::MouseMove, this, [this, button](VkMouseArgs&) {
            if (m_gui)
                m_gui->HighlightButton(button);
        });
    }
    connect(this, &CForm::MouseMove, this, [this](VkMouseArgs&) {
        if (m_gui)
            m_gui->UnhighlightButton(nullptr);
    });
}

FAbout::~FAbout() = default;

void FAbout::OnUnload()
{
    m_gui.reset();
}

void FAbout::OpenLink()
{
    // Whatever the desktop answers, the box stays open and says nothing.
    MOsUtils::ShellExecuteFile(MAppInfo::WebAddress(), QString(), QDir::rootPath(), QStringLiteral("Open"),
                               nullptr, 1);
}
