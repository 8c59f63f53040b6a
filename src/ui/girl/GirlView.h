// The animated girl: four animation lists over her skeleton, a counted loop for the automated list, and
// three looks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/content/Enums.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Skeleton.h"
#include "ui/kit/View.h"

namespace UI {

/// What the girl plays; the values are stored nowhere but are kept as written.
enum class GirlAnimationState { none = 0, idle = 1, getMoney = 2, automated = 3, interfaceIdle = 4 };
/// The girl's look.
enum class VisibilityState { active = 0, blue = 1, gray = 2 };

/// On the root of every girl's view template, beside her skeleton graphic. Each list is a comma-separated
/// list of animation names; in the automated list an entry "name[N]" loops `name` and lets N completions
/// pass before the rest of the list plays. A name the skeleton lacks is skipped.
class GirlView : public View {
public:
    GirlAnimationState state = GirlAnimationState::none;
    Data::GirlPosition position = Data::GirlPosition::Small;
    Engine::Material blackAndWhiteMaterial = Engine::Material::Greyscale;
    Engine::Material blueMaterial = Engine::Material::Blue;
    Engine::Vector2 offset{1, 1};
    float scaleFactor = 1;
    std::string interfaceIdle, idle, idleSmall, getMoney, getMoneySmall, automated, automatedSmall;

    GirlView() = default;
    GirlView(const GirlView& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<GirlView>(*this); }

    Engine::SkeletonGraphic* girlGraphic() const { return node().GetComponent<Engine::SkeletonGraphic>(); }

    void PlayIdle(bool forced);
    void PlayCollectingMoney();
    void PlayAutomated(bool forced);
    void PlayInterfaceIdle(bool forced);
    void StopAllAnimations();
    void SetVisibilityState(VisibilityState visibility);
    /// Plays `names` with the counted-loop rule, leaving `state` as it is.
    void PlayAnimations(const std::vector<std::string>& names);

    Engine::Material startMaterial() const { return _startMaterial; }
    const std::vector<std::string>& uncompletedAnimations() const { return _uncompletedAnimations; }
    int loopsToProcess() const { return _loopsToProcess; }

    /// The names of a comma-separated list, in order.
    static std::vector<std::string> Split(std::string_view list);

protected:
    void Awake() override;
    void Start() override;

private:
    /// Sets (first) or queues every name, none looping.
    void PlayList(const std::vector<std::string>& names, bool setFirst);
    bool Play(std::string_view name, bool set, bool loop);
    void OnComplete(Engine::TrackEntry& entry);
    Engine::AnimationState* Animation() const;
    void Unfreeze();

    Engine::Material _startMaterial = Engine::Material::Normal;
    std::vector<std::string> _uncompletedAnimations;
    int _loopsToProcess = 0;
};

}  // namespace UI
