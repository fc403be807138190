#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class CArmyList;
class CArmyRoster;
class CArmyTables;
class CSaveRefusal;
class CSuppTables;

namespace vb {
class VbError;
}

// The process-wide state of the application's data: the one instance of each
// document and of the support tables, the working-file paths, a modified
// flag per document, the data folder and the current skin; the start-up
// load, the save question, the refresh of reference copies from their
// masters and the small path helpers the windows use.
//
// Everything runs on the application's one thread.
namespace MGlobal {

// Document kinds: the index of the modified flags and the argument of
// AskSaveModified.
enum DocumentKind : int16_t {
    ArmyListKind = 0,
    ArmyRosterKind = 1,
    EquipmentKind = 2,
};

// Skin numbers; never stored in a file.
enum SkinNumber : int32_t {
    NoSkin = 0,
    SciFiSkin = 1,
    FantasySkin = 2,
};

// False for a kind outside 0..2; the setter ignores such a kind silently.
bool GetModified(int16_t kind);
void SetModified(int16_t kind, bool modified);

// Full paths of the working files, stored and returned unchanged.
QString GetEquipmentFile();
void SetEquipmentFile(const QString& path);
QString GetArmyListFile();
void SetArmyListFile(const QString& path);
QString GetArmyRosterFile();
void SetArmyRosterFile(const QString& path);

// The data folder (the program folder's "Data"), the initial folder of the
// file dialogs. Empty until LoadFileSettings.
QString DataDir();

// The process-wide objects, the same on every call; null before
// LoadDataFiles. The support tables stay null for the whole run when the
// support-data file could not be unscrambled.
std::shared_ptr<CSuppTables> GetSuppTables();
std::shared_ptr<CArmyTables> GetArmyTables();
std::shared_ptr<CArmyList> GetArmyList();
std::shared_ptr<CArmyRoster> GetArmyRoster();

// Start-up, in this order, once the process-wide settings object exists.
// Sets DataDir and reads the three working-file paths from the settings
// file; a missing key (or no settings object) leaves its path unchanged.
void LoadFileSettings();
// Makes the data folder. A file in its place, or a folder that cannot be
// made, is only warned about: start-up goes on.
void CheckDataDir();
// Unscrambles and reads the support tables, then makes the three documents
// and reads each one whose path is set. Every failure is shown and the
// start-up goes on; the plain copy of the support data is never left behind.
void LoadDataFiles();

// 1 an existing folder, -1 an existing file, 0 nothing there or a path that
// cannot be examined.
int16_t PathKind(const QString& path);
// The negated PathKind: 1 a file, -1 a folder, 0 nothing.
int16_t FileKind(const QString& path);

// "<number>: <description>" of the error being handled: called inside a
// catch block it describes the caught exception; "0: " outside of one.
QString ErrorText();
QString ErrorText(const vb::VbError& error);

// name followed by extension unless name already ends with it exactly
// (letter case counts).
QString AddExtension(const QString& name, const QString& extension);

// Writes the process-wide document of kind to path; False when it was not
// written (also for a document never made, or a kind outside 0..2), with
// refusal, when given, telling why the document itself was refused.
bool WriteDocument(int16_t kind, const QString& path, CSaveRefusal* refusal = nullptr);
// WriteDocument, and when it fails the warning failure (the message of the
// failed save) followed by why the document was refused, so that the user
// can mend it. True when written.
bool SaveDocument(int16_t kind, const QString& path, const QString& failure);

// Asks, for the equipment tables, the army list and the army roster in this
// order, whether to save the document when it is modified and kind is its
// kind or negative; Yes writes it to its working file and clears its flag,
// a failed write is shown and keeps the flag. There is no Cancel. Returns
// false when a save the user chose failed (callers that always go on may
// ignore it).
bool AskSaveModified(int kind);

// Stored without a check; 0 until a skin is chosen.
int32_t GetSkin();
void SetSkin(int32_t skin);

// The refresh of reference copies. Each works on the process-wide documents
// and sets no modified flag; its result lists what it could not do, one CR
// LF and one line per item, or is empty. A 16-bit overflow in a cost rule
// reaches the caller as vb::VbError.
//
// Recomputes the costs of the equipment tables, taking each master weapon's
// base cost afresh from the support tables. A weapon whose base cost cannot
// be looked up (no support tables, an unknown class) keeps its old one and
// is listed.
QString RecalcEquipmentTables();
// Refreshes the equipment of the army list's units from the equipment
// tables, then the members of its squads from the army list itself.
// Members that CRefreshGuard refuses a copy are listed as not found.
QString RefreshArmyListRefs();
// Refreshes the army roster's entries from the army list; entries that
// CRefreshGuard refuses a copy are listed as not found.
QString RefreshRosterUnits();

// Forgets every document, path, flag, the data folder and the skin: the
// state of a fresh process. For tests.
void Reset();

} // namespace MGlobal
