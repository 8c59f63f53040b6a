/** @file SeasonHeaderView.h The block above the trend list: the season's (or event's) name and pictures, the
 * income per second and the income boost. */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Math.h"
#include "platform/scene/Templates.h"
#include "ui/kit/View.h"

namespace Data {
class DataManager;
}
namespace Managers {
class StateManager;
}

namespace Services {
class ViewFactories;
}

namespace UI {

/**
 * The season header. Setup binds it to the state service and fills the name (re-translated at every language
 * change by its label), icon and cover of the running season, or of the event's season settings in event
 * mode; UpdateState redraws the boost and the income. While a boost runs it also redraws on every fixed step.
 * The state service must outlive the view.
 */
class SeasonHeaderView final : public View {
public:
    static constexpr std::string_view kIncomeCounter = "Income";
    static constexpr std::string_view kSeasonIcon = "Icon";
    static constexpr std::string_view kCover = "Cover";
    static constexpr std::string_view kSeasonNameTitle = "Name";
    static constexpr std::string_view kBoostButton = "Boost";
    static constexpr std::string_view kBoostBg = "Boost/Bg";
    static constexpr std::string_view kBoostValueTitle = "Boost/Value";
    static constexpr std::string_view kBoostTimeout = "Boost/Timeout";
    static constexpr std::string_view kNoBoostTitle = "Boost/NoBoost";
    static constexpr const char* kTemplate = "Screens/SeasonHeader";

    Engine::Color BoostActiveBgColor = Engine::Color::FromRgba32(0x3FB77AFF);
    Engine::Color BoostInActiveBgColor = Engine::Color::FromRgba32(0x9A8FB0FF);

    void Setup(Managers::StateManager& stateManager, const Data::DataManager& dataManager,
               std::function<void()> BoostAction);
    void UpdateState();
    static std::string StringFormat(int number, std::string_view suffix);
    /** The boost's time left as the header writes it. */
    static std::string BoostTimeText(int64_t seconds);
    bool isBound() const { return _stateManager != nullptr; }

    static void Register(Engine::TemplateRegistry& templates);
    /// The view factory the bundles' event covers name: this header, its cover the template's "picture"
    /// from its "bundle".
    static constexpr const char* kCoverFactory = "EventCover";
    static void RegisterCoverFactory(Services::ViewFactories& factories);

protected:
    void FixedUpdate() override;

private:
    Managers::StateManager* _stateManager = nullptr;
};

}  // namespace UI
