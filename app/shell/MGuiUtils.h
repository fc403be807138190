#pragma once

#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

class CForm;
class CIVGuiHandler;
class QWidget;
class VkControl;

namespace vb {
class VbError;
}

// The application's own helpers beside the control library's MGuiUtils.
namespace MGuiUtils {

// True when control is an element of a control array (it has an Index).
bool IsControlArray(const VkControl* control);

// The window a message box or dialog belongs to: preferred's window, or
// without one the window the user works in (the active modal window, else
// the active window); none when there is none. A dialog made for each
// showing stays usable over a disabled owner (Qt disables only the windows
// that exist when their parent is disabled).
QWidget* DialogOwner(QWidget* preferred = nullptr);

// A number as the windows show it to the user: the number text of the
// documents (up to 15 significant digits, no group separators, an exponent
// from 1E+15 on) with the user's decimal separator.
QString NumberText(double value);

// The numeric test of a text the user typed: a number in the user's locale
// (its decimal separator, an optional sign and exponent, blanks around it)
// and its value; none for anything else, a group separator, an infinity and
// a magnitude beyond the double range included.
std::optional<double> NumberFromText(const QString& text);

// The warning about a text a saved file would read back as missing:
// "The <owner> <field> "<text>" is reserved: a saved file would read it as
// no <field>. Specify another <field> for the <owner> <when>."
QString ReservedTextWarning(const QString& owner, const QString& field, const QString& text, const QString& when);

// A record's name as a list row shows it: a name with nothing to see (none,
// or blanks only) shows as "(no name)", so that its row can be found and
// picked. The row stands for its record by position, never by this text.
QString ShownName(const QString& name);

// The error box (stop sign, OK) of an error a window caught:
// "<number> : <description>".
void ShowErrorBox(const vb::VbError& error);

// Hover highlighting through the window's skin handler: a mouse move over
// one of buttons puts the hover border on it (and takes it off the others);
// one over the window's background or over one of surfaces takes it off
// every button. handler is the window's handler member, looked at on each
// move: nothing happens once the window has released it.
void HighlightOnHover(CForm* window, const std::unique_ptr<CIVGuiHandler>& handler,
                      std::initializer_list<VkControl*> buttons, std::initializer_list<VkControl*> surfaces = {});

} // namespace MGuiUtils
