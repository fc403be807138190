/*
 * Keeps two name-to-creator tables in one process-wide object. The catalogue is filled once per
 * class by AddToCatalogue. The registered set is what Create, IsRegistered and RegisteredClasses
 * consult. Register and Unregister change only the registered set, so RegisterAll can restore
 * every catalogued creator after UnregisterAll, and names that are not in the catalogue survive
 * UnregisterAll.
 */
#include "core/VkCClassFactory.h"

#include "core/VkControl.h"

VkCClassFactory& VkCClassFactory::Instance()
{
    // A function-local static is built on first call, so registrations running from static
    // initialisers in other translation units find it ready.
    static VkCClassFactory factory;
    return factory;
}

void VkCClassFactory::AddToCatalogue(const QString& className, Creator creator)
{
    m_catalogue.insert(className, creator);
    m_registered.insert(className, std::move(creator));
}

void VkCClassFactory::Register(const QString& className, Creator creator)
{
    m_registered.insert(className, std::move(creator));
}

void VkCClassFactory::Unregister(const QString& className)
{
    m_registered.remove(className);
}

void VkCClassFactory::RegisterAll()
{
    for (auto it = m_catalogue.constBegin(); it != m_catalogue.constEnd(); ++it)
        m_registered.insert(it.key(), it.value());
}

void VkCClassFactory::UnregisterAll()
{
    for (auto it = m_catalogue.constBegin(); it != m_catalogue.constEnd(); ++it)
        m_registered.remove(it.key());
}

bool VkCClassFactory::IsRegistered(const QString& className) const
{
    return m_registered.contains(className);
}

QStringList VkCClassFactory::RegisteredClasses() const
{
    QStringList classes = m_registered.keys();
    classes.sort();
    return classes;
}

VkControl* VkCClassFactory::Create(const QString& className, QWidget* parent) const
{
    const auto found = m_registered.constFind(className);
    // An unknown name yields nullptr without calling anything.
    return found == m_registered.constEnd() ? nullptr : (*found)(parent);
}
