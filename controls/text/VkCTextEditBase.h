#pragma once

#include "core/VkControl.h"
#include "text/VkCTextBoxOwner.h"
#include "text/VkCTypedInput.h"

class VkCTextBox;

// Everything the single-line and the multi-line text edit share: the inner
// box's properties, typed input (key filter, Up/Down stepping, case forcing,
// validation when the focus leaves, auto-select), persistence and the
// archive string. A subclass only supplies its inner box and says whether it
// is the multi-line one.
//
// The container's focus events of the edit are GotFocus and LostFocus. They
// follow real moves of the focus only: a window losing or regaining its
// activation (or a pop-up menu opening) neither validates nor reports one,
// and LostFocus comes only when validation lets the focus go.
class VkCTextEditBase : public VkControl, public VkCTextBoxOwner {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(qint32 SelStart READ SelStart WRITE SetSelStart)
    Q_PROPERTY(qint32 SelLength READ SelLength WRITE SetSelLength)

public:
    ~VkCTextEditBase() override;

    // The text against TextFormat and DataType; changes nothing.
    bool IsTextValid() const;

    // The stored colour; the box shows the disabled colour while disabled.
    quint32 BackColor() const override { return m_backColor; }
    void SetBackColor(quint32 color) override;
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 color);
    // The inner box's enabled state; the surface keeps its own.
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    qint32 BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(qint32 style); // 0 none, 1 fixed single
    // The selection stays while the box has no focus; it is only not shown.
    bool HideSelection() const { return true; }
    bool Locked() const;
    void SetLocked(bool locked);
    // 0 sets no limit; 0..32767.
    qint32 MaxLength() const { return m_maxLength; }
    void SetMaxLength(qint32 maxLength);
    QString PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(const QString& mask);
    qint32 SelLength() const;
    void SetSelLength(qint32 length);
    qint32 SelStart() const;
    void SetSelStart(qint32 start);
    QString SelText() const;
    void SetSelText(const QString& text);
    QString Text() const;
    void SetText(const QString& text);
    qint32 Appearance() const { return m_appearance; }
    void SetAppearance(qint32 appearance); // 0 flat, 1 3D
    // The inner box's handle, not the surface's.
    qint32 hWnd() const override;
    // Also locks or unlocks the inner box.
    void SetDesignMode(bool designMode) override;
    qint32 Alignment() const { return m_alignment; }
    void SetAlignment(qint32 alignment); // 0 left, 1 right, 2 centre

    qint32 DataType() const { return m_input.DataType(); }
    void SetDataType(qint32 dataType); // vktTextDataType, 0..5
    QString DateSep() const { return m_input.DateSep(); }
    void SetDateSep(const QString& sep);
    QString HourSep() const { return m_input.HourSep(); }
    void SetHourSep(const QString& sep);
    QString DecimalSep() const { return m_input.DecimalSep(); }
    void SetDecimalSep(const QString& sep);
    QString DateHourSep() const { return m_input.DateHourSep(); }
    void SetDateHourSep(const QString& sep);
    QString TextFormat() const { return m_input.TextFormat(); }
    void SetTextFormat(const QString& format);
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect);
    double ArrowKeyIncrement() const { return m_arrowKeyIncrement; }
    void SetArrowKeyIncrement(double increment);
    // Undoes the inner box's last edit.
    void Undo();
    qint32 ForceTextCase() const { return m_forceTextCase; }
    void SetForceTextCase(qint32 forceCase); // vktTextForceCase, 0..2

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

signals:
    void GotFocus();
    void LostFocus();

protected:
    explicit VkCTextEditBase(QWidget* parent = nullptr);
    // Takes the inner box (made by the subclass with this edit as owner).
    void AttachBox(VkCTextBox* box);
    virtual bool IsMultiLine() const = 0;

    QList<VkCArchiveField> ArchiveFields() override;
    void UpdateLayout() override;
    void ApplyFont() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Field 8, which kind of edit wrote the record, is never read back.
    bool IsArchiveFieldSkipped(int index) const override { return index == 8; }

private:
    void BoxKeyPress(QKeyEvent* event, const KeyProcess& process) override;
    void BoxFocusIn(QFocusEvent* event, const FocusProcess& process) override;
    void BoxFocusOut(QFocusEvent* event, const FocusProcess& process) override;
    void BoxTextChanged() override;

    // Key-down handling before KeyDown is raised: the Ctrl-held flag, the
    // multi-line edit's Ctrl+Tab and the stepping.
    void PrepareKeyDown(VkKeyArgs& args);
    // Writes the whole text as code does: Change and the case forcing follow.
    void WriteText(const QString& text);
    // Runs when the focus is about to leave: false keeps it in the field.
    bool ValidateOnLeave();
    void ApplyBackColor();
    void ApplyForeColor();
    void ApplySelectionLook();
    void ApplyBorder();
    void ApplyAlignment();
    QString CaseForced(const QString& text) const;

    VkCTextBox* m_box = nullptr;
    QWidget* m_boxWidget = nullptr;
    VkCTypedInput m_input;

    quint32 m_backColor = 0x80000005;
    quint32 m_foreColor = 0x80000008;
    qint32 m_borderStyle = 1;
    qint32 m_appearance = 1;
    qint32 m_alignment = 0;
    qint32 m_maxLength = 0;
    QString m_passwordChar;
    bool m_autoSelect = false;
    double m_arrowKeyIncrement = 0;
    qint32 m_forceTextCase = 0;

    bool m_ctrlHeld = false;
    // True while the edit rewrites its own text to force the case.
    bool m_forcingCase = false;
    // True while code writes the box, whose own change report is then left
    // to WriteText.
    bool m_writing = false;
    // The focus is being put back after a failed validation.
    bool m_keepingFocus = false;
};
