/*
 * Keeps the process-wide map from window handle to VkCSubclass and sends messages through it. Hook
 * checks the object and the window, installs the object as event filter on the window (and on a
 * scroll area's viewport), ties the window's destroyed signal to the object, and then registers
 * it. Unhook undoes those steps and drops the map when it empties. WindowProc finds the object by
 * handle and runs BeforeEvent, the window's own handling and AfterEvent, checking after each step
 * that the object still exists.
 */
#include "core/MSubclass.h"

#include "core/MDebugUtils.h"
#include "core/VkCSubclass.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// Module name passed with every error report from this file.
const QString kModule = QStringLiteral("MSubClass");

using Registry = QHash<qint32, VkCSubclass*>;
// Created by the first successful Hook and reset when Unhook erases the last entry, so
// RegistryExists is true only while some window is registered.
std::unique_ptr<Registry> g_registry;
// Counts successful hooks; tokens start at 1, which leaves 0 free to mean failure.
qintptr g_lastToken = 0;

} // namespace

namespace MSubclass {

qintptr Hook(VkCSubclass* subclass, QWidget* window, qint32 hWnd)
{
    // A non-zero m_prevWndProc marks an object that is hooked already.
    if (!subclass || subclass->m_prevWndProc != 0) {
        MDebugUtils::LogError(kModule, QStringLiteral("Hook"), std::nullopt,
                              QStringLiteral("No subclass object, or it is hooked already"));
        return 0;
    }
    if (!window || hWnd == 0) {
        MDebugUtils::LogError(kModule, QStringLiteral("Hook"), std::nullopt, QStringLiteral("No window"));
        return 0;
    }
    // A window is taken when its handle, or the same widget under any handle, is registered
    // already.
    bool taken = false;
    if (g_registry) {
        taken = g_registry->contains(hWnd);
        for (const VkCSubclass* other : std::as_const(*g_registry))
            taken = taken || other->m_window == window;
    }
    if (taken) {
        MDebugUtils::LogError(kModule, QStringLiteral("Hook"), std::nullopt,
                              QStringLiteral("Window hooked already"));
        return 0;
    }

    subclass->m_window = window;
    window->installEventFilter(subclass);
    // A scroll area receives its wheel through its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) {
        subclass->m_viewport = area->viewport();
        subclass->m_viewport->installEventFilter(subclass);
    }
    // Cleared so that a flag left over from an earlier window does not make Unhook skip removing
    // the filters.
    subclass->m_windowDying = false;
    // The connection is kept so that Unhook can disconnect exactly this link.
    subclass->m_destroyedConn = QObject::connect(window, &QObject::destroyed, subclass,
                                                 [subclass] { subclass->onWindowDestroyed(); });

    if (!g_registry)
        g_registry = std::make_unique<Registry>();
    g_registry->insert(hWnd, subclass);
    return ++g_lastToken;
}

bool Unhook(VkCSubclass* subclass)
{
    if (!g_registry)
        return false;
    if (!subclass) {
        MDebugUtils::LogError(kModule, QStringLiteral("Unook"), std::nullopt, QStringLiteral("No subclass object"));
        return false;
    }
    // The entry is found through the object's own m_hWnd, not through the handle that was passed
    // to Hook.
    const qint32 hWnd = subclass->m_hWnd;
    if (hWnd == 0 || subclass->m_prevWndProc == 0)
        return false;

    // Give the window back first, so it never keeps a filter whose entry is gone.
    QObject::disconnect(subclass->m_destroyedConn);
    if (!subclass->m_windowDying) { // a dying window drops its filters itself
        if (subclass->m_window)
            subclass->m_window->removeEventFilter(subclass);
        if (subclass->m_viewport)
            subclass->m_viewport->removeEventFilter(subclass);
    }
    subclass->m_window = nullptr;
    subclass->m_viewport = nullptr;
    subclass->m_windowDying = false;

    const auto it = g_registry->constFind(hWnd);
    // The entry must point to this very object; the filters are already gone when this check
    // fails.
    if (it == g_registry->constEnd() || it.value() != subclass) {
        MDebugUtils::LogError(kModule, QStringLiteral("Unook"), std::nullopt,
                              QStringLiteral("Window not registered to this object"));
        return false;
    }
    g_registry->erase(it);
    if (g_registry->isEmpty())
        g_registry.reset();
    return true;
}

qint32 WindowProc(qint32 hWnd, qint32 msg, qint32 wParam, qint32 lParam)
{
    // QPointer becomes null if a handler destroys the object, and the checks below rely on that.
    QPointer<VkCSubclass> subclass = g_registry ? g_registry->value(hWnd, nullptr) : nullptr;
    if (!subclass) {
        MDebugUtils::LogError(kModule, QStringLiteral("WindowProc"), std::nullopt,
                              QStringLiteral("No subclass object for window %1").arg(hWnd));
        return 0;
    }
    qint32 result = 0;
    try {
        // Handlers may end the object; every step checks that it is still there.
        subclass->RaiseBeforeEvent(msg, wParam, lParam);
        if (subclass && subclass->m_propagate && subclass->m_prevWndProc != 0) {
            result = subclass->passOn();
            if (subclass)
                subclass->RaiseAfterEvent(msg, wParam, lParam);
        }
        if (subclass && msg == MsgWindowDestroyed)
            subclass->Unhook();
    } catch (...) {
        if (subclass)
            subclass->Unhook();
        MDebugUtils::LogError(kModule, QStringLiteral("WindowProc"));
        return 0;
    }
    return result;
}

bool RegistryExists()
{
    return g_registry != nullptr;
}

bool IsHooked(qint32 hWnd)
{
    return g_registry && g_registry->contains(hWnd);
}

} // namespace MSubclass
