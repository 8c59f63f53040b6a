// The base of every popup and of its input record.
#pragma once

#include <string_view>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Math.h"
#include "platform/scene/Tween.h"
#include "ui/pool/IObjectsPull.h"

namespace Services {
class LocalizationManager;
class SoundsManager;
}  // namespace Services
namespace Game {
class AdsManager;
}

namespace UI {

/// The empty base of every popup's input record ("<Popup>InitialisingData"): the popup's inputs and the
/// callbacks through which it answers. Records are copied into the popup by its Setup.
class BasePopupInitialisingData {
public:
    virtual ~BasePopupInitialisingData() = default;
};

/// The base of every popup: the three stacking flags, the panel that jumps in and out ("Content"), the dim
/// behind it ("Dimm"), and the services the popup stack hands over before Setup. Every popup is also an
/// object pool for the lists it shows.
class BasePopupView : public IObjectsPull {
public:
    /// Child paths a popup template may carry.
    static constexpr std::string_view kContentView = "Content";
    static constexpr std::string_view kDimm = "Dimm";

    bool hidesWhenOtherPopupPushed = true;  // hidden under a popup that hides others; ordered by stack place
    bool hidesOtherPopups = true;           // hides the popups below; re-shows the one below when dismissed
    bool isTutorial = false;                // a tutorial overlay: DismissTop and DismissAll pass over it
    Engine::Vector2 startLocalPosition;     // the panel's local position when the popup was created

    Services::LocalizationManager* locales = nullptr;
    Game::AdsManager* adsManager = nullptr;
    Services::SoundsManager* soundsManager = nullptr;

    /// The panel, or nullptr for a popup without one (it opens and closes without motion or sound).
    Engine::RectTransform* ContentView() const;
    /// The dimming backdrop, or nullptr.
    Engine::Image* Dimm() const;

    /// Fills the popup from its record. Popups cast it to their own record type with As<>().
    virtual void Setup(const BasePopupInitialisingData& data) { (void)data; }
    /// Drops the popup's references to the text and advert services; runs before a dismissed popup goes.
    virtual void Exit();

    void SetLocalizationManager(Services::LocalizationManager* value) { locales = value; }
    void SetAdsManager(Game::AdsManager* value) { adsManager = value; }
    void SetSoundsManager(Services::SoundsManager* value) { soundsManager = value; }

    /// The popup's current appear or disappear motion (the stack replaces it; a new one kills the old).
    Engine::Sequence& motion() { return _motion; }
    /// True once the stack let go of it: it waits for its exit animation and takes no input.
    bool exiting() const { return _exiting; }
    void MarkExiting() { _exiting = true; }
    /// On screen and not on its way out: what a popup pushed over it hides.
    bool shown() const { return node().activeSelf() && !_hiding; }
    void SetHiding(bool hiding) { _hiding = hiding; }

protected:
    /// The creation hook: records where the panel sits. Popups that wire their own buttons extend it and call
    /// this first.
    void Awake() override;

    /// `data` as the popup's own record type, or nullptr with an error logged naming both types.
    template <class D>
    const D* As(const BasePopupInitialisingData& data) const {
        if (const auto* own = dynamic_cast<const D*>(&data)) return own;
        WrongRecord(typeid(D), typeid(data));
        return nullptr;
    }

private:
    void WrongRecord(const std::type_info& wanted, const std::type_info& given) const;

    Engine::Sequence _motion;
    bool _exiting = false;
    bool _hiding = false;  // its disappear motion runs
};

}  // namespace UI
