/*
 * Runs the Special Props dialog over a private CUnit copy. ShowUnit clones the caller's unit,
 * writes its crew, levels and flags into the controls, fits the controls to the unit's type and
 * shows the dialog modally. Each click or text change writes one value into the copy. When the
 * unit refuses the value, the old value goes back into the unit and its control. Either way,
 * UpdateControls then refreshes the cost and the enabled states. m_bLoading is raised while code
 * writes into controls, so the Change and Click handlers ignore those writes; Confirm refuses a
 * vehicle without crew space, otherwise sets m_ok and hides the form.
 */
#include "editors/FUnitSpecialProps.h"

#include "CUnit.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "core/MSeams.h"
#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/MEditorErrors.h"
#include "platform/MessageService.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CLabel.h"
#include "text/VkTextEdit.h"

#include <QScopedValueRollback>

namespace {

// One hint per crew slot, in crew index order; ConnectHints reads entries 0 to CrewCount-1, so the
// table needs at least CrewCount entries.
const char* const kCrewHints[] = {
    "Fully exposed crew (riding outside or on the vehicle)",
    "Partially exposed crew (head or torso always out of the vehicle)",
    "Crew riding inside the vehicle",
    "Crew riding inside the vehicle with full life support",
};

// The highest officer and heroic-save level.
constexpr double kMaxLevel = 4;

// Any nonzero stored value shows as selected, not only 1.
qint32 ToggleValue(int16_t property)
{
    return property != 0 ? vktToggleSelected : vktToggleUnselected;
}

} // namespace

FUnitSpecialProps::FUnitSpecialProps(QWidget* parent)
    : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>()), m_unit(std::make_unique<CUnit>())
{
    // The layout is loaded first, because BindControls finds every control by its name in it.
    LoadForm(QStringLiteral(":/layouts/FUnitSpecialProps.json"));
    BindControls();
    m_gui->SetSkin(this, MGlobal::GetSkin());

    // Pairs each toggle with the special property it writes, so one handler serves all four
    // buttons.
    const std::pair<VkColorButton*, int> flags[] = {
        {m_ui.chkFlying, CUnit::Flyer},
        {m_ui.chkSharpShooter, CUnit::SharpShooter},
        {m_ui.chkMedic, CUnit::Medic},
        {m_ui.chkFerocious, CUnit::Ferocious},
    };
    for (const auto& [button, property] : flags)
        connect(button, &VkControl::Click, this, [this, button, property] { FlagClicked(button, property); });
    connect(m_ui.tedOfficerBonus, &VkControl::Change, this,
            [this] { LevelChanged(m_ui.tedOfficerBonus, CUnit::OfficerLevel); });
    connect(m_ui.tedHeroicSave, &VkControl::Change, this,
            [this] { LevelChanged(m_ui.tedHeroicSave, CUnit::HeroicSaveLevel); });
    // Each crew field passes its slot index, which CrewChanged uses both for the unit's crew slot
    // and for the field it restores.
    for (int index = 0; index < CUnit::CrewCount; ++index)
        connect(m_ui.tedCrewNumber[index], &VkControl::Change, this, [this, index] { CrewChanged(index); });
    connect(m_ui.cmdOK, &VkControl::Click, this, [this] { Confirm(); });
    connect(m_ui.cmdCancel, &VkControl::Click, this, [this] { Cancel(); });
    ConnectHints();
    // Fills the controls from the default unit made above; ShowUnit fills them again from the
    // caller's unit.
    ShowSpecialProps();
    UpdateControls();
}

FUnitSpecialProps::~FUnitSpecialProps() = default;

void FUnitSpecialProps::BindControls()
{
    m_ui.frmGeneral = Bind<VkFrame>(QStringLiteral("frmGeneral"));
    m_ui.frmInfantry = Bind<VkFrame>(QStringLiteral("frmInfantry"));
    m_ui.frmCrew = Bind<VkFrame>(QStringLiteral("frmCrew"));
    m_ui.chkFlying = Bind<VkColorButton>(QStringLiteral("chkFlying"));
    m_ui.chkMedic = Bind<VkColorButton>(QStringLiteral("chkMedic"));
    m_ui.chkSharpShooter = Bind<VkColorButton>(QStringLiteral("chkSharpShooter"));
    m_ui.chkFerocious = Bind<VkColorButton>(QStringLiteral("chkFerocious"));
    m_ui.lblOfficerBonus = Bind<CLabel>(QStringLiteral("lblOfficerBonus"));
    m_ui.lblHeroicSave = Bind<CLabel>(QStringLiteral("lblHeroicSave"));
    m_ui.tedOfficerBonus = Bind<VkTextEdit>(QStringLiteral("tedOfficerBonus"));
    m_ui.tedHeroicSave = Bind<VkTextEdit>(QStringLiteral("tedHeroicSave"));
    for (int index = 0; index < CUnit::CrewCount; ++index) {
        // Crew labels and fields are bound by group name with index 0 to CrewCount-1, the same
        // indexes as the unit's crew slots.
        m_ui.lblCrewMembers[index] = Bind<CLabel>(QStringLiteral("lblCrewMembers"), index);
        m_ui.tedCrewNumber[index] = Bind<VkTextEdit>(QStringLiteral("tedCrewNumber"), index);
    }
    m_ui.tedPointCost = Bind<VkTextEdit>(QStringLiteral("tedPointCost"));
    m_ui.cmdOK = Bind<VkColorButton>(QStringLiteral("cmdOK"));
    m_ui.cmdCancel = Bind<VkColorButton>(QStringLiteral("cmdCancel"));
    m_ui.lblTip = Bind<VkLabel>(QStringLiteral("lblTip"));
}

void FUnitSpecialProps::ConnectHints()
{
    // Wires one control's hover: it highlights the control when asked and shows its hint. An empty
    // hint, as for OK and Cancel, only highlights. The text is converted once here and captured by
    // value.
    const auto hover = [this](VkControl* control, const char* hint, bool highlight) {
        const QString text = QString::fromLatin1(hint);
        connect(control, &VkControl::MouseMove, this, [this, control, text, highlight](VkMouseArgs&) {
            // m_gui is reset when the form unloads, so a late mouse move must not reach it.
            if (!m_gui)
                return;
            if (highlight)
                m_gui->HighlightButton(control);
            if (!text.isEmpty())
                m_gui->SetTip(text);
        });
    };
    hover(m_ui.chkFerocious, "Model must have FA 5 or better, gains Strikeback on 1 or 2", true);
    hover(m_ui.chkFlying, "Select to make the unit a flyer", true);
    hover(m_ui.chkMedic, "Select to make the unit a medic", true);
    hover(m_ui.chkSharpShooter, "Select to make the unit a sharpshooter", true);
    for (int index = 0; index < CUnit::CrewCount; ++index) {
        hover(m_ui.lblCrewMembers[index], kCrewHints[index], false);
        hover(m_ui.tedCrewNumber[index], kCrewHints[index], false);
    }
    for (VkControl* control : {static_cast<VkControl*>(m_ui.lblHeroicSave), static_cast<VkControl*>(m_ui.tedHeroicSave)})
        hover(control, "Set Heroic Save (max 4)", false);
    for (VkControl* control :
         {static_cast<VkControl*>(m_ui.lblOfficerBonus), static_cast<VkControl*>(m_ui.tedOfficerBonus)})
        hover(control, "Set the officer bonus (max 4)", false);
    hover(m_ui.cmdOK, "", true);
    hover(m_ui.cmdCancel, "", true);

    // Builds a handler that drops the tip when the mouse reaches the form or a frame. The crew
    // frame passes false, so a highlight stays while the mouse is over it.
    const auto clear = [this](bool unhighlight) {
        return [this, unhighlight](VkMouseArgs&) {
            if (!m_gui)
                return;
            m_gui->ResetTip();
            if (unhighlight)
                m_gui->UnhighlightButton(nullptr);
        };
    };
    connect(this, &CForm::MouseMove, this, clear(true));
    connect(m_ui.frmGeneral, &VkControl::MouseMove, this, clear(true));
    connect(m_ui.frmInfantry, &VkControl::MouseMove, this, clear(true));
    connect(m_ui.frmCrew, &VkControl::MouseMove, this, clear(false));
}

void FUnitSpecialProps::OnUnload()
{
    // After this, the hover handlers find m_gui null and do nothing, and GuiHandler returns null.
    m_gui.reset();
}

void FUnitSpecialProps::ShowUnit(const CUnit& unit)
{
    // Cleared first, so any close other than a valid OK reports false.
    m_ok = false;
    // A fresh copy for each showing, so nothing from an earlier showing stays; the caller's unit
    // is only read.
    m_unit = std::make_unique<CUnit>();
    m_unit->Clone(unit);
    ShowSpecialProps();
    UpdateControls();
    ShowModal(nullptr);
}

void FUnitSpecialProps::SetUnit(const CUnit& unit)
{
    // The clone is completed before it replaces m_unit; the controls keep showing the old copy
    // until ShowSpecialProps runs.
    auto copy = std::make_unique<CUnit>();
    copy->Clone(unit);
    m_unit = std::move(copy);
}

void FUnitSpecialProps::ShowSpecialProps()
{
    // Held for the whole fill, so the Change and Click events raised by SetText and SetValue do
    // not write the values back into the unit. The rollback restores the previous value, so this
    // also nests inside another loading scope.
    const QScopedValueRollback loading(m_bLoading, true);
    for (int index = 0; index < CUnit::CrewCount; ++index)
        m_ui.tedCrewNumber[index]->SetText(MFileFormat::NumToStr(int(m_unit->Crew(index))));
    m_ui.tedOfficerBonus->SetText(MFileFormat::NumToStr(int(m_unit->SpecialProp(CUnit::OfficerLevel))));
    m_ui.tedHeroicSave->SetText(MFileFormat::NumToStr(int(m_unit->SpecialProp(CUnit::HeroicSaveLevel))));
    m_ui.chkFlying->SetValue(ToggleValue(m_unit->SpecialProp(CUnit::Flyer)));
    m_ui.chkFerocious->SetValue(ToggleValue(m_unit->SpecialProp(CUnit::Ferocious)));
    m_ui.chkMedic->SetValue(ToggleValue(m_unit->SpecialProp(CUnit::Medic)));
    m_ui.chkSharpShooter->SetValue(ToggleValue(m_unit->SpecialProp(CUnit::SharpShooter)));
    ShowCost();
}

void FUnitSpecialProps::UpdateControls()
{
    const QScopedValueRollback loading(m_bLoading, true);
    // Infantry shows the infantry frame, every other type the crew frame; for other types the
    // infantry controls keep their enabled states.
    const bool infantry = m_unit->UnitType() == CUnit::Infantry;
    m_ui.frmInfantry->SetVisible(infantry);
    m_ui.frmCrew->SetVisible(!infantry);
    if (infantry) {
        // Medic, sharpshooter, heroic save and ferocious are enabled only from unit version 2.
        // Ferocious also needs an FA of 1 to 5: FA 5 enables it, while FA 0 or 6 disables it.
        const bool secondEdition = m_unit->Version() >= 2;
        const int16_t fa = m_unit->StatValue(CUnit::FA);
        m_ui.chkMedic->SetEnabled(secondEdition);
        m_ui.chkSharpShooter->SetEnabled(secondEdition);
        m_ui.tedHeroicSave->SetEnabled(secondEdition);
        m_ui.chkFerocious->SetEnabled(secondEdition && fa >= 1 && fa < 6);
    }
    ShowCost();
    m_ui.frmGeneral->SetVisible(true);
}

void FUnitSpecialProps::ShowCost()
{
    m_ui.tedPointCost->SetText(MFileFormat::NumToStr(m_unit->EquippedPointCost()));
}

void FUnitSpecialProps::FlagClicked(VkColorButton* button, int property)
{
    if (m_bLoading)
        return;
    // Kept so a refused value can be put back in both the unit and the button.
    const int16_t previous = m_unit->SpecialProp(property);
    try {
        m_unit->SetSpecialProp(property, static_cast<int16_t>(button->Value()));
    } catch (const vb::VbError& error) {
        m_unit->SetSpecialProp(property, previous);
        {
            const QScopedValueRollback loading(m_bLoading, true);
            // Set under m_bLoading, so putting the old toggle back does not raise another
            // FlagClicked.
            button->SetValue(ToggleValue(previous));
        }
        MEditorErrors::ShowErrorBox({error.number(), error.description()});
    }
    // Runs after success and refusal alike, so the cost and enabled states follow the unit's
    // current values.
    UpdateControls();
}

template <class Edit, class Restore>
void FUnitSpecialProps::Apply(Edit&& edit, Restore&& restore)
{
    // Only VbError is caught, and restore runs before the beep; any other exception passes on to
    // the caller.
    try {
        edit();
    } catch (const vb::VbError&) {
        restore();
        MSeams::Beep();
    }
}

void FUnitSpecialProps::LevelChanged(VkTextEdit* field, int property)
{
    if (m_bLoading)
        return;
    const int16_t previous = m_unit->SpecialProp(property);
    // Captures by reference, which holds because it only runs inside Apply during this call. Its
    // SetText runs under m_bLoading, so restoring the text does not start another LevelChanged.
    const auto restore = [&] {
        m_unit->SetSpecialProp(property, previous);
        const QScopedValueRollback loading(m_bLoading, true);
        field->SetText(MFileFormat::NumToStr(int(previous)));
    };
    // An emptied field stores 0 instead of reading empty text.
    if (field->Text().isEmpty()) {
        Apply([&] { m_unit->SetSpecialProp(property, 0); }, restore);
    } else {
        // The rewrite raises Change again, which applies the maximum.
        if (vb::lenientNumber(field->Text()) > kMaxLevel)
            field->SetText(MFileFormat::NumToStr(int(kMaxLevel)));
        // After the clamp, typing 7 leaves "4" in the field, so both the nested call and this one
        // store 4.
        Apply([&] { m_unit->SetSpecialProp(property, vb::lenientInt16(field->Text())); }, restore);
    }
    UpdateControls();
}

void FUnitSpecialProps::CrewChanged(int index)
{
    if (m_bLoading)
        return;
    VkTextEdit* field = m_ui.tedCrewNumber[index];
    const int16_t previous = m_unit->Crew(index);
    Apply(
        [&] {
            const QString text = field->Text();
            // Empty text counts as 0 crew in this slot.
            m_unit->SetCrew(index, text.isEmpty() ? int16_t(0) : vb::lenientInt16(text));
        },
        [&] {
            m_unit->SetCrew(index, previous);
            const QScopedValueRollback loading(m_bLoading, true);
            field->SetText(MFileFormat::NumToStr(int(previous)));
        });
    UpdateControls();
}

bool FUnitSpecialProps::ValidateCrew()
{
    // Only vehicles need crew space; infantry and every other type pass.
    if (m_unit->UnitType() != CUnit::Vehicle)
        return true;
    // Summed in int over all four slots. For example, slots 0, 0, 1, 0 give 1 and pass, while all
    // zeros show the warning.
    int crew = 0;
    for (int index = 0; index < CUnit::CrewCount; ++index)
        crew += m_unit->Crew(index);
    if (crew >= 1)
        return true;
    vb::msgBox(QStringLiteral("A vehicle must have space for at least one crew member."), vb::MsgIcon::Exclamation);
    return false;
}

void FUnitSpecialProps::Confirm()
{
    // A failed check keeps the dialog open, and m_ok stays false.
    if (!ValidateCrew())
        return;
    m_ok = true;
    hide();
}

void FUnitSpecialProps::Cancel()
{
    // The copy keeps its edits, but OK returns false, so the caller can tell it was not accepted.
    m_ok = false;
    hide();
}
