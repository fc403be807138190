/*
 * Implements the accessory editor on top of CEquipmentMakerForm. The constructor loads the layout,
 * binds and wires the accessory-specific controls, and starts the item editor workflow with an
 * accessory column and an edited list over the army tables' accessories. The working copy
 * m_oAccessory is the one record that the base form reaches through Record, Flag and SetFlag and
 * that the edited list reaches through its accessor lambda; NewRecord replaces it and KeepRecord
 * snapshots it. ShowAccessory and UpdatePointCost write it into the controls inside the workflow's
 * loading scope.
 */
#include "editors/FAccessoryMaker.h"

#include "CAccessory.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CSuppTables.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "buttons/VkColorButton.h"
#include "core/VkLabel.h"
#include "editors/CEditedListOf.h"
#include "editors/CReportDialog.h"
#include "platform/VbConvert.h"
#include "text/VkTextEdit.h"

namespace {

// "Recharge", "Reload", "Single Use".
constexpr std::array<int, 3> AccessoryUseLimits = {CAccessory::Recharge1Turn, CAccessory::NeedsReloading,
                                                   CAccessory::OneUse};

// Serves as both the command and the close warning of the workflow column.
const QString IncompleteWarning =
    QStringLiteral("The current accessory data is not complete/valid, it CANNOT be saved to the database.");

} // namespace

// The order matters: the handlers connect to the pointers BindControls stores, and BindControls
// runs after the layout is loaded.
FAccessoryMaker::FAccessoryMaker(QWidget* parent)
    : CEquipmentMakerForm(parent), m_oAccessory(std::make_unique<CAccessory>())
{
    LoadMaker(QStringLiteral(":/layouts/FAccessoryMaker.json"), QStringLiteral("cmbAccessoryType"),
              AccessoryUseLimits);
    BindControls();
    ConnectHandlers();

    CItemEditorWorkflow::Column column;
    column.itemWord = QStringLiteral("accessory");
    column.selectPrompt = QStringLiteral("Select a accessory from the database:");
    column.deletePrompt = QStringLiteral("Select the accessory to remove from the database:");
    column.commandWarning = IncompleteWarning;
    column.closeWarning = IncompleteWarning;
    // Reports the whole accessory table, passing an empty default file name.
    column.showReport = [](CReportDialog& report) {
        report.ShowAccessoryList(*MGlobal::GetArmyTables()->ArmyAccessories(), QString());
    };
    StartWorkflow(std::move(column), MakeList());

    m_ui.lblArmourInfo->Font()->SetSize(10);
    const auto support = MGlobal::GetSuppTables();
    // Without support tables the type choices are an empty list.
    OpenMaker(support ? support->AccessoryClasses() : QStringList(), QStringLiteral("This item is available for: "));
    // Runs last, so the freshly constructed accessory's costs, armour note and properties are on
    // screen from the start.
    UpdatePointCost();
}

FAccessoryMaker::~FAccessoryMaker() = default;

void FAccessoryMaker::BindControls()
{
    m_ui.chkIndividualArmour = Bind<VkColorButton>(QStringLiteral("chkIndividualArmour"));
    m_ui.lblArmourInfo = Bind<VkLabel>(QStringLiteral("lblArmourInfo"));
    m_ui.tedPF = Bind<VkTextEdit>(QStringLiteral("tedPF"));
    m_ui.lblBaseCost = Bind<VkLabel>(QStringLiteral("lblBaseCost"));
}

void FAccessoryMaker::ConnectHandlers()
{
    // Each edit of the PF text and each click of the armour button change the working copy through
    // Edited.
    connect(m_ui.tedPF, &VkControl::Change, this,
            [this] { Edited([this] { m_oAccessory->SetPF(NumberOf(m_ui.tedPF->Text())); }); });
    connect(m_ui.chkIndividualArmour, &VkControl::Click, this, [this] {
        Edited([this] {
            m_oAccessory->SetAccProperty(CAccessory::IndividualArmour, Selected(m_ui.chkIndividualArmour));
        });
    });
    // The typed cost is the record's, also when the display writes it; it
    // neither refreshes nor marks the record.
    connect(PointCostField(), &VkControl::Change, this,
            [this] { m_oAccessory->SetPointCost(vb::lenientNumber(PointCostField()->Text())); });
    // A number field is never left empty.
    for (VkTextEdit* field : {m_ui.tedPF, TargetingBonusField(), PointCostField()}) {
        // The lambda captures the field pointer by value, so each connection restores its own
        // field.
        connect(field, &VkTextEdit::LostFocus, this, [field] {
            // Only a field left empty is changed; any other text, even a non-number, stays as
            // typed.
            if (field->Text().isEmpty())
                field->SetText(QStringLiteral("0"));
        });
    }
}

// The table lambda fetches the accessory table each time it is called, and the accessor
// dereferences m_oAccessory at call time, so the list always works on the current working copy
// even after NewRecord has replaced the object.
std::unique_ptr<CEditedList> FAccessoryMaker::MakeList()
{
    return std::make_unique<CEditedListOf<CEqList, CAccessory>>(
        [] { return MGlobal::GetArmyTables()->ArmyAccessories(); }, CEqItem::Accessory,
        [this]() -> CAccessory& { return *m_oAccessory; });
}

// ---- The working copy --------------------------------------------------------------

CEqRecord& FAccessoryMaker::Record()
{
    // The reference points into the current object; NewRecord destroys that object, so a holder
    // must not keep it across a new record.
    return *m_oAccessory;
}

bool FAccessoryMaker::Flag(int index) const
{
    return m_oAccessory->AccProperty(index);
}

void FAccessoryMaker::SetFlag(int index, bool value)
{
    m_oAccessory->SetAccProperty(index, value);
}

std::function<void()> FAccessoryMaker::KeepRecord()
{
    // The capture copies the accessory now; calling the result later assigns that copy back into
    // whatever object m_oAccessory holds then. For example, keep with PF 3, edit PF to 5, call the
    // result: PF is 3 again.
    return [this, kept = *m_oAccessory] { *m_oAccessory = kept; };
}

// Only the record changes; nothing is redrawn here.
void FAccessoryMaker::ApplyType(const QString& accessoryClass)
{
    // The class enters neither cost.
    m_oAccessory->SetAccClass(accessoryClass);
}

// The old working copy is destroyed and replaced by a default accessory carrying only the given
// class, which is then written into the controls.
void FAccessoryMaker::NewRecord(const QString& accessoryClass)
{
    m_oAccessory = std::make_unique<CAccessory>();
    m_oAccessory->SetAccClass(accessoryClass);
    ShowAccessory();
}

// Both checks run; the name check uses MReadBack::ReadsBackEmpty rather than a plain empty test,
// the type check only requires a non-empty class.
bool FAccessoryMaker::ValidateAccessory(bool showMessages)
{
    return RunChecks(
        showMessages,
        {{!MReadBack::ReadsBackEmpty(m_oAccessory->Name()),
          "No accessory name specified. Specify a name for the accessory before adding it to the database."},
         {!m_oAccessory->AccClass().isEmpty(),
          "No accessory type specified. Specify a type for the accessory before adding it to the database."}});
}

// ---- Display -----------------------------------------------------------------------

void FAccessoryMaker::ShowAccessory()
{
    // While the scope lives, the controls set below are written as loading rather than as edits.
    const auto loading = Workflow().LoadingScope();
    const CAccessory& accessory = *m_oAccessory;
    ShowNames();
    ShowTypeText(accessory.AccClass());
    SetSelected(m_ui.chkIndividualArmour, accessory.AccProperty(CAccessory::IndividualArmour));
    m_ui.tedPF->SetText(MFileFormat::NumToStr(int(accessory.PF())));
    // Here the note follows PF alone; UpdatePointCost also requires a non-empty PF field.
    ShowArmourNote(accessory.PF() > 0);
    ShowAreaAndBonus();
    ShowUseLimit();
    ShowCosts();
    UpdateNewCommand();
    ShowProperties(accessory.SpecialPropertiesStr());
}

void FAccessoryMaker::UpdatePointCost()
{
    const auto loading = Workflow().LoadingScope();
    UpdateNewCommand();
    ShowCosts();
    // A PF field the user has just cleared hides the note even though the record still holds a
    // positive PF.
    ShowArmourNote(m_oAccessory->PF() > 0 && !m_ui.tedPF->Text().isEmpty());
    ShowProperties(m_oAccessory->SpecialPropertiesStr());
}

void FAccessoryMaker::ShowCosts()
{
    ShowPointCost();
    m_ui.lblBaseCost->SetCaption(MFileFormat::NumToStr(m_oAccessory->BaseCost()));
}

// Visibility is set first; with PF 0 or less the caption is left as it was, which is harmless
// because both callers then pass false.
void FAccessoryMaker::ShowArmourNote(bool visible)
{
    m_ui.lblArmourInfo->SetVisible(visible);
    if (m_oAccessory->PF() <= 0)
        return;
    // The caption depends on the individual-armour flag of the record, not on the button's state.
    m_ui.lblArmourInfo->SetCaption(m_oAccessory->AccProperty(CAccessory::IndividualArmour)
                                       ? QStringLiteral("The cost of the armour will be added to the cost of the model")
                                       : QStringLiteral("The cost of the armour should be calculated at PF x 5pts "));
}
