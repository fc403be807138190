/*
 * Compares a path with what MReadBack::AsRead gives back for it. When the two differ, it picks the
 * first cause that matches, in a fixed order: read as no path, cut short, a line break, a trailing
 * blank, a leading blank, enclosing quotes, and otherwise a general sentence. The why and choose
 * sentences are assembled from the caller's Words, and readAs is filled in only when the text read
 * back names some other file.
 */
#include "shell/MPathRefusal.h"

#include "MReadBack.h"
#include "profile/ProfileData.h"
#include "profile/ProfileSyntax.h"

namespace MPathRefusal {

namespace {

// The keeper at the start of a sentence.
QString Capitalized(const QString& text)
{
    // Only the first character is raised; an empty keeper stays empty.
    return text.isEmpty() ? text : text.front().toUpper() + text.mid(1);
}

} // namespace

std::optional<Reason> Find(const QString& path, const Words& words)
{
    const std::optional<QString> read = MReadBack::AsRead(path);
    // An empty optional never equals the path, so a path read back as nothing goes on to the first
    // cause.
    if (read == path)
        return std::nullopt;
    const QString the = QStringLiteral("The ") + words.owner;
    const QString a = QStringLiteral("a ") + words.thing + QStringLiteral(" whose ");
    const QString drops = QStringLiteral(", which ") + words.keeper + QStringLiteral(" drops");
    // Worked out once, because it decides both the cause and whether readAs is set.
    const bool cut = ProfileData::ValueReadsCut(path);
    Reason reason;
    if (!read) {
        reason.why = Capitalized(words.keeper) + QStringLiteral(" would read the ") + words.owner
                     + QStringLiteral("'s path as no path");
        reason.choose = QStringLiteral("another ") + words.thing;
    } else if (cut) {
        reason.why = the + QStringLiteral("'s path is ") + QString::number(MReadBack::Length(path))
                     + QStringLiteral(" characters long, and ") + words.keeper + QStringLiteral(" keeps at most ")
                     + QString::number(MReadBack::KeptLength(path)) + QStringLiteral(" characters of it");
        reason.choose = a + QStringLiteral("path is shorter");
    } else if (path.contains(u'\n') || path.contains(u'\r')) {
        reason.why = the + QStringLiteral("'s path holds a line break, which ") + words.keeper
                     + QStringLiteral(" turns into a blank");
        reason.choose = a + QStringLiteral("path holds no line break");
    } else if (ProfileSyntax::isBlank(path.back().unicode())) {
        reason.why = the + QStringLiteral("'s name ends with a blank") + drops;
        reason.choose = a + QStringLiteral("name does not end with a blank");
    } else if (ProfileSyntax::isBlank(path.front().unicode())) {
        reason.why = the + QStringLiteral("'s path begins with a blank") + drops;
        reason.choose = a + QStringLiteral("path does not begin with a blank");
    } else if (path.size() >= 2 && (path.front() == u'"' || path.front() == u'\'') && path.back() == path.front()) {
        reason.why = the + QStringLiteral("'s path is enclosed in quotes") + drops;
        reason.choose = a + QStringLiteral("path is not enclosed in quotes");
    } else {
        reason.why = Capitalized(words.keeper) + QStringLiteral(" would not give the ") + words.owner
                     + QStringLiteral("'s path back as it is");
        reason.choose = QStringLiteral("another ") + words.thing;
    }
    // A path read back as missing, cut or empty names nothing to look for.
    if (read && !read->isEmpty() && !cut)
        reason.readAs = read;
    return reason;
}

} // namespace MPathRefusal
