#pragma once

#include "EditListFixture.h"
#include "PromptFixture.h"

#include "buttons/VkColorButton.h"
#include "core/VkHostWindow.h"
#include "lists/VkCEditListPrompt.h"
#include "lists/VkChoiceList.h"

#include <QLineEdit>
#include <QStringList>


// Records what a choice list raises, in order: "Change", "Click",
// "DblClick", "KeyDown 115", "KeyPress 97", "KeyUp 65", "MouseDown x,y",
// "MouseUp x,y" (twips).
struct ChoiceLog {
    explicit ChoiceLog(VkChoiceList* choice)
    {
        QObject::connect(choice, &VkControl::Change, &context, [this] { log << QStringLiteral("Change"); });
        QObject::connect(choice, &VkControl::Click, &context, [this] { log << QStringLiteral("Click"); });
        QObject::connect(choice, &VkControl::DblClick, &context, [this] { log << QStringLiteral("DblClick"); });
        QObject::connect(choice, &VkControl::KeyDown, &context,
                         [this](VkKeyArgs& args) { log << QStringLiteral("KeyDown %1").arg(args.KeyCode); });
        QObject::connect(choice, &VkControl::KeyPress, &context,
                         [this](VkKeyPressArgs& args) { log << QStringLiteral("KeyPress %1").arg(args.KeyAscii); });
        QObject::connect(choice, &VkControl::KeyUp, &context,
                         [this](VkKeyArgs& args) { log << QStringLiteral("KeyUp %1").arg(args.KeyCode); });
        QObject::connect(choice, &VkControl::MouseDown, &context, [this](VkMouseArgs& args) {
            log << QStringLiteral("MouseDown %1,%2").arg(args.X).arg(args.Y);
        });
        QObject::connect(choice, &VkControl::MouseUp, &context, [this](VkMouseArgs& args) {
            log << QStringLiteral("MouseUp %1,%2").arg(args.X).arg(args.Y);
        });
    }
    int Count(const QString& entry) const { return int(log.count(entry)); }
    QStringList log;
    QObject context;
};

// A window holding the choice list cboType at 600, 450 (3000 x 375 twips,
// 200 x 25 pixels) and a text field txtOther that can take the focus away.
class ChoiceListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(MCTTimeProcs::RegistryExists()) << "a timer leaked from another test";
        window.SetClientSize(6000, 4000);
        choice = qobject_cast<VkChoiceList*>(window.AddControl(QStringLiteral("VkChoiceList"),
                                                               QStringLiteral("cboType"), -1, nullptr, 600, 450,
                                                               3000, 375));
        ASSERT_NE(choice, nullptr);
        other = window.AddControl(QStringLiteral("VkTextEdit"), QStringLiteral("txtOther"), -1, nullptr, 600, 1500,
                                  3000, 375);
        ASSERT_NE(other, nullptr);
    }
    void TearDown() override { MSeams::ResetAll(); }

public: // the tables of cases drive the fixture too
    QLineEdit* Box() const { return const_cast<QLineEdit*>(qobject_cast<const QLineEdit*>(choice->TextBox())); }
    VkColorButton* Drop() const { return const_cast<VkColorButton*>(choice->DropButton()); }
    VkCEditListPrompt* Wrapper() const { return const_cast<VkCEditListPrompt*>(choice->ListWindow()); }
    FEditListPrompt* Form() const { return Wrapper()->Form(); }
    PromptDriver Pop() const { return PromptDriver(Form()); }
    bool PopupShown() const { return Form()->isVisible(); }

    // Rows alpha, beta, gamma, delta with tags a, b, g, d.
    void Fill()
    {
        const char* const rows[][2] = {{"alpha", "a"}, {"beta", "b"}, {"gamma", "g"}, {"delta", "d"}};
        for (const auto& row : rows)
            choice->AddItem(QString::fromLatin1(row[0]), std::nullopt, QString::fromLatin1(row[1]));
    }

    void ShowWindow()
    {
        window.move(40, 30);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The window system gives the activation back to the host window.
    void Reactivate()
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The drop button clicked with the mouse (it takes the focus first).
    void ClickDrop() { QTest::mouseClick(Drop(), Qt::LeftButton); }
    void Key(Qt::Key key) { QTest::keyClick(Box(), key); }

    FixedTextMetrics metrics;
    VkHostWindow window;
    VkChoiceList* choice = nullptr;
    VkControl* other = nullptr;
};
