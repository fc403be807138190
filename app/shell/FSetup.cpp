#include "shell/FSetup.h"

#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CImportedTexts.h"
#include "CSaveRefusal.h"
#include "CReadBackKeys.h"
#include "profile/CProfile.h"
#include "MApp.h"
#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "platform/MessageService.h"
#include "platform/VbError.h"
#include "shell/CIVGuiHandler.h"
#include "shell/MGuiUtils.h"
#include "shell/MPathRefusal.h"
#include "text/VkTextEdit.h"

#include <QScopeGuard>
#include <QStringList>

#include <optional>

namespace {

using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

// The texts of one list of a merge.
struct MergeTexts {
    const char* conflictEnd;
    const char* substituteAll;
    const char* neverSubstitute;
};

// What the commands need of one document: its controls, dialogs and texts,
// and the model's operations on it. One entry per row of the window.
struct Document {
    int16_t kind;
    // The document in the words of a message ("army list"), and the key of
    // its path in the settings file.
    const char* documentWord;
    const char* settingsKey;
    const char* field;
    const char* select;
    const char* save;
    const char* saveAs;
    const char* merge; // nullptr: the document has no merge
    const char* import;
    const char* recalculate;
    const char* documentDialog;
    const char* importDialog;
    // The filter of a dialog: description piece, extension, ")|*",
    // extension, "|".
    const char* description;
    const char* extension;
    const char* importDescription;
    const char* importExtension;

    const char* createEnd;
    const char* readFailure;
    const char* writeFailure;
    const char* importWriteFailure;
    const char* problemHeading;

    const char* openHint;
    const char* mergeHint;
    const char* importHint;
    const char* updateHint;

    QString (*path)();
    void (*setPath)(const QString&);
    bool (*read)(const QString&);
    void (*clear)();
    bool (*importV1)(const QString&);
    // Run after an import; nullptr for none.
    QString (*refreshAfterImport)();
    // After the import and its refresh: fits the texts the target file
    // would not give back whole and no window mends, and tells which.
    QString (*fitImported)();
    // The service of "Update Costs".
    QString (*update)();
    // Merges the document stored at the path into this one; false when
    // the user ended the merge with Cancel. nullptr: no merge.
    bool (*mergeFrom)(const QString&);
};

constexpr MergeTexts kAccessoryMerge = {" already exists in the equipment file, would you like to replace it?",
                                        "Substitute all existing accessories?",
                                        "Never substitute existing accessories?"};
constexpr MergeTexts kWeaponMerge = {" already exists in the equipment file, would you like to replace it?",
                                     "Substitute all existing weapons?", "Never substitute existing weapons?"};
constexpr MergeTexts kUnitMerge = {" already exists in the army list, would you like to replace it?",
                                   "Substitute all existing units?", "Never substitute existing units?"};

void Warn(const QString& text)
{
    vb::msgBox(text, MsgIcon::Exclamation, MsgButtons::OK);
}

void Warn(const char* text)
{
    Warn(QString::fromLatin1(text));
}

bool AskYesNo(const QString& text)
{
    return vb::msgBox(text, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

// The key a list stores an entry under: its Key, or for an entry read
// without one, its upper-cased name.
template <class EntryPtr>
QString KeyOf(const EntryPtr& entry)
{
    const QString key = entry->Key();
    return key.isEmpty() ? entry->Name().toUpper() : key;
}

// Merges source's entries into target, asking about each name both hold.
// A name the file would give back as one target holds counts as that name:
// once saved, both would read back as one record. The replace mode starts
// at "ask with follow-up" for every list. False when the user answered
// Cancel.
template <class List>
bool MergeList(List& target, const List& source, const MergeTexts& texts)
{
    enum class Mode { AskWithFollowUp, AskOnly, ReplaceAll, NeverReplace };
    Mode mode = Mode::AskWithFollowUp;
    // The target's entries by the keys their names file under load after
    // load, kept along with the target: a few look-ups a source entry.
    CReadBackKeys readBack;
    QList<QString> keys;               // by id in readBack
    QList<CReadBackKeys::Runs> runsOf; // by id
    QHash<QString, qsizetype> idOfKey; // folded key -> id
    const auto file = [&](const auto& entry) {
        const qsizetype id = keys.size();
        keys.append(KeyOf(entry));
        runsOf.append(CReadBackKeys::RunsOf(entry->Name()));
        readBack.Insert(id, runsOf.last());
        idOfKey.insert(keys.last().toCaseFolded(), id);
    };
    const auto forget = [&](const QString& key) {
        if (const auto it = idOfKey.constFind(key.toCaseFolded()); it != idOfKey.constEnd()) {
            readBack.Remove(it.value(), runsOf[it.value()]);
            idOfKey.erase(it);
        }
    };
    for (const auto& entry : target)
        file(entry);
    for (const auto& entry : source) {
        QString key = KeyOf(entry);
        if (!target.Exists(key)) {
            const qsizetype met = readBack.Find(entry->Name());
            key = met >= 0 ? keys[met] : QString();
        }
        if (key.isEmpty() || !target.Exists(key)) {
            target.Add(entry);
            file(entry);
            continue;
        }
        bool replace = mode == Mode::ReplaceAll;
        if (mode == Mode::AskWithFollowUp || mode == Mode::AskOnly) {
            const MsgAnswer answer = vb::msgBox(entry->Name() + QString::fromLatin1(texts.conflictEnd)
                                                    + QStringLiteral("\n\"Cancel\" terminates the merge."),
                                                MsgIcon::Question, MsgButtons::YesNoCancel);
            if (answer == MsgAnswer::Cancel)
                return false;
            replace = answer == MsgAnswer::Yes;
            if (mode == Mode::AskWithFollowUp) {
                if (replace)
                    mode = AskYesNo(QString::fromLatin1(texts.substituteAll)) ? Mode::ReplaceAll : Mode::AskOnly;
                else
                    mode = AskYesNo(QString::fromLatin1(texts.neverSubstitute)) ? Mode::NeverReplace : Mode::AskOnly;
            }
        }
        if (replace) {
            target.Remove(key);
            forget(key);
            target.Add(entry);
            file(entry);
        }
    }
    return true;
}

bool MergeEquipment(const QString& file)
{
    CArmyTables source;
    if (!source.ReadInfo(file))
        Warn("Error while reading equipment tables.");
    const auto target = MGlobal::GetArmyTables();
    // Cancel among the accessories leaves the weapons unmerged.
    return MergeList(*target->ArmyAccessories(), *source.ArmyAccessories(), kAccessoryMerge)
        && MergeList(*target->ArmyWeapons(), *source.ArmyWeapons(), kWeaponMerge);
}

bool MergeArmyList(const QString& file)
{
    CArmyList source;
    if (!source.ReadInfo(file))
        Warn("Error while reading army list.");
    return MergeList(*MGlobal::GetArmyList()->ArmyUnits(), *source.ArmyUnits(), kUnitMerge);
}

// The model's operations on one process-wide document.
template <class Doc, std::shared_ptr<Doc> (*Get)()>
struct Operations {
    static bool Read(const QString& file) { return Get()->ReadInfo(file); }
    static void Clear() { Get()->Clear(); }
    static bool Import(const QString& file) { return Get()->ImportInfoV1(file); }
    static QString FitImported() { return CImportedTexts::Fit(*Get()).Text(); }
};
using TablesOps = Operations<CArmyTables, &MGlobal::GetArmyTables>;
using ListOps = Operations<CArmyList, &MGlobal::GetArmyList>;
using RosterOps = Operations<CArmyRoster, &MGlobal::GetArmyRoster>;

const Document kDocuments[FSetup::RowCount] = {
    {MGlobal::EquipmentKind, "equipment tables", "EquipmentFile", "tedEqFile", "cmdEqFileSelect", "cmdEqFileSave",
     "cmdEqFileSaveAs", "cmdEqFileMerge", "cmdImportEqFile", "cmdRecalculateEquipmentList", "dlgEqFile",
     "dlgImportEqFile", "IV Equipment Files (*", ".i2q", "V1 IV Equipment Files (*", ".ivq", "equipment list?",
     "Error while reading equipment tables.",
     "Error while writing equipment tables.", "Error while saving equipment list.",
     "Errors occurred while recalculating costs on the following items:",
     "Open an equipment file or create a new one", "Merge data from another equipment list into the current one",
     "Import V1 equipment files", "Recalculate the point costs of the equipment list",
     &MGlobal::GetEquipmentFile, &MGlobal::SetEquipmentFile,
     &TablesOps::Read, &TablesOps::Clear, &TablesOps::Import, nullptr, &TablesOps::FitImported,
     &MGlobal::RecalcEquipmentTables, &MergeEquipment},
    {MGlobal::ArmyListKind, "army list", "ArmyListFile", "tedArmyListFile", "cmdArmyListFileSelect",
     "cmdArmyListFileSave", "cmdArmyListFileSaveAs", "cmdArmyListMerge", "cmdImportArmyList", "cmdRecalculateArmyList",
     "dlgArmyListFile", "dlgImportArmyListFile", "IV Army List (*", ".i2l", "V1 IV Army List (*", ".ivl", "army list?",
     "Error while reading army list.", "Error while saving army list.", "Error while saving army list.",
     "It was not possible to find the following items in the Army Tables:",
     "Open an army list file or create a new one", "Merge data from another army list into the current one",
     "Import V1 army list files", "Recalculate the cost of the army list based on the specified equipment file",
     &MGlobal::GetArmyListFile, &MGlobal::SetArmyListFile,
     &ListOps::Read, &ListOps::Clear, &ListOps::Import, &MGlobal::RefreshArmyListRefs, &ListOps::FitImported,
     &MGlobal::RefreshArmyListRefs, &MergeArmyList},
    {MGlobal::ArmyRosterKind, "army roster", "ArmyRosterFile", "tedArmyRosterFile", "cmdArmyRosterFileSelect",
     "cmdArmyRosterFileSave", "cmdArmyRosterFileSaveAs", nullptr, "cmdImportArmyRoster", "cmdRecalculateArmyRoster",
     "dlgArmyRosterFile", "dlgImportArmyRosterFile", "IV Army Roster (*", ".i2r", "V1 IV Army Roster (*", ".ivr",
     "army roster?",
     "Error while reading army roster.", "Error while saving army roster.", "Error while saving army roster.",
     "It was not possible to find the following units in the Army List:",
     "Open an army roster file or create a new one", nullptr, "Import V1 army roster files",
     "Recalculate the cost of the army roster based on the specified army list",
     &MGlobal::GetArmyRosterFile, &MGlobal::SetArmyRosterFile,
     &RosterOps::Read, &RosterOps::Clear, &RosterOps::Import, &MGlobal::RefreshRosterUnits, &RosterOps::FitImported,
     &MGlobal::RefreshRosterUnits, nullptr},
};

const char* const kSaveHint = "Save data to file";

QString Filter(const char* description, const char* extension)
{
    const QString ext = QString::fromLatin1(extension);
    return QString::fromLatin1(description) + ext + QStringLiteral(")|*") + ext + QLatin1Char('|');
}

// Shows a dialog; false when the user cancelled it (its cancel error).
bool Choose(CCommonDialog& dialog, bool save)
{
    try {
        return save ? dialog.ShowSave() : dialog.ShowOpen();
    } catch (const vb::VbError& error) {
        if (error.number() != CCommonDialog::CancelErrorNumber)
            throw;
        return false;
    }
}

// Who meets a refused working-file path: the user who chose it in a
// dialog, or "OK", which keeps the setting the path would replace.
enum class PathUse { Chosen, Stored };

// Why the settings file would not give doc's path back as it is, so that
// the next start would open another file or none: one warning for a chosen
// path, one sentence of the error box of "OK" for a stored one. None for a
// path it gives back as it is, the empty path among them.
std::optional<QString> PathRefusal(const QString& path, const Document& doc, PathUse use)
{
    const QString word = QString::fromLatin1(doc.documentWord);
    const QString file = use == PathUse::Chosen ? QStringLiteral("chosen file") : word + QStringLiteral(" file");
    const std::optional<MPathRefusal::Reason> reason =
        MPathRefusal::Find(path, {file, QStringLiteral("the settings file"), QStringLiteral("file")});
    if (!reason)
        return std::nullopt;
    if (use == PathUse::Stored)
        return reason->why + QStringLiteral(": the settings keep the path they had for the ") + word
               + QStringLiteral(", which the next start opens.");
    const QString next = reason->readAs
                             ? QStringLiteral("look for the ") + word + QStringLiteral(" in \"") + *reason->readAs + u'"'
                             : QStringLiteral("not find the ") + word;
    return reason->why + QStringLiteral(": the next start would ") + next + QStringLiteral(". Choose ")
           + reason->choose + u'.';
}

// False, after a warning that says why, for a chosen path that the settings
// file would not give back as it is: the next start would miss the file.
bool Acceptable(const QString& chosen, const Document& doc)
{
    const std::optional<QString> refusal = PathRefusal(chosen, doc, PathUse::Chosen);
    if (refusal)
        Warn(*refusal);
    return !refusal;
}

} // namespace

FSetup::FSetup(QWidget* parent) : CForm(parent), m_gui(std::make_unique<CIVGuiHandler>())
{
    LoadForm(QStringLiteral(":/layouts/FSetup.json"));
    BindControls();
    ApplySkin();
    SetUpDialogs();
    for (int row = 0; row < RowCount; ++row)
        m_ui.rows[row].field->SetText(kDocuments[row].path());
    UpdateButtons();
    ConnectControls();
}

FSetup::~FSetup() = default;

void FSetup::BindControls()
{
    for (int row = 0; row < RowCount; ++row) {
        const Document& doc = kDocuments[row];
        RowControls& controls = m_ui.rows[row];
        controls.frame = Bind<VkFrame>(QStringLiteral("frmSupportFiles"), row);
        controls.field = Bind<VkTextEdit>(QString::fromLatin1(doc.field));
        controls.select = Bind<VkColorButton>(QString::fromLatin1(doc.select));
        controls.save = Bind<VkColorButton>(QString::fromLatin1(doc.save));
        controls.saveAs = Bind<VkColorButton>(QString::fromLatin1(doc.saveAs));
        if (doc.merge)
            controls.merge = Bind<VkColorButton>(QString::fromLatin1(doc.merge));
        controls.import = Bind<VkColorButton>(QString::fromLatin1(doc.import));
        controls.recalculate = Bind<VkColorButton>(QString::fromLatin1(doc.recalculate));
    }
    m_ui.cmdSave = Bind<VkColorButton>(QStringLiteral("cmdSave"));
    m_ui.cmdLoad = Bind<VkColorButton>(QStringLiteral("cmdLoad"));
    m_ui.cmdSkin = Bind<VkColorButton>(QStringLiteral("cmdSkin"));
    m_ui.lblTip = Bind<VkLabel>(QStringLiteral("lblTip"));
    m_ui.cmdCancel = Bind<VkColorButton>(QStringLiteral("cmdCancel"));
    m_ui.cmdOK = Bind<VkColorButton>(QStringLiteral("cmdOK"));
}

void FSetup::SetUpDialogs()
{
    for (int row = 0; row < RowCount; ++row) {
        const Document& doc = kDocuments[row];
        const struct {
            CCommonDialog& dialog;
            qint32 flags;
            QString filter;
            QString extension;
        } setups[] = {
            {m_documentDialogs[row], CCommonDialog::OverwritePrompt, Filter(doc.description, doc.extension),
             QString::fromLatin1(doc.extension)},
            {m_importDialogs[row], CCommonDialog::OverwritePrompt | CCommonDialog::FileMustExist,
             Filter(doc.importDescription, doc.importExtension), QString::fromLatin1(doc.importExtension)},
        };
        for (const auto& setup : setups) {
            setup.dialog.SetOwner(this);
            setup.dialog.SetInitDir(MGlobal::DataDir());
            setup.dialog.SetCancelError(true);
            setup.dialog.SetFlags(setup.flags);
            setup.dialog.SetFilter(setup.filter);
            setup.dialog.SetDefaultExt(setup.extension);
        }
        m_documentDialogs[row].SetFileName(doc.path());
    }
}

void FSetup::ConnectControls()
{
    for (int row = 0; row < RowCount; ++row) {
        const Document& doc = kDocuments[row];
        const RowControls& controls = m_ui.rows[row];
        connect(controls.field, &VkControl::Change, this, [this, row] { PathChanged(row); });
        connect(controls.field, &VkTextEdit::LostFocus, this, [this, row] { PathLostFocus(row); });

        const struct {
            VkColorButton* button;
            const char* hint;
            void (FSetup::*command)(int);
        } commands[] = {
            {controls.select, doc.openHint, &FSetup::OpenNew},
            {controls.save, kSaveHint, &FSetup::Save},
            {controls.saveAs, kSaveHint, &FSetup::SaveAs},
            {controls.merge, doc.mergeHint, &FSetup::Merge},
            {controls.import, doc.importHint, &FSetup::Import},
            {controls.recalculate, doc.updateHint, &FSetup::UpdateCosts},
        };
        for (const auto& command : commands) {
            if (!command.button)
                continue;
            VkColorButton* button = command.button;
            const QString hint = QString::fromLatin1(command.hint);
            connect(button, &VkControl::Click, this, [this, row, run = command.command] { (this->*run)(row); });
            connect(button, &VkControl::MouseMove, this, [this, button, hint](VkMouseArgs&) { Hover(button, hint); });
        }
        connect(controls.frame, &VkControl::MouseMove, this, [this](VkMouseArgs&) { ClearHover(); });
    }

    connect(m_ui.cmdSave, &VkControl::Click, this, [this] { SaveAll(); });
    connect(m_ui.cmdLoad, &VkControl::Click, this, [this] { LoadAll(); });
    connect(m_ui.cmdSkin, &VkControl::Click, this, [this] { ToggleSkin(); });
    connect(m_ui.cmdOK, &VkControl::Click, this, [this] {
        SaveDefaults();
        Unload();
    });
    connect(m_ui.cmdCancel, &VkControl::Click, this, [this] { Unload(); });

    const struct {
        VkColorButton* button;
        QString hint; // empty: the border only
    } others[] = {
        {m_ui.cmdSave, QStringLiteral("Save all the data in the specified files")},
        {m_ui.cmdLoad, QStringLiteral("Load all the data in the specified files")},
        {m_ui.cmdCancel, QString()},
        {m_ui.cmdOK, QString()},
    };
    for (const auto& other : others) {
        VkColorButton* button = other.button;
        const QString hint = other.hint;
        connect(button, &VkControl::MouseMove, this, [this, button, hint](VkMouseArgs&) { Hover(button, hint); });
    }
    connect(this, &CForm::MouseMove, this, [this](VkMouseArgs&) { ClearHover(); });
}

void FSetup::OnUnload()
{
    m_gui.reset();
}

const CCommonDialog* FSetup::Dialog(const QString& name) const
{
    for (int row = 0; row < RowCount; ++row) {
        if (name == QLatin1String(kDocuments[row].documentDialog))
            return &m_documentDialogs[row];
        if (name == QLatin1String(kDocuments[row].importDialog))
            return &m_importDialogs[row];
    }
    return nullptr;
}

// ---- Look -----------------------------------------------------------------------

void FSetup::ApplySkin()
{
    m_gui->SetSkin(this, MGlobal::GetSkin());
    VkColorButton* skin = m_ui.cmdSkin;
    skin->SetForeColor(m_ui.cmdOK->ForeColor());
    skin->SetSelectedColor(skin->BackColor());
    skin->SetSelectedForeColor(skin->ForeColor());
}

void FSetup::ToggleSkin()
{
    // The toggle has already switched its state.
    MGlobal::SetSkin(m_ui.cmdSkin->Value() != 0 ? MGlobal::FantasySkin : MGlobal::SciFiSkin);
    ApplySkin();
}

void FSetup::Hover(VkColorButton* button, const QString& hint)
{
    if (!m_gui)
        return;
    m_gui->HighlightButton(button);
    if (!hint.isEmpty())
        m_gui->SetTip(hint);
}

void FSetup::ClearHover()
{
    if (!m_gui)
        return;
    m_gui->UnhighlightButton(nullptr);
    m_gui->ResetTip();
}

void FSetup::UpdateButtons()
{
    for (int row = 0; row < RowCount; ++row) {
        const bool hasPath = !kDocuments[row].path().isEmpty();
        m_ui.rows[row].save->SetEnabled(hasPath);
        m_ui.rows[row].recalculate->SetEnabled(hasPath);
    }
}

// ---- Paths ----------------------------------------------------------------------

QString FSetup::Path(int row) const
{
    return m_ui.rows[row].field->Text();
}

void FSetup::SetPath(int row, const QString& path)
{
    m_ui.rows[row].field->SetText(path);
}

void FSetup::PathChanged(int row)
{
    kDocuments[row].setPath(Path(row));
    UpdateButtons();
}

void FSetup::PathLostFocus(int row)
{
    // An empty path stays empty.
    const QString path = Path(row);
    if (!path.isEmpty())
        SetPath(row, MGlobal::AddExtension(path, QString::fromLatin1(kDocuments[row].extension)));
}

void FSetup::SaveDefaults()
{
    CProfile* profile = MApp::Profile();
    bool failed = false;
    QStringList kept;
    for (const int row : {ArmyRosterRow, EquipmentRow, ArmyListRow}) {
        const Document& doc = kDocuments[row];
        const QString path = doc.path();
        // A path the next start would read back otherwise names another
        // file, or none: its key keeps the old value.
        if (const std::optional<QString> refusal = PathRefusal(path, doc, PathUse::Stored)) {
            kept << *refusal;
            continue;
        }
        if (!profile || !profile->WriteProfile(QStringLiteral("Files"), QString::fromLatin1(doc.settingsKey), path))
            failed = true;
    }
    if (!failed && kept.isEmpty())
        return;
    QString text = QStringLiteral("Error while saving defualt settings.");
    if (!kept.isEmpty())
        text += QStringLiteral("\n\n") + kept.join(u'\n');
    vb::msgBox(text, MsgIcon::Critical, MsgButtons::OK);
}

// ---- Open, save, save as ----------------------------------------------------------

void FSetup::OpenNew(int row)
{
    const Document& doc = kDocuments[row];
    // A save the user chose that failed keeps the document: replacing it
    // now would lose that work.
    if (!MGlobal::AskSaveModified(doc.kind))
        return;
    CCommonDialog& dialog = m_documentDialogs[row];
    dialog.SetFlags(CCommonDialog::OverwritePrompt);
    if (!Choose(dialog, false))
        return;
    const QString chosen = dialog.FileName();
    if (!Acceptable(chosen, doc))
        return;
    if (chosen != Path(row) && MGlobal::FileKind(chosen) == 0) {
        if (!AskYesNo(QStringLiteral("File \"") + chosen + QStringLiteral("\" does not exits. Do you wish to create a new ")
                      + QString::fromLatin1(doc.createEnd)))
            return;
        doc.clear();
        SetPath(row, chosen);
        Save(row);
    }
    SetPath(row, chosen);
    if (!Path(row).isEmpty() && !doc.read(Path(row)))
        Warn(doc.readFailure);
}

void FSetup::Save(int row)
{
    const Document& doc = kDocuments[row];
    if (Path(row).isEmpty()) {
        SaveAs(row);
        return;
    }
    if (MGlobal::SaveDocument(doc.kind, Path(row), QString::fromLatin1(doc.writeFailure)))
        MGlobal::SetModified(doc.kind, false);
}

void FSetup::SaveAs(int row)
{
    CCommonDialog& dialog = m_documentDialogs[row];
    dialog.SetFlags(CCommonDialog::OverwritePrompt);
    if (!Choose(dialog, true) || !Acceptable(dialog.FileName(), kDocuments[row]))
        return;
    SetPath(row, dialog.FileName());
    Save(row);
}

void FSetup::SaveAll()
{
    if (!AskYesNo(QStringLiteral("Save all files?")))
        return;
    for (int row = 0; row < RowCount; ++row)
        Save(row);
}

void FSetup::LoadAll()
{
    if (!MGlobal::AskSaveModified(-1))
        return;
    for (int row = 0; row < RowCount; ++row) {
        const Document& doc = kDocuments[row];
        if (!Path(row).isEmpty() && !doc.read(Path(row)))
            Warn(doc.readFailure);
    }
}

// ---- Merge, import, cost update -------------------------------------------------

void FSetup::Merge(int row)
{
    const Document& doc = kDocuments[row];
    CCommonDialog& dialog = m_documentDialogs[row];
    dialog.SetFlags(CCommonDialog::OverwritePrompt | CCommonDialog::FileMustExist);
    if (!Choose(dialog, false))
        return;
    if (dialog.FileName() == Path(row)) {
        Warn("You cannot merge data from the current file, choose a different file.");
        return;
    }
    doc.mergeFrom(dialog.FileName());
    // Also after Cancel: what was merged before it stays.
    MGlobal::SetModified(doc.kind, true);
    vb::msgBox(QStringLiteral("Merge terminated"), MsgIcon::Information, MsgButtons::OK);
}

void FSetup::Import(int row)
{
    const Document& doc = kDocuments[row];
    CCommonDialog& source = m_importDialogs[row];
    CCommonDialog& target = m_documentDialogs[row];
    VkColorButton* button = m_ui.rows[row].import;

    setEnabled(false);
    button->SetEnabled(false);
    const auto restore = qScopeGuard([&] {
        setEnabled(true);
        button->SetEnabled(true);
        source.SetDialogTitle(QString());
        target.SetDialogTitle(QString());
    });

    source.SetDialogTitle(QStringLiteral("Select the file to import"));
    if (!Choose(source, false))
        return;
    target.SetDialogTitle(QStringLiteral("Select V2 target file name:"));
    // With the flags the dialog has now (a merge leaves 4098).
    if (!Choose(target, true) || !Acceptable(target.FileName(), doc))
        return;

    if (!doc.importV1(source.FileName()))
        Warn(doc.readFailure);
    if (doc.refreshAfterImport) {
        try {
            const QString problems = doc.refreshAfterImport();
            if (!problems.isEmpty())
                Warn(QString::fromLatin1(doc.problemHeading) + problems);
        } catch (const vb::VbError& error) {
            MGuiUtils::ShowErrorBox(error);
        }
    }
    // Said with the outcome of the save, whatever it is: the document keeps
    // the changed texts also when the user mends it and saves it later.
    const QString fitted = doc.fitImported();
    const auto withFitted = [&fitted](QString text) {
        return fitted.isEmpty() ? text : text + QStringLiteral("\n\n") + fitted;
    };
    SetPath(row, target.FileName());
    CSaveRefusal refusal;
    if (MGlobal::WriteDocument(doc.kind, target.FileName(), &refusal))
        vb::msgBox(withFitted(QStringLiteral("Import complete")), MsgIcon::Information, MsgButtons::OK);
    else
        Warn(withFitted(refusal.Explain(QString::fromLatin1(doc.importWriteFailure))));
}

void FSetup::UpdateCosts(int row)
{
    const Document& doc = kDocuments[row];
    try {
        const QString problems = doc.update();
        if (!problems.isEmpty())
            Warn(QString::fromLatin1(doc.problemHeading) + problems);
    } catch (const vb::VbError& error) {
        MGuiUtils::ShowErrorBox(error);
        return;
    }
    if (AskYesNo(QStringLiteral("Recalculation Complete. Save changes to file?")))
        Save(row);
}
