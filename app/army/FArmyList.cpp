/*
 * Builds the army list window on the shared document form: it binds seven filter toggles, a
 * description panel and a delete button, and fills the list box with the global army list's
 * entries through the chosen filter. The selected row's entry is found through m_unitRows, which
 * maps each shown row to its entry's position, for describing, viewing and deleting. Each refill
 * clears the description and disables delete and show until a row is selected again. Saving
 * validates, writes, and counts a failed write as an unsaved change.
 */
#include "army/FArmyList.h"

#include "CArmyList.h"
#include "CUnitList.h"
#include "MGlobal.h"
#include "MUnitFilter.h"
#include "army/FArmyRoster.h"
#include "army/MUnitLists.h"
#include "buttons/VkColorButton.h"
#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "platform/MessageService.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"
#include "shell/MVentaroUtils.h"

namespace {

using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

// All seven filter toggles share this group name. Bind's index and ResetControlGroup's kind both
// pick a button in it by filter kind.
const QString FilterGroup = QStringLiteral("optFilter");

std::shared_ptr<CUnitDocument> ArmyListDocument()
{
    return MGlobal::GetArmyList();
}

// The army list's descriptor. Its refresh hook is MGlobal::RefreshArmyListRefs, and both boolean
// flags are false, unlike the roster's.
const CUnitDocumentForm::Document kArmyList = {
    MGlobal::ArmyListKind,
    "army list",
    &ArmyListDocument,
    &MGlobal::GetArmyListFile,
    false,
    "No army list file selected.",
    "Are you sure you want to reload the Army List? All changes since the last save will be lost!",
    "Error while reading army list.",
    "Error while saving army list.",
    "Are you sure you want to remove all the units from the army list?",
    &MGlobal::RefreshArmyListRefs,
    "It was not possible to find the following items in the Army Tables:",
    "The image will be shown full size on the army list viewer",
    false,
};

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

FArmyList::FArmyList(QWidget* parent) : CUnitDocumentForm(kArmyList, parent)
{
    LoadDocumentForm(QStringLiteral(":/layouts/FArmyList.json"));
    // Button index equals filter kind, so optFilter[MUnitFilter::Infantry] is the toggle the
    // constructor selects below.
    for (int kind = 0; kind < FilterCount; ++kind)
        m_ui.optFilter[kind] = Bind<VkColorButton>(FilterGroup, kind);
    m_ui.frmDescr = Bind<VkFrame>(QStringLiteral("frmDescr"));
    m_ui.lblSpecialDescr = Bind<VkLabel>(QStringLiteral("lblSpecialDescr"));
    m_ui.cmdDeleteFromDb = Bind<VkColorButton>(QStringLiteral("cmdDeleteFromDb"));

    ApplySkin();

    for (int kind = 0; kind < FilterCount; ++kind)
        OnClick(m_ui.optFilter[kind], [this, kind] { ChooseFilter(kind); });
    OnClick(m_doc.lstUnits, [this] { ShowSelectedUnit(); });
    OnClick(m_doc.cmdShowSelUnit, [this] {
        if (m_doc.lstUnits->ListIndex() >= 0)
            MUnitLists::ShowInUnitViewer(m_unitRows.SelectedPosition(*m_doc.lstUnits));
    });
    OnClick(m_ui.cmdDeleteFromDb, [this] { cmdDeleteFromDb_Click(); });

    MGuiUtils::HighlightOnHover(
        this, m_gui,
        {m_doc.cmdMenu[0], m_doc.cmdMenu[1], m_doc.cmdMenu[2], m_doc.cmdMenu[3], m_doc.cmdMenu[5],
         m_ui.optFilter[0], m_ui.optFilter[1], m_ui.optFilter[2], m_ui.optFilter[3], m_ui.optFilter[4],
         m_ui.optFilter[5], m_ui.optFilter[6], m_doc.cmdShowSelUnit, m_ui.cmdDeleteFromDb,
         m_doc.cmdPictureFileSelect, m_doc.cmdPictureFileClear, m_doc.cmdExit},
        {m_doc.frmSource, m_doc.frmMenu});

    // The toggle and m_lUnitFilter are set together before the first fill, so the buttons and the
    // rows agree.
    m_ui.optFilter[MUnitFilter::Infantry]->SetValue(vktToggleSelected);
    m_lUnitFilter = MUnitFilter::Infantry;
    RunGuarded([this] {
        FillUnitList();
        RefreshList();
    });
    SetChanged(false);
}

FArmyList::~FArmyList() = default;

void FArmyList::ApplySkin()
{
    ApplyDocumentSkin();
    m_ui.lblSpecialDescr->Font()->SetSize(10);
}

void FArmyList::RefreshList()
{
    const auto loading = LoadingScope();
    ShowDocumentFields();
    FillUnitList();
}

// The refill drops the selection, so the description is cleared and delete and show are disabled.
void FArmyList::FillUnitList()
{
    m_unitRows.Fill(*m_doc.lstUnits, MGlobal::GetArmyList()->ArmyUnits(), m_lUnitFilter);
    m_ui.lblSpecialDescr->SetCaption(QString());
    m_ui.cmdDeleteFromDb->SetEnabled(false);
    m_doc.cmdShowSelUnit->SetEnabled(false);
    UpdateUnitCount();
}

void FArmyList::UpdateUnitCount()
{
    // ListCount counts only the rows the filter shows, so this caption changes with the filter.
    m_doc.frmSource->SetCaption(QStringLiteral("Units in Army List (") + QString::number(m_doc.lstUnits->ListCount())
                                + QStringLiteral(" listed)"));
}

void FArmyList::ChooseFilter(int kind)
{
    // The clicked kind becomes the chosen button of the group before the rows are refilled.
    MVentaroUtils::ResetControlGroup(this, FilterGroup, FilterGroup, kind);
    m_lUnitFilter = kind;
    FillUnitList();
}

void FArmyList::ShowSelectedUnit()
{
    // With no selection, the panel and the buttons stay as they are.
    if (m_doc.lstUnits->ListIndex() < 0)
        return;
    m_ui.lblSpecialDescr->SetCaption(
        MUnitLists::Description(m_unitRows.SelectedEntry(*m_doc.lstUnits), m_unitRows.SelectedName(*m_doc.lstUnits)));
    m_ui.cmdDeleteFromDb->SetEnabled(true);
    m_doc.cmdShowSelUnit->SetEnabled(true);
}

void FArmyList::cmdDeleteFromDb_Click()
{
    if (m_doc.lstUnits->ListIndex() < 0)
        return;
    // The row's text is used only in the messages; the removal goes by the entry's position.
    const QString name = m_doc.lstUnits->Text();
    if (vb::msgBox(QStringLiteral("Delete unit ") + Quoted(name) + QStringLiteral(" from Army List?"),
                   MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    try {
        // The row's entry, which its name may not find: it may have none.
        MGlobal::GetArmyList()->ArmyUnits()->Remove(m_unitRows.SelectedPosition(*m_doc.lstUnits));
    } catch (const vb::VbError& error) {
        // On failure the rows are still refilled, but the changed state is left as it was.
        vb::msgBox(QStringLiteral("Error while trying to delete unit ") + Quoted(name)
                       + QStringLiteral(" from the database: ") + error.description(),
                   MsgIcon::None, MsgButtons::OK);
        FillUnitList();
        return;
    }
    // On success the list is refilled and the form is marked changed.
    FillUnitList();
    SetChanged(true);
}

void FArmyList::ViewList()
{
    FArmyRoster report;
    report.ShowArmyList(*MGlobal::GetArmyList());
    report.ShowModal(nullptr);
}

void FArmyList::SaveList()
{
    if (!IsDataValid(true))
        return;
    // A failed save leaves the list differing from its file: closing must
    // mark it so.
    SetChanged(!WriteDocument());
}
