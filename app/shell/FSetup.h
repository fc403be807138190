#pragma once

#include "shell/CCommonDialog.h"
#include "shell/CForm.h"

#include <array>
#include <memory>

class CIVGuiHandler;
class VkColorButton;
class VkFrame;
class VkLabel;
class VkTextEdit;

// The working-files window: binds each of the three documents (equipment
// tables, army list, army roster) to a file and moves it between memory and
// disk (open or create, save, save as, merge, first-edition import, cost
// update), switches the skin, and on "OK" writes the three paths to the
// settings file for the next start. A path the settings file would not give
// back as it is cannot be chosen: the next start would miss its file.
//
// A path field shows its document's working-file path and is the only way
// the window changes it: setting a field's text sets the path in MGlobal.
// The document commands are written once and driven by a table of the
// three documents (one row per frame).
class FSetup : public CForm {
    Q_OBJECT
public:
    // The rows of the window: frmSupportFiles(row).
    enum Row { EquipmentRow = 0, ArmyListRow = 1, ArmyRosterRow = 2 };
    static constexpr int RowCount = 3;

    explicit FSetup(QWidget* parent = nullptr);
    ~FSetup() override;

    // Applies the current skin; the skin toggle looks the same in both of
    // its states.
    void ApplySkin();
    // "Save" and "Update Costs" of a row are enabled exactly while its
    // document has a working-file path.
    void UpdateButtons();
    // Writes the three paths to the settings file; a path the file would
    // not give back as it is keeps its key's old value. One error box
    // however many keys fail, with a sentence on each key kept.
    void SaveDefaults();

    // The file dialogs, by name (dlgEqFile, dlgImportEqFile, ...); null for
    // another name.
    const CCommonDialog* Dialog(const QString& name) const;
    // The skin handler; null once the window has closed.
    CIVGuiHandler* GuiHandler() const { return m_gui.get(); }

protected:
    void OnUnload() override;

private:
    struct RowControls {
        VkFrame* frame = nullptr;
        VkTextEdit* field = nullptr;
        VkColorButton* select = nullptr;
        VkColorButton* save = nullptr;
        VkColorButton* saveAs = nullptr;
        VkColorButton* merge = nullptr; // none for the army roster
        VkColorButton* import = nullptr;
        VkColorButton* recalculate = nullptr;
    };
    struct Controls {
        std::array<RowControls, RowCount> rows;
        VkColorButton* cmdSave = nullptr;
        VkColorButton* cmdLoad = nullptr;
        VkColorButton* cmdSkin = nullptr;
        VkLabel* lblTip = nullptr;
        VkColorButton* cmdCancel = nullptr;
        VkColorButton* cmdOK = nullptr;
    };

    void BindControls();
    void SetUpDialogs();
    void ConnectControls();
    void Hover(VkColorButton* button, const QString& hint);
    void ClearHover();

    void PathChanged(int row);
    void PathLostFocus(int row);
    // Sets the row's working-file path through its path field.
    void SetPath(int row, const QString& path);
    QString Path(int row) const;

    void OpenNew(int row);
    void Save(int row);
    void SaveAs(int row);
    void SaveAll();
    void LoadAll();
    void Merge(int row);
    void Import(int row);
    void UpdateCosts(int row);
    void ToggleSkin();

    Controls m_ui;
    std::unique_ptr<CIVGuiHandler> m_gui;
    // Per row: the document's file dialog and its first-edition dialog.
    std::array<CCommonDialog, RowCount> m_documentDialogs;
    std::array<CCommonDialog, RowCount> m_importDialogs;
};
