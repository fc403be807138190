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

#include <QFileDialog>
#include <QResizeEvent>
#include <QSaveFile>
#include <QStringList>

#include <cmath>

namespace {

const QString HtmlExtension = QStringLiteral(".html");

FArmyRoster::SaveDialogHook& SaveDialogHookRef()
{
    static FArmyRoster::SaveDialogHook hook;
    return hook;
}

// "Description|pattern|..." pairs as the file dialog's name filters.
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        const QString wrapped = QLatin1Char('(') + patterns + QLatin1Char(')');
        filters << (description.endsWith(wrapped) ? description
                                                  : description + QLatin1Char(' ') + wrapped);
    }
    return filters;
}

std::optional<QString> ShowRealSaveDialog(const FArmyRoster::SaveDialogSettings& settings, QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The window asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(settings.InitDir);
    dialog.setNameFilters(NameFilters(settings.Filter));
    QString suffix = settings.DefaultExt;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(settings.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Replaces target with a copy of source; the old target stays whole when
// the copy fails.
void CopyReplacing(const QString& source, const QString& target)
{
    const QByteArray bytes = vb::readFileBytes(source);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw vb::openError(target, QIODevice::WriteOnly);
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw vb::fileError(out);
}

} // namespace

void FArmyRoster::SetSaveDialogHook(SaveDialogHook hook)
{
    SaveDialogHookRef() = std::move(hook);
}

FArmyRoster::FArmyRoster(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>())
{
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
    MeasureLayout();

    m_defaultFileName = QStringLiteral("myarmy") + HtmlExtension;
    m_saveDialog.InitDir = vb::ProgramFolder::path() + QStringLiteral("/Data");
    m_saveDialog.CancelError = true;
    m_saveDialog.Filter = QStringLiteral("IV Army Report (*") + HtmlExtension + QStringLiteral(")|*")
        + HtmlExtension + QLatin1Char('|');
    m_saveDialog.DefaultExt = HtmlExtension;
    m_saveDialog.FileName = m_defaultFileName;

    connect(m_ui.cmdPrint, &VkControl::Click, this, [this] { Print(); });
    connect(m_ui.cmdSaveAs, &VkControl::Click, this, [this] { SaveAs(); });
    connect(m_ui.cmdExit, &VkControl::Click, this, [this] { Unload(); });
    for (VkColorButton* button : {m_ui.cmdPrint, m_ui.cmdSaveAs, m_ui.cmdExit}) {
        connect(button, &VkControl::MouseMove, this, [this, button](VkMouseArgs&) {
            if (m_gui)
                m_gui->HighlightButton(button);
        });
    }
    connect(this, &CForm::MouseMove, this, [this](VkMouseArgs&) {
        if (m_gui)
            m_gui->UnhighlightButton(nullptr);
    });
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
    m_saveDialog.FileName = p_army_roster.Name() + HtmlExtension;
    Roster()->ShowArmyRoster(p_army_roster);
}

void FArmyRoster::ShowArmyList(const CArmyList& p_army_list)
{
    SetCaption(p_army_list.Name());
    m_saveDialog.FileName = p_army_list.Name() + HtmlExtension;
    Roster()->ShowArmyList(p_army_list);
}

void FArmyRoster::ShowWeaponList(const CEqList& p_weapon_list, const QString& p_def_filename)
{
    SetCaption(QStringLiteral("Army Weapons"));
    m_saveDialog.FileName = QStringLiteral("Weapons of ") + p_def_filename + HtmlExtension;
    Roster()->ShowWeaponList(p_weapon_list);
}

void FArmyRoster::ShowAccessoryList(const CEqList& p_accessory_list, const QString& p_def_filename)
{
    SetCaption(QStringLiteral("Army Accessories"));
    m_saveDialog.FileName = QStringLiteral("Accessories of ") + p_def_filename + HtmlExtension;
    Roster()->ShowAccessoryList(p_accessory_list);
}

// ---- Layout -------------------------------------------------------------------

void FArmyRoster::MeasureLayout()
{
    const URoster2* roster = m_ui.rosArmy;
    const VkColorButton* exit = m_ui.cmdExit;
    const double rosterBottom = roster->Top() + roster->Height();
    m_bottomMargin = std::round(ScaleHeight() - rosterBottom);
    m_gap = std::round(exit->Top() - rosterBottom);
    m_rightMargin = std::round(ScaleWidth() - (roster->Left() + roster->Width()));
    m_measured = true;
}

void FArmyRoster::resizeEvent(QResizeEvent* event)
{
    CForm::resizeEvent(event);
    if (m_measured)
        LayoutControls();
}

void FArmyRoster::LayoutControls()
{
    URoster2* roster = m_ui.rosArmy;
    // Below its margins the report shrinks to nothing; no size goes negative.
    roster->SetWidth(std::max(0.0, ScaleWidth() - (roster->Left() + m_rightMargin)));
    roster->SetHeight(std::max(0.0, ScaleHeight() - (roster->Top() + m_bottomMargin)));
    const double buttonTop = roster->Top() + roster->Height() + m_gap;

    m_ui.cmdExit->SetTop(buttonTop);
    m_ui.cmdExit->SetLeft(ScaleWidth() - (m_ui.cmdExit->Width() + m_rightMargin));
    m_ui.cmdPrint->SetTop(buttonTop);
    m_ui.cmdSaveAs->SetTop(buttonTop);
}

// ---- Commands -----------------------------------------------------------------

void FArmyRoster::Print()
{
    Roster()->PrintRoster();
}

std::optional<QString> FArmyRoster::AskFileName()
{
    const SaveDialogHook& hook = SaveDialogHookRef();
    std::optional<QString> chosen = hook ? hook(m_saveDialog, this) : ShowRealSaveDialog(m_saveDialog, this);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // The dialog shows the name last chosen next time.
    m_saveDialog.FileName = *chosen;
    return chosen;
}

bool FArmyRoster::ConfirmOverwrite(const QString& fileName) const
{
    const QString question = QStringLiteral("File \"") + fileName + QStringLiteral("\" already exists.")
        + QStringLiteral("\n\nOverwrite it?");
    return vb::msgBox(question, vb::MsgIcon::Question, vb::MsgButtons::YesNo) == vb::MsgAnswer::Yes;
}

void FArmyRoster::SaveAs()
{
    const QString temporaryFile = Roster()->TemporaryFilePath();
    std::optional<QString> target;
    for (;;) {
        target = AskFileName();
        if (!target)
            return;
        // Exact text: the report cannot be copied onto itself.
        if (*target != temporaryFile)
            break;
        vb::msgBox(QStringLiteral("File name not valid. Please choose a different file name."),
                   vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
    }
    if (vb::pathKind(*target) != vb::PathKind::Missing && !ConfirmOverwrite(*target))
        return;
    try {
        CopyReplacing(temporaryFile, *target);
    } catch (const vb::VbError&) {
        vb::msgBox(QStringLiteral("Error while saving the report."), vb::MsgIcon::Exclamation,
                   vb::MsgButtons::OK);
    }
}
