#pragma once

#include "CArmyList.h"
#include "ShownName.h"
#include "CArmyRoster.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedDialogService.h"
#include "TempProgramFolder.h"
#include "buttons/VkColorButton.h"
#include "lists/VkCListBox.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"

#include "../shell/ShellTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The windows over the army list and the roster: a fresh program folder
// with its Data folder, empty process-wide documents, scripted boxes and
// dialogs, and the game data the tests fill them with.
namespace ArmyWindowFixture {

using Props = std::initializer_list<std::pair<CUnit::SpecialProperty, int16_t>>;

inline std::shared_ptr<CGenUnit> UnitEntry(const QString& name, CUnit::Type type, const QString& descr = QString(),
                                           Props props = {})
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    const auto unit = entry->HeldUnit();
    unit->SetUnitType(type);
    unit->InitUnit();
    unit->SetName(name);
    unit->SetDescr(descr);
    for (const auto& [index, value] : props)
        unit->SetSpecialProp(index, value);
    return entry;
}

// A squad of reference copies of the army list's entries (name, quantity).
inline std::shared_ptr<CGenUnit> SquadEntry(const QString& name, const QString& descr,
                                            std::initializer_list<std::pair<const char*, int16_t>> members)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::Squad);
    entry->SetName(name);
    entry->SetDescr(descr);
    const auto units = MGlobal::GetArmyList()->ArmyUnits();
    for (const auto& [member, quantity] : members) {
        auto copy = std::make_shared<CGenUnit>();
        copy->Clone(*units->Item(QString::fromLatin1(member)));
        entry->HeldMultUnit()->Add(copy)->SetQuantity(quantity);
    }
    return entry;
}

// A player's army list: a dozen units of every type with special
// properties, and two squads.
inline void FillRealisticArmyList()
{
    const auto list = MGlobal::GetArmyList();
    list->SetName(QStringLiteral("Iron Legion"));
    list->SetDescr(QStringLiteral("Third company, spring campaign"));
    const auto units = list->ArmyUnits();
    using C = CUnit;
    for (const auto& entry : {
             UnitEntry("Line Trooper", C::Infantry, "Backbone of the legion"),
             UnitEntry("Heavy Trooper", C::Infantry, "Slow, armoured, stubborn"),
             UnitEntry("Scout", C::Infantry, "Sharp eyes in the long grass", {{C::SharpShooter, 1}}),
             UnitEntry("Field Medic", C::Infantry, "Keeps the line standing", {{C::Medic, 1}}),
             UnitEntry("Captain Reyes", C::Infantry, "Leads from the front",
                       {{C::OfficerLevel, 2}, {C::HeroicSaveLevel, 1}}),
             UnitEntry("Jump Trooper", C::Infantry, "Drops from the sky", {{C::Flyer, 1}}),
             UnitEntry("Berserker", C::Infantry, "Does not stop", {{C::Ferocious, 1}}),
             UnitEntry("Battle Tank", C::Vehicle, "Main battle tank"),
             UnitEntry("Hover Tank", C::Vehicle, "Fast attack", {{C::Flyer, 1}}),
             UnitEntry("APC", C::Vehicle, "Carries a squad"),
             UnitEntry("Sentry Drone", C::SlaveRobot, "Watches the perimeter"),
             UnitEntry("War Mech", C::AutonomousRobot, "Walks alone"),
         })
        units->Add(entry);
    units->Add(SquadEntry(QStringLiteral("Alpha Squad"), QStringLiteral("Assault squad"),
                          {{"Line Trooper", 4}, {"Captain Reyes", 1}}));
    units->Add(SquadEntry(QStringLiteral("Recon Team"), QStringLiteral("Eyes ahead"),
                          {{"Scout", 2}, {"Jump Trooper", 1}}));
}

// Names that a saved file gives back as no name (files of earlier versions
// hold them): no key finds such an entry, and its row shows nothing, or
// blanks and quotes alone.
inline const char* const kNamelessNames[] = {"", " ", "\t", "\"\"", "' '", "\" \"", "\"' '\""};

// The test name of a case of kNamelessNames.
inline std::string NamelessCaseName(const ::testing::TestParamInfo<const char*>& info)
{
    return "Name" + std::to_string(info.index);
}

// The army-list entry whose description is descr; null for none.
inline std::shared_ptr<CGenUnit> ArmyEntryDescribed(const QString& descr)
{
    for (const auto& entry : *MGlobal::GetArmyList()->ArmyUnits()) {
        if (entry->Descr() == descr)
            return entry;
    }
    return nullptr;
}

// The description panel of the army-list entry described as descr, for a
// unit without special properties or a squad: its name, its cost, "Squad"
// for a squad and its description.
inline QString ArmySummaryOf(const QString& descr)
{
    const auto entry = ArmyEntryDescribed(descr);
    if (!entry)
        return QStringLiteral("<none described as ") + descr + u'>';
    return ShownName(entry->Name()) + QStringLiteral(":\nPoint Cost: ") + MGuiUtils::NumberText(entry->EquippedPointCost())
           + QLatin1Char('\n') + (entry->HeldMultUnit() ? QStringLiteral("Squad") : QString()) + QLatin1Char('\n')
           + descr;
}

// The rows of a list box.
inline QStringList Rows(const CListBox* list)
{
    QStringList rows;
    for (int row = 0; row < list->ListCount(); ++row)
        rows << list->List(row);
    return rows;
}

inline QPoint RowPoint(const CListBox* list, int row)
{
    const int height = list->ListBox()->ItemHeight();
    return QPoint(10, row * height + height / 2);
}

// A click on a row, as the user makes it.
inline void ClickRow(CListBox* list, int row)
{
    QTest::mouseClick(list->ListBox()->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
}

// A double click on a row, as the window system delivers it.
inline void DoubleClickRow(CListBox* list, int row)
{
    QWidget* rows = list->ListBox()->viewport();
    QWidget* top = rows->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, rows->mapTo(top, RowPoint(list, row)));
}

// A scripted answer to the next box, for tables of cases.
inline std::function<void(RecordingMessageService&)> Answer(vb::MsgAnswer answer)
{
    return [answer](RecordingMessageService& messages) { messages.queueAnswer(answer); };
}

inline void Click(VkControl* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks button and closes the modal window the click opens; that window's
// class, "" when none came up.
inline QString ModalClassShownBy(VkControl* button)
{
    QString shown;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* window) {
        shown = QString::fromLatin1(window->metaObject()->className());
        window->close();
    });
    Click(button);
    return shown;
}

class ArmyWindowTest : public ::testing::Test {
protected:
    ArmyWindowTest()
    {
        MGlobal::Reset();
        // Empty documents: the windows need no support data.
        MGlobal::LoadDataFiles();
        messages.clear();
        QDir(folder.path()).mkdir(QStringLiteral("Data"));
    }
    ~ArmyWindowTest() override { MGlobal::Reset(); }

    QString Data(const QString& name) const { return folder.filePath(QStringLiteral("Data/") + name); }
    // The report file every report is written into.
    QByteArray ReportFile() const
    {
        QFile report(folder.filePath(QStringLiteral("tmproster.html")));
        return report.open(QIODevice::ReadOnly) ? report.readAll() : QByteArray();
    }
    // A path whose folder does not exist: a write there fails, also as root.
    QString Unwritable(const QString& name) const { return folder.filePath(QStringLiteral("no-such-folder/") + name); }
    // A picture file of the given size in the Data folder.
    QString WritePicture(const QString& name, QSize size, const char* format) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        const QString path = Data(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    ScriptedDialogService dialogs;
};

} // namespace ArmyWindowFixture
