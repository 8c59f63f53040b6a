/** @file AdsData.h The advert service's view counters, each stored in the settings under its kind's name. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class Settings;
}

namespace Game {

enum class AdsType;

/**
 * A view counter of one advert kind. The base counts nothing and lets every advert show; its Reset forgets the
 * stored record. Records are JSON texts in the settings (none: the counter is not stored). Main thread only.
 */
class AdsData {
public:
    AdsData(AdsType type, Engine::Settings* settings) : adsType(type), _settings(settings) {}
    virtual ~AdsData() = default;
    AdsData(const AdsData&) = delete;
    AdsData& operator=(const AdsData&) = delete;

    const AdsType adsType;

    virtual void Increment() {}
    virtual bool CanShow() const { return true; }
    /** Deletes the stored record named after the kind, then flushes the settings. */
    virtual void Reset();

protected:
    /** The stored record under `key` (the kind's name when empty); none when nothing (or no JSON) is stored. */
    std::optional<nlohmann::json> Load(const std::string& key = {}) const;
    void Save(const nlohmann::ordered_json& record, const std::string& key = {}) const;
    std::string Key(const std::string& key) const;

    Engine::Settings* _settings;
};

/** Up to `limit` free-gems adverts, then none for `cooldownMin` minutes. */
class FreeGemsAdsData final : public AdsData {
public:
    explicit FreeGemsAdsData(Engine::Settings* settings);

    int currentCount = 0;
    int64_t completeCooldownTimeSec = 0;  // Unix seconds
    int cooldownMin = 1440;
    int limit = 5;

    /** The stored count while its cooldown runs; a cooldown that ended (0 included) starts over. */
    void Init();
    void Increment() override;
    bool CanShow() const override { return currentCount < limit; }
    void Reset() override;
    int64_t GetCooldownTimeSec() const;
};

/** An interstitial advert at most every `cooldownMin` minutes. */
class InterstitialAdsData final : public AdsData {
public:
    explicit InterstitialAdsData(Engine::Settings* settings);

    int64_t completeCooldownTimeSec = 0;  // Unix seconds
    int cooldownMin = 10;

    void Init();
    void Increment() override;
    bool CanShow() const override;
    /** Starts the cooldown, as an advert seen would. */
    void Reset() override { Increment(); }
    int64_t GetCooldownTimeSec() const;
};

}  // namespace Game
