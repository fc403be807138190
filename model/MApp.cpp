/*
 * Keeps the settings object in a file-local unique_ptr; CreateProfile replaces and destroys any
 * previous one, and ResetProfile destroys it.
 */
#include "MApp.h"

#include "profile/CProfile.h"

#include <memory>

namespace MApp {

namespace {
std::unique_ptr<CProfile> g_profile;
} // namespace

CProfile* Profile()
{
    return g_profile.get();
}

CProfile& CreateProfile()
{
    g_profile = std::make_unique<CProfile>();
    return *g_profile;
}

void ResetProfile()
{
    g_profile.reset();
}

} // namespace MApp
