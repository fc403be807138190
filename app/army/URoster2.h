#pragma once

#include "army/CReportWriter.h"

#include "core/VkControl.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class CReportDisplay;
class QTextBrowser;
class QTimer;

// The report view of the report windows: writes game data as an HTML report
// into the temporary report file ("tmproster.html" in the program folder)
// and shows that file in its browser, webRoster. Printing prints the shown
// page; saving a report is the host window's copy of the temporary file.
//
// The browser (a QTextBrowser) shows the file as written with two display
// fixes: the document's default text colour comes from the skin (the
// browser ignores BODY text=), and empty table cells get a non-breaking
// space (else a rule after a row with empty last cells is drawn beside it).
// The file itself stays as the templates make it.
//
// The browser takes HTML tables slowly (a large roster holds tens of
// thousands), so a large report is shown without a table per row (see
// CReportDisplay), drawn as the tables are: its first rows at once, the
// others appended from the event loop in parts, under a busy cursor, so
// the window never stops answering.
class URoster2 : public VkControl {
    Q_OBJECT
public:
    explicit URoster2(QWidget* parent = nullptr);
    ~URoster2() override;

    // Makes the class known to the window layouts as "URoster2".
    static void RegisterClass();

    // 0 no border, 1 a single line; other values are ignored.
    int16_t BorderStyle() const;
    void SetBorderStyle(int16_t borderStyle);

    // Reloads the shown file as it is on disk; nothing is written again.
    void Refresh() override;

    // Kept for the control's callers; they do nothing.
    bool LoadFile(const QString& bstrFilename, const QVariant& vFileType = QVariant());
    bool SaveFile(const QString& bstrFilename, const QVariant& vFlags = QVariant());

    // Prints the shown page on white paper, after the print dialog (through
    // the dialog service); a large report is printed with its tables.
    void PrintRoster();

    // ---- Writers (see CReportWriter) -------------------------------------
    void ShowArmyRoster(const CArmyRoster& p_army_roster);
    void ShowArmyList(const CArmyList& p_army_list);
    void ShowUnit(const CGenUnit& p_unit, int16_t p_file = 0, bool p_show_descr = true);
    void ShowSingleUnit(const CUnit& p_unit, int16_t p_file = 0, bool p_show_descr = true);
    void ShowMultiUnit(const CMultUnit& p_unit, int16_t p_file = 0, bool p_show_descr = true);
    void ShowSingleWeapon(const CWeapon& p_weapon, int16_t p_file, bool p_show_descr = false);
    void ShowWeaponList(const CEqList& p_weapons, int16_t p_file = 0, bool p_show_descr = true);
    void ShowSingleAccessory(const CAccessory& p_accessory, int16_t p_file, bool p_show_descr = false);
    void ShowAccessoryList(const CEqList& p_accessories, int16_t p_file = 0, bool p_show_descr = true);

    // Stored and persisted only: the view stays usable either way.
    bool Enabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override;

    int16_t NewRoster(const QString& p_filename = QString());
    void CloseRoster(int16_t l_file);
    // Shows p_filename (the temporary file when empty), read afresh.
    void ShowRosterFile(const QString& p_filename = QString());

    // The list is referred to, not copied.
    std::shared_ptr<CArmyList> ArmyList() const { return m_writer.ArmyList(); }
    void SetArmyList(const std::shared_ptr<CArmyList>& armyList);

    int32_t Skin() const { return m_writer.Skin(); }
    void SetSkin(int32_t skin);

    QString TemporaryFilePath() const { return m_writer.TemporaryPath(); }
    // "about:blank" or the file shown.
    QUrl ShownAddress() const { return m_address; }
    QTextBrowser* Browser() const { return m_webRoster; }
    // True while a large report is still being appended; FinishShowing
    // appends the rest at once (printing does).
    bool IsShowing() const { return m_pendingLine < m_pendingEnd; }
    void FinishShowing();

    // The HTML the browser is given for a report file's text.
    static QString DisplayHtml(const QString& fileHtml);

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    void UpdateLayout() override;

private:
    void ShowBlank();
    // Shows the file at path; lines, when given, are its lines as just
    // written (the file is not read again).
    void ShowFile(const QString& path, std::optional<QStringList> lines = std::nullopt);
    // Shows the report's first rows and keeps the others for ShowNextPart;
    // False when the text is not a report framed by the writer's header and
    // footer, or small enough to show in one go.
    bool StartShowingInParts(const QStringList& lines);
    void ShowNextPart();
    void StopShowing();

    CReportWriter m_writer;
    QTextBrowser* m_webRoster;
    QUrl m_address;
    bool m_enabled = true;
    // The rows of a large report not shown yet: the lines of m_rowsLines
    // from m_pendingLine up to m_pendingEnd.
    qsizetype m_pendingLine = 0;
    qsizetype m_pendingEnd = 0;
    qsizetype m_partLines = 0;
    QTimer* m_partTimer;
    // Builds the display document of the report being shown in parts.
    std::unique_ptr<CReportDisplay> m_display;
    // The lines of the report shown a paragraph per row (appended in parts
    // and printed from them).
    QStringList m_rowsLines;
};
