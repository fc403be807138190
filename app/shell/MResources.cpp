#include "shell/MResources.h"

#include <QtGlobal>

// Outside any namespace, as Qt requires.
static void InitVeldmarkResources()
{
    Q_INIT_RESOURCE(veldmark2);
}

namespace MResources {

void Init()
{
    static const bool done = [] {
        InitVeldmarkResources();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace MResources
