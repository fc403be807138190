#include "ShellTestSupport.h"
#include "shell/CQtMessageService.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

struct BoxCase {
    MsgIcon icon;
    MsgButtons buttons;
    QMessageBox::Icon shownIcon;
    QMessageBox::StandardButtons shownButtons;
    QMessageBox::StandardButton clicked;
    MsgAnswer answer;
};

TEST(QtMessageServiceTest, ShowsTheIconAndButtonsAskedForAndReturnsTheAnswer)
{
    const BoxCase cases[] = {
        {MsgIcon::Exclamation, MsgButtons::OK, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, MsgAnswer::OK},
        {MsgIcon::Critical, MsgButtons::OK, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, MsgAnswer::OK},
        {MsgIcon::Information, MsgButtons::OK, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
         MsgAnswer::OK},
        {MsgIcon::Question, MsgButtons::YesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No, MsgAnswer::No},
        {MsgIcon::Question, MsgButtons::YesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes, MsgAnswer::Yes},
        {MsgIcon::Question, MsgButtons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, MsgAnswer::Cancel},
    };
    CQtMessageService service;
    for (const BoxCase& c : cases) {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(c.clicked)->click();
        });
        const MsgAnswer answer = service.show(QStringLiteral("Save all files?"), c.icon, c.buttons,
                                              QStringLiteral("Veldmark2"));
        EXPECT_EQ(title, QStringLiteral("Veldmark2"));
        EXPECT_EQ(text, QStringLiteral("Save all files?"));
        EXPECT_EQ(icon, c.shownIcon);
        EXPECT_EQ(buttons, c.shownButtons);
        EXPECT_EQ(answer, c.answer);
    }
}

} // namespace
