#include "lists/FEditListPrompt.h"

#include "buttons/VkImgButton.h"
#include "core/MColorUtils.h"
#include "core/MGuiUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/MWindowHandles.h"
#include "core/VkCTimer.h"
#include "core/VkLabel.h"
#include "lists/VkEditList.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace {

const QString kLayout = QStringLiteral(":/ventaro/layouts/FEditListPrompt.json");
constexpr qint32 kWatchInterval = 100;
// Ticks (of 100 ms) that a shown window waits for its first activation.
constexpr int kTicksToActivate = 10;
constexpr qint16 kKeyTab = 9;
constexpr int kMarginPixels = 5;

} // namespace

FEditListPrompt::FEditListPrompt() : VkHostWindow(nullptr)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setMouseTracking(true);
    QString error;
    if (!LoadLayout(kLayout, &error))
        qFatal("Window layout %s: %s", qPrintable(kLayout), qPrintable(error));
    m_edlList = Bind<VkEditList>("edlList");
    m_lblPrompt = Bind<VkLabel>("lblPrompt");
    m_cmdOk = Bind<VkImgButton>("cmdOk");
    m_cmdCancel = Bind<VkImgButton>("cmdCancel");

    m_tmrZorder = new VkCTimer(this);
    m_tmrZorder->setInterval(kWatchInterval);
    connect(m_tmrZorder, &VkCTimer::Timer, this, [this] { Watch(); });
    connect(m_cmdOk, &VkControl::Click, this, [this] { CloseAs(true); });
    connect(m_cmdCancel, &VkControl::Click, this, [this] { CloseAs(false); });
    connect(m_edlList, &VkControl::Click, this, [this] { ListClick(); });
    connect(m_edlList, &VkControl::KeyDown, this, [this](VkKeyArgs& args) {
        m_keyDown = true;
        if (args.KeyCode == kKeyTab)
            CloseAs(true);
    });
    connect(m_lblPrompt, &VkControl::MouseDown, this, [this](VkMouseArgs&) { m_moveStarted = false; });
    connect(m_lblPrompt, &VkControl::MouseMove, this, [this](VkMouseArgs& args) { Drag(args.Button); });
    connect(m_lblPrompt, &VkControl::MouseUp, this, [this](VkMouseArgs&) { DragReleased(); });

    // Loaded: both buttons, no prompt (the prompt keeps the window's font).
    m_showOK = true;
    m_showCancel = true;
    m_lblPrompt->SetCaption(QString());
    LayoutControls();
}

FEditListPrompt::~FEditListPrompt()
{
    // Released while a modal showing waits: the wait ends, without an event.
    EndModalWait();
    m_tmrZorder->setEnabled(false);
}

template <class T>
T* FEditListPrompt::Bind(const char* name) const
{
    T* control = ControlAs<T>(QString::fromLatin1(name));
    if (!control)
        qFatal("Window layout %s: control %s (%s) is missing", qPrintable(kLayout), name,
               T::staticMetaObject.className());
    return control;
}

// ---- Members -----------------------------------------------------------------------

QString FEditListPrompt::Text() const
{
    return m_edlList->Text();
}

void FEditListPrompt::SetText(const QString& text)
{
    m_edlList->SetText(text);
}

QString FEditListPrompt::Prompt() const
{
    return m_lblPrompt->Caption();
}

void FEditListPrompt::SetPrompt(const QString& prompt)
{
    m_lblPrompt->SetCaption(prompt);
    LayoutControls();
}

void FEditListPrompt::SetShowOK(bool show)
{
    m_showOK = show;
    m_cmdOk->SetVisible(show);
    LayoutControls();
}

void FEditListPrompt::SetShowCancel(bool show)
{
    m_showCancel = show;
    m_cmdCancel->SetVisible(show);
    LayoutControls();
}

VkFontPtr FEditListPrompt::PromptFont() const
{
    return m_lblPrompt->Font();
}

void FEditListPrompt::SetPromptFont(const VkFontPtr& font)
{
    if (font)
        m_lblPrompt->SetFont(font); // a copy
    LayoutControls();
}

quint32 FEditListPrompt::PromptFontColor() const
{
    return m_lblPrompt->ForeColor();
}

void FEditListPrompt::SetPromptFontColor(quint32 color)
{
    m_lblPrompt->SetForeColor(color);
}

VkFontPtr FEditListPrompt::ListFont() const
{
    return m_edlList->Font();
}

void FEditListPrompt::SetListFont(const VkFontPtr& font)
{
    m_edlList->SetFont(font);
    LayoutControls();
}

quint32 FEditListPrompt::ItemForeColor() const
{
    return m_edlList->ForeColor();
}

void FEditListPrompt::SetItemForeColor(quint32 color)
{
    m_edlList->SetForeColor(color);
}

quint32 FEditListPrompt::ItemBackColor() const
{
    return m_edlList->BackColor();
}

void FEditListPrompt::SetItemBackColor(quint32 color)
{
    m_edlList->SetBackColor(color);
}

QString FEditListPrompt::ItemList(qint32 index) const
{
    return m_edlList->ItemList(index);
}

void FEditListPrompt::SetItemList(qint32 index, const QString& text)
{
    m_edlList->SetItemList(index, text);
}

QString FEditListPrompt::TagList(qint32 index) const
{
    return m_edlList->TagList(index);
}

void FEditListPrompt::SetTagList(qint32 index, const QString& text)
{
    m_edlList->SetTagList(index, text);
}

bool FEditListPrompt::ShowTags() const
{
    return m_edlList->ShowTags();
}

void FEditListPrompt::SetShowTags(bool show)
{
    m_edlList->SetShowTags(show);
}

quint32 FEditListPrompt::TagBackColor() const
{
    return m_edlList->TagBackColor();
}

void FEditListPrompt::SetTagBackColor(quint32 color)
{
    m_edlList->SetTagBackColor(color);
}

quint32 FEditListPrompt::TagForeColor() const
{
    return m_edlList->TagForeColor();
}

void FEditListPrompt::SetTagForeColor(quint32 color)
{
    m_edlList->SetTagForeColor(color);
}

qint32 FEditListPrompt::TagColumnPosition() const
{
    return m_edlList->TagColumnPosition();
}

void FEditListPrompt::SetTagColumnPosition(qint32 position)
{
    m_edlList->SetTagColumnPosition(position);
}

float FEditListPrompt::TagColumnWidth() const
{
    return m_edlList->TagColumnWidth();
}

void FEditListPrompt::SetTagColumnWidth(float twips)
{
    m_edlList->SetTagColumnWidth(twips);
}

void FEditListPrompt::AddItem(const QString& item, std::optional<qint32> index, const QString& tag)
{
    m_edlList->AddItem(item, index, tag);
}

void FEditListPrompt::RemoveItem(qint16 index)
{
    m_edlList->RemoveItem(index);
}

qint32 FEditListPrompt::ListIndex() const
{
    return m_edlList->ListIndex();
}

void FEditListPrompt::SetListIndex(qint32 index)
{
    m_edlList->SetListIndex(index);
}

qint32 FEditListPrompt::ListCount() const
{
    return m_edlList->ListCount();
}

qint32 FEditListPrompt::SelectTag(const QString& tag)
{
    return m_edlList->SelectTag(tag);
}

qint32 FEditListPrompt::SelectItem(const QString& item)
{
    return m_edlList->SelectItem(item);
}

QString FEditListPrompt::GetEditListArchiveString() const
{
    return m_edlList->GetArchiveStr();
}

bool FEditListPrompt::ParseEditListArchiveString(const QString& text)
{
    return m_edlList->ParseArchiveStr(text);
}

bool FEditListPrompt::Locked() const
{
    return m_edlList->Locked();
}

void FEditListPrompt::SetLocked(bool locked)
{
    m_edlList->SetLocked(locked);
}

bool FEditListPrompt::EditTags() const
{
    return m_edlList->EditTags();
}

void FEditListPrompt::SetEditTags(bool editTags)
{
    m_edlList->SetEditTags(editTags);
}

void FEditListPrompt::Clear()
{
    m_edlList->Clear();
}

qint32 FEditListPrompt::SortOrder() const
{
    return m_edlList->SortOrder();
}

void FEditListPrompt::SetSortOrder(qint32 order)
{
    m_edlList->SetSortOrder(order);
}

// ---- Layout -------------------------------------------------------------------------

void FEditListPrompt::LayoutControls()
{
    const double mx = std::nearbyint(kMarginPixels * MTwips::TwipsPerPixelX());
    const double my = std::nearbyint(kMarginPixels * MTwips::TwipsPerPixelY());
    const double w = ScaleWidth();
    const double h = ScaleHeight();

    m_cmdOk->SetBackColor(BackColor());
    m_cmdOk->SetTop(my);
    m_cmdOk->SetVisible(m_showOK);
    m_cmdOk->SetLeft(m_showCancel ? w - (m_cmdOk->Width() + m_cmdCancel->Width() + mx) : w - (m_cmdOk->Width() + mx));
    m_cmdCancel->SetVisible(m_showCancel);
    m_cmdCancel->SetBackColor(BackColor());
    m_cmdCancel->SetTop(my);
    m_cmdCancel->SetLeft(w - (m_cmdCancel->Width() + mx));

    // The frame is painted along the window's edge (paintEvent).
    // The prompt sizes itself to its text; a hidden prompt keeps its top.
    const bool prompt = !m_lblPrompt->Caption().isEmpty();
    if (prompt) {
        m_lblPrompt->SetVisible(true);
        m_lblPrompt->SetTop(my);
        m_lblPrompt->SetLeft(mx);
    } else {
        m_lblPrompt->SetVisible(false);
    }

    double top = my;
    if (prompt)
        top = m_lblPrompt->Top() + m_lblPrompt->Height() + my;
    else if (m_showOK || m_showCancel)
        top = m_lblPrompt->Top() + m_cmdOk->Height() + my;
    // A size that comes out negative is refused: the list keeps its own.
    m_edlList->SetLeft(mx);
    if (w - 2 * mx >= 0)
        m_edlList->SetWidth(w - 2 * mx);
    m_edlList->SetTop(top);
    if (h - (top + my) >= 0)
        m_edlList->SetHeight(h - (top + my));
}

void FEditListPrompt::resizeEvent(QResizeEvent* event)
{
    VkHostWindow::resizeEvent(event);
    LayoutControls();
}

void FEditListPrompt::paintEvent(QPaintEvent* event)
{
    VkHostWindow::paintEvent(event);
    QPainter painter(this);
    painter.setPen(MColorUtils::ToQColor(MColorUtils::vbWindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.end();
    // The buttons take the window's colour when it changed.
    if (m_cmdOk->BackColor() != BackColor()) {
        m_cmdOk->SetBackColor(BackColor());
        m_cmdCancel->SetBackColor(BackColor());
    }
}

// ---- Showing and closing --------------------------------------------------------

bool FEditListPrompt::ShowForm(qint32 modal, QWidget* owner)
{
    try {
        m_edlList->ZOrder(0);
        m_edlList->SetVisible(true);
        m_tmrZorder->setEnabled(true);
        if (modal != 0 && modal != 1)
            return false;
        const bool isModal = modal == 1;
        // The platform refuses a modeless window while a modal one is open,
        // and a window cannot be shown modally while it is shown already.
        if (!MSeams::WindowShowAllowed(isModal) || (isModal && isVisible()))
            return false;
        if (owner) {
            // The owner keeps the window above it; it does not own it.
            winId();
            if (QWindow* window = windowHandle())
                window->setTransientParent(owner->window()->windowHandle());
        }
        if (!isVisible())
            setWindowModality(isModal ? Qt::ApplicationModal : Qt::NonModal);
        m_activatedSinceShow = false;
        m_ticksUnactivated = 0;
        m_moving = false;
        m_moveStarted = false;
        m_placeByMouse.reset();
        show();
        if (QWindow* window = windowHandle())
            window->installEventFilter(this); // Qt keeps one, however often installed
        activateWindow();
        if (!isModal)
            return true;
        QPointer<FEditListPrompt> self(this);
        QEventLoop loop;
        m_modalLoop = &loop;
        if (isVisible())
            loop.exec(QEventLoop::DialogExec);
        // Released while waiting: nothing of it may be touched.
        if (!self)
            return true;
        m_modalLoop = nullptr;
        setWindowModality(Qt::NonModal);
        return true;
    } catch (...) {
        return false;
    }
}

void FEditListPrompt::EndModalWait()
{
    if (m_modalLoop) {
        m_modalLoop->quit();
        m_modalLoop = nullptr;
    }
}

void FEditListPrompt::hideEvent(QHideEvent* event)
{
    VkHostWindow::hideEvent(event);
    if (!event->spontaneous())
        EndModalWait();
}

void FEditListPrompt::CloseAs(bool ok)
{
    m_tmrZorder->setEnabled(false);
    m_ok = ok;
    const bool wasVisible = isVisible();
    hide();
    if (wasVisible)
        emit HideForm(m_ok);
}

void FEditListPrompt::ListClick()
{
    // A key's KeyDown comes before the click the list raises for the row it
    // moved to: moving through the rows by keys does not choose.
    if (m_edlList->Locked() && !m_keyDown)
        CloseAs(true);
    m_keyDown = false;
}

void FEditListPrompt::Watch()
{
    if (!isVisible()) {
        m_tmrZorder->setEnabled(false);
        return;
    }
    QWidget* const active = MSeams::ActiveWindow();
    if (active == this)
        return;
    // While the window system moves the window it holds the keyboard, and
    // the program has no active window: the window is still the active one.
    if (m_moving && !active)
        return;
    // The window system activates a shown window a little later.
    if (!m_activatedSinceShow && ++m_ticksUnactivated <= kTicksToActivate)
        return;
    m_tmrZorder->setEnabled(false);
    m_ok = false;
    hide();
    emit LostFocus();
}

bool FEditListPrompt::event(QEvent* event)
{
    const bool result = VkHostWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        m_activatedSinceShow = true;
        m_moving = false;
        Activated();
    }
    return result;
}

bool FEditListPrompt::eventFilter(QObject* watched, QEvent* event)
{
    // The window's own mouse events, in its own coordinates, before Qt hands
    // them to the widget under the pointer.
    if (watched == windowHandle()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_placeByMouse = (mouse->globalPosition() - mouse->position()).toPoint();
    }
    return VkHostWindow::eventFilter(watched, event);
}

void FEditListPrompt::Activated()
{
    LayoutControls();
    if (!isVisible())
        return;
    m_edlList->SetVisible(true);
    m_edlList->ZOrder(0);
    // The focus comes with the activation: for the control that holds the
    // focus in the window left behind it is a window switch, and the focus
    // coming back there is no new entry.
    m_edlList->setFocus(Qt::ActiveWindowFocusReason);
}

// ---- Dragging ---------------------------------------------------------------------

void FEditListPrompt::mousePressEvent(QMouseEvent* event)
{
    VkHostWindow::mousePressEvent(event);
    m_moveStarted = false;
}

void FEditListPrompt::mouseMoveEvent(QMouseEvent* event)
{
    VkHostWindow::mouseMoveEvent(event);
    Drag(MVbKeys::ButtonFromQt(event->buttons()));
}

void FEditListPrompt::mouseReleaseEvent(QMouseEvent* event)
{
    VkHostWindow::mouseReleaseEvent(event);
    DragReleased();
}

void FEditListPrompt::Drag(qint16 button)
{
    // The left button alone moves the window, as its title bar would.
    if (button != MVbKeys::vbLeftButton || m_moveStarted)
        return;
    m_moveStarted = true;
    m_moving = true;
    // The window system starts the move from the pointer's place as Qt works
    // it out from its own idea of the window's place; a stale one would make
    // the window jump by the difference.
    if (m_placeByMouse && *m_placeByMouse != pos())
        move(*m_placeByMouse);
    MGuiUtils::DragWindow(MWindowHandles::HandleOf(this));
}

void FEditListPrompt::DragReleased()
{
    m_moveStarted = false;
    // A window system that kept the window active while it moved it has
    // nothing to activate again: the move ends with the button.
    if (m_moving && MSeams::ActiveWindow() == this)
        m_moving = false;
}
