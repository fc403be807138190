#include "buttons/VkColorButton.h"
#include "shell/CForm.h"
#include "shell/CLabel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window whose layout has lblTitle (a label), cmdOK and cmdMenu(2)
// (buttons); bind runs right after the layout has loaded.
class BoundWindow : public CForm {
    Q_OBJECT
public:
    explicit BoundWindow(const std::function<void(BoundWindow&)>& bind = {})
    {
        LoadForm(QStringLiteral(VELDMARK_TEST_DATA_DIR "/bound_window.json"));
        if (bind)
            bind(*this);
    }
};

TEST(FormBind, GivesEachControlAsItsOwnType)
{
    BoundWindow window;
    auto* title = window.Bind<CLabel>(QStringLiteral("lblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Caption(), QStringLiteral("Title"));
    // Names compare without regard to case, as everywhere in a window.
    EXPECT_EQ(window.Bind<VkColorButton>(QStringLiteral("CMDOK")), window.Control(QStringLiteral("cmdOK")));
    EXPECT_EQ(window.Bind<VkColorButton>(QStringLiteral("cmdMenu"), 2), window.Control(QStringLiteral("cmdMenu"), 2));
    // A base class binds too.
    EXPECT_EQ(window.Bind<VkControl>(QStringLiteral("lblTitle")), title);
}

struct UnboundCase {
    const char* name;
    std::function<void(BoundWindow&)> bind;
    // What the message on stopping must hold, in order.
    const char* message;
};

class FormBindStops : public ::testing::TestWithParam<UnboundCase> {};

// A control the layout lacks, or one of another kind, stops the program
// with the window's and the control's name, before the window is used.
TEST_P(FormBindStops, NamingTheWindowAndTheControl)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const UnboundCase& c = GetParam();
    EXPECT_DEATH(BoundWindow window(c.bind), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormBindStops,
    ::testing::Values(
        UnboundCase{"Missing", [](BoundWindow& w) { w.Bind<CLabel>(QStringLiteral("lblMissing")); },
                    "BoundWindow .*bound_window\\.json.*lblMissing \\(CLabel\\) is missing"},
        UnboundCase{"OtherKind", [](BoundWindow& w) { w.Bind<CLabel>(QStringLiteral("cmdOK")); },
                    "BoundWindow .*cmdOK is a VkColorButton, not a CLabel"},
        UnboundCase{"MissingArrayElement",
                    [](BoundWindow& w) { w.Bind<VkColorButton>(QStringLiteral("cmdMenu"), 1); },
                    "BoundWindow .*cmdMenu\\(1\\) \\(VkColorButton\\) is missing"},
        UnboundCase{"ArrayBoundAsSingle",
                    [](BoundWindow& w) { w.Bind<VkColorButton>(QStringLiteral("cmdMenu")); },
                    "BoundWindow .*cmdMenu \\(VkColorButton\\) is missing"}),
    [](const ::testing::TestParamInfo<UnboundCase>& info) { return std::string(info.param.name); });

} // namespace

#include "form_bind_test.moc"
