#pragma once

#include "core/VkCAmbient.h"
#include "core/VkCArchiveField.h"
#include "core/VkCFont.h"
#include "core/VkCPropertyBag.h"
#include "core/VkEventArgs.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <limits>
#include <optional>

class QAction;
class QMenu;
class VkCConstituent;
class VkHostWindow;

// The base of every control of the library: a widget placed on a host window
// (VkHostWindow) or inside a container control, carrying
// - the extender, the container's properties of the control (Name, Index,
//   Left, Top, Width, Height in twips, Visible, Default, Cancel, Enabled,
//   ToolTipText, TabIndex, TabStop, SetFocus, ZOrder);
// - the ambient properties of its host (Ambient()) and their change notice
//   (AmbientChanged);
// - the property bag hooks (InitProperties, ReadProperties, WriteProperties);
// - the property-changed notification (signal propertyChanged);
// - the archive frame (GetArchiveStr, ParseArchiveStr, Clone over the fields
//   listed by ArchiveFields);
// - the members every control shares (ControlGroup, DesignMode, hWnd,
//   ExtraProp, ExtraAction, Font, Refresh, PopupMenu, AmbientBackColor);
// - the surface: back colour, border style and appearance, painted here;
// - the events (Click, DblClick, Mouse*, Key*, Change) as signals, raised
//   for the surface and re-raised for the registered constituents.
// docs/controls-architecture.md tells how a control plugs in.
class VkControl : public QWidget {
    Q_OBJECT
    // By-name access, for helpers that work on any control.
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(qint32 hWnd READ hWnd)
    Q_PROPERTY(QString ControlGroup READ ControlGroup WRITE SetControlGroup)
    Q_PROPERTY(bool DesignMode READ DesignMode WRITE SetDesignMode)

public:
    explicit VkControl(QWidget* parent = nullptr);
    ~VkControl() override;

    // The control's class name ("VkLabel", ...), used in error reports.
    QString ClassName() const;

    // ---- Extender -------------------------------------------------------
    QString Name() const { return m_name; }
    void SetName(const QString& name);
    // Position in a control array; -1 when the control is not in one.
    qint32 Index() const { return m_index; }
    void SetIndex(qint32 index) { m_index = index; }

    // Relative to the container, in twips. Setting the size runs OnResize.
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    void Move(double left, double top, double width, double height);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // Default and Cancel exist only on controls that can be default or cancel
    // buttons (CanBeDefault); elsewhere they read false and ignore sets. One
    // control of a window is its default (Enter) and one its cancel (Escape)
    // control: setting one clears the previous.
    virtual bool CanBeDefault() const { return false; }
    bool Default() const { return m_default; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool isCancel);

    // The control's own enabled state (the surface's). Controls that give
    // it to constituents override SetEnabled and call the base first.
    virtual bool Enabled() const;
    virtual void SetEnabled(bool enabled);

    QString ToolTipText() const { return m_toolTipText; }
    void SetToolTipText(const QString& text);
    qint32 TabIndex() const { return m_tabIndex; }
    void SetTabIndex(qint32 index);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop);
    void SetFocus();
    // 0 brings the control to the front, 1 sends it to the back.
    void ZOrder(qint32 position = 0);

    // Whether the host may place controls inside this one (the frame); they
    // become children of the control's widget.
    virtual bool IsContainer() const { return false; }
    // Whether the control takes Enter and Escape itself for now (an open
    // cell editor): the host then leaves them to the focused widget instead
    // of sending them to its default and cancel controls.
    virtual bool WantsEnterEscape() const { return false; }

    // The host window (nearest VkHostWindow ancestor), nullptr when none.
    VkHostWindow* Host() const;
    // The host's ambient properties (defaults without a host).
    VkCAmbient Ambient() const { return VkCAmbient(Host()); }

    // ---- Members of every control ---------------------------------------
    QString ControlGroup() const { return m_controlGroup; }
    void SetControlGroup(const QString& group);
    bool DesignMode() const { return m_designMode; }
    virtual void SetDesignMode(bool designMode);
    // Opaque handle of the control's surface window.
    virtual qint32 hWnd() const;

    // Copies source's properties through its archive string (Name stays).
    // Throws std::invalid_argument for a null source.
    virtual void Clone(const VkControl* source);
    QString GetArchiveStr() const;
    // Controls that must apply the whole record under a guard of their own
    // (a choice list ignores its list's notices meanwhile) wrap the frame's.
    virtual bool ParseArchiveStr(const QString& text);

    // Uniform extension points: read "" for every name, do nothing.
    virtual QString ExtraProp(const QString& propName) const;
    virtual void SetExtraProp(const QString& propName, const QString& value);
    virtual QString ExtraAction(const QString& action, const QString& args);

    // The control's private font object, shared by reference: changing it in
    // place reaches the control (FontUpdated). Setting copies the given font
    // (MGuiUtils::CloneFont); nullptr is reported and changes nothing.
    VkFontPtr Font() const { return m_font; }
    virtual void SetFont(const VkFontPtr& font);

    // Repaints the surface and its constituents.
    virtual void Refresh();
    // Shows menu at X, Y (twips on the surface; the cursor when omitted),
    // with defaultMenu shown as the default entry. Flags are accepted for
    // callers' sake and not used.
    virtual void PopupMenu(QMenu* menu, qint32 flags = 0, std::optional<double> x = std::nullopt,
                           std::optional<double> y = std::nullopt, QAction* defaultMenu = nullptr);

    // While true the back colour follows the host's (AmbientChanged
    // "BackColor"); setting BackColor from outside turns it off first.
    bool AmbientBackColor() const { return m_ambientBackColor; }
    virtual void SetAmbientBackColor(bool on);
    // The control's back colour; by default the surface's, with the
    // AmbientBackColor rule above.
    virtual quint32 BackColor() const;
    virtual void SetBackColor(quint32 color);

    // ---- Surface ----------------------------------------------------------
    quint32 SurfaceBackColor() const { return m_surfaceBackColor; }
    void SetSurfaceBackColor(quint32 color);
    qint32 SurfaceBorderStyle() const { return m_surfaceBorderStyle; } // 0 none, 1 fixed single
    void SetSurfaceBorderStyle(qint32 style);
    qint32 SurfaceAppearance() const { return m_surfaceAppearance; } // 0 flat, 1 3D
    void SetSurfaceAppearance(qint32 appearance);
    // Width of the surface's own border in pixels (0 without one).
    int SurfaceBorderPixels() const;
    // The area inside the surface's border, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // ---- Lifecycle (called by the host) ---------------------------------
    // A newly placed control takes its defaults.
    virtual void InitProperties();
    // A stored control takes its stored values (applied directly: no range
    // checks, no notification).
    virtual void ReadProperties(const VkCPropertyBag& bag);
    // Stores every persisted property with its default.
    virtual void WriteProperties(VkCPropertyBag& bag) const;

    // The container's access-key notice; the host sends 13 for Enter to its
    // default control and 27 for Escape to its cancel control.
    void AccessKey(qint16 keyAscii) { AccessKeyPress(keyAscii); }
    // The host's notice that one of its ambient properties changed.
    void NotifyAmbientChanged(const QString& name) { AmbientChanged(name); }
    // Places the control in its container without running OnResize (the
    // host does that once the properties are read).
    void PlaceExtent(double left, double top, double width, double height);
    // Runs the resize handling, as after a change of size by the container.
    void NotifyResize() { OnResize(); }

signals:
    // After a setter accepted a value: the property's name.
    void propertyChanged(const QString& name);

    void Click();
    void DblClick();
    void MouseDown(VkMouseArgs& args);
    void MouseMove(VkMouseArgs& args);
    void MouseUp(VkMouseArgs& args);
    void KeyDown(VkKeyArgs& args);
    void KeyPress(VkKeyPressArgs& args);
    void KeyUp(VkKeyArgs& args);
    void Change();

protected:
    // Sends the property-changed notification.
    void PropertyChanged(const QString& name);

    // Fields 1.. of the archive string, in the control's order (field 0, the
    // extender text, is added by the frame).
    virtual QList<VkCArchiveField> ArchiveFields();

    // Runs after every change of size and, by default, after the font was
    // set or changed in place. Controls lay out their constituents here.
    virtual void UpdateLayout() {}
    // Change of size by the container (or by the extender). Default: layout.
    virtual void OnResize() { UpdateLayout(); }
    // The control is being shown (each time it becomes visible).
    virtual void OnShow() {}
    // Gives the font object to the constituents (no notification).
    virtual void ApplyFont() {}
    // The private font object changed in place: by default ApplyFont, then
    // UpdateLayout, without a notification.
    virtual void FontUpdated();
    // An ambient property changed. Default: "BackColor" with
    // AmbientBackColor on takes the host's colour (ApplyAmbientBackColor).
    virtual void AmbientChanged(const QString& name);
    // Access key; 13 and 27 come from the host's Enter and Escape routing.
    virtual void AccessKeyPress(qint16 keyAscii) {}
    // ParseArchiveStr failed (a field missing or rejected): runs after the
    // report, before it returns false. Controls that must show the fields
    // applied so far (the buttons redraw) override it.
    virtual void OnParseArchiveFailed() {}
    // Fields (by index, 1..) that GetArchiveStr writes and ParseArchiveStr
    // passes over without reading them, so a record may end before them.
    virtual bool IsArchiveFieldSkipped(int index) const { return false; }
    // The first field (index 1..) that a record may leave out: a record that
    // ends before it is applied completely. Default: every field is required.
    virtual int ArchiveOptionalFrom() const { return std::numeric_limits<int>::max(); }
    // Runs once every field has been applied, for what needs them all (the
    // rows of a list, then its scroll position and selection). Returns 0
    // when done, else the index of the field to report as failed.
    virtual int FinishParseArchive() { return 0; }
    // The procedure text that a parse failing at field index reports.
    virtual QString ParseArchiveReport(int index) const;

    // Makes font the private font object itself (no copy) and listens to it.
    void AdoptFont(const VkFontPtr& font);
    // Takes the host's back colour through SetBackColor, with
    // ApplyingAmbient() true so that AmbientBackColor stays on.
    void ApplyAmbientBackColor();
    bool ApplyingAmbient() const { return m_applyingAmbient; }
    // Sets the flag without applying or notifying (property bag reading).
    void SetAmbientBackColorField(bool on) { m_ambientBackColor = on; }
    void SetDesignModeField(bool on) { m_designMode = on; }
    void SetControlGroupField(const QString& group) { m_controlGroup = group; }

    // Makes part, a control made without a parent, a part of this control
    // (a slider's buttons, a choice list's drop button): it becomes a child
    // of the control's widget without taking the window as its host, so the
    // window neither lists it nor tells it of its ambient changes.
    void AdoptPart(VkControl* part);

    // Re-raises the constituent's mouse events as the control's own, with
    // coordinates shifted by its position and the tooltip copied before
    // MouseMove. Constituents not registered get no mouse handling here.
    void AddConstituent(VkCConstituent* constituent);

    // Event handlers: the control's reaction to its surface's (and its
    // registered constituents') input, coordinates already relative to the
    // surface. The defaults raise the event; controls override to act before
    // or after, and call the base to raise it.
    virtual void HandleMouseDown(VkMouseArgs& args) { emit MouseDown(args); }
    virtual void HandleMouseMove(VkMouseArgs& args) { emit MouseMove(args); }
    virtual void HandleMouseUp(VkMouseArgs& args) { emit MouseUp(args); }
    virtual void HandleClick() { emit Click(); }
    virtual void HandleDblClick() { emit DblClick(); }
    virtual void HandleKeyDown(VkKeyArgs& args) { emit KeyDown(args); }
    virtual void HandleKeyPress(VkKeyPressArgs& args) { emit KeyPress(args); }
    virtual void HandleKeyUp(VkKeyArgs& args) { emit KeyUp(args); }

    // Whether the control takes the focus at all (TabStop only chooses
    // whether Tab reaches it).
    virtual bool CanGetFocus() const { return true; }
    // Sets the focus policy from CanGetFocus and TabStop, on the surface and
    // on its focus proxy (the widget that takes the focus for the control).
    void UpdateFocusPolicy();

    // Whether a focus event of the control (of its surface, or of the widget
    // that holds its focus) is a change of its own: false when the focus
    // leaves with the window's activation or for a pop-up menu, and when it
    // comes back after such a leave. The first focus of a window as it opens
    // is a change of its own; a focus-out without a focus-in before it is
    // none. Ask with every focus-in and focus-out.
    bool IsOwnFocusIn(const QFocusEvent& event);
    bool IsOwnFocusOut(const QFocusEvent& event);
    // A control that keeps the focus when it is about to leave (a field whose
    // text fails validation) reports it here with the reason of the move. A
    // control that a click was giving the focus to then does not act on
    // that click: its press, the moves while held and the release raise
    // nothing (docs/controls-architecture.md, "Focus kept by a field").
    static void FocusMoveRefused(Qt::FocusReason reason);
public:
    // Whether the press being delivered belongs to a click whose move of the
    // focus a field refused (FocusMoveRefused); the mark is used up. Widgets
    // of the library that are no controls (the list box) follow the same
    // rule with it: when they do not hold the focus, they drop the click.
    static bool ConsumeClickFocusRefusal();
protected:
    // Raises a mouse event that a widget covering the surface from its
    // origin received (a text edit's inner box), as the surface's own. False
    // when the event belongs to a click the control does not act on; the
    // widget should then drop it too.
    bool RaiseSurfaceMouse(QMouseEvent* event);
    // The same for a widget of the control that covers part of the surface
    // (a text box): the event at its place on the surface, with its
    // timestamp (the double-click rule times the presses).
    bool RaiseWidgetMouse(QWidget* widget, QMouseEvent* event);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class VkHostWindow;

    void ApplyPixelGeometry();
    void ConnectHost();
    void RepositionConstituents();
    VkMouseArgs MouseArgs(const QMouseEvent& event, double offsetX, double offsetY) const;
    // False when the event was dropped (a click refused by the focus rule).
    bool DispatchMouse(QMouseEvent* event, double offsetX, double offsetY);
    bool CompletesDoubleClick(const QMouseEvent& press) const;
    // Whether the control acts on the event under the focus rule of
    // FocusMoveRefused; keeps track of a refused click until its release.
    bool TakesMouse(const QMouseEvent& event);
    // Whether the focus is where a click on the control sends it.
    bool HoldsClickFocus() const;

    QString m_name;
    qint32 m_index = -1;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
    bool m_visible = true;
    bool m_default = false;
    bool m_cancel = false;
    QString m_toolTipText;
    qint32 m_tabIndex = 0;
    bool m_tabStop = true;

    QString m_controlGroup;
    bool m_designMode = false;
    VkFontPtr m_font;
    QMetaObject::Connection m_fontConnection;
    bool m_ambientBackColor = false;
    bool m_applyingAmbient = false;

    quint32 m_surfaceBackColor = 0x8000000F;
    qint32 m_surfaceBorderStyle = 0;
    qint32 m_surfaceAppearance = 1;

    QList<QPointer<VkCConstituent>> m_constituents;
    QPointer<VkHostWindow> m_host;
    QMetaObject::Connection m_hostConnection;
    // A press seen by the surface or a constituent; its release inside the
    // control makes a click. After a double click the release makes none.
    bool m_pressed = false;
    bool m_doubleClicked = false;
    // The last press that may begin a double click (none after a double
    // click, so a third press starts anew).
    struct PressRecord {
        quint64 timestamp = 0;
        QPointF globalPosition;
        Qt::MouseButton button = Qt::NoButton;
    };
    std::optional<PressRecord> m_lastPress;
    // A press already raised as DblClick: the DblClick event that may follow
    // it is the same double click.
    bool m_dblClickRaised = false;
    // A press refused by the focus rule: its moves and release are dropped.
    bool m_mouseRefused = false;
    // Between an own focus-in and the focus-out that ends it.
    bool m_focusHeld = false;
    // The focus left with the window's activation or for a pop-up menu.
    bool m_focusParked = false;
    bool m_settingPixels = false;
    // A part of another control (AdoptPart): never hosted by the window.
    bool m_isPart = false;
};
