#pragma once

#include "shell/CForm.h"

#include <memory>

class CIVGuiHandler;
class CLabel;
class CTextBox;
class VkColorButton;

// The About box: the program's title, version (major.minor.revision) and
// description, the maker's notices, and a button that opens the maker's web
// address in the user's browser.
class FAbout : public CForm {
    Q_OBJECT
public:
    explicit FAbout(QWidget* parent = nullptr);
    ~FAbout() override;

protected:
    void OnUnload() override;

private:
    void OpenLink();

    struct Controls {
        CLabel* lblTitle = nullptr;
        CLabel* lblVersion = nullptr;
        CLabel* lblDescription = nullptr;
        CLabel* lblNotice = nullptr;
        CTextBox* tedNotice = nullptr;
        VkColorButton* cmdLink = nullptr;
        VkColorButton* cmdOK = nullptr;
    };
    Controls m_ui;
    std::unique_ptr<CIVGuiHandler> m_gui;
};
