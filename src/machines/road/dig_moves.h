// Where the two excavators move their parts, side by side: the road mode's and the transport mode's.
// Everything else about a dig (the six steps and their durations, the pour, the waits, the bar) is one
// code path, `DigSequence`; this table is the whole of how they differ in motion and in when the
// controls go.
#pragma once

#include "platform/math/math.h"

namespace road {

struct DigMoves {
  // World Euler targets (degrees) of the steps, in step order.
  platform::Vec3 swingToDigSite;  // M: the upper body
  platform::Vec3 lowerBoom[2];    // N: the boom, in the first and the second cycle
  platform::Vec3 curlBucket;      // B: the bucket's curl pivot
  // B also drives the boom deeper at the same time (a second tween without a callback), by cycle.
  bool boomFollowsCurl;
  platform::Vec3 boomWithCurl[2];
  platform::Vec3 liftBoom;      // V: the boom
  platform::Vec3 swingToTruck;  // C: the upper body
  platform::Vec3 dump;          // X: the bucket's dump pivot
  // Holding M stops the bar's pulse only while a step may start (else on every frame M is held).
  bool swingStopsPulseOnlyWhenArmed;
  // The controls go with the celebration camera, 4 s before completion, or just before completion.
  bool controlsGoWithCelebration;
};

inline constexpr float kBoomWithCurlSeconds = 1.8f;

inline constexpr DigMoves kRoadDig{
    .swingToDigSite = {0, 180, 0},
    .lowerBoom = {{15, 180, 0}, {15, 180, 0}},
    .curlBucket = {29, 180, 0},
    .boomFollowsCurl = false,
    .boomWithCurl = {{0, 0, 0}, {0, 0, 0}},
    .liftBoom = {-7, 180, 0},
    .swingToTruck = {0, 90, 0},
    .dump = {-50, 90, -10},
    .swingStopsPulseOnlyWhenArmed = true,
    .controlsGoWithCelebration = true,
};

inline constexpr DigMoves kTransportDig{
    .swingToDigSite = {0, 190, 0},
    .lowerBoom = {{13, 190, 0}, {24, 190, 0}},
    .curlBucket = {29, 190, 0},
    .boomFollowsCurl = true,
    .boomWithCurl = {{22, 190, 0}, {36, 190, 0}},
    .liftBoom = {-7, 190, 0},
    .swingToTruck = {0, -105, 0},
    .dump = {-80, -105, 0},
    .swingStopsPulseOnlyWhenArmed = false,
    .controlsGoWithCelebration = false,
};

}  // namespace road
