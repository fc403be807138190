#include "core/VkControl.h"

#include "core/MArchiveUtils.h"
#include "core/MColorUtils.h"
#include "core/MDebugUtils.h"
#include "core/MGuiUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/MWindowHandles.h"
#include "core/VkCClassFactory.h"
#include "core/VkCConstituent.h"
#include "core/VkHostWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace {

// The events pass their arguments by reference, so their parameter types are
// named "VkMouseArgs&" and so on; registering those names lets QSignalSpy
// (and anything else that records signals by type) keep a copy of them.
void RegisterEventArgTypes()
{
    qRegisterMetaType<VkMouseArgs>("VkMouseArgs&");
    qRegisterMetaType<VkKeyArgs>("VkKeyArgs&");
    qRegisterMetaType<VkKeyPressArgs>("VkKeyPressArgs&");
    qRegisterMetaType<VkListChangeArgs>("VkListChangeArgs&");
}
Q_CONSTRUCTOR_FUNCTION(RegisterEventArgTypes)

// A control kept the focus that a click was moving away from it. Qt moves
// the focus of a click before it delivers the press, so the press that
// follows belongs to that click. Cleared when the event loop runs again, so
// it never reaches a later click.
bool g_clickFocusRefused = false;

// Focus that leaves for another window or a pop-up menu comes back to the
// same control: it is no move of the focus between controls.
bool IsParkingReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

VkControl::VkControl(QWidget* parent) : QWidget(parent)
{
    VkCClassFactory::Instance().InstanceCreated();
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    AdoptFont(VkCFont::Create());
    UpdateFocusPolicy();
    ConnectHost();
}

VkControl::~VkControl()
{
    if (m_host)
        m_host->Forget(this);
    VkCClassFactory::Instance().InstanceDestroyed();
}

QString VkControl::ClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

// ---- Extender ---------------------------------------------------------------

void VkControl::SetName(const QString& name)
{
    m_name = name;
    setObjectName(name);
}

void VkControl::SetLeft(double twips)
{
    m_left = twips;
    ApplyPixelGeometry();
}

void VkControl::SetTop(double twips)
{
    m_top = twips;
    ApplyPixelGeometry();
}

void VkControl::SetWidth(double twips)
{
    m_width = qMax(0.0, twips);
    ApplyPixelGeometry();
    OnResize();
}

void VkControl::SetHeight(double twips)
{
    m_height = qMax(0.0, twips);
    ApplyPixelGeometry();
    OnResize();
}

void VkControl::Move(double left, double top, double width, double height)
{
    const bool resized = width != m_width || height != m_height;
    PlaceExtent(left, top, width, height);
    if (resized)
        OnResize();
}

void VkControl::PlaceExtent(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = qMax(0.0, width);
    m_height = qMax(0.0, height);
    ApplyPixelGeometry();
}

void VkControl::ApplyPixelGeometry()
{
    m_settingPixels = true;
    setGeometry(MTwips::ToPixels(m_left), MTwips::ToPixels(m_top), MTwips::ToPixels(m_width),
                MTwips::ToPixels(m_height));
    m_settingPixels = false;
}

void VkControl::SetVisible(bool visible)
{
    m_visible = visible;
    // A control not placed yet must not turn into a window of its own.
    if (parentWidget())
        QWidget::setVisible(visible);
}

void VkControl::SetDefault(bool isDefault)
{
    if (!CanBeDefault())
        return;
    m_default = isDefault;
    if (m_host)
        m_host->ControlDefaultChanged(this, isDefault);
}

void VkControl::SetCancel(bool isCancel)
{
    if (!CanBeDefault())
        return;
    m_cancel = isCancel;
    if (m_host)
        m_host->ControlCancelChanged(this, isCancel);
}

bool VkControl::Enabled() const
{
    // The control's own state, whatever its container's is.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void VkControl::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    PropertyChanged(QStringLiteral("Enabled"));
}

void VkControl::SetToolTipText(const QString& text)
{
    m_toolTipText = text;
    setToolTip(text);
}

void VkControl::SetTabIndex(qint32 index)
{
    if (index < 0)
        return;
    m_tabIndex = index;
    if (m_host)
        m_host->ControlTabChanged();
}

void VkControl::SetTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    UpdateFocusPolicy();
    if (m_host)
        m_host->ControlTabChanged();
}

void VkControl::UpdateFocusPolicy()
{
    const Qt::FocusPolicy policy = !CanGetFocus() ? Qt::NoFocus : m_tabStop ? Qt::StrongFocus : Qt::ClickFocus;
    setFocusPolicy(policy);
    // Tab looks at the widget that takes the focus, not at the surface. Qt
    // passes the policy on to a focus proxy already; setting it here keeps
    // the rule whatever order the proxy and the policy were set in.
    if (QWidget* proxy = focusProxy())
        proxy->setFocusPolicy(policy);
}

bool VkControl::IsOwnFocusIn(const QFocusEvent& event)
{
    m_focusHeld = true;
    const bool returning = std::exchange(m_focusParked, false) && IsParkingReason(event.reason());
    return !returning;
}

bool VkControl::IsOwnFocusOut(const QFocusEvent& event)
{
    // Qt also sends a focus-out to a control that never got its focus-in,
    // when another control takes the focus straight back; nothing moved.
    const bool held = std::exchange(m_focusHeld, false);
    m_focusParked = held && IsParkingReason(event.reason());
    return held && !m_focusParked;
}

void VkControl::FocusMoveRefused(Qt::FocusReason reason)
{
    if (reason != Qt::MouseFocusReason || g_clickFocusRefused)
        return;
    g_clickFocusRefused = true;
    QTimer::singleShot(0, [] { g_clickFocusRefused = false; });
}

bool VkControl::ConsumeClickFocusRefusal()
{
    return std::exchange(g_clickFocusRefused, false);
}

void VkControl::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void VkControl::ZOrder(qint32 position)
{
    if (position == 0)
        raise();
    else
        lower();
}

VkHostWindow* VkControl::Host() const
{
    return m_host;
}

void VkControl::ConnectHost()
{
    VkHostWindow* host = nullptr;
    for (QWidget* ancestor = parentWidget(); ancestor && !host; ancestor = ancestor->parentWidget())
        host = qobject_cast<VkHostWindow*>(ancestor);
    if (host == m_host)
        return;
    disconnect(m_hostConnection);
    m_host = host;
    if (host) {
        m_hostConnection = connect(host, &VkHostWindow::AmbientChanged, this,
                                   [this](const QString& name) { AmbientChanged(name); });
    }
}

// ---- Members of every control -----------------------------------------------

void VkControl::SetControlGroup(const QString& group)
{
    m_controlGroup = group;
    PropertyChanged(QStringLiteral("ControlGroup"));
}

void VkControl::SetDesignMode(bool designMode)
{
    m_designMode = designMode;
    PropertyChanged(QStringLiteral("DesignMode"));
}

qint32 VkControl::hWnd() const
{
    return MWindowHandles::HandleOf(const_cast<VkControl*>(this));
}

void VkControl::Clone(const VkControl* source)
{
    if (!source)
        throw std::invalid_argument("Object required");
    ParseArchiveStr(source->GetArchiveStr());
}

QString VkControl::GetArchiveStr() const
{
    auto* self = const_cast<VkControl*>(this);
    const QList<VkCArchiveField> fields = self->ArchiveFields();
    QStringList encoded;
    int index = 0;
    try {
        MArchiveUtils::Extender extender;
        extender.Name = m_name;
        extender.Top = m_top;
        extender.Left = m_left;
        extender.Width = m_width;
        extender.Height = m_height;
        extender.Visible = m_visible;
        if (CanBeDefault()) {
            extender.Default = m_default;
            extender.Cancel = m_cancel;
        }
        extender.Enabled = Enabled();
        extender.ToolTipText = m_toolTipText;
        extender.TabIndex = m_tabIndex;
        extender.TabStop = m_tabStop;
        encoded << MArchiveUtils::ArchiveEscapeExtender(extender);
        for (index = 1; index <= fields.size(); ++index)
            encoded << fields.at(index - 1).Write();
    } catch (...) {
        MDebugUtils::LogError(ClassName(), QStringLiteral("GetArchiveStr (el: %1)").arg(index));
        return {};
    }
    return MArchiveUtils::ArchiveJoinFields(encoded);
}

bool VkControl::ParseArchiveStr(const QString& text)
{
    QStringList parts;
    const int count = MArchiveUtils::ArchiveSplitFields(text, parts);
    const QList<VkCArchiveField> fields = ArchiveFields();
    int index = 0;
    try {
        if (count == 0)
            throw std::out_of_range("Subscript out of range");
        MArchiveUtils::Extender extender;
        MArchiveUtils::ArchiveUnescapeExtender(parts.at(0), &extender);
        // Name is never applied; the rest in the container's order.
        if (extender.Top)
            SetTop(*extender.Top);
        if (extender.Left)
            SetLeft(*extender.Left);
        if (extender.Width)
            SetWidth(*extender.Width);
        if (extender.Height)
            SetHeight(*extender.Height);
        if (extender.Visible)
            SetVisible(*extender.Visible);
        if (extender.Default)
            SetDefault(*extender.Default);
        if (extender.Cancel)
            SetCancel(*extender.Cancel);
        if (extender.Enabled)
            SetEnabled(*extender.Enabled);
        if (extender.ToolTipText)
            SetToolTipText(*extender.ToolTipText);
        if (extender.TabIndex)
            SetTabIndex(*extender.TabIndex);
        if (extender.TabStop)
            SetTabStop(*extender.TabStop);
        for (index = 1; index <= fields.size(); ++index) {
            if (IsArchiveFieldSkipped(index))
                continue;
            if (index >= count) {
                if (index >= ArchiveOptionalFrom())
                    break;
                throw std::out_of_range("Subscript out of range");
            }
            if (!fields.at(index - 1).Read(parts.at(index)))
                throw std::invalid_argument("Invalid property value");
        }
        index = int(fields.size()) + 1;
        if (const int failed = FinishParseArchive(); failed != 0) {
            index = failed;
            throw std::invalid_argument("Invalid property value");
        }
    } catch (...) {
        MDebugUtils::LogError(ClassName(), ParseArchiveReport(index));
        OnParseArchiveFailed();
        return false;
    }
    return true;
}

QList<VkCArchiveField> VkControl::ArchiveFields()
{
    return {};
}

QString VkControl::ParseArchiveReport(int index) const
{
    return QStringLiteral("ParseArchiveStr (el: %1)").arg(index);
}

QString VkControl::ExtraProp(const QString&) const
{
    return {};
}

void VkControl::SetExtraProp(const QString&, const QString&) {}

QString VkControl::ExtraAction(const QString&, const QString&)
{
    return {};
}

void VkControl::SetFont(const VkFontPtr& font)
{
    if (!font) {
        MDebugUtils::LogError(ClassName(), QStringLiteral("Font (SET)"), -1,
                              QStringLiteral("New_Font is nothing"));
        return;
    }
    // A copy, so later changes to the caller's object do not reach us.
    AdoptFont(MGuiUtils::CloneFont(font));
    ApplyFont();
    PropertyChanged(QStringLiteral("Font"));
    UpdateLayout();
}

void VkControl::AdoptFont(const VkFontPtr& font)
{
    if (!font)
        return;
    disconnect(m_fontConnection);
    m_font = font;
    m_fontConnection = connect(font.get(), &VkCFont::FontChanged, this, [this] { FontUpdated(); });
}

void VkControl::FontUpdated()
{
    ApplyFont();
    UpdateLayout();
}

void VkControl::Refresh()
{
    update();
    for (const auto& constituent : std::as_const(m_constituents)) {
        if (constituent)
            constituent->update();
    }
}

void VkControl::PopupMenu(QMenu* menu, qint32, std::optional<double> x, std::optional<double> y,
                          QAction* defaultMenu)
{
    if (!menu)
        return;
    if (defaultMenu)
        menu->setDefaultAction(defaultMenu);
    QPoint at = mapFromGlobal(MSeams::CursorPos());
    if (x)
        at.setX(MTwips::ToPixels(*x) + SurfaceBorderPixels());
    if (y)
        at.setY(MTwips::ToPixels(*y) + SurfaceBorderPixels());
    menu->popup(mapToGlobal(at));
}

// ---- Ambient back colour ---------------------------------------------------

void VkControl::SetAmbientBackColor(bool on)
{
    m_ambientBackColor = on;
    if (on)
        ApplyAmbientBackColor();
    PropertyChanged(QStringLiteral("AmbientBackColor"));
}

void VkControl::ApplyAmbientBackColor()
{
    const bool wasApplying = m_applyingAmbient;
    m_applyingAmbient = true;
    SetBackColor(Ambient().BackColor());
    m_applyingAmbient = wasApplying;
}

quint32 VkControl::BackColor() const
{
    return m_surfaceBackColor;
}

void VkControl::SetBackColor(quint32 color)
{
    if (!m_applyingAmbient)
        SetAmbientBackColor(false);
    SetSurfaceBackColor(color);
    PropertyChanged(QStringLiteral("BackColor"));
}

void VkControl::AmbientChanged(const QString& name)
{
    if (name == QLatin1String("BackColor") && m_ambientBackColor)
        ApplyAmbientBackColor();
}

// ---- Surface ------------------------------------------------------------------

void VkControl::SetSurfaceBackColor(quint32 color)
{
    m_surfaceBackColor = color;
    update();
}

void VkControl::SetSurfaceBorderStyle(qint32 style)
{
    m_surfaceBorderStyle = style;
    RepositionConstituents();
    update();
}

void VkControl::SetSurfaceAppearance(qint32 appearance)
{
    m_surfaceAppearance = appearance;
    RepositionConstituents();
    update();
}

int VkControl::SurfaceBorderPixels() const
{
    if (m_surfaceBorderStyle != 1)
        return 0;
    return m_surfaceAppearance == 1 ? 2 : 1;
}

double VkControl::ScaleWidth() const
{
    return qMax(0.0, m_width - MTwips::ToTwips(2 * SurfaceBorderPixels()));
}

double VkControl::ScaleHeight() const
{
    return qMax(0.0, m_height - MTwips::ToTwips(2 * SurfaceBorderPixels()));
}

void VkControl::RepositionConstituents()
{
    for (const auto& constituent : std::as_const(m_constituents)) {
        if (constituent)
            constituent->UpdatePixelGeometry();
    }
}

void VkControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MColorUtils::ToQColor(m_surfaceBackColor));
    if (m_surfaceBorderStyle == 1)
        MGuiUtils::PaintBorder(painter, rect(), m_surfaceAppearance == 1);
}

// ---- Lifecycle ------------------------------------------------------------------

void VkControl::InitProperties() {}

void VkControl::ReadProperties(const VkCPropertyBag&) {}

void VkControl::WriteProperties(VkCPropertyBag&) const {}

void VkControl::PropertyChanged(const QString& name)
{
    emit propertyChanged(name);
}

// ---- Input ----------------------------------------------------------------------

void VkControl::AdoptPart(VkControl* part)
{
    if (!part)
        return;
    part->m_isPart = true;
    part->setParent(this);
}

void VkControl::AddConstituent(VkCConstituent* constituent)
{
    if (!constituent || m_constituents.contains(constituent))
        return;
    m_constituents.append(constituent);
    constituent->setMouseTracking(true);
    constituent->installEventFilter(this);
}

VkMouseArgs VkControl::MouseArgs(const QMouseEvent& event, double offsetX, double offsetY) const
{
    VkMouseArgs args;
    // Press and release name the button that changed; a move the buttons held.
    args.Button = MVbKeys::ButtonFromQt(event.type() == QEvent::MouseMove ? event.buttons()
                                                                          : Qt::MouseButtons(event.button()));
    args.Shift = MVbKeys::ShiftFromQt(event.modifiers());
    args.X = static_cast<float>(MTwips::ToTwips(event.position().x()) + offsetX);
    args.Y = static_cast<float>(MTwips::ToTwips(event.position().y()) + offsetY);
    return args;
}

bool VkControl::CompletesDoubleClick(const QMouseEvent& press) const
{
    // An event made by code without a timestamp cannot be timed, so it never
    // pairs with an earlier press; a DblClick event that follows still counts.
    if (!m_lastPress || press.timestamp() == 0 || press.button() != m_lastPress->button
        || press.timestamp() < m_lastPress->timestamp)
        return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    if (press.timestamp() - m_lastPress->timestamp >= quint64(hints->mouseDoubleClickInterval()))
        return false;
    const QPointF moved = press.globalPosition() - m_lastPress->globalPosition;
    const int distance = hints->mouseDoubleClickDistance();
    return qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
}

bool VkControl::HoldsClickFocus() const
{
    // The first widget from the control up that a click gives the focus to,
    // as Qt looks for it; the focus must be in it.
    const QWidget* focus = QApplication::focusWidget();
    for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
            return focus && (focus == widget || widget->isAncestorOf(focus));
        if (widget->isWindow())
            break;
    }
    return true;
}

bool VkControl::TakesMouse(const QMouseEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A DblClick that follows a refused press before its release is part
        // of the same refused click.
        const bool refused = ConsumeClickFocusRefusal() || m_mouseRefused;
        m_mouseRefused = refused && !HoldsClickFocus();
        return !m_mouseRefused;
    }
    case QEvent::MouseButtonRelease:
        return !std::exchange(m_mouseRefused, false);
    case QEvent::MouseMove:
        return !m_mouseRefused || event.buttons() == Qt::NoButton;
    default:
        return true;
    }
}

bool VkControl::RaiseSurfaceMouse(QMouseEvent* event)
{
    const double border = -MTwips::ToTwips(SurfaceBorderPixels());
    return DispatchMouse(event, border, border);
}

bool VkControl::RaiseWidgetMouse(QWidget* widget, QMouseEvent* event)
{
    QMouseEvent raised(event->type(), widget->mapTo(this, event->position()), event->globalPosition(),
                       event->button(), event->buttons(), event->modifiers());
    raised.setTimestamp(event->timestamp());
    return RaiseSurfaceMouse(&raised);
}

bool VkControl::DispatchMouse(QMouseEvent* event, double offsetX, double offsetY)
{
    event->accept();
    if (!TakesMouse(*event))
        return false;
    VkMouseArgs args = MouseArgs(*event, offsetX, offsetY);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = true;
        // The second press of a double click raises DblClick in place of
        // MouseDown. Qt's widgets usually get no such press (only the
        // DblClick event below), but other sources send the press and then a
        // DblClick for it, so the press is recognised by its own timing.
        m_dblClickRaised = CompletesDoubleClick(*event);
        m_doubleClicked = m_dblClickRaised;
        if (m_dblClickRaised) {
            m_lastPress.reset();
            HandleDblClick();
        } else {
            m_lastPress = PressRecord{event->timestamp(), event->globalPosition(), event->button()};
            HandleMouseDown(args);
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (m_dblClickRaised) {
            // Raised already by the press that completed it.
            m_dblClickRaised = false;
            break;
        }
        m_pressed = true;
        m_doubleClicked = true;
        m_lastPress.reset();
        HandleDblClick();
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = m_pressed && !m_doubleClicked;
        m_pressed = false;
        m_doubleClicked = false;
        m_dblClickRaised = false;
        HandleMouseUp(args);
        // A click needs the release over the control (the press grabbed it).
        const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
        if (click && rect().contains(at))
            HandleClick();
        break;
    }
    case QEvent::MouseMove:
        HandleMouseMove(args);
        break;
    default:
        break;
    }
    return true;
}

void VkControl::mousePressEvent(QMouseEvent* event)
{
    RaiseSurfaceMouse(event);
}

void VkControl::mouseMoveEvent(QMouseEvent* event)
{
    RaiseSurfaceMouse(event);
}

void VkControl::mouseReleaseEvent(QMouseEvent* event)
{
    RaiseSurfaceMouse(event);
}

void VkControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    RaiseSurfaceMouse(event);
}

bool VkControl::eventFilter(QObject* watched, QEvent* event)
{
    auto* constituent = qobject_cast<VkCConstituent*>(watched);
    if (!constituent || !m_constituents.contains(constituent))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        // The host's tooltip for the control shows over its parts too.
        constituent->setToolTip(m_toolTipText);
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        DispatchMouse(static_cast<QMouseEvent*>(event), constituent->Left(), constituent->Top());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void VkControl::keyPressEvent(QKeyEvent* event)
{
    VkKeyArgs args;
    args.KeyCode = MVbKeys::KeyCodeFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    args.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    HandleKeyDown(args);
    VkKeyPressArgs press;
    press.KeyAscii = MVbKeys::KeyAsciiFromEvent(*event);
    if (press.KeyAscii != 0)
        HandleKeyPress(press);
    event->accept();
}

void VkControl::keyReleaseEvent(QKeyEvent* event)
{
    VkKeyArgs args;
    args.KeyCode = MVbKeys::KeyCodeFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    args.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    HandleKeyUp(args);
    event->accept();
}

void VkControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_settingPixels)
        return;
    // A resize from outside the extender (a Qt layout, the user): take the
    // new size in twips unless it is what the twips already give.
    const bool widthMoved = width() != MTwips::ToPixels(m_width);
    const bool heightMoved = height() != MTwips::ToPixels(m_height);
    if (!widthMoved && !heightMoved)
        return;
    if (widthMoved)
        m_width = MTwips::ToTwips(width());
    if (heightMoved)
        m_height = MTwips::ToTwips(height());
    OnResize();
}

void VkControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    OnShow();
}

bool VkControl::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && !m_isPart)
        ConnectHost();
    return QWidget::event(event);
}
