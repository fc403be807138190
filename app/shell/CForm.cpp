/*
 * Implements the window base: LoadForm builds the window from its layout, ShowModal waits in a
 * nested event loop that closeEvent, a non-spontaneous hide or the destructor ends through
 * EndModalWait, and the OnActivate, OnQueryUnload and OnUnload hooks run from the matching Qt
 * events.
 */
#include "shell/CForm.h"

#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "shell/MPlainControls.h"
#include "shell/MResources.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

CForm::CForm(QWidget* parent) : VkHostWindow(parent)
{
    MResources::Init();
    MPlainControls::Register();
    setWindowFlag(Qt::Window);
    setMouseTracking(true);
}

CForm::~CForm()
{
    EndModalWait();
}

void CForm::LoadForm(const QString& resource)
{
    m_layout = resource;
    QString error;
    if (!LoadLayout(resource, &error))
        qFatal("Window layout %s: %s", qPrintable(resource), qPrintable(error));
    // The size the layout gave is fixed, so the window cannot be resized.
    setFixedSize(size());
}

void CForm::StopUnbound(const QString& name, qint32 index, const VkControl* found,
                        const char* expectedClass) const
{
    QString control = name;
    if (index >= 0)
        control += QStringLiteral("(%1)").arg(index);
    // found tells a control of another kind, named by its class, apart from a missing one.
    const QString problem = found ? QStringLiteral("is a %1, not a %2").arg(found->ClassName(), QLatin1String(expectedClass))
                                  : QStringLiteral("(%1) is missing").arg(QLatin1String(expectedClass));
    qFatal("Window %s (layout %s): control %s %s", metaObject()->className(), qPrintable(m_layout),
           qPrintable(control), qPrintable(problem));
}

void CForm::ShowModal(QWidget* owner)
{
    if (owner)
        setParent(owner, windowFlags() | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    PlaceOver(owner);
    QEventLoop loop;
    m_modalLoop = &loop;
    // The window may be deleted while the loop runs; the guard keeps the reset below from writing
    // into a destroyed object.
    QPointer<CForm> self(this);
    show();
    loop.exec(QEventLoop::DialogExec);
    if (self)
        m_modalLoop = nullptr;
}

void CForm::ShowModeless(QWidget* owner)
{
    if (owner)
        setParent(owner, windowFlags() | Qt::Dialog);
    PlaceOver(owner);
    show();
}

bool CForm::Unload()
{
    return close();
}

void CForm::PlaceOver(QWidget* owner)
{
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no owner and no screen the area is invalid and the window stays put; otherwise the
    // centres meet, e.g. a 400x300 window on a 1920x1080 screen at the origin moves to 760,390.
    if (area.isValid())
        move(area.center() - rect().center());
}

void CForm::EndModalWait()
{
    // Clearing the pointer keeps a later call (close then hide, or the destructor) from quitting
    // the loop again, and makes IsShownModally false at once.
    if (m_modalLoop) {
        m_modalLoop->quit();
        m_modalLoop = nullptr;
    }
}

bool CForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        OnActivate();
    return VkHostWindow::event(event);
}

void CForm::closeEvent(QCloseEvent* event)
{
    // A refused close leaves the window open and any modal wait running.
    if (!OnQueryUnload()) {
        event->ignore();
        return;
    }
    OnUnload();
    event->accept();
    EndModalWait();
}

void CForm::hideEvent(QHideEvent* event)
{
    VkHostWindow::hideEvent(event);
    // Spontaneous hides (minimising) do not end a modal showing.
    if (!event->spontaneous())
        EndModalWait();
}

void CForm::mouseMoveEvent(QMouseEvent* event)
{
    VkMouseArgs args;
    args.Button = MVbKeys::ButtonFromQt(event->buttons());
    args.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    // Handlers receive twips, not pixels.
    args.X = static_cast<float>(MTwips::ToTwips(event->position().x()));
    args.Y = static_cast<float>(MTwips::ToTwips(event->position().y()));
    emit MouseMove(args);
    VkHostWindow::mouseMoveEvent(event);
}
