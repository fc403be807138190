#pragma once

#include "editors/CItemEditorForm.h"
#include "editors/CItemEditorWorkflow.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class CEditedList;
class CEqRecord;
class VkChoiceList;
class VkLabel;
class VkTextEdit;
struct VkKeyPressArgs;

// The base of the two windows that edit the equipment tables, the Weapon
// Maker and the Accessory Maker: what both show and edit alike. The type
// list of the support tables' classes (a pick gives the working copy that
// class; "New" makes a record of the list's current row, which a redisplay
// never moves), the name and description, the area of effect, the
// targeting bonus with its key filter, the use limit as an option group
// over three flags of the kind's own, the cost and properties text, and the
// workflow over the equipment tables.
//
// An edit runs through RunEdit: the working copy is kept first and put back
// when the edit raises an error, which shows in the error box; the window
// then shows what the record holds.
class CEquipmentMakerForm : public CItemEditorForm {
    Q_OBJECT
public:
    ~CEquipmentMakerForm() override;

protected:
    // The flag behind each of the use-limit buttons 1 to 3 ("Recharge",
    // "Reload", "Single Use"); button 0, "None", stands for none of them.
    using UseLimitFlags = std::array<int, 3>;
    static constexpr int UseLimitButtons = 4;

    explicit CEquipmentMakerForm(QWidget* parent = nullptr);

    // Loads the layout and binds and connects the controls both windows
    // have; typeList names the window's type list.
    void LoadMaker(const QString& resource, const QString& typeList, const UseLimitFlags& useLimitFlags);
    // The workflow over the equipment tables: column gives the record's own
    // texts and report, list the window's list and working copy.
    void StartWorkflow(CItemEditorWorkflow::Column column, std::unique_ptr<CEditedList> list);
    // The steps of opening both windows share: the type list filled with
    // classes (row 0 made current, which gives the working copy that class
    // and shows it), its prompt, "None" selected and the area list filled.
    void OpenMaker(const QStringList& classes, const QString& prompt);

    // The working copy, as far as both kinds share it.
    virtual CEqRecord& Record() = 0;
    virtual bool Flag(int index) const = 0;
    virtual void SetFlag(int index, bool value) = 0;
    // Returns what puts the working copy back as it is now.
    virtual std::function<void()> KeepRecord() = 0;
    // A pick of itemClass in the type list.
    virtual void ApplyType(const QString& itemClass) = 0;
    // A fresh working copy of itemClass.
    virtual void NewRecord(const QString& itemClass) = 0;
    virtual bool ValidateRecord(bool showMessages) = 0;
    // The display and the refresh after an edit.
    virtual void ShowRecord() = 0;
    virtual void UpdatePointCost() = 0;

    // Runs an edit of the working copy: false, with the record put back,
    // the error shown and the record redisplayed, when it raised an error.
    bool RunEdit(const std::function<void()>& edit);
    // The edit of a control's handler: nothing while loading; then the
    // edit, the refresh and the record marked changed.
    void Edited(const std::function<void()>& edit);

    // Parts of the display.
    // "New" enabled exactly when the type list has a current row.
    void UpdateNewCommand();
    void ShowNames();
    void ShowTypeText(const QString& itemClass);
    void ShowAreaAndBonus();
    void ShowUseLimit();
    void ShowPointCost();
    void ShowProperties(const QString& text);

    // Runs the checks in order; with showMessages each failed one shows its
    // warning. True when none failed.
    struct Check {
        bool passes;
        const char* warning;
    };
    static bool RunChecks(bool showMessages, std::initializer_list<Check> checks);

    // The number of a text: its leading number rounded to 16 bits, halves to
    // even; 0 for an empty text.
    static int16_t NumberOf(const QString& text);
    static void SetSelected(VkColorButton* button, bool selected);
    static bool Selected(const VkColorButton* button);

    VkChoiceList* TypeList() const { return m_shared.cmbType; }
    VkTextEdit* NameField() const { return m_shared.tedName; }
    VkTextEdit* TargetingBonusField() const { return m_shared.tedTargetingBonus; }
    VkTextEdit* PointCostField() const { return m_shared.tedPointCost; }
    VkColorButton* UseLimitButton(int index) const { return m_shared.optRecharge[index]; }
    VkFrame* AreaFrame() const { return m_shared.frmAreaOfEffect; }
    VkFrame* UseLimitFrame() const { return m_shared.frmLimitedUse; }

private:
    struct Shared {
        VkTextEdit* tedName;
        VkTextEdit* tedDescr;
        VkChoiceList* cmbType;
        VkFrame* frmAreaOfEffect;
        VkChoiceList* cmbAreaOfEffect;
        VkTextEdit* tedTargetingBonus;
        VkFrame* frmLimitedUse;
        std::array<VkColorButton*, UseLimitButtons> optRecharge;
        VkTextEdit* tedPointCost;
        VkLabel* lblSpecialDescr;
    };

    void ConnectShared();
    // The type list's current row; empty when it has none.
    QString CurrentType() const;
    void TypeChanged();
    void UseLimitClicked(int index);
    static void TargetingBonusKeyPress(VkKeyPressArgs& args);

    Shared m_shared{};
    UseLimitFlags m_useLimitFlags{};
};
