#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

// Records the widget that a key press reaches first (after the window
// system's window, which hands it on to the focused widget, or, with none,
// takes it for its top widget).
class KeyWatch : public QObject {
public:
    KeyWatch() { qApp->installEventFilter(this); }
    ~KeyWatch() override { qApp->removeEventFilter(this); }
    QObject* reached = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !reached && watched->isWidgetType())
            reached = watched;
        return false;
    }
};
