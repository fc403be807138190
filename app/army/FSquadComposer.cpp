/*
 * Edits one squad of the army list: a working copy (m_oSquad) built from the army list's single
 * units, each added as a member of its own with an editable quantity. Every edit goes to the
 * working copy first, and most handlers then call RefreshSquad to rewrite the name, description,
 * cost and member rows from it. The member rows are 0-based, while the squad's members are
 * addressed 1-based, so each handler adds 1 to a row index. The item editor workflow made in
 * MakeWorkflow does the storing and loading and calls back through its hooks. The constructor must
 * install that workflow before anything calls Workflow().
 */
#include "army/FSquadComposer.h"

#include "CArmyList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnitList.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "MUnitFilter.h"
#include "army/MUnitLists.h"
#include "buttons/VkColorButton.h"
#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkEventArgs.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/CEditedListOf.h"
#include "editors/CItemEditorWorkflow.h"
#include "editors/MEditorErrors.h"
#include "lists/VkEditList.h"
#include "platform/MessageService.h"
#include "platform/VbConvert.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"
#include "shell/MVentaroUtils.h"
#include "text/VkTextEdit.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

using MEditorErrors::Attempt;
using MEditorErrors::Failure;
using MEditorErrors::RunReported;

const QString FilterGroup = QStringLiteral("optFilter");

constexpr int SourcePanel = 0;
constexpr int MemberPanel = 1;

// The quantity a typed number asks for: rounded half to even, at least 1,
// and no more than a member's 16-bit quantity holds.
int16_t QuantityFor(double number)
{
    // Worked values: 2.5 gives 2, 3.5 gives 4, 0.4 rounds to 0 and is raised to 1, and 40000 is
    // held at 32767.
    constexpr double most = std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(std::clamp(vb::roundHalfEven(number), 1.0, most));
}

} // namespace

FSquadComposer::FSquadComposer(QWidget* parent) : CItemEditorForm(parent)
{
    m_oSquad = std::make_unique<CMultUnit>();
    // The layout must be loaded before BindControls, which looks the controls up in it by name.
    LoadEditor(QStringLiteral(":/layouts/FSquadComposer.json"));
    BindControls();
    ApplySkin();
    m_ui.tedDescr->SetMaxLength(100);
    // Set before ConnectHandlers and the first RefreshSquad, because both of them reach
    // Workflow(), and RefreshSquad opens its loading scope there.
    SetWorkflow(MakeWorkflow());
    ConnectHandlers();

    // The first filter button starts selected, and m_lFilter is set to match it, so the first fill
    // shows filter 0.
    m_ui.optFilter[0]->SetValue(vktToggleSelected);
    m_lFilter = 0;
    m_ui.lstSquadUnits->Clear();
    // RunReported reports any error from the first fill and display instead of letting it leave
    // the constructor.
    RunReported([this] {
        FillUnitList();
        RefreshSquad();
    });
    Workflow().SetState(0);
}

FSquadComposer::~FSquadComposer() = default;

void FSquadComposer::BindControls()
{
    m_ui.tedName = Bind<VkTextEdit>(QStringLiteral("tedName"));
    m_ui.tedDescr = Bind<VkTextEdit>(QStringLiteral("tedDescr"));
    m_ui.frmSource = Bind<VkFrame>(QStringLiteral("frmSource"));
    // The filter buttons are one group under a single name, bound by their index.
    for (int filter = 0; filter < int(m_ui.optFilter.size()); ++filter)
        m_ui.optFilter[filter] = Bind<VkColorButton>(FilterGroup, filter);
    m_ui.lstUnits = Bind<CListBox>(QStringLiteral("lstUnits"));
    m_ui.cmdAddUnit = Bind<VkColorButton>(QStringLiteral("cmdAddUnit"));
    m_ui.cmdShowSelUnit = Bind<VkColorButton>(QStringLiteral("cmdShowSelUnit"));
    m_ui.frmTarget = Bind<VkFrame>(QStringLiteral("frmTarget"));
    m_ui.lstSquadUnits = Bind<VkEditList>(QStringLiteral("lstSquadUnits"));
    m_ui.cmdRemoveUnit = Bind<VkColorButton>(QStringLiteral("cmdRemoveUnit"));
    m_ui.cmdUnitMoveUp = Bind<VkColorButton>(QStringLiteral("cmdUnitMoveUp"));
    m_ui.cmdUnitMoveDown = Bind<VkColorButton>(QStringLiteral("cmdUnitMoveDown"));
    for (int panel = 0; panel < int(m_ui.lblSpecialDescr.size()); ++panel)
        m_ui.lblSpecialDescr[panel] = Bind<VkLabel>(QStringLiteral("lblSpecialDescr"), panel);
    m_ui.tedPointCost = Bind<VkTextEdit>(QStringLiteral("tedPointCost"));
}

void FSquadComposer::ApplySkin()
{
    SetupMenu();
    SetSymbol(m_ui.cmdUnitMoveDown, DownGlyph);
    SetSymbol(m_ui.cmdUnitMoveUp, UpGlyph);
}

std::unique_ptr<CItemEditorWorkflow> FSquadComposer::MakeWorkflow()
{
    // A squad without a name is dropped without a word; the incomplete-record
    // warnings only come up for a name that the army list's file cannot hold.
    CItemEditorWorkflow::Column column = CItemEditorWorkflow::ArmyListColumn();
    // The description is the squad's own, whatever its other messages say.
    column.descrItemWord = QStringLiteral("squad");

    CItemEditorWorkflow::Hooks hooks;
    // The workflow's only check of a record is the squad's name.
    hooks.validate = [this](bool showMessages) { return IsSquadValid(showMessages); };
    hooks.showRecord = [this] { RefreshSquad(); };
    hooks.showLoaded = [this] { RefreshSquad(); };
    // A new record drops the working copy, shows the empty squad and refills the source list,
    // which clears the source description panel.
    hooks.newRecord = [this] {
        ResetSquad();
        RefreshSquad();
        FillUnitList();
    };
    // The lambda dereferences m_oSquad each time it is called, so the edited list always reaches
    // the current working copy, including the new one that ResetSquad makes.
    auto list = std::make_unique<CEditedListOf<CUnitList, CMultUnit>>(
        [] { return MGlobal::GetArmyList()->ArmyUnits(); }, CGenUnit::Squad,
        [this]() -> CMultUnit& { return *m_oSquad; });
    return std::make_unique<CItemEditorWorkflow>(column, std::move(list), hooks);
}

void FSquadComposer::ConnectHandlers()
{
    FollowField(m_ui.tedName, [this](const QString& text) { m_oSquad->SetName(text); });
    // After the working copy has taken the name, which it takes whole.
    connect(m_ui.tedName, &VkControl::Change, this, [this] { WarnIfNameCut(); });
    FollowField(m_ui.tedDescr, [this](const QString& text) { m_oSquad->SetDescr(text); });
    for (int filter = 0; filter < int(m_ui.optFilter.size()); ++filter)
        connect(m_ui.optFilter[filter], &VkControl::Click, this, [this, filter] { ChooseFilter(filter); });

    // A single click only describes the source row; a double click adds it as a member.
    connect(m_ui.lstUnits, &VkControl::Click, this, [this] { DescribeSource(); });
    connect(m_ui.lstUnits, &VkControl::DblClick, this, [this] { AddUnit(); });
    connect(m_ui.cmdAddUnit, &VkControl::Click, this, [this] { AddUnit(); });
    connect(m_ui.cmdShowSelUnit, &VkControl::Click, this, [this] { ShowSelectedUnit(); });

    connect(m_ui.lstSquadUnits, &VkControl::Click, this, [this] { DescribeMember(); });
    // A double click on a member row removes that member.
    connect(m_ui.lstSquadUnits, &VkControl::DblClick, this, [this] { RemoveUnit(); });
    // Edits typed into a row's cells come in as Change events with the row and column.
    connect(m_ui.lstSquadUnits, &VkEditList::Change, this,
            [this](VkListChangeArgs& args) { QuantityChanged(args); });
    connect(m_ui.cmdRemoveUnit, &VkControl::Click, this, [this] { RemoveUnit(); });
    connect(m_ui.cmdUnitMoveUp, &VkControl::Click, this, [this] { MoveUnit(true); });
    connect(m_ui.cmdUnitMoveDown, &VkControl::Click, this, [this] { MoveUnit(false); });

    // The filter buttons take no hover border.
    HighlightOnHover({m_ui.cmdAddUnit, m_ui.cmdShowSelUnit, m_ui.cmdRemoveUnit, m_ui.cmdUnitMoveUp,
                      m_ui.cmdUnitMoveDown},
                     {m_ui.frmSource, m_ui.frmTarget});
}

// ---- The working copy and its display ----------------------------------------------

void FSquadComposer::ResetSquad()
{
    // Replaces the working copy with an empty squad; the controls keep showing the old one until
    // RefreshSquad runs.
    m_oSquad = std::make_unique<CMultUnit>();
}

bool FSquadComposer::IsSquadValid(bool showMessages)
{
    // A name that reads back empty fails the check, whatever the other fields hold.
    if (!MReadBack::ReadsBackEmpty(m_oSquad->Name()))
        return true;
    if (showMessages)
        vb::msgBox(QStringLiteral(
                       "No unit name specified. Specify a name for the unit before adding it to the database."),
                   vb::MsgIcon::Exclamation);
    return false;
}

void FSquadComposer::WarnIfNameCut()
{
    const QString name = m_ui.tedName->Text();
    // The warning comes up only when m_nameCut.Due agrees, given whether the saved name would come
    // back cut and whether the workflow is loading.
    if (!m_nameCut.Due(MReadBack::TextLoss(name) == MReadBack::Loss::Cut, Workflow().Loading()))
        return;
    vb::msgBox(QStringLiteral("The squad name is ") + QString::number(MReadBack::Length(name))
                   + QStringLiteral(" characters long, and a saved army list keeps at most ")
                   + QString::number(MReadBack::KeptLength(name))
                   + QStringLiteral(" characters of it: the name would come back cut. Shorten the name of the "
                                    "squad before saving it."),
               vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
}

void FSquadComposer::RefreshSquad()
{
    // The scope lasts to the end of this method, so it covers every text write below;
    // WarnIfNameCut passes Workflow().Loading() to its check.
    const auto loading = Workflow().LoadingScope();
    const CMultUnit& squad = *m_oSquad;
    m_ui.tedName->SetText(squad.Name());
    m_ui.tedDescr->SetText(squad.Descr());
    m_ui.tedPointCost->SetText(MFileFormat::NumToStr(squad.EquippedPointCost()));
    m_ui.lstSquadUnits->Clear();
    // Rows are appended in member order, so row i is member i + 1.
    for (const auto& member : squad)
        AddMemberRow(QString::number(member->Quantity()), std::nullopt, member->Name());
    // The member rows were rebuilt and nothing is selected, so the member panel is cleared.
    m_ui.lblSpecialDescr[MemberPanel]->SetCaption(QString());
    UpdateButtons();
    UpdateSquadCount();
}

void FSquadComposer::UpdateSquadCount()
{
    // The caption counts members (rows), not the sum of their quantities.
    m_ui.frmTarget->SetCaption(QStringLiteral("Units in Squad: ") + QString::number(m_oSquad->Count()));
}

void FSquadComposer::UpdateButtons()
{
    const int selected = m_ui.lstSquadUnits->ListIndex();
    const int count = m_ui.lstSquadUnits->ListCount();
    // Example with 3 rows: with row 0 selected, Up is off and Down is on; with row 2 selected, Up
    // is on and Down is off; with nothing selected (-1), all three member buttons are off.
    m_ui.cmdRemoveUnit->SetEnabled(selected >= 0);
    m_ui.cmdUnitMoveUp->SetEnabled(selected >= 1 && selected < count);
    m_ui.cmdUnitMoveDown->SetEnabled(selected >= 0 && selected < count - 1);
    const bool source = m_ui.lstUnits->ListIndex() >= 0;
    m_ui.cmdAddUnit->SetEnabled(source);
    m_ui.cmdShowSelUnit->SetEnabled(source);
}

// ---- The source list ----------------------------------------------------------------

void FSquadComposer::FillUnitList()
{
    // The filter kind is taken from m_lFilter, so ChooseFilter sets it before refilling.
    m_unitRows.Fill(*m_ui.lstUnits, MGlobal::GetArmyList()->ArmyUnits(), MUnitFilter::FromTypeFilter(m_lFilter));
    m_ui.lblSpecialDescr[SourcePanel]->SetCaption(QString());
    UpdateButtons();
}

void FSquadComposer::ChooseFilter(int filter)
{
    // Resets the rest of the button group, leaving only the chosen filter shown as selected.
    MVentaroUtils::ResetControlGroup(this, FilterGroup, FilterGroup, filter);
    m_lFilter = filter;
    RunReported([this] { FillUnitList(); });
}

void FSquadComposer::DescribeSource()
{
    RunReported([this] {
        // Without a selected row the panel keeps its caption, and only the buttons are updated.
        if (m_ui.lstUnits->ListIndex() >= 0)
            m_ui.lblSpecialDescr[SourcePanel]->SetCaption(
                MUnitLists::Description(m_unitRows.SelectedEntry(*m_ui.lstUnits), m_unitRows.SelectedName(*m_ui.lstUnits)));
        UpdateButtons();
    });
}

void FSquadComposer::ShowSelectedUnit()
{
    RunReported([this] {
        if (m_ui.lstUnits->ListIndex() >= 0)
            MUnitLists::ShowInUnitViewer(m_unitRows.SelectedPosition(*m_ui.lstUnits));
    });
}

// ---- The members --------------------------------------------------------------------

void FSquadComposer::AddUnit()
{
    RunReported([this] {
        // With no source row selected, nothing is added, but the squad is still redrawn.
        if (m_ui.lstUnits->ListIndex() >= 0) {
            auto member = std::make_shared<CGenUnit>();
            const std::optional<Failure> failure = Attempt([&] {
                // The new member starts as a basic unit and then takes over the selected army-list
                // entry by Clone.
                member->NewUnit(CGenUnit::BasicUnit);
                member->Clone(*MGlobal::GetArmyList()->ArmyUnits()->Item(m_unitRows.SelectedPosition(*m_ui.lstUnits)));
            });
            if (failure) {
                // A failed copy is reported with its error number and description, and the squad
                // is left unchanged.
                vb::msgBox(QStringLiteral("Cannot add unit (") + QString::number(failure->number)
                               + QStringLiteral(": ") + failure->description + QStringLiteral(")."),
                           vb::MsgIcon::None, vb::MsgButtons::OK);
            } else {
                // Each addition is a member of its own, a reference copy with
                // quantity 1.
                m_oSquad->Add(member);
                Workflow().MarkChanged();
            }
        }
        RefreshSquad();
    });
}

void FSquadComposer::AddMemberRow(const QString& quantity, std::optional<int> index, const QString& name)
{
    VkEditList& rows = *m_ui.lstSquadUnits;
    rows.AddItem(quantity, index, MGuiUtils::ShownName(name));
}

void FSquadComposer::RemoveUnit()
{
    RunReported([this] {
        // Rows and members match one to one: the member list is never
        // filtered.
        const int selected = m_ui.lstSquadUnits->ListIndex();
        if (selected >= 0) {
            // Row index 0-based, member index 1-based: row 2 removes member 3.
            m_oSquad->Remove(selected + 1);
            Workflow().MarkChanged();
        }
        RefreshSquad();
    });
}

void FSquadComposer::MoveUnit(bool up)
{
    RunReported([&] {
        VkEditList& rows = *m_ui.lstSquadUnits;
        const int selected = rows.ListIndex();
        if (selected < 0)
            return;
        const auto members = m_oSquad->Units();
        // The returned value is used as the member's new 1-based position; 0 or less means nothing
        // moved, for example Up on the first member.
        const int moved = up ? members->ShiftObjUp(selected + 1) : members->ShiftObjDown(selected + 1);
        if (moved > 0) {
            // Only the moved row is rebuilt, with its shown quantity and name text, and not the
            // whole list. The selection then follows the row to its new place, and UpdateButtons
            // below sees that place.
            const QString quantity = rows.ItemList(selected);
            const QString name = rows.TagList(selected);
            rows.RemoveItem(selected);
            AddMemberRow(quantity, moved - 1, name);
            rows.SetListIndex(moved - 1);
            Workflow().SetState(1);
        }
    });
    // Called outside RunReported, so the buttons are updated even when the move fails.
    UpdateButtons();
}

void FSquadComposer::QuantityChanged(const VkListChangeArgs& args)
{
    // The names are the window's own writes, never the user's.
    if (args.Column != 0)
        return;
    RunReported([&] {
        // Text that is no number changes nothing; the row keeps it until the
        // next redisplay.
        const std::optional<double> number = MGuiUtils::NumberFromText(m_ui.lstSquadUnits->ItemList(args.Index));
        if (!number)
            return;
        // The typed number is rounded and bounded by QuantityFor: "0" stores 1 and "2.5" stores 2.
        m_oSquad->Item(args.Index + 1)->SetQuantity(QuantityFor(*number));
        Workflow().SetState(1);
        // The redraw replaces the typed text with the stored quantity and updates the squad's
        // cost.
        RefreshSquad();
    });
}

void FSquadComposer::DescribeMember()
{
    RunReported([this] {
        // The army list's master of the member, not the member with its
        // quantity.
        if (const int row = m_ui.lstSquadUnits->ListIndex(); row >= 0)
            m_ui.lblSpecialDescr[MemberPanel]->SetCaption(MUnitLists::Description(m_oSquad->Item(row + 1)->Name()));
        UpdateButtons();
    });
}
