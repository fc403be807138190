/*
 * Builds the run-time error exception, which carries a number and a user-facing description. The
 * one-argument constructor takes its description from standardDescription. Both forms store
 * "number: description" as the what() text of std::runtime_error.
 */
#include "VbError.h"

namespace vb {

VbError::VbError(int number)
    : VbError(number, standardDescription(number))
{
}

// The what() text is built once here as std::string via toStdString; text() rebuilds the same form
// as a QString on each call.
VbError::VbError(int number, const QString& description)
    : std::runtime_error(QString::number(number).append(QLatin1String(": ")).append(description).toStdString())
    , m_number(number)
    , m_description(description)
{
}

QString VbError::text() const
{
    return QString::number(m_number) + QLatin1String(": ") + m_description;
}

QString VbError::standardDescription(int number)
{
    // ErrNone gives an empty description, so VbError(ErrNone).text() reads "0: ". Numbers not
    // listed get the default description.
    switch (number) {
    case ErrNone: return {};
    case ErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrOverflow: return QStringLiteral("Overflow");
    case ErrOutOfMemory: return QStringLiteral("Out of memory");
    case ErrSubscript: return QStringLiteral("Subscript out of range");
    case ErrTypeMismatch: return QStringLiteral("Type mismatch");
    case ErrBadFileName: return QStringLiteral("Bad file name or number");
    case ErrFileNotFound: return QStringLiteral("File not found");
    case ErrFileAlreadyOpen: return QStringLiteral("File already open");
    case ErrDeviceIO: return QStringLiteral("Device I/O error");
    case ErrDiskFull: return QStringLiteral("Disk full");
    case ErrInputPastEnd: return QStringLiteral("Input past end of file");
    case ErrPermissionDenied: return QStringLiteral("Permission denied");
    case ErrPathFileAccess: return QStringLiteral("Path/File access error");
    case ErrPathNotFound: return QStringLiteral("Path not found");
    case ErrObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
    case ErrDuplicateKey: return QStringLiteral("This key is already associated with an element of this collection");
    case ErrInvalidPicture: return QStringLiteral("Invalid picture");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace vb
