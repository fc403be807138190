#include "shell/CQtMessageService.h"

#include "shell/MGuiUtils.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon ToQtIcon(vb::MsgIcon icon)
{
    switch (icon) {
    case vb::MsgIcon::Critical: return QMessageBox::Critical;
    case vb::MsgIcon::Question: return QMessageBox::Question;
    case vb::MsgIcon::Exclamation: return QMessageBox::Warning;
    case vb::MsgIcon::Information: return QMessageBox::Information;
    case vb::MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(vb::MsgButtons buttons)
{
    switch (buttons) {
    case vb::MsgButtons::OK: return QMessageBox::Ok;
    case vb::MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case vb::MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case vb::MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vb::MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case vb::MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton FirstButton(vb::MsgButtons buttons)
{
    switch (buttons) {
    case vb::MsgButtons::OK:
    case vb::MsgButtons::OKCancel: return QMessageBox::Ok;
    case vb::MsgButtons::YesNo:
    case vb::MsgButtons::YesNoCancel: return QMessageBox::Yes;
    case vb::MsgButtons::RetryCancel: return QMessageBox::Retry;
    case vb::MsgButtons::AbortRetryIgnore: return QMessageBox::Abort;
    }
    return QMessageBox::Ok;
}

vb::MsgAnswer ToAnswer(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return vb::MsgAnswer::Cancel;
    case QMessageBox::Yes: return vb::MsgAnswer::Yes;
    case QMessageBox::No: return vb::MsgAnswer::No;
    case QMessageBox::Retry: return vb::MsgAnswer::Retry;
    case QMessageBox::Abort: return vb::MsgAnswer::Abort;
    case QMessageBox::Ignore: return vb::MsgAnswer::Ignore;
    default: break;
    }
    return vb::MsgAnswer::OK;
}

// A box wraps its text only where a line may break: a long name or path
// without blanks would make it wider than the screen and cut it off. Runs
// longer than this get a zero-width break opportunity every so often.
constexpr qsizetype LongestUnbrokenRun = 50;

QString Breakable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        run = c.isSpace() ? 0 : run + 1;
        // Never between the halves of a surrogate pair.
        if (run > LongestUnbrokenRun && !c.isLowSurrogate()) {
            shown += QChar(0x200B);
            run = 1;
        }
        shown += c;
    }
    return shown;
}

} // namespace

vb::MsgAnswer CQtMessageService::show(const QString& text, vb::MsgIcon icon, vb::MsgButtons buttons,
                                      const QString& title)
{
    // The box comes up over the window the user is working in; none while no
    // window is active (the splash is an ordinary window and never covers it).
    QMessageBox box(ToQtIcon(icon), title, Breakable(text), ToQtButtons(buttons), MGuiUtils::DialogOwner());
    box.setDefaultButton(FirstButton(buttons));
    return ToAnswer(box.exec());
}
