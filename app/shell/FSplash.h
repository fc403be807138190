#pragma once

#include "shell/CForm.h"

#include <memory>

class CIVGuiHandler;
class QEventLoop;
class CLabel;
class CShape;
class VkLabel;

// The borderless window shown while the start-up procedure loads the data:
// the logo, the version, the maker's notice, a prompt and a thin frame
// inside its edge. It is an ordinary window, never kept above others, so
// the messages of the start-up load come up over it.
class FSplash : public CForm {
    Q_OBJECT
public:
    explicit FSplash(QWidget* parent = nullptr);
    ~FSplash() override;

    // The prompt shown (the caption of lblTip); set at once.
    QString Prompt() const;
    void SetPrompt(const QString& prompt);

    // Runs the events until the shown splash has painted, at most timeoutMs;
    // true once it has. Under a window manager the window is mapped and
    // exposed a moment after it is shown.
    bool WaitUntilPainted(int timeoutMs);

protected:
    void OnUnload() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceBorder();

    struct Controls {
        CLabel* lblVersion = nullptr;
        CLabel* lblNotice = nullptr;
        VkLabel* lblTip = nullptr;
        CShape* shpBorder = nullptr;
    };
    Controls m_ui;
    std::unique_ptr<CIVGuiHandler> m_gui;
    bool m_painted = false;
    QEventLoop* m_paintWait = nullptr;
};
