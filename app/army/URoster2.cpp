#include "army/URoster2.h"

#include "army/CReportDisplay.h"
#include "army/MReportHtml.h"

#include "core/VkCClassFactory.h"
#include "platform/FileServices.h"
#include "platform/ProgramFolder.h"
#include "shell/CDialogService.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPalette>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextCursor>
#include <QTextFrame>
#include <QTimer>

#include <algorithm>

namespace {

const QString BlankAddress = QStringLiteral("about:blank");
const QString LineEnd = QStringLiteral("\r\n");

// Reports of fewer lines are shown in one go.
constexpr qsizetype kLinesInOneGo = 400;
// Each part is sized to take about this long, so the window keeps answering
// (the layout of a part and a repaint come on top).
constexpr qint64 kPartMilliseconds = 40;
constexpr qsizetype kFirstPartLines = 120;
constexpr qsizetype kLeastPartLines = 30;

} // namespace

QString URoster2::DisplayHtml(const QString& fileHtml)
{
    return CReportDisplay::DisplayHtml(fileHtml);
}

URoster2::URoster2(QWidget* parent)
    : VkControl(parent),
      m_writer(vb::ProgramFolder::path() + QStringLiteral("/tmproster.html")),
      m_webRoster(new QTextBrowser(this)),
      m_partTimer(new QTimer(this))
{
    m_partTimer->setSingleShot(true);
    connect(m_partTimer, &QTimer::timeout, this, &URoster2::ShowNextPart);
    m_webRoster->setObjectName(QStringLiteral("webRoster"));
    m_webRoster->setOpenLinks(false);
    // The browser takes the view's focus, so the keys scroll the report.
    setFocusProxy(m_webRoster);
    UpdateFocusPolicy();
    m_writer.SetShowFileHook([this](const QString& fileName) { ShowRosterFile(fileName); });
    m_writer.SetShowBlankHook([this] { ShowBlank(); });
    ShowBlank();
}

URoster2::~URoster2() = default;

void URoster2::RegisterClass()
{
    const QString name = QStringLiteral("URoster2");
    if (!VkCClassFactory::Instance().IsRegistered(name))
        VkCClassFactory::Instance().AddToCatalogue(
            name, [](QWidget* parent) -> VkControl* { return new URoster2(parent); });
}

// ---- Properties -------------------------------------------------------------

int16_t URoster2::BorderStyle() const
{
    return static_cast<int16_t>(SurfaceBorderStyle());
}

void URoster2::SetBorderStyle(int16_t borderStyle)
{
    if (borderStyle != 0 && borderStyle != 1)
        return;
    SetSurfaceBorderStyle(borderStyle);
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

void URoster2::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    PropertyChanged(QStringLiteral("Enabled"));
}

void URoster2::SetArmyList(const std::shared_ptr<CArmyList>& armyList)
{
    m_writer.SetArmyList(armyList);
    PropertyChanged(QStringLiteral("ArmyList"));
}

void URoster2::SetSkin(int32_t skin)
{
    m_writer.SetSkin(skin);
    PropertyChanged(QStringLiteral("Skin"));
}

void URoster2::InitProperties()
{
    m_enabled = true;
}

void URoster2::ReadProperties(const VkCPropertyBag& bag)
{
    SetSurfaceBorderStyle(bag.ReadInteger(QStringLiteral("BorderStyle"), 0));
    m_enabled = bag.ReadBool(QStringLiteral("Enabled"), true);
    // A live army list cannot be stored in a layout: it is always set at
    // run time, so the stored reference is none.
    m_writer.SetArmyList(nullptr);
    m_writer.SetSkin(bag.ReadLong(QStringLiteral("Skin"), 0));
}

void URoster2::WriteProperties(VkCPropertyBag& bag) const
{
    bag.WriteInteger(QStringLiteral("BorderStyle"), BorderStyle(), 0);
    bag.WriteBool(QStringLiteral("Enabled"), m_enabled, true);
    bag.WriteLong(QStringLiteral("Skin"), Skin(), 0);
}

void URoster2::UpdateLayout()
{
    const int border = SurfaceBorderPixels();
    m_webRoster->setGeometry(border, border, qMax(0, width() - 2 * border),
                             qMax(0, height() - 2 * border));
}

// ---- File and display ---------------------------------------------------------

bool URoster2::LoadFile(const QString&, const QVariant&)
{
    return false;
}

bool URoster2::SaveFile(const QString&, const QVariant&)
{
    return false;
}

int16_t URoster2::NewRoster(const QString& p_filename)
{
    return m_writer.NewRoster(p_filename);
}

void URoster2::CloseRoster(int16_t l_file)
{
    m_writer.CloseRoster(l_file);
}

void URoster2::ShowRosterFile(const QString& p_filename)
{
    // A report just written is shown from its lines: a large one is
    // megabytes, and reading it back would block the window for nothing.
    ShowFile(p_filename.isEmpty() ? TemporaryFilePath() : p_filename, m_writer.TakeWrittenLines(p_filename));
}

void URoster2::ShowFile(const QString& path, std::optional<QStringList> lines)
{
    StopShowing();
    m_rowsLines.clear();
    m_address = QUrl::fromLocalFile(path);
    if (!lines) {
        QByteArray bytes;
        try {
            // Nothing but a regular file of a sane size is taken in.
            bytes = vb::readFileBytes(path);
        } catch (const vb::VbError&) {
            m_webRoster->setPalette(QPalette());
            m_webRoster->clear();
            return;
        }
        // Reports are written in UTF-8; read back the same way.
        lines = QString::fromUtf8(bytes).split(LineEnd);
    }

    QPalette palette = m_webRoster->palette();
    palette.setColor(QPalette::Base, QColor(MReportHtml::BackgroundColor(Skin())));
    palette.setColor(QPalette::Text, QColor(MReportHtml::TextColor(Skin())));
    m_webRoster->setPalette(palette);
    // Pictures named without a folder are looked for beside the report.
    m_webRoster->setSearchPaths({QFileInfo(path).absolutePath()});
    // Fed afresh every time, so showing the same file again really reloads.
    if (!StartShowingInParts(*lines))
        m_webRoster->setHtml(DisplayHtml(lines->join(LineEnd)));
}

// A report as the writer makes it: "<HTML>", the BODY line ending in the
// text font, one line per row, then the footer's two lines. Every row is
// one line and no element spans two, so the rows can be appended one by
// one (see CReportDisplay).
bool URoster2::StartShowingInParts(const QStringList& lines)
{
    // The footer's lines and the empty lines after them.
    qsizetype footer = lines.size();
    while (footer > 0 && lines[footer - 1].isEmpty())
        --footer;
    footer -= 2;
    if (lines.size() < kLinesInOneGo || footer < 2 || lines[0] != QLatin1String("<HTML>")
        || !lines[1].startsWith(QLatin1String("<BODY")) || !lines[1].endsWith(MReportHtml::TextFontOpen)
        || lines[footer] != QLatin1String("</FONT></BODY>") || lines[footer + 1] != QLatin1String("</HTML>"))
        return false;

    // The page's colours and font from the header, then the rows.
    QStringList frame = lines.mid(0, 2);
    frame.append(lines.mid(footer));
    m_webRoster->setHtml(frame.join(LineEnd));
    m_display = std::make_unique<CReportDisplay>(m_webRoster->document());
    m_rowsLines = lines;
    m_pendingLine = 2;
    m_pendingEnd = footer;
    m_partLines = kFirstPartLines;
    ShowNextPart();
    if (IsShowing())
        m_webRoster->viewport()->setCursor(Qt::BusyCursor);
    return true;
}

void URoster2::ShowNextPart()
{
    if (!IsShowing())
        return;
    QElapsedTimer timer;
    timer.start();
    const qsizetype count = std::min(m_partLines, m_pendingEnd - m_pendingLine);
    m_display->AppendLines(m_rowsLines, m_pendingLine, count);
    m_pendingLine += count;
    // The next part as large as fits the time, from what this one took
    // (growing at most twofold: the time per line is not steady; a last
    // part can be smaller than the least, and clamp wants its bounds in order).
    const qint64 took = std::max<qint64>(timer.elapsed(), 1);
    m_partLines = std::clamp<qsizetype>(count * kPartMilliseconds / took, kLeastPartLines,
                                        std::max(kLeastPartLines, 2 * count));
    if (IsShowing())
        m_partTimer->start(0);
    else
        StopShowing();
}

void URoster2::FinishShowing()
{
    while (IsShowing()) {
        m_partLines = m_pendingEnd - m_pendingLine;
        ShowNextPart();
    }
}

void URoster2::StopShowing()
{
    m_partTimer->stop();
    m_pendingLine = 0;
    m_pendingEnd = 0;
    m_display.reset();
    m_webRoster->viewport()->unsetCursor();
}

void URoster2::ShowBlank()
{
    StopShowing();
    m_rowsLines.clear();
    m_address = QUrl(BlankAddress);
    m_webRoster->setPalette(QPalette());
    m_webRoster->clear();
}

void URoster2::Refresh()
{
    VkControl::Refresh();
    if (m_address.isLocalFile())
        ShowFile(m_address.toLocalFile());
}

void URoster2::PrintRoster()
{
    QPrinter printer(QPrinter::HighResolution);
    const bool print = CDialogService::Current().ShowPrintDialog(printer, this);
    if (!print)
        return;
    FinishShowing();
    // Paper is white: the page is printed without the dark background, and
    // text without a colour of its own comes out black.
    // (Owned by the browser meanwhile, so pictures load as on screen.)
    std::unique_ptr<QTextDocument> page(m_webRoster->document()->clone(m_webRoster));
    // A report shown a paragraph per row is printed from its tables: Qt
    // scales a table's columns to the printer, not a paragraph's margins.
    if (!m_rowsLines.isEmpty())
        page->setHtml(DisplayHtml(m_rowsLines.join(LineEnd)));
    QTextFrameFormat format = page->rootFrame()->frameFormat();
    format.clearBackground();
    page->rootFrame()->setFrameFormat(format);
    page->print(&printer);
}

// ---- Writers ------------------------------------------------------------------

void URoster2::ShowArmyRoster(const CArmyRoster& p_army_roster)
{
    m_writer.ShowArmyRoster(p_army_roster);
}

void URoster2::ShowArmyList(const CArmyList& p_army_list)
{
    m_writer.ShowArmyList(p_army_list);
}

void URoster2::ShowUnit(const CGenUnit& p_unit, int16_t p_file, bool p_show_descr)
{
    m_writer.ShowUnit(p_unit, p_file, p_show_descr);
}

void URoster2::ShowSingleUnit(const CUnit& p_unit, int16_t p_file, bool p_show_descr)
{
    m_writer.ShowSingleUnit(p_unit, p_file, p_show_descr);
}

void URoster2::ShowMultiUnit(const CMultUnit& p_unit, int16_t p_file, bool p_show_descr)
{
    m_writer.ShowMultiUnit(p_unit, p_file, p_show_descr);
}

void URoster2::ShowSingleWeapon(const CWeapon& p_weapon, int16_t p_file, bool p_show_descr)
{
    m_writer.ShowSingleWeapon(p_weapon, p_file, p_show_descr);
}

void URoster2::ShowWeaponList(const CEqList& p_weapons, int16_t p_file, bool p_show_descr)
{
    m_writer.ShowWeaponList(p_weapons, p_file, p_show_descr);
}

void URoster2::ShowSingleAccessory(const CAccessory& p_accessory, int16_t p_file, bool p_show_descr)
{
    m_writer.ShowSingleAccessory(p_accessory, p_file, p_show_descr);
}

void URoster2::ShowAccessoryList(const CEqList& p_accessories, int16_t p_file, bool p_show_descr)
{
    m_writer.ShowAccessoryList(p_accessories, p_file, p_show_descr);
}
