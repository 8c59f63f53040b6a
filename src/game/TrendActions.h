/** @file TrendActions.h The root controller's answers to a trend block: followers for money or an advert, the
 * advert speed-up, starting, automating, the buy-girl button, collecting and a reached follower milestone. */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/AdsManager.h"
#include "game/SeasonStart.h"
#include "game/views/TrendView.h"
#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "model/content/Reward.h"

namespace Data {
struct Chest;
struct Event;
struct TrendSeasonFollowersLevelup;
}  // namespace Data
namespace Managers {
class IQuestsManager;
}

namespace Game {

struct GameContext;
class TrendAdapter;

/** What the actions use beyond the shared context; the controller binds them. */
struct TrendActionsServices {
    /** Shows a rewarded advert; the callback runs once with whether it was watched (never when dropped). */
    std::function<void(AdsType type, std::function<void(bool watched)>)> showRewardedAd;
    /** The quest engine of the mode (the season's or the event's); none: no counter advances. */
    std::function<Managers::IQuestsManager*(TrendMode mode)> quests;
    /** Opens the girl info over the automate popup for an upgrade of `girlId`; none: the actions' own. */
    std::function<void(int girlId)> openGirlInfo;
};

/**
 * One set of actions per mode, bound to each block by the trend-block builder. Callbacks find their adapter
 * by trend id in the controller's current list when they run, so a popup or advert answer that outlives a
 * rebuild acts on the rebuilt adapter (or on nothing). Main thread only.
 */
class TrendActions {
public:
    TrendActions(GameContext& context, std::function<void()> updateTrends);
    ~TrendActions();
    TrendActions(const TrendActions&) = delete;
    TrendActions& operator=(const TrendActions&) = delete;

    void SetServices(TrendActionsServices services) { _services = std::move(services); }

    /** Binds `view`'s callbacks and `adapter`'s milestone reaction; runs the block's full Setup. */
    void Bind(TrendAdapter& adapter, UI::TrendView& view, TrendMode mode, const Data::Event* event);

    // The actions, by trend id (nothing happens for a trend without an adapter).
    void AdvertFollowers(int trendId);
    void Speedup(int trendId, TrendMode mode, const Data::Event* event);
    void OpenStartPopup(int trendId, TrendMode mode, const Data::Event* event);
    void ConfirmStart(int trendId, TrendMode mode, const Data::Event* event);
    void BuyFollowers(int trendId, TrendMode mode);
    void Collect(int trendId, TrendMode mode, const UI::TrendView::DollarList& dollars);
    void OpenAutomatePopup(int trendId, TrendMode mode, const Data::Event* event);
    void ConfirmAutomate(int trendId, TrendMode mode, const Data::Event* event);
    void BuyGirl(int trendId, TrendMode mode, const Data::Event* event);
    void MilestoneReached(int trendId, TrendMode mode, const Data::Event* event,
                          const Data::TrendSeasonFollowersLevelup& milestone);

    /** Closes the top popup: the close callback of every popup opened here. */
    void DismissTrendPopup();
    /** The chest is the running season's (or, in an event, the event's) milestone chest. */
    bool IsDefaultFollowersLevelChest(const Data::Chest& chest, TrendMode mode, const Data::Event* event) const;
    void ProcessFollowersLevelupReward(const Data::Reward& reward);

    /** The adapter of `trendId` in the controller's list, or none. */
    TrendAdapter* Find(int trendId) const;

private:
    void PresentStart(int trendId, TrendMode mode, const Data::Event* event);
    /** The girl info over the automate popup: its upgrade levels her up, its close closes it. */
    void OpenGirlInfo(int girlId);
    void FlyDollar(Engine::SkeletonGraphic& dollar);
    void PlayFX(const char* name, bool cache) const;
    void CountQuest(TrendMode mode, Data::QuestType type);
    const Data::Event* EventOf(TrendMode mode, const Data::Event* event) const;
    int StageOf(const Data::Event& event) const;

    GameContext& _context;
    std::function<void()> _updateTrends;
    TrendActionsServices _services;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game
