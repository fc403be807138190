/*
 * Runs the Weapon Maker on a CWeapon working copy, on top of the shared equipment-maker form. The
 * constructor loads the layout with the weapon-type list and the use-limit flags. It then starts
 * the item workflow with the weapon wording and an edited list over the army weapon table, and
 * fills the type list from the support tables' weapon classes. Picking a type or starting a new
 * weapon sets the class, base cost and first penetration value from the support tables. Clicks on
 * the penetration, attack type and other-effect buttons write into the copy through Edited.
 * ShowWeapon writes the copy into the controls under the workflow's loading scope, which the
 * penetration and attack-type handlers check, so display updates do not count as edits.
 */
#include "editors/FWeaponMaker.h"

#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CSuppTables.h"
#include "CWeapon.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "editors/CEditedListOf.h"
#include "editors/CReportDialog.h"
#include "editors/MEditorErrors.h"
#include "lists/VkChoiceList.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"
#include "shell/MVentaroUtils.h"

namespace {

// Used both to bind the indexed buttons and to reset the group on a click, so these names must
// match the layout's group names.
const QString PenGroup = QStringLiteral("optWeaponPen");
const QString AttackTypeGroup = QStringLiteral("optAttackType");

// Marks the attack type that has no flag of its own.
constexpr int NoFlag = -1;

// The flag of each attack type; "Standard Attack" is none of the others.
constexpr std::array<int, 5> AttackTypeFlags = {CWeapon::Flame, CWeapon::Acid, CWeapon::InhaledGas,
                                                CWeapon::AbsorbedGas, NoFlag};
// The flag of each of the other effects.
constexpr std::array<int, 5> OtherEffectFlags = {CWeapon::AutomaticFire, CWeapon::Sticky,
                                                 CWeapon::ParabolicTrajectory, CWeapon::OffTableSupport,
                                                 CWeapon::ReducedRange};
// "Recharge", "Reload", "Single Use".
constexpr std::array<int, 3> WeaponUseLimits = {CWeapon::Recharge1Turn, CWeapon::NeedsReloading, CWeapon::OneUse};
// The effects that need an area of effect.
constexpr std::array<int, 5> AreaFlags = {CWeapon::Flame, CWeapon::Acid, CWeapon::OffTableSupport,
                                          CWeapon::AbsorbedGas, CWeapon::InhaledGas};

// Recharge and Reload make no sense for a grenade; a stored flag stays.
const QString Grenade = QStringLiteral("GRENADE");

// May be null, and every caller here checks before use.
std::shared_ptr<CSuppTables> Support()
{
    return MGlobal::GetSuppTables();
}

// The class's penetration row, null for a class the tables do not know.
std::shared_ptr<CTuple> PenRow(const QString& weaponClass)
{
    const auto support = Support();
    return support ? support->FindPenCategories(weaponClass) : nullptr;
}

// A penetration value as a button shows it: a number in the program's
// number text, anything else as it stands.
QString PenCaption(const QVariant& element)
{
    // A text strictDouble accepts is rewritten by NumToStr; a text it refuses is shown unchanged.
    const QString text = element.toString();
    try {
        return MFileFormat::NumToStr(vb::strictDouble(text));
    } catch (const vb::VbError&) {
        return text;
    }
}

} // namespace

FWeaponMaker::FWeaponMaker(QWidget* parent) : CEquipmentMakerForm(parent), m_oWeapon(std::make_unique<CWeapon>())
{
    // LoadMaker gets the name of the type list and the use-limit flags in button order before the
    // controls here are bound.
    LoadMaker(QStringLiteral(":/layouts/FWeaponMaker.json"), QStringLiteral("cmbWeaponType"), WeaponUseLimits);
    BindControls();
    ConnectHandlers();

    CItemEditorWorkflow::Column column;
    column.itemWord = QStringLiteral("weapon");
    column.selectPrompt = QStringLiteral("Select a weapon from the database:");
    column.deletePrompt = QStringLiteral("Select the weapon to remove from the database:");
    column.commandWarning =
        QStringLiteral("The current weapon data is not complete/valid, it WILL NOT be saved to the database.");
    column.closeWarning =
        QStringLiteral("The current weapon data is not complete/valid, it CANNOT be saved to the database.");
    // Lists the army weapon table as it is when the report opens.
    column.showReport = [](CReportDialog& report) {
        report.ShowWeaponList(*MGlobal::GetArmyTables()->ArmyWeapons(), QString());
    };
    // MakeList captures this, so the list always reaches whichever weapon m_oWeapon holds, also
    // after NewRecord replaces it.
    StartWorkflow(std::move(column), MakeList());

    const auto support = Support();
    // Without support tables the type list starts empty.
    OpenMaker(support ? support->WeaponClasses() : QStringList(), QStringLiteral("Select the type of weapon:"));
    TypeList()->SetListWindowHeight(4000);
}

FWeaponMaker::~FWeaponMaker() = default;

void FWeaponMaker::BindControls()
{
    m_ui.frmWeaponPen = Bind<VkFrame>(QStringLiteral("frmWeaponPen"));
    for (int index = 0; index < PenButtons; ++index)
        m_ui.optWeaponPen[index] = Bind<VkColorButton>(PenGroup, index);
    m_ui.frmAttackType = Bind<VkFrame>(QStringLiteral("frmAttackType"));
    for (int index = 0; index < AttackTypes; ++index)
        m_ui.optAttackType[index] = Bind<VkColorButton>(AttackTypeGroup, index);
    m_ui.frmOtherEffects = Bind<VkFrame>(QStringLiteral("frmOtherEffects"));
    for (int index = 0; index < OtherEffects; ++index)
        m_ui.chkAttackType[index] = Bind<VkColorButton>(QStringLiteral("chkAttackType"), index);
    m_ui.frmDescr = Bind<VkFrame>(QStringLiteral("frmDescr"));
}

void FWeaponMaker::ConnectHandlers()
{
    for (int index = 0; index < PenButtons; ++index)
        connect(m_ui.optWeaponPen[index], &VkControl::Click, this, [this, index] { PenClicked(index); });
    for (int index = 0; index < AttackTypes; ++index)
        connect(m_ui.optAttackType[index], &VkControl::Click, this, [this, index] { AttackTypeClicked(index); });
    for (int index = 0; index < OtherEffects; ++index)
        connect(m_ui.chkAttackType[index], &VkControl::Click, this, [this, index] { OtherEffectClicked(index); });

    const auto& pen = m_ui.optWeaponPen;
    const auto& attack = m_ui.optAttackType;
    const auto& other = m_ui.chkAttackType;
    // Lists every button by index, so any change of PenButtons, AttackTypes or OtherEffects needs
    // this list changed too.
    HighlightOnHover({pen[0], pen[1], pen[2], attack[0], attack[1], attack[2], attack[3], attack[4], other[0],
                      other[1], other[2], other[3], other[4]},
                     {m_ui.frmWeaponPen, m_ui.frmAttackType, m_ui.frmOtherEffects, m_ui.frmDescr});
}

std::unique_ptr<CEditedList> FWeaponMaker::MakeList()
{
    // The table is fetched on each call rather than held, and the accessor hands out the working
    // copy by reference.
    return std::make_unique<CEditedListOf<CEqList, CWeapon>>(
        [] { return MGlobal::GetArmyTables()->ArmyWeapons(); }, CEqItem::Weapon,
        [this]() -> CWeapon& { return *m_oWeapon; });
}

// ---- The working copy --------------------------------------------------------------

CEqRecord& FWeaponMaker::Record()
{
    return *m_oWeapon;
}

bool FWeaponMaker::Flag(int index) const
{
    return m_oWeapon->WeaponProperty(index);
}

void FWeaponMaker::SetFlag(int index, bool value)
{
    m_oWeapon->SetWeaponProperty(index, value);
}

std::function<void()> FWeaponMaker::KeepRecord()
{
    // The init capture copies the weapon as it is now; calling the result later writes that copy
    // back over the working copy.
    return [this, kept = *m_oWeapon] { *m_oWeapon = kept; };
}

void FWeaponMaker::ApplyClass(const QString& weaponClass)
{
    // A class the tables do not know costs nothing and keeps the pen.
    const auto support = Support();
    m_oWeapon->SetWeaponClass(weaponClass);
    // A multiplier of 1 is the one PenClicked gives the first penetration button, whose value is
    // set just below.
    m_oWeapon->SetPenMultiplier(1);
    // A class the tables do not know, or missing tables, gives a base cost of 0.
    m_oWeapon->SetBaseCost(support ? support->FindBasePointCost(weaponClass).value_or(0) : 0);
    // Element 1 is the first penetration value, the one the first button shows; without a row the
    // pen stays as it was.
    if (const auto pen = PenRow(weaponClass))
        m_oWeapon->SetPen(vb::strictInt16(pen->Element(1).toString()));
}

void FWeaponMaker::ApplyType(const QString& weaponClass)
{
    ApplyClass(weaponClass);
}

void FWeaponMaker::NewRecord(const QString& weaponClass)
{
    // Replaced outright, so nothing of the previous weapon carries over into the new one.
    m_oWeapon = std::make_unique<CWeapon>();
    MEditorErrors::RunReported([&] { ApplyClass(weaponClass); });
    ShowWeapon();
}

bool FWeaponMaker::ValidateWeapon(bool showMessages)
{
    // An area is needed as soon as any area flag is set. A Flame weapon with area 0 fails the
    // third check; a standard attack with area 0 passes.
    bool needsArea = false;
    for (int flag : AreaFlags)
        needsArea = needsArea || m_oWeapon->WeaponProperty(flag);
    return RunChecks(
        showMessages,
        {{!MReadBack::ReadsBackEmpty(m_oWeapon->Name()),
          "No weapon name specified. Specify a name for the weapon before adding it to the database."},
         {!m_oWeapon->WeaponClass().isEmpty(),
          "No weapon type specified. Specify a type for the weapon before adding it to the database."},
         {!needsArea || m_oWeapon->AreaOfEffect() != 0, "The weapon must have an area of effect."}});
}

// ---- Display -----------------------------------------------------------------------

void FWeaponMaker::ShowWeapon()
{
    // The scope lasts until the method returns, the early return included, so none of the writes
    // below count as edits.
    const auto loading = Workflow().LoadingScope();
    const CWeapon& weapon = *m_oWeapon;
    ShowNames();
    // An empty class skips the type text and captions but still shows everything else.
    if (!weapon.WeaponClass().isEmpty()) {
        ShowTypeText(weapon.WeaponClass());
        const auto pen = PenRow(weapon.WeaponClass());
        // Everything below keeps what it showed.
        if (!pen)
            return;
        for (int index = 0; index < PenButtons; ++index)
            m_ui.optWeaponPen[index]->SetCaption(PenCaption(pen->Element(int16_t(index + 1))));
    }
    SelectPenButton(weapon.Pen());
    for (int index = 0; index < OtherEffects; ++index)
        SetSelected(m_ui.chkAttackType[index], weapon.WeaponProperty(OtherEffectFlags[index]));
    bool special = false;
    // Each special attack button mirrors its flag. The NoFlag button is skipped here and selected
    // after the loop only when no special flag is set.
    for (int index = 0; index < AttackTypes; ++index) {
        const int flag = AttackTypeFlags[index];
        if (flag == NoFlag)
            continue;
        SetSelected(m_ui.optAttackType[index], weapon.WeaponProperty(flag));
        special = special || weapon.WeaponProperty(flag);
    }
    SetSelected(m_ui.optAttackType[AttackTypes - 1], !special);
    ShowAreaAndBonus();
    ShowUseLimit();
    ShowPointCost();
    // Compared upper-cased, so "grenade" also counts. Use-limit buttons 1 and 2 are disabled, but
    // any stored flags stay.
    const bool grenade = weapon.Name().toUpper() == Grenade;
    UseLimitButton(1)->SetEnabled(!grenade);
    UseLimitButton(2)->SetEnabled(!grenade);
    UpdateNewCommand();
    ShowProperties(weapon.SpecialPropertiesStr());
}

void FWeaponMaker::UpdatePointCost()
{
    // Under the loading scope, the pen selection made below does not run PenClicked.
    const auto loading = Workflow().LoadingScope();
    UpdateNewCommand();
    ShowPointCost();
    SelectPenButton(m_oWeapon->Pen());
    ShowProperties(m_oWeapon->SpecialPropertiesStr());
}

void FWeaponMaker::SelectPenButton(int16_t pen)
{
    const QString text = MFileFormat::NumToStr(int(pen));
    // Only the first match is selected: with captions 2, 2, 3 and pen 2, only the first button
    // ends up selected.
    bool found = false;
    for (VkColorButton* button : m_ui.optWeaponPen) {
        const bool selected = !found && button->Caption() == text;
        SetSelected(button, selected);
        found = found || selected;
    }
}

// ---- Edits -------------------------------------------------------------------------

void FWeaponMaker::PenClicked(int index)
{
    if (Workflow().Loading())
        return;
    // Releases the other buttons of the group, so only the clicked one stays selected.
    MVentaroUtils::ResetControlGroup(this, PenGroup, PenGroup, index);
    // The refresh selects the button again by its caption.
    Edited([this, index] {
        m_oWeapon->SetPen(NumberOf(m_ui.optWeaponPen[index]->Caption()));
        // The multiplier grows by half per button: index 0 gives 1.0, index 1 gives 1.5 and index
        // 2 gives 2.0.
        m_oWeapon->SetPenMultiplier(1.0f + 0.5f * float(index));
    });
}

void FWeaponMaker::AttackTypeClicked(int index)
{
    if (Workflow().Loading())
        return;
    MVentaroUtils::ResetControlGroup(this, AttackTypeGroup, AttackTypeGroup, index);
    // Set whatever the click left the button showing.
    Edited([this, index] {
        // All four special flags are cleared first, which keeps the attack types exclusive; the
        // standard button leaves them all cleared.
        for (int flag : AttackTypeFlags) {
            if (flag != NoFlag)
                m_oWeapon->SetWeaponProperty(flag, false);
        }
        if (AttackTypeFlags[index] != NoFlag)
            m_oWeapon->SetWeaponProperty(AttackTypeFlags[index], true);
    });
}

void FWeaponMaker::OtherEffectClicked(int index)
{
    Edited([this, index] {
        // The flag follows the check button's own state as the click left it.
        m_oWeapon->SetWeaponProperty(OtherEffectFlags[index], Selected(m_ui.chkAttackType[index]));
    });
}
