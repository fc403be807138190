#include "ReportFixtures.h"
#include "ReportPages.h"

#include "TempProgramFolder.h"
#include "army/CReportDisplay.h"
#include "army/MReportHtml.h"
#include "army/URoster2.h"

#include <QPalette>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>

#include <gtest/gtest.h>

#include <functional>

using namespace ReportFixtures;
using namespace ReportPages;

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// The page as a large report is shown: the report's header and footer as
// HTML, every line between appended through CReportDisplay.
void ShowRowByRow(QTextDocument& page, const QString& html)
{
    QStringList lines = html.split(LineEnd);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    ASSERT_GE(lines.size(), 4);
    page.setHtml((lines.mid(0, 2) + lines.mid(lines.size() - 2)).join(LineEnd));
    CReportDisplay display(&page);
    display.AppendLines(lines, 2, lines.size() - 4);
}

// Rows of every kind the writer makes, a few hundred of them, with what
// tests the drawing: names wider than their column, blanks that HTML folds,
// markup characters, equipment that wraps over several lines, headings.
QString VariedRoster()
{
    TempProgramFolder folder;
    auto list = SampleArmyList();
    const auto add = [&](const QString& name, int weapons) {
        auto unit = Unit(name, CUnit::Infantry);
        for (int i = 0; i < weapons; ++i)
            unit->AddItem(WeaponItem(QStringLiteral("Weapon %1").arg(i), QStringLiteral("Rifle"), 1));
        list->ArmyUnits()->Add(Entry(unit));
    };
    add(QStringLiteral("Shock <\"Elite\"> & Co"), 1);
    add(QStringLiteral("Grenadier \u00e9lite \u2014 \u00c6"), 14);
    add(QStringLiteral("Twin  Blanks"), 2);
    add(QStringLiteral("Heavy Assault Grenadier Veteran Squad Leader Commander"), 3);
    add(QStringLiteral("Scout"), 30);
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(QStringLiteral("Combined Heavy Armoured Reconnaissance Detachment"));
    squad->Add(Reference(ListEntry(*list, QStringLiteral("Scout")), 2));
    squad->Add(Reference(ListEntry(*list, QStringLiteral("Drone"))));
    list->ArmyUnits()->Add(Entry(squad));

    URoster2 view;
    view.SetArmyList(list);
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Varied Host"));
    for (int i = 0; i < 60; ++i) {
        const auto entry = list->ArmyUnits()->Item(1 + i % list->ArmyUnits()->Count());
        roster.Add(Reference(entry, int16_t(1 + i % 4)));
    }
    view.ShowArmyRoster(roster);
    return QString::fromUtf8(ReadBytes(view.TemporaryFilePath()));
}

// Names in right-to-left scripts, alone and beside left-to-right text, in
// scripts the report's font lacks: the page's own import lays every
// paragraph out left to right (table cells too), and letters from another
// font are taller than the row's own.
QString RightToLeftRoster()
{
    TempProgramFolder folder;
    auto list = SampleArmyList();
    for (const QString& name : {QStringLiteral("\u05D7\u05D9\u05D9\u05DC"), QStringLiteral("Scout \u0643\u0634\u0627\u0641"),
                                QStringLiteral("Guard")}) {
        auto unit = Unit(name, CUnit::Infantry);
        unit->AddItem(WeaponItem(name + QStringLiteral(" Rifle"), QStringLiteral("Rifle"), 1));
        list->ArmyUnits()->Add(Entry(unit));
    }
    URoster2 view;
    view.SetArmyList(list);
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Mixed Host"));
    for (int i = 0; i < 12; ++i)
        roster.Add(Reference(list->ArmyUnits()->Item(1 + i % list->ArmyUnits()->Count())));
    view.ShowArmyRoster(roster);
    return QString::fromUtf8(ReadBytes(view.TemporaryFilePath()));
}

struct DisplayCase {
    const char* name;
    std::function<QString()> html;
    qreal width;
    int32_t skin;
    qsizetype tables;
};

class ReportDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

// Every screen of the page built row by row is the page the browser makes
// of the whole report with a table per row, and so is its text.
TEST_P(ReportDisplayTest, LooksAsTheTablesOfTheWholeReport)
{
    const DisplayCase& c = GetParam();
    const QString html = c.html();
    ASSERT_FALSE(html.isEmpty());
    QTextBrowser browser;
    QPalette palette = browser.palette();
    palette.setColor(QPalette::Base, QColor(MReportHtml::BackgroundColor(c.skin)));
    palette.setColor(QPalette::Text, QColor(MReportHtml::TextColor(c.skin)));

    QTextDocument tables;
    LayOutAs(tables, browser, c.width);
    tables.setHtml(URoster2::DisplayHtml(html));
    QTextDocument rows;
    LayOutAs(rows, browser, c.width);
    ShowRowByRow(rows, html);

    EXPECT_EQ(CellTexts(rows), CellTexts(tables));
    // A list ending in a row ends two pixels higher (below its last row).
    EXPECT_NEAR(rows.size().height(), tables.size().height(), 2);
    const qreal height = std::max(rows.size().height(), tables.size().height());
    for (qreal top = 0; top < height; top += 600) {
        SCOPED_TRACE(top);
        EXPECT_TRUE(Screen(rows, palette, top) == Screen(tables, palette, top));
    }
    // Only what cannot be drawn as a paragraph is a table: a picture
    // heading, a first row, rows with names wider than their column or
    // with blanks that HTML folds.
    EXPECT_EQ(rows.rootFrame()->childFrames().size(), c.tables);
}

QString GoldenText(const char* name)
{
    return QString::fromUtf8(Golden(QString::fromLatin1(name)));
}

const DisplayCase kCases[] = {
    {"Roster", [] { return GoldenText("roster.html"); }, 760, 0, 0},
    {"RosterWithPicture", [] { return GoldenText("roster_picture.html"); }, 760, 0, 1},
    {"ArmyListFantasySkin", [] { return GoldenText("army_list.html"); }, 760, 2, 1},
    {"SquadsOnly", [] { return GoldenText("squads_only.html"); }, 760, 0, 0},
    {"Escaped", [] { return GoldenText("escaped.html"); }, 760, 0, 0},
    {"WeaponList", [] { return GoldenText("weapons.html"); }, 760, 0, 1},
    {"AccessoryList", [] { return GoldenText("accessories.html"); }, 760, 2, 1},
    // Three of its eleven kinds of entry are tables, five or six times each.
    {"VariedRoster", VariedRoster, 760, 0, 17},
    {"VariedRosterNarrow", VariedRoster, 620, 2, 17},
    // Too narrow for the column headings' last word beside their fixed
    // cells: the table and the row both run over the page's edge.
    {"VariedRosterNarrower", VariedRoster, 500, 0, 17},
    {"WeaponListNarrow", [] { return GoldenText("weapons.html"); }, 540, 2, 1},
    // The report font has neither script: those rows are tables.
    {"RightToLeftNames", RightToLeftRoster, 760, 0, 3},
};

INSTANTIATE_TEST_SUITE_P(Reports, ReportDisplayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
