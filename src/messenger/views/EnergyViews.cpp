/** @file EnergyViews.cpp The energy screens. */
#include "messenger/views/EnergyViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "messenger/MessengerManager.h"
#include "messenger/views/TimeTexts.h"
#include "model/content/Quest.h"
#include "model/content/Season.h"
#include "model/service/StateManager.h"
#include "model/state/SeasonState.h"
#include "model/store/DataManager.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"

namespace UI {

namespace {

// Draws the energy state held by the messenger manager and hands every tap to a callback the
// caller supplied. Setup stores the managers and wires the buttons; after that the gauge redraws
// on an event, while the countdowns are recomputed in FixedUpdate or Update from saved dates, so
// no view keeps a running timer of its own. Nothing here changes energy or buys an offer. The
// popups first cast their data record to the expected type and stop after the base setup if it is
// another type.
void Bind(SceneButton& button, const std::function<void()>& callback) {
    button.SetOnClick([callback] {
        // Calling an empty std::function throws, so a caller that passes no action gets a button
        // that does nothing.
        if (callback) callback();
    });
}

// The countdowns come through here on every step although their text changes far less often, so an
// unchanged label is left alone.
void SetTextIfChanged(Label& label, const std::string& text) {
    if (label.text() != text) label.SetText(text);
}

// Seconds until `from` + `seconds`, clamped so that a date never set or a huge recovery time cannot
// overflow the conversion.
Data::DateTime::Duration Until(const Data::DateTime& from, double seconds) {
    // Time left is the start date plus the wait, minus now: a start 100 s ago with a wait of 300 s
    // leaves 200 s.
    const double left = Data::TotalSeconds(from - Data::DateTime::Now()) + seconds;
    // std::clamp would let NaN through, so any value that is not finite becomes 0 first. A moment
    // already past also gives 0, never a negative time.
    const double clamped = std::clamp(std::isfinite(left) ? left : 0.0, 0.0, 1e9);
    return Data::DateTime::Duration(static_cast<int64_t>(clamped * Data::DateTime::kTicksPerSecond));
}

}  // namespace

// ---------------------------------------------------------------- EnergyButton

int FilledEnergySections(int energy, int maxEnergy, int sections) {
    // Tested before the maximum, so a gauge without sections reports 0 and the clamp below never
    // gets an upper bound under its lower one.
    if (sections <= 0) return 0;
    if (maxEnergy <= 0) return sections;
    // The division is done in float, as integers would drop the fraction too early: 37 of 100 over
    // 10 sections is 3.7, truncated to 3 full sections.
    const float share = static_cast<float>(energy) / static_cast<float>(maxEnergy) * static_cast<float>(sections);
    return std::clamp(static_cast<int>(std::trunc(share)), 0, sections);
}

// The order of the child nodes is the order in which the gauge fills. Hidden sections are returned
// too, which UpdateEnergy needs in order to show them again.
std::vector<Engine::Image*> EnergyButton::progressSection() const {
    std::vector<Engine::Image*> sections;
    for (const auto& child : GetNode(kSections).children()) {
        if (auto* image = child->GetComponent<Engine::Image>()) sections.push_back(image);
    }
    return sections;
}

Label& EnergyButton::EnergyTitle() const { return Get<Label>(kEnergyTitle); }

void EnergyButton::Setup(Managers::MessengerManager& messengerManager, std::function<void()> onClick) {
    Unbind();
    // Must be set before UpdateEnergy, which reads the maximum through it; without a manager the
    // maximum counts as 0 and the gauge would be drawn full.
    _messengerManager = &messengerManager;
    const Data::MessengerState* messenger = messengerManager.messengerState();
    UpdateEnergy(messenger != nullptr ? messenger->Energy : 0);
    RedrawOn(messengerManager.OnEnergyUpdated);
    if (auto* button = node().GetComponent<SceneButton>()) Bind(*button, onClick);
}

// Reads the energy afresh from the state instead of relying on a value from the event. A missing
// messenger state is drawn as 0 energy.
void EnergyButton::Redraw() {
    if (_messengerManager == nullptr) return;
    const Data::MessengerState* messenger = _messengerManager->messengerState();
    UpdateEnergy(messenger != nullptr ? messenger->Energy : 0);
}

void EnergyButton::UpdateEnergy(int energy) {
    EnergyTitle().SetText(std::to_string(energy));
    const std::vector<Engine::Image*> sections = progressSection();
    const int count = static_cast<int>(sections.size());
    const int maxEnergy = _messengerManager != nullptr ? _messengerManager->ChatSettings().MaxEnergy : 0;
    const int filled = FilledEnergySections(energy, maxEnergy, count);
    // The old blink has to stop before the colours are reset below, or it would go on fading a
    // section that may now be full.
    _animation.Kill();
    _blinking = -1;
    for (int i = 0; i < count; ++i) {
        Engine::Image& section = *sections[static_cast<std::size_t>(i)];
        // One section more than the full ones is shown, because the section at index `filled` is
        // the one that blinks. With 3 full, indexes 0 to 3 are active.
        section.node().SetActive(i <= filled && i < count);
        // Restores the opacity of a section that the previous blink left half faded.
        section.color = Engine::Color::White();
    }
    // A full gauge has no section at index `filled`, so nothing blinks and `_blinking` stays -1.
    // At 0 energy the first section blinks.
    if (filled < count) {
        Engine::Image& blinking = *sections[static_cast<std::size_t>(filled)];
        _animation = Engine::Tweens::Fade(blinking, 0, 0.5f);
        // Endless back and forth: 0.5 s to fade out and 0.5 s to return, until the tween is
        // killed.
        _animation.SetLoops(-1, Engine::LoopType::Yoyo);
        _blinking = filled;
    }
}

void EnergyButton::OnDestroy() {
    // The tween works on a child's image, so it is stopped before the view is torn down.
    _animation.Kill();
    View::OnDestroy();
}

// ---------------------------------------------------------------- NoEnergyBlock

Label& NoEnergyBlock::timerTitle() const { return Get<Label>(kTimerTitle); }
Label& NoEnergyBlock::title() const { return Get<Label>(kTitle); }
SceneButton& NoEnergyBlock::moreInfoButtton() const { return Get<SceneButton>(kMoreInfo); }

void NoEnergyBlock::Setup(int neededEnergy, Managers::MessengerManager& messengerManager,
                          Managers::StateManager& stateManager, std::function<void()> onGetEnergy,
                          std::function<void()> onReload) {
    _neededEnergy = neededEnergy;
    _messengerManager = &messengerManager;
    _stateManager = &stateManager;
    _onReload = std::move(onReload);
    std::string text = Services::LocalizationManager::instance().Get("no_energy_text");
    const std::string placeholder = "%energy_count%";
    // Only the first placeholder is replaced; a translation without one is shown as it is.
    if (const auto at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), std::to_string(neededEnergy));
    }
    title().SetText(text);
    // Clears a countdown left from an earlier Setup, since UpdateTimer writes nothing when the
    // energy already suffices.
    timerTitle().SetText("");
    Bind(moreInfoButtton(), onGetEnergy);
    UpdateTimer();  // shown at once, not one fixed step later
}

bool NoEnergyBlock::UpdateTimer() {
    if (_neededEnergy <= 0 || _messengerManager == nullptr) return false;
    const Data::MessengerState* messenger = _messengerManager->messengerState();
    if (messenger == nullptr || messenger->Energy >= _neededEnergy) return false;
    // Waits for all the missing points, not just the next one: needing 5 with 2 in hand at 60 s a
    // point gives 180 s, counted from the last energy change.
    const double seconds = static_cast<double>(_messengerManager->energyRecoveryTime()) *
                           static_cast<double>(_neededEnergy - messenger->Energy);
    SetTextIfChanged(timerTitle(), TimeParts(Until(messenger->LastEnergyChangeDate, seconds)));
    return true;
}

void NoEnergyBlock::FixedUpdate() {
    // UpdateTimer returns false both for an unbound block and for enough energy. Ruling out the
    // unbound cases here leaves only the second meaning, so a block that was never set up does not
    // hide or reload.
    if (_neededEnergy <= 0 || _messengerManager == nullptr || _messengerManager->messengerState() == nullptr) return;
    if (UpdateTimer()) return;
    // Hidden before the callback runs, so a reload that shows the block again is not undone.
    node().SetActive(false);
    // Calls a copy, because the reload may set this block up again and replace `_onReload` while
    // it is still running.
    if (auto reload = _onReload) reload();
}

// ---------------------------------------------------------------- EnergyOfferCard

SceneButton& EnergyOfferCard::BuyButton() const { return Get<SceneButton>(kBuyButton); }
SceneButton& EnergyOfferCard::ViewAdButton() const { return Get<SceneButton>(kViewAdButton); }
Label& EnergyOfferCard::CooldownTitle() const { return Get<Label>(kCooldownTitle); }
Label& EnergyOfferCard::PriceTitle() const { return Get<Label>(kPriceTitle); }
Label& EnergyOfferCard::CountTitle() const { return Get<Label>(kCountTitle); }

void EnergyOfferCard::Setup(const Data::EnergyOffer& offer, std::function<void()> onBuy,
                            Managers::StateManager& stateManager) {
    _offer = offer;
    _stateManager = &stateManager;
    if (auto* icon = Find<Engine::Image>(kIcon)) {
        icon->sprite = Services::ResourcesManager::Load<Engine::Sprite>(offer.Icon);
    }
    PriceTitle().SetText(std::to_string(offer.Price));
    CountTitle().SetText(std::to_string(offer.EnergyCount));
    Bind(BuyButton(), onBuy);
    // Both buttons carry the same action; IsForAd decides below which of them is visible.
    Bind(ViewAdButton(), onBuy);
    GetNode(kPrice).SetActive(!offer.IsForAd);
    BuyButton().node().SetActive(!offer.IsForAd);
    ViewAdButton().node().SetActive(offer.IsForAd);
    // Applies the cooldown at once, so the card does not first appear without it.
    Update();
}

void EnergyOfferCard::Update() {
    if (_stateManager == nullptr || !_stateManager->IsBound()) return;
    const Data::MessengerState* messenger = _stateManager->MessengerState();
    std::optional<Data::DateTime::Duration> left;
    if (messenger != nullptr && messenger->EnergyAdsCache) {
        for (const auto& entry : *messenger->EnergyAdsCache) {
            // A purchase record is matched to the card by its energy count, and the first match
            // decides even if its cooldown is over.
            if (entry.OfferCount != _offer.EnergyCount) continue;
            const auto remaining = Until(entry.OfferBoughtDate, _offer.Cooldown);
            // `left` stays empty once the time has run out, and that alone means the offer is
            // available. With a cooldown of 3600 s, a purchase 600 s ago leaves 3000 s.
            if (remaining.count() > 0) left = remaining;
            break;
        }
    }
    CooldownTitle().node().SetActive(left.has_value());
    ViewAdButton().SetInteractable(!left.has_value());
    if (Engine::Image* image = ViewAdButton().buttonImage()) image->tint.a = left ? 0.5F : 1.0F;
    if (left) SetTextIfChanged(CooldownTitle(), CooldownText(*left));
}

// ---------------------------------------------------------------- FreeEnergyRecovery

Label& FreeEnergyRecovery::timerLabel() const { return Get<Label>(kTimerLabel); }

void FreeEnergyRecovery::Setup(Managers::MessengerManager& messengerManager, Managers::StateManager& stateManager) {
    _messengerManager = &messengerManager;
    _stateManager = &stateManager;
    // Fills the label immediately instead of on the first fixed step.
    FixedUpdate();
}

void FreeEnergyRecovery::FixedUpdate() {
    if (_messengerManager == nullptr) return;
    const Data::MessengerState* messenger = _messengerManager->messengerState();
    if (messenger == nullptr) return;
    const auto& texts = Services::LocalizationManager::instance();
    if (messenger->Energy < _messengerManager->maxEnergy()) {
        // Counts one recovery period only, for the next point, unlike NoEnergyBlock, which
        // multiplies by the points missing.
        const auto left = Until(messenger->LastEnergyChangeDate, _messengerManager->energyRecoveryTime());
        SetTextIfChanged(timerLabel(), texts.Get("energy_will_be_ready") + "\n" + TimeParts(left));
    } else {
        SetTextIfChanged(timerLabel(), texts.Get("max_energy_recovered"));
    }
}

// ---------------------------------------------------------------- BuyEnergyPopup

void BuyEnergyPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<BuyEnergyPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(CloseButton(), record->OnClose);
    Engine::Node& layout = GetNode(kLayout);
    for (const Data::EnergyOffer& offer : record->ChatSettings.EnergyOffers) {
        auto& card = GetObject(ComponentTemplate<EnergyOfferCard>{kEnergyOfferPrefab}, &layout);
        // The offer and the action are captured by value because a tap comes after Setup has
        // returned, when the data record may be gone.
        card.Setup(offer, [onBuy = record->OnByEnergy, offer] { if (onBuy) onBuy(offer); }, *record->StateManager);
    }
    Get<FreeEnergyRecovery>(kFreeEnergyRecovery).Setup(*record->MessengerManager, *record->StateManager);
}

std::vector<EnergyOfferCard*> BuyEnergyPopup::Cards() const {
    std::vector<EnergyOfferCard*> cards;
    for (const auto& child : GetNode(kLayout).children()) {
        // Inactive children are skipped, so the result holds just the cards on show.
        if (auto* card = child->GetComponent<EnergyOfferCard>(); card != nullptr && child->activeSelf()) {
            cards.push_back(card);
        }
    }
    return cards;
}

// ---------------------------------------------------------------- GetEnergyPopup

const Data::Quest* QuestForEnergy(const Data::SeasonState& seasonState, const Data::Season* season,
                                  const Data::DataManager& dataManager) {
    const auto& active = seasonState.actualQuests;
    if (active.empty()) return nullptr;
    // Fallback when no active quest belongs to the season; back() needs the empty check above.
    int questId = active.back();
    if (season != nullptr) {
        // Searches in the order of the active quests, not the season's. Active 4, 7, 9 with season
        // quests 9, 7 picks 7; with season quests 1, 2 it falls back to 9.
        const auto first = std::find_if(active.begin(), active.end(), [&](int id) {
            return std::find(season->quests.begin(), season->quests.end(), id) != season->quests.end();
        });
        if (first != active.end()) questId = *first;
    }
    return dataManager.Quest(questId);
}

void GetEnergyPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<GetEnergyPopupInitialisingData>(data);
    if (record == nullptr) return;
    // Without an active quest the row is hidden rather than showing a quest that is not there.
    const Data::Quest* quest = record->StateManager != nullptr && record->DataManager != nullptr
                                   ? QuestForEnergy(record->StateManager->Season(), record->DataManager->Season(),
                                                    *record->DataManager)
                                   : nullptr;
    questView().SetActive(quest != nullptr);
    // The row is filled by the caller's function; without one it is still shown, with its content
    // untouched.
    if (quest != nullptr && record->FillQuest) record->FillQuest(questView(), *quest);
    Bind(openGachaButton(), record->OnOpenShop);
    Bind(openMainButton(), record->OnOpenMain);
    Bind(buyEnergyButton(), record->OnBuyEnergy);
    Bind(closeButton(), record->OnClose);
}

// ---------------------------------------------------------------- ContinueConversationPopup

Label& ContinueConversationPopup::energyCount() const { return Get<Label>(kEnergyCount); }

void ContinueConversationPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<ContinueConversationPopupData>(data);
    if (record == nullptr) return;
    // Shows the number from the record as given; the messenger state is not read here.
    energyCount().SetText(std::to_string(record->RecoveredEnergy));
    Bind(closeButton(), record->OnClose);
    Bind(continueButton(), record->OnContinue);
}

}  // namespace UI
