// Build tool: scrambles the plain support-data table line by line into the
// file the program ships ("SuppData.ivx"). Refuses any line the program could
// not unscramble, so a bad table fails the build instead of the start-up.

#include "MHideUtils.h"
#include "platform/FileServices.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "suppdata_scrambler: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail(QStringLiteral("usage: suppdata_scrambler <plain table> <scrambled file>"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
    QList<QByteArray> lines = in.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line opens no further line

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot create %1: %2").arg(target, out.errorString()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray plain = lines[i];
        if (plain.endsWith('\r'))
            plain.chop(1);
        const std::optional<QByteArray> scrambled = MHideUtils::HideString(plain);
        if (!scrambled) {
            out.cancelWriting();
            return fail(QStringLiteral("%1:%2: %3").arg(source).arg(i + 1).arg(MHideUtils::HideProblem(plain)));
        }
        out.write(*scrambled + "\r\n");
    }
    if (!vb::commitSaveFile(out))
        return fail(QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    return 0;
}
