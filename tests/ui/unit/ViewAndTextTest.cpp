// View templates built from bundle assets, and the self-refreshing localised label.
#include "ui/bundles/ViewFactories.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizedText.h"
#include "ui/resources/AppResources.h"

#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"

namespace Services {
namespace {

// Covers two ways content reaches the scene. A template asset names a factory and carries its
// parameters, and the registry runs that factory on a new node under the given parent. A localised
// text component writes the entry for its key into the text component on the same node and
// subscribes to language changes.
class ViewAndTextTest : public ::testing::Test, public TestSupport::BundleFixture {};

TEST_F(ViewAndTextTest, TemplateAssetBuildsItsViewWithItsParameters) {
    ViewFactories factories;
    // Parameters are read with a checked lookup, so an asset lacking "child" throws instead of
    // making a nameless node.
    factories.Register("Badge", [](Engine::Node& root, const nlohmann::json& params) {
        root.scene().CreateNode(params.at("child").get<std::string>(), &root);
    });
    ViewTemplateAsset asset{"Assets/Bundles/Views/badge.prefab", "Badge", {{"child", "Icon"}}};
    Engine::Node& parent = scene.CreateNode("Canvas");
    Engine::Node& view = factories.Instantiate(asset, scene, &parent);
    EXPECT_EQ(view.parent(), &parent);
    EXPECT_NE(view.FindChild("Icon"), nullptr);
    // A factory name nobody registered is an exception, not a null view.
    asset.factory = "Missing";
    EXPECT_THROW(factories.Instantiate(asset, scene, &parent), std::out_of_range);
}

TEST_F(ViewAndTextTest, LocalizedTextFollowsTheLanguage) {
    MemoryAppResources resources;
    resources.SetText("Locales/English", R"({"title": "Shop"})");
    resources.SetText("Locales/Russian", R"({"title": "Магазин"})");
    LocalizationManager texts(resources, nullptr);
    Engine::Node& node = scene.CreateNode("Title");
    auto& label = node.AddComponent<Engine::Text>();
    // The key is set after the component is added, so the text is expected only once a frame has
    // run.
    node.AddComponent<LocalizedText>().localeId = "title";
    scheduler.RunFrames(1);
    EXPECT_EQ(label.text, "Shop");
    texts.ChangeCurrentLanguage(LocalizationManager::Language::Russian);
    // No frame runs in between: the event updates the label directly.
    EXPECT_EQ(label.text, "Магазин");
    const auto subscribers = texts.OnLangChange.Count();
    node.Destroy();
    // The count is compared after a frame has passed since Destroy; one subscriber fewer shows
    // that the component removed itself.
    scheduler.RunFrames(1);
    EXPECT_EQ(texts.OnLangChange.Count(), subscribers - 1);
}

}  // namespace
}  // namespace Services
