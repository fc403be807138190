#include "shell/FSplash.h"

#include "MGlobal.h"
#include "core/VkLabel.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CLabel.h"
#include "shell/CShape.h"
#include "shell/MAppInfo.h"

FSplash::FSplash(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>())
{
    setWindowFlag(Qt::FramelessWindowHint);
    LoadForm(QStringLiteral(":/layouts/FSplash.json"));

    // Skin number 0 (no choice yet) keeps the handler's own Sci-Fi look.
    m_gui->SetSkin(this, MGlobal::GetSkin());
    ControlAs<CLabel>(QStringLiteral("lblVersion"))->SetForeColor(0xFFFFFF);
    ControlAs<CLabel>(QStringLiteral("lblNotice"))->Font()->SetSize(10);
    ControlAs<VkLabel>(QStringLiteral("lblTip"))->SetForeColor(0x21BDF7);
    ControlAs<CShape>(QStringLiteral("shpBorder"))->SetBorderColor(0xB0B0B0);

    SetCaption(QStringLiteral("About ") + MAppInfo::Title());
    ControlAs<CLabel>(QStringLiteral("lblVersion"))->SetCaption(QStringLiteral("Version ") + MAppInfo::FullVersion());
    ControlAs<CLabel>(QStringLiteral("lblNotice"))->SetCaption(MAppInfo::MakerNotice());
    PlaceBorder();
}

FSplash::~FSplash() = default;

QString FSplash::Prompt() const
{
    return ControlAs<VkLabel>(QStringLiteral("lblTip"))->Caption();
}

void FSplash::SetPrompt(const QString& prompt)
{
    ControlAs<VkLabel>(QStringLiteral("lblTip"))->SetCaption(prompt);
}

void FSplash::OnUnload()
{
    m_gui.reset();
}

void FSplash::resizeEvent(QResizeEvent* event)
{
    CForm::resizeEvent(event);
    PlaceBorder();
}

void FSplash::PlaceBorder()
{
    // 15 twips inside the top and left edges.
    if (auto* border = ControlAs<CShape>(QStringLiteral("shpBorder")))
        border->Move(15, 15, ScaleWidth() - 15, ScaleHeight() - 15);
}
