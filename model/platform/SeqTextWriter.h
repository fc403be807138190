#pragma once

#include <QString>
#include <QVariantList>

namespace vb {

// Writes a sequential text file: each write is one line (CR LF), its items
// separated by commas; texts in double quotes, numbers as number text
// (MFileFormat::NumToStr), booleans as #TRUE# / #FALSE#. UTF-8.
class SeqTextWriter {
public:
    SeqTextWriter() = default;
    ~SeqTextWriter();
    SeqTextWriter(const SeqTextWriter&) = delete;
    SeqTextWriter& operator=(const SeqTextWriter&) = delete;

    // Creates or empties path. Raises VbError (75, 76, 70 ...) on failure.
    void open(const QString& path);
    // Flushes and closes; raises VbError 57/61 when the data could not be
    // written.
    void close();
    bool isOpen() const;

    // One line holding items separated by commas.
    void writeItems(const QVariantList& items);
    // One line holding text as it is.
    void writeLine(const QString& line);

private:
    struct Impl;
    Impl* m_impl = nullptr;
};

} // namespace vb
