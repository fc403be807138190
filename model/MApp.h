#pragma once

class CProfile;

// The application's process-wide services that the model reaches: the one
// settings object. The start-up procedure makes it before the document
// state loads anything; it then lives until the process ends.
namespace MApp {

// The process-wide settings object, the same on every call; null before
// CreateProfile. Reports nothing.
CProfile* Profile();

// Makes the process-wide settings object on the default settings file (the
// program folder, the executable's name, ".ini") and returns it. A second
// call replaces the first object; only the start-up procedure calls it.
CProfile& CreateProfile();

// Releases the settings object, so Profile gives null again. For tests.
void ResetProfile();

} // namespace MApp
