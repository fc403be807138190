/*
 * Forwards each entry point to the single VkCClassFactory instance. Unloading is allowed only
 * while that factory counts zero live instances, and both registration calls always return 0.
 */
#include "core/MComponentEntry.h"

#include "core/VkCClassFactory.h"

namespace MComponentEntry {

int RegisterServer()
{
    VkCClassFactory::Instance().RegisterAll();
    return 0;
}

int UnregisterServer()
{
    VkCClassFactory::Instance().UnregisterAll();
    return 0;
}

VkControl* CreateControl(const QString& className, QWidget* parent)
{
    return VkCClassFactory::Instance().Create(className, parent);
}

bool CanUnloadNow()
{
    return VkCClassFactory::Instance().LiveInstances() == 0;
}

} // namespace MComponentEntry
