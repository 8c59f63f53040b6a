/** @file ViewsFixture.h The messenger's views over the presentation fixture and the chat engine on the sample
 * content. */
#pragma once

#include <functional>
#include <memory>

#include "MessengerFixture.h"
#include "messenger/views/MessengerViews.h"
#include "ui/ViewTemplates.h"
#include "ui/unit/UiFixture.h"

namespace MessengerTest {

using Data::DateTime;

// Gives each test a scene with the view templates registered and, once Open has run, a chat engine
// over the sample content. Open builds the content first, then the state from it, then sets up the
// state manager and the engine with references to both. Messenger dereferences the state that Open
// creates, so a test calls Open before it. Calling Open again replaces content, state and engine,
// so references taken earlier no longer hold.
class ViewsFixture : public UI::TestSupport::UiFixture {
protected:
    ViewsFixture() {
        UI::RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        UI::RegisterMessengerViews(scene.templates(), popupManager->PrefabsManager);
    }

    void Open(const std::function<void(Data::ContentFiles&)>& edit = {}) {
        Data::ContentFiles files = SampleContent();
        if (edit) edit(files);
        // Destroys the old engine before a new one takes the scheduler and before the content and
        // state it was set up with are replaced.
        engine.reset();
        engine = std::make_unique<Managers::MessengerManager>(scheduler);
        content = std::make_unique<Data::DataManager>(std::move(files));
        state = std::make_unique<Data::GameState>(content->Seasons().front(), content->AllTrends(),
                                                  content->AllGirls());
        stateManager.Setup(*state, content->AllQuests(), quests, *content, [] {});
        engine->Setup(content->AllChats(), content->AllChatItems(), content->Season(), *state, *content,
                      stateManager, content->GetAllGirls(true, false), content->GetAllTrends(true, false),
                      content->ChatSettings(), nullptr, [] {}, [] {}, {});
    }
    Data::MessengerState& Messenger() { return *state->MessengerState; }
    template <class T>
    T& Make(const char* path) {
        return scene.templates().Instantiate<T>(path, canvas);
    }
    static DateTime::Duration Seconds(int64_t seconds) {
        return DateTime::Duration(seconds * DateTime::kTicksPerSecond);
    }

    NoQuests quests;
    std::unique_ptr<Data::DataManager> content;
    std::unique_ptr<Data::GameState> state;
    Managers::StateManager stateManager;
    // Declared last so that it is destroyed first, ahead of the state manager, state and content
    // passed to its Setup.
    std::unique_ptr<Managers::MessengerManager> engine;
};

}  // namespace MessengerTest
