#pragma once

#include "CArmyTables.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedEditorDialogs.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"
#include "buttons/VkColorButton.h"
#include "editors/CItemEditorForm.h"
#include "editors/CItemEditorWorkflow.h"
#include "lists/VkChoiceList.h"
#include "text/VkTextEdit.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A weapon class of the support data: its base points and its three
// penetration values (none: the class has no penetration row).
struct WeaponClassRow {
    const char* name;
    const char* basePoints;
    QList<const char*> pen;
};

// Support data holding the given weapon and accessory classes, as plain
// lines; one unit class that may carry nothing.
inline QList<QByteArray> SupportLines(const QList<WeaponClassRow>& weapons, const QStringList& accessories)
{
    const auto quoted = [](const QByteArray& text) { return '"' + text + '"'; };
    const auto section = [](const char* tag, qsizetype count) {
        return '"' + QByteArray(tag) + "\"," + QByteArray::number(count);
    };
    QList<QByteArray> lines = {R"("#IV_VER",2,2)", "0,0,0", section("#CU", 1), quoted("Infantry"),
                               section("#CW", weapons.size())};
    for (const WeaponClassRow& row : weapons)
        lines << quoted(row.name);
    lines << section("#CA", accessories.size());
    for (const QString& name : accessories)
        lines << quoted(name.toUtf8());
    lines << section("#CUW", 0) << section("#CUA", 0) << section("#CWBaP", weapons.size());
    for (const WeaponClassRow& row : weapons)
        lines << quoted(row.name) + ',' + quoted(row.basePoints);
    lines << section("#CWRan", 0);
    QList<QByteArray> pens;
    for (const WeaponClassRow& row : weapons) {
        if (row.pen.isEmpty())
            continue;
        QByteArray line = quoted(row.name);
        for (const char* value : row.pen)
            line += ',' + quoted(value);
        pens << line;
    }
    lines << section("#CWPen", pens.size()) << pens;
    return lines;
}

// An equipment maker (Window) over support data that the test gives, with
// the editors' dialogs scripted and every message recorded.
template <class Window>
class EquipmentMakerTest : public ::testing::Test {
protected:
    ~EquipmentMakerTest() override
    {
        if (window) {
            window->Workflow().SetState(0);
            window->close();
        }
        delete window;
        MGlobal::Reset();
    }

    // Writes the support data, loads the documents and opens the window.
    void Open(const QList<WeaponClassRow>& weapons, const QStringList& accessories)
    {
        MGlobal::Reset();
        ASSERT_TRUE(writeSuppData(folder.filePath(QStringLiteral("SuppData.ivx")), SupportLines(weapons, accessories)));
        MGlobal::LoadDataFiles();
        ASSERT_NE(MGlobal::GetSuppTables(), nullptr);
        messages.clear();
        window = new Window();
    }

    template <class T>
    T* Get(const char* name, int index = -1) const
    {
        return window->template ControlAs<T>(QLatin1String(name), index);
    }
    VkColorButton* Button(const char* name, int index = -1) const { return Get<VkColorButton>(name, index); }
    VkChoiceList* Choice(const char* name) const { return Get<VkChoiceList>(name); }
    VkColorButton* Menu(int command) const { return window->MenuButton(command); }
    int State() const { return window->Workflow().State(); }
    static void Click(VkControl* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The Values of the buttons name(0..count-1).
    QList<int> Values(const char* name, int count) const
    {
        QList<int> values;
        for (int index = 0; index < count; ++index)
            values << Button(name, index)->Value();
        return values;
    }
    QStringList Captions(const char* name, int count) const
    {
        QStringList captions;
        for (int index = 0; index < count; ++index)
            captions << Button(name, index)->Caption();
        return captions;
    }
    static QStringList Rows(const VkChoiceList* list)
    {
        QStringList rows;
        for (int row = 0; row < list->ListCount(); ++row)
            rows << list->ItemList(row);
        return rows;
    }
    // Clicks arrow times; the name shown after each click.
    QStringList NamesShown(VkColorButton* arrow, int times) const
    {
        QStringList names;
        for (int step = 0; step < times; ++step) {
            Click(arrow);
            names << Get<VkTextEdit>("tedName")->Text();
        }
        return names;
    }
    // The window becomes active: "Save Changes" follows the path.
    void Activate()
    {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activate);
    }
    // "View List" showed the list, untitled, with names.
    void ExpectReport(const char* kind, const QStringList& names) const
    {
        Click(Menu(CItemEditorForm::ViewCommand));
        ASSERT_EQ(dialogs.Reports().size(), 1);
        EXPECT_EQ(dialogs.Reports()[0].kind, QLatin1String(kind));
        EXPECT_EQ(dialogs.Reports()[0].title, QString());
        EXPECT_EQ(dialogs.Reports()[0].names, names);
        EXPECT_TRUE(dialogs.Reports()[0].shown);
    }
    // "Save Changes" without a word; the tables as they read back from file.
    std::unique_ptr<CArmyTables> SaveAndReread(const QString& file)
    {
        messages.clear();
        Click(Menu(CItemEditorForm::SaveCommand));
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(State(), 0);
        auto tables = std::make_unique<CArmyTables>();
        EXPECT_TRUE(tables->ReadInfo(file));
        return tables;
    }
    // Types text into field, key by key.
    static void Type(QWidget* field, const char* text) { QTest::keyClicks(field->focusProxy(), QLatin1String(text)); }
    // Confirms the row reading text as the list window does: the row
    // becomes current, the text follows, then Click.
    void Pick(const char* list, const char* text)
    {
        VkChoiceList* choice = Choice(list);
        const int row = int(Rows(choice).indexOf(QLatin1String(text)));
        ASSERT_GE(row, 0) << text;
        choice->SetListIndex(row);
        emit choice->Click();
    }

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    ScriptedEditorDialogs dialogs;
    QPointer<Window> window;
};
