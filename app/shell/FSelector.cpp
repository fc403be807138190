/*
 * Fills its list from an equipment or unit list, shows it modally and records the pick. The two
 * Show methods only build the entries, each a name and a 1-based position, inside a lambda. Show
 * runs that lambda within its try block, so the error for a null list lands in the error box. Each
 * line stores its position as item data, and m_names maps positions back to names, so PickLine
 * gets both from the selected line. Confirm and Cancel set m_ok and hide the window, which ends
 * ShowModal, and Show then returns m_ok.
 */
#include "shell/FSelector.h"

#include "CEqList.h"
#include "CUnitList.h"
#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "platform/MessageService.h"
#include "platform/VbError.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CLabel.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"

FSelector::FSelector(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>())
{
    LoadForm(QStringLiteral(":/layouts/FSelector.json"));
    m_ui.lblPrompt = Bind<CLabel>(QStringLiteral("lblPrompt"));
    m_ui.lstItems = Bind<CListBox>(QStringLiteral("lstItems"));
    m_ui.cmdOK = Bind<VkColorButton>(QStringLiteral("cmdOK"));
    m_ui.cmdCancel = Bind<VkColorButton>(QStringLiteral("cmdCancel"));

    m_gui->SetSkin(this, MGlobal::GetSkin());

    connect(m_ui.lstItems, &VkControl::Click, this, [this] { PickLine(); });
    // PickLine runs first, so Confirm judges the line just double-clicked rather than the earlier
    // pick.
    connect(m_ui.lstItems, &VkControl::DblClick, this, [this] {
        PickLine();
        Confirm();
    });
    connect(m_ui.cmdOK, &VkControl::Click, this, [this] { Confirm(); });
    connect(m_ui.cmdCancel, &VkControl::Click, this, [this] { Cancel(); });
    MGuiUtils::HighlightOnHover(this, m_gui, {m_ui.cmdOK, m_ui.cmdCancel});
}

FSelector::~FSelector() = default;

QString FSelector::Prompt() const
{
    return m_ui.lblPrompt->Caption();
}

void FSelector::SetPrompt(const QString& prompt)
{
    m_ui.lblPrompt->SetCaption(prompt);
}

QString FSelector::OKCaption() const
{
    return m_ui.cmdOK->Caption();
}

void FSelector::SetOKCaption(const QString& caption)
{
    m_ui.cmdOK->SetCaption(caption);
}

QString FSelector::CancelCaption() const
{
    return m_ui.cmdCancel->Caption();
}

void FSelector::SetCancelCaption(const QString& caption)
{
    m_ui.cmdCancel->SetCaption(caption);
}

bool FSelector::ShowEqList(const std::shared_ptr<CEqList>& list)
{
    return Show([&list] {
        if (!list)
            throw vb::VbError(vb::ErrObjectNotSet);
        Entries entries;
        int position = 0;
        for (const auto& entry : *list)
            entries.append({entry->Name(), ++position});
        return entries;
    });
}

bool FSelector::ShowUnitList(const std::shared_ptr<CUnitList>& list, qint32 unitClass)
{
    return Show([&list, unitClass] {
        if (!list)
            throw vb::VbError(vb::ErrObjectNotSet);
        Entries entries;
        int position = 0;
        for (const auto& entry : *list) {
            // Counted before the class test, so a position stays the entry's place in the whole
            // list. For example, with classes 1, 2, 1 and unitClass 1, the two lines carry
            // positions 1 and 3.
            ++position;
            if (unitClass == 0 || entry->GenUnitClass() == unitClass)
                entries.append({entry->Name(), position});
        }
        return entries;
    });
}

bool FSelector::Show(const std::function<Entries()>& entries)
{
    try {
        m_ui.lstItems->Clear();
        m_names.clear();
        // A line carries its entry's position: names may be empty or alike.
        for (const auto& [name, position] : entries()) {
            m_ui.lstItems->AddItem(MGuiUtils::ShownName(name));
            m_ui.lstItems->SetItemData(m_ui.lstItems->NewIndex(), position);
            m_names.insert(position, name);
        }
        // The previous showing's pick is cleared, and OK starts disabled.
        m_ok = false;
        m_selection.clear();
        m_position = 0;
        UpdateOK();
        // Has no owner window; it returns once Confirm or Cancel hides the window.
        ShowModal(nullptr);
    } catch (const vb::VbError& error) {
        MGuiUtils::ShowErrorBox(error);
    }
    return m_ok;
}

void FSelector::PickLine()
{
    // The selected line; none where no line is selected (a double click
    // below the lines of an empty list).
    const int line = m_ui.lstItems->ListIndex();
    // Item data holds the entry's position, not the line number, because the lines can skip
    // entries that the unit class hides.
    m_position = line >= 0 ? m_ui.lstItems->ItemData(line) : 0;
    // value() gives an empty name for position 0.
    m_selection = m_names.value(m_position);
    UpdateOK();
}

void FSelector::Confirm()
{
    // Position 0 means no line is picked. OK is disabled then, but a double click still reaches
    // here.
    if (m_position == 0) {
        vb::msgBox(QStringLiteral("No item selected!"), vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
        return;
    }
    m_ok = true;
    hide();
}

void FSelector::Cancel()
{
    m_ok = false;
    hide();
}

bool FSelector::OnQueryUnload()
{
    // The close box ends the showing as "Cancel" does; the window stays for
    // the next showing and goes when its caller deletes it.
    Cancel();
    // Returning false refuses the unload, so the window survives the close box.
    return false;
}

void FSelector::UpdateOK()
{
    m_ui.cmdOK->SetEnabled(m_position != 0);
}
