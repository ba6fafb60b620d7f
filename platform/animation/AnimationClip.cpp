/*
 * Works out how long a clip plays and checks the fields of a decoded one. CheckFields settles the
 * length first, since the check of the keys depends on it, then goes through the curves and hands
 * both key lists of each to CheckKeys. Problems go to the DecodeContext without stopping the
 * check, so one pass can report several.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "platform/animation/BonePath.h"
#include "platform/core/DecodeContext.h"
#include "platform/core/FloatText.h"
#include "platform/core/KindBuilder.h"

namespace tarn {

TARN_DEFINE_KIND(AnimationClip) {
  kind.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves);
}

float AnimationClip::Length() const {
  // Without a length the longest curve decides: curves ending at 0.5 s and 0.8 s give 0.8, no
  // curves give 0.
  if (length > 0.0f) return length;
  float last = 0.0f;
  for (const BoneCurve& c : curves) last = std::max(last, c.LastKeyTime());
  return last;
}

namespace {

// `length` is 0 when the keys are not to be checked against it.
template <class Key>
void CheckKeys(const std::vector<Key>& keys, const char* list, float length, DecodeContext& ctx) {
  PathSegment at(ctx, list);
  const Key* previous = nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    // A key whose time was refused has none to compare.
    if (keys[i].refused.Has("time")) continue;
    const float time = keys[i].time;
    PathSegment key(ctx, i);
    PathSegment field(ctx, "time");
    if (time < 0.0f)
      ctx.Problem("a key's time is 0 or more seconds, got " + FloatText(time));
    else if (previous != nullptr && !(time > previous->time))
      ctx.Problem("key times must increase: " + FloatText(time) + " follows " +
                  FloatText(previous->time));
    else if (length > 0.0f && time > length)
      ctx.Problem("the key at " + FloatText(time) + " s lies after the clip's length of " +
                  FloatText(length) + " s");
    // Moves on after a bad key too, so each time is compared with the readable one just before it:
    // of 0, 2, 1, 1.5 only 1 is out of order.
    previous = &keys[i];
  }
}

}  // namespace

void AnimationClip::CheckFields(DecodeContext& ctx, const RefusedFields& refused) {
  // A refused length was reported; the default left in its place says nothing.
  const bool lengthRead = !refused.Has("length");
  if (lengthRead && length < 0.0f) {
    PathSegment at(ctx, "length");
    ctx.Problem("a clip's length is 0 (the last key's time) or more seconds, got " +
                FloatText(length));
  } else if (lengthRead && Length() <= 0.0f) {
    PathSegment at(ctx, "length");
    ctx.Problem("the clip lasts no time: give it a length or keys after time 0");
  }
  std::unordered_set<std::string> paths;
  PathSegment list(ctx, "curves");
  for (size_t i = 0; i < curves.size(); ++i) {
    const BoneCurve& c = curves[i];
    PathSegment at(ctx, i);
    if (!c.refused.Has("path")) {
      PathSegment path(ctx, "path");
      // A malformed path never enters the set, so two curves sharing one are each reported as
      // malformed, not as duplicates.
      if (const std::string problem = BonePathProblem(c.path); !problem.empty())
        ctx.Problem(problem);
      else if (!paths.insert(c.path).second)
        ctx.Problem("bone path \"" + c.path + "\" has a curve already");
    }
    if (c.position.empty() && c.rotation.empty() && !c.refused.Has("position") &&
        !c.refused.Has("rotation"))
      ctx.Problem("a curve needs \"position\" or \"rotation\" keys");
    // 0 turns off the comparison with the length; an authored 0 does the same, as the last key
    // then sets the length.
    const float checkedLength = lengthRead ? length : 0.0f;
    CheckKeys(c.position, "position", checkedLength, ctx);
    CheckKeys(c.rotation, "rotation", checkedLength, ctx);
  }
}

}  // namespace tarn
