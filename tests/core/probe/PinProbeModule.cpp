// A bare module around the module-pinning code, which the tests load and unload.
#include "core/platform/ModuleLocation.h"

extern "C" __attribute__ ((visibility ("default"))) bool tolvaPinProbe()
{
    return dusker::platform::pinOwnModule();
}

extern "C" __attribute__ ((visibility ("default"))) const char* tolvaProbeModulePath()
{
    static const auto path = dusker::platform::ownModulePath();
    return path.c_str();
}
