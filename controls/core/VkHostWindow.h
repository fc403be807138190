#pragma once

#include "core/VkCFont.h"
#include "core/VkControl.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class VkCPropertyBag;

// A window that hosts the library's controls (the container): it gives them
// their ambient properties (BackColor, ForeColor, Font, UserMode) and tells
// them when one changes, keeps them by name and index (control arrays),
// sends Enter to its default control and Escape to its cancel control as
// access keys, moves the focus on Tab and Shift+Tab among its tab stops in
// TabIndex order (and on to the next stop when the focused control is hidden
// or disabled), and builds itself from a window layout (JSON, usually a Qt
// resource; see docs/controls-architecture.md). Sizes are in twips.
class VkHostWindow : public QWidget {
    Q_OBJECT
public:
    explicit VkHostWindow(QWidget* parent = nullptr);
    ~VkHostWindow() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // Client area in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetClientSize(double widthTwips, double heightTwips);

    // ---- Ambient properties ----------------------------------------------
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 color);
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 color);
    // The window's own font object; changing it in place notifies "Font".
    VkFontPtr Font() const { return m_font; }
    void SetFont(const VkFontPtr& font);
    // A new copy of the window's font on every call (what controls receive).
    VkFontPtr AmbientFont() const;
    bool UserMode() const { return m_userMode; }
    void SetUserMode(bool userMode);

    // ---- Controls ---------------------------------------------------------
    // Creates a control by class name through the class factory, places it in
    // container (the window when nullptr; a container control otherwise)
    // and gives it its stored properties through ReadProperties, or, with no
    // bag (a newly placed control), its defaults through InitProperties.
    // nullptr when the class is unknown, the name is empty, the name and
    // index are taken, or the container is not a container of this window.
    VkControl* AddControl(const QString& className, const QString& name, qint32 index = -1,
                          VkControl* container = nullptr, double left = 0, double top = 0,
                          double width = 1200, double height = 375,
                          const VkCPropertyBag* bag = nullptr);
    // Removes a control (and the controls it contains) from the window.
    void RemoveControl(VkControl* control);

    // By name, compared without regard to case; index -1 matches a control
    // that is not in an array, else the array element with that index.
    VkControl* Control(const QString& name, qint32 index = -1) const;
    template <class T>
    T* ControlAs(const QString& name, qint32 index = -1) const
    {
        return qobject_cast<T*>(Control(name, index));
    }
    // The elements of a control array in index order.
    QList<VkControl*> ControlArray(const QString& name) const;
    // Every control in the order it was added.
    QList<VkControl*> Controls() const;
    // The controls placed directly in container (nullptr: on the window).
    QList<VkControl*> ContainedControls(const VkControl* container) const;

    VkControl* DefaultControl() const { return m_defaultControl; }
    VkControl* CancelControl() const { return m_cancelControl; }

    // ---- Layout -----------------------------------------------------------
    // Builds the window from a layout file (":/layouts/x.json" for a
    // resource). False, with the reason in *error, when the file cannot be
    // read or the layout is not valid; controls made before a failure stay.
    bool LoadLayout(const QString& path, QString* error = nullptr);
    bool LoadLayoutJson(const QByteArray& json, QString* error = nullptr);
    // The window and every control as a layout; each control's properties
    // are written through its WriteProperties (defaults are not stored).
    QJsonObject SaveLayout() const;

    // Orders Qt's focus chain by TabIndex (then by the order of adding), the
    // order the window system follows when it picks a first focus.
    void RebuildTabOrder();

signals:
    // One of the ambient properties changed: "BackColor", "ForeColor",
    // "Font" or "UserMode".
    void AmbientChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab from any widget of the window: the focus goes to
    // the next (previous) tab stop after the control that holds it, wrapping
    // round; with no other tab stop it stays where it is. A control's inner
    // widgets are never stops of their own. Qt asks here too when it hides
    // or disables the focused widget: see MoveFocusOff.
    bool focusNextPrevChild(bool next) override;

private:
    friend class VkControl;
    friend class VkCLayoutLoader;

    // Called by VkControl when its extender changes.
    void ControlDefaultChanged(VkControl* control, bool isDefault);
    void ControlCancelChanged(VkControl* control, bool isCancel);
    void ControlTabChanged();
    bool RouteKey(QObject* receiver, QKeyEvent* event);
    void Forget(VkControl* control);
    // Every control in TabIndex order (ties: the order of adding).
    QList<VkControl*> TabOrder() const;
    // Whether Tab visits the control now: TabStop true and CanTakeFocus.
    bool IsTabStop(const VkControl* control) const;
    // Whether the control can take the focus now: able to at all, and it and
    // the widget that takes the focus for it shown and enabled.
    bool CanTakeFocus(const VkControl* control) const;
    // Whether the widget is shown and enabled in this window.
    bool IsShownAndEnabled(const QWidget* widget) const;
    // The next (previous) tab stop after from in TabIndex order, wrapping
    // round, from itself excluded; from either end when from is nullptr.
    VkControl* StopAfter(const VkControl* from, bool next) const;
    // The focused widget was hidden or disabled (itself or through a
    // container): its control takes the focus back when only a part of it
    // went, else the next tab stop after that control gets it; with none the
    // focus is cleared and keys reach the window itself.
    void MoveFocusOff(QWidget* focus);
    // QApplication::focusChanged: Qt clears the focus without asking when
    // it disables a container of the focused widget.
    void FocusChanged(QWidget* old, QWidget* now);
    // A widget of this window was hidden or disabled while the window is not
    // the active one: the window's focus widget (or the one that last had
    // the focus, when Qt cleared it), when it went with it, is moved off as
    // in the active window.
    void FocusHolderWent(const QWidget* widget);
    // The control of this window that widget belongs to (a control's inner
    // widgets and parts belong to it); nullptr when none.
    VkControl* ControlHolding(const QWidget* widget) const;

    quint32 m_backColor = 0x8000000F;
    quint32 m_foreColor = 0x80000012;
    VkFontPtr m_font;
    QMetaObject::Connection m_fontConnection;
    bool m_userMode = true;
    QList<QPointer<VkControl>> m_controls;
    QPointer<VkControl> m_defaultControl;
    QPointer<VkControl> m_cancelControl;
    QMetaObject::Connection m_focusConnection;
    // MoveFocusOff is at work; the focus changes it makes are its own.
    bool m_movingFocus = false;
    // The widget of this window that last had the focus.
    QPointer<QWidget> m_lastFocus;
};
