/** @file AdsData.cpp The advert view counters. */
#include "backend/AdsData.h"

#include <exception>

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "backend/Epoch.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace Game {

namespace {

// A failed save ends here as a warning, so it cannot break the advert flow that changed the
// counter. The counter object keeps its new values for this session.
void Flush(Engine::Settings& settings) {
    try {
        settings.Save();
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("Ads. Counter not stored: {}", e.what()));
    }
}

}  // namespace

std::string AdsData::Key(const std::string& key) const {
    return key.empty() ? std::string(AdsTypeName(adsType)) : key;
}

void AdsData::Reset() {
    if (_settings == nullptr) return;
    // Only the record under the kind's name goes; one saved under another key stays.
    _settings->DeleteKey(Key({}));
    Flush(*_settings);
}

std::optional<nlohmann::json> AdsData::Load(const std::string& key) const {
    if (_settings == nullptr) return std::nullopt;
    const std::string stored = _settings->GetString(Key(key));
    if (stored.empty()) return std::nullopt;
    try {
        nlohmann::json record = nlohmann::json::parse(stored);
        // Callers read fields with value(), which throws on anything but an object. A stored "[1]"
        // parses but falls through to the last warning, while a cut-off "{" ends in the catch.
        if (record.is_object()) return record;
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("Ads. Stored {} counter ignored: {}", Key(key), e.what()));
        return std::nullopt;
    }
    Engine::Log::Warning(fmt::format("Ads. Stored {} counter ignored: not an object", Key(key)));
    return std::nullopt;
}

void AdsData::Save(const nlohmann::ordered_json& record, const std::string& key) const {
    if (_settings == nullptr) return;
    _settings->SetString(Key(key), record.dump());
    // Flushed on every save, so a counted view does not wait for some later write of the settings.
    Flush(*_settings);
}

FreeGemsAdsData::FreeGemsAdsData(Engine::Settings* settings) : AdsData(AdsType::FreeGems, settings) { Init(); }

void FreeGemsAdsData::Init() {
    currentCount = 0;
    completeCooldownTimeSec = 0;
    const std::optional<nlohmann::json> stored = Load();
    if (!stored) return;
    try {
        // A missing field takes the default; a field of the wrong type throws and is handled below
        // by starting from zero.
        completeCooldownTimeSec = stored->value("completeCooldownTimeSec", int64_t{0});
        if (completeCooldownTimeSec < Network::Epoch::Current()) {
            // The base version is named on purpose: it only deletes the record, whereas this
            // class's own Reset would call Init again from inside Init.
            AdsData::Reset();
            completeCooldownTimeSec = 0;
        } else {
            currentCount = stored->value("currentCount", 0);
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("Ads. Stored FreeGems counter ignored: {}", e.what()));
        currentCount = 0;
        completeCooldownTimeSec = 0;
    }
}

void FreeGemsAdsData::Increment() {
    ++currentCount;
    // With the defaults, the fifth view reaches the limit and sets the end to now + 1440 * 60 =
    // 86400 seconds. Before that the end time stays as it was, and a further view past the limit
    // moves it out again.
    if (currentCount >= limit) completeCooldownTimeSec = Network::Epoch::Current() + int64_t{cooldownMin} * 60;
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["adsType"] = "FreeGems";
    record["currentCount"] = currentCount;
    record["completeCooldownTimeSec"] = completeCooldownTimeSec;
    record["cooldownMin"] = cooldownMin;
    record["limit"] = limit;
    Save(record);
}

void FreeGemsAdsData::Reset() {
    AdsData::Reset();
    Init();
}

// Negative once the cooldown is over or was never started (end time 0), so treat zero and below as
// no wait.
int64_t FreeGemsAdsData::GetCooldownTimeSec() const { return completeCooldownTimeSec - Network::Epoch::Current(); }

InterstitialAdsData::InterstitialAdsData(Engine::Settings* settings) : AdsData(AdsType::Interstitial, settings) {
    Init();
}

void InterstitialAdsData::Init() {
    completeCooldownTimeSec = 0;
    const std::optional<nlohmann::json> stored = Load();
    if (!stored) return;
    try {
        completeCooldownTimeSec = stored->value("completeCooldownTimeSec", int64_t{0});
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("Ads. Stored Interstitial counter ignored: {}", e.what()));
        completeCooldownTimeSec = 0;
        // Leaves early so that the zero just set is not taken for an ended cooldown by the check
        // below.
        return;
    }
    if (completeCooldownTimeSec < Network::Epoch::Current()) Reset();
}

void InterstitialAdsData::Increment() {
    // With the default 10 minutes, a view at second 1000000 blocks until 1000600.
    completeCooldownTimeSec = Network::Epoch::Current() + int64_t{cooldownMin} * 60;
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["adsType"] = "Interstitial";
    record["completeCooldownTimeSec"] = completeCooldownTimeSec;
    record["cooldownMin"] = cooldownMin;
    Save(record);
}

// The comparison is strict: during the very second the cooldown ends the advert is still held
// back.
bool InterstitialAdsData::CanShow() const { return completeCooldownTimeSec < Network::Epoch::Current(); }

int64_t InterstitialAdsData::GetCooldownTimeSec() const {
    return completeCooldownTimeSec - Network::Epoch::Current();
}

}  // namespace Game
