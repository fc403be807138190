/*
 * A text box that edits through either a QLineEdit (single line) or a QPlainTextEdit (MultiLine).
 * MakeEditor deletes one editor and builds the other while keeping the text. The settings live in
 * members and are applied again to each new editor. For that reason, ReadProperties fills every
 * member before calling MakeEditor. An event filter on the editor watches its key presses so
 * handlers can drop or replace a typed character. It also selects the whole text when the box
 * gains focus and emits LostFocus.
 */
#include "shell/CTextBox.h"

#include "core/MColorUtils.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <limits>

namespace {

constexpr quint32 DefaultForeColor = 0x80000008;
constexpr quint32 DefaultBackColor = 0x80000005;

} // namespace

CTextBox::CTextBox(QWidget* parent) : VkControl(parent)
{
    SetSurfaceBackColor(DefaultBackColor);
    SetSurfaceBorderStyle(1);
    // Builds the first editor, after which Editor() is never null.
    MakeEditor(false);
}

CTextBox::~CTextBox() = default;

QWidget* CTextBox::Editor() const
{
    // After MakeEditor, exactly one of the two editors exists, and m_multiLine says which one.
    return m_multiLine ? static_cast<QWidget*>(m_lines) : static_cast<QWidget*>(m_line);
}

void CTextBox::MakeEditor(bool multiLine)
{
    // The first call has no editor to read from yet, so it starts with empty text.
    const QString text = m_line || m_lines ? Text() : QString();
    delete m_line;
    delete m_lines;
    m_line = nullptr;
    m_lines = nullptr;
    m_multiLine = multiLine;
    if (multiLine) {
        m_lines = new QPlainTextEdit(this);
        m_lines->setFrameShape(QFrame::NoFrame);
        m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_lines->setPlainText(text);
        // Read-only follows m_locked, so a locked box stays locked when it switches between one
        // and several lines.
        m_lines->setReadOnly(m_locked);
        // Change fires for every edit, including text set by code.
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
    } else {
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        m_line->setText(text);
        m_line->setReadOnly(m_locked);
        connect(m_line, &QLineEdit::textChanged, this, [this] { emit Change(); });
    }
    setFocusProxy(Editor());
    // Routes the editor's key and focus events through eventFilter.
    Editor()->installEventFilter(this);
    // The stored font, colours and line settings go to the new editor before it is placed and
    // shown.
    ApplyFont();
    ApplyColors();
    ApplyLineSettings();
    UpdateLayout();
    Editor()->show();
}

QString CTextBox::Text() const
{
    return m_multiLine ? m_lines->toPlainText() : m_line->text();
}

void CTextBox::SetText(const QString& text)
{
    // Setting the same text does nothing: the editor is not touched, and neither Change nor
    // PropertyChanged fires.
    if (text == Text())
        return;
    if (m_multiLine)
        m_lines->setPlainText(text);
    else
        m_line->setText(text);
    PropertyChanged(QStringLiteral("Text"));
}

void CTextBox::SetLocked(bool locked)
{
    m_locked = locked;
    if (m_multiLine)
        m_lines->setReadOnly(locked);
    else
        m_line->setReadOnly(locked);
    PropertyChanged(QStringLiteral("Locked"));
}

void CTextBox::SetForeColor(quint32 color)
{
    m_foreColor = color;
    ApplyColors();
    PropertyChanged(QStringLiteral("ForeColor"));
}

void CTextBox::SetBackColor(quint32 color)
{
    VkControl::SetBackColor(color);
    ApplyColors();
}

void CTextBox::SetAppearance(qint32 appearance)
{
    if (appearance != 0 && appearance != 1)
        return;
    SetSurfaceAppearance(appearance);
    UpdateLayout();
    PropertyChanged(QStringLiteral("Appearance"));
}

void CTextBox::SetBorderStyle(qint32 style)
{
    if (style != 0 && style != 1)
        return;
    SetSurfaceBorderStyle(style);
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

void CTextBox::SetMaxLength(qint32 maxLength)
{
    if (maxLength < 0)
        return;
    m_maxLength = maxLength;
    ApplyLineSettings();
    PropertyChanged(QStringLiteral("MaxLength"));
}

void CTextBox::SetAlignment(qint32 alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    m_alignment = alignment;
    ApplyLineSettings();
    PropertyChanged(QStringLiteral("Alignment"));
}

void CTextBox::ApplyLineSettings()
{
    // A multi-line editor has no length limit or alignment, so there is nothing to apply.
    if (!m_line)
        return;
    // A MaxLength of 0 means no limit. A MaxLength of 10 stops typing at 10 characters.
    m_line->setMaxLength(m_maxLength > 0 ? m_maxLength : std::numeric_limits<int>::max());
    // The table is indexed by m_alignment, which SetAlignment and the qBound in ReadProperties
    // keep within 0..2: 0 left, 1 right, 2 centre.
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    m_line->setAlignment(horizontal[m_alignment] | Qt::AlignVCenter);
}

void CTextBox::InitProperties()
{
    SetSurfaceBackColor(DefaultBackColor);
    m_foreColor = DefaultForeColor;
    m_maxLength = 0;
    m_alignment = 0;
    AdoptFont(Ambient().Font());
    // The editor is built after the members are set, so it takes them up. A new box then shows its
    // own name as its text.
    MakeEditor(false);
    m_line->setText(Name());
}

void CTextBox::ReadProperties(const VkCPropertyBag& bag)
{
    // m_locked has to be known before MakeEditor, which makes the new editor read-only according
    // to it.
    m_locked = bag.ReadBool(QStringLiteral("Locked"), false);
    SetSurfaceBackColor(bag.ReadColor(QStringLiteral("BackColor"), DefaultBackColor));
    m_foreColor = bag.ReadColor(QStringLiteral("ForeColor"), DefaultForeColor);
    SetSurfaceAppearance(bag.ReadLong(QStringLiteral("Appearance"), 1));
    SetSurfaceBorderStyle(bag.ReadLong(QStringLiteral("BorderStyle"), 1));
    // A negative stored length is read as 0, meaning no limit.
    m_maxLength = qMax(0, bag.ReadLong(QStringLiteral("MaxLength"), 0));
    m_alignment = qBound(0, bag.ReadLong(QStringLiteral("Alignment"), 0), 2);
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    // The stored MultiLine value decides which editor is built. It is built once, after every
    // other setting is known.
    MakeEditor(bag.ReadBool(QStringLiteral("MultiLine"), false));
    const QString text = bag.ReadString(QStringLiteral("Text"), QString());
    if (m_multiLine)
        m_lines->setPlainText(text);
    else
        m_line->setText(text);
}

void CTextBox::WriteProperties(VkCPropertyBag& bag) const
{
    bag.WriteBool(QStringLiteral("Locked"), m_locked, false);
    bag.WriteColor(QStringLiteral("BackColor"), SurfaceBackColor(), DefaultBackColor);
    bag.WriteColor(QStringLiteral("ForeColor"), m_foreColor, DefaultForeColor);
    bag.WriteLong(QStringLiteral("Appearance"), Appearance(), 1);
    bag.WriteLong(QStringLiteral("BorderStyle"), BorderStyle(), 1);
    bag.WriteLong(QStringLiteral("MaxLength"), m_maxLength, 0);
    bag.WriteLong(QStringLiteral("Alignment"), m_alignment, 0);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteBool(QStringLiteral("MultiLine"), m_multiLine, false);
    bag.WriteString(QStringLiteral("Text"), Text(), QString());
}

void CTextBox::UpdateLayout()
{
    QWidget* editor = Editor();
    // With no editor yet, there is nothing to place.
    if (!editor)
        return;
    const int border = SurfaceBorderPixels();
    // The editor sits inside the border on every side. With a border of 2 and a width of 100, it
    // starts at x 2 and is 96 wide; qMax keeps the size at 0 when the box is smaller than its
    // borders.
    editor->setGeometry(border, border, qMax(0, width() - 2 * border), qMax(0, height() - 2 * border));
}

void CTextBox::ApplyFont()
{
    if (QWidget* editor = Editor())
        editor->setFont(Font()->ToQFont());
}

void CTextBox::ApplyColors()
{
    QWidget* editor = Editor();
    if (!editor)
        return;
    QPalette palette = editor->palette();
    // Base is the editor's background, which follows the surface's back colour.
    palette.setColor(QPalette::Base, MColorUtils::ToQColor(SurfaceBackColor()));
    // A disabled box keeps the style's greyed text, so it looks disabled.
    const QColor fore = MColorUtils::ToQColor(m_foreColor);
    palette.setColor(QPalette::Active, QPalette::Text, fore);
    palette.setColor(QPalette::Inactive, QPalette::Text, fore);
    editor->setPalette(palette);
    // QPlainTextEdit paints its text on a viewport that has a palette of its own.
    if (m_lines)
        m_lines->viewport()->setPalette(palette);
}

bool CTextBox::eventFilter(QObject* watched, QEvent* event)
{
    // Events for anything other than the current editor go to the base class.
    if (watched != Editor())
        return VkControl::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab move the focus (the window decides where): they
        // are no typing.
        const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                         && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Returning true swallows the key. That happens only when FilterTypedKey took the key
        // over, and never for Tab.
        return !tab && FilterTypedKey(key);
    }
    case QEvent::FocusIn: {
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (IsOwnFocusIn(*focus)) {
            SelectAll();
            // The press of a click that gives the focus places the caret
            // after this: select again once it has.
            if (focus->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, Editor(), [this] { SelectAll(); });
        }
        // Focus events always go on to the editor as well.
        return false;
    }
    case QEvent::FocusOut:
        // LostFocus is emitted only when IsOwnFocusOut accepts the event.
        if (IsOwnFocusOut(*static_cast<QFocusEvent*>(event)))
            emit LostFocus();
        return false;
    default:
        return false;
    }
}

void CTextBox::SelectAll()
{
    // With no line editor, the box is multi-line.
    if (m_line)
        m_line->selectAll();
    else
        m_lines->selectAll();
}

bool CTextBox::FilterTypedKey(QKeyEvent* event)
{
    VkKeyPressArgs press;
    press.KeyAscii = MVbKeys::KeyAsciiFromEvent(*event);
    // Keys that produce no character, such as arrows, reach the editor untouched.
    if (press.KeyAscii == 0)
        return false;
    const qint16 typed = press.KeyAscii;
    // Handlers may change KeyAscii, or set it to 0 to drop the key.
    HandleKeyPress(press);
    // The character is unchanged, so the editor types it itself.
    if (press.KeyAscii == typed)
        return false;
    // Dropped, or replaced by another character typed in its place.
    if (press.KeyAscii != 0) {
        // The new value is taken as one UTF-16 code unit: if a handler turns it into 65, "A" is
        // typed instead.
        const QString replacement(QChar(char16_t(press.KeyAscii)));
        // A read-only editor receives no replacement character.
        if (m_line && !m_line->isReadOnly())
            m_line->insert(replacement);
        else if (m_lines && !m_lines->isReadOnly())
            m_lines->insertPlainText(replacement);
    }
    // The original key is consumed, whether it was dropped or replaced.
    return true;
}

// Accepting the key keeps it from going on to the parent widgets.
void CTextBox::keyPressEvent(QKeyEvent* event)
{
    // Only keys the editor had no use for reach the surface, and they were
    // reported as the editor received them.
    event->accept();
}
