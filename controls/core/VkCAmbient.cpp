/*
 * Each ambient read goes to the host window while it exists. The QPointer becomes null when the
 * host is destroyed, and reads then return the defaults.
 */
#include "core/VkCAmbient.h"

#include "core/VkHostWindow.h"

VkCAmbient::VkCAmbient(const VkHostWindow* host) : m_host(host) {}

quint32 VkCAmbient::BackColor() const
{
    return m_host ? m_host->BackColor() : DefaultBackColor;
}

quint32 VkCAmbient::ForeColor() const
{
    return m_host ? m_host->ForeColor() : DefaultForeColor;
}

VkFontPtr VkCAmbient::Font() const
{
    return m_host ? m_host->AmbientFont() : VkCFont::Create();
}

bool VkCAmbient::UserMode() const
{
    return m_host ? m_host->UserMode() : true;
}
