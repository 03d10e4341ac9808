// The engine's angle conventions and helpers, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/math/math.h"

using namespace platform;

namespace {

constexpr float kEps = 1e-5f;

void expectVec(Vec3 got, Vec3 want, float eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// q and -q are one rotation.
void expectSameRotation(Quat got, Quat want, float eps = 1e-5f) {
  // For unit quaternions the dot is the cosine of half the angle between them, and abs folds q
  // onto -q. The cosine is flat near 1, so eps is not an angle: 1e-5 admits about 0.5 degrees,
  // 1e-6 about 0.16.
  EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, eps) << "got (" << got.w << ", " << got.x << ", " << got.y
                                                        << ", " << got.z << ")";
}

// Distance between two angles in degrees round the circle, at most 180. For 359.999 and 0 the
// plain difference is 359.999, and the min turns it into 0.001.
float angleGap(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// --- Euler convention ---------------------------------------------------------------------------------

struct ImageCase {
  Vec3 euler;
  Vec3 axis;
  Vec3 image;
};

// Each row is chosen so that another order of the three turns would give a different image.
const ImageCase kImages[] = {
    {{0, 90, 0}, math::kForward, math::kRight},   // yaw +90 takes forward to right (left-handed)
    {{0, 90, 0}, math::kRight, {0, 0, -1}},
    {{90, 0, 0}, math::kForward, {0, -1, 0}},     // pitch +90 looks down
    {{0, 0, 90}, math::kRight, math::kUp},        // roll +90 lifts the right side
    {{90, 90, 0}, math::kForward, {0, -1, 0}},    // pitch before yaw: down stays down
    {{0, 90, 90}, math::kUp, {0, 0, 1}},          // roll before yaw
    {{90, 0, 90}, math::kRight, {0, 0, 1}},       // roll before pitch
    {{0, -90, 0}, math::kForward, {-1, 0, 0}},
};

// Single-axis rows fix the sign of a turn, rows with two angles fix the order. In {90, 90, 0}
// pitch goes first: forward drops to -y, and yaw about y leaves it there. Yaw first would give +x,
// which pitch about x cannot move.
TEST(MathEuler, AppliesZThenXThenY) {
  for (const auto& c : kImages) {
    SCOPED_TRACE(testing::Message() << "euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    expectVec(math::euler(c.euler) * c.axis, c.image);
  }
}

TEST(MathEuler, IsTheProductYawPitchRoll) {
  const Quat q = math::euler(30, 45, 60);
  // The rightmost factor acts on a vector first, so this reads roll, pitch, yaw from right to
  // left.
  const Quat product = math::angleAxis(45, math::kUp) * math::angleAxis(30, math::kRight) *
                       math::angleAxis(60, math::kForward);
  expectSameRotation(q, product);
  const Quat yaw = math::euler(0, 90, 0);
  EXPECT_NEAR(yaw.w, std::sqrt(0.5f), kEps);
  EXPECT_NEAR(yaw.y, std::sqrt(0.5f), kEps);
  EXPECT_EQ(yaw.x, 0.0f);
  EXPECT_EQ(yaw.z, 0.0f);
}

struct ReadBackCase {
  Vec3 written;
  Vec3 read;
};

// Angles come back in [0, 360): -105 reads 255 and 720.5 reads 0.5. At pitch 90 roll counts
// against yaw, 30 - 20 = 10; at -90 they add up, 30 + 20 = 50.
const ReadBackCase kReadBacks[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{-90, 0, 0}, {270, 0, 0}},
    {{0, -105, 90}, {0, 255, 90}},
    {{-25, -103, 0}, {335, 257, 0}},
    {{30, 45, 60}, {30, 45, 60}},
    {{0, 360, 0}, {0, 0, 0}},
    {{0, 720.5f, 0}, {0, 0.5f, 0}},
    {{180, 0, 0}, {0, 180, 180}},       // the same rotation, pitch kept within ±90
    {{89.9f, 30, 20}, {89.9f, 30, 20}},  // close to the pole roll is still told apart
    {{90, 30, 0}, {90, 30, 0}},
    {{90, 30, 20}, {90, 10, 0}},         // at the pole yaw and roll share an axis: it all goes to yaw
    {{-90, 30, 20}, {270, 50, 0}},
};

TEST(MathEuler, ReadsBackInZeroTo360) {
  for (const auto& c : kReadBacks) {
    SCOPED_TRACE(testing::Message() << "euler(" << c.written.x << ", " << c.written.y << ", " << c.written.z
                                    << ")");
    const Vec3 e = math::toEuler(math::euler(c.written));
    for (int i = 0; i < 3; ++i) {
      // angleGap accepts 360 for 0 and -90 for 270, so the range has to be checked on its own.
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      EXPECT_LT(angleGap(e[i], c.read[i]), 2e-3f) << "axis " << i << " read " << e[i];
    }
  }
}

// Walks 17 x 17 x 13 combinations, with pitches of exactly ±90 among them. There several angle
// triples mean one rotation, so rotations are compared, not the angles written.
TEST(MathEuler, ReadingBackAndWritingAgainGivesTheSameRotation) {
  for (float x = -180; x <= 180; x += 22.5f)
    for (float y = -360; y <= 360; y += 45)
      for (float z = -180; z <= 180; z += 30) {
        const Quat q = math::euler(x, y, z);
        const Vec3 e = math::toEuler(q);
        SCOPED_TRACE(testing::Message() << "euler(" << x << ", " << y << ", " << z << ")");
        expectSameRotation(math::euler(e), q, 2e-6f);
        // And the angles read back are a fixed point.
        const Vec3 again = math::toEuler(math::euler(e));
        for (int i = 0; i < 3; ++i) EXPECT_LT(angleGap(again[i], e[i]), 1e-3f);
      }
}

TEST(MathEuler, Wrap360) {
  EXPECT_FLOAT_EQ(math::wrap360(-90), 270);
  EXPECT_FLOAT_EQ(math::wrap360(360), 0);
  EXPECT_FLOAT_EQ(math::wrap360(720.5f), 0.5f);
  // -0.0f equals 0 in a comparison; the sign bit tells them apart.
  EXPECT_FALSE(std::signbit(math::wrap360(-0.0f)));
  // Floats near 360 lie about 3e-5 apart, so -1e-7 + 360 rounds to 360 itself, which is outside
  // the half-open range.
  EXPECT_LT(math::wrap360(-1e-7f), 360.0f);
}

// --- angle and blend ------------------------------------------------------------------------------------

TEST(MathQuat, AngleFromTheAbsoluteDot) {
  const Quat id = math::identity();
  EXPECT_NEAR(math::angle(id, math::euler(0, 90, 0)), 90, 1e-3f);
  EXPECT_NEAR(math::angle(id, math::euler(0, 180, 0)), 180, 1e-3f);
  EXPECT_NEAR(math::angle(math::euler(0, 170, 0), math::euler(0, -170, 0)), 20, 1e-3f);
  EXPECT_EQ(math::angle(id, -id), 0) << "q and -q are the same rotation";
  // Below the 0.999999 dot threshold (about 0.16 degrees) the angle reads 0.
  EXPECT_EQ(math::angle(id, math::euler(0, 0.1f, 0)), 0);
  // Half of 0.2 degrees has the cosine 1 - 1.5e-6, just under the threshold; for 0.1 degrees it is
  // 1 - 3.8e-7, above it. Floats this close to 1 are coarse, hence the wide tolerance.
  EXPECT_NEAR(math::angle(id, math::euler(0, 0.2f, 0)), 0.2f, 0.01f);
}

TEST(MathQuat, BlendIsTheNormalizedLinearMix) {
  const Quat id = math::identity();
  const Quat yaw90 = math::euler(0, 90, 0);
  // At the midpoint the normalized mix and the spherical one agree.
  expectSameRotation(math::blend(id, yaw90, 0.5f), math::euler(0, 45, 0));
  // Elsewhere it is not the spherical blend: 2·atan(0.25·sin45 / (0.75 + 0.25·cos45)) = 21.598 degrees.
  EXPECT_NEAR(math::angle(id, math::blend(id, yaw90, 0.25f)), 21.598f, 0.01f);
}

TEST(MathQuat, BlendFlipsTheSignForTheShorterWayAndClamps) {
  const Quat id = math::identity();
  const Quat yaw90 = math::euler(0, 90, 0);
  // The dot of id and -yaw90 is about -0.707, the case in which blend turns b's sign round.
  const Quat flipped = math::blend(id, -yaw90, 0.5f);
  expectSameRotation(flipped, math::euler(0, 45, 0));
  EXPECT_GT(flipped.w, 0) << "s = -1 takes -b, so the result stays on a's side";
  // 170 to -170: the short way passes 180; without the flip the mix would pass 0.
  expectSameRotation(math::blend(math::euler(0, 170, 0), math::euler(0, -170, 0), 0.5f), math::euler(0, 180, 0));
  // t is held to 0..1: 2 gives b and -1 gives a, with no extrapolation.
  expectSameRotation(math::blend(id, yaw90, 2.0f), yaw90, 1e-6f);
  expectSameRotation(math::blend(id, yaw90, -1.0f), id, 1e-6f);
}

// The arc from 170 to -170 is 20 degrees, so a quarter of it ends at 175; a quarter of the long
// way, 340, would end at 85. From 0 to 90 the quarter is 22.5, where blend gives 21.598.
TEST(MathQuat, SlerpTakesTheShorterArc) {
  expectSameRotation(math::slerp(math::euler(0, 170, 0), math::euler(0, -170, 0), 0.25f), math::euler(0, 175, 0));
  expectSameRotation(math::slerp(math::identity(), math::euler(0, 90, 0), 0.25f), math::euler(0, 22.5f, 0));
}

// --- look rotation ----------------------------------------------------------------------------------------

TEST(MathLook, LookRotationTable) {
  const struct {
    Vec3 forward;
    Vec3 euler;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 0}},  {{1, 0, 0}, {0, 90, 0}}, {{0, 0, -1}, {0, 180, 0}},
      {{0, 1, 0}, {-90, 0, 0}},  // straight up is a pure pitch, not a roll
      {{0, -1, 0}, {90, 0, 0}},  {{0, -1, 1}, {45, 0, 0}}, {{3, 0, 3}, {0, 45, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", " << c.forward.z
                                    << ")");
    expectSameRotation(math::lookRotation(c.forward), math::euler(c.euler));
  }
}

TEST(MathLook, KeepsUpNearPlusY) {
  // Points down as well as ahead, so a wrong up would show as roll: right must stay level and up
  // keep a positive y.
  const Vec3 f{1, -1, 1};
  const Quat q = math::lookRotation(f);
  expectVec(q * math::kForward, glm::normalize(f));
  EXPECT_NEAR((q * math::kRight).y, 0, kEps) << "no roll";
  EXPECT_GT((q * math::kUp).y, 0);
}

TEST(MathLook, ZeroForwardLeavesTheRotationAsItIs) {
  const Quat current = math::euler(10, 20, 30);
  const Quat got = math::lookRotation(Vec3{0, 0, 0}, current);
  // Exact equality: the given rotation has to come back untouched, not renormalized or rebuilt
  // from angles.
  EXPECT_EQ(got, current);
  EXPECT_EQ(math::lookRotation(Vec3{0, 0, 0}, math::kUp, current), current);

  Engine engine;
  SceneObject* obj = engine.createObject("arrow");
  obj->transform().setPosition({1, 2, 3});
  obj->transform().setRotation(current);
  obj->transform().lookAt({1, 2, 3});
  expectSameRotation(obj->transform().rotation(), current, 1e-6f);
  obj->transform().lookAt({2, 2, 3});
  expectVec(obj->transform().forward(), math::kRight);
}

// --- stepping helpers --------------------------------------------------------------------------------------

TEST(MathStep, RotateTowardsStepsAndLandsExactly) {
  const Quat from = math::identity();
  const Quat to = math::euler(0, 90, 0);
  expectSameRotation(math::rotateTowards(from, to, 30), math::euler(0, 30, 0));
  // The last step must hand back the target itself, bit for bit. Otherwise a loop waiting for q ==
  // to, as below, might not end.
  EXPECT_EQ(math::rotateTowards(from, to, 90), to);
  EXPECT_EQ(math::rotateTowards(from, to, 1000), to);
  EXPECT_EQ(math::rotateTowards(to, to, 0), to);
  Quat q = from;
  int steps = 0;
  while (q != to && steps < 10) q = math::rotateTowards(q, to, 30), ++steps;
  EXPECT_EQ(q, to);
  EXPECT_LE(steps, 4) << "three full steps, at most one more for rounding";
}

TEST(MathStep, MoveTowardsStepsAndLandsExactly) {
  expectVec(math::moveTowards(Vec3{0, 0, 0}, Vec3{10, 0, 0}, 3), {3, 0, 0});
  EXPECT_EQ(math::moveTowards(Vec3{0, 0, 0}, Vec3{10, 0, 0}, 10), Vec3(10, 0, 0));
  EXPECT_EQ(math::moveTowards(Vec3{1, 2, 3}, Vec3{1, 2, 3}, 0), Vec3(1, 2, 3));
  Vec3 p{0, 0, 0};
  const Vec3 target{0.7f, 0, 0.7f};
  // The distance is √0.98, about 0.99, so ten steps of 0.1 arrive; the eleventh allows for
  // rounding.
  int steps = 0;
  while (p != target && steps < 100) p = math::moveTowards(p, target, 0.1f), ++steps;
  EXPECT_EQ(p, target);
  EXPECT_LE(steps, 11);

  EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(math::moveTowards(5.0f, 1.0f, 2.0f), 3.0f);
  EXPECT_EQ(math::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
}

TEST(MathStep, SmoothStep) {
  const struct {
    float a, b, t, want;
  } cases[] = {
      {0, 10, 0.5f, 5},     {0, 10, 0.25f, 1.5625f},  // s = 3/16 - 2/64
      {10, 0, 0.25f, 8.4375f}, {2, 4, -1, 2}, {2, 4, 2, 4}, {2, 4, 1, 4},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(math::smoothStep(c.a, c.b, c.t), c.want) << c.a << " " << c.b << " " << c.t;
}

TEST(MathStep, LocalRotateAppliesTheDeltaInLocalAxes) {
  Engine engine;
  Transform& t = engine.createObject("arm")->transform();
  t.setLocalRotation(math::euler(0, 90, 0));
  t.rotate({90, 0, 0});  // local * euler(delta): a pitch about the already-turned right axis
  expectSameRotation(t.localRotation(), math::euler(90, 90, 0));
  // Forward ends straight down. With the delta applied in world axes, yaw would first take forward
  // to +x and a pitch about x would leave it there.
  expectVec(t.forward(), {0, -1, 0});
}

}  // namespace
