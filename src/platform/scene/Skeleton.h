// Skeletal-animation stand-in: named animations with durations, an animation state with tracks and
// completion events, and a graphic that draws its picture with a light procedural motion.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Graphic.h"

namespace Engine {

struct SkeletonAnimation {
    std::string name;
    float duration = 0;  // seconds, > 0
};

// A skeleton's data: its size in skeleton units and its animations, read from a small JSON asset:
//   {"width": 400, "height": 800, "animations": {"idle_1": {"duration": 2.0}, "action_4_in": {"duration":
//   0.8}}}
class SkeletonData {
public:
    std::string name;
    float width = 0;
    float height = 0;
    std::vector<SkeletonAnimation> animations;

    // Throws std::invalid_argument naming `sourceName`, the JSON pointer and the problem for malformed JSON,
    // a missing or non-positive size, a missing "animations" object or a duration that is not positive.
    static SkeletonData FromJson(std::string_view json, std::string_view sourceName);
    // The animation of that name, or nullptr.
    const SkeletonAnimation* FindAnimation(std::string_view animationName) const;
};

// One animation playing (or queued) on a track.
struct TrackEntry {
    int trackIndex = 0;
    const SkeletonAnimation* animation = nullptr;
    bool loop = false;
    float delay = 0;      // queued entries: seconds after the previous entry's start before this one starts
    float trackTime = 0;  // seconds played
    float timeScale = 1;

    float animationEnd() const { return animation != nullptr ? animation->duration : 0; }
    // At least one whole play of the animation has passed (for a looping entry: its first loop).
    bool IsComplete() const { return trackTime >= animationEnd(); }
};

// Plays animations on tracks (track 0 is the one in use). Events are raised after the state has advanced,
// so handlers may set, add or clear animations.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    float timeScale = 1;
    // Once per completed loop of a looping entry, once at the end of a non-looping one.
    Event<TrackEntry&> Complete;
    // When an entry becomes current, and when it is replaced or cleared.
    Event<TrackEntry&> Start;
    Event<TrackEntry&> End;

    // Replaces what plays on `track` (queued entries are dropped) and returns the new entry. Throws
    // std::invalid_argument "Animation not found: <name>" for a name the skeleton lacks.
    TrackEntry& SetAnimation(int track, std::string_view animationName, bool loop);
    // Queues an animation after the last one on `track` (played at once when the track is empty).
    // delay <= 0: it starts when the previous entry completes (its current loop for a looping one), plus
    // delay; delay > 0: that many seconds after the previous entry started. Throws like SetAnimation.
    TrackEntry& AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int track);
    // The entry playing on `track`, or nullptr.
    TrackEntry* GetCurrent(int track) const;
    // Every current entry is complete and nothing is queued behind it (true for no tracks).
    bool IsEveryTrackEntryComplete() const;
    // Advances every track by `deltaSeconds` × timeScale; loop completions are counted one by one even
    // when one step spans several loops.
    void Update(float deltaSeconds);

    const SkeletonData& data() const { return *_data; }
    std::shared_ptr<const SkeletonData> dataPtr() const { return _data; }

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    enum class EventKind { Start, Complete, End };
    struct Pending {
        EventKind kind;
        std::shared_ptr<TrackEntry> entry;
    };
    const SkeletonAnimation& Find(std::string_view animationName) const;
    Track& TrackAt(int track);
    void Dispatch(std::vector<Pending>& events);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<Track> _tracks;
    std::vector<Pending> _events;  // raised by Set/Add/Clear outside Update, dispatched at once
};

// Draws a skeleton's picture fitted into the rectangle (bottom-centred, aspect kept) with a gentle breathing
// motion keyed to the current animation, so still pictures of the girls look alive. Advances its
// AnimationState every frame unless frozen.
class SkeletonGraphic final : public Graphic {
public:
    const Sprite* sprite = nullptr;  // the picture drawn
    bool freeze = false;             // a frozen graphic does not advance
    float timeScale = 1;
    std::string startingAnimation;  // set at Awake when not empty
    bool startingLoop = true;

    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SkeletonGraphic>(*this); }

    // Installs skeleton data; the animation state starts empty. Throws std::invalid_argument for null.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* skeletonData() const { return _data.get(); }
    // The animation state; throws std::logic_error before SetSkeletonData.
    AnimationState& state() const;
    bool hasState() const { return _state != nullptr; }

    void Draw(DrawContext& context) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<AnimationState> _state;
    float _time = 0;  // for the procedural motion
};

}  // namespace Engine
