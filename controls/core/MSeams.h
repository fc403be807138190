#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

// The few places where the controls touch the machine: the cursor position,
// the screen's mouse pointer, the beep and the measuring of text. Each one
// goes through a replaceable function so tests can drive and observe it; an
// empty function puts the real one back.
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

// Puts every real function back.
void ResetAll();

} // namespace MSeams
