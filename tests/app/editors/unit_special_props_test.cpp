/*
 * Drives the unit special-properties dialog through gtest cases, each showing a CUnit in
 * FUnitSpecialProps and acting on its controls while the dialog is up. The fixture resets the
 * global state and counts beeps through the MSeams hook. Its Run helper queues each test's actions
 * on a zero-delay timer, so they execute inside ShowUnit. Parameter tables cover how typed level
 * and crew text is clamped or refused, which controls the unit's type, version and FA enable, and
 * whether OK accepts a unit without crew. Other tests check that the dialog edits a copy of the
 * caller's unit, that the tip and hover border follow the mouse, and that the dialog takes the
 * skin set before it is built.
 */
#include "CUnit.h"
#include "MFileFormat.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "buttons/VkColorButton.h"
#include "core/MSeams.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"
#include "editors/FUnitSpecialProps.h"
#include "shell/CIVGuiHandler.h"
#include "shell/CLabel.h"
#include "text/VkTextEdit.h"

#include "../shell/ShellTestSupport.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

CUnit UnitOfType(int type)
{
    // Builds each unit afresh and returns it by value, so one case's edits never reach another;
    // units differ only by type and all carry the name "Trooper".
    CUnit unit;
    unit.SetUnitType(type);
    unit.InitUnit();
    unit.SetName(QStringLiteral("Trooper"));
    return unit;
}

// Fixture for every test here except the skin test: it owns one dialog and a message recorder, and
// counts beeps.
class SpecialPropsTest : public ::testing::Test {
protected:
    SpecialPropsTest()
    {
        MGlobal::Reset();
        // Each beep the dialog raises through the seam bumps beeps; the refused cases expect
        // exactly one.
        MSeams::SetBeepHook([this] { ++beeps; });
    }
    ~SpecialPropsTest() override
    {
        // The hook captures this, so it is cleared before the fixture goes away; otherwise a later
        // beep would reach the counter of a destroyed fixture.
        MSeams::SetBeepHook({});
        MGlobal::Reset();
    }

    // Shows unit in the dialog and runs act while it is up; a dialog act
    // leaves open is hidden afterwards.
    void Run(const CUnit& unit, const std::function<void()>& act)
    {
        // The zero-delay timer fires only when an event loop runs, which ShowUnit must do while
        // the dialog is up; ran tells whether that happened before ShowUnit returned.
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            act();
            ran = true;
            if (dialog.isVisible())
                dialog.hide();
        });
        dialog.ShowUnit(unit);
        EXPECT_TRUE(ran);
    }

    // Looks a control up by its name; index selects one member of a control array such as
    // tedCrewNumber, and the default -1 is used for single controls.
    template <class T>
    T* Get(const char* name, int index = -1) const
    {
        return dialog.ControlAs<T>(QLatin1String(name), index);
    }
    VkTextEdit* Field(const char* name, int index = -1) const { return Get<VkTextEdit>(name, index); }
    VkColorButton* Button(const char* name) const { return Get<VkColorButton>(name); }
    static void Click(VkControl* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Text of the point-cost field; tests compare it with NumToStr of the edited unit's cost to
    // show the display was refreshed after each edit.
    QString Cost() const { return Field("tedPointCost")->Text(); }

    // Records the texts of message boxes the dialog raises; most tests expect it to stay empty.
    RecordingMessageService messages;
    FUnitSpecialProps dialog;
    int beeps = 0;
};

// ---- Officer and heroic-save levels --------------------------------------------

struct LevelCase {
    const char* label;
    const char* field;
    // The CUnit special property that the field writes.
    int property;
    // Value stored before the dialog opens; the field must show it first, and a refused entry puts
    // it back.
    int before;
    // typed is what SetText puts in the field, and shown is the text left there afterwards, which
    // differs when the dialog clamps or refuses the entry.
    const char* typed;
    const char* shown;
    int level;
    // True when the entry is rejected with one beep instead of being stored.
    bool refused;
};

// Lets gtest print a case by its label instead of dumping its bytes.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.label;
}

class LevelTest : public SpecialPropsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTest, TextGivesTheLevel)
{
    const LevelCase& c = GetParam();
    CUnit unit = UnitOfType(CUnit::Infantry);
    unit.SetSpecialProp(c.property, static_cast<int16_t>(c.before));
    // Sets the text, then checks the shown text, the stored level and that the cost field follows
    // the unit; OK must still close the dialog with OK() true and no message box, even after a
    // refused entry.
    Run(unit, [&] {
        EXPECT_EQ(Field(c.field)->Text(), QString::number(c.before));
        Field(c.field)->SetText(QLatin1String(c.typed));
        EXPECT_EQ(Field(c.field)->Text(), QLatin1String(c.shown));
        EXPECT_EQ(dialog.Unit().SpecialProp(c.property), c.level);
        EXPECT_EQ(Cost(), MFileFormat::NumToStr(dialog.Unit().EquippedPointCost()));
        Click(Button("cmdOK"));
    });
    EXPECT_TRUE(dialog.OK());
    EXPECT_EQ(beeps, c.refused ? 1 : 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Heroic entries above four are cut to four, even 99999, while -99999 is refused with a beep and
// the old value returns; an emptied officer field stays empty and stores 0.
const LevelCase kLevelCases[] = {
    {"HeroicAboveFourBecomesFour", "tedHeroicSave", CUnit::HeroicSaveLevel, 0, "7", "4", 4, false},
    {"HeroicThree", "tedHeroicSave", CUnit::HeroicSaveLevel, 0, "3", "3", 3, false},
    {"HeroicHugeBecomesFour", "tedHeroicSave", CUnit::HeroicSaveLevel, 1, "99999", "4", 4, false},
    {"OfficerEmptiedIsZeroAndStaysEmpty", "tedOfficerBonus", CUnit::OfficerLevel, 2, "", "", 0, false},
    {"OfficerTwo", "tedOfficerBonus", CUnit::OfficerLevel, 0, "2", "2", 2, false},
    {"OfficerBeyondSixteenBitsIsRefused", "tedOfficerBonus", CUnit::OfficerLevel, 2, "-99999", "2", 2, true},
    {"HeroicBeyondSixteenBitsIsRefused", "tedHeroicSave", CUnit::HeroicSaveLevel, 3, "-99999", "3", 3, true},
};

INSTANTIATE_TEST_SUITE_P(SpecialProps, LevelTest, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpecialPropsTest, TypingAboveFourRewritesTheField)
{
    Run(UnitOfType(CUnit::Infantry), [&] {
        VkTextEdit* heroic = Field("tedHeroicSave");
        heroic->SetFocus();
        heroic->SetText(QString());
        // Real key clicks go to the focus proxy when the edit has one, so the clamp is checked on
        // typed input and not only on SetText.
        QTest::keyClicks(heroic->focusProxy() ? heroic->focusProxy() : heroic, QStringLiteral("7"));
        EXPECT_EQ(heroic->Text(), QStringLiteral("4"));
        EXPECT_EQ(dialog.Unit().SpecialProp(CUnit::HeroicSaveLevel), 4);
    });
}

// ---- Crew spaces ------------------------------------------------------------------

struct CrewCase {
    const char* label;
    // Which of the CUnit::CrewCount crew fields is edited.
    int index;
    int before;
    const char* typed;
    const char* shown;
    int crew;
    bool refused;
};

void PrintTo(const CrewCase& c, std::ostream* os)
{
    *os << c.label;
}

class CrewTest : public SpecialPropsTest, public ::testing::WithParamInterface<CrewCase> {};

TEST_P(CrewTest, TextGivesTheCount)
{
    const CrewCase& c = GetParam();
    CUnit unit = UnitOfType(CUnit::Vehicle);
    unit.SetCrew(c.index, static_cast<int16_t>(c.before));
    // Cost before the dialog opens, for the refused cases: a rejected entry must leave it
    // unchanged.
    const double costBefore = unit.EquippedPointCost();
    Run(unit, [&] {
        VkTextEdit* field = Field("tedCrewNumber", c.index);
        field->SetText(QLatin1String(c.typed));
        EXPECT_EQ(field->Text(), QLatin1String(c.shown));
        EXPECT_EQ(dialog.Unit().Crew(c.index), c.crew);
        EXPECT_EQ(Cost(), MFileFormat::NumToStr(dialog.Unit().EquippedPointCost()));
        if (c.refused) {
            EXPECT_EQ(dialog.Unit().EquippedPointCost(), costBefore);
        }
    });
    EXPECT_EQ(beeps, c.refused ? 1 : 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// A negative entry stays in the field as typed but stores 0; 99999 and 20000 are both refused with
// a beep, and the field goes back to "1".
const CrewCase kCrewCases[] = {
    {"Three", 2, 0, "3", "3", 3, false},
    {"EmptyIsZero", 1, 2, "", "", 0, false},
    {"NegativeBecomesZero", 3, 1, "-5", "-5", 0, false},
    {"BeyondSixteenBitsIsRefused", 2, 1, "99999", "1", 1, true},
    {"CostOverflowIsRefused", 0, 1, "20000", "1", 1, true},
};

INSTANTIATE_TEST_SUITE_P(SpecialProps, CrewTest, ::testing::ValuesIn(kCrewCases),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- What the dialog offers ---------------------------------------------------------

struct PropertyOfferCase {
    const char* label;
    int type;
    int version;
    int fa;
    // True for infantry layouts, where frmInfantry shows and frmCrew hides; false is the reverse.
    bool infantryShown;
    // Expected enabled state of both chkMedic and chkSharpShooter.
    bool medic;
    bool heroic;
    bool ferocious;
};

void PrintTo(const PropertyOfferCase& c, std::ostream* os)
{
    *os << c.label;
}

class PropertyOfferTest : public SpecialPropsTest, public ::testing::WithParamInterface<PropertyOfferCase> {};

TEST_P(PropertyOfferTest, PropertiesFollowTypeVersionAndFA)
{
    const PropertyOfferCase& c = GetParam();
    CUnit unit = UnitOfType(c.type);
    unit.SetVersion(static_cast<int16_t>(c.version));
    unit.SetStatValue(CUnit::FA, static_cast<int16_t>(c.fa));
    Run(unit, [&] {
        // The general frame shows for every type; the infantry controls are checked only where
        // that frame is shown.
        EXPECT_EQ(Get<VkFrame>("frmInfantry")->isVisible(), c.infantryShown);
        EXPECT_EQ(Get<VkFrame>("frmCrew")->isVisible(), !c.infantryShown);
        EXPECT_TRUE(Get<VkFrame>("frmGeneral")->isVisible());
        if (c.infantryShown) {
            EXPECT_TRUE(Field("tedOfficerBonus")->Enabled());
            EXPECT_EQ(Button("chkMedic")->Enabled(), c.medic);
            EXPECT_EQ(Button("chkSharpShooter")->Enabled(), c.medic);
            EXPECT_EQ(Field("tedHeroicSave")->Enabled(), c.heroic);
            EXPECT_EQ(Button("chkFerocious")->Enabled(), c.ferocious);
        }
    });
}

// FA 6 alone disables Ferocious while FA 5 and 2 allow it; version 1 disables Medic, SharpShooter,
// Heroic and Ferocious and keeps the officer field; vehicle and robot types swap the infantry
// frame for the crew frame.
const PropertyOfferCase kPropertyOfferCases[] = {
    {"InfantryFA6CannotBeFerocious", CUnit::Infantry, 2, 6, true, true, true, false},
    {"InfantryFA5", CUnit::Infantry, 2, 5, true, true, true, true},
    {"InfantryFA2", CUnit::Infantry, 2, 2, true, true, true, true},
    {"FirstEditionOffersOfficerAndFlyerOnly", CUnit::Infantry, 1, 4, true, false, false, false},
    {"VehicleShowsCrew", CUnit::Vehicle, 2, 0, false, false, false, false},
    {"RobotShowsCrew", CUnit::AutonomousRobot, 2, 0, false, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(SpecialProps, PropertyOfferTest, ::testing::ValuesIn(kPropertyOfferCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpecialPropsTest, ShowsTheUnitsPropertiesAndCrew)
{
    CUnit unit = UnitOfType(CUnit::Infantry);
    unit.SetSpecialProp(CUnit::Flyer, 1);
    unit.SetSpecialProp(CUnit::Medic, -1);
    unit.SetSpecialProp(CUnit::OfficerLevel, 2);
    Run(unit, [&] {
        // Flyer was stored as 1, yet chkFlying shows the selected value -1.
        EXPECT_EQ(Button("chkFlying")->Value(), -1);
        EXPECT_EQ(Button("chkMedic")->Value(), -1);
        EXPECT_EQ(Button("chkSharpShooter")->Value(), 0);
        EXPECT_EQ(Button("chkFerocious")->Value(), 0);
        EXPECT_EQ(Field("tedOfficerBonus")->Text(), QStringLiteral("2"));
        EXPECT_EQ(Field("tedHeroicSave")->Text(), QStringLiteral("0"));
        EXPECT_EQ(Field("tedCrewNumber", 0)->Text(), QStringLiteral("0"));
        EXPECT_EQ(Cost(), MFileFormat::NumToStr(unit.EquippedPointCost()));
    });
}

TEST_F(SpecialPropsTest, FlyerMultipliesTheCostAtOnce)
{
    // The unit is const, so its cost stays the unflagged baseline against which the dialog's copy
    // is compared.
    const CUnit unit = UnitOfType(CUnit::Infantry);
    Run(unit, [&] {
        Click(Button("chkFlying"));
        EXPECT_EQ(dialog.Unit().SpecialProp(CUnit::Flyer), -1);
        // Turning Flyer on multiplies the cost by 1.5 at once; a second click restores the
        // baseline in both the unit and the field.
        EXPECT_DOUBLE_EQ(dialog.Unit().EquippedPointCost(), 1.5 * unit.EquippedPointCost());
        EXPECT_EQ(Cost(), MFileFormat::NumToStr(1.5 * unit.EquippedPointCost()));
        Click(Button("chkFlying"));
        EXPECT_EQ(dialog.Unit().SpecialProp(CUnit::Flyer), 0);
        EXPECT_EQ(Cost(), MFileFormat::NumToStr(unit.EquippedPointCost()));
    });
}

TEST_F(SpecialPropsTest, TogglesSetTheirProperties)
{
    Run(UnitOfType(CUnit::Infantry), [&] {
        // Three toggles, then OK; the results are read from dialog.Unit() after the dialog closes.
        Click(Button("chkSharpShooter"));
        Click(Button("chkMedic"));
        Click(Button("chkFerocious"));
        Click(Button("cmdOK"));
    });
    ASSERT_TRUE(dialog.OK());
    EXPECT_EQ(dialog.Unit().SpecialProp(CUnit::SharpShooter), -1);
    EXPECT_EQ(dialog.Unit().SpecialProp(CUnit::Medic), -1);
    EXPECT_EQ(dialog.Unit().SpecialProp(CUnit::Ferocious), 0) << "FA 6: the button is disabled";
    // The summary string lists only the two properties that were set, Medic before SharpShooter.
    EXPECT_EQ(dialog.Unit().SpecialPropertiesStr(), QStringLiteral("Medic, SharpShooter"));
}

// ---- Closing ---------------------------------------------------------------------

struct ConfirmCase {
    const char* label;
    int type;
    bool ok;
    // Message texts expected after OK; empty when the unit is accepted.
    QStringList messages;
};

void PrintTo(const ConfirmCase& c, std::ostream* os)
{
    *os << c.label;
}

class ConfirmTest : public SpecialPropsTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, OKChecksTheVehicleCrew)
{
    const ConfirmCase& c = GetParam();
    CUnit unit = UnitOfType(c.type);
    // Every crew space is zeroed, so the check on OK sees no crew.
    for (int index = 0; index < CUnit::CrewCount; ++index)
        unit.SetCrew(index, 0);
    bool open = false;
    Run(unit, [&] {
        Click(Button("cmdOK"));
        // Whether OK left the dialog open, sampled before Run hides it.
        open = dialog.isVisible();
    });
    EXPECT_EQ(dialog.OK(), c.ok);
    EXPECT_EQ(open, !c.ok);
    EXPECT_EQ(messages.texts(), c.messages);
}

const ConfirmCase kConfirmCases[] = {
    {"VehicleWithoutCrewIsRefused", CUnit::Vehicle, false,
     {QStringLiteral("A vehicle must have space for at least one crew member.")}},
    {"SlaveRobotWithoutCrewIsAccepted", CUnit::SlaveRobot, true, {}},
    {"InfantryIsAccepted", CUnit::Infantry, true, {}},
};

INSTANTIATE_TEST_SUITE_P(SpecialProps, ConfirmTest, ::testing::ValuesIn(kConfirmCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpecialPropsTest, CancelLeavesTheCallersUnitAndReportsNoOK)
{
    // The caller's unit is const; every change below goes to the dialog's own copy.
    const CUnit unit = UnitOfType(CUnit::Vehicle);
    const double cost = unit.EquippedPointCost();
    Run(unit, [&] {
        Click(Button("chkFlying"));
        Field("tedCrewNumber", 2)->SetText(QStringLiteral("4"));
        Click(Button("cmdCancel"));
    });
    EXPECT_FALSE(dialog.OK());
    EXPECT_EQ(unit.SpecialProp(CUnit::Flyer), 0);
    EXPECT_EQ(unit.Crew(2), 0);
    EXPECT_EQ(unit.EquippedPointCost(), cost);

    // OK hands back the copy; the caller's unit is still untouched.
    Run(unit, [&] {
        Field("tedCrewNumber", 2)->SetText(QStringLiteral("4"));
        Click(Button("cmdOK"));
    });
    EXPECT_TRUE(dialog.OK());
    EXPECT_EQ(dialog.Unit().Crew(2), 4);
    EXPECT_EQ(unit.Crew(2), 0);
}

TEST_F(SpecialPropsTest, ClosingByTheCloseBoxIsNoOK)
{
    // close() stands for the window's close box; OK() must then be false.
    Run(UnitOfType(CUnit::Infantry), [&] { dialog.close(); });
    EXPECT_FALSE(dialog.OK());
}

// ---- Hints and hover ---------------------------------------------------------------

TEST_F(SpecialPropsTest, HintsFollowTheMouse)
{
    // Shown with ShowAndWait instead of Run, so the hovering below happens with the dialog up and
    // no act callback.
    dialog.SetUnit(UnitOfType(CUnit::Infantry));
    ASSERT_TRUE(ShellTestSupport::ShowAndWait(&dialog));
    auto tip = [this] { return Get<VkLabel>("lblTip")->Caption(); };
    VkColorButton* ferocious = Button("chkFerocious");

    // Hovering a button writes its hint to lblTip and gives it hover border 1; hovering a label
    // changes the tip but keeps that border, while a frame clears both the tip and the border.
    ShellTestSupport::HoverOver(ferocious);
    EXPECT_EQ(tip(), QStringLiteral("Model must have FA 5 or better, gains Strikeback on 1 or 2"));
    EXPECT_EQ(ferocious->BorderStyle(), 1);
    ShellTestSupport::HoverOver(Get<CLabel>("lblHeroicSave"));
    EXPECT_EQ(tip(), QStringLiteral("Set Heroic Save (max 4)"));
    EXPECT_EQ(ferocious->BorderStyle(), 1) << "labels leave the hover border";
    ShellTestSupport::HoverOver(Field("tedOfficerBonus"));
    EXPECT_EQ(tip(), QStringLiteral("Set the officer bonus (max 4)"));
    ShellTestSupport::HoverOver(Get<VkFrame>("frmInfantry"), QPoint(3, 3));
    EXPECT_EQ(tip(), QString());
    EXPECT_EQ(ferocious->BorderStyle(), 0);
    ShellTestSupport::HoverOver(Button("cmdOK"));
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 1);
    // The dialog's own background also takes the border off cmdOK.
    ShellTestSupport::HoverOver(&dialog, QPoint(2, 2));
    EXPECT_EQ(Button("cmdOK")->BorderStyle(), 0);
}

TEST_F(SpecialPropsTest, CrewHintsAndTheCrewFrameKeepTheBorder)
{
    Run(UnitOfType(CUnit::Vehicle), [&] {
        // Hovering needs the window on screen, so the act first waits for it to be exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto tip = [this] { return Get<VkLabel>("lblTip")->Caption(); };
        // One hint per crew index, shared by the label and the field of that index.
        const char* const hints[] = {
            "Fully exposed crew (riding outside or on the vehicle)",
            "Partially exposed crew (head or torso always out of the vehicle)",
            "Crew riding inside the vehicle",
            "Crew riding inside the vehicle with full life support",
        };
        for (int index = 0; index < CUnit::CrewCount; ++index) {
            ShellTestSupport::HoverOver(Get<CLabel>("lblCrewMembers", index));
            EXPECT_EQ(tip(), QLatin1String(hints[index]));
            ShellTestSupport::HoverOver(Field("tedCrewNumber", index));
            EXPECT_EQ(tip(), QLatin1String(hints[index]));
        }
        ShellTestSupport::HoverOver(Button("chkFlying"));
        // Unlike frmInfantry in the test above, hovering frmCrew leaves chkFlying's border in
        // place.
        ShellTestSupport::HoverOver(Get<VkFrame>("frmCrew"), QPoint(3, 3));
        EXPECT_EQ(tip(), QString());
        EXPECT_EQ(Button("chkFlying")->BorderStyle(), 1) << "the crew frame leaves the border";
    });
}

TEST(SpecialPropsSkinTest, TakesTheCurrentSkin)
{
    // No fixture here: the skin is set before the dialog is built, and globals are reset on both
    // sides so the skin does not carry into other tests.
    MGlobal::Reset();
    MGlobal::SetSkin(MGlobal::FantasySkin);
    FUnitSpecialProps dialog;
    EXPECT_EQ(dialog.GuiHandler()->Skin(), CIVGuiHandler::Fantasy);
    // The back colour comes with the skin; the test pins its exact value.
    EXPECT_EQ(dialog.BackColor(), 0xB3D1DBu);
    MGlobal::Reset();
}

} // namespace
