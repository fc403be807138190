#pragma once

#include "ProfileKeyName.h"

#include <QLatin1StringView>
#include <QString>

// A key and its value, written with the other keys of its section in one
// call (CProfile::WriteKeys). Neither is copied: a list of them lives only
// as long as the call it is given to.
class ProfileKey {
public:
    // An empty key, for arrays filled after.
    ProfileKey() = default;
    // The value is text, or Latin-1 as the writers make numbers.
    ProfileKey(ProfileKeyName name, const QString& value)
        : m_name(name), m_text(&value)
    {
    }
    ProfileKey(ProfileKeyName name, QLatin1StringView value)
        : m_name(name), m_latin1(value)
    {
    }

    const ProfileKeyName& name() const { return m_name; }
    // Null for a Latin-1 value.
    const QString* text() const { return m_text; }
    QLatin1StringView latin1() const { return m_latin1; }

private:
    ProfileKeyName m_name;
    const QString* m_text = nullptr;
    QLatin1StringView m_latin1;
};
