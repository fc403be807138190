/*
 * Checks MDebugUtils::LogError, which passes a report of module, procedure, number and text to a
 * settable hook. A CErrorRecorder acts as that hook while it lives, keeps the reports in call
 * order and gives the previous hook back when it is destroyed.
 */
#include "core/CErrorRecorder.h"
#include "core/MDebugUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

using MDebugUtils::LogError;

namespace {

TEST(LogError, PassesGivenValuesToTheHook)
{
    CErrorRecorder errors;
    LogError("VkLabel", "Font (SET)", -1, "New_Font is nothing");
    ASSERT_EQ(errors.reports().size(), 1);
    const auto& r = errors.reports().front();
    EXPECT_EQ(r.module, "VkLabel");
    EXPECT_EQ(r.procedure, "Font (SET)");
    EXPECT_EQ(r.number, -1);
    EXPECT_EQ(r.text, "New_Font is nothing");
}

TEST(LogError, OmittedValuesComeFromTheErrorBeingHandled)
{
    CErrorRecorder errors;
    // No error is being handled outside the catch block, so the omitted number is 0 and the text
    // is empty. Inside the catch, the omitted text comes from the caught exception unless the call
    // passes its own.
    LogError("VkLabel", "GetArchiveStr (el: 3)");
    try {
        throw std::runtime_error("field failed");
    } catch (...) {
        LogError("VkLabel", "GetArchiveStr (el: 4)");
        LogError("VkLabel", "GetArchiveStr (el: 5)", 7, "own text");
    }
    ASSERT_EQ(errors.reports().size(), 3);
    EXPECT_EQ(errors.reports()[0].number, 0);
    EXPECT_EQ(errors.reports()[0].text, "");
    EXPECT_EQ(errors.reports()[1].text, "field failed");
    EXPECT_EQ(errors.reports()[2].text, "own text");
    EXPECT_EQ(errors.procedures(),
              (QStringList{"GetArchiveStr (el: 3)", "GetArchiveStr (el: 4)", "GetArchiveStr (el: 5)"}));
}

TEST(LogError, RecordersNestAndRestoreThePreviousHook)
{
    CErrorRecorder outer;
    {
        CErrorRecorder inner;
        LogError("M", "inner");
        EXPECT_EQ(inner.procedures(), QStringList{"inner"});
    }
    LogError("M", "outer");
    EXPECT_EQ(outer.procedures(), QStringList{"outer"});
}

TEST(LogError, NeverFailsItsCallerAndWorksWithoutAHook)
{
    // setHook returns the hook it replaces, and putting that back at the end keeps this test from
    // changing the hook that later tests see.
    const auto previous = MDebugUtils::setHook([](const MDebugUtils::ErrorReport&) { throw std::runtime_error("x"); });
    EXPECT_NO_THROW(LogError("M", "P"));
    MDebugUtils::setHook(nullptr);
    EXPECT_NO_THROW(LogError("M", "P", 1, "t"));
    MDebugUtils::setHook(previous);
}

} // namespace
