/*
 * Runs an equipment editor window: it binds controls by name from a loaded layout, wires their
 * events to edits of the workflow's working record, and hands the form an item-editor workflow
 * that writes the equipment document. LoadMaker must run before OpenMaker, because both it and the
 * event handlers reach the controls through m_shared. Each user edit goes through Edited, which
 * ignores changes made while the workflow is loading. It runs the edit with error reporting,
 * restores and redisplays the record on failure, and otherwise updates the point cost and marks
 * the document changed.
 */
#include "editors/CEquipmentMakerForm.h"

#include "CArmyTables.h"
#include "CEqRecord.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkEventArgs.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/CEditedList.h"
#include "editors/MEditorErrors.h"
#include "lists/VkChoiceList.h"
#include "platform/MessageService.h"
#include "platform/VbConvert.h"
#include "shell/MVentaroUtils.h"
#include "text/VkTextEdit.h"

namespace {

// One name both binds the buttons by index and resets them as a single option group.
const QString UseLimitGroup = QStringLiteral("optRecharge");
// Radii of the area of effect, in cm.
const QStringList AreaRadii = {"0", "3", "6", "9", "12", "15"};

} // namespace

CEquipmentMakerForm::CEquipmentMakerForm(QWidget* parent) : CItemEditorForm(parent) {}

CEquipmentMakerForm::~CEquipmentMakerForm() = default;

void CEquipmentMakerForm::LoadMaker(const QString& resource, const QString& typeList,
                                    const UseLimitFlags& useLimitFlags)
{
    LoadEditor(resource);
    // Button n (counting from 1) maps to m_useLimitFlags[n - 1]; button 0 means no limit. Both
    // UseLimitClicked and ShowUseLimit rely on this mapping.
    m_useLimitFlags = useLimitFlags;
    m_shared.tedName = Bind<VkTextEdit>(QStringLiteral("tedName"));
    m_shared.tedDescr = Bind<VkTextEdit>(QStringLiteral("tedDescr"));
    m_shared.cmbType = Bind<VkChoiceList>(typeList);
    m_shared.frmAreaOfEffect = Bind<VkFrame>(QStringLiteral("frmAreaOfEffect"));
    m_shared.cmbAreaOfEffect = Bind<VkChoiceList>(QStringLiteral("cmbAreaOfEffect"));
    m_shared.tedTargetingBonus = Bind<VkTextEdit>(QStringLiteral("tedTargetingBonus"));
    m_shared.frmLimitedUse = Bind<VkFrame>(QStringLiteral("frmLimitedUse"));
    for (int index = 0; index < UseLimitButtons; ++index)
        m_shared.optRecharge[index] = Bind<VkColorButton>(UseLimitGroup, index);
    m_shared.tedPointCost = Bind<VkTextEdit>(QStringLiteral("tedPointCost"));
    m_shared.lblSpecialDescr = Bind<VkLabel>(QStringLiteral("lblSpecialDescr"));

    SetupMenu();
    m_shared.tedName->SetMaxLength(50);
    m_shared.tedDescr->SetMaxLength(100);
    ConnectShared();
}

void CEquipmentMakerForm::ConnectShared()
{
    FollowField(m_shared.tedName, [this](const QString& text) { Record().SetName(text); });
    FollowField(m_shared.tedDescr, [this](const QString& text) { Record().SetDescr(text); });
    connect(m_shared.cmbType, &VkControl::Change, this, [this] { TypeChanged(); });
    connect(m_shared.cmbAreaOfEffect, &VkControl::Click, this, [this] {
        // The radius text goes through NumberOf, so the record stores its int16 value.
        Edited([this] { Record().SetAreaOfEffect(NumberOf(m_shared.cmbAreaOfEffect->Text())); });
    });
    // The key filter runs on key presses, before Change writes the bonus into the record.
    connect(m_shared.tedTargetingBonus, &VkControl::KeyPress, this, &CEquipmentMakerForm::TargetingBonusKeyPress);
    connect(m_shared.tedTargetingBonus, &VkControl::Change, this, [this] {
        Edited([this] { Record().SetTargetingBonus(NumberOf(m_shared.tedTargetingBonus->Text())); });
    });
    for (int index = 0; index < UseLimitButtons; ++index)
        connect(m_shared.optRecharge[index], &VkControl::Click, this, [this, index] { UseLimitClicked(index); });

    const auto& limits = m_shared.optRecharge;
    HighlightOnHover({limits[0], limits[1], limits[2], limits[3]},
                     {m_shared.frmAreaOfEffect, m_shared.frmLimitedUse});
}

void CEquipmentMakerForm::StartWorkflow(CItemEditorWorkflow::Column column, std::unique_ptr<CEditedList> list)
{
    column.documentKind = MGlobal::EquipmentKind;
    // The path is fetched through a lambda, so it is read when the document is written, not when
    // the workflow starts.
    column.documentPath = [] { return MGlobal::GetEquipmentFile(); };
    column.writeDocument = [](const QString& path, CSaveRefusal* refusal) {
        return MGlobal::WriteDocument(MGlobal::EquipmentKind, path, refusal);
    };
    column.writeError = QStringLiteral("Error while writing equipment tables.");

    CItemEditorWorkflow::Hooks hooks;
    hooks.validate = [this](bool showMessages) { return ValidateRecord(showMessages); };
    hooks.showRecord = [this] { ShowRecord(); };
    hooks.showLoaded = [this] { ShowRecord(); };
    // The refresh first: a record whose class has no pen row ends its
    // display early, and still shows its own cost and properties.
    hooks.showStepped = [this] {
        UpdatePointCost();
        ShowRecord();
    };
    // A new record takes the class selected in the type list, or an empty class when no row is
    // selected.
    hooks.newRecord = [this] { NewRecord(CurrentType()); };
    SetWorkflow(std::make_unique<CItemEditorWorkflow>(std::move(column), std::move(list), std::move(hooks)));
}

void CEquipmentMakerForm::OpenMaker(const QStringList& classes, const QString& prompt)
{
    m_shared.cmbType->Clear();
    for (const QString& itemClass : classes)
        m_shared.cmbType->AddItem(itemClass);
    // Raises Change, so the working copy takes the first class.
    if (m_shared.cmbType->ListCount() > 0)
        m_shared.cmbType->SetListIndex(0);
    m_shared.cmbType->SetPrompt(prompt);
    // The no-limit button is selected by default.
    SetSelected(m_shared.optRecharge[0], true);
    for (const QString& radius : AreaRadii)
        m_shared.cmbAreaOfEffect->AddItem(radius);
    m_shared.cmbAreaOfEffect->SelectItem(AreaRadii.first());
    // Also when no class made the window show a record.
    UpdateNewCommand();
    // The workflow starts in state 0; TypeChanged moves it to state 1 once a class has been
    // applied.
    Workflow().SetState(0);
}

// ---- Edits -------------------------------------------------------------------------

bool CEquipmentMakerForm::RunEdit(const std::function<void()>& edit)
{
    // KeepRecord captures the record before the edit. If the edit fails, the record is restored
    // and redisplayed, so the controls no longer show the rejected value.
    const std::function<void()> restore = KeepRecord();
    if (MEditorErrors::RunReported(edit))
        return true;
    restore();
    ShowRecord();
    return false;
}

void CEquipmentMakerForm::Edited(const std::function<void()>& edit)
{
    // While loading, the display code sets the controls from the record. Their events would
    // otherwise write those values back and mark an unchanged record as changed.
    if (Workflow().Loading())
        return;
    if (!RunEdit(edit))
        return;
    UpdatePointCost();
    Workflow().MarkChanged();
}

QString CEquipmentMakerForm::CurrentType() const
{
    const int row = m_shared.cmbType->ListIndex();
    // ListIndex is negative when no row is selected, which gives an empty class.
    return row >= 0 ? m_shared.cmbType->ItemList(row) : QString();
}

void CEquipmentMakerForm::TypeChanged()
{
    // The current row, not the text: a redisplay writes the text alone.
    if (Workflow().Loading() || m_shared.cmbType->ListIndex() < 0)
        return;
    const QString itemClass = CurrentType();
    if (!RunEdit([&] { ApplyType(itemClass); }))
        return;
    // The state and the redisplay follow only when ApplyType succeeded.
    Workflow().SetState(1);
    ShowRecord();
}

void CEquipmentMakerForm::UseLimitClicked(int index)
{
    if (Workflow().Loading())
        return;
    // The group is reset around the clicked button first, so the flags below are read from the
    // buttons' new selection.
    MVentaroUtils::ResetControlGroup(this, UseLimitGroup, UseLimitGroup, index);
    Edited([this] {
        // Example: clicking button 2 sets flag 1 and clears every other flag; clicking button 0
        // clears them all.
        for (int button = 1; button < UseLimitButtons; ++button)
            SetFlag(m_useLimitFlags[button - 1], Selected(m_shared.optRecharge[button]));
    });
}

void CEquipmentMakerForm::TargetingBonusKeyPress(VkKeyPressArgs& args)
{
    const qint16 key = args.KeyAscii;
    // Only digits, '.' and backspace (8) pass. Setting KeyAscii to 0 drops any other key,
    // including '-'.
    if (!((key >= '0' && key <= '9') || key == '.' || key == 8))
        args.KeyAscii = 0;
}

// ---- Display -----------------------------------------------------------------------

void CEquipmentMakerForm::UpdateNewCommand()
{
    // New is enabled only while a type row is selected.
    MenuButton(NewCommand)->SetEnabled(m_shared.cmbType->ListIndex() >= 0);
}

void CEquipmentMakerForm::ShowNames()
{
    m_shared.tedName->SetText(Record().Name());
    m_shared.tedDescr->SetText(Record().Descr());
}

void CEquipmentMakerForm::ShowTypeText(const QString& itemClass)
{
    // The list's current row stays where the user left it.
    if (!itemClass.isEmpty())
        m_shared.cmbType->SetText(itemClass);
}

void CEquipmentMakerForm::ShowAreaAndBonus()
{
    // Both values are cast to int before formatting.
    m_shared.tedTargetingBonus->SetText(MFileFormat::NumToStr(int(Record().TargetingBonus())));
    m_shared.cmbAreaOfEffect->SetText(MFileFormat::NumToStr(int(Record().AreaOfEffect())));
}

void CEquipmentMakerForm::ShowUseLimit()
{
    bool limited = false;
    for (int button = 1; button < UseLimitButtons; ++button) {
        const bool set = Flag(m_useLimitFlags[button - 1]);
        SetSelected(m_shared.optRecharge[button], set);
        limited = limited || set;
    }
    // Button 0 is selected only when no flag is set. Several set flags leave several buttons
    // selected.
    SetSelected(m_shared.optRecharge[0], !limited);
}

void CEquipmentMakerForm::ShowPointCost()
{
    m_shared.tedPointCost->SetText(MFileFormat::NumToStr(Record().PointCost()));
}

void CEquipmentMakerForm::ShowProperties(const QString& text)
{
    m_shared.lblSpecialDescr->SetCaption(text);
}

bool CEquipmentMakerForm::RunChecks(bool showMessages, std::initializer_list<Check> checks)
{
    bool valid = true;
    // Every check is evaluated, not just the first failure. With showMessages, two failing checks
    // raise two message boxes in order.
    for (const Check& check : checks) {
        if (check.passes)
            continue;
        valid = false;
        if (showMessages)
            vb::msgBox(QString::fromLatin1(check.warning), vb::MsgIcon::Exclamation);
    }
    return valid;
}

int16_t CEquipmentMakerForm::NumberOf(const QString& text)
{
    return vb::lenientInt16(text);
}

void CEquipmentMakerForm::SetSelected(VkColorButton* button, bool selected)
{
    button->SetValue(selected ? vktToggleSelected : vktToggleUnselected);
}

bool CEquipmentMakerForm::Selected(const VkColorButton* button)
{
    // Any value other than unselected counts as selected.
    return button->Value() != vktToggleUnselected;
}
