#pragma once

#include "shell/CForm.h"

#include <QHash>
#include <QString>
#include <QList>

#include <functional>
#include <utility>

#include <memory>

class CEqList;
class CIVGuiHandler;
class CLabel;
class CListBox;
class CUnitList;
class VkColorButton;

// The pick-one dialog: the caller sets the prompt and the two button
// captions, shows a list of names, and gets back whether the user confirmed
// and which entry was picked: its name and its position in the list. The
// same instance shows again and again (a showing ends by hiding); the caller
// deletes it when done.
//
// A showing is modal without owner. A click on a line picks it, whatever
// its text (an empty name too); "OK" (or a double click anywhere on the
// list) confirms the pick, or warns "No item selected!" while no line is
// picked; "Cancel" and the close box end the showing unconfirmed. Any error
// while filling or showing is shown in an error box and the showing returns
// false.
class FSelector : public CForm {
    Q_OBJECT
public:
    explicit FSelector(QWidget* parent = nullptr);
    ~FSelector() override;

    QString Prompt() const;
    void SetPrompt(const QString& prompt);
    QString OKCaption() const;
    void SetOKCaption(const QString& caption);
    QString CancelCaption() const;
    void SetCancelCaption(const QString& caption);

    // The name picked last; look at it only after a confirmed showing.
    QString Selection() const { return m_selection; }
    // The 1-based position in the list shown of the entry picked last,
    // counting every entry, also those the unit class hides; 0 while no
    // line is picked.
    int SelectedPosition() const { return m_position; }
    // Whether the last showing ended with a confirmed pick.
    bool OK() const { return m_ok; }

    // Shows the name of every entry, in the list's order; returns OK. A
    // null list is error 91.
    bool ShowEqList(const std::shared_ptr<CEqList>& list);
    // Shows the entries whose GenUnitClass is unitClass (1 single units, 2
    // squads; 0 every entry), in the list's order; returns OK.
    bool ShowUnitList(const std::shared_ptr<CUnitList>& list, qint32 unitClass);

    // The skin handler; null once the window has gone.
    CIVGuiHandler* GuiHandler() const { return m_gui.get(); }

protected:
    bool OnQueryUnload() override;

private:
    // The entries shown: each one's name and 1-based position in its list.
    using Entries = QList<std::pair<QString, int>>;
    // Fills the list with entries() and shows the window until it hides.
    bool Show(const std::function<Entries()>& entries);
    void PickLine();
    void Confirm();
    void Cancel();
    void UpdateOK();

    struct Controls {
        CLabel* lblPrompt = nullptr;
        CListBox* lstItems = nullptr;
        VkColorButton* cmdOK = nullptr;
        VkColorButton* cmdCancel = nullptr;
    };
    Controls m_ui;
    std::unique_ptr<CIVGuiHandler> m_gui;
    QString m_selection;
    // The names shown, by the position of their entry: a line shows a name
    // with nothing to see as a stand-in.
    QHash<int, QString> m_names;
    int m_position = 0;
    bool m_ok = false;
};
