#pragma once

#include "CSaveRefusal.h"
#include "MFileFormat.h"
#include "profile/CProfile.h"

#include <QAnyStringView>
#include <QString>
#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>

class QIODevice;

// Shared pieces of the second-edition document writers and readers: the
// whole-file frame (one parse per read, one atomic write per save), the
// section "TOP", section names, key lists written in order, the six keys
// every record starts with, and the value forms (comma-joined parts, strict
// and lenient numbers).
namespace MRecordIO {

// Builds the document in memory through fill and, when fill succeeded,
// writes the file once: the old file is replaced only by a complete new
// one, so any failure leaves it as it was. A file larger than the readers
// take back is not written. Never raises. refusal, when given, learns why
// the document was refused (left empty after a save, or after a failed
// write of the file itself).
bool WriteDocument(const QString& file, const std::function<bool(CProfile&)>& fill,
                   CSaveRefusal* refusal = nullptr);
// The same, written to a device open for writing; False when fill failed
// or the device takes less than the whole document.
bool WriteDocument(QIODevice& device, const std::function<bool(CProfile&)>& fill,
                   CSaveRefusal* refusal = nullptr);

// False, reported as the save's refusal, when the file would give back
// text, a text of the document itself, missing or cut.
bool KeepsText(CSaveRefusal::Field field, const QString& text);

// Writes a list of the document itself into section; a refused write
// notes the list, where the user finds what was refused.
template <class List>
bool WriteDocumentList(const List& list, CProfile& profile, const QString& section, CSaveRefusal::List which)
{
    if (list.WriteInfo(&profile, section))
        return true;
    CSaveRefusal::InList(which);
    return false;
}

// Parses the file once and lets read take its keys from memory. False when
// the file exists but cannot be read (a folder, no rights) or read fails;
// never raises.
bool ReadDocument(const QString& file, const std::function<bool(CProfile&)>& read);

// APPVERSION, ENTRY, VERSION, NAME, DESCR and, when picture is given,
// PICTURE of the section "TOP".
bool WriteDocumentTop(CProfile& profile, const QString& tag, int16_t version,
                      const QString& name, const QString& descr, const QString* picture);
// Checks APPVERSION and ENTRY (name, descr and picture untouched when
// either fails), converts VERSION when present and drops it, then reads
// NAME, DESCR and PICTURE (when picture is given) into fields emptied first.
bool ReadDocumentTop(CProfile& profile, const QString& tag, QString& name, QString& descr,
                     QString* picture);

// "S_i": the section of the i-th entry of the list stored in S.
QString EntrySection(const QString& section, qint64 index);

// "S_NAME": a nested list of the record stored in S.
QString NestedSection(const QString& section, const QString& name);

// A value of numbers joined by "," (no blanks), each as NumToStr writes
// it, built in place as Latin-1 text: writing a number costs no string.
class NumberText {
public:
    NumberText() = default;
    template <typename... Numbers>
    explicit NumberText(Numbers... numbers)
    {
        (add(numbers), ...);
    }
    template <typename Number, std::size_t N>
    explicit NumberText(const std::array<Number, N>& numbers)
    {
        for (const Number number : numbers)
            add(number);
    }

    // int16_t and int32_t values go in as int, so as QString::number writes them.
    // In line: a record writes dozens of numbers.
    void add(int value) { append(value); }
    void add(double value) { append(value); }
    void add(float value) { append(value); }

    QLatin1StringView view() const { return QLatin1StringView(m_text.constData(), m_text.size()); }
    // A key's value is given as the numbers themselves.
    operator QAnyStringView() const { return view(); }

private:
    template <typename Number>
    void append(Number value)
    {
        const qsizetype at = m_text.size();
        m_text.resize(at + 1 + MFileFormat::NumberChars);
        char* out = m_text.data() + at;
        if (at > 0)
            *out++ = ',';
        m_text.resize(numberChars(out, value) - m_text.data());
    }

    // The number text, but for an infinity (a number in a file beyond the
    // range of a double reads as one): its number text "INF" would read
    // back as 0, so it is written as a number the reader takes back as one.
    template <typename Number>
    static char* numberChars(char* out, Number value)
    {
        if constexpr (std::is_floating_point_v<Number>) {
            if (std::isinf(value)) {
                const std::string_view text = value > 0 ? std::string_view("1E+999") : std::string_view("-1E+999");
                return std::copy(text.begin(), text.end(), out);
            }
        }
        return MFileFormat::NumToChars(out, value);
    }

    QVarLengthArray<char, 128> m_text;
};

// A key and its value, text or numbers (a NumberText); neither is copied,
// so a list of them lives only as long as the call it is given to.
struct KeyValue {
    QAnyStringView key;
    QAnyStringView value;
};

// Writes the keys of one section in order, each only when the one before
// was written; True when all were.
bool WriteKeys(CProfile& profile, const QString& section, std::initializer_list<KeyValue> keys);

// ENTRY, VERSION, FULLINFO, NAME, DESCR, KEY, followed by the record's
// next keys, in one call for the section.
bool WriteRecordHeader(CProfile& profile, const QString& section, const QString& tag,
                       int16_t version, int16_t fullInfo, const QString& name,
                       const QString& descr, const QString& key, std::initializer_list<KeyValue> next = {});
// Reads the six keys of the record's section into the given fields: ENTRY
// must equal tag; VERSION is optional but must convert when present (the
// number is dropped); FULLINFO is required and stored as read; NAME is
// required and goes straight in; DESCR and KEY start empty and stay so
// when missing.
// Fields read before a failure keep what was read.
bool ReadRecordHeader(CProfile::Section& section, const QString& tag, int16_t& fullInfo,
                      QString& name, QString& descr, QString& key);

// A value and its parts split at ",", as views into the value.
struct ValueParts {
    ValueParts() = default;
    // A copy's views would point into the original's value.
    ValueParts(const ValueParts&) = delete;
    ValueParts& operator=(const ValueParts&) = delete;

    QString value;
    // Records hold at most a dozen parts a value.
    QVarLengthArray<QStringView, 16> parts;
    qsizetype size() const { return parts.size(); }
    QStringView operator[](qsizetype i) const { return parts[i]; }
};

// A required key split at ","; False when missing or when it has fewer
// than count parts (parts beyond count are kept but unused by callers).
bool ReadParts(CProfile::Section& section, QAnyStringView key, qsizetype count, ValueParts& parts);
// QUANTITY: 1 when missing, else a strict 16-bit integer stored as it is.
bool ReadQuantity(CProfile::Section& section, int16_t& quantity);
// POINTS: two lenient numbers, stored only when both parts are there.
bool ReadCosts(CProfile::Section& section, double& first, double& second);

// A flag: a strict 16-bit integer, stored as 1 when it is not 0, since
// the cost rules count a flag as 0 or 1 and other programs may write -1.
bool ParseFlag(QStringView text, int16_t& flag);

// A 64-bit number narrowed to a float; magnitudes beyond the float range
// become an infinity of their sign instead of undefined behaviour.
float ToSingle(double value);

} // namespace MRecordIO
