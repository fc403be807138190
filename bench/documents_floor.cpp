// The floor of a load and save, in a fresh process: the file read, split
// into lines and its bytes written back once, the way a document save
// replaces its file. The whole-process benchmark (bench/whole_process.py)
// pairs it with documents_load_save on the same file.
//
//   documents_floor FILE

#include "BenchFloor.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer timer;
    timer.start();
    QByteArray bytes;
    std::vector<QByteArrayView> lines;
    if (!BenchFloor::Load(path, bytes, lines))
        return 1;
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    if (!BenchFloor::Save(path, bytes))
        return 1;
    const double saveMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("load_ms=%.3f save_ms=%.3f lines=%zu\n", loadMs, saveMs, lines.size());
    return 0;
}
