// Makes every test of this binary run without a display or a sound card.
#include <cstdlib>

namespace {

// Set before any test starts SDL: the offscreen video driver (software pixels, as on any machine) and the
// dummy audio driver.
struct HeadlessSdl {
    HeadlessSdl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
} gHeadlessSdl;

}  // namespace
