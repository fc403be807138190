/*
 * Builds a frameless about window from its layout, fills its labels with the application title,
 * version and notice, and applies the saved skin. The border shape is placed again on every
 * resize. A caller can change the prompt label and block in WaitUntilPainted until the first paint
 * or a timeout; paintEvent sets the flag and ends that wait.
 */
#include "shell/FSplash.h"

#include "MGlobal.h"
#include "core/VkLabel.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CLabel.h"
#include "shell/CShape.h"
#include "shell/MAppInfo.h"

#include <QEventLoop>
#include <QTimer>

FSplash::FSplash(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>())
{
    setWindowFlag(Qt::FramelessWindowHint);
    LoadForm(QStringLiteral(":/layouts/FSplash.json"));
    m_ui.lblVersion = Bind<CLabel>(QStringLiteral("lblVersion"));
    m_ui.lblNotice = Bind<CLabel>(QStringLiteral("lblNotice"));
    m_ui.lblTip = Bind<VkLabel>(QStringLiteral("lblTip"));
    m_ui.shpBorder = Bind<CShape>(QStringLiteral("shpBorder"));

    // Skin number 0 (no choice yet) keeps the handler's own Sci-Fi look.
    m_gui->SetSkin(this, MGlobal::GetSkin());
    m_ui.lblVersion->SetForeColor(0xFFFFFF);
    m_ui.lblNotice->Font()->SetSize(10);
    m_ui.lblTip->SetForeColor(0x21BDF7);
    m_ui.shpBorder->SetBorderColor(0xB0B0B0);

    SetCaption(QStringLiteral("About ") + MAppInfo::Title());
    m_ui.lblVersion->SetCaption(QStringLiteral("Version ") + MAppInfo::FullVersion());
    m_ui.lblNotice->SetCaption(MAppInfo::MakerNotice());
    PlaceBorder();
}

FSplash::~FSplash() = default;

QString FSplash::Prompt() const
{
    return m_ui.lblTip->Caption();
}

void FSplash::SetPrompt(const QString& prompt)
{
    m_ui.lblTip->SetCaption(prompt);
}

bool FSplash::WaitUntilPainted(int timeoutMs)
{
    // A hidden window gets no paint event, so waiting would only run out the timeout.
    if (m_painted || !isVisible())
        return m_painted;
    QEventLoop wait;
    m_paintWait = &wait;
    QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
    // User input is excluded while waiting; the loop ends on the first paint or after timeoutMs.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // Cleared so a later paint never calls quit on this finished stack loop.
    m_paintWait = nullptr;
    return m_painted;
}

void FSplash::paintEvent(QPaintEvent* event)
{
    CForm::paintEvent(event);
    m_painted = true;
    if (m_paintWait)
        m_paintWait->quit();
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
    // 15 twips inside the top and left edges; a resize may come before the
    // border is bound.
    if (m_ui.shpBorder)
        m_ui.shpBorder->Move(15, 15, ScaleWidth() - 15, ScaleHeight() - 15);
}
