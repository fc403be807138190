#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

// The general form of a settings-style file in memory: its lines, section
// by section, which any write can change. It holds what reading the file
// gives and writes what the file-level operations of CProfile write:
//
// - section and key names match by their canonical forms (ProfileSyntax);
//   the first section of a name and in it the first key of a name win;
// - a write replaces the value of the key in place (keeping the key's
//   spelling), appends a missing key after the last line of its section
//   that is not blank and a missing section at the end; CR and LF in a
//   name or value become blanks, so a value cannot break the file;
// - after a write it answers as the file it would write, read back: a key
//   holding "=", opening with ";" or reading as "[...]" is not found
//   again, as in the file;
// - lines it does not understand (comments, blank lines, stray text) are
//   kept as they are.
//
// Lines are read as UTF-8, or Windows-1252 for a line that is not valid
// UTF-8, with CR LF, LF or CR line ends; they are written with CR LF, new
// and changed lines in UTF-8 and every other line in the bytes it was read
// from, so a write changes no line but its own.
class ProfileLines {
public:
    void parse(const QByteArray& bytes);
    void setText(const QString& text);

    // The value of section/key as the settings reader gives it; False
    // (value untouched) when it is missing.
    bool read(const QString& section, QAnyStringView key, QString& value) const;
    void write(const QString& section, QAnyStringView key, QAnyStringView value);

    // The whole file, every line ended by CR LF.
    QByteArray bytes() const;

private:
    struct Line {
        QString text;
        QString key; // the canonical key name of a key line
        bool isKey = false;
        bool windows1252 = false; // read as Windows-1252, and written back so
    };
    struct Section {
        QString header; // the "[name]" line; empty for the lines before the first section
        bool headerWindows1252 = false;
        std::vector<Line> lines;
    };

    // windows1252Lines: the starts of the lines read as Windows-1252.
    void parse(const QString& text, const std::vector<qsizetype>& windows1252Lines);
    void appendLine(const QString& text, bool windows1252);
    void addSection(const QString& header, QStringView name, bool windows1252);
    Line makeLine(const QString& text, bool windows1252) const;
    qsizetype findSection(const QString& name) const;
    qsizetype findKey(const Section& section, const QString& key) const;
    // Puts a written line after the last line of the section that is not
    // blank.
    void insertLine(Section& section, const QString& text);

    std::vector<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // canonical name -> first section of it
};
