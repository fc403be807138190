/*
 * Checks the numeric conversions against one table of inputs. The strict forms raise
 * ErrTypeMismatch unless the whole text, apart from surrounding spaces and tabs, is a number, and
 * raise ErrOverflow when the rounded value leaves the target range. The lenient forms take the
 * longest leading number and yield 0 when there is none. Integer results round halves to even. run
 * turns each call into an Outcome, so that values and raised errors compare in one step, and the
 * try forms are checked against the same rows.
 */
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Either a value or the error number the conversion raises.
struct Outcome {
    std::optional<double> value;
    int error = 0;
};
Outcome ok(double v) { return {v, 0}; }
Outcome fails(int error) { return {std::nullopt, error}; }

// Calls the conversion and records either its result, widened to double, or the number of the
// VbError it raised; other exceptions pass through.
template <typename F>
Outcome run(F convert)
{
    try {
        return ok(static_cast<double>(convert()));
    } catch (const vb::VbError& e) {
        return fails(e.number());
    }
}

// Error numbers are compared first; the value is compared only when both sides hold one, because a
// success-versus-failure mismatch already shows in the error check.
void expectOutcome(const Outcome& actual, const Outcome& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.error, expected.error);
    if (expected.value && actual.value) {
        EXPECT_DOUBLE_EQ(*actual.value, *expected.value);
    }
}

// One input text with the outcome of each conversion; lenientNumber never raises on these rows, so
// its column is a plain double.
struct ConversionCase {
    const char* text;
    Outcome strict16;
    Outcome strict32;
    Outcome strictDouble;
    double lenient;
    Outcome lenient16;
};

// Halves decide the range through even rounding: "32767.5" rounds to 32768 and overflows 16 bits,
// while "-32768.5" rounds to -32768 and fits; "2147483647.5" likewise rounds to 2147483648 and
// overflows 32 bits.
const ConversionCase kCases[] = {
    // text          strict 16-bit           strict 32-bit        strict double         lenient   lenient 16-bit
    {" 2.5 ",        ok(2),                  ok(2),               ok(2.5),              2.5,      ok(2)},
    {"3.5",          ok(4),                  ok(4),               ok(3.5),              3.5,      ok(4)},
    {"32768",        fails(vb::ErrOverflow), ok(32768),           ok(32768),            32768,    fails(vb::ErrOverflow)},
    {"abc",          fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 0, ok(0)},
    {"7.5x",         fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 7.5, ok(8)},
    {"",             fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 0, ok(0)},
    {"1E+20",        fails(vb::ErrOverflow), fails(vb::ErrOverflow), ok(1e20),          1e20,     fails(vb::ErrOverflow)},
    {"-0",           ok(0),                  ok(0),               ok(0),                0,        ok(0)},
    {"1.5E-07",      ok(0),                  ok(0),               ok(1.5e-7),           1.5e-7,   ok(0)},
    {"-32768.5",     ok(-32768),             ok(-32768),          ok(-32768.5),         -32768.5, ok(-32768)},
    {"32767.5",      fails(vb::ErrOverflow), ok(32768),           ok(32767.5),          32767.5,  fails(vb::ErrOverflow)},
    {"2147483647.5", fails(vb::ErrOverflow), fails(vb::ErrOverflow), ok(2147483647.5),  2147483647.5, fails(vb::ErrOverflow)},
    {"-2147483648",  fails(vb::ErrOverflow), ok(-2147483648.0),   ok(-2147483648.0),    -2147483648.0, fails(vb::ErrOverflow)},
    {"\t+12\t",      ok(12),                 ok(12),              ok(12),               12,       ok(12)},
    {".5",           ok(0),                  ok(0),               ok(0.5),              0.5,      ok(0)},
    {"-.5",          ok(0),                  ok(0),               ok(-0.5),             -0.5,     ok(0)},
    {"12.",          ok(12),                 ok(12),              ok(12),               12,       ok(12)},
    {"1 2",          fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 1, ok(1)},
    {"1,5",          fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 1, ok(1)},
    {"2E",           fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 2, ok(2)},
    {"-",            fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 0, ok(0)},
    {".",            fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 0, ok(0)},
    {"1e400",        fails(vb::ErrOverflow), fails(vb::ErrOverflow), fails(vb::ErrOverflow), std::numeric_limits<double>::infinity(), fails(vb::ErrOverflow)},
    {"-1e-400",      ok(0),                  ok(0),               ok(0),                0,        ok(0)},
    // Whole numbers, the documents' usual form, at the edges of the ranges.
    {"-32768",       ok(-32768),             ok(-32768),          ok(-32768),           -32768,   ok(-32768)},
    {" 32767",       ok(32767),              ok(32767),           ok(32767),            32767,    ok(32767)},
    {"-32769",       fails(vb::ErrOverflow), ok(-32769),          ok(-32769),           -32769,   fails(vb::ErrOverflow)},
    {"999999999",    fails(vb::ErrOverflow), ok(999999999),       ok(999999999),        999999999, fails(vb::ErrOverflow)},
    {"2147483647",   fails(vb::ErrOverflow), ok(2147483647.0),    ok(2147483647.0),     2147483647.0, fails(vb::ErrOverflow)},
    {"2147483648",   fails(vb::ErrOverflow), fails(vb::ErrOverflow), ok(2147483648.0),  2147483648.0, fails(vb::ErrOverflow)},
    {"0007",         ok(7),                  ok(7),               ok(7),                7,        ok(7)},
    {"+ 5",          fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 0, ok(0)},
    {"--5",          fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 0, ok(0)},
    {"5\x0b",         fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), fails(vb::ErrTypeMismatch), 5, ok(5)},
};

TEST(VbConvertTest, StrictAndLenientOnTheSameInputs)
{
    // On the lenient side, "7.5x" gives 7.5 and its 16-bit form rounds that to 8, "1,5" stops at
    // the comma with 1, and "1e400" yields infinity, which the 16-bit form reports as overflow.
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // Latin-1 maps each byte of the C strings, including the vertical tab in "5\x0b", to one
        // character; strict parsing does not skip that character the way it skips spaces and tabs.
        const QString text = QString::fromLatin1(c.text);
        expectOutcome(run([&] { return vb::strictInt16(text); }), c.strict16, "strictInt16");
        expectOutcome(run([&] { return vb::strictInt32(text); }), c.strict32, "strictInt32");
        expectOutcome(run([&] { return vb::strictDouble(text); }), c.strictDouble, "strictDouble");
        EXPECT_DOUBLE_EQ(vb::lenientNumber(text), c.lenient);
        expectOutcome(run([&] { return vb::lenientInt16(text); }), c.lenient16, "lenientInt16");

        // The non-throwing forms agree with the throwing ones and leave the
        // target alone on failure.
        int16_t out16 = 99;
        // The try forms return whether the strict conversion succeeds and write the target only
        // then, so a surviving 99 shows that a failed call left it untouched.
        EXPECT_EQ(vb::tryStrictInt16(text, out16), c.strict16.error == 0);
        EXPECT_EQ(out16, c.strict16.error == 0 ? static_cast<int16_t>(*c.strict16.value) : 99);
        int32_t out32 = 99;
        EXPECT_EQ(vb::tryStrictInt32(text, out32), c.strict32.error == 0);
        EXPECT_EQ(out32, c.strict32.error == 0 ? static_cast<int32_t>(*c.strict32.value) : 99);
    }
}

TEST(VbConvertTest, LenientNumberSkipsLeadingBlanksAndLineEnds)
{
    // Spaces, tabs, CR and LF before the number are skipped, and reading stops at the first
    // character that cannot continue the number.
    EXPECT_DOUBLE_EQ(vb::lenientNumber(u" \t\r\n 4.25rest"), 4.25);
    // A leading character that is neither blank nor numeric gives 0 instead of an error.
    EXPECT_DOUBLE_EQ(vb::lenientNumber(u"x4"), 0.0);
}

TEST(VbConvertTest, DoublesRoundHalfToEvenAndOverflowOutsideTheRange)
{
    // Exact halves go to the even neighbour for both signs, anything above the half rounds away,
    // and NaN or infinity count as overflow rather than a type error.
    const struct {
        double value;
        Outcome int16;
    } cases[] = {
        {0.5, ok(0)},
        {1.5, ok(2)},
        {2.5, ok(2)},
        {-2.5, ok(-2)},
        {-3.5, ok(-4)},
        {2.5000001, ok(3)},
        {32767.49, ok(32767)},
        {-32768.5, ok(-32768)},
        {-32769, fails(vb::ErrOverflow)},
        {std::numeric_limits<double>::quiet_NaN(), fails(vb::ErrOverflow)},
        {std::numeric_limits<double>::infinity(), fails(vb::ErrOverflow)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        expectOutcome(run([&] { return vb::strictInt16(c.value); }), c.int16, "strictInt16");
    }
    // 2147483646.5 lies halfway between 2147483646 and 2147483647 and goes to the even one;
    // 2147483647.5 goes to 2147483648, one past the 32-bit maximum, so it raises.
    EXPECT_EQ(vb::strictInt32(2147483646.5), 2147483646);
    EXPECT_THROW(vb::strictInt32(2147483647.5), vb::VbError);
}

} // namespace
