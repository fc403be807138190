#pragma once

#include "../core/FixedTextMetrics.h"

#include "buttons/VkImgButton.h"
#include "core/MCTTimeProcs.h"
#include "core/MSeams.h"
#include "core/VkCTimer.h"
#include "lists/FEditListPrompt.h"
#include "lists/VkCListBox.h"
#include "lists/VkEditList.h"

#include <QApplication>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

// What a pop-up list window (through its wrapper or the window itself)
// reported: HideForm with its flag, LostFocus.
struct PromptLog {
    template <class Source>
    explicit PromptLog(Source* source)
    {
        QObject::connect(source, &Source::HideForm, &context, [this](bool ok) { hides << ok; });
        QObject::connect(source, &Source::LostFocus, &context, [this] { ++lostFocus; });
    }
    QList<bool> hides;
    int lostFocus = 0;
    QObject context;
};

// Drives a pop-up list window: its parts, the watch's ticks, the active
// window the watch sees, rows and clicks. Text is measured with fixed
// metrics, so the 8.25-point prompt is 13 pixels (195 twips) high.
class PromptDriver {
public:
    explicit PromptDriver(FEditListPrompt* form) : m_form(form) {}

    FEditListPrompt* Form() const { return m_form; }
    VkEditList* List() const { return m_form->GetEditList(); }
    VkCListBox* Items() const { return const_cast<VkCListBox*>(List()->ItemsColumn()); }
    VkImgButton* Button(const char* name) const { return m_form->findChild<VkImgButton*>(QString::fromLatin1(name)); }
    VkCTimer* Watch() const { return m_form->findChild<VkCTimer*>(); }

    // One tick of the deactivation watch (nothing when it is stopped).
    void Tick() const { MCTTimeProcs::TimerProc(0, MCTTimeProcs::MsgTimer, Watch()->id(), 0); }
    // The window system activated the window (after a show).
    void WaitActive() const { ASSERT_TRUE(QTest::qWaitForWindowActive(m_form)); }
    // The watch sees another window (or none) as the active one.
    static void ActivateElsewhere(QWidget* other = nullptr)
    {
        MSeams::SetActiveWindowGetter([other] { return other; });
    }

    void Fill(int rows) const
    {
        for (int i = 0; i < rows; ++i)
            m_form->AddItem(QStringLiteral("item %1").arg(i), std::nullopt, QStringLiteral("tag %1").arg(i));
    }
    // A click on visible row n (13-pixel rows).
    void ClickRow(int visibleRow) const
    {
        QTest::mouseClick(Items()->viewport(), Qt::LeftButton, {}, QPoint(10, visibleRow * 13 + 6));
    }
    void ClickButton(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    void Key(Qt::Key key) const { QTest::keyClick(Items(), key); }

private:
    FEditListPrompt* m_form;
};
