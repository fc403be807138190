/*
 * Drives CQtMessageService::show against a real QMessageBox. ShellTestSupport::WhenModalShows
 * installs a callback that runs once the modal box appears. The callback records what the box
 * shows and clicks a button, and that click ends the modal loop so show can return the answer
 * mapped from the click. The returned watch is kept in a local for the whole show call.
 */
#include "ShellTestSupport.h"
#include "shell/CQtMessageService.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using vb::MsgAnswer;
using vb::MsgButtons;
using vb::MsgIcon;

// Each row gives the service's icon and buttons, the QMessageBox icon and buttons expected for
// them, the button the callback clicks, and the answer show must return for that click.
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
    // Exclamation maps to QMessageBox::Warning, and the other icons keep their names. The Yes/No
    // case appears twice so that both answers are traced.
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
        // Each iteration installs its own watch. The watch captures c by reference, so the clicked
        // button matches the current case.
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

// A name or path without blanks, longer than a line of the box, wraps
// within it instead of widening the box past the screen; the text is the
// same but for where it may break.
TEST(QtMessageServiceTest, ALongUnbrokenTextWrapsInsideTheBox)
{
    // "Long", then 296 n's, then an emoji make one word with no break point. The emoji is a
    // surrogate pair, so a break put between its halves would leave invalid UTF-16.
    const QString name = QStringLiteral("Long") + QString(296, u'n') + QStringLiteral("\U0001F600");
    const QString text = QStringLiteral("Rename \"") + name + QStringLiteral("\" as \"Railgun\"?");
    CQtMessageService service;
    QString shown;
    int width = 0;
    int room = 0;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        shown = box->text();
        // qt_msgbox_label is the object name Qt gives the text label inside a QMessageBox.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // The widest line of the text as the label wraps it, against the
        // room the label has.
        width = label->fontMetrics().boundingRect(label->rect(), Qt::TextWordWrap, shown).width();
        room = label->width();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(service.show(text, MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("Veldmark2")), MsgAnswer::No);
    // Only U+200B characters may be added to the text. With them removed, the text must equal the
    // input exactly.
    EXPECT_EQ(QString(shown).remove(QChar(0x200B)), text);
    EXPECT_TRUE(shown.isValidUtf16());
    EXPECT_GT(room, 0);
    EXPECT_LE(width, room) << "no line is cut off";
}

} // namespace
