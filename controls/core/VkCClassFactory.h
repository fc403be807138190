#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class VkControl;

// Creates the library's controls by class name ("VkLabel", ...): what the
// window-layout loader uses. Every control class of the library adds itself
// to the catalogue with VENTARO_REGISTER_CONTROL in its .cpp; the catalogue
// is registered when the library loads, and UnregisterAll / RegisterAll
// (MComponentEntry) take it out of and back into service. The factory also
// counts the controls alive, which decides whether the library may unload.
class VkCClassFactory {
public:
    using Creator = std::function<VkControl*(QWidget* parent)>;

    static VkCClassFactory& Instance();

    // Adds a class to the catalogue and registers it.
    void AddToCatalogue(const QString& className, Creator creator);

    // Registers a creator under a class name (replacing one of that name).
    void Register(const QString& className, Creator creator);
    void Unregister(const QString& className);
    // The catalogue in and out of service.
    void RegisterAll();
    void UnregisterAll();

    bool IsRegistered(const QString& className) const;
    QStringList RegisteredClasses() const;
    // A new control of that class; nullptr when it is not registered.
    VkControl* Create(const QString& className, QWidget* parent = nullptr) const;

    // Controls alive (counted by VkControl's constructor and destructor).
    int LiveInstances() const { return m_liveInstances; }
    void InstanceCreated() { ++m_liveInstances; }
    void InstanceDestroyed() { --m_liveInstances; }

private:
    VkCClassFactory() = default;

    QHash<QString, Creator> m_catalogue;
    QHash<QString, Creator> m_registered;
    int m_liveInstances = 0;
};

// In a control's .cpp: VENTARO_REGISTER_CONTROL(VkLabel)
#define VENTARO_REGISTER_CONTROL(ClassName)                                              \
    namespace {                                                                          \
    const bool ClassName##Registered = [] {                                              \
        VkCClassFactory::Instance().AddToCatalogue(                                      \
            QStringLiteral(#ClassName), [](QWidget* parent) -> VkControl* { return new ClassName(parent); }); \
        return true;                                                                     \
    }();                                                                                 \
    }
