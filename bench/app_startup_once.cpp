// Start-up to the console in a fresh process, as a user starts the
// program: the whole-process benchmark (bench/whole_process.py) times
// the whole process from outside.
//
//   app_startup_once --prepare UNITS ENTRIES FOLDER
//       writes an army list of UNITS units and a roster of ENTRIES entries
//       into FOLDER/Data and a settings file in FOLDER that names them
//   app_startup_once FOLDER
//       runs the program's start-up (splash, settings, support data, the
//       three documents, the console shown) with FOLDER as the program
//       folder, then quits

#include "BenchArmy.h"
#include "profile/CProfile.h"
#include "MGlobal.h"
#include "platform/ProgramFolder.h"
#include "shell/MApp.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

bool prepare(int units, int entries, const QString& folder)
{
    vb::ProgramFolder::setOverride(folder);
    if (!QDir(folder).mkpath(QStringLiteral("Data")))
        return false;
    const QString listFile = folder + QStringLiteral("/Data/army.i2l");
    const QString rosterFile = folder + QStringLiteral("/Data/army.i2r");
    CArmyList list;
    BenchArmy::FillArmyList(list, units);
    CArmyRoster roster;
    BenchArmy::FillArmyRoster(roster, list, entries);
    if (!list.WriteInfo(listFile) || !roster.WriteInfo(rosterFile))
        return false;
    CProfile settings;
    return settings.WriteProfile(QStringLiteral("Files"), QStringLiteral("ArmyListFile"), listFile)
           && settings.WriteProfile(QStringLiteral("Files"), QStringLiteral("ArmyRosterFile"), rosterFile);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--prepare") == 0)
        return prepare(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt(), QString::fromLocal8Bit(argv[4])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [--prepare UNITS ENTRIES] FOLDER\n", argv[0]);
        return 2;
    }
    vb::ProgramFolder::setOverride(QString::fromLocal8Bit(argv[1]));
    if (!MApp::Main()) {
        std::fprintf(stderr, "start-up refused\n");
        return 1;
    }
    QApplication::processEvents();
    MApp::ReleaseInstanceLock();
    MGlobal::Reset();
    return 0;
}
