/*
 * Keeps one function object per seam in file-level globals. Each public call uses the installed
 * function when it is non-empty and the Qt default otherwise, and each setter replaces that
 * function. The screen pointer is the one stateful seam: a nonzero value holds an application
 * override cursor, which SetScreenMousePointer pops before pushing the next one. ResetAll clears
 * every hook and sets the pointer back to 0.
 */
#include "core/MSeams.h"

#include "core/MGuiUtils.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWindow>

namespace MSeams {

namespace {

CursorGetter g_cursorGetter;
CursorSetter g_cursorSetter;
BeepHook g_beep;
TextMeasurer g_measurer;
FaceProbe g_faceProbe;
ActiveWindowGetter g_activeWindow;
WindowShowRule g_showRule;
SystemMoveHook g_systemMove;
// 0 means this file holds no override cursor on Qt's stack; any other value means one was pushed
// here.
qint16 g_screenPointer = 0;

// Values not listed, including 0 and 1, give the arrow; 5 and 15 both give the size-all cursor.
Qt::CursorShape ShapeOfPointer(qint16 pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    case 99: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

QSize MeasureWithFontMetrics(const QString& text, const QFont& font, int wrapWidth, bool mnemonic)
{
    const QFontMetrics metrics(font);
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (mnemonic)
        flags |= Qt::TextShowMnemonic;
    if (wrapWidth >= 0)
        flags |= Qt::TextWordWrap;
    // The huge box leaves room for any text; with wrapping, its width is wrapWidth, so words break
    // there.
    const QRect bounds(0, 0, wrapWidth >= 0 ? wrapWidth : 0x7FFFFF, 0x7FFFFF);
    QSize size = metrics.boundingRect(bounds, flags, text).size();
    // The height is at least one line, so an empty text measures 0 wide and one line high.
    size.setHeight(qMax(size.height(), metrics.height()));
    if (text.isEmpty())
        size.setWidth(0);
    return size;
}

} // namespace

QPoint CursorPos()
{
    return g_cursorGetter ? g_cursorGetter() : QCursor::pos();
}

void SetCursorPos(const QPoint& pos)
{
    if (g_cursorSetter)
        g_cursorSetter(pos);
    else
        QCursor::setPos(pos);
}

void SetCursorHooks(CursorGetter getter, CursorSetter setter)
{
    g_cursorGetter = std::move(getter);
    g_cursorSetter = std::move(setter);
}

qint16 ScreenMousePointer()
{
    return g_screenPointer;
}

void SetScreenMousePointer(qint16 pointer)
{
    // Popping before pushing keeps at most one override on the stack, so switching from 11 to 3
    // pops once and pushes once, and setting the same value again pops and re-pushes it.
    if (g_screenPointer != 0)
        QGuiApplication::restoreOverrideCursor();
    g_screenPointer = pointer;
    if (pointer != 0)
        QGuiApplication::setOverrideCursor(QCursor(ShapeOfPointer(pointer)));
}

void Beep()
{
    if (g_beep)
        g_beep();
    else
        QApplication::beep();
}

void SetBeepHook(BeepHook hook)
{
    g_beep = std::move(hook);
}

QSize MeasureText(const QString& text, const QFont& font, int wrapWidth, bool mnemonic)
{
    return g_measurer ? g_measurer(text, font, wrapWidth, mnemonic)
                      : MeasureWithFontMetrics(text, font, wrapWidth, mnemonic);
}

void SetTextMeasurer(TextMeasurer measurer)
{
    g_measurer = std::move(measurer);
}

bool FaceInstalled(const QString& face)
{
    return g_faceProbe ? g_faceProbe(face) : MGuiUtils::FontFaceExists(face);
}

void SetFaceProbe(FaceProbe probe)
{
    g_faceProbe = std::move(probe);
}

QWidget* ActiveWindow()
{
    return g_activeWindow ? g_activeWindow() : QApplication::activeWindow();
}

void SetActiveWindowGetter(ActiveWindowGetter getter)
{
    g_activeWindow = std::move(getter);
}

bool WindowShowAllowed(bool modal)
{
    if (g_showRule)
        return g_showRule(modal);
    return modal || !QApplication::activeModalWidget();
}

void SetWindowShowRule(WindowShowRule rule)
{
    g_showRule = std::move(rule);
}

void StartSystemMove(QWindow* window)
{
    if (g_systemMove)
        g_systemMove(window);
    else if (window)
        window->startSystemMove();
}

void SetSystemMoveHook(SystemMoveHook hook)
{
    g_systemMove = std::move(hook);
}

void ResetAll()
{
    g_cursorGetter = {};
    g_cursorSetter = {};
    g_beep = {};
    g_measurer = {};
    g_faceProbe = {};
    g_activeWindow = {};
    g_showRule = {};
    g_systemMove = {};
    // Goes through SetScreenMousePointer so a pushed override cursor is popped rather than left on
    // the stack.
    SetScreenMousePointer(0);
}

} // namespace MSeams
