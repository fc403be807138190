#pragma once

#include <QString>

#include <memory>

class CEqList;
class CUnitList;

// The pick-one dialog as the editors and composers use it: the caller sets
// the prompt and the two captions, shows a list as often as it needs (each
// showing is modal and refills the dialog), and reads the picked entry after
// a confirmed showing: its name, and its position, which tells it apart
// where names do not (an empty name, two entries of one name). The editors reach it through CEditorDialogs, so that
// tests can script the user's picks.
class CPickOneDialog {
public:
    virtual ~CPickOneDialog() = default;

    virtual QString Prompt() const = 0;
    virtual void SetPrompt(const QString& prompt) = 0;
    virtual QString OKCaption() const = 0;
    virtual void SetOKCaption(const QString& caption) = 0;
    virtual QString CancelCaption() const = 0;
    virtual void SetCancelCaption(const QString& caption) = 0;

    // The name picked last; look at it only after a confirmed showing.
    virtual QString Selection() const = 0;
    // The 1-based position of the entry picked last in the list shown,
    // counting every entry of the list, also those the unit class hides; 0
    // when none was picked.
    virtual int SelectedPosition() const = 0;
    // Whether the last showing ended with a confirmed pick.
    virtual bool OK() const = 0;

    // Shows the name of every entry, in the list's order; returns OK.
    virtual bool ShowEqList(const std::shared_ptr<CEqList>& list) = 0;
    // Shows the entries whose GenUnitClass is unitClass (0: every entry);
    // returns OK.
    virtual bool ShowUnitList(const std::shared_ptr<CUnitList>& list, qint32 unitClass) = 0;
};
