// Shared fixture of the presentation tests: manual clock, stepped scheduler, a scene on a 540 x 960 screen,
// texts, sounds on the silent backend, a design-scaled screen canvas and the popup stack.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Scene.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/resources/AppResources.h"
#include "ui/sound/SoundsManager.h"

namespace UI::TestSupport {

// The game's own dictionaries from content/, plus a few keys of the tests' own.
inline Services::MemoryAppResources& FixtureTexts() {
    // Built on first use and shared by reference for the rest of the process, so the files are
    // read once and a change made through the reference would reach later tests.
    static Services::MemoryAppResources resources = [] {
        auto load = [](const char* file, nlohmann::json extra) {
            std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/" + file);
            // A file that cannot be opened leaves nothing to parse, and the parser then throws
            // instead of giving an empty dictionary.
            nlohmann::json dictionary = nlohmann::json::parse(in);
            // The tests' keys replace equal keys of the game's file, so expected texts such as
            // "Shop" do not depend on its content.
            dictionary.update(extra);
            return dictionary.dump();
        };
        Services::MemoryAppResources r;
        r.SetText("Locales/English", load("English.json", {{"title", "Shop"}, {"greeting", "Hi {0}"}}));
        r.SetText("Locales/Russian", load("Russian.json", {{"title", "Магазин"}, {"greeting", "Привет {0}"}}));
        return r;
    }();
    return resources;
}

// Builds the common stage for a test and leaves stepping time to it: nothing advances until Frames
// or RunFor is called.
class UiFixture : public ::testing::Test {
protected:
    // The order matters: sounds get their clips before the popup manager receives them, and the
    // canvas exists before the popup node is placed under it.
    UiFixture() {
        sounds = &scene.CreateNode("Sounds").AddComponent<Services::SoundsManager>();
        std::vector<Services::InitialSoundData> clips;
        for (const char* name : {"show_popup", "button_press", "tutorial_girl"}) {
            // Each clip is 0.2 seconds of silence carrying the effect's name, which is what Played
            // compares.
            clips.push_back({name, Engine::MakeSilentClip(name, 0.2f)});
        }
        sounds->Init(std::move(clips));
        canvas = &CreateScreenCanvas(scene, "Canvas");
        popupManager = &scene.CreateNode("Popups", canvas).AddComponent<PopupManager>();
        // Anchors at opposite corners with no size difference make the popup area fill the canvas
        // at any size.
        Engine::RectTransform& area = popupManager->rectTransform();
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 1};
        area.sizeDelta = {0, 0};
        popupManager->SetLocalizationManager(&texts);
        popupManager->SetSoundsManager(sounds);
    }

    void Frames(int n = 1) { scheduler.RunFrames(n); }
    void RunFor(double seconds) { scheduler.RunFor(seconds); }

    // Names of the effects played so far and still kept or playing.
    std::vector<std::string> PlayedEffects() const {
        std::vector<std::string> names;
        for (Engine::AudioSource* source : sounds->KeptEffects()) names.push_back(source->clip->name);
        for (Engine::AudioSource* source : sounds->TemporaryEffects()) names.push_back(source->clip->name);
        return names;
    }
    // An effect that has ended and was not kept is no longer found, so ask soon after the action.
    bool Played(const std::string& name) const {
        const auto names = PlayedEffects();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Declaration order is construction order: the scene takes the scheduler, so it comes after it
    // and is destroyed before it.
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Services::LocalizationManager texts{FixtureTexts(), nullptr};
    // These three point into nodes and components of the scene, which owns them; do not delete
    // them.
    Services::SoundsManager* sounds = nullptr;
    Engine::Node* canvas = nullptr;
    PopupManager* popupManager = nullptr;
};

}  // namespace UI::TestSupport
