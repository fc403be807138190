#pragma once

#include "core/VkEventArgs.h"
#include "core/VkHostWindow.h"

#include <QPointer>

class QEventLoop;

// The base of the application's windows: a host window built from a layout
// resource, with the window events the windows handle (activation, the
// query-unload step that may refuse a close, unloading, mouse moves over the
// window's own background) and the two ways windows are shown: modally with
// an owner (the call returns once the window is hidden or unloaded) or
// modeless.
//
// A window is unloaded by closing it (Unload, the close box): the
// query-unload step runs first and may keep it open. Whoever created a
// modal window deletes it after ShowModal returns; a modeless top window
// created with WA_DeleteOnClose goes when it is unloaded.
//
// A window binds the controls it uses once, by type, right after LoadForm,
// into a small struct of typed members:
//
//     LoadForm(QStringLiteral(":/layouts/FFoo.json"));
//     m_ui.cmdOK = Bind<VkColorButton>(QStringLiteral("cmdOK"));
//
// Bind never returns null: a control that the layout lacks, or that is of
// another kind, stops the program with the window's and the control's name,
// as a layout that does not load does. A misspelt name thus fails on the
// first start of the window, not at the first use of the control.
class CForm : public VkHostWindow {
    Q_OBJECT
public:
    explicit CForm(QWidget* parent = nullptr);
    ~CForm() override;

    // Shows the window modally over owner (none: no owner) and returns when
    // it is hidden or unloaded.
    void ShowModal(QWidget* owner = nullptr);
    // Shows the window without waiting, over owner when given.
    void ShowModeless(QWidget* owner = nullptr);
    // Closes the window through the query-unload step; false when the
    // window refused to close.
    bool Unload();
    // True while a ShowModal call waits for this window.
    bool IsShownModally() const { return m_modalLoop != nullptr; }

    // The control name (index: the control-array element) as a T; stops
    // the program when the layout has no such control or it is not a T.
    template <class T>
    T* Bind(const QString& name, qint32 index = -1) const
    {
        VkControl* control = Control(name, index);
        T* bound = qobject_cast<T*>(control);
        if (!bound)
            StopUnbound(name, index, control, T::staticMetaObject.className());
        return bound;
    }

signals:
    // The mouse moved over the window's own background (twips).
    void MouseMove(VkMouseArgs& args);

protected:
    // Builds the window from a layout resource (":/layouts/x.json") and fixes
    // its size. A layout that does not load is a defect of the program.
    void LoadForm(const QString& resource);

    // The window became the active window.
    virtual void OnActivate() {}
    // Before the window closes; returning false keeps it open.
    virtual bool OnQueryUnload() { return true; }
    // The window is closing for good.
    virtual void OnUnload() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    [[noreturn]] void StopUnbound(const QString& name, qint32 index, const VkControl* found,
                                  const char* expectedClass) const;
    void PlaceOver(QWidget* owner);
    void EndModalWait();

    QEventLoop* m_modalLoop = nullptr;
    QString m_layout;
};
