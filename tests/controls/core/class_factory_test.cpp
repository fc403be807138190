/*
 * Tests the process-wide VkCClassFactory through MComponentEntry. Controls are created by class
 * name, class registration is removed and restored so the test can see that creation and layout
 * loading then fail and succeed, and live control counts are tied to CanUnloadNow. Every test
 * shares the singleton, so the test that unregisters registers again before it ends, leaving
 * VkLabel creatable for the tests after it.
 */
#include "core/MComponentEntry.h"
#include "core/VkCClassFactory.h"
#include "core/VkHostWindow.h"
#include "core/VkLabel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ClassFactoryTest, CreatesControlsByClassName)
{
    // CreateControl returns a new control that the caller owns, so the unique_ptr deletes it.
    std::unique_ptr<VkControl> label(MComponentEntry::CreateControl(QStringLiteral("VkLabel")));
    ASSERT_NE(label, nullptr);
    EXPECT_NE(qobject_cast<VkLabel*>(label.get()), nullptr);
    // An unknown class name gives nullptr.
    EXPECT_EQ(MComponentEntry::CreateControl(QStringLiteral("VkNothing")), nullptr);
    EXPECT_TRUE(VkCClassFactory::Instance().RegisteredClasses().contains(QStringLiteral("VkLabel")));
}

TEST(ClassFactoryTest, UnregisteredClassesCannotBeCreatedOrLoaded)
{
    // A return of 0 means success; from then on VkLabel cannot be created, and a layout that names
    // it fails to load.
    EXPECT_EQ(MComponentEntry::UnregisterServer(), 0);
    EXPECT_EQ(MComponentEntry::CreateControl(QStringLiteral("VkLabel")), nullptr);
    VkHostWindow window;
    EXPECT_FALSE(window.LoadLayoutJson(R"({"Controls": [{"Class": "VkLabel", "Name": "lbl"}]})"));

    // After registering again, both creation and loading the same layout succeed.
    EXPECT_EQ(MComponentEntry::RegisterServer(), 0);
    std::unique_ptr<VkControl> label(MComponentEntry::CreateControl(QStringLiteral("VkLabel")));
    EXPECT_NE(label, nullptr);
    EXPECT_TRUE(window.LoadLayoutJson(R"({"Controls": [{"Class": "VkLabel", "Name": "lbl"}]})"));
}

TEST(ClassFactoryTest, CanUnloadOnlyWithoutLiveControls)
{
    // A baseline, because the singleton may still count controls that other code keeps alive.
    const int before = VkCClassFactory::Instance().LiveInstances();
    {
        VkHostWindow window;
        ASSERT_TRUE(window.LoadLayoutJson(
            R"({"Controls": [{"Class": "VkLabel", "Name": "a"}, {"Class": "VkLabel", "Name": "b"}]})"));
        EXPECT_EQ(VkCClassFactory::Instance().LiveInstances(), before + 2);
        EXPECT_FALSE(MComponentEntry::CanUnloadNow());
        // The removed control no longer counts as live, so the count drops by one.
        window.RemoveControl(window.Control(QStringLiteral("a")));
        EXPECT_EQ(VkCClassFactory::Instance().LiveInstances(), before + 1);
        EXPECT_EQ(window.Controls().size(), 1);
    }
    // Destroying the window at the end of the scope takes its remaining control out of the count.
    EXPECT_EQ(VkCClassFactory::Instance().LiveInstances(), before);
    // Unloading is allowed only when no control is alive.
    EXPECT_EQ(MComponentEntry::CanUnloadNow(), before == 0);
}

} // namespace
