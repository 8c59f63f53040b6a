/** @file Rewards.h The root controller's grants: content rewards, safe openings and the rewards drawn from
 * them. */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/NetworkAPI.h"
#include "model/BigInt.h"
#include "model/content/Chest.h"
#include "model/content/Reward.h"

namespace Data {
struct Event;
struct StoreSettings;
}  // namespace Data
namespace Engine {
class Node;
class Scheduler;
struct Sprite;
}  // namespace Engine
namespace UI {
class IPopupPresentable;
class RewardsPresenter;
}  // namespace UI

namespace Game {

struct GameContext;

/** One safe opening, carried into the backend record of every reward it gives. */
using GachaMeta = Network::GachaMeta;

/**
 * What the grants use beyond the shared context. The controller fills every operation it has; an absent
 * operation is skipped (no flight, no advert, no shop) with a log line where the player would miss it.
 */
struct RewardsServices {
    UI::IPopupPresentable* popups = nullptr;
    /** The flying rewards of the main screen, or none. */
    std::function<UI::RewardsPresenter*()> presenter;
    /** Shows the free safe's rewarded advert at `placement`; the callback runs once with whether it was watched. */
    std::function<void(const std::string& placement, std::function<void(bool watched)>)> showSafeAdvert;
    std::function<void()> displayBuyHardsPopup;
    std::function<void()> saveState;    // an ordinary save
    std::function<void()> updateTrends;  // the refresh of the main screen
    /** The safe popup's backdrop during `event` (its gacha background from its own bundle), or none. */
    std::function<const Engine::Sprite*(const Data::Event& event)> gachaBackground;
};

/**
 * The grants of the root controller (a focused collaborator of GameManager, which forwards to it). It reads
 * the services of the shared context when it runs; advert answers and delayed calls that come after it is gone
 * do nothing. Main thread only.
 */
class Rewards {
public:
    static constexpr int kTopBarOverChat = 100;
    static constexpr int kTopBarOrder = 10;
    static constexpr double kTopBarRaisedSeconds = 2;

    Rewards(GameContext& context, Engine::Scheduler& scheduler, RewardsServices services);
    ~Rewards();
    Rewards(const Rewards&) = delete;
    Rewards& operator=(const Rewards&) = delete;

    /** Grants the reward with an amount drawn from its range; `completion` runs once: at the popup's claim, at
     * once without a popup, or when a chest reward's safe has been opened. */
    void ProcessReward(const Data::Reward& reward, std::function<void()> completion, bool showPopup);
    /** Pays for the safe (soft currency for the season's silver safe, else hard currency; an advert for a free
     * advert safe) and opens it. `completion` (may be absent) runs once the opening is finished, never when it
     * stops for want of currency or advert. An empty `key` gets a new GUID. */
    void ProcessChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                      bool isFreeChest, Engine::Node* showRewardsFrom, bool showSingleRewardWindow,
                      const std::string& key, bool isFromChat);
    /** Applies one drawn reward `count` times over, logs it and lets it fly from `showRewardsFrom` (none: no
     * sound, no flight); returns the copy with the card actually granted. */
    Data::ChestReward ProcessChestReward(const Data::ChestReward& reward, uint64_t count, const GachaMeta& meta,
                                         Engine::Node* showRewardsFrom);

private:
    bool Ready(const char* action) const;
    bool InEvent() const;
    int EventIndex() const;
    const Data::Event* RunningEvent() const;
    const Data::StoreSettings& StoreSettingsInForce() const;
    void Save();
    void Refresh();
    void PlaySound(const char* name);
    void OpenChest(const Data::Chest& chest, const GachaMeta& meta, std::function<void()> completion,
                   Engine::Node* showRewardsFrom, bool showSingleRewardWindow);
    void FlyDollars(Engine::Node& from);

    GameContext& _context;
    Engine::Scheduler& _scheduler;
    RewardsServices _services;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game
