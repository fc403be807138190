#pragma once

#include "army/CListedUnits.h"
#include "platform/VbError.h"
#include "shell/CCommonDialog.h"
#include "shell/CForm.h"
#include "shell/CTypingWarning.h"

#include <QScopedValueRollback>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class CIVGuiHandler;
class CImage;
class CListBox;
class CUnitDocument;
class VkColorButton;
class VkFrame;
class VkLabel;
class VkTextEdit;

// The base of the two windows that edit a process-wide unit document in
// place, without a working copy: the Army List window (the army list) and
// the Army Composer (the army roster). A change of the name, the
// description, the picture or the units takes effect in the document at
// once; the window writes the file only on "Save Changes", re-reads it on
// "Reload", and on closing records in the document's modified flag that
// something changed, so that the console offers to save at exit.
//
// It holds what both windows have: the menu (cmdMenu(0..5) in frmMenu
// between imgMenuTop and imgMenuBottom: "Delete All Units", "Update Costs",
// "Reload", the view command, none, "Save Changes"; cmdExit "Close"), the
// name, description and picture fields with the picture preview, and the
// sorted list of army-list entries lstUnits in frmSource with its "View".
//
// m_bChanged: the document was changed in this window since it was
// loaded, reloaded or saved. m_bLoading: the window is writing the
// document into its fields, whose change handlers then mark nothing.
class CUnitDocumentForm : public CForm {
    Q_OBJECT
public:
    // The menu commands, by index of cmdMenu.
    enum MenuCommand {
        DeleteAllCommand = 0,
        UpdateCostsCommand = 1,
        ReloadCommand = 2,
        ViewCommand = 3,
        SaveCommand = 5,
    };
    static constexpr int MenuCommandCount = 6;

    // What tells the two documents apart.
    struct Document {
        int16_t kind;
        // "army list", "army roster": the document in the warnings.
        const char* documentWord;
        std::shared_ptr<CUnitDocument> (*document)();
        QString (*path)();
        // The roster's modified flag follows the window's own commands at
        // once (and a reload clears it); the army list's is set on close.
        bool flagAtOnce;
        const char* noFileSelected;
        const char* reloadQuestion;
        const char* readFailure;
        // The message of a failed "Save Changes", to which the save's
        // refusal is added.
        const char* saveFailure;
        const char* deleteAllQuestion;
        // "Update Costs": the refresh of the document's references and the
        // heading of what it did not find.
        QString (*refreshReferences)();
        const char* missingHeading;
        const char* pictureTip;
        // The preview stretches the picture over itself; otherwise a larger
        // picture is scaled down into it, keeping its proportions.
        bool stretchPicture;
    };

    ~CUnitDocumentForm() override;

    // The skin handler; null once the window has closed.
    CIVGuiHandler* GuiHandler() const { return m_gui.get(); }
    // The file-open dialog of the picture, dlgPictureFile.
    const CCommonDialog& PictureDialog() const { return m_dlgPictureFile; }

    // The validity check before a save: a unit document is always valid.
    bool IsDataValid(bool showWarnings) const;

protected:
    struct DocumentControls {
        VkFrame* frmMenu = nullptr;
        CImage* imgMenuTop = nullptr;
        CImage* imgMenuBottom = nullptr;
        std::array<VkColorButton*, MenuCommandCount> cmdMenu{};
        VkColorButton* cmdExit = nullptr;
        VkTextEdit* tedName = nullptr;
        VkTextEdit* tedDescr = nullptr;
        VkTextEdit* tedPictureFile = nullptr;
        VkColorButton* cmdPictureFileSelect = nullptr;
        VkColorButton* cmdPictureFileClear = nullptr;
        CImage* imgPicture = nullptr;
        VkLabel* lblPictureTip = nullptr;
        VkFrame* frmSource = nullptr;
        CListBox* lstUnits = nullptr;
        VkColorButton* cmdShowSelUnit = nullptr;
    };

    CUnitDocumentForm(const Document& document, QWidget* parent);

    // Loads the layout, binds the shared controls, makes the skin handler,
    // sets up the picture dialog and connects the shared commands.
    void LoadDocumentForm(const QString& resource);
    // The shared part of applying the skin: the skin, the menu pictures,
    // the fields' lengths and the picture note.
    void ApplyDocumentSkin();

    // The window's redisplay of the whole document.
    virtual void RefreshDocument() = 0;
    // The menu's view command and "Save Changes".
    virtual void ViewDocument() = 0;
    virtual void SaveDocument() = 0;

    std::shared_ptr<CUnitDocument> DocumentObject() const { return m_document.document(); }
    QString DocumentPath() const { return m_document.path(); }
    int16_t DocumentKind() const { return m_document.kind; }

    // Held while the window writes the document into its fields.
    [[nodiscard]] QScopedValueRollback<bool> LoadingScope() { return QScopedValueRollback<bool>(m_bLoading, true); }
    bool Loading() const { return m_bLoading; }
    // Writes the name, the description and the picture path into their
    // fields (the picture path loads the preview).
    void ShowDocumentFields();

    // A change the user made in a field: m_bChanged, unless loading.
    void MarkEdited();
    // A change one of the window's commands made to the units: m_bChanged,
    // and with flagAtOnce the document's modified flag.
    void MarkCommandChange();
    void SetChanged(bool changed) { m_bChanged = changed; }
    bool Changed() const { return m_bChanged; }

    // Connects a click to command; an error it raises is shown in the error
    // box and ends the command, not the program.
    template <class Command>
    void OnClick(VkControl* control, Command command)
    {
        connect(control, &VkControl::Click, this, [command] { RunGuarded(command); });
    }
    template <class Command>
    static void RunGuarded(const Command& command)
    {
        try {
            command();
        } catch (const vb::VbError& error) {
            ShowError(error);
        }
    }

    void OnActivate() override;
    void OnUnload() override;

    // Writes the document to its file, and says why when that fails. True
    // when written.
    bool WriteDocument() const;

    DocumentControls m_doc;
    // The army-list entries lstUnits shows.
    CListedUnits m_unitRows;
    std::unique_ptr<CIVGuiHandler> m_gui;

private:
    static void ShowError(const vb::VbError& error);

    void DeleteAllUnits();
    void UpdateCosts();
    void Reload();
    void SelectPicture();
    void PictureFileChanged();
    // A name or description the user entered that the saved file would read
    // as missing: warned about at once, as it turns so (the save would
    // refuse it). reserved: the field's warning.
    void WarnIfReserved(const QString& text, const QString& field, CTypingWarning& reserved) const;
    // The warning itself: the document's field holding text is reserved.
    void WarnReserved(const QString& text, const QString& field) const;
    void UpdateSaveCommand();

    Document m_document;
    CCommonDialog m_dlgPictureFile;
    // The picture path the preview was last asked for: a write of the same
    // text into the field is no change of it.
    QString m_shownPicturePath;
    bool m_bLoading = false;
    bool m_bChanged = false;
    // The name and the description read as missing.
    CTypingWarning m_nameReserved;
    CTypingWarning m_descrReserved;
};
