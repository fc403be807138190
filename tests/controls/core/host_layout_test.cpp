/*
 * Tests how VkHostWindow loads a JSON layout, builds its controls and saves them again. The
 * fixture's SetUp loads host_layout.json into a fresh window. Each test then checks one part of
 * the result: the window's own properties, control order and lookup, twip geometry, stored versus
 * default properties, separate fonts, and a save/load round trip. A parameterised suite feeds
 * malformed layouts and checks the error text and how many controls were built before loading
 * stopped. The last test checks that a nested control sees no host while the window is being
 * destroyed.
 */
#include "FixedTextMetrics.h"

#include "core/VkCCaption.h"
#include "core/VkCPropertyBag.h"
#include "core/VkHostWindow.h"
#include "core/VkLabel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QString LayoutPath()
{
    // VELDMARK_TEST_DATA_DIR must expand to a string literal, so that it joins the file name at
    // compile time.
    return QStringLiteral(VELDMARK_TEST_DATA_DIR "/host_layout.json");
}

class HostLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        // An ASSERT in SetUp ends the test before its body runs, so no test reads from a
        // half-loaded window. The loader's message is shown on failure.
        ASSERT_TRUE(window.LoadLayout(LayoutPath(), &error)) << error.toStdString();
    }

    // Index -1 asks for a plain control. An array element needs its own index, as the last two
    // checks of ControlArraysAreFoundByNameAndIndex show.
    VkLabel* Label(const QString& name, qint32 index = -1) const
    {
        return window.ControlAs<VkLabel>(name, index);
    }

    // Declared before window, so the metrics are constructed before the window and destroyed after
    // it. The caption widths below rely on its fixed 9 pixels a character.
    FixedTextMetrics metrics;
    VkHostWindow window;
};

TEST_F(HostLayoutTest, BuildsTheWindowAndItsControlsInOrder)
{
    EXPECT_EQ(window.Caption(), QStringLiteral("Layout test"));
    EXPECT_DOUBLE_EQ(window.ScaleWidth(), 6000);
    EXPECT_DOUBLE_EQ(window.ScaleHeight(), 4500);
    EXPECT_EQ(window.BackColor(), 0x00C0FFEEu);
    EXPECT_EQ(window.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(window.Font()->Bold());

    const QList<VkControl*> controls = window.Controls();
    // The layout lists lblTitle, lblNew and two lblValue elements. The save tests rely on this
    // order.
    ASSERT_EQ(controls.size(), 4);
    EXPECT_EQ(controls.at(0)->Name(), QStringLiteral("lblTitle"));
    for (VkControl* control : controls) {
        EXPECT_EQ(control->ClassName(), QStringLiteral("VkLabel"));
        EXPECT_EQ(control->Host(), &window);
        EXPECT_EQ(control->parentWidget(), &window);
    }
}

TEST_F(HostLayoutTest, ExtentIsKeptInTwips)
{
    VkLabel* title = Label(QStringLiteral("lblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->Left(), 120);
    EXPECT_DOUBLE_EQ(title->Top(), 240);
    EXPECT_DOUBLE_EQ(title->Width(), 3000);
    EXPECT_DOUBLE_EQ(title->Height(), 405);
    // Pixels are twips divided by 15: 120→8, 240→16, 3000→200, 405→27.
    EXPECT_EQ(title->geometry(), QRect(8, 16, 200, 27));
    EXPECT_EQ(title->ToolTipText(), QStringLiteral("The title"));
    EXPECT_EQ(title->TabIndex(), 2);
}

TEST_F(HostLayoutTest, StoredPropertiesComeFromTheBag)
{
    VkLabel* title = Label(QStringLiteral("lblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Caption(), QStringLiteral("Units"));
    EXPECT_EQ(title->Alignment(), 2);
    EXPECT_EQ(title->ForeColor(), 0x000000FFu);
    EXPECT_EQ(title->BorderMargin(), 4);
    EXPECT_EQ(title->Font()->Name(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(title->Font()->Size(), 12);
    // Keys not stored read their defaults, not the window's ambient values.
    EXPECT_EQ(title->BackColor(), 0x80000005u);
    EXPECT_TRUE(title->AmbientBackColor());
    EXPECT_EQ(title->VerticalAlignment(), 2);
    // The layout ran after reading: the caption is centred in the control.
    const double captionWidth = 5 * 9 * 15; // "Units" at 9 pixels a character
    // The caption is 675 twips wide, so (3000 - 675) / 2 = 1162.5, floored to 1162.
    EXPECT_DOUBLE_EQ(title->CaptionLabel()->Left(), std::floor((3000 - captionWidth) / 2));
}

TEST_F(HostLayoutTest, ControlWithoutStoredPropertiesGetsItsDefaults)
{
    VkLabel* fresh = Label(QStringLiteral("lblNew"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Caption(), QStringLiteral("Label"));
    // With no stored bag, the colours and font come from the window at creation, unlike the class
    // defaults read for lblTitle.
    EXPECT_EQ(fresh->BackColor(), window.BackColor());
    EXPECT_EQ(fresh->ForeColor(), window.ForeColor());
    EXPECT_TRUE(fresh->AmbientBackColor());
    EXPECT_TRUE(fresh->Font()->SameAs(*window.Font()));
    EXPECT_EQ(fresh->BorderMargin(), 2);
}

TEST_F(HostLayoutTest, EmptyStoredPropertiesAreReadNotInitialised)
{
    // Element 0 of lblValue has an empty property bag. Reading it yields the class defaults, not
    // the window's ambient values that lblNew got.
    VkLabel* stored = Label(QStringLiteral("lblValue"), 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->BackColor(), 0x80000005u);
    EXPECT_EQ(stored->ForeColor(), 0x80000012u);
    EXPECT_FALSE(stored->Visible());
}

TEST_F(HostLayoutTest, ControlArraysAreFoundByNameAndIndex)
{
    // Lookup ignores case: "LBLVALUE" here and "lblvalue" below reach the same array.
    const QList<VkControl*> values = window.ControlArray(QStringLiteral("LBLVALUE"));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values.at(0)->Index(), 0);
    EXPECT_EQ(values.at(1)->Index(), 1);
    EXPECT_EQ(Label(QStringLiteral("lblvalue"), 1)->Caption(), QStringLiteral("second"));
    // A name that belongs to an array gives nothing without an index, and a plain name gives
    // nothing with one.
    EXPECT_EQ(window.Control(QStringLiteral("lblValue")), nullptr);
    EXPECT_EQ(window.Control(QStringLiteral("lblTitle"), 0), nullptr);
}

TEST_F(HostLayoutTest, FontsAreNeverSharedWithTheWindowOrEachOther)
{
    VkLabel* fresh = Label(QStringLiteral("lblNew"));
    VkLabel* stored = Label(QStringLiteral("lblValue"), 1);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(stored, nullptr);
    // Every control holds its own font object. Resizing one must leave the window at 10 and the
    // other element at 10.
    EXPECT_NE(fresh->Font(), window.Font());
    EXPECT_NE(stored->Font(), window.Font());
    EXPECT_NE(stored->Font(), Label(QStringLiteral("lblValue"), 0)->Font());

    fresh->Font()->SetSize(20);
    stored->Font()->SetSize(30);
    EXPECT_DOUBLE_EQ(window.Font()->Size(), 10);
    EXPECT_DOUBLE_EQ(Label(QStringLiteral("lblValue"), 0)->Font()->Size(), 10);
    EXPECT_DOUBLE_EQ(fresh->Font()->Size(), 20);
}

TEST_F(HostLayoutTest, SavingWritesOnlyWhatDiffersFromTheDefaults)
{
    const QJsonObject layout = window.SaveLayout();
    const QJsonArray controls = layout.value(QStringLiteral("Controls")).toArray();
    ASSERT_EQ(controls.size(), 4);

    const QJsonObject fresh = controls.at(1).toObject().value(QStringLiteral("Properties")).toObject();
    // The new label took the window's colours; everything else is default
    // (its font equals the ambient font, the default of "Font").
    EXPECT_EQ(fresh.keys(), (QStringList{QStringLiteral("BackColor"), QStringLiteral("ForeColor")}));
    // Colours are saved as hex strings, matching the 0x00C0FFEE read back from the window.
    EXPECT_EQ(fresh.value(QStringLiteral("BackColor")).toString(), QStringLiteral("0x00C0FFEE"));

    const QJsonObject title = controls.at(0).toObject().value(QStringLiteral("Properties")).toObject();
    QStringList keys = title.keys();
    // Sorted so that the comparison does not depend on the order in which keys are returned.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Alignment"), QStringLiteral("BorderMargin"),
                                 QStringLiteral("Caption"), QStringLiteral("Font"),
                                 QStringLiteral("ForeColor")}));
}

TEST_F(HostLayoutTest, SavedLayoutBuildsTheSameWindow)
{
    // Serialised to bytes and loaded into a second window, so the round trip goes through the same
    // parser as a file.
    const QByteArray saved = QJsonDocument(window.SaveLayout()).toJson();
    // Kept alive for the whole of copy's lifetime, in the same way as the fixture's metrics.
    FixedTextMetrics again;
    VkHostWindow copy;
    QString error;
    ASSERT_TRUE(copy.LoadLayoutJson(saved, &error)) << error.toStdString();
    ASSERT_EQ(copy.Controls().size(), window.Controls().size());
    for (int i = 0; i < window.Controls().size(); ++i) {
        const VkControl* original = window.Controls().at(i);
        const VkControl* loaded = copy.Controls().at(i);
        // Each control's archive string must survive the round trip. The name is printed so that a
        // failure shows which control broke.
        EXPECT_EQ(loaded->GetArchiveStr(), original->GetArchiveStr()) << original->Name().toStdString();
        EXPECT_EQ(loaded->Index(), original->Index());
    }
}

// name becomes the test suffix, errorPart must appear in the error, and controlsMade is how many
// controls remain after loading stops.
struct BadLayoutCase {
    const char* name;
    const char* json;
    const char* errorPart;
    int controlsMade;
};

class BadLayoutTest : public ::testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayoutTest, StopsAtTheBadEntryAndSaysWhy)
{
    const BadLayoutCase& bad = GetParam();
    VkHostWindow window;
    QString error;
    // Controls listed before the bad entry stay in the window, which controlsMade counts.
    EXPECT_FALSE(window.LoadLayoutJson(QByteArray(bad.json), &error));
    EXPECT_TRUE(error.contains(QLatin1String(bad.errorPart))) << error.toStdString();
    EXPECT_EQ(window.Controls().size(), bad.controlsMade);
}

// "a" and "A" clash because names ignore case. A Container must name a container listed earlier,
// so a label or a later frame is refused.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BadLayoutTest,
    ::testing::Values(
        BadLayoutCase{"NotJson", "{ nope", "not a JSON object", 0},
        BadLayoutCase{"UnknownClass",
                      R"({"Controls": [{"Class": "VkLabel", "Name": "a"}, {"Class": "VkNothing", "Name": "b"}]})",
                      "Unknown control class \"VkNothing\"", 1},
        BadLayoutCase{"Duplicate",
                      R"({"Controls": [{"Class": "VkLabel", "Name": "a"}, {"Class": "VkLabel", "Name": "A"}]})",
                      "listed twice", 1},
        BadLayoutCase{"ArrayAndPlainShareAName",
                      R"({"Controls": [{"Class": "VkLabel", "Name": "a"}, {"Class": "VkLabel", "Name": "a", "Index": 0}]})",
                      "listed twice", 1},
        BadLayoutCase{"ContainerIsNoContainer",
                      R"({"Controls": [{"Class": "VkLabel", "Name": "a"}, {"Class": "VkLabel", "Name": "b", "Container": "a"}]})",
                      "no container", 1},
        BadLayoutCase{"ContainerListedLater",
                      R"({"Controls": [{"Class": "VkLabel", "Name": "b", "Container": "frm"}]})", "no container", 0},
        BadLayoutCase{"NoName", R"({"Controls": [{"Class": "VkLabel"}]})", "needs a class and a name", 0}),
    [](const ::testing::TestParamInfo<BadLayoutCase>& info) { return std::string(info.param.name); });

// The error names the missing file, so the caller can report which path failed.
TEST(HostLayoutFileTest, MissingFileIsReported)
{
    VkHostWindow window;
    QString error;
    EXPECT_FALSE(window.LoadLayout(QStringLiteral(VELDMARK_TEST_DATA_DIR "/no_such_layout.json"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("no_such_layout.json")));
}

} // namespace

namespace {
// Remembers which host it still saw while it was being destroyed.
class HostProbe : public VkLabel {
public:
    using VkLabel::VkLabel;
    // hostAtDeath must point somewhere before deletion, since it is written without a check.
    ~HostProbe() override { *hostAtDeath = Host(); }
    VkHostWindow** hostAtDeath = nullptr;
};
} // namespace

// A control built inside another control (as the slider builds its buttons)
// finds the window as its host without being in the window's list; when the
// window goes, it must not report back to a window that is half destroyed.
TEST(HostLifetimeTest, NestedControlsForgetTheWindowWhenItGoes)
{
    // Starts at a non-null value that is never dereferenced, so only the probe's destructor
    // writing nullptr can make the final check pass.
    VkHostWindow* seen = reinterpret_cast<VkHostWindow*>(0x1);
    auto* window = new VkHostWindow;
    VkControl* outer = window->AddControl(QStringLiteral("VkLabel"), QStringLiteral("lblOuter"), -1,
                                          nullptr, 0, 0, 1200, 600);
    ASSERT_NE(outer, nullptr);
    // Parented to outer rather than added through AddControl, so it is not in the window's list.
    // It is destroyed with outer through Qt parent ownership.
    auto* nested = new HostProbe(outer);
    nested->hostAtDeath = &seen;
    ASSERT_EQ(nested->Host(), window);
    delete window;
    // nullptr shows that the probe's destructor ran and that Host() no longer returned the dying
    // window.
    EXPECT_EQ(seen, nullptr);
}
