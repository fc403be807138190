#pragma once

#include <QList>
#include <QVariant>

#include <cstdint>

namespace vb {
class SeqTextReader;
class SeqTextWriter;
}

// A small row of values with a one-line text form: the rows of the support
// tables ("Infantry","Rifle" or "Rifle","5").
class CTuple {
public:
    CTuple();

    // The value at position i (from 0); empty outside 0..Elements()-1.
    QVariant Element(int16_t i) const;
    // Stores value at position i; does nothing outside 0..Elements()-1.
    void SetElement(int16_t i, const QVariant& value);

    int16_t Elements() const { return m_elements; }
    // Resizes to n values, keeping those that still fit. A number of 0 or
    // less is stored but leaves the values as they are; every position is
    // then out of range.
    void SetElements(int16_t n);

    // Prints the row as one line: the values each in double quotes, joined
    // by ","; withCount puts the number of values first. False when
    // printing failed.
    bool WriteInfo(vb::SeqTextWriter& out, bool withCount) const;
    // Reads one field into each position; withCount first reads the number
    // of values and starts from an empty row. False on any failure, keeping
    // the values read so far.
    bool ReadInfo(vb::SeqTextReader& in, bool withCount);

private:
    bool inRange(int16_t i) const { return i >= 0 && i < m_elements; }

    int16_t m_elements = 0;
    QList<QVariant> m_values;
};
