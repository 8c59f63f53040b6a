// The animated girl.
#include "ui/girl/GirlView.h"

#include <limits>
#include <regex>
#include <stdexcept>

#include "platform/core/Log.h"

namespace UI {

namespace {
// Group 1 is the name and group 2 the count, so "walk[3]" yields "walk" and "3". The static is
// compiled once, on first use, and shared by all views.
const std::regex& CountedEntry() {
    static const std::regex pattern(R"((\w+)\[(\d+)])");
    return pattern;
}
}  // namespace

// Cuts at each comma without trimming, so spaces stay part of a name. "a,b" gives "a" and "b";
// "a," gives "a" and an empty name, and an empty list gives one empty name, never an empty vector.
std::vector<std::string> GirlView::Split(std::string_view list) {
    std::vector<std::string> names;
    size_t begin = 0;
    while (true) {
        const size_t comma = list.find(',', begin);
        names.emplace_back(list.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
        if (comma == std::string_view::npos) break;
        begin = comma + 1;
    }
    return names;
}

void GirlView::Awake() {
    View::Awake();
    // Taken before SetVisibilityState swaps materials, since that is what the active look
    // restores.
    if (Engine::SkeletonGraphic* graphic = girlGraphic()) _startMaterial = graphic->material;
}

void GirlView::Start() {
    if (Engine::AnimationState* animation = Animation()) {
        // Completions drive everything after the first play: OnComplete repeats a list, moves on
        // within it or falls back to idle, depending on `state`.
        Keep(animation->Complete.Subscribe([this](Engine::TrackEntry& entry) { OnComplete(entry); }));
    }
}

Engine::AnimationState* GirlView::Animation() const {
    Engine::SkeletonGraphic* graphic = girlGraphic();
    // Null covers both a missing graphic and a graphic without its animation state, so callers
    // need a single test.
    return graphic != nullptr && graphic->hasState() ? &graphic->state() : nullptr;
}

void GirlView::Unfreeze() {
    if (Engine::SkeletonGraphic* graphic = girlGraphic()) graphic->freeze = false;
}

bool GirlView::Play(std::string_view name, bool set, bool loop) {
    Engine::AnimationState* animation = Animation();
    if (animation == nullptr) return false;
    try {
        if (set) {
            // Setting replaces what track 0 plays; adding queues behind it.
            animation->SetAnimation(0, name, loop);
        } else {
            animation->AddAnimation(0, name, loop, 0);
        }
        return true;
    } catch (const std::invalid_argument&) {
        return false;  // a name the skeleton lacks: the next one is tried
    }
}

void GirlView::PlayList(const std::vector<std::string>& names, bool setFirst) {
    bool first = setFirst;
    for (const std::string& name : names) {
        Play(name, first, false);
        first = false;
    }
}

void GirlView::PlayIdle(bool forced) {
    // An unforced call must not cut the money animation short. OnComplete forces its way past this
    // once that animation has ended.
    if (!forced && state == GirlAnimationState::getMoney) return;
    state = GirlAnimationState::idle;
    Unfreeze();
    PlayList(Split(position == Data::GirlPosition::Big ? idle : idleSmall), true);
}

void GirlView::PlayCollectingMoney() {
    if (state == GirlAnimationState::getMoney) return;
    state = GirlAnimationState::getMoney;
    Unfreeze();
    PlayList(Split(position == Data::GirlPosition::Big ? getMoney : getMoneySmall), true);
}

void GirlView::PlayAutomated(bool forced) {
    if (!forced && state == GirlAnimationState::automated) return;
    state = GirlAnimationState::automated;
    Unfreeze();
    // The automated list is the only one sent through PlayAnimations, so "name[N]" has its counted
    // meaning only there.
    PlayAnimations(Split(position == Data::GirlPosition::Big ? automated : automatedSmall));
}

void GirlView::PlayAnimations(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        std::smatch match;
        if (std::regex_search(names[i], match, CountedEntry())) {
            Play(match[1].str(), i == 0, true);
            // Names after a counted entry are held back rather than queued, and OnComplete plays
            // them once the loops are used up. For "a,b[2],c", a is set, b is queued looping, c is
            // held and the count is 2.
            _uncompletedAnimations.assign(names.begin() + static_cast<std::ptrdiff_t>(i) + 1, names.end());
            try {
                _loopsToProcess = std::stoi(match[2].str());
            } catch (const std::out_of_range&) {
                _loopsToProcess = std::numeric_limits<int>::max();  // more digits than an int: loops for good
            }
            return;
        }
        Play(names[i], i == 0, false);
    }
}

void GirlView::PlayInterfaceIdle(bool forced) {
    if (!forced && state == GirlAnimationState::getMoney) return;
    state = GirlAnimationState::interfaceIdle;
    Unfreeze();
    // Nothing is set here: the list queues behind whatever is playing instead of interrupting it.
    PlayList(Split(interfaceIdle), false);
}

void GirlView::StopAllAnimations() {
    // With `none`, OnComplete starts nothing more. The freeze lasts until one of the
    // state-changing Play methods calls Unfreeze.
    state = GirlAnimationState::none;
    if (Engine::SkeletonGraphic* graphic = girlGraphic()) graphic->freeze = true;
}

void GirlView::SetVisibilityState(VisibilityState visibility) {
    Engine::SkeletonGraphic* graphic = girlGraphic();
    if (graphic == nullptr) return;
    switch (visibility) {
        case VisibilityState::active: graphic->material = _startMaterial; break;
        case VisibilityState::blue: graphic->material = blueMaterial; break;
        case VisibilityState::gray: graphic->material = blackAndWhiteMaterial; break;
    }
}

void GirlView::OnComplete(Engine::TrackEntry& entry) {
    Engine::AnimationState* animation = Animation();
    if (animation == nullptr) return;
    switch (state) {
        case GirlAnimationState::idle:
            if (animation->IsEveryTrackEntryComplete()) PlayIdle(false);
            break;
        case GirlAnimationState::getMoney:
            // Forced, because `state` is still getMoney and an unforced PlayIdle would return at
            // once.
            if (animation->IsEveryTrackEntryComplete()) PlayIdle(true);
            break;
        case GirlAnimationState::automated: {
            // A looping entry reports each of its loops; the entry itself says whether it loops.
            if (entry.loop) {
                // With a count of 2, the first two completions lower it to 0 and the third moves
                // on to the held names.
                if (_loopsToProcess > 0) {
                    --_loopsToProcess;
                } else if (!_uncompletedAnimations.empty()) {
                    // Moved to a local first, because PlayAnimations may assign
                    // _uncompletedAnimations from the very list it is given.
                    const std::vector<std::string> rest = std::move(_uncompletedAnimations);
                    _uncompletedAnimations.clear();
                    PlayAnimations(rest);
                } else {
                    // Nothing is held back, so the counted entry was the last one and the whole
                    // list starts over. It has to be forced, as `state` is already automated.
                    PlayAutomated(true);
                }
            } else if (animation->IsEveryTrackEntryComplete()) {
                PlayAutomated(true);
            }
            break;
        }
        case GirlAnimationState::interfaceIdle:
            PlayInterfaceIdle(false);
            break;
        case GirlAnimationState::none:
            break;
    }
}

}  // namespace UI
