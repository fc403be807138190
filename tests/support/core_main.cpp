#include <QCoreApplication>
#include <gtest/gtest.h>

// Model tests need an application object (QStandardPaths, the executable's
// folder) but never a window system.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
