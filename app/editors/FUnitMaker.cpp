/*
 * Implements the unit editor: the working copy m_oUnit, a CUnit, is edited through name and
 * description fields, four type buttons, stat fields, an equipment picker and a special-properties
 * dialog, and stored through a CItemEditorWorkflow over the army list's units. ShowUnit rewrites
 * the controls from m_oUnit inside the workflow's loading scope, and the type and stat handlers
 * return early while loading, so changes the display makes to those controls do not flow back into
 * the unit. Each handler runs its work through RunReported; edits that change the unit mark the
 * workflow changed or set state 1, then redisplay.
 */
#include "editors/FUnitMaker.h"

#include "CArmyList.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CSuppTables.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "buttons/VkColorButton.h"
#include "buttons/VkImgButton.h"
#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/CEditedListOf.h"
#include "editors/CItemEditorWorkflow.h"
#include "editors/FUnitSpecialProps.h"
#include "editors/MEditorErrors.h"
#include "platform/MessageService.h"
#include "platform/VbConvert.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/CLabel.h"
#include "shell/MGuiUtils.h"
#include "shell/CListBox.h"
#include "shell/CTextBox.h"
#include "shell/MVentaroUtils.h"
#include "text/VkTextEdit.h"

#include <QScopedValueRollback>

namespace {

using MEditorErrors::RunReported;

// Each group name serves both to bind the indexed buttons and to reset the group when one of them
// is picked.
const QString UnitGroup = QStringLiteral("optUnit");
const QString FilterGroup = QStringLiteral("optFilter");
const QString Unretrievable = QStringLiteral("UNABLE TO RETRIEVE INFORMATION");

// Indices into optFilter, and the index each filter button passes to FilterClicked.
constexpr int WeaponsFilter = 0;
constexpr int AccessoriesFilter = 1;
// Red: a low SS or FA is worth a second look.
constexpr quint32 WarningColor = 0x0000FF;

QString Number(double value)
{
    return MFileFormat::NumToStr(value);
}

// The int overload is used for Pen, which is first cast to int.
QString Number(int value)
{
    return MFileFormat::NumToStr(value);
}

// "Point Cost: ..., Pen: ...", a line break and the properties of a weapon;
// "Point Cost: ..." and the properties of an accessory.
QString ItemFacts(const CEqItem& entry)
{
    // A weapon is checked before an accessory; an entry holding neither yields Unretrievable.
    if (const auto weapon = entry.HeldWeapon())
        return QStringLiteral("Point Cost: ") + Number(weapon->PointCost()) + QStringLiteral(", Pen: ")
            + Number(int(weapon->Pen())) + QLatin1Char('\n') + weapon->SpecialPropertiesStr();
    if (const auto accessory = entry.HeldAccessory())
        return QStringLiteral("Point Cost: ") + Number(accessory->PointCost()) + QLatin1Char('\n')
            + accessory->SpecialPropertiesStr();
    return Unretrievable;
}

} // namespace

// Construction order matters: SetupGui reads the bound stat field's colour, the workflow's hooks
// and the handlers use the bound controls, and the unit is set up only afterwards, starting as
// Infantry with the weapons filter selected.
FUnitMaker::FUnitMaker(QWidget* parent) : CItemEditorForm(parent)
{
    LoadEditor(QStringLiteral(":/layouts/FUnitMaker.json"));
    BindControls();
    SetupGui();
    SetWorkflow(MakeWorkflow());
    ConnectHandlers();

    m_ui.optFilter[WeaponsFilter]->SetValue(vktToggleSelected);
    m_oUnit = std::make_unique<CUnit>();
    m_ui.optUnit[CUnit::Infantry]->SetValue(vktToggleSelected);
    m_oUnit->SetUnitType(CUnit::Infantry);
    m_oUnit->InitUnit();
    m_ui.lstUnitEquipment->Clear();
    ShowUnit();
    RefreshEquipmentList();
    // Set last, after the initial display and list filling above.
    Workflow().SetState(0);
}

FUnitMaker::~FUnitMaker() = default;

void FUnitMaker::BindControls()
{
    m_ui.tedName = Bind<VkTextEdit>(QStringLiteral("tedName"));
    m_ui.tedDescr = Bind<VkTextEdit>(QStringLiteral("tedDescr"));
    // The four type buttons are bound by group name and index, so optUnit[i] is the button for
    // unit type i.
    for (int type = 0; type < int(m_ui.optUnit.size()); ++type)
        m_ui.optUnit[type] = Bind<VkImgButton>(UnitGroup, type);
    m_ui.imgUnit = Bind<CImage>(QStringLiteral("imgUnit"));
    for (int index = 0; index < CUnit::StatCount; ++index) {
        m_ui.lblStat[index] = Bind<CLabel>(QStringLiteral("lblStat"), index);
        m_ui.tedStat[index] = Bind<CTextBox>(QStringLiteral("tedStat"), index);
    }
    m_ui.frmSource = Bind<VkFrame>(QStringLiteral("frmSource"));
    m_ui.frmTarget = Bind<VkFrame>(QStringLiteral("frmTarget"));
    for (int filter = 0; filter < int(m_ui.optFilter.size()); ++filter)
        m_ui.optFilter[filter] = Bind<VkColorButton>(FilterGroup, filter);
    m_ui.lstEquipment = Bind<CListBox>(QStringLiteral("lstEquipment"));
    m_ui.lstUnitEquipment = Bind<CListBox>(QStringLiteral("lstUnitEquipment"));
    m_ui.cmdAddItem = Bind<VkColorButton>(QStringLiteral("cmdAddItem"));
    m_ui.cmdRemoveItem = Bind<VkColorButton>(QStringLiteral("cmdRemoveItem"));
    m_ui.cmdItemMoveUp = Bind<VkColorButton>(QStringLiteral("cmdItemMoveUp"));
    m_ui.cmdItemMoveDown = Bind<VkColorButton>(QStringLiteral("cmdItemMoveDown"));
    // Both arrays are bound for each index of frmDescr, so lblSpecialDescr has at least as many
    // entries; ShowUnit and the describers use indices 0 to 2.
    for (int index = 0; index < int(m_ui.frmDescr.size()); ++index) {
        m_ui.frmDescr[index] = Bind<VkFrame>(QStringLiteral("frmDescr"), index);
        m_ui.lblSpecialDescr[index] = Bind<VkLabel>(QStringLiteral("lblSpecialDescr"), index);
    }
    m_ui.cmdSpecialProps = Bind<VkColorButton>(QStringLiteral("cmdSpecialProps"));
    m_ui.tedPointCost = Bind<VkTextEdit>(QStringLiteral("tedPointCost"));
}

void FUnitMaker::SetupGui()
{
    SetupMenu();
    SetSymbol(m_ui.cmdItemMoveUp, UpGlyph);
    SetSymbol(m_ui.cmdItemMoveDown, DownGlyph);
    // The name takes at most 50 characters, the description at most 100.
    m_ui.tedName->SetMaxLength(50);
    m_ui.tedDescr->SetMaxLength(100);
    m_ui.lblSpecialDescr[0]->Font()->SetSize(10);
    m_ui.lblSpecialDescr[1]->Font()->SetSize(10);
    // Remembers the stat fields' normal text colour, which ShowUnit restores when a stat is no
    // longer low.
    m_lStatForeColor = m_ui.tedStat[0]->ForeColor();
}

// showRecord only redisplays, while showLoaded and newRecord also refill the equipment list, since
// what is offered depends on the unit's class. The unit list is fetched from the army list on each
// call, and the accessor dereferences m_oUnit at call time, so it follows ResetUnit's replacement.
std::unique_ptr<CItemEditorWorkflow> FUnitMaker::MakeWorkflow()
{
    const CItemEditorWorkflow::Column column = CItemEditorWorkflow::ArmyListColumn();

    CItemEditorWorkflow::Hooks hooks;
    hooks.validate = [this](bool showMessages) { return ValidateUnit(showMessages); };
    hooks.showRecord = [this] { ShowUnit(); };
    hooks.showLoaded = [this] {
        ShowUnit();
        RefreshEquipmentList();
    };
    // A new record is a default CUnit; unlike the constructor and TypeClicked, no unit type is set
    // and InitUnit is not called.
    hooks.newRecord = [this] {
        ResetUnit();
        ShowUnit();
        RefreshEquipmentList();
    };
    auto list = std::make_unique<CEditedListOf<CUnitList, CUnit>>([] { return MGlobal::GetArmyList()->ArmyUnits(); },
                                                                 CGenUnit::BasicUnit,
                                                                 [this]() -> CUnit& { return *m_oUnit; });
    return std::make_unique<CItemEditorWorkflow>(column, std::move(list), hooks);
}

void FUnitMaker::ConnectHandlers()
{
    FollowField(m_ui.tedName, [this](const QString& text) { m_oUnit->SetName(text); });
    FollowField(m_ui.tedDescr, [this](const QString& text) { m_oUnit->SetDescr(text); });
    for (int type = 0; type < int(m_ui.optUnit.size()); ++type)
        connect(m_ui.optUnit[type], &VkControl::Click, this, [this, type] { TypeClicked(type); });
    for (int index = 0; index < CUnit::StatCount; ++index) {
        CTextBox* field = m_ui.tedStat[index];
        // Every stat field shares one key filter, but change and leave handlers know their index.
        connect(field, &VkControl::KeyPress, this, [this](VkKeyPressArgs& args) { StatKeyPress(args); });
        connect(field, &VkControl::Change, this, [this, index] { StatChanged(index); });
        connect(field, &CTextBox::LostFocus, this, [this, index] { StatLeft(index); });
    }
    for (int filter = 0; filter < int(m_ui.optFilter.size()); ++filter)
        connect(m_ui.optFilter[filter], &VkControl::Click, this, [this, filter] { FilterClicked(filter); });

    connect(m_ui.lstEquipment, &VkControl::Click, this, [this] { DescribeSource(); });
    connect(m_ui.lstEquipment, &VkControl::DblClick, this, [this] { EquipItem(); });
    connect(m_ui.lstEquipment, &VkControl::KeyPress, this, [this](VkKeyPressArgs& args) {
        // Enter (carriage return) equips, like a double click or the add button.
        if (args.KeyAscii == 13)
            EquipItem();
    });
    connect(m_ui.cmdAddItem, &VkControl::Click, this, [this] { EquipItem(); });

    connect(m_ui.lstUnitEquipment, &VkControl::Click, this, [this] { DescribeEquipment(); });
    connect(m_ui.lstUnitEquipment, &VkControl::DblClick, this, [this] { RemoveItem(); });
    // The full stop removes; the Delete key is no character and does nothing.
    connect(m_ui.lstUnitEquipment, &VkControl::KeyPress, this, [this](VkKeyPressArgs& args) {
        if (args.KeyAscii == '.')
            RemoveItem();
    });
    connect(m_ui.cmdRemoveItem, &VkControl::Click, this, [this] { RemoveItem(); });
    connect(m_ui.cmdItemMoveUp, &VkControl::Click, this, [this] { MoveItem(true); });
    connect(m_ui.cmdItemMoveDown, &VkControl::Click, this, [this] { MoveItem(false); });
    connect(m_ui.cmdSpecialProps, &VkControl::Click, this, [this] { ModifySpecialProps(); });

    // The indices assume four type buttons, two filter buttons and three description frames.
    const auto& types = m_ui.optUnit;
    const auto& filters = m_ui.optFilter;
    const auto& frames = m_ui.frmDescr;
    HighlightOnHover({types[0], types[1], types[2], types[3], filters[0], filters[1], m_ui.cmdAddItem,
                      m_ui.cmdRemoveItem, m_ui.cmdItemMoveUp, m_ui.cmdItemMoveDown, m_ui.cmdSpecialProps},
                     {frames[0], frames[1], frames[2], m_ui.frmSource, m_ui.frmTarget});
}

// ---- The working copy and its display ----------------------------------------------

void FUnitMaker::ResetUnit()
{
    // Destroys the working copy; anything still holding a reference into the old unit must not use
    // it.
    m_oUnit = std::make_unique<CUnit>();
}

// All three checks run even after one fails, so with showMessages every failed check shows its own
// message; the result is true only when none failed.
bool FUnitMaker::ValidateUnit(bool showMessages)
{
    bool valid = true;
    const auto check = [&](bool passes, const char* warning) {
        if (passes)
            return;
        valid = false;
        if (showMessages)
            vb::msgBox(QString::fromLatin1(warning), vb::MsgIcon::Exclamation);
    };
    check(!MReadBack::ReadsBackEmpty(m_oUnit->Name()),
          "No unit name specified. Specify a name for the unit before adding it to the database.");
    check(!m_oUnit->UnitClass().isEmpty(),
          "No unit type specified. Specify a type for the unit before adding it to the database.");
    bool crew = false;
    for (int index = 0; index < CUnit::CrewCount; ++index)
        crew = crew || m_oUnit->Crew(index) != 0;
    // The class compares case-insensitively: class "Vehicle" with every crew slot 0 fails, while
    // any other class passes this check whatever its crew.
    check(m_oUnit->UnitClass().compare(QStringLiteral("VEHICLE"), Qt::CaseInsensitive) != 0 || crew,
          "Vehicles must have space for at least one crew member.");
    return valid;
}

void FUnitMaker::ShowUnit()
{
    const auto loading = Workflow().LoadingScope();
    const CUnit& unit = *m_oUnit;
    m_ui.tedName->SetText(unit.Name());
    m_ui.tedDescr->SetText(unit.Descr());

    // A type outside the buttons' range selects no button, yet the group is still reset with it.
    const int type = unit.UnitType();
    if (type >= 0 && type < int(m_ui.optUnit.size()))
        m_ui.optUnit[type]->SetValue(vktToggleSelected);
    MVentaroUtils::ResetControlGroup(this, UnitGroup, UnitGroup, type);
    const QPixmap picture = GuiHandler() ? GuiHandler()->GUIImg(type + 5) : QPixmap();
    m_ui.imgUnit->SetPicture(picture);
    // A null picture, also when there is no GUI handler, hides the image.
    m_ui.imgUnit->SetVisible(!picture.isNull());

    for (int index = 0; index < CUnit::StatCount; ++index)
        m_ui.tedStat[index]->SetText(QString::number(unit.StatValue(index)));
    for (int index : {int(CUnit::SS), int(CUnit::FA)}) {
        const int16_t value = unit.StatValue(index);
        // Only 1 to 3 counts as low: SS 3 turns red with the tooltip, while 0 or 4 keeps the
        // normal colour and clears the tooltip.
        const bool low = value >= 1 && value < 4;
        m_ui.tedStat[index]->SetForeColor(low ? WarningColor : m_lStatForeColor);
        m_ui.tedStat[index]->SetToolTipText(
            low ? QStringLiteral("Values below 4 for this stat are potentially unbalancing") : QString());
    }
    m_ui.tedPointCost->SetText(Number(unit.EquippedPointCost()));
    // Both enables read the type buttons, not the unit: DP is editable only while the Infantry
    // button is selected, SS only while the Vehicle button is not.
    m_ui.tedStat[CUnit::DP]->SetEnabled(m_ui.optUnit[CUnit::Infantry]->Value() != vktToggleUnselected);
    m_ui.tedStat[CUnit::SS]->SetEnabled(m_ui.optUnit[CUnit::Vehicle]->Value() == vktToggleUnselected);

    // The list is rebuilt in the unit's order, so list index i is equipment position i + 1, which
    // DescribeEquipment, RemoveItem and MoveItem rely on.
    m_ui.lstUnitEquipment->Clear();
    for (const auto& entry : *unit.EqList())
        m_ui.lstUnitEquipment->AddItem(MGuiUtils::ShownName(entry->Name()));
    // Clears the description of the picked unit item; label 2 shows the unit's own properties.
    m_ui.lblSpecialDescr[1]->SetCaption(QString());
    m_ui.lblSpecialDescr[2]->SetCaption(unit.SpecialPropertiesStr());
    UpdateButtons();
}

// Any button value other than unselected counts as selected.
bool FUnitMaker::FilterSelected(int filter) const
{
    return m_ui.optFilter[filter]->Value() != vktToggleUnselected;
}

std::shared_ptr<CEqList> FUnitMaker::SourceTable() const
{
    const auto tables = MGlobal::GetArmyTables();
    // Falls back to the weapons table whenever the accessories filter is not selected, even if
    // neither filter is.
    return FilterSelected(AccessoriesFilter) ? tables->ArmyAccessories() : tables->ArmyWeapons();
}

void FUnitMaker::RefreshEquipmentList()
{
    // With neither filter selected the source list keeps its old contents.
    if (FilterSelected(WeaponsFilter))
        FillList(MGlobal::GetArmyTables()->ArmyWeapons());
    else if (FilterSelected(AccessoriesFilter))
        FillList(MGlobal::GetArmyTables()->ArmyAccessories());
    UpdateButtons();
}

void FUnitMaker::FillList(const std::shared_ptr<CEqList>& table)
{
    m_ui.lstEquipment->Clear();
    m_ui.lblSpecialDescr[0]->SetCaption(QString());
    const auto support = MGlobal::GetSuppTables();
    // Without support tables no class is known, so nothing is allowed.
    if (!support)
        return;
    const QString unitClass = m_oUnit->UnitClass();
    for (const auto& entry : *table) {
        // Only entries the support tables allow for the unit's current class are offered.
        if (support->IsEqAllowed(*entry, unitClass))
            m_ui.lstEquipment->AddItem(entry->Name());
    }
}

void FUnitMaker::UpdateButtons()
{
    // With three items and index 2 picked, down is disabled and up enabled; with index 0, up is
    // disabled; with none picked (-1), remove and both moves are disabled.
    const int selected = m_ui.lstUnitEquipment->ListIndex();
    const int count = m_ui.lstUnitEquipment->ListCount();
    m_ui.cmdRemoveItem->SetEnabled(selected >= 0);
    m_ui.cmdItemMoveDown->SetEnabled(selected >= 0 && selected < count - 1);
    m_ui.cmdItemMoveUp->SetEnabled(selected >= 1 && selected < count);
    m_ui.cmdAddItem->SetEnabled(m_ui.lstEquipment->ListIndex() >= 0);
}

// ---- Type and statistics -----------------------------------------------------------

void FUnitMaker::TypeClicked(int type)
{
    // Ignores the clicks that ShowUnit's own button updates cause.
    if (Workflow().Loading())
        return;
    RunReported([&] {
        MVentaroUtils::ResetControlGroup(this, UnitGroup, UnitGroup, type);
        // Even the current type starts the unit afresh.
        m_oUnit->SetUnitType(type);
        m_oUnit->InitUnit();
        m_ui.lstUnitEquipment->Clear();
        ShowUnit();
        RefreshEquipmentList();
    });
}

// Allows digits, the full stop and backspace (8); any other key has KeyAscii set to 0.
void FUnitMaker::StatKeyPress(VkKeyPressArgs& args)
{
    const qint16 key = args.KeyAscii;
    if (!((key >= '0' && key <= '9') || key == '.' || key == 8))
        args.KeyAscii = 0;
}

void FUnitMaker::StatChanged(int index)
{
    if (Workflow().Loading())
        return;
    const QString text = m_ui.tedStat[index]->Text();
    // An emptied field changes nothing; StatLeft refills it when focus leaves.
    if (text.isEmpty())
        return;
    const int16_t previous = m_oUnit->StatValue(index);
    // If setting the value throws, the previous value is put back and the exception rethrown, so
    // RunReported reports it and applied is false; only an applied value marks the workflow
    // changed.
    const bool applied = RunReported([&] {
        try {
            m_oUnit->SetStatValue(index, vb::lenientInt16(text));
        } catch (...) {
            // A value whose cost does not fit leaves the unit as it was.
            m_oUnit->SetStatValue(index, previous);
            throw;
        }
    });
    if (applied)
        Workflow().MarkChanged();
    // The field shows what the unit kept.
    ShowUnit();
}

void FUnitMaker::StatLeft(int index)
{
    if (!m_ui.tedStat[index]->Text().isEmpty())
        return;
    // The loading scope keeps StatChanged from treating the refill as an edit.
    const auto loading = Workflow().LoadingScope();
    m_ui.tedStat[index]->SetText(QString::number(m_oUnit->StatValue(index)));
}

// ---- Equipment ---------------------------------------------------------------------

void FUnitMaker::FilterClicked(int filter)
{
    // Not guarded by Loading; the group is reset before the list is refilled.
    MVentaroUtils::ResetControlGroup(this, FilterGroup, FilterGroup, filter);
    RunReported([&] { RefreshEquipmentList(); });
}

void FUnitMaker::DescribeSource()
{
    RunReported([&] {
        const int selected = m_ui.lstEquipment->ListIndex();
        if (selected >= 0) {
            const QString name = m_ui.lstEquipment->List(selected);
            const auto table = SourceTable();
            QString text;
            // A name missing from the table leaves the text empty, which clears the description.
            if (table->Exists(name)) {
                const auto entry = table->Item(name);
                const auto weapon = entry->HeldWeapon();
                // Weapons show their class in parentheses after the name, accessories only a
                // colon.
                text = name + (weapon ? QStringLiteral(" (") + weapon->WeaponClass() + QStringLiteral("):") : QStringLiteral(":"))
                    + QLatin1Char('\n') + ItemFacts(*entry);
            }
            m_ui.lblSpecialDescr[0]->SetCaption(text);
        }
        UpdateButtons();
    });
}

void FUnitMaker::EquipItem()
{
    RunReported([&] {
        const int selected = m_ui.lstEquipment->ListIndex();
        if (selected >= 0 && (FilterSelected(WeaponsFilter) || FilterSelected(AccessoriesFilter))) {
            auto item = std::make_shared<CEqItem>();
            // The unit gets its own clone of the table entry, not the table's object.
            item->Clone(*SourceTable()->Item(m_ui.lstEquipment->List(selected)));
            m_oUnit->AddItem(item);
            Workflow().MarkChanged();
        }
    });
    // Outside RunReported, so the display is refreshed even when equipping failed.
    ShowUnit();
}

void FUnitMaker::DescribeEquipment()
{
    RunReported([&] {
        const int selected = m_ui.lstUnitEquipment->ListIndex();
        if (selected >= 0) {
            const QString name = m_ui.lstUnitEquipment->List(selected);
            const auto equipment = m_oUnit->EqList();
            QString facts = Unretrievable;
            // The entry is found by position, not by the shown name, since two items may share a
            // name.
            if (equipment->Exists(selected + 1)) {
                // The table's current data, not the unit's copy.
                const auto entry = equipment->Item(selected + 1);
                const auto tables = MGlobal::GetArmyTables();
                const auto table = entry->EqType() == CEqItem::Weapon ? tables->ArmyWeapons()
                                                                      : tables->ArmyAccessories();
                // Facts come only when the entry holds an item and its name still exists in the
                // table; otherwise Unretrievable is shown.
                if (entry->HoldsItem() && table->Exists(entry->Name()))
                    facts = ItemFacts(*table->Item(entry->Name()));
            }
            m_ui.lblSpecialDescr[1]->SetCaption(name + QStringLiteral(":\n") + facts);
        }
        UpdateButtons();
    });
}

void FUnitMaker::RemoveItem()
{
    RunReported([&] {
        const int selected = m_ui.lstUnitEquipment->ListIndex();
        if (selected >= 0) {
            // Equipment positions are 1-based, one more than the list index.
            m_oUnit->RemoveItem(selected + 1);
            Workflow().MarkChanged();
        }
    });
    ShowUnit();
}

void FUnitMaker::MoveItem(bool up)
{
    RunReported([&] {
        const int selected = m_ui.lstUnitEquipment->ListIndex();
        if (selected < 0)
            return;
        const auto equipment = m_oUnit->EqList();
        // A positive result is taken as the item's new 1-based position: moving index 2 up giving
        // 2 reinserts its line at index 1 and selects it.
        const int moved = up ? equipment->ShiftObjUp(selected + 1) : equipment->ShiftObjDown(selected + 1);
        if (moved > 0) {
            const QString line = m_ui.lstUnitEquipment->List(selected);
            // The list is updated in place rather than through ShowUnit, which keeps the moved
            // item selected.
            m_ui.lstUnitEquipment->RemoveItem(selected);
            m_ui.lstUnitEquipment->AddItem(line, moved - 1);
            m_ui.lstUnitEquipment->SetListIndex(moved - 1);
            // A move sets state 1 directly instead of MarkChanged.
            Workflow().SetState(1);
        }
    });
    UpdateButtons();
}

void FUnitMaker::ModifySpecialProps()
{
    RunReported([&] {
        FUnitSpecialProps dialog;
        dialog.ShowUnit(*m_oUnit);
        if (dialog.OK()) {
            // Only a confirmed dialog changes the unit, by cloning the dialog's unit into the
            // working copy.
            m_oUnit->Clone(dialog.Unit());
            Workflow().SetState(1);
        }
    });
    // Redisplays whether the dialog was confirmed, cancelled or failed.
    ShowUnit();
}
