#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace vb {

// Reads a sequential text file item by item: items are separated by commas
// or line ends (CR LF, LF or CR), texts are in double quotes, numbers use "."
// as the decimal point, booleans are #TRUE# / #FALSE#. Line ends carry no
// meaning beyond separating items.
//
// The whole file is decoded when opened: UTF-8 when it is valid UTF-8,
// otherwise Windows-1252 (the files of the first edition).
//
// Every read past the end raises VbError(ErrInputPastEnd) (62).
class SeqTextReader {
public:
    SeqTextReader() = default;

    // Opens path for input. Raises VbError 53 (File not found) when the file
    // is missing, 75 (Path/File access error) for a folder, a FIFO, a device
    // or an unreadable file, 7 (Out of memory) for a file larger than
    // vb::maxReadBytes().
    void open(const QString& path);
    // Opens in-memory text (tests, fuzzing).
    void openText(const QString& text);
    void close();
    bool isOpen() const { return m_open; }

    // True when no item is left (only blanks and line ends remain).
    bool atEnd() const;

    // The next item as text: a quoted item gives the text between the quotes
    // (commas included); an unquoted one the text up to the next comma or
    // line end, without leading blanks.
    QString readText();
    // The next item as a number: #TRUE# -1, #FALSE# 0, not a number 0.
    // Integers are rounded half to even; out of range raises Overflow (6).
    int16_t readInt16();
    int32_t readInt32();
    float readSingle();
    double readDouble();
    // The next item unchanged: a QString for a quoted item, a double for a
    // number, a bool for #TRUE#/#FALSE#, otherwise the raw text.
    QVariant readAny();

private:
    QString m_text;
    qsizetype m_pos = 0;
    bool m_open = false;

    struct RawItem {
        QString text;
        bool quoted = false;
    };
    RawItem nextItem();
};

} // namespace vb
