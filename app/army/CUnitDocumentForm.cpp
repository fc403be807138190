/*
 * Shared behaviour of the two unit-document windows: binding the shared controls, applying the
 * skin, the name, description and picture fields, and the "Delete All Units", "Update Costs" and
 * "Reload" commands. LoadDocumentForm must run first, since every other method uses the controls
 * it binds or the skin handler it creates. Field edits go straight into the object from
 * DocumentObject() and set m_bChanged through MarkEdited, which does nothing while loading. Menu
 * commands use MarkCommandChange instead, which with flagAtOnce also sets the document's modified
 * flag at once. OnUnload then turns a pending m_bChanged into that flag and drops the skin
 * handler.
 */
#include "army/CUnitDocumentForm.h"

#include "CUnitDocument.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "buttons/VkColorButton.h"
#include "core/CGuiMouse.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CImage.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"
#include "shell/MPathRefusal.h"
#include "text/VkTextEdit.h"

namespace {

using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

// Applied as the fields' maximum lengths in ApplyDocumentSkin.
constexpr qint32 NameLength = 50;
constexpr qint32 DescrLength = 100;
constexpr double NoteFontSize = 10;
// Pointer number given to CGuiMouse while PictureFileChanged loads a picture.
constexpr qint16 HourglassPointer = 11;

// An exclamation box with OK only; the calling code carries on after it.
void Warn(const QString& text)
{
    vb::msgBox(text, MsgIcon::Exclamation, MsgButtons::OK);
}

} // namespace

CUnitDocumentForm::CUnitDocumentForm(const Document& document, QWidget* parent)
    : CForm(parent), m_document(document)
{
}

CUnitDocumentForm::~CUnitDocumentForm() = default;

bool CUnitDocumentForm::IsDataValid(bool) const
{
    return true;
}

void CUnitDocumentForm::ShowError(const vb::VbError& error)
{
    MGuiUtils::ShowErrorBox(error);
}

void CUnitDocumentForm::LoadDocumentForm(const QString& resource)
{
    // LoadForm must come first: the Bind calls below look the controls up in the loaded layout.
    LoadForm(resource);
    // Created here, so ApplyDocumentSkin, which dereferences m_gui, must be called after this
    // method.
    m_gui = std::make_unique<CIVGuiHandler>();

    m_doc.frmMenu = Bind<VkFrame>(QStringLiteral("frmMenu"));
    m_doc.imgMenuTop = Bind<CImage>(QStringLiteral("imgMenuTop"));
    m_doc.imgMenuBottom = Bind<CImage>(QStringLiteral("imgMenuBottom"));
    // The menu buttons share one name and differ by index 0..5; index 4 is bound but gets no
    // command here.
    for (int command = 0; command < MenuCommandCount; ++command)
        m_doc.cmdMenu[command] = Bind<VkColorButton>(QStringLiteral("cmdMenu"), command);
    m_doc.cmdExit = Bind<VkColorButton>(QStringLiteral("cmdExit"));
    m_doc.tedName = Bind<VkTextEdit>(QStringLiteral("tedName"));
    m_doc.tedDescr = Bind<VkTextEdit>(QStringLiteral("tedDescr"));
    m_doc.tedPictureFile = Bind<VkTextEdit>(QStringLiteral("tedPictureFile"));
    m_doc.cmdPictureFileSelect = Bind<VkColorButton>(QStringLiteral("cmdPictureFileSelect"));
    m_doc.cmdPictureFileClear = Bind<VkColorButton>(QStringLiteral("cmdPictureFileClear"));
    m_doc.imgPicture = Bind<CImage>(QStringLiteral("imgPicture"));
    m_doc.lblPictureTip = Bind<VkLabel>(QStringLiteral("lblPictureTip"));
    m_doc.frmSource = Bind<VkFrame>(QStringLiteral("frmSource"));
    m_doc.lstUnits = Bind<CListBox>(QStringLiteral("lstUnits"));
    m_doc.cmdShowSelUnit = Bind<VkColorButton>(QStringLiteral("cmdShowSelUnit"));

    m_dlgPictureFile.SetOwner(this);
    m_dlgPictureFile.SetInitDir(vb::ProgramFolder::path() + QStringLiteral("/Data"));
    m_dlgPictureFile.SetFlags(CCommonDialog::FileMustExist | CCommonDialog::OverwritePrompt);
    // A cancelled dialog then raises a VbError, which SelectPicture catches.
    m_dlgPictureFile.SetCancelError(true);
    m_dlgPictureFile.SetFilter(QStringLiteral("Image Files (*.jpg;*.gif;*.bmp))|*.jpg;*.gif;*.bmp|"));
    m_dlgPictureFile.SetDefaultExt(QStringLiteral("*.jpg"));
    m_dlgPictureFile.SetFileName(DocumentObject()->PictureFile());

    OnClick(m_doc.cmdMenu[DeleteAllCommand], [this] { DeleteAllUnits(); });
    OnClick(m_doc.cmdMenu[UpdateCostsCommand], [this] { UpdateCosts(); });
    OnClick(m_doc.cmdMenu[ReloadCommand], [this] { Reload(); });
    OnClick(m_doc.cmdMenu[ViewCommand], [this] { ViewDocument(); });
    OnClick(m_doc.cmdMenu[SaveCommand], [this] { SaveDocument(); });
    // Connected directly rather than through OnClick, so an error from Unload is not caught by
    // RunGuarded.
    connect(m_doc.cmdExit, &VkControl::Click, this, [this] { Unload(); });

    connect(m_doc.tedName, &VkControl::Change, this, [this] {
        const QString name = m_doc.tedName->Text();
        DocumentObject()->SetName(name);
        MarkEdited();
        // Each field keeps its own CTypingWarning, so the name and the description are warned
        // about separately.
        WarnIfReserved(name, QStringLiteral("name"), m_nameReserved);
    });
    connect(m_doc.tedDescr, &VkControl::Change, this, [this] {
        const QString descr = m_doc.tedDescr->Text();
        DocumentObject()->SetDescr(descr);
        MarkEdited();
        WarnIfReserved(descr, QStringLiteral("description"), m_descrReserved);
    });
    OnClick(m_doc.cmdPictureFileSelect, [this] { SelectPicture(); });
    // Clearing the text fires the field's Change handler, which hides the preview and clears the
    // document's picture path.
    OnClick(m_doc.cmdPictureFileClear, [this] { m_doc.tedPictureFile->SetText(QString()); });
    connect(m_doc.tedPictureFile, &VkControl::Change, this, [this] { PictureFileChanged(); });

    // Save stays disabled while the document has no path; OnActivate checks this again each time
    // the window is activated.
    UpdateSaveCommand();
}

void CUnitDocumentForm::ApplyDocumentSkin()
{
    m_gui->SetSkin(this, MGlobal::GetSkin());
    m_doc.imgMenuTop->SetPicture(m_gui->GUIImg(3));
    m_doc.imgMenuBottom->SetPicture(m_gui->GUIImg(4));
    m_doc.tedName->SetMaxLength(NameLength);
    m_doc.tedDescr->SetMaxLength(DescrLength);
    m_doc.lblPictureTip->Font()->SetSize(NoteFontSize);
    // The Document strings are plain char pointers, read as Latin-1.
    m_doc.lblPictureTip->SetCaption(QString::fromLatin1(m_document.pictureTip));
}

void CUnitDocumentForm::ShowDocumentFields()
{
    const auto document = DocumentObject();
    m_doc.tedName->SetText(document->Name());
    m_doc.tedDescr->SetText(document->Descr());
    m_doc.tedPictureFile->SetText(document->PictureFile());
}

void CUnitDocumentForm::WarnIfReserved(const QString& text, const QString& field, CTypingWarning& reserved) const
{
    // CTypingWarning decides from whether the text fails to read back and whether the window is
    // loading; the box appears only when it reports the warning due.
    if (reserved.Due(!MReadBack::IsReadable(text), m_bLoading))
        WarnReserved(text, field);
}

void CUnitDocumentForm::WarnReserved(const QString& text, const QString& field) const
{
    Warn(MGuiUtils::ReservedTextWarning(QString::fromLatin1(m_document.documentWord), field, text,
                                        QStringLiteral("before saving it")));
}

bool CUnitDocumentForm::WriteDocument() const
{
    return MGlobal::SaveDocument(m_document.kind, DocumentPath(), QString::fromLatin1(m_document.saveFailure));
}

void CUnitDocumentForm::MarkEdited()
{
    // Field changes made by ShowDocumentFields under LoadingScope are not the user's edits.
    if (!m_bLoading)
        m_bChanged = true;
}

void CUnitDocumentForm::MarkCommandChange()
{
    m_bChanged = true;
    // The army list's flag is left alone here; OnUnload sets it from m_bChanged.
    if (m_document.flagAtOnce)
        MGlobal::SetModified(m_document.kind, true);
}

// ---- Menu ---------------------------------------------------------------------

void CUnitDocumentForm::DeleteAllUnits()
{
    // Any answer other than Yes leaves the units untouched.
    if (vb::msgBox(QString::fromLatin1(m_document.deleteAllQuestion), MsgIcon::Question, MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    DocumentObject()->ArmyUnits()->Clear();
    MarkCommandChange();
    RefreshDocument();
}

void CUnitDocumentForm::UpdateCosts()
{
    // An empty result means every reference was found; otherwise the text follows the document's
    // missing heading.
    const QString missing = m_document.refreshReferences();
    if (!missing.isEmpty())
        Warn(QString::fromLatin1(m_document.missingHeading) + missing);
    RefreshDocument();
    MarkCommandChange();
    vb::msgBox(QStringLiteral("Recalculation complete."), MsgIcon::Information, MsgButtons::OK);
}

void CUnitDocumentForm::Reload()
{
    const QString path = DocumentPath();
    // With no path nothing is read, yet the code below still redisplays and clears the changed
    // flags.
    if (path.isEmpty()) {
        vb::msgBox(QString::fromLatin1(m_document.noFileSelected), MsgIcon::Critical, MsgButtons::OK);
    } else {
        if (vb::msgBox(QString::fromLatin1(m_document.reloadQuestion), MsgIcon::Question, MsgButtons::OKCancel)
            == MsgAnswer::Cancel)
            return;
        // A FileKind below 1 counts as a missing file; a missing file or a failed read only warns,
        // and the document keeps whatever ReadInfo left in it.
        if (MGlobal::FileKind(path) < 1)
            Warn(QStringLiteral("File \"") + path + QStringLiteral("\" does not exits."));
        else if (!DocumentObject()->ReadInfo(path))
            Warn(QString::fromLatin1(m_document.readFailure));
    }
    RefreshDocument();
    m_bChanged = false;
    if (m_document.flagAtOnce)
        MGlobal::SetModified(m_document.kind, false);
}

// ---- Picture ------------------------------------------------------------------

void CUnitDocumentForm::SelectPicture()
{
    try {
        // False returns without a change; a cancel arrives as the VbError caught below.
        if (!m_dlgPictureFile.ShowOpen())
            return;
    } catch (const vb::VbError&) {
        return; // Cancel, or any failure of the dialog: nothing happens
    }
    const QString path = m_dlgPictureFile.FileName();
    // A path the saved document would not give back as it is names another
    // picture after a reload, or none: the picture stays as it was.
    const QString word = QString::fromLatin1(m_document.documentWord);
    // Find returns a reason only for a path the saved document would not give back unchanged;
    // readAs, when present, is the path a later load would use instead.
    if (const std::optional<MPathRefusal::Reason> reason = MPathRefusal::Find(
            path, {QStringLiteral("chosen picture"), QStringLiteral("a saved ") + word, QStringLiteral("picture")})) {
        const QString next = reason->readAs ? QStringLiteral("the next load of the ") + word
                                                  + QStringLiteral(" would look for the picture in \"")
                                                  + *reason->readAs + u'"'
                                            : QStringLiteral("the picture would be lost");
        Warn(reason->why + QStringLiteral(": ") + next + QStringLiteral(". Choose ") + reason->choose + u'.');
        return;
    }
    // Setting the text fires PictureFileChanged, which loads the preview and stores the path in
    // the document.
    m_doc.tedPictureFile->SetText(path);
}

void CUnitDocumentForm::PictureFileChanged()
{
    const QString path = m_doc.tedPictureFile->Text();
    // Writing the same text again, as ShowDocumentFields does on a refresh, neither reloads the
    // picture nor marks an edit.
    if (path == m_shownPicturePath)
        return;
    // Recorded before loading, so after a failed load the same path is not retried until the text
    // changes.
    m_shownPicturePath = path;

    QPixmap picture;
    if (!path.isEmpty()) {
        try {
            CGuiMouse mouse;
            mouse.SetMousePointer(HourglassPointer);
            picture = CImage::LoadPicture(path);
        } catch (const vb::VbError& error) {
            vb::msgBox(QStringLiteral("Error while loading image (") + QString::number(error.number())
                           + QStringLiteral(" : ") + error.description() + QLatin1Char(')'),
                       MsgIcon::Critical, MsgButtons::OK);
            // Returns before SetPictureFile, so the document keeps its former path and the preview
            // its former picture.
            return;
        }
        if (!m_document.stretchPicture) {
            const QSize room = m_doc.imgPicture->size();
            // Only a picture larger than the preview shrinks, e.g. 800x600 into 400x400 gives
            // 400x300; a smaller one keeps its size.
            if (picture.width() > room.width() || picture.height() > room.height())
                picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    m_doc.imgPicture->SetPicture(picture);
    m_doc.imgPicture->SetVisible(!path.isEmpty());
    DocumentObject()->SetPictureFile(path);
    // The tip is shown exactly when the preview is, that is when a path is set.
    m_doc.lblPictureTip->SetVisible(m_doc.imgPicture->Visible());
    MarkEdited();
}

// ---- Window -------------------------------------------------------------------

void CUnitDocumentForm::UpdateSaveCommand()
{
    m_doc.cmdMenu[SaveCommand]->SetEnabled(!DocumentPath().isEmpty());
}

void CUnitDocumentForm::OnActivate()
{
    UpdateSaveCommand();
}

void CUnitDocumentForm::OnUnload()
{
    // A change made in this window reaches the document's modified flag only here on closing, and
    // the flag is never cleared here.
    if (m_bChanged)
        MGlobal::SetModified(m_document.kind, true);
    m_bChanged = false;
    // After this GuiHandler() returns null.
    m_gui.reset();
}
