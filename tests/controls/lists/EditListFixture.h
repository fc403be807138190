/*
 * Shared setup for edit list tests. EditListTest builds a host window holding one VkEditList and
 * counts beeps through a seam hook. It also offers helpers to fill rows, show and activate the
 * window, reach the item and tag columns and the inline editor, and click a visible row.
 * EditListLog records, in order, the events and property notifications the list raises, and
 * PrintTo lets Google Test show QString values as quoted text in failures.
 */
#pragma once

#include "../core/FixedTextMetrics.h"

#include "core/MSeams.h"
#include "core/VkHostWindow.h"
#include "lists/VkCListBox.h"
#include "lists/VkEditList.h"
#include "text/VkTextEdit.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Records what an edit list raises and notifies, in order: "Click",
// "DblClick", "Change 2,0", "Scroll", "KeyDown 40", "KeyPress 97", "MouseDown"
// and "MouseUp"; notifications as "=Name".
struct EditListLog {
    // Every connection uses context as its receiver, so all of them end when the log is destroyed.
    // context is declared after log, so it is destroyed first, before the list the lambdas write
    // to.
    explicit EditListLog(VkEditList* list)
    {
        QObject::connect(list, &VkControl::Click, &context, [this] { log << QStringLiteral("Click"); });
        QObject::connect(list, &VkControl::DblClick, &context, [this] { log << QStringLiteral("DblClick"); });
        // Change carries the row index and column, giving entries such as "Change 2,0".
        QObject::connect(list, &VkEditList::Change, &context, [this](VkListChangeArgs& args) {
            log << QStringLiteral("Change %1,%2").arg(args.Index).arg(args.Column);
        });
        QObject::connect(list, &VkEditList::Scroll, &context, [this] { log << QStringLiteral("Scroll"); });
        QObject::connect(list, &VkControl::KeyDown, &context,
                         [this](VkKeyArgs& args) { log << QStringLiteral("KeyDown %1").arg(args.KeyCode); });
        QObject::connect(list, &VkControl::KeyPress, &context,
                         [this](VkKeyPressArgs& args) { log << QStringLiteral("KeyPress %1").arg(args.KeyAscii); });
        QObject::connect(list, &VkControl::MouseDown, &context,
                         [this](VkMouseArgs&) { log << QStringLiteral("MouseDown"); });
        QObject::connect(list, &VkControl::MouseUp, &context, [this](VkMouseArgs&) { log << QStringLiteral("MouseUp"); });
        // Notifications get an "=" prefix so Events can filter them out.
        QObject::connect(list, &VkControl::propertyChanged, &context,
                         [this](const QString& name) { log << QStringLiteral("=") + name; });
    }
    // Counts only exact matches of a whole entry.
    int Count(const QString& entry) const { return int(log.count(entry)); }
    // The entries without the notifications.
    QStringList Events() const
    {
        QStringList events;
        for (const QString& entry : log) {
            if (!entry.startsWith(u'='))
                events << entry;
        }
        return events;
    }
    QStringList log;
    QObject context;
};

// A window holding the edit list lstUnits, 3000 x 1005 twips (200 x 67
// pixels): with the default font a row is 13 pixels (195 twips), so 5 whole
// rows show inside the one-pixel border.
class EditListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Beeps go through a seam so they are counted instead of sounded.
        MSeams::SetBeepHook([this] { ++beeps; });
        window.SetClientSize(6000, 4000);
        // Position and size are in twips: 3000 by 1005 at 15 per pixel is 200 by 67 pixels, five
        // 13-pixel rows plus the one-pixel border at top and bottom.
        list = qobject_cast<VkEditList*>(window.AddControl(QStringLiteral("VkEditList"), QStringLiteral("lstUnits"),
                                                           -1, nullptr, 120, 120, 3000, 1005));
        ASSERT_NE(list, nullptr);
    }

    // The hook captures this fixture, so it is cleared before the fixture goes.
    void TearDown() override { MSeams::SetBeepHook({}); }

    // Rows "item i" / "tag i".
    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            list->AddItem(QStringLiteral("item %1").arg(i), std::nullopt, QStringLiteral("tag %1").arg(i));
    }

    void Show()
    {
        window.show();
        window.activateWindow();
        // Waiting for activation makes focus-dependent behaviour dependable once the test
        // continues.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The list hands out const pointers, and tests need them mutable to drive the columns.
    VkCListBox* Items() const { return const_cast<VkCListBox*>(list->ItemsColumn()); }
    VkCListBox* Tags() const { return const_cast<VkCListBox*>(list->TagsColumn()); }
    VkTextEdit* Editor() const { return const_cast<VkTextEdit*>(list->EditBox()); }
    // The focus proxy is the widget that takes the editor's keyboard focus.
    QWidget* EditorBox() const { return Editor()->focusProxy(); }
    // isHidden is true only when the editor was explicitly hidden, so this works before the window
    // is shown, unlike isVisible.
    bool EditorOpen() const { return !Editor()->isHidden(); }

    // A point inside visible row n of a column.
    static QPoint RowPoint(int visibleRow) { return QPoint(10, visibleRow * 13 + 6); }
    // Clicks go to the viewport, which receives a scroll area's mouse input. Row 2, for example,
    // is clicked at y = 2 * 13 + 6 = 32, mid-row.
    void ClickRow(VkCListBox* column, int visibleRow)
    {
        QTest::mouseClick(column->viewport(), Qt::LeftButton, {}, RowPoint(visibleRow));
    }

    // Declared first, it is constructed before the window and destroyed after it.
    FixedTextMetrics metrics;
    VkHostWindow window;
    VkEditList* list = nullptr;
    int beeps = 0;
};
