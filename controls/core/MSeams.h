#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;
class QWindow;

// The few places where the controls touch the machine: the cursor position,
// the screen's mouse pointer, the beep, the measuring of text, the installed
// font faces, the active window, whether a window may be shown, and the
// window system moving a window with the mouse. Each one goes through a
// replaceable function so tests can drive and observe it; an empty function
// puts the real one back.
namespace MSeams {

// Cursor position on the screen, in pixels.
QPoint CursorPos();
void SetCursorPos(const QPoint& pos);
using CursorGetter = std::function<QPoint()>;
using CursorSetter = std::function<void(const QPoint&)>;
void SetCursorHooks(CursorGetter getter, CursorSetter setter);

// The screen's mouse pointer (0 default, 1 arrow, 2 cross, 3 I-beam,
// 11 hourglass, ...), applied application-wide.
qint16 ScreenMousePointer();
void SetScreenMousePointer(qint16 pointer);

// The system beep.
void Beep();
using BeepHook = std::function<void()>;
void SetBeepHook(BeepHook hook);

// Size in pixels of text drawn in font. wrapWidth >= 0 wraps at word
// boundaries within that many pixels (the result may still be wider when a
// single word is); wrapWidth < 0 does not wrap. With mnemonic an "&" marks
// the next character and is not drawn ("&&" draws one "&"). Explicit line
// breaks always start a new line.
QSize MeasureText(const QString& text, const QFont& font, int wrapWidth, bool mnemonic);
using TextMeasurer = std::function<QSize(const QString&, const QFont&, int, bool)>;
void SetTextMeasurer(TextMeasurer measurer);

// Whether a font face of that name is installed (a font object keeps any
// name); the font database by default.
bool FaceInstalled(const QString& face);
using FaceProbe = std::function<bool(const QString& face)>;
void SetFaceProbe(FaceProbe probe);

// The program's active window (nullptr when none of its windows is active);
// QApplication::activeWindow by default.
QWidget* ActiveWindow();
using ActiveWindowGetter = std::function<QWidget*()>;
void SetActiveWindowGetter(ActiveWindowGetter getter);

// Whether the platform lets a window be shown now, modal or modeless. By
// default a modal show is always let through, and a modeless one is refused
// while an application-modal window is open (input to it would be blocked).
bool WindowShowAllowed(bool modal);
using WindowShowRule = std::function<bool(bool modal)>;
void SetWindowShowRule(WindowShowRule rule);

// Hands a window to the window system, which moves it with the mouse until
// the button is released; QWindow::startSystemMove by default.
void StartSystemMove(QWindow* window);
using SystemMoveHook = std::function<void(QWindow* window)>;
void SetSystemMoveHook(SystemMoveHook hook);

// Puts every real function back.
void ResetAll();

} // namespace MSeams
