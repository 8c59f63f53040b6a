// Tween shortcuts on scene objects: moves, jumps, scales, rotations, fades, colours, fills, sizes, paths.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Tween.h"

namespace Engine {

class AudioSource;
class CanvasGroup;
class Component;
class Graphic;
class Image;
class Node;
class RectTransform;
class Scene;

// Each shortcut plays on the target's scene, starts from the target's value when it starts (after its
// delay), uses the default ease (OutQuad) unless told otherwise, and dies with its target, running none of
// its callbacks. Sequences, number tweens and delayed calls name their owner (the view's node or component)
// and die with it the same way.
namespace Tweens {

// World position of the pivot.
Tween Move(RectTransform& target, Vector2 endWorld, float duration);
// Local position of the pivot (in the parent's space).
Tween LocalMove(RectTransform& target, Vector2 endLocal, float duration);
Tween AnchorPos(RectTransform& target, Vector2 endAnchored, float duration);
// `jumps` hops of height `power` (layout units) while moving to the end point; ends exactly there.
Tween Jump(RectTransform& target, Vector2 endWorld, float power, int jumps, float duration);
Tween LocalJump(RectTransform& target, Vector2 endLocal, float power, int jumps, float duration);
// Uniform local scale.
Tween Scale(RectTransform& target, float endScale, float duration);
// z rotation to an angle, or by an amount (with LoopType::Incremental and -1 loops: an endless spin).
Tween Rotate(RectTransform& target, float endDegrees, float duration);
Tween RotateBy(RectTransform& target, float deltaDegrees, float duration);
Tween SizeDelta(RectTransform& target, Vector2 endSize, float duration);
// Along a Catmull-Rom spline from the current position through `waypoints` (world, or local with
// `local`), at constant speed over the sampled curve (`resolution` samples per segment); ends exactly on the
// last waypoint. Throws std::invalid_argument when waypoints is empty or resolution < 1.
Tween Path(RectTransform& target, std::vector<Vector2> waypoints, float duration, int resolution = 10,
           bool local = false);

// Alpha of an image or text (colour alpha), of a canvas group, or an audio source's volume.
Tween Fade(Graphic& target, float endAlpha, float duration);
Tween Fade(CanvasGroup& target, float endAlpha, float duration);
Tween Fade(AudioSource& target, float endVolume, float duration);
Tween ColorTo(Graphic& target, Color endColor, float duration);
Tween FillAmount(Image& target, float endFill, float duration);

Sequence CreateSequence(const Node& owner);
Sequence CreateSequence(const Component& owner);
// A number from `from` to `to` handed to `onUpdate` every frame.
Tween Float(const Node& owner, float from, float to, float duration, std::function<void(float)> onUpdate);
Tween Float(const Component& owner, float from, float to, float duration, std::function<void(float)> onUpdate);
// Calls `callback` after `delaySeconds` of frame time, unless `owner` went first.
Tween DelayedCall(const Node& owner, float delaySeconds, std::function<void()> callback);
Tween DelayedCall(const Component& owner, float delaySeconds, std::function<void()> callback);
// Kills the tweens on a target or owner (their OnKill runs); returns how many.
int Kill(const Component& target, bool complete = false);

// The spline's sample points (start, then `resolution` per segment), for tests and debugging.
std::vector<Vector2> CatmullRomSamples(const std::vector<Vector2>& points, int resolution);

}  // namespace Tweens
}  // namespace Engine
