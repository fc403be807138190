#include "MGlobal.h"

#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CRefreshGuard.h"
#include "CSaveRefusal.h"
#include "CSuppTables.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "MApp.h"
#include "MHideUtils.h"
#include "platform/FileServices.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/VbError.h"
#include "profile/CProfile.h"

#include <array>
#include <exception>

namespace MGlobal {

namespace {

constexpr int kKindCount = 3;

struct State {
    QString dataDir;
    QString equipmentFile;
    QString armyListFile;
    QString armyRosterFile;
    std::shared_ptr<CSuppTables> suppTables;
    std::shared_ptr<CArmyTables> armyTables;
    std::shared_ptr<CArmyList> armyList;
    std::shared_ptr<CArmyRoster> armyRoster;
    std::array<bool, kKindCount> modified{};
    int32_t skin = NoSkin;
};

State& state()
{
    static State s;
    return s;
}

bool isKind(int kind)
{
    return kind >= 0 && kind < kKindCount;
}

QString programFile(const QString& name)
{
    return vb::ProgramFolder::path() + QLatin1Char('/') + name;
}

void warn(const QString& text)
{
    vb::msgBox(text, vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
}

void stop(const QString& text)
{
    vb::msgBox(text, vb::MsgIcon::Critical, vb::MsgButtons::OK);
}

// The plain copy may be missing (never made, already gone): nothing to do.
void deleteQuietly(const QString& path)
{
    try {
        vb::deleteFile(path);
    } catch (const vb::VbError&) {
    }
}

void loadSuppTables()
{
    State& s = state();
    s.suppTables.reset();
    // The shipped file sits beside the executable; the plain copy goes where
    // the program may write.
    const QString scrambled = vb::ProgramFolder::shippedFilesPath() + QStringLiteral("/SuppData.ivx");
    const QString plain = programFile(QStringLiteral("SuppData.tmp"));

    // A copy left by an earlier run that ended abruptly must not linger.
    deleteQuietly(plain);
    switch (MHideUtils::UnhideFile(scrambled, plain)) {
    case MHideUtils::UnhideDone: {
        auto tables = std::make_shared<CSuppTables>();
        s.suppTables = tables;
        if (!tables->ReadInfo(plain))
            stop(QStringLiteral("Error while reading support tables."));
        break;
    }
    case MHideUtils::UnhideSourceMissing:
        stop(QStringLiteral("Cannot find support tables."));
        break;
    case MHideUtils::UnhideTargetFailed:
        stop(QStringLiteral("Error while reading support tables (check disk space and file "
                            "permission to the application directory)."));
        break;
    default:
        stop(QStringLiteral("Error while reading support tables."));
        break;
    }
    deleteQuietly(plain);
}

template <class Document>
std::shared_ptr<Document> loadDocument(const QString& path, const QString& failure)
{
    auto document = std::make_shared<Document>();
    if (!path.isEmpty() && !document->ReadInfo(path))
        warn(failure);
    return document;
}

// --- the save question ---------------------------------------------------

struct SaveStep {
    DocumentKind kind;
    const char* question;
    const char* failure;
    QString (*path)();
};

// Writes one document; a document that was never made cannot be saved.
template <class Document>
bool writeDocument(const std::shared_ptr<Document>& document, const QString& path, CSaveRefusal* refusal)
{
    return document && document->WriteInfo(path, refusal);
}

// --- the refresh ---------------------------------------------------------

void addLine(QString& lines, const QString& text)
{
    lines += QStringLiteral("\r\n") + text;
}

// The refresh step of an equipment entry: the copy takes the master's data
// and is a reference copy again. False when the master list lacks the name.
bool refreshFromMaster(CEqItem& copy, const CEqList& masters)
{
    const QString name = copy.Name();
    if (!masters.Exists(name))
        return false;
    const auto master = masters.Item(name);
    // An entry cannot be cloned onto itself: it would drop what it holds.
    if (master.get() != &copy)
        copy.Clone(*master);
    copy.SetFullInfo(false);
    return true;
}

// The same for a unit or squad entry, which keeps its own quantity: setting
// it again makes the copy (a master right after the clone) cost that many
// models. False also when the guard refuses the copy.
bool refreshFromMaster(CGenUnit& copy, const CUnitList& masters, CRefreshGuard& guard, int level)
{
    const QString name = copy.Name();
    if (!masters.Exists(name))
        return false;
    const auto master = masters.Item(name);
    if (!guard.MayCopy(copy, *master, level))
        return false;
    const int16_t quantity = copy.Quantity();
    copy.Clone(*master);
    copy.SetQuantity(quantity);
    copy.SetFullInfo(false);
    return true;
}

// Sets the weapon's base cost from the support tables. False, with the base
// cost unchanged, when there are no tables or the class has no valid value.
bool refreshBaseCost(CWeapon& weapon)
{
    const auto tables = state().suppTables;
    if (!tables)
        return false;
    bool ok = false;
    const int16_t baseCost = tables->GetBasePointCost(weapon.WeaponClass(), &ok);
    if (!ok)
        return false;
    weapon.SetBaseCost(baseCost);
    return true;
}

QString refreshUnitEquipment(CUnit& unit, const CArmyTables& tables)
{
    QString lines;
    for (const auto& entry : *unit.EqList()) {
        if (entry->FullInfo())
            continue;
        switch (entry->EqType()) {
        case CEqItem::Accessory:
            if (!refreshFromMaster(*entry, *tables.ArmyAccessories()))
                addLine(lines, QStringLiteral("UNIT: ") + unit.Name() + QStringLiteral(", ACCESSORY: ")
                                   + entry->Name());
            break;
        case CEqItem::Weapon:
            if (!refreshFromMaster(*entry, *tables.ArmyWeapons()))
                addLine(lines, QStringLiteral("UNIT: ") + unit.Name() + QStringLiteral(", WEAPON: ")
                                   + entry->Name());
            break;
        default:
            break;
        }
    }
    unit.CalculatePointCost();
    return lines;
}

// Members that must not take a copy of their master (the guard says why)
// are refreshed as if their master were missing: they stay as they are and
// are listed.
QString refreshSquadMembers(CMultUnit& squad, const CUnitList& armyUnits, CRefreshGuard& guard)
{
    QString lines;
    for (const auto& member : squad) {
        if (member->FullInfo())
            continue;
        if (!refreshFromMaster(*member, armyUnits, guard, CRefreshGuard::SquadMember))
            addLine(lines, QStringLiteral("UNIT: ") + member->Name());
    }
    squad.CalculatePointCost();
    return lines;
}

} // namespace

bool GetModified(int16_t kind)
{
    return isKind(kind) && state().modified[static_cast<size_t>(kind)];
}

void SetModified(int16_t kind, bool modified)
{
    if (isKind(kind))
        state().modified[static_cast<size_t>(kind)] = modified;
}

QString GetEquipmentFile() { return state().equipmentFile; }
void SetEquipmentFile(const QString& path) { state().equipmentFile = path; }
QString GetArmyListFile() { return state().armyListFile; }
void SetArmyListFile(const QString& path) { state().armyListFile = path; }
QString GetArmyRosterFile() { return state().armyRosterFile; }
void SetArmyRosterFile(const QString& path) { state().armyRosterFile = path; }

QString DataDir() { return state().dataDir; }

std::shared_ptr<CSuppTables> GetSuppTables() { return state().suppTables; }
std::shared_ptr<CArmyTables> GetArmyTables() { return state().armyTables; }
std::shared_ptr<CArmyList> GetArmyList() { return state().armyList; }
std::shared_ptr<CArmyRoster> GetArmyRoster() { return state().armyRoster; }

void LoadFileSettings()
{
    State& s = state();
    s.dataDir = programFile(QStringLiteral("Data"));
    CProfile* profile = MApp::Profile();
    if (!profile)
        return;
    // ReadProfile leaves the path alone when the key is missing.
    const QString section = QStringLiteral("Files");
    profile->ReadProfile(section, QStringLiteral("ArmyRosterFile"), s.armyRosterFile);
    profile->ReadProfile(section, QStringLiteral("EquipmentFile"), s.equipmentFile);
    profile->ReadProfile(section, QStringLiteral("ArmyListFile"), s.armyListFile);
}

void CheckDataDir()
{
    const QString dataDir = state().dataDir;
    switch (PathKind(dataDir)) {
    case -1:
        warn(QStringLiteral("Attenzione, esiste un file con nome ") + dataDir
             + QStringLiteral(". Questo file deve essere rimosso o rinominato perche' questo programma ")
             + QStringLiteral("funzioni correttamente."));
        break;
    case 0:
        // The folder only seeds the file dialogs: a program folder that
        // cannot take it is worth a warning, never the end of the start-up.
        try {
            vb::createFolder(dataDir);
        } catch (const vb::VbError& error) {
            warn(QStringLiteral("Error while creating the data folder ") + dataDir + QStringLiteral(" (")
                 + ErrorText(error) + QStringLiteral(")."));
        }
        break;
    default:
        break;
    }
}

void LoadDataFiles()
{
    loadSuppTables();
    State& s = state();
    s.armyTables = loadDocument<CArmyTables>(s.equipmentFile,
                                             QStringLiteral("Error while reading equipment tables."));
    s.armyList = loadDocument<CArmyList>(s.armyListFile, QStringLiteral("Error while reading army list."));
    s.armyRoster = loadDocument<CArmyRoster>(s.armyRosterFile,
                                             QStringLiteral("Error while reading army roster."));
}

int16_t PathKind(const QString& path)
{
    return static_cast<int16_t>(vb::pathKind(path));
}

int16_t FileKind(const QString& path)
{
    return static_cast<int16_t>(-PathKind(path));
}

QString ErrorText(const vb::VbError& error)
{
    return QString::number(error.number()) + QStringLiteral(": ") + error.description();
}

QString ErrorText()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return QStringLiteral("0: ");
    try {
        std::rethrow_exception(current);
    } catch (const vb::VbError& error) {
        return ErrorText(error);
    } catch (const std::exception& error) {
        return QStringLiteral("0: ") + QString::fromLocal8Bit(error.what());
    } catch (...) {
    }
    return QStringLiteral("0: ");
}

QString AddExtension(const QString& name, const QString& extension)
{
    if (name.endsWith(extension, Qt::CaseSensitive))
        return name;
    return name + extension;
}

bool WriteDocument(int16_t kind, const QString& path, CSaveRefusal* refusal)
{
    if (refusal)
        *refusal = CSaveRefusal();
    const State& s = state();
    switch (kind) {
    case EquipmentKind: return writeDocument(s.armyTables, path, refusal);
    case ArmyListKind: return writeDocument(s.armyList, path, refusal);
    case ArmyRosterKind: return writeDocument(s.armyRoster, path, refusal);
    default: return false;
    }
}

bool SaveDocument(int16_t kind, const QString& path, const QString& failure)
{
    CSaveRefusal refusal;
    if (WriteDocument(kind, path, &refusal))
        return true;
    warn(refusal.Explain(failure));
    return false;
}

bool AskSaveModified(int kind)
{
    const std::array<SaveStep, kKindCount> steps{{
        {EquipmentKind, "Equipment List modified, save changes to file?", "Error while writing equipment list.",
         &GetEquipmentFile},
        {ArmyListKind, "Army List modified, save changes to file?", "Error while saving army list.",
         &GetArmyListFile},
        {ArmyRosterKind, "Army Roster modified, save changes to file?", "Error while saving army roster.",
         &GetArmyRosterFile},
    }};

    bool allSaved = true;
    for (const SaveStep& step : steps) {
        if (!GetModified(step.kind) || (kind >= 0 && kind != step.kind))
            continue;
        const vb::MsgAnswer answer = vb::msgBox(QString::fromLatin1(step.question), vb::MsgIcon::Question,
                                                vb::MsgButtons::YesNo);
        if (answer != vb::MsgAnswer::Yes)
            continue;
        if (SaveDocument(step.kind, step.path(), QString::fromLatin1(step.failure)))
            SetModified(step.kind, false);
        else
            allSaved = false;
    }
    return allSaved;
}

int32_t GetSkin() { return state().skin; }
void SetSkin(int32_t skin) { state().skin = skin; }

QString RecalcEquipmentTables()
{
    const auto tables = state().armyTables;
    if (!tables)
        return {};
    QString lines;
    for (const auto& entry : *tables->ArmyAccessories()) {
        if (entry->FullInfo())
            entry->CalculatePointCost();
        else
            addLine(lines, (entry->HeldAccessory() ? QStringLiteral("ACCESSORY: ") : QStringLiteral("ITEM: "))
                               + entry->Name());
    }
    for (const auto& entry : *tables->ArmyWeapons()) {
        const auto weapon = entry->HeldWeapon();
        if (!entry->FullInfo()) {
            addLine(lines, (weapon ? QStringLiteral("WEAPON: ") : QStringLiteral("ITEM: ")) + entry->Name());
            continue;
        }
        // Only the base cost is taken afresh; when that is impossible the
        // weapon keeps its old one, still costs something sensible, and is
        // named so the user can fix its class.
        if (weapon && !refreshBaseCost(*weapon))
            addLine(lines, QStringLiteral("WEAPON: ") + entry->Name());
        entry->CalculatePointCost();
    }
    return lines;
}

QString RefreshArmyListRefs()
{
    const auto tables = state().armyTables;
    const auto armyList = state().armyList;
    if (!tables || !armyList)
        return {};
    const CUnitList& armyUnits = *armyList->ArmyUnits();

    // Units first, so the squads then copy the units' updated costs.
    QString lines;
    for (const auto& entry : armyUnits) {
        if (const auto unit = entry->HeldUnit())
            lines += refreshUnitEquipment(*unit, *tables);
    }
    CRefreshGuard guard(armyUnits);
    for (const auto& entry : armyUnits) {
        if (const auto squad = entry->HeldMultUnit())
            lines += refreshSquadMembers(*squad, armyUnits, guard);
    }
    return lines;
}

QString RefreshRosterUnits()
{
    const auto roster = state().armyRoster;
    const auto armyList = state().armyList;
    if (!roster || !armyList)
        return {};
    const CUnitList& armyUnits = *armyList->ArmyUnits();
    CRefreshGuard guard(armyUnits);
    QString lines;
    for (const auto& entry : *roster->ArmyUnits()) {
        if (entry->FullInfo())
            continue;
        if (!refreshFromMaster(*entry, armyUnits, guard, CRefreshGuard::DocumentEntry))
            addLine(lines, entry->Name());
    }
    return lines;
}

void Reset()
{
    state() = State{};
}

} // namespace MGlobal
