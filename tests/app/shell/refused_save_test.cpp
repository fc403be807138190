// A save refused for what the document holds says so on every path that
// saves: the message of the path first, then which records (or which text)
// and how to mend them; the old file stays byte for byte. Once one record is
// renamed, the same path saves.

#include "SetupFixture.h"

#include "CSaveRefusal.h"
#include "ScriptedEditorDialogs.h"
#include "army/FArmyComposer.h"
#include "army/FArmyList.h"
#include "editors/CItemEditorForm.h"
#include "editors/FUnitMaker.h"
#include "editors/FWeaponMaker.h"

#include <QTest>

#include <memory>
#include <tuple>
#include <vector>

using namespace SetupFixture;

namespace {

using vb::MsgAnswer;

// What makes each document refuse its save, what the refusal says of it,
// and the rename that mends it.
struct Refusal {
    int16_t kind;
    std::function<void()> hold;
    const char* said;
    std::function<void()> mend;
};

const Refusal kRefusals[] = {
    {MGlobal::EquipmentKind,
     [] {
         const auto weapons = MGlobal::GetArmyTables()->ArmyWeapons();
         weapons->Add(WeaponEntry(QStringLiteral("Laser")));
         weapons->Add(WeaponEntry(QStringLiteral("Laser ")));
     },
     "The weapons \"Laser\" and \"Laser \" would read back from the file under one name, and the file would keep "
     "only one of them. Rename or delete one of them, then save again.",
     [] { RenameEntry(*MGlobal::GetArmyTables()->ArmyWeapons(), QStringLiteral("Laser "), QStringLiteral("Laser Mk2")); }},
    {MGlobal::ArmyListKind,
     [] {
         const auto units = MGlobal::GetArmyList()->ArmyUnits();
         units->Add(UnitEntry(QStringLiteral("Alpha")));
         units->Add(UnitEntry(QStringLiteral("\"'Alpha'\"")));
     },
     // In the list's order, by name: the quote sorts first.
     "The units \"\"'Alpha'\"\" and \"Alpha\" would read back from the file under one name, and the file would keep "
     "only one of them. Rename or delete one of them, then save again.",
     [] { RenameEntry(*MGlobal::GetArmyList()->ArmyUnits(), QStringLiteral("\"'Alpha'\""), QStringLiteral("Beta")); }},
    {MGlobal::ArmyRosterKind, [] { MGlobal::GetArmyRoster()->SetName(QStringLiteral("'*not_found*'")); },
     "The name \"'*not_found*'\" would read back from the file as no name. Change the name, then save again.",
     [] { MGlobal::GetArmyRoster()->SetName(QStringLiteral("Roster")); }},
};

const Refusal& RefusalOf(int16_t kind)
{
    for (const Refusal& refusal : kRefusals) {
        if (refusal.kind == kind)
            return refusal;
    }
    throw std::logic_error("no such kind");
}

class RefusedSaveTest;

// One way the program saves a document: it runs the save of doc's document
// to its working file and answers the boxes on the way; the message of a
// failed save it gives.
struct SavePath {
    const char* name;
    std::function<bool(const DocumentCase& doc)> appliesTo;
    std::function<void(RefusedSaveTest& test, const DocumentCase& doc)> save;
    std::function<const char*(const DocumentCase& doc)> failure;
};

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << texts.join(QStringLiteral(" | ")).toStdString();
}

void PrintTo(const SavePath& path, std::ostream* out)
{
    *out << path.name;
}

class RefusedSaveTest : public SetupTest, public ::testing::WithParamInterface<std::tuple<SavePath, DocumentCase>> {
public:
    const DocumentCase& Doc() const { return std::get<DocumentCase>(GetParam()); }
    const SavePath& Path() const { return std::get<SavePath>(GetParam()); }

    // The maker that edits the document's list; its Save Changes.
    void MakerSave()
    {
        std::unique_ptr<CItemEditorForm> maker;
        if (Doc().kind == MGlobal::EquipmentKind)
            maker = std::make_unique<FWeaponMaker>();
        else
            maker = std::make_unique<FUnitMaker>();
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(maker.get()));
        QTest::mouseClick(maker->MenuButton(CItemEditorForm::SaveCommand), Qt::LeftButton);
        maker->Workflow().SetState(0);
    }
    // The Army List window's or the Army Composer's Save Changes.
    void DocumentWindowSave()
    {
        std::unique_ptr<CUnitDocumentForm> form;
        if (Doc().kind == MGlobal::ArmyListKind) {
            form = std::make_unique<FArmyList>();
        } else {
            form = std::make_unique<FArmyComposer>();
            messages.queueAnswer(MsgAnswer::Yes); // "Save changes to file?"
        }
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(form.get()));
        QTest::mouseClick(form->ControlAs<VkColorButton>(QStringLiteral("cmdMenu"), CUnitDocumentForm::SaveCommand),
                          Qt::LeftButton);
    }
    void SetupClick(const char* button)
    {
        Open();
        Click(button);
        window.reset();
    }

    using SetupTest::dialogs;
    using SetupTest::messages;
    QString path;
};

const SavePath kSavePaths[] = {
    {"MakerSaveChanges", [](const DocumentCase& doc) { return doc.kind != MGlobal::ArmyRosterKind; },
     [](RefusedSaveTest& test, const DocumentCase&) { test.MakerSave(); },
     [](const DocumentCase& doc) {
         return doc.kind == MGlobal::EquipmentKind ? "Error while writing equipment tables."
                                                   : "Error while saving army list.";
     }},
    {"WindowSaveChanges", [](const DocumentCase& doc) { return doc.kind != MGlobal::EquipmentKind; },
     [](RefusedSaveTest& test, const DocumentCase&) { test.DocumentWindowSave(); },
     [](const DocumentCase& doc) {
         return doc.kind == MGlobal::ArmyListKind ? "Error while saving army list." : "Error while saving army roster.";
     }},
    {"SetupSave", [](const DocumentCase&) { return true; },
     [](RefusedSaveTest& test, const DocumentCase& doc) { test.SetupClick(doc.save); },
     [](const DocumentCase& doc) { return doc.writeFailure; }},
    {"SetupSaveAs", [](const DocumentCase&) { return true; },
     [](RefusedSaveTest& test, const DocumentCase& doc) {
         test.dialogs.queueFile(test.path);
         test.SetupClick(doc.saveAs);
     },
     [](const DocumentCase& doc) { return doc.writeFailure; }},
    {"SetupSaveAll", [](const DocumentCase&) { return true; },
     [](RefusedSaveTest& test, const DocumentCase&) {
         test.messages.queueAnswer(MsgAnswer::Yes); // "Save all files?"
         test.SetupClick("cmdSave");
     },
     [](const DocumentCase& doc) { return doc.writeFailure; }},
    {"SaveQuestion", [](const DocumentCase&) { return true; },
     [](RefusedSaveTest& test, const DocumentCase& doc) {
         MGlobal::SetModified(doc.kind, true);
         test.messages.queueAnswer(MsgAnswer::Yes);
         // As the console asks on its way out.
         MGlobal::AskSaveModified(-1);
     },
     [](const DocumentCase& doc) { return doc.askSaveFailure; }},
};

TEST_P(RefusedSaveTest, TheMessageSaysWhichRecordsAndTheSaveGoesThroughOnceOneIsRenamed)
{
    const Refusal& refusal = RefusalOf(Doc().kind);
    // Every document saved at its working file, which the refused save keeps.
    for (const DocumentCase& each : kDocumentCases) {
        const QString file = Data((QByteArray("working") + each.extension).constData());
        each.setPath(file);
        ASSERT_TRUE(each.write(file));
    }
    path = Doc().path();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    refusal.hold();
    messages.clear();

    Path().save(*this, Doc());

    const QString failure = QString::fromLatin1(Path().failure(Doc()));
    QStringList warnings;
    for (const auto& message : messages.messages()) {
        if (message.icon == vb::MsgIcon::Exclamation)
            warnings << message.text;
    }
    EXPECT_EQ(warnings, QStringList{failure + QStringLiteral("\n\n") + QString::fromLatin1(refusal.said)});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    file.close();
    EXPECT_EQ(QDir(Data("")).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left";

    refusal.mend();
    messages.clear();
    Path().save(*this, Doc());
    for (const auto& message : messages.messages())
        EXPECT_NE(message.icon, vb::MsgIcon::Exclamation) << message.text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), old);
}

// Each path with each document it saves.
std::vector<std::tuple<SavePath, DocumentCase>> PathsAndDocuments()
{
    std::vector<std::tuple<SavePath, DocumentCase>> cases;
    for (const SavePath& path : kSavePaths) {
        for (const DocumentCase& doc : kDocumentCases) {
            if (path.appliesTo(doc))
                cases.emplace_back(path, doc);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedSaveTest, ::testing::ValuesIn(PathsAndDocuments()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
