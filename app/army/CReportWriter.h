#pragma once

#include "platform/VbError.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CAccessory;
class CArmyList;
class CArmyRoster;
class CEqList;
class CGenUnit;
class CMultUnit;
class CUnit;
class CWeapon;

namespace vb {
class SeqTextWriter;
}

// Turns game data into HTML reports, one line of the report file per filled
// template. A report is a numbered open document: NewRoster opens one (on the
// temporary report file unless a file name is given) and writes its header,
// CloseRoster writes the footer and closes it.
//
// Every writer that takes p_file either owns its document (p_file below 1:
// opens the temporary file, writes, closes and shows it) or appends rows to
// the open document p_file. Reference copies (FullInfo false) are shown with
// their master's data from the army list, looked up by name; a reference
// without a master of its own kind is shown as "DATA NOT FOUND".
//
// A report file that cannot be created or written ends the report with the
// warning "Error while writing the report." and an empty page. Other errors
// reach the caller, except inside a squad block, which reports its own.
class CReportWriter {
public:
    // A failure of the report file itself (open, write, close).
    class WriteFailure : public vb::VbError {
    public:
        explicit WriteFailure(const vb::VbError& cause) : vb::VbError(cause) {}
    };

    // Shows a written document: the file name given to ShowRosterFile, ""
    // for the temporary file.
    using ShowFileHook = std::function<void(const QString& fileName)>;
    // Shows an empty page, after a report could not be written.
    using ShowBlankHook = std::function<void()>;

    explicit CReportWriter(const QString& temporaryPath);
    ~CReportWriter();
    CReportWriter(const CReportWriter&) = delete;
    CReportWriter& operator=(const CReportWriter&) = delete;

    QString TemporaryPath() const { return m_temporaryPath; }

    // 2 gives the light document colours, any other number the dark ones.
    int32_t Skin() const { return m_skin; }
    void SetSkin(int32_t skin) { m_skin = skin; }

    // Where reference copies find their masters; none shows them as they are.
    std::shared_ptr<CArmyList> ArmyList() const { return m_armyList; }
    void SetArmyList(const std::shared_ptr<CArmyList>& armyList) { m_armyList = armyList; }

    void SetShowFileHook(ShowFileHook hook) { m_showFile = std::move(hook); }
    // The lines of the document last closed on path (the temporary file
    // when empty), once: the file as just written, split at its CR LFs, so
    // that showing it needs no second read. None when another document was
    // opened since, or when the last one closed went elsewhere or failed.
    std::optional<QStringList> TakeWrittenLines(const QString& path = QString());
    void SetShowBlankHook(ShowBlankHook hook) { m_showBlank = std::move(hook); }

    // ---- Documents -------------------------------------------------------
    // Opens fileName (the temporary file when empty), replacing its content,
    // writes the header and returns the document's number (1 or more).
    // Raises WriteFailure when the file cannot be opened or written.
    int16_t NewRoster(const QString& fileName = QString());
    // One line (CR LF added); the file gets it on closing. VbError 52 for a
    // number that names no open document.
    void WriteLine(int16_t file, const QString& text);
    // Writes the document with its footer and closes it. Raises
    // WriteFailure when the file cannot be written, VbError 52 as WriteLine;
    // the document is closed either way.
    void CloseRoster(int16_t file);
    // Hands the file to the show hook.
    void ShowRosterFile(const QString& fileName = QString());
    bool IsOpen(int16_t file) const;

    // ---- Writers ---------------------------------------------------------
    void ShowArmyRoster(const CArmyRoster& roster);
    void ShowArmyList(const CArmyList& armyList);
    // A unit or a squad by what the entry holds; an empty entry writes nothing.
    void ShowUnit(const CGenUnit& unit, int16_t p_file = 0, bool p_show_descr = true);
    void ShowSingleUnit(const CUnit& unit, int16_t p_file = 0, bool p_show_descr = true);
    void ShowMultiUnit(const CMultUnit& squad, int16_t p_file = 0, bool p_show_descr = true);
    // Only into an open document; the description always has its column.
    void ShowSingleWeapon(const CWeapon& weapon, int16_t p_file, bool p_show_descr = false);
    void ShowSingleAccessory(const CAccessory& accessory, int16_t p_file, bool p_show_descr = false);
    // The weapons (or accessories) of a list that may hold both kinds.
    void ShowWeaponList(const CEqList& weapons, int16_t p_file = 0, bool p_show_descr = true);
    void ShowAccessoryList(const CEqList& accessories, int16_t p_file = 0, bool p_show_descr = true);

private:
    template <class Body>
    void WithDocument(int16_t p_file, Body&& body);
    template <class Body>
    void OwnDocument(Body&& body);
    // An open document: its file, open from the start, and the text given
    // for its lines, kept as given until all is written on closing (a large
    // report is tens of thousands of lines).
    struct OpenDocument {
        QString path;
        std::unique_ptr<vb::SeqTextWriter> file;
        QStringList lines;
    };
    void Abandon(int16_t file);
    OpenDocument& Document(int16_t file);

    void WriteSquadBlock(const CMultUnit& squad, int16_t file, bool showDescr);

    QString m_temporaryPath;
    int32_t m_skin = 0;
    std::shared_ptr<CArmyList> m_armyList;
    std::map<int16_t, OpenDocument> m_documents;
    // The last document closed, until taken or another is opened.
    QString m_writtenPath;
    std::optional<QStringList> m_writtenLines;
    ShowFileHook m_showFile;
    ShowBlankHook m_showBlank;
    // The squads whose blocks are being written, outermost first.
    std::vector<const CMultUnit*> m_openSquads;
};
