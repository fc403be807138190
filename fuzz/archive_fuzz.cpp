// The archive strings of the controls: ParseArchiveStr of every control
// kind in Ventaro's class factory on arbitrary text. A parse must end (True
// or False) without crashing, hanging or undefined behaviour; a string it
// accepted, written back with GetArchiveStr, must parse again, into a new
// control, to the same string (after at most one round that recomputes a
// value the first parse kept only because a later field was refused).
//
// Input: a class name and a line feed, then the archive string (UTF-8), to
// aim at one kind; any other input is the archive string of the kind its
// first byte picks among all the factory knows. Either way a control added
// to the library is fuzzed without a change here.

#include "core/VkCClassFactory.h"
#include "core/VkControl.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QStringList g_classes;
// Controls are made inside a window that is never shown: a visible control
// then paints nothing, which keeps each input fast.
QWidget* g_host = nullptr;

// A string the control wrote parses into a new control; returns what that
// one writes.
QString parseWritten(const QString& className, const QString& written)
{
    const std::unique_ptr<VkControl> copy(VkCClassFactory::Instance().Create(className, g_host));
    if (!copy->ParseArchiveStr(written)) {
        std::fprintf(stderr, "archive_fuzz: %s does not parse its own archive string:\n%s\n",
                     qPrintable(className), qPrintable(written));
        std::abort();
    }
    return copy->GetArchiveStr();
}

void roundTrip(const QString& className, const QString& archive)
{
    const std::unique_ptr<VkControl> control(VkCClassFactory::Instance().Create(className, g_host));
    if (!control)
        std::abort();
    if (!control->ParseArchiveStr(archive))
        return;
    const QString written = control->GetArchiveStr();
    const QString again = parseWritten(className, written);
    if (again == written)
        return;
    // A value the control kept only because a later field was refused
    // (the progress bar's caption beside an anchor outside 0 to 4) is
    // recomputed once from the control's own string; after that the
    // string must stay as it is.
    const QString third = parseWritten(className, again);
    if (third != again) {
        std::fprintf(stderr, "archive_fuzz: %s writes another archive string after parsing its own:\n%s\n%s\n",
                     qPrintable(className), qPrintable(again), qPrintable(third));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets an argument list of its own: libFuzzer's flags are not its.
    static int qtArgc = 1;
    static char qtName[] = "archive_fuzz";
    static char* qtArgv[] = {qtName, nullptr};
    static QApplication app(qtArgc, qtArgv);
    g_host = new QWidget;
    VkCClassFactory::Instance().RegisterAll();
    g_classes = VkCClassFactory::Instance().RegisteredClasses();
    if (g_classes.isEmpty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd > 0) {
        const QString className = QString::fromUtf8(input.first(lineEnd));
        if (g_classes.contains(className)) {
            roundTrip(className, QString::fromUtf8(input.sliced(lineEnd + 1)));
            return 0;
        }
    }
    if (input.isEmpty())
        return 0;
    roundTrip(g_classes[static_cast<unsigned char>(input[0]) % g_classes.size()], QString::fromUtf8(input));
    return 0;
}
