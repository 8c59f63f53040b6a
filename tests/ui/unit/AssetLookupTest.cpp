// Asset look-up by kind and path through the bundle service and the resource loader.
#include "ui/bundles/ResourcesManager.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BundleFixture.h"
#include "model/content/BaseTrend.h"
#include "model/json/Json.h"

namespace Services {
namespace {

using TestSupport::TinyPng;

// Checks how a typed request for an asset is matched to a bundle entry, decoded, cached and
// reported when it fails. The fixture packs two small bundles in memory and hands them straight to
// the manager, so no download or manifest is involved. Tests then ask the manager directly, or go
// through ResourcesManager, which reaches the same manager by its shared pointer and adds default
// names and its own warnings. Decoded textures are registered with the fixture's scene, which is
// how the unload tests can see whether they are still there.
class AssetLookupTest : public ::testing::Test, public TestSupport::BundleFixture {
protected:
    // BundleFixture is a base class, so its scheduler, HTTP fake and cache exist before NewManager
    // uses them, and the manager is destroyed before they are.
    AssetLookupTest() : manager(NewManager()) {
        BundleWriter base("base");
        // Entries are stored with the "Assets/Bundles/" prefix here and requested without it, as
        // "UI/coin". The sound below has no prefix and is found by its plain path as well.
        base.Add("Assets/Bundles/UI/coin", AssetType::Picture, TinyPng(8, 8));
        base.Add("Assets/Bundles/Views/card.prefab", AssetType::ViewTemplate,
                 R"({"factory": "GirlCardView", "params": {"size": 2}})");
        base.Add("Assets/Bundles/Girls/rachel_skeleton", AssetType::Skeleton,
                 R"({"width": 360, "height": 480, "animations": {"idle_1": {"duration": 2.0}}})");
        base.Add("Sounds/click.wav", AssetType::AudioClip, TestSupport::SilentWav(0.5));
        // The path looks like a view template but the entry is a picture, so a lookup that ignored
        // the stored type would wrongly find it.
        base.Add("Assets/Bundles/UI/not_a_template.prefab", AssetType::Picture, TinyPng());
        manager->CacheBundle(std::make_shared<AssetBundle>(BundleFile::Parse(base.Build()), Decoder()));

        BundleWriter trends("trends");
        trends.Add("Atlases/icons.png", AssetType::Picture, TinyPng(64, 32));
        // The atlas names its texture by the path of another entry in the same bundle. Its two
        // 32-pixel sprites lie side by side and fill the 64x32 picture.
        trends.Add("icons", AssetType::SpriteAtlas, R"({"texture": "Atlases/icons.png", "sprites": [
            {"name": "fashion", "x": 0, "y": 0, "width": 32, "height": 32},
            {"name": "yoga", "x": 32, "y": 0, "width": 32, "height": 32}]})");
        manager->CacheBundle(std::make_shared<AssetBundle>(BundleFile::Parse(trends.Build()), Decoder()));
        // Each test gets a new fixture and manager, so the shared pointer has to be set again here
        // before ResourcesManager is used.
        BundlesManager::SharedInstance = manager.get();
    }

    // A new decoder per bundle is enough, since the textures and sounds go to the scene's
    // registries, which all the decoders share.
    AssetDecoder Decoder() { return AssetDecoder(scene.textures(), scene.audio()); }

    std::unique_ptr<BundlesManager> manager;
};

TEST_F(AssetLookupTest, EachKindIsFoundUnderItsKey) {
    const Engine::Sprite* coin = manager->GetAsset<Engine::Sprite>("base", "UI/coin");
    ASSERT_NE(coin, nullptr);
    // The width comes from the picture's header, written by TinyPng(8, 8), and the sprite's name
    // from the last part of its path.
    EXPECT_EQ(coin->rect.width, 8);
    EXPECT_EQ(coin->name, "coin");
    EXPECT_EQ(manager->GetAsset<Engine::Sprite>("base", "UI/coin"), coin);  // decoded once

    auto view = manager->GetAsset<ViewTemplateAsset>("base", "Views/card");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->factory, "GirlCardView");
    EXPECT_EQ(view->params["size"], 2);
    // Leaving out ".prefab" is allowed, and both spellings give the same decoded object.
    EXPECT_EQ(manager->GetAsset<ViewTemplateAsset>("base", "Views/card.prefab"), view);

    auto skeleton = manager->GetAsset<Engine::SkeletonData>("base", "Girls/rachel_skeleton");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_NE(skeleton->FindAnimation("idle_1"), nullptr);

    auto clip = manager->GetAsset<Engine::AudioClip>("base", "Sounds/click.wav");
    ASSERT_NE(clip, nullptr);
    // Half a second at 8000 samples per second is 4000 samples, or 8000 bytes; at 16000 bytes per
    // second the decoder should get back 0.5.
    EXPECT_NEAR(clip->length, 0.5f, 1e-3);

    auto atlas = manager->GetAsset<SpriteAtlas>("trends", "icons");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetSprite("yoga")->rect.x, 32);
}

TEST_F(AssetLookupTest, AssetsNestedTooDeepAreRefusedWithTheirPointer) {
    // The brackets are balanced, so the text is well-formed JSON and depth is the reason for
    // refusing it.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    BundleWriter hostile("hostile");
    hostile.Add("Assets/Bundles/Views/deep.prefab", AssetType::ViewTemplate,
                R"({"factory": "Card", "params": )" + deep + "}");
    hostile.Add("Atlases/deep", AssetType::SpriteAtlas, R"({"texture": "x", "sprites": )" + deep + "}");
    hostile.Add("Assets/Bundles/Girls/deep", AssetType::Skeleton,
                R"({"width": 1, "height": 1, "animations": )" + deep + "}");
    // Parsing and caching the bundle succeed, because the JSON inside an asset is read when the
    // asset is requested. The refusal therefore shows up as a null result and a log line, not as
    // an exception here.
    manager->CacheBundle(std::make_shared<AssetBundle>(BundleFile::Parse(hostile.Build()), Decoder()));

    Engine::LogCapture log;
    EXPECT_EQ(manager->GetAsset<ViewTemplateAsset>("hostile", "Views/deep"), nullptr);
    EXPECT_EQ(manager->GetAsset<SpriteAtlas>("hostile", "Atlases/deep"), nullptr);
    EXPECT_EQ(manager->GetAsset<Engine::SkeletonData>("hostile", "Girls/deep"), nullptr);
    const auto lines = log.Lines();
    // The start and the end of each message are matched apart, as the pointer between them runs on
    // for many levels. The skeleton's message has a space after the colon, so its expected text
    // differs from the other two.
    for (const char* pointer : {"Assets/Bundles/Views/deep.prefab:/params/0/0/", "Atlases/deep:/sprites/0/0/",
                                "Assets/Bundles/Girls/deep: /animations/0/0/"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.text.find(pointer) != std::string::npos &&
                   line.text.ends_with(": nested deeper than 256 levels");
        })) << pointer;
    }
}

TEST_F(AssetLookupTest, MissingBundleAndMissingAssetAreEachLoggedOnce) {
    Engine::LogCapture log;
    // Five failing lookups follow but two lines are expected: a missing bundle is reported for its
    // first request, and a known bundle for its first missing asset, whatever paths are asked for
    // later.
    EXPECT_EQ(manager->GetAsset<Engine::Sprite>("nowhere", "UI/coin"), nullptr);
    EXPECT_EQ(manager->GetAsset<Engine::Sprite>("nowhere", "UI/other"), nullptr);
    EXPECT_EQ(manager->GetAsset<Engine::Sprite>("base", "UI/none"), nullptr);
    EXPECT_EQ(manager->GetAsset<Engine::Sprite>("base", "UI/none2"), nullptr);
    // A view template asked for where only a picture is stored counts as missing.
    EXPECT_EQ(manager->GetAsset<ViewTemplateAsset>("base", "UI/not_a_template"), nullptr);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // The texts are compared whole, so the spelling in the log message has to be matched letter
    // for letter.
    EXPECT_EQ(lines, (std::vector<std::string>{"Missing bundle when resourse requested: nowhere url UI/coin",
                                               "No resource in bundle: base, url: UI/none"}));
}

TEST_F(AssetLookupTest, ResourcesManagerUsesTheDefaultBundleAndAtlases) {
    // Without a bundle name the loader looks in "base", and it returns the very object the manager
    // holds.
    EXPECT_EQ(ResourcesManager::Load<Engine::Sprite>("UI/coin"),
              manager->GetAsset<Engine::Sprite>("base", "UI/coin"));
    // With an atlas given, folders and extension are dropped from the path:
    // "Trends/Icons/fashion.png" becomes the sprite name "fashion" in "icons".
    const Engine::Sprite* fashion =
        ResourcesManager::Load<Engine::Sprite>("Trends/Icons/fashion.png", "trends", "icons");
    ASSERT_NE(fashion, nullptr);
    EXPECT_EQ(fashion->name, "fashion");
    EXPECT_EQ(ResourcesManager::Load<Engine::Sprite>("Trends/Icons/fashion.png", "trends", ""), nullptr);
}

TEST_F(AssetLookupTest, ATrendWithoutABundleNameLoadsFromBase) {
    struct Case {
        const char* json;
        bool found;
    };
    // A key left out and a key set to null both mean "no bundle named", so the lookup goes to
    // "base", where "UI/coin" is stored. In the last case the picture is found through the atlas,
    // as "trends" has no entry at that path.
    for (const Case& c : {Case{R"({"id": 1, "Icon": "UI/coin"})", true},
                          Case{R"({"id": 1, "Icon": "UI/coin", "Bundle": null, "Atlas": null})", true},
                          Case{R"({"id": 1, "Icon": "UI/coin", "Bundle": ""})", false},
                          Case{R"({"id": 1, "Icon": "Trends/fashion.png", "Bundle": "trends", "Atlas": "icons"})",
                               true}}) {
        SCOPED_TRACE(c.json);
        const auto read = Data::Json::ReadText<Data::BaseTrend>(c.json, "trends.json");
        ASSERT_TRUE(read) << read.ErrorText();
        const Data::BaseTrend& trend = *read.value;
        EXPECT_EQ(ResourcesManager::Load<Engine::Sprite>(trend.Icon, trend.Bundle, trend.Atlas) != nullptr,
                  c.found);
    }
    // Absent stays absent in a copy and in the written record.
    const auto read = Data::Json::ReadText<Data::BaseTrend>(R"({"id": 1})", "trends.json");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.value->Copy().Bundle.has_value());
    // An absent name is written as null, not replaced by the default bundle's name.
    EXPECT_NE(Data::Json::WriteText(*read.value).find(R"("Bundle":null)"), std::string::npos);
}

TEST_F(AssetLookupTest, ResourcesManagerWarnsOnlyWhenNothingIsThere) {
    Engine::LogCapture log;
    EXPECT_EQ(ResourcesManager::Load<Engine::Sprite>("UI/coin", ""), nullptr);  // an empty name is kept
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Bundle's resource not found by path: UI/coin"));
    // The log is cleared so that the next check can't see the warning just tested.
    log.Clear();
    // A skeleton stored at the path a picture is asked for: none, without the warning.
    EXPECT_EQ(ResourcesManager::Load<Engine::Sprite>("Girls/rachel_skeleton"), nullptr);
    EXPECT_FALSE(log.Contains("Bundle's resource not found"));
    // An atlas that isn't in the bundle counts as nothing found, so here the warning does appear.
    EXPECT_EQ(ResourcesManager::Load<Engine::Sprite>("Trends/yoga.png", "trends", "no_atlas"), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Bundle's resource not found by path: Trends/yoga.png"));
}

TEST_F(AssetLookupTest, NonAssetTypesAreAnArgumentError) {
    struct NotAnAsset {};
    try {
        // The call compiles for any type, so the mistake is reported at run time. FAIL returns
        // from the test and doesn't throw, so the handler below isn't reached by it.
        ResourcesManager::Load<NotAnAsset>("x");
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        // The message is searched for the bare name because a local type's full name may carry its
        // scope as well.
        EXPECT_NE(std::string(e.what()).find("NotAnAsset"), std::string::npos) << e.what();
    }
}

TEST_F(AssetLookupTest, UnloadKeepsOrDropsDecodedAssets) {
    auto bundle =
        std::make_shared<AssetBundle>(BundleFile::Parse(TestSupport::SimpleBundle("extra")), Decoder());
    // This bundle is not given to the manager, so the request uses the full stored path and the
    // test alone decides when to unload.
    const Engine::Sprite* sprite = AssetAs<Engine::Sprite>(bundle->LoadAsset("Assets/Bundles/extra.png"));
    ASSERT_NE(sprite, nullptr);
    bundle->Unload(false);
    // Unload(false) leaves decoded assets in place: the same sprite comes back and its texture is
    // still registered.
    EXPECT_EQ(AssetAs<Engine::Sprite>(bundle->LoadAsset("Assets/Bundles/extra.png")), sprite);
    EXPECT_NE(scene.textures().Find(sprite->texture), nullptr);
    bundle->Unload(true);
    // Unload(true) removes the texture, while the sprite record is still read here. Code holding a
    // sprite pointer relies on that record staying put.
    EXPECT_EQ(scene.textures().Find(sprite->texture), nullptr);
}

TEST_F(AssetLookupTest, ABundleReloadedTenTimesKeepsItsSpriteCount) {
    BundleWriter event("event_spring");
    event.Add("Atlases/event.png", AssetType::Picture, TinyPng(64, 32));
    event.Add("event_icons", AssetType::SpriteAtlas, R"({"texture": "Atlases/event.png", "sprites": [
        {"name": "badge", "x": 0, "y": 0, "width": 32, "height": 32},
        {"name": "ribbon", "x": 32, "y": 0, "width": 32, "height": 32}]})");
    // The bytes are built once, so all the reloads decode identical content.
    const std::string bytes = event.Build();
    auto load = [&] {
        auto bundle = std::make_shared<AssetBundle>(BundleFile::Parse(bytes), Decoder());
        auto atlas = AssetAs<SpriteAtlas>(bundle->LoadAsset("event_icons"));
        EXPECT_NE(atlas, nullptr);
        // The bundle is returned with the sprite so that the caller can keep it alive and unload
        // it.
        return std::make_pair(bundle, atlas ? atlas->GetSprite("badge") : nullptr);
    };
    auto [first, kept] = load();
    ASSERT_NE(kept, nullptr);
    first->Unload(true);
    EXPECT_EQ(scene.textures().Find(kept->texture), nullptr) << "a stale handle's texture is gone: it draws nothing";
    // The count is taken after one load and unload, so it already includes the slots that later
    // loads should take again. Without reuse, ten reloads of an atlas with two sprites would raise
    // it by at least 20.
    const size_t count = scene.textures().SpriteCount();
    for (int i = 0; i < 10; ++i) {
        auto [bundle, badge] = load();
        EXPECT_EQ(badge, kept) << "the reloaded sprite takes its old slot";
        EXPECT_NE(scene.textures().Find(badge->texture), nullptr);
        bundle->Unload(true);
    }
    EXPECT_EQ(scene.textures().SpriteCount(), count);
}

}  // namespace
}  // namespace Services
