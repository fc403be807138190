#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CSuppTables.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "TempProgramFolder.h"
#include "army/FArmyComposer.h"
#include "army/FArmyList.h"
#include "army/FSquadComposer.h"
#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "core/MTwips.h"
#include "core/VkCCaption.h"
#include "core/VkLabel.h"
#include "editors/CItemEditorForm.h"
#include "editors/CItemEditorWorkflow.h"
#include "editors/FAccessoryMaker.h"
#include "editors/FUnitMaker.h"
#include "editors/FWeaponMaker.h"
#include "lists/VkEditList.h"
#include "shell/CListBox.h"
#include "shell/MFonts.h"
#include "text/VkTextEdit.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <utility>

// Every description panel of the windows shows the longest text its window
// can put there uncut, in both skins: the text's bounding rectangle, in the
// font the skin gives the panel and with the panel's word wrap, fits the
// label inside its border margin; the label sits inside its frame beside the
// frame's other controls, the frame beside the window's, and the window fits
// a 1024 x 768 screen. The texts come from the windows themselves, filled
// from records that are as long as the editors let them be.
namespace {

// Typed texts at the editors' length limits (names 50 characters, descriptions
// 100), in capitals, the widest letters a user types, and in words. The
// Squad Composer sets no limit on a squad's name; a longer one may be cut.
const QString LongestName = QStringLiteral("MARK XIV HEAVY PLASMA CANNON WITH EXTENDED BARRELS");
const QString LongestDescr =
    QStringLiteral("VETERAN ASSAULT TROOPERS OF THE THIRD COMPANY, DROPPED BEHIND THE LINES TO HOLD THE BRIDGES AT DAWN!");

// The longest weapon class the support data lets infantry carry.
QString LongestInfantryWeaponClass()
{
    const auto supp = MGlobal::GetSuppTables();
    QString longest;
    for (const QString& weaponClass : supp->WeaponClasses()) {
        CWeapon probe;
        probe.SetWeaponClass(weaponClass);
        if (weaponClass.size() > longest.size() && supp->IsEqAllowed(probe, QStringLiteral("Infantry")))
            longest = weaponClass;
    }
    return longest;
}

// The longest properties text the Weapon Maker can give a weapon: the
// longest attack type, use limit, every other effect, the largest area and
// a one-digit bonus.
std::shared_ptr<CEqItem> LongestWeapon()
{
    auto entry = std::make_shared<CEqItem>();
    entry->NewItem(CEqItem::Weapon);
    const auto weapon = entry->HeldWeapon();
    const QString weaponClass = LongestInfantryWeaponClass();
    const auto supp = MGlobal::GetSuppTables();
    weapon->SetName(LongestName);
    weapon->SetDescr(LongestDescr);
    weapon->SetWeaponClass(weaponClass);
    weapon->SetBaseCost(supp->GetBasePointCost(weaponClass));
    weapon->SetPenMultiplier(1.5f);
    weapon->SetPen(10); // two digits, as the largest classes have
    for (int flag : {CWeapon::AbsorbedGas, CWeapon::Recharge1Turn, CWeapon::ParabolicTrajectory,
                     CWeapon::OffTableSupport, CWeapon::ReducedRange, CWeapon::AutomaticFire, CWeapon::Sticky})
        weapon->SetWeaponProperty(flag, true);
    weapon->SetAreaOfEffect(15);
    weapon->SetTargetingBonus(9);
    return entry;
}

// The Accessory Maker's longest: armour, a use limit, the largest area,
// one-digit bonus and PF, and a typed cost of 15 digits.
std::shared_ptr<CEqItem> LongestAccessory()
{
    auto entry = std::make_shared<CEqItem>();
    entry->NewItem(CEqItem::Accessory);
    const auto accessory = entry->HeldAccessory();
    accessory->SetName(LongestName);
    accessory->SetDescr(LongestDescr);
    accessory->SetAccClass(QStringLiteral("Individual Armour"));
    for (int flag : {CAccessory::IndividualArmour, CAccessory::Recharge1Turn})
        accessory->SetAccProperty(flag, true);
    accessory->SetAreaOfEffect(15);
    accessory->SetTargetingBonus(9);
    accessory->SetPF(9);
    accessory->SetPointCost(123456789.012345);
    return entry;
}

// An infantry unit with every special property at the special-properties
// dialog's highest levels, carrying the longest weapon.
std::shared_ptr<CGenUnit> LongestUnit()
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    const auto unit = entry->HeldUnit();
    unit->SetUnitType(CUnit::Infantry);
    unit->InitUnit();
    unit->SetName(LongestName);
    unit->SetDescr(LongestDescr);
    const std::pair<CUnit::SpecialProperty, int16_t> properties[] = {
        {CUnit::OfficerLevel, 4}, {CUnit::HeroicSaveLevel, 4}, {CUnit::Medic, 1},
        {CUnit::SharpShooter, 1}, {CUnit::Flyer, 1},           {CUnit::Ferocious, 1}};
    for (const auto& [property, value] : properties)
        unit->SetSpecialProp(property, value);
    unit->AddItem(LongestWeapon());
    return entry;
}

template <class T>
T* Get(VkHostWindow& window, const char* name, int index = -1)
{
    T* control = window.ControlAs<T>(QLatin1String(name), index);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Selects the row of a list that reads text, as a click would.
void SelectRow(VkHostWindow& window, const char* list, const QString& text)
{
    auto* box = Get<CListBox>(window, list);
    for (int row = 0; row < box->ListCount(); ++row) {
        if (box->List(row) == text) {
            box->SetListIndex(row);
            return;
        }
    }
    ADD_FAILURE() << list << " has no row " << text.toStdString();
}

void Click(VkHostWindow& window, const char* button, int index = -1)
{
    QTest::mouseClick(Get<VkColorButton>(window, button, index), Qt::LeftButton);
}

struct PanelCase {
    const char* name;
    int panel; // element of lblSpecialDescr; -1: the window has one
    std::function<std::unique_ptr<VkHostWindow>()> open;
    // Makes the window show its longest text in the panel.
    std::function<void(VkHostWindow&)> fill;
    // A part of that text, which shows the panel was filled.
    QString shows;
};

void PrintTo(const PanelCase& c, std::ostream* out)
{
    *out << c.name;
}

template <class Window>
std::unique_ptr<VkHostWindow> Open()
{
    return std::make_unique<Window>();
}

const PanelCase Cases[] = {
    {"UnitMakerSourceWeapon", 0, Open<FUnitMaker>,
     [](VkHostWindow& w) { SelectRow(w, "lstEquipment", LongestName); }, QStringLiteral("Targeting Bonus +9")},
    {"UnitMakerSourceAccessory", 0, Open<FUnitMaker>,
     [](VkHostWindow& w) {
         Click(w, "optFilter", 1);
         SelectRow(w, "lstEquipment", LongestName);
     },
     QStringLiteral("PF 9")},
    {"UnitMakerEquipment", 1, Open<FUnitMaker>,
     [](VkHostWindow& w) {
         SelectRow(w, "lstEquipment", LongestName);
         Click(w, "cmdAddItem");
         Get<CListBox>(w, "lstUnitEquipment")->SetListIndex(0);
     },
     QStringLiteral("Targeting Bonus +9")},
    {"UnitMakerSpecialProperties", 2, Open<FUnitMaker>,
     [](VkHostWindow& w) { Click(w, "cmdNext"); }, QStringLiteral("Ferocious")},
    {"WeaponMaker", -1, Open<FWeaponMaker>, [](VkHostWindow& w) { Click(w, "cmdNext"); },
     QStringLiteral("Targeting Bonus +9")},
    {"AccessoryMaker", -1, Open<FAccessoryMaker>, [](VkHostWindow& w) { Click(w, "cmdNext"); },
     QStringLiteral("PF 9")},
    {"ArmyList", -1, Open<FArmyList>, [](VkHostWindow& w) { SelectRow(w, "lstUnits", LongestName); },
     LongestDescr},
    {"ArmyComposerListUnit", 0, Open<FArmyComposer>,
     [](VkHostWindow& w) { SelectRow(w, "lstUnits", LongestName); }, LongestDescr},
    {"ArmyComposerRosterUnit", 1, Open<FArmyComposer>,
     [](VkHostWindow& w) { SelectRow(w, "lstRosterUnits", LongestName); }, LongestDescr},
    {"SquadComposerSourceUnit", 0, Open<FSquadComposer>,
     [](VkHostWindow& w) { SelectRow(w, "lstUnits", LongestName); }, LongestDescr},
    {"SquadComposerMember", 1, Open<FSquadComposer>,
     [](VkHostWindow& w) {
         SelectRow(w, "lstUnits", LongestName);
         Click(w, "cmdAddUnit");
         Get<VkEditList>(w, "lstSquadUnits")->SetListIndex(0);
     },
     LongestDescr},
};

// The part of a frame that its border and caption leave to the controls in
// it (pixels, frame coordinates).
QRect Inside(const VkFrame& frame)
{
    const int border = frame.BorderWidth();
    int top = MTwips::ToPixels(frame.TopBorderOffset());
    if (!frame.Caption().isEmpty())
        top = std::max(top, frame.CaptionLabel()->geometry().bottom() + 1);
    return QRect(QPoint(border, top), QPoint(frame.width() - 1 - border, frame.height() - 1 - border));
}

// The other controls that share widget's container and are not hidden.
QList<const VkControl*> Neighbours(const QWidget& widget)
{
    QList<const VkControl*> neighbours;
    for (const QObject* child : widget.parentWidget()->children()) {
        const auto* control = qobject_cast<const VkControl*>(child);
        if (control && control != &widget && !control->isHidden())
            neighbours << control;
    }
    return neighbours;
}

class DescriptionPanelTest : public ::testing::TestWithParam<std::tuple<PanelCase, int>> {
protected:
    DescriptionPanelTest()
    {
        MFonts::InstallSubstitutions();
        MGlobal::Reset();
        MGlobal::LoadDataFiles();
        MGlobal::SetSkin(std::get<1>(GetParam()));
        const auto tables = MGlobal::GetArmyTables();
        tables->ArmyWeapons()->Add(LongestWeapon());
        tables->ArmyAccessories()->Add(LongestAccessory());
        MGlobal::GetArmyList()->ArmyUnits()->Add(LongestUnit());
        auto copy = std::make_shared<CGenUnit>();
        copy->Clone(*MGlobal::GetArmyList()->ArmyUnits()->Item(1));
        MGlobal::GetArmyRoster()->Add(copy);
        messages.clear();
    }
    ~DescriptionPanelTest() override
    {
        if (auto* editor = qobject_cast<CItemEditorForm*>(window.get()))
            editor->Workflow().SetState(0);
        window.reset();
        MGlobal::Reset();
    }

    TempProgramFolder folder;
    RecordingMessageService messages;
    std::unique_ptr<VkHostWindow> window;
};

TEST_P(DescriptionPanelTest, LongestTextFitsThePanel)
{
    const PanelCase& c = std::get<0>(GetParam());
    window = c.open();
    c.fill(*window);
    auto* label = Get<VkLabel>(*window, "lblSpecialDescr", c.panel);
    ASSERT_NE(label, nullptr);
    const QString text = label->Caption();
    ASSERT_TRUE(text.contains(c.shows)) << text.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
    // The texts are as long as the window's fields let a user type them.
    for (const auto& [field, longest] : {std::pair{"tedName", LongestName}, std::pair{"tedDescr", LongestDescr}}) {
        if (const auto* edit = window->ControlAs<VkTextEdit>(QLatin1String(field)); edit && edit->MaxLength() > 0) {
            EXPECT_LE(edit->MaxLength(), longest.size()) << field;
        }
    }

    const int margin = label->BorderMargin();
    const QRect client = label->rect().adjusted(margin, margin, -margin, -margin);
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (label->WordWrap())
        flags |= Qt::TextWordWrap;
    if (label->UseMnemonic())
        flags |= Qt::TextShowMnemonic;
    const QRect bounds =
        QFontMetrics(label->Font()->ToQFont()).boundingRect(QRect(0, 0, client.width(), 0xFFFFFF), flags, text);
    EXPECT_LE(bounds.width(), client.width()) << text.toStdString();
    EXPECT_LE(bounds.height(), client.height()) << text.toStdString();

    auto* frame = qobject_cast<VkFrame*>(label->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Inside(*frame).contains(label->geometry()))
        << "label " << label->geometry().y() << "+" << label->height() << " in frame of height " << frame->height();
    for (const QWidget* panelPart : {static_cast<const QWidget*>(label), static_cast<const QWidget*>(frame)}) {
        EXPECT_TRUE(panelPart->parentWidget()->rect().contains(panelPart->geometry()));
        for (const VkControl* other : Neighbours(*panelPart))
            EXPECT_FALSE(panelPart->geometry().intersects(other->geometry())) << other->Name().toStdString();
    }
    // Room for the title bar and the borders the window manager adds.
    EXPECT_LE(window->width(), 1024 - 16);
    EXPECT_LE(window->height(), 768 - 48);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<PanelCase, int>>& info)
{
    const int skin = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) + (skin == MGlobal::FantasySkin ? "Fantasy" : "SciFi");
}

INSTANTIATE_TEST_SUITE_P(Windows, DescriptionPanelTest,
                         ::testing::Combine(::testing::ValuesIn(Cases),
                                            ::testing::Values(int(MGlobal::SciFiSkin), int(MGlobal::FantasySkin))),
                         CaseName);

} // namespace
