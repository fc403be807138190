/*
 * Reads and moves the cursor through MGuiUtils, and changes the screen pointer, putting back the
 * first saved pointer when the object is destroyed.
 */
#include "core/CGuiMouse.h"

#include "core/MGuiUtils.h"
#include "core/MSeams.h"

CGuiMouse::~CGuiMouse()
{
    if (m_savedPointer)
        MSeams::SetScreenMousePointer(*m_savedPointer);
}

qint32 CGuiMouse::X() const
{
    return MGuiUtils::GetMouseX(0);
}

qint32 CGuiMouse::Y() const
{
    return MGuiUtils::GetMouseY(0);
}

void CGuiMouse::SetX(qint32 x)
{
    MGuiUtils::SetMousePos(x, Y());
}

void CGuiMouse::SetY(qint32 y)
{
    MGuiUtils::SetMousePos(X(), y);
}

void CGuiMouse::SetMousePos(qint32 x, qint32 y)
{
    MGuiUtils::SetMousePos(x, y);
}

void CGuiMouse::SetMousePointer(qint16 pointer)
{
    // Only the first call saves, so the pointer from before any change is the one restored.
    if (!m_savedPointer)
        m_savedPointer = MSeams::ScreenMousePointer();
    MSeams::SetScreenMousePointer(pointer);
}
