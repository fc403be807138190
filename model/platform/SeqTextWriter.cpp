/*
 * Writes comma-separated lines to a file held in a lazily created Impl. open creates the Impl and
 * truncates the file. writeItems turns each QVariant into its text and passes the joined line to
 * writeLine, which encodes it and appends CR LF. Writing needs an open file. close flushes and
 * raises when the flush failed; the destructor closes without reporting anything.
 */
#include "SeqTextWriter.h"

#include "CodePage.h"
#include "FileServices.h"
#include "MFileFormat.h"
#include "VbError.h"

#include <QFile>
#include <QStringList>

namespace vb {

struct SeqTextWriter::Impl {
    QFile file;
};

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// An invalid QVariant becomes an empty item, giving two commas in a row. Unsigned and 64-bit
// integers skip NumToStr and are written as plain decimal digits. Any other type is written quoted
// via toString.
QString itemText(const QVariant& item)
{
    switch (item.typeId()) {
    case QMetaType::UnknownType: return {};
    case QMetaType::QString: return quoted(item.toString());
    case QMetaType::Bool: return item.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case QMetaType::Double: return MFileFormat::NumToStr(item.toDouble());
    case QMetaType::Float: return MFileFormat::NumToStr(item.toFloat());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return MFileFormat::NumToStr(item.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return QString::number(item.toLongLong());
    case QMetaType::ULongLong: return QString::number(item.toULongLong());
    default: return quoted(item.toString());
    }
}

} // namespace

SeqTextWriter::~SeqTextWriter()
{
    if (m_impl)
        m_impl->file.close();
    delete m_impl;
}

void SeqTextWriter::open(const QString& path)
{
    if (isOpen())
        m_impl->file.close();
    if (!m_impl)
        m_impl = new Impl;
    m_impl->file.setFileName(path);
    // A folder path raises Path/File access error (75) before any attempt to open it.
    if (pathKind(path) == PathKind::Folder)
        throw VbError(ErrPathFileAccess);
    if (!m_impl->file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw openError(path, QIODevice::WriteOnly);
}

void SeqTextWriter::close()
{
    if (!isOpen())
        return;
    QFile& file = m_impl->file;
    const bool flushed = file.flush();
    // The error is taken before close, so it describes the failed flush.
    const VbError error = flushed ? VbError(ErrNone) : fileError(file);
    file.close();
    if (!flushed)
        throw error;
}

bool SeqTextWriter::isOpen() const
{
    return m_impl && m_impl->file.isOpen();
}

void SeqTextWriter::writeItems(const QVariantList& items)
{
    QStringList texts;
    texts.reserve(items.size());
    for (const QVariant& item : items)
        texts.append(itemText(item));
    writeLine(texts.join(QLatin1Char(',')));
}

void SeqTextWriter::writeLine(const QString& line)
{
    if (!isOpen())
        throw VbError(ErrBadFileName);
    QByteArray bytes = encodeText(line);
    bytes.append("\r\n", 2);
    if (m_impl->file.write(bytes) != bytes.size())
        throw fileError(m_impl->file);
}

} // namespace vb
