/*
 * Helpers for the application's windows: testing for control-array elements, choosing the owner of
 * a dialog, turning numbers into locale text and back, building message texts, and wiring
 * mouse-move signals to the window's skin handler for hover highlighting.
 */
#include "shell/MGuiUtils.h"

#include "MFileFormat.h"
#include "core/VkControl.h"
#include "platform/MessageService.h"
#include "platform/VbError.h"
#include "shell/CForm.h"
#include "shell/CIVGuiHandler.h"

#include <algorithm>
#include <QApplication>
#include <QLocale>

#include <cmath>

namespace MGuiUtils {

bool IsControlArray(const VkControl* control)
{
    // A negative Index marks a control outside any array; a null control counts as no element.
    return control && control->Index() >= 0;
}

QWidget* DialogOwner(QWidget* preferred)
{
    // window() climbs to the top-level window, so a dialog asked for by a child control is owned
    // by its whole window.
    if (preferred)
        return preferred->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString NumberText(double value)
{
    // The document text always uses a point, which is swapped for the locale's separator: 1.5
    // shows as "1,5" where the decimal separator is a comma.
    return MFileFormat::NumToStr(value).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

std::optional<double> NumberFromText(const QString& text)
{
    QLocale locale;
    // With this option, "1,000" in an English locale fails instead of reading as 1000.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // The finiteness test keeps out any infinite or NaN value, whatever ok reports.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString ReservedTextWarning(const QString& owner, const QString& field, const QString& text, const QString& when)
{
    return QStringLiteral("The ") + owner + u' ' + field + QStringLiteral(" \"") + text
           + QStringLiteral("\" is reserved: a saved file would read it as no ") + field + QStringLiteral(". Specify another ")
           + field + QStringLiteral(" for the ") + owner + u' ' + when + u'.';
}

QString ShownName(const QString& name)
{
    // all_of is true on an empty range, so an empty name also shows as "(no name)".
    const bool nothingToSee = std::all_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); });
    return nothingToSee ? QStringLiteral("(no name)") : name;
}

void ShowErrorBox(const vb::VbError& error)
{
    vb::msgBox(QString::number(error.number()) + QStringLiteral(" : ") + error.description(), vb::MsgIcon::Critical,
               vb::MsgButtons::OK);
}

void HighlightOnHover(CForm* window, const std::unique_ptr<CIVGuiHandler>& handler,
                      std::initializer_list<VkControl*> buttons, std::initializer_list<VkControl*> surfaces)
{
    // The lambdas keep the address of the member, not the handler it holds, so each move sees the
    // current handler and does nothing once it is reset; connecting with window as the context
    // removes the connections when the window goes.
    const std::unique_ptr<CIVGuiHandler>* gui = &handler;
    for (VkControl* button : buttons) {
        QObject::connect(button, &VkControl::MouseMove, window, [gui, button](VkMouseArgs&) {
            if (*gui)
                (*gui)->HighlightButton(button);
        });
    }
    // One clearing lambda serves both the window background and every surface; it passes no
    // button.
    const auto clear = [gui](VkMouseArgs&) {
        if (*gui)
            (*gui)->UnhighlightButton(nullptr);
    };
    QObject::connect(window, &CForm::MouseMove, window, clear);
    for (VkControl* surface : surfaces)
        QObject::connect(surface, &VkControl::MouseMove, window, clear);
}

} // namespace MGuiUtils
