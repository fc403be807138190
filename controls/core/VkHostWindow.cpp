#include "core/VkHostWindow.h"

#include "core/MColorUtils.h"
#include "core/MGuiUtils.h"
#include "core/MTwips.h"
#include "core/VkCClassFactory.h"
#include "core/VkCLayoutLoader.h"
#include "core/VkCPropertyBag.h"
#include "core/VkControl.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

VkHostWindow::VkHostWindow(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetFont(VkCFont::Create());
    // Enter and Escape reach whatever widget has the focus: watch them all.
    qApp->installEventFilter(this);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &VkHostWindow::FocusChanged);
}

VkHostWindow::~VkHostWindow()
{
    qApp->removeEventFilter(this);
    // The widgets deleted after this clear the focus as they go; by then
    // this is no host window any more.
    disconnect(m_focusConnection);
    // The controls go with the window; they need not tell it. That holds for
    // controls nested inside other controls too (a slider's buttons), which
    // found this window as their host but are not in its list.
    const auto all = findChildren<VkControl*>();
    for (VkControl* control : all)
        control->m_host = nullptr;
}

double VkHostWindow::ScaleWidth() const
{
    return MTwips::ToTwips(width());
}

double VkHostWindow::ScaleHeight() const
{
    return MTwips::ToTwips(height());
}

void VkHostWindow::SetClientSize(double widthTwips, double heightTwips)
{
    resize(MTwips::ToPixels(widthTwips), MTwips::ToPixels(heightTwips));
}

// ---- Ambient properties -------------------------------------------------------

void VkHostWindow::SetBackColor(quint32 color)
{
    m_backColor = color;
    update();
    emit AmbientChanged(QStringLiteral("BackColor"));
}

void VkHostWindow::SetForeColor(quint32 color)
{
    m_foreColor = color;
    emit AmbientChanged(QStringLiteral("ForeColor"));
}

void VkHostWindow::SetFont(const VkFontPtr& font)
{
    if (!font)
        return;
    disconnect(m_fontConnection);
    m_font = MGuiUtils::CloneFont(font);
    m_fontConnection = connect(m_font.get(), &VkCFont::FontChanged, this,
                               [this] { emit AmbientChanged(QStringLiteral("Font")); });
    emit AmbientChanged(QStringLiteral("Font"));
}

VkFontPtr VkHostWindow::AmbientFont() const
{
    return MGuiUtils::CloneFont(m_font);
}

void VkHostWindow::SetUserMode(bool userMode)
{
    m_userMode = userMode;
    emit AmbientChanged(QStringLiteral("UserMode"));
}

// ---- Controls -------------------------------------------------------------------

VkControl* VkHostWindow::AddControl(const QString& className, const QString& name, qint32 index,
                                    VkControl* container, double left, double top, double width,
                                    double height, const VkCPropertyBag* bag)
{
    if (name.isEmpty() || index < -1)
        return nullptr;
    // A name stands either for one control or for one control array.
    for (const auto& existing : std::as_const(m_controls)) {
        if (existing && existing->Name().compare(name, Qt::CaseInsensitive) == 0
            && (existing->Index() == index || (existing->Index() < 0) != (index < 0)))
            return nullptr;
    }
    if (container && (!m_controls.contains(container) || !container->IsContainer()))
        return nullptr;
    QWidget* parent = container ? static_cast<QWidget*>(container) : this;
    VkControl* control = VkCClassFactory::Instance().Create(className, parent);
    if (!control)
        return nullptr;
    control->SetName(name);
    control->SetIndex(index);
    control->ConnectHost();
    m_controls.append(control);
    control->PlaceExtent(left, top, width, height);
    if (bag)
        control->ReadProperties(*bag);
    else
        control->InitProperties();
    control->NotifyResize();
    control->QWidget::setVisible(control->Visible());
    RebuildTabOrder();
    return control;
}

void VkHostWindow::RemoveControl(VkControl* control)
{
    if (!control || !m_controls.contains(control))
        return;
    delete control; // contained controls go with it and forget themselves
}

void VkHostWindow::Forget(VkControl* control)
{
    m_controls.removeAll(control);
    if (m_defaultControl == control)
        m_defaultControl = nullptr;
    if (m_cancelControl == control)
        m_cancelControl = nullptr;
}

VkControl* VkHostWindow::Control(const QString& name, qint32 index) const
{
    for (const auto& control : m_controls) {
        if (control && control->Index() == index && control->Name().compare(name, Qt::CaseInsensitive) == 0)
            return control;
    }
    return nullptr;
}

QList<VkControl*> VkHostWindow::ControlArray(const QString& name) const
{
    QList<VkControl*> elements;
    for (const auto& control : m_controls) {
        if (control && control->Index() >= 0 && control->Name().compare(name, Qt::CaseInsensitive) == 0)
            elements.append(control);
    }
    std::sort(elements.begin(), elements.end(),
              [](const VkControl* a, const VkControl* b) { return a->Index() < b->Index(); });
    return elements;
}

QList<VkControl*> VkHostWindow::Controls() const
{
    QList<VkControl*> controls;
    for (const auto& control : m_controls) {
        if (control)
            controls.append(control);
    }
    return controls;
}

QList<VkControl*> VkHostWindow::ContainedControls(const VkControl* container) const
{
    const QWidget* parent = container ? static_cast<const QWidget*>(container) : this;
    QList<VkControl*> contained;
    for (const auto& control : m_controls) {
        if (control && control->parentWidget() == parent)
            contained.append(control);
    }
    return contained;
}

// ---- Default, cancel and tab order ----------------------------------------------

void VkHostWindow::ControlDefaultChanged(VkControl* control, bool isDefault)
{
    if (isDefault) {
        if (m_defaultControl && m_defaultControl != control)
            m_defaultControl->m_default = false;
        m_defaultControl = control;
    } else if (m_defaultControl == control) {
        m_defaultControl = nullptr;
    }
}

void VkHostWindow::ControlCancelChanged(VkControl* control, bool isCancel)
{
    if (isCancel) {
        if (m_cancelControl && m_cancelControl != control)
            m_cancelControl->m_cancel = false;
        m_cancelControl = control;
    } else if (m_cancelControl == control) {
        m_cancelControl = nullptr;
    }
}

void VkHostWindow::ControlTabChanged()
{
    RebuildTabOrder();
}

QList<VkControl*> VkHostWindow::TabOrder() const
{
    QList<VkControl*> order = Controls();
    std::stable_sort(order.begin(), order.end(),
                     [](const VkControl* a, const VkControl* b) { return a->TabIndex() < b->TabIndex(); });
    return order;
}

void VkHostWindow::RebuildTabOrder()
{
    QWidget* previous = nullptr;
    for (VkControl* control : TabOrder()) {
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

bool VkHostWindow::IsTabStop(const VkControl* control) const
{
    return control->TabStop() && CanTakeFocus(control);
}

bool VkHostWindow::CanTakeFocus(const VkControl* control) const
{
    if (!control->CanGetFocus())
        return false;
    // The widget that takes the focus for the control (a text edit's inner
    // box) may be disabled or hidden on its own.
    const QWidget* target = control;
    while (target->focusProxy())
        target = target->focusProxy();
    return IsShownAndEnabled(control) && IsShownAndEnabled(target);
}

bool VkHostWindow::IsShownAndEnabled(const QWidget* widget) const
{
    // While Qt disables a container, the controls in it it has not reached
    // yet still say they are enabled; isEnabledTo sees the container.
    return widget->isEnabled() && widget->isEnabledTo(this) && widget->isVisibleTo(this);
}

VkControl* VkHostWindow::ControlHolding(const QWidget* widget) const
{
    for (; widget && widget != this; widget = widget->parentWidget()) {
        auto* control = qobject_cast<VkControl*>(const_cast<QWidget*>(widget));
        if (control && m_controls.contains(control))
            return control;
    }
    return nullptr;
}

VkControl* VkHostWindow::StopAfter(const VkControl* from, bool next) const
{
    const QList<VkControl*> order = TabOrder();
    const qsizetype count = order.size();
    const qsizetype at = order.indexOf(from);
    const qsizetype start = at >= 0 ? at : (next ? -1 : count);
    for (qsizetype step = 1; step <= count; ++step) {
        VkControl* candidate = order.at(((start + (next ? step : -step)) % count + count) % count);
        if (candidate == from)
            break;
        if (IsTabStop(candidate))
            return candidate;
    }
    return nullptr;
}

bool VkHostWindow::focusNextPrevChild(bool next)
{
    QWidget* focus = focusWidget();
    // Qt asks when it hides the focused widget or a container of it, or
    // disables the focused widget itself; Tab never starts from such a one.
    if (focus && !IsShownAndEnabled(focus)) {
        MoveFocusOff(focus);
        return true;
    }
    if (VkControl* stop = StopAfter(ControlHolding(focus), next))
        stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // No other stop: the key is used up and the focus stays.
    return true;
}

void VkHostWindow::MoveFocusOff(QWidget* focus)
{
    const QScopedValueRollback moving(m_movingFocus, true);
    VkControl* holder = ControlHolding(focus);
    if (holder && CanTakeFocus(holder)) {
        // Only a part of the control went (an edit list's tag column).
        holder->setFocus(Qt::OtherFocusReason);
    } else if (VkControl* stop = isEnabled() ? StopAfter(holder, true) : nullptr) {
        // Tab's reason, as Qt gives it when it moves the focus on itself.
        stop->setFocus(Qt::TabFocusReason);
    } else {
        // A widget the window no longer shows or enables must not keep the
        // keyboard: without a focus widget keys reach the window, so Enter
        // and Escape still work and Tab finds a stop once there is one.
        focus->clearFocus();
    }
}

void VkHostWindow::FocusChanged(QWidget* old, QWidget* now)
{
    if (now && isAncestorOf(now))
        m_lastFocus = now;
    if (now || !old || m_movingFocus || !isAncestorOf(old) || IsShownAndEnabled(old))
        return;
    MoveFocusOff(old);
}

bool VkHostWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only this window's widgets; pop-up windows have keys of their own.
        if (widget && (widget == this || isAncestorOf(widget))
            && RouteKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::HideToParent || event->type() == QEvent::EnabledChange) {
        FocusHolderWent(qobject_cast<QWidget*>(watched));
    }
    return QWidget::eventFilter(watched, event);
}

void VkHostWindow::FocusHolderWent(const QWidget* widget)
{
    // Qt moves the focus off a widget it hides only in the active window:
    // one in the background would give the focus back to that widget when
    // it is activated again.
    if (!widget || m_movingFocus || isActiveWindow())
        return;
    // Disabling a container around the focus clears it without a word:
    // the widget that last had it stands for it then.
    QWidget* focus = focusWidget() ? focusWidget() : m_lastFocus.data();
    if (focus && (widget == focus || widget->isAncestorOf(focus)) && isAncestorOf(focus) && !IsShownAndEnabled(focus))
        MoveFocusOff(focus);
}

bool VkHostWindow::RouteKey(QObject* receiver, QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // A control that uses the keys itself for now keeps them.
    for (auto* widget = qobject_cast<QWidget*>(receiver); widget && widget != this; widget = widget->parentWidget()) {
        if (auto* control = qobject_cast<VkControl*>(widget); control && control->WantsEnterEscape())
            return false;
    }
    VkControl* target = nullptr;
    qint16 keyAscii = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        target = m_defaultControl;
        keyAscii = 13;
    } else if (event->key() == Qt::Key_Escape) {
        target = m_cancelControl;
        keyAscii = 27;
    }
    // A hidden or disabled control (or one in a hidden frame) takes no key.
    if (!target || !target->isEnabled() || !target->Visible() || !target->isVisibleTo(this))
        return false;
    target->AccessKey(keyAscii);
    return true;
}

// ---- Layout -----------------------------------------------------------------------

bool VkHostWindow::LoadLayout(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read the layout \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return LoadLayoutJson(file.readAll(), error);
}

bool VkHostWindow::LoadLayoutJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull() || !document.isObject()) {
        if (error)
            *error = QStringLiteral("The layout is not a JSON object: %1").arg(parseError.errorString());
        return false;
    }
    VkCLayoutLoader loader(*this);
    const bool loaded = loader.Load(document.object());
    if (!loaded && error)
        *error = loader.Error();
    return loaded;
}

QJsonObject VkHostWindow::SaveLayout() const
{
    return VkCLayoutLoader::Save(*this);
}

void VkHostWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MColorUtils::ToQColor(m_backColor));
}
