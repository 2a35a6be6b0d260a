#include "ZelResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be expanded outside any namespace.
static void registerZelResources()
{
    Q_INIT_RESOURCE(zel);
}

void zelInitResources()
{
    static const bool registered = (registerZelResources(), true);
    Q_UNUSED(registered);
}
