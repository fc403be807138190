/*
 * Builds the army composer window on the shared document form: it binds its controls from a
 * layout, fills one list box with the army list's entries and another with the roster's entries,
 * each through its own filter, and wires clicks and double clicks to describe, add, remove and
 * reorder entries. Every command reaches entries through m_unitRows and m_rosterRows, which map
 * each shown row to its entry's position, so filtering never changes which entry a row means. Add
 * and remove go through the global roster and then rebuild the roster side with RefreshRoster,
 * while a move shifts only the one row. UpdateButtons runs after every refill or selection change,
 * so the buttons always match the current selections.
 */
#include "army/FArmyComposer.h"

#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CGenUnit.h"
#include "CUnitList.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "MUnitFilter.h"
#include "army/FArmyRoster.h"
#include "army/MUnitLists.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "lists/VkChoiceList.h"
#include "editors/CItemEditorForm.h"
#include "platform/MessageService.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"
#include "text/VkTextEdit.h"

namespace {

using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

// Adapts the roster getter to the std::shared_ptr<CUnitDocument> signature the descriptor's
// document slot takes.
std::shared_ptr<CUnitDocument> RosterDocument()
{
    return MGlobal::GetArmyRoster();
}

// Descriptor the base form is built from: document kind, display name, document and file
// accessors, the refresh hook MGlobal::RefreshRosterUnits and the fixed prompt and error texts. It
// differs from the army list's descriptor in these texts and hooks and in both boolean flags,
// which are true here.
const CUnitDocumentForm::Document kArmyRoster = {
    MGlobal::ArmyRosterKind,
    "army roster",
    &RosterDocument,
    &MGlobal::GetArmyRosterFile,
    true,
    "No army roster file selected.",
    "Are you sure you want to reload the Army Roster? All changes since the last save will be lost!",
    "Error while reading army roster.",
    "Error while saving army roster.",
    "Are you sure you want to remove all the units from the army?",
    &MGlobal::RefreshRosterUnits,
    "It was not possible to find the following units in the Army List:",
    "The image will be shown full size on the army roster viewer",
    true,
};

// The panels of the two lists.
constexpr int UnitPanel = 0;
constexpr int RosterPanel = 1;

// Looks the roster up anew on every call instead of keeping its unit list.
std::shared_ptr<CUnitList> RosterUnits()
{
    return MGlobal::GetArmyRoster()->ArmyUnits();
}

} // namespace

FArmyComposer::FArmyComposer(QWidget* parent) : CUnitDocumentForm(kArmyRoster, parent)
{
    LoadDocumentForm(QStringLiteral(":/layouts/FArmyComposer.json"));
    m_ui.cmbUnitType = Bind<VkChoiceList>(QStringLiteral("cmbUnitType"));
    m_ui.cmbArmyUnitType = Bind<VkChoiceList>(QStringLiteral("cmbArmyUnitType"));
    m_ui.cmdAddUnit = Bind<VkColorButton>(QStringLiteral("cmdAddUnit"));
    m_ui.frmTarget = Bind<VkFrame>(QStringLiteral("frmTarget"));
    m_ui.lstRosterUnits = Bind<CListBox>(QStringLiteral("lstRosterUnits"));
    m_ui.cmdRemoveUnit = Bind<VkColorButton>(QStringLiteral("cmdRemoveUnit"));
    m_ui.cmdUnitMoveUp = Bind<VkColorButton>(QStringLiteral("cmdUnitMoveUp"));
    m_ui.cmdUnitMoveDown = Bind<VkColorButton>(QStringLiteral("cmdUnitMoveDown"));
    // The layout has two description frames and two labels under each name, and Bind's index picks
    // one: UnitPanel is the army-list side, RosterPanel the roster side.
    for (int panel : {UnitPanel, RosterPanel}) {
        m_ui.frmDescr[panel] = Bind<VkFrame>(QStringLiteral("frmDescr"), panel);
        m_ui.lblSpecialDescr[panel] = Bind<VkLabel>(QStringLiteral("lblSpecialDescr"), panel);
    }
    m_ui.tedPointCost = Bind<VkTextEdit>(QStringLiteral("tedPointCost"));

    // Must follow the Bind calls, because it dereferences the bound move buttons and both labels.
    ApplySkin();
    // A row's index is its filter kind.
    for (VkChoiceList* filter : {m_ui.cmbUnitType, m_ui.cmbArmyUnitType}) {
        for (const QString& caption : MUnitFilter::Captions())
            filter->AddItem(caption);
        filter->SetPrompt(QStringLiteral("Select filter for units:"));
        filter->SetListWindowHeight(3500);
        filter->SetListIndex(MUnitFilter::All);
    }

    OnClick(m_ui.cmbUnitType, [this] { ChooseUnitFilter(m_ui.cmbUnitType->ListIndex()); });
    OnClick(m_ui.cmbArmyUnitType, [this] { ChooseRosterFilter(m_ui.cmbArmyUnitType->ListIndex()); });
    OnClick(m_doc.lstUnits, [this] { DescribeUnitRow(); });
    OnClick(m_ui.lstRosterUnits, [this] { DescribeRosterRow(); });
    // Double-clicking an army-list row adds that entry to the roster; double-clicking a roster row
    // removes its entry. Both are connected to DblClick directly, and each command runs inside
    // RunGuarded.
    connect(m_doc.lstUnits, &VkControl::DblClick, this, [this] { RunGuarded([this] { cmdAddUnit_Click(); }); });
    connect(m_ui.lstRosterUnits, &VkControl::DblClick, this,
            [this] { RunGuarded([this] { cmdRemoveUnit_Click(); }); });
    OnClick(m_ui.cmdAddUnit, [this] { cmdAddUnit_Click(); });
    OnClick(m_ui.cmdRemoveUnit, [this] { cmdRemoveUnit_Click(); });
    OnClick(m_ui.cmdUnitMoveUp, [this] { MoveUnit(true); });
    OnClick(m_ui.cmdUnitMoveDown, [this] { MoveUnit(false); });
    // Opens the viewer on the entry's position taken from m_unitRows, not on the row number.
    OnClick(m_doc.cmdShowSelUnit, [this] {
        if (m_doc.lstUnits->ListIndex() >= 0)
            MUnitLists::ShowInUnitViewer(m_unitRows.SelectedPosition(*m_doc.lstUnits));
    });

    MGuiUtils::HighlightOnHover(
        this, m_gui,
        {m_doc.cmdMenu[0], m_doc.cmdMenu[1], m_doc.cmdMenu[2], m_doc.cmdMenu[3], m_doc.cmdMenu[5], m_doc.cmdExit,
         m_ui.cmdAddUnit, m_doc.cmdShowSelUnit, m_ui.cmdRemoveUnit, m_ui.cmdUnitMoveUp, m_ui.cmdUnitMoveDown,
         m_doc.cmdPictureFileSelect, m_doc.cmdPictureFileClear},
        {m_doc.frmMenu});

    // Fills the army-list side, then the roster side, inside one RunGuarded call.
    RunGuarded([this] {
        FillUnitList();
        RefreshRoster();
    });
    // Runs after both fills, so the form opens in the unchanged state.
    SetChanged(false);
}

FArmyComposer::~FArmyComposer() = default;

void FArmyComposer::ApplySkin()
{
    ApplyDocumentSkin();
    CItemEditorForm::SetSymbol(m_ui.cmdUnitMoveUp, CItemEditorForm::UpGlyph);
    CItemEditorForm::SetSymbol(m_ui.cmdUnitMoveDown, CItemEditorForm::DownGlyph);
    for (VkLabel* label : m_ui.lblSpecialDescr)
        label->Font()->SetSize(10);
}

// Example with 4 roster rows: r = 0 enables Remove and Down but not Up; r = 3 enables Remove and
// Up but not Down; r = -1 disables all three. Add and Show need a selected army-list row.
void FArmyComposer::UpdateButtons()
{
    const int r = m_ui.lstRosterUnits->ListIndex();
    const int n = m_ui.lstRosterUnits->ListCount();
    const int a = m_doc.lstUnits->ListIndex();
    m_ui.cmdRemoveUnit->SetEnabled(r >= 0);
    m_ui.cmdUnitMoveUp->SetEnabled(r >= 1 && r < n);
    m_ui.cmdUnitMoveDown->SetEnabled(r >= 0 && r < n - 1);
    m_ui.cmdAddUnit->SetEnabled(a >= 0);
    m_doc.cmdShowSelUnit->SetEnabled(a >= 0);
}

void FArmyComposer::RefreshRoster()
{
    // The loading scope lives until the method returns, so it covers the field display, the point
    // cost, the roster refill and the count.
    const auto loading = LoadingScope();
    ShowDocumentFields();
    m_ui.tedPointCost->SetText(MFileFormat::NumToStr(MGlobal::GetArmyRoster()->PointCost()));
    // Only the roster side is rebuilt; the army-list side and its selection stay as they are.
    FillRosterList();
    UpdateUnitCount();
}

void FArmyComposer::UpdateUnitCount()
{
    // Counts every roster entry, including those the roster filter hides, so the caption can
    // exceed the number of shown rows.
    m_ui.frmTarget->SetCaption(QStringLiteral("Units in Army: ") + QString::number(RosterUnits()->Count()));
}

void FArmyComposer::FillUnitList()
{
    // The refill can drop the selected row, so the description is cleared and the buttons are
    // re-evaluated.
    m_unitRows.Fill(*m_doc.lstUnits, MGlobal::GetArmyList()->ArmyUnits(), m_lUnitFilter);
    m_ui.lblSpecialDescr[UnitPanel]->SetCaption(QString());
    UpdateButtons();
}

void FArmyComposer::FillRosterList()
{
    m_rosterRows.Fill(*m_ui.lstRosterUnits, RosterUnits(), m_lRosterFilter);
    m_ui.lblSpecialDescr[RosterPanel]->SetCaption(QString());
    UpdateButtons();
}

void FArmyComposer::ChooseUnitFilter(int32_t kind)
{
    // kind is the combo's list index, which the constructor's fill order makes equal to the filter
    // kind.
    m_lUnitFilter = kind;
    FillUnitList();
}

void FArmyComposer::ChooseRosterFilter(int32_t kind)
{
    m_lRosterFilter = kind;
    FillRosterList();
}

void FArmyComposer::DescribeUnitRow()
{
    // Without a selection the old description stays and only the buttons are updated.
    if (m_doc.lstUnits->ListIndex() >= 0)
        m_ui.lblSpecialDescr[UnitPanel]->SetCaption(
            MUnitLists::Description(m_unitRows.SelectedEntry(*m_doc.lstUnits), m_unitRows.SelectedName(*m_doc.lstUnits)));
    UpdateButtons();
}

// Unlike DescribeUnitRow, this passes only the row's name to Description, not its entry.
void FArmyComposer::DescribeRosterRow()
{
    // The army list's master of the entry, which its name finds.
    if (m_ui.lstRosterUnits->ListIndex() >= 0)
        m_ui.lblSpecialDescr[RosterPanel]->SetCaption(MUnitLists::Description(m_rosterRows.SelectedName(*m_ui.lstRosterUnits)));
    UpdateButtons();
}

int FArmyComposer::SelectedRosterPosition() const
{
    return m_rosterRows.SelectedPosition(*m_ui.lstRosterUnits);
}

void FArmyComposer::cmdAddUnit_Click()
{
    // A new CGenUnit is set up as a basic unit and then cloned from the army-list entry the
    // selected row stands for. That new object is what joins the roster, not the army-list entry
    // itself.
    if (m_doc.lstUnits->ListIndex() >= 0) {
        try {
            auto entry = std::make_shared<CGenUnit>();
            entry->NewUnit(CGenUnit::BasicUnit);
            entry->Clone(*MGlobal::GetArmyList()->ArmyUnits()->Item(m_unitRows.SelectedPosition(*m_doc.lstUnits)));
            MGlobal::GetArmyRoster()->Add(entry);
            MarkCommandChange();
        } catch (const vb::VbError& error) {
            vb::msgBox(QStringLiteral("Cannot add unit (") + QString::number(error.number()) + QStringLiteral(": ")
                           + error.description() + QStringLiteral(")."),
                       MsgIcon::None, MsgButtons::OK);
        }
    }
    // Runs in every case, also with no selected row or after an error, so the roster side is
    // always rebuilt.
    RefreshRoster();
}

void FArmyComposer::cmdRemoveUnit_Click()
{
    const int position = SelectedRosterPosition();
    // Position 0 means no roster row is selected, so nothing is removed; the refresh runs anyway.
    if (position > 0) {
        MGlobal::GetArmyRoster()->Remove(position);
        MarkCommandChange();
    }
    RefreshRoster();
}

void FArmyComposer::MoveUnit(bool up)
{
    CListBox* rows = m_ui.lstRosterUnits;
    const int row = rows->ListIndex();
    const int count = rows->ListCount();
    // Repeats UpdateButtons' rule, so a call that would have found the button disabled changes
    // nothing.
    if (up ? (row >= 1 && row < count) : (row >= 0 && row < count - 1)) {
        const auto units = RosterUnits();
        const int position = SelectedRosterPosition();
        // The shift works on the entry's roster position, not on the row. The result is used as
        // the entry's new position, and a value of zero or less means nothing moved.
        const int moved = up ? units->ShiftObjUp(position) : units->ShiftObjDown(position);
        if (moved > 0) {
            // Past an entry the filter hides, the rows keep their order.
            const int newRow = MUnitFilter::ListedRow(*units, m_lRosterFilter, moved);
            // Instead of a full refill, the one row is lifted out with its text and item data,
            // inserted again at newRow, and selected. Example: row 2 moves up to row 1 when the
            // entry above it is shown; when the filter hides that entry, newRow equals row and the
            // list stays as it is.
            if (newRow >= 0 && newRow != row) {
                const QString text = rows->List(row);
                const qint32 entry = rows->ItemData(row);
                rows->RemoveItem(row);
                rows->AddItem(text, newRow);
                rows->SetItemData(newRow, entry);
                rows->SetListIndex(newRow);
            }
            // Marks the change even when no row moved, because the roster's order has still
            // changed.
            MarkCommandChange();
        }
    }
    // The selected row may now be first or last, so the enabled move buttons can change.
    UpdateButtons();
}

void FArmyComposer::ViewRoster()
{
    // The report lives on the stack and is destroyed when the modal call returns.
    FArmyRoster report;
    report.ShowArmyRoster(*MGlobal::GetArmyRoster());
    report.ShowModal(nullptr);
}

void FArmyComposer::SaveRoster()
{
    if (!IsDataValid(true))
        return;
    // Answering No skips the write but still reaches the lines below, which clear the modified
    // flag and the changed state.
    if (vb::msgBox(QStringLiteral("Save changes to file?"), MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes
        && !WriteDocument()) {
        // The roster still differs from its file: the console must ask
        // about it at exit.
        MGlobal::SetModified(DocumentKind(), true);
        return;
    }
    MGlobal::SetModified(DocumentKind(), false);
    SetChanged(false);
}
