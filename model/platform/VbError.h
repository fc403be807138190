#pragma once

#include <QString>
#include <stdexcept>

namespace vb {

// Error numbers of the run-time errors the model raises or reports. The
// numbers and texts are the ones users see in messages such as
// "Error while reading support tables (6: Overflow).".
enum ErrorNumber : int {
    ErrNone = 0,
    ErrInvalidCall = 5,
    ErrOutOfMemory = 7,
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIO = 57,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrObjectNotSet = 91,
    ErrDuplicateKey = 457,
    ErrInvalidPicture = 481,
};

// One exception type for every error "raised to the caller": it carries the
// error number and the description the user would be shown.
class VbError : public std::runtime_error {
public:
    explicit VbError(int number);
    VbError(int number, const QString& description);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }

    // "6: Overflow" - the form used inside the "Error while ..." messages.
    QString text() const;

    // The standard description of an error number ("" when unknown).
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
};

} // namespace vb
