// One load and one save of an army list in a fresh process, as a user
// meets them: the whole-process benchmark (bench/whole_process.py) runs it
// against documents_floor, which does the least any load and save must do.
//
//   documents_load_save --make UNITS FILE   writes a generated army list
//   documents_load_save FILE                loads FILE and saves it back
//
// The second form prints one line: the milliseconds of the load and of the
// save, the peak memory the load added (resident set, the kernel's
// high-water mark reset before it) and the file's size in bytes.

#include "BenchArmy.h"
#include "BenchFloor.h"
#include "CArmyList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
        CArmyList list;
        BenchArmy::FillArmyList(list, QByteArray(argv[2]).toInt());
        return list.WriteInfo(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [--make UNITS] FILE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bool peakKnown = BenchFloor::ResetPeak();
    const long before = BenchFloor::StatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    CArmyList list;
    if (!list.ReadInfo(path)) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    const long peakKb = peakKnown ? BenchFloor::StatusKb("VmHWM:") - before : -1;
    timer.restart();
    if (!list.WriteInfo(path)) {
        std::fprintf(stderr, "cannot save %s\n", argv[1]);
        return 1;
    }
    const double saveMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("load_ms=%.3f save_ms=%.3f load_peak_bytes=%ld file_bytes=%lld\n", loadMs, saveMs,
                peakKb * 1024, static_cast<long long>(QFile(path).size()));
    return 0;
}
