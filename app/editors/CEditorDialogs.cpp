/*
 * Holds the process-wide slot for the installed editor-dialog service and supplies the fallback
 * used when none is installed. Current returns the installed service when the slot is set, and
 * otherwise a static one whose selector always reads as cancelled and whose report window does
 * nothing. Instance and SetInstance read and write the same raw pointer, which is never deleted
 * here.
 */
#include "editors/CEditorDialogs.h"

#include "editors/CPickOneDialog.h"
#include "editors/CReportDialog.h"

namespace {

// Every showing ends as cancelled.
class CNoPickOneDialog : public CPickOneDialog {
public:
    QString Prompt() const override { return m_prompt; }
    void SetPrompt(const QString& prompt) override { m_prompt = prompt; }
    QString OKCaption() const override { return m_okCaption; }
    void SetOKCaption(const QString& caption) override { m_okCaption = caption; }
    QString CancelCaption() const override { return m_cancelCaption; }
    void SetCancelCaption(const QString& caption) override { m_cancelCaption = caption; }
    QString Selection() const override { return QString(); }
    int SelectedPosition() const override { return 0; }
    // OK stays false and both Show calls return false, so any pick made through this dialog reads
    // as cancelled, with an empty selection and position 0.
    bool OK() const override { return false; }
    bool ShowEqList(const std::shared_ptr<CEqList>&) override { return false; }
    bool ShowUnitList(const std::shared_ptr<CUnitList>&, qint32) override { return false; }

private:
    // The prompt and captions are kept, so a caller that sets them and reads them back sees its
    // own values.
    QString m_prompt;
    QString m_okCaption;
    QString m_cancelCaption;
};

class CNoReportDialog : public CReportDialog {
public:
    void ShowArmyList(const CArmyList&) override {}
    void ShowWeaponList(const CEqList&, const QString&) override {}
    void ShowAccessoryList(const CEqList&, const QString&) override {}
    void ShowModal() override {}
};

class CNoEditorDialogs : public CEditorDialogs {
public:
    std::unique_ptr<CPickOneDialog> CreateSelector() override { return std::make_unique<CNoPickOneDialog>(); }
    std::unique_ptr<CReportDialog> CreateReportWindow() override { return std::make_unique<CNoReportDialog>(); }
};

CEditorDialogs* g_dialogs = nullptr;

} // namespace

CEditorDialogs& CEditorDialogs::Current()
{
    // Built on first use and kept until exit, so the reference Current returns stays valid after
    // SetInstance(nullptr).
    static CNoEditorDialogs none;
    return g_dialogs ? *g_dialogs : none;
}

CEditorDialogs* CEditorDialogs::Instance()
{
    return g_dialogs;
}

void CEditorDialogs::SetInstance(CEditorDialogs* dialogs)
{
    // Only the pointer is kept, so the caller must keep the service alive while it is installed;
    // null brings back the cancelling one.
    g_dialogs = dialogs;
}
