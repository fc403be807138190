#pragma once

// The window layouts and pictures compiled into the application library
// (":/layouts/...", ":/images/...").
namespace MResources {

// Makes them available; safe to call any number of times. Whatever reads
// them calls it first, as a static library would otherwise leave them out.
void Init();

} // namespace MResources
