/*
 * Checks that a VbError's text is its number, a colon and its description, that the 16-bit
 * arithmetic helpers raise ErrOverflow instead of wrapping, and that msgBox calls reach a
 * RecordingMessageService while it exists.
 */
#include "platform/Int16.h"
#include "platform/MessageService.h"
#include "platform/VbError.h"
#include "RecordingMessageService.h"

#include <gtest/gtest.h>

TEST(VbErrorTest, TextJoinsNumberAndDescription)
{
    EXPECT_EQ(vb::VbError(vb::ErrOverflow).text(), QStringLiteral("6: Overflow"));
    EXPECT_EQ(vb::VbError(vb::ErrInputPastEnd).text(), QStringLiteral("62: Input past end of file"));
}

TEST(Int16Test, OverflowIsAnErrorNotAWrap)
{
    EXPECT_EQ(vb::add16(32766, 1), 32767);
    // -128 times 256 is exactly -32768, the lowest 16-bit value, so it must not raise; 200 times
    // 200 is 40000, so it must.
    EXPECT_EQ(vb::mul16(-128, 256), -32768);
    try {
        vb::add16(32767, 1);
        FAIL() << "no overflow";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrOverflow);
    }
    EXPECT_THROW(vb::mul16(200, 200), vb::VbError);
    EXPECT_THROW(vb::sub16(-32768, 1), vb::VbError);
}

TEST(MessageServiceTest, RecorderSeesTextTitleAndAnswersFromScript)
{
    RecordingMessageService rec;
    // Only one scripted answer is queued; the second call finds the queue empty and gets Yes.
    rec.queueAnswer(vb::MsgAnswer::No);
    EXPECT_EQ(vb::msgBox("Save?", vb::MsgIcon::Question, vb::MsgButtons::YesNo), vb::MsgAnswer::No);
    EXPECT_EQ(vb::msgBox("Again?", vb::MsgIcon::Question, vb::MsgButtons::YesNo), vb::MsgAnswer::Yes);
    ASSERT_EQ(rec.messages().size(), 2);
    EXPECT_EQ(rec.messages()[0].title, QStringLiteral("Veldmark2"));
    EXPECT_EQ(rec.texts(), QStringList({"Save?", "Again?"}));
}
