// Registration of this layer's view templates.
#include "ui/ViewTemplates.h"

#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/popups/RewardPopup.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/popups/SystemPopups.h"
#include "ui/rewards/RewardsPresenter.h"
#include "ui/screen/LoadingScreen.h"
#include "ui/widgets/Loader.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {
// A full-screen veil that swallows every tap while something runs, with a spinner and a line of text.
void BuildLockScreen(Engine::Node& node) {
    Box root(node);
    root.Fill().Image(Engine::Color(0, 0, 0, 0.35f));
    BuildLoader(root.AddChild("Loader").Center({160, 160}, {0, 60}).node(), 8);
    root.AddChild(std::string(LockScreenView::kLoaderText)).Center({900, 100}, {0, -80}).Text("", Theme::kOnDark);
    node.AddComponent<LockScreenView>();
}
}  // namespace

void RegisterViewTemplates(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    RegisterSystemPopups(templates, catalogue);
    RegisterRewardPopups(templates, catalogue);
    RegisterSettingsPopup(templates, catalogue);
    RegisterFlyingRewards(templates);
    LoadingScreen::Register(templates);
    templates.Register(ViewPaths::kLockScreen, BuildLockScreen);
}

}  // namespace UI
