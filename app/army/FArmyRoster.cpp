/*
 * Report window: URoster2 is registered before the layout that uses it is loaded, then the report
 * view and three buttons are bound and margins are measured from the loaded layout. Each resize
 * after that places the report and the buttons again. Each Show method sets the caption and the
 * proposed save name before passing the data to the view. Print hands off to the view. Save As
 * copies the view's temporary file to a path the user chooses, after checking that the path is not
 * that file and confirming any overwrite.
 */
#include "army/FArmyRoster.h"

#include "army/URoster2.h"

#include "CArmyList.h"
#include "CArmyRoster.h"
#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "platform/FileServices.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/CIVGuiHandler.h"
#include "shell/MGuiUtils.h"

#include <QResizeEvent>
#include <QSaveFile>

#include <cmath>

namespace {

const QString HtmlExtension = QStringLiteral(".html");

// Replaces target with a copy of source; the old target stays whole when
// the copy fails.
void CopyReplacing(const QString& source, const QString& target)
{
    // The whole source is read into memory first. QSaveFile writes to a temporary file and
    // replaces the target only on commit; a short write or a failed commit throws.
    const QByteArray bytes = vb::readFileBytes(source);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw vb::openError(target, QIODevice::WriteOnly);
    if (out.write(bytes) != bytes.size() || !vb::commitSaveFile(out))
        throw vb::fileError(out);
}

} // namespace

FArmyRoster::FArmyRoster(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>()), m_dlgSaveAs(this)
{
    // Registered before the layout is loaded, because the layout binds rosArmy as a URoster2.
    URoster2::RegisterClass();
    LoadForm(QStringLiteral(":/layouts/FArmyRoster.json"));
    m_ui.rosArmy = Bind<URoster2>(QStringLiteral("rosArmy"));
    m_ui.cmdPrint = Bind<VkColorButton>(QStringLiteral("cmdPrint"));
    m_ui.cmdSaveAs = Bind<VkColorButton>(QStringLiteral("cmdSaveAs"));
    m_ui.cmdExit = Bind<VkColorButton>(QStringLiteral("cmdExit"));
    // The layout is loaded at a fixed size; this window is sizable.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    m_gui->SetSkin(this, MGlobal::GetSkin());
    URoster2* roster = Roster();
    roster->SetSkin(MGlobal::GetSkin());
    roster->SetArmyList(MGlobal::GetArmyList());
    // Measured once, before any resize can lay out; m_measured guards resizeEvent until then.
    MeasureLayout();

    // Used only until a Show method proposes a name of its own.
    m_defaultFileName = QStringLiteral("myarmy") + HtmlExtension;
    m_dlgSaveAs.SetInitDir(vb::ProgramFolder::path() + QStringLiteral("/Data"));
    // Cancelling the dialog then raises a VbError, which SaveAs takes as a cancel.
    m_dlgSaveAs.SetCancelError(true);
    m_dlgSaveAs.SetFilter(QStringLiteral("IV Army Report (*") + HtmlExtension + QStringLiteral(")|*") + HtmlExtension
                          + QLatin1Char('|'));
    m_dlgSaveAs.SetDefaultExt(HtmlExtension);
    m_dlgSaveAs.SetFileName(m_defaultFileName);

    connect(m_ui.cmdPrint, &VkControl::Click, this, [this] { Print(); });
    connect(m_ui.cmdSaveAs, &VkControl::Click, this, [this] { SaveAs(); });
    // Exit unloads the window, and OnUnload releases the GUI handler.
    connect(m_ui.cmdExit, &VkControl::Click, this, [this] { Unload(); });
    MGuiUtils::HighlightOnHover(this, m_gui, {m_ui.cmdPrint, m_ui.cmdSaveAs, m_ui.cmdExit});
}

FArmyRoster::~FArmyRoster() = default;

void FArmyRoster::OnUnload()
{
    m_gui.reset();
}

// ---- Show operations ----------------------------------------------------------

void FArmyRoster::ShowArmyRoster(const CArmyRoster& p_army_roster)
{
    SetCaption(p_army_roster.Name());
    // The proposed name is the roster's name plus .html.
    m_dlgSaveAs.SetFileName(p_army_roster.Name() + HtmlExtension);
    Roster()->ShowArmyRoster(p_army_roster);
}

void FArmyRoster::ShowArmyList(const CArmyList& p_army_list)
{
    SetCaption(p_army_list.Name());
    m_dlgSaveAs.SetFileName(p_army_list.Name() + HtmlExtension);
    Roster()->ShowArmyList(p_army_list);
}

void FArmyRoster::ShowWeaponList(const CEqList& p_weapon_list, const QString& p_def_filename)
{
    SetCaption(QStringLiteral("Army Weapons"));
    // With the default empty p_def_filename, this proposes "Weapons of .html".
    m_dlgSaveAs.SetFileName(QStringLiteral("Weapons of ") + p_def_filename + HtmlExtension);
    Roster()->ShowWeaponList(p_weapon_list);
}

void FArmyRoster::ShowAccessoryList(const CEqList& p_accessory_list, const QString& p_def_filename)
{
    SetCaption(QStringLiteral("Army Accessories"));
    m_dlgSaveAs.SetFileName(QStringLiteral("Accessories of ") + p_def_filename + HtmlExtension);
    Roster()->ShowAccessoryList(p_accessory_list);
}

// ---- Layout -------------------------------------------------------------------

void FArmyRoster::MeasureLayout()
{
    const URoster2* roster = m_ui.rosArmy;
    const VkColorButton* exit = m_ui.cmdExit;
    // Example: ScaleHeight 6000 and a report at top 200 with height 5000 give a bottom of 5200 and
    // a bottom margin of 800. An exit button at top 5300 gives a gap of 100. All values are
    // rounded to whole twips.
    const double rosterBottom = roster->Top() + roster->Height();
    m_bottomMargin = std::round(ScaleHeight() - rosterBottom);
    m_gap = std::round(exit->Top() - rosterBottom);
    m_rightMargin = std::round(ScaleWidth() - (roster->Left() + roster->Width()));
    m_measured = true;
}

void FArmyRoster::resizeEvent(QResizeEvent* event)
{
    CForm::resizeEvent(event);
    // Resizes before measuring are ignored, because the margins are still zero.
    if (m_measured)
        LayoutControls();
}

void FArmyRoster::LayoutControls()
{
    URoster2* roster = m_ui.rosArmy;
    // Below its margins the report shrinks to nothing; no size goes negative.
    roster->SetWidth(std::max(0.0, ScaleWidth() - (roster->Left() + m_rightMargin)));
    roster->SetHeight(std::max(0.0, ScaleHeight() - (roster->Top() + m_bottomMargin)));
    // Continuing the example at ScaleHeight 8000: the report height is 8000 - (200 + 800) = 7000,
    // and the buttons' top is 200 + 7000 + 100 = 7300.
    const double buttonTop = roster->Top() + roster->Height() + m_gap;

    m_ui.cmdExit->SetTop(buttonTop);
    // Exit keeps the right margin; Print and Save As move only vertically.
    m_ui.cmdExit->SetLeft(ScaleWidth() - (m_ui.cmdExit->Width() + m_rightMargin));
    m_ui.cmdPrint->SetTop(buttonTop);
    m_ui.cmdSaveAs->SetTop(buttonTop);
}

// ---- Commands -----------------------------------------------------------------

void FArmyRoster::Print()
{
    Roster()->PrintRoster();
}

bool FArmyRoster::ConfirmOverwrite(const QString& fileName) const
{
    const QString question = QStringLiteral("File \"") + fileName + QStringLiteral("\" already exists.")
        + QStringLiteral("\n\nOverwrite it?");
    return vb::msgBox(question, vb::MsgIcon::Question, vb::MsgButtons::YesNo) == vb::MsgAnswer::Yes;
}

void FArmyRoster::SaveAs()
{
    // The file the report view wrote; it is the copy's source.
    const QString temporaryFile = Roster()->TemporaryFilePath();
    QString target;
    // The dialog is shown again until the chosen name differs from the temporary file, or the user
    // cancels.
    for (;;) {
        try {
            m_dlgSaveAs.ShowSave();
        } catch (const vb::VbError&) {
            return; // cancelled
        }
        target = m_dlgSaveAs.FileName();
        // Exact text: the report cannot be copied onto itself.
        if (target != temporaryFile)
            break;
        vb::msgBox(QStringLiteral("File name not valid. Please choose a different file name."),
                   vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
    }
    // An existing target needs a Yes. A No abandons the save without showing the dialog again.
    if (vb::pathKind(target) != vb::PathKind::Missing && !ConfirmOverwrite(target))
        return;
    try {
        CopyReplacing(temporaryFile, target);
    } catch (const vb::VbError&) {
        vb::msgBox(QStringLiteral("Error while saving the report."), vb::MsgIcon::Exclamation,
                   vb::MsgButtons::OK);
    }
}
