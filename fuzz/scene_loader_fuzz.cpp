// libFuzzer target: arbitrary bytes as a scene, a template and a shared-asset file.
//
// Sound inputs are built, woken and ticked, and their components walk every reference they were given,
// so a reference of the wrong type or to the wrong object shows up under the sanitizers. Templates and
// assets come from the scene-file test fixtures, which also make a good seed corpus:
//
//   CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DROADCREW_FUZZ=ON -DROADCREW_BENCH=OFF \
//       -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
//   ninja -C build-fuzz scene_loader_fuzz
//   mkdir -p /tmp/scene-corpus
//   ./build-fuzz/fuzz/scene_loader_fuzz -dict=fuzz/scene_loader.dict -max_total_time=60 \
//       /tmp/scene-corpus tests/fixtures/scenefile/content/scenes
#include "app/game_types.h"
#include "platform/platform_types.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/reflect/response_list.h"
#include "platform/scenefile/content_loader.h"

namespace {

using platform::Ref;
using platform::SceneObject;

enum class Mood { Calm = 0, Busy = 1, Angry = 5 };
enum class Raw { First, Second };

struct Signal : platform::Asset {
  ROADCREW_TYPE(Signal)
 public:
  std::string label;
  float level = 0;
  int raised = 0;
  void Raise() { ++raised; }
  static void reflect(platform::TypeBuilder<Signal>& t) {
    t.field("label", &Signal::label).field("level", &Signal::level).method("Raise", &Signal::Raise);
  }
};

struct OtherAsset : platform::Asset {
  ROADCREW_TYPE(OtherAsset)
};

struct Target : platform::Component {
  ROADCREW_TYPE(Target)
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  void Ping() { ++count; }
  void SetFlag(bool v) { count += v ? 1 : 2; }
  void SetCount(int v) { count = v; }
  void SetSpeed(float v) { speed = v; }
  void SetLabel(std::string v) { label = std::move(v); }
  void Pick(SceneObject* o) { label = o ? o->name() : std::string(); }
  static void reflect(platform::TypeBuilder<Target>& t) {
    t.method("Ping", &Target::Ping)
        .method("SetFlag", &Target::SetFlag)
        .method("SetCount", &Target::SetCount)
        .method("SetSpeed", &Target::SetSpeed)
        .method("SetLabel", &Target::SetLabel)
        .method("Pick", &Target::Pick);
  }
};

struct Special : Target {
  ROADCREW_TYPE(Special)
 public:
  static void reflect(platform::TypeBuilder<Special>& t) { t.base<Target>(); }
};

struct Everything : platform::Component {
  ROADCREW_TYPE(Everything)
 public:
  bool b = false;
  int i = 0;
  float f = 0;
  std::string s;
  platform::Vec2 v2{0};
  platform::Vec3 v3{0};
  platform::Vec4 v4{0};
  platform::Color c;
  Mood mood = Mood::Calm;
  Raw raw = Raw::First;
  Ref<SceneObject> obj;
  Ref<SceneObject> must;
  Ref<Target> target;
  Ref<Signal> signal;
  Ref<platform::Template> prefab;
  std::vector<Ref<SceneObject>> things;
  std::vector<float> weights;
  platform::ResponseList onDone;

  void start() override {
    // Touch everything through its declared type.
    size_t sum = s.size() + weights.size();
    if (obj) sum += obj->name().size();
    if (must) sum += must->name().size();
    if (target) sum += target->label.size() + static_cast<size_t>(target->count);
    if (signal) sum += signal->label.size();
    for (const auto& t : things)
      if (t) sum += t->transform().childCount();
    if (prefab && depth < 2) {
      SceneObject* copy = engine().instantiate(*prefab, &object());
      if (Everything* e = copy ? copy->getComponent<Everything>() : nullptr) e->depth = depth + 1;
    }
    onDone.invoke();
    (void)sum;
  }

  int depth = 0;

  static void reflect(platform::TypeBuilder<Everything>& t) {
    t.field("b", &Everything::b)
        .field("i", &Everything::i)
        .field("f", &Everything::f)
        .field("s", &Everything::s)
        .field("v2", &Everything::v2)
        .field("v3", &Everything::v3)
        .field("v4", &Everything::v4)
        .field("c", &Everything::c)
        .field("mood", &Everything::mood)
        .field("raw", &Everything::raw)
        .field("obj", &Everything::obj)
        .field("must", &Everything::must)
        .required()
        .field("target", &Everything::target)
        .field("signal", &Everything::signal)
        .field("prefab", &Everything::prefab)
        .field("things", &Everything::things)
        .field("weights", &Everything::weights)
        .field("onDone", &Everything::onDone);
  }
};

struct Recorder : platform::Component {
  ROADCREW_TYPE(Recorder)
 public:
  std::string label;
  Ref<SceneObject> peer;
  void awake() override {
    if (peer) label += peer->name();
  }
  static void reflect(platform::TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label).field("peer", &Recorder::peer);
  }
};

void registerFuzzTypes(platform::Registry& r) {
  r.add<Signal>();
  r.add<OtherAsset>();
  r.add<Target>();
  r.add<Special>();
  r.add<Everything>();
  r.add<Recorder>();
  r.addEnum<Mood>("Mood", {{"Calm", 0}, {"Busy", 1}, {"Angry", 5}});
  // The real engine and game types too, so fuzzed scenes reach their hooks with odd field values.
  platform::registerPlatformTypes(r);
  app::registerGameTypes(r);
}

const char* const kContent = ROADCREW_SOURCE_DIR "/tests/fixtures/scenefile/content";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::Engine engine;
  registerFuzzTypes(engine.registry());
  platform::scenefile::installContentLoader(engine, kContent);

  std::vector<std::string> errors;
  if (auto build = platform::scenefile::readScene(engine, text, "fuzz.json", errors)) {
    build(engine);
    for (int i = 0; i < 10; ++i) engine.tickFor(0.5);  // long enough for scheduled steps to come due
  }
  errors.clear();
  if (auto tpl = platform::scenefile::readTemplate(engine, text, "fuzz.json", errors)) {
    engine.instantiate(*tpl);
    engine.instantiate(*tpl, platform::Vec3(1, 2, 3), platform::math::euler(0, 90, 0));
    engine.tick();
  }
  errors.clear();
  if (auto asset = platform::scenefile::readAsset(engine, text, "fuzz.json", errors)) {
    const platform::Asset& made = *asset;
    if (const platform::TypeInfo* type = engine.registry().find(typeid(made))) engine.assets().adopt("fuzzed", std::move(asset), *type);
  }
  return 0;
}
