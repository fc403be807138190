#pragma once

#include <QtGlobal>

#include <optional>

// The cursor position and a temporary screen mouse pointer: the pointer that
// was current before the first SetMousePointer is put back when the object
// ends, so keeping one for the length of an operation restores the pointer
// however the operation ends.
class CGuiMouse {
public:
    CGuiMouse() = default;
    ~CGuiMouse();
    CGuiMouse(const CGuiMouse&) = delete;
    CGuiMouse& operator=(const CGuiMouse&) = delete;

    qint32 X() const;
    qint32 Y() const;
    void SetX(qint32 x);
    void SetY(qint32 y);
    void SetMousePos(qint32 x, qint32 y);

    void SetMousePointer(qint16 pointer);

private:
    std::optional<qint16> m_savedPointer;
};
