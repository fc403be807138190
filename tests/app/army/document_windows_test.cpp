#include "ArmyWindowFixture.h"

#include "../shell/ShellTestSupport.h"
#include "army/FArmyComposer.h"
#include "army/FArmyList.h"

#include <functional>
#include <memory>

using namespace ArmyWindowFixture;

namespace {

// What the two windows over a unit document share, once for each.
struct DocumentWindowCase {
    const char* name;
    std::function<std::unique_ptr<CUnitDocumentForm>()> open;
    std::shared_ptr<CUnitDocument> (*document)();
    void (*setPath)(const QString&);
    const char* extension;
};

void PrintTo(const DocumentWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

class DocumentWindowTest : public ArmyWindowTest, public ::testing::WithParamInterface<DocumentWindowCase> {
protected:
    ~DocumentWindowTest() override { window.reset(); }

    void Open()
    {
        window = GetParam().open();
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(window.get()));
    }
    VkColorButton* Button(const char* name, int index = -1) const
    {
        return window->ControlAs<VkColorButton>(QString::fromLatin1(name), index);
    }
    CListBox* Units() const { return window->ControlAs<CListBox>(QStringLiteral("lstUnits")); }

    std::unique_ptr<CUnitDocumentForm> window;
};

TEST_P(DocumentWindowTest, SaveChangesFollowsThePathOnEveryActivation)
{
    FillRealisticArmyList();
    const auto document = GetParam().document();
    document->SetName(QStringLiteral("Alpha"));
    const QString path = Data(QStringLiteral("alpha") + QString::fromLatin1(GetParam().extension));
    ASSERT_TRUE(document->WriteInfo(path));
    GetParam().setPath(path);
    Open();
    VkColorButton* save = Button("cmdMenu", CUnitDocumentForm::SaveCommand);
    EXPECT_TRUE(save->Enabled());

    QString report;
    const auto watch = ShellTestSupport::WhenModalShows([&](QWidget* shown) {
        report = QString::fromLatin1(shown->metaObject()->className()) + QLatin1Char(' ') + shown->windowTitle();
        GetParam().setPath(QString());
        shown->close();
    });
    Click(Button("cmdMenu", CUnitDocumentForm::ViewCommand));
    EXPECT_EQ(report, QStringLiteral("FArmyRoster Alpha"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_FALSE(save->Enabled()) << "re-evaluated on the activation after the report";
}

TEST_P(DocumentWindowTest, ViewShowsTheSelectedArmyListEntryInTheUnitViewer)
{
    FillRealisticArmyList();
    Open();
    Click(Button("cmdShowSelUnit"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "disabled without a row";

    ClickRow(Units(), Rows(Units()).indexOf(QStringLiteral("Captain Reyes")));
    EXPECT_EQ(ModalClassShownBy(Button("cmdShowSelUnit")), QStringLiteral("FUnitViewer"));
    EXPECT_TRUE(ReportFile().contains("Captain Reyes"));
}

INSTANTIATE_TEST_SUITE_P(
    Both, DocumentWindowTest,
    ::testing::Values(
        DocumentWindowCase{"ArmyList", [] { return std::unique_ptr<CUnitDocumentForm>(new FArmyList); },
                           [] { return std::shared_ptr<CUnitDocument>(MGlobal::GetArmyList()); },
                           &MGlobal::SetArmyListFile, ".i2l"},
        DocumentWindowCase{"ArmyComposer", [] { return std::unique_ptr<CUnitDocumentForm>(new FArmyComposer); },
                           [] { return std::shared_ptr<CUnitDocument>(MGlobal::GetArmyRoster()); },
                           &MGlobal::SetArmyRosterFile, ".i2r"}),
    [](const ::testing::TestParamInfo<DocumentWindowCase>& info) { return std::string(info.param.name); });

} // namespace
