// The JSON scene, template and shared-asset loader: what a sound file builds, what a broken one reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/reflect/response_list.h"
#include "platform/scenefile/content_loader.h"
#include "support/temp_dir.h"

namespace {

using platform::Color;
using platform::Ref;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

std::vector<std::string> gHooks;

enum class Mood { Calm = 0, Busy = 1, Angry = 5 };
enum class Raw { First, Second };  // registered without member names: ints only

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
  std::vector<std::string> calls;
  SceneObject* picked = nullptr;
  void Ping() { calls.push_back("Ping"); }
  void SetFlag(bool v) { calls.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
  void SetCount(int v) { calls.push_back("SetCount " + std::to_string(v)); }
  void SetSpeed(float v) { calls.push_back("SetSpeed " + std::to_string(v)); }
  void SetLabel(std::string v) { calls.push_back("SetLabel " + v); }
  void Pick(SceneObject* o) { picked = o; }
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
  Vec2 v2{0};
  Vec3 v3{0};
  Vec4 v4{0};
  Color c;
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

// Logs its hooks, and whether its reference was already set when awake ran.
struct Recorder : platform::Component {
  ROADCREW_TYPE(Recorder)
 public:
  std::string label;
  Ref<SceneObject> peer;
  void awake() override { gHooks.push_back("awake " + label + (peer ? " peer=" + peer->name() : "")); }
  void onEnable() override { gHooks.push_back("enable " + label); }
  static void reflect(platform::TypeBuilder<Recorder>& t) {
    t.field("label", &Recorder::label).field("peer", &Recorder::peer);
  }
};

const std::string kContent = std::string(ROADCREW_SOURCE_DIR) + "/tests/fixtures/scenefile/content";

void registerTestTypes(platform::Registry& r) {
  r.add<Signal>();
  r.add<OtherAsset>();
  r.add<Target>();
  r.add<Special>();
  r.add<Everything>();
  r.add<Recorder>();
  r.addEnum<Mood>("Mood", {{"Calm", 0}, {"Busy", 1}, {"Angry", 5}});
}

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHooks.clear();
    registerTestTypes(engine.registry());
    platform::scenefile::installContentLoader(engine, kContent);
  }

  std::vector<std::string> check(const std::string& text) {
    std::vector<std::string> errors;
    auto build = platform::scenefile::readScene(engine, text, "inline.json", errors);
    EXPECT_EQ(static_cast<bool>(build), errors.empty());
    return errors;
  }

  static bool hasError(const std::vector<std::string>& errors, const std::string& prefix, const std::string& fragment) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.rfind(prefix, 0) == 0 && e.find(fragment) != std::string::npos;
    });
  }

  static std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  }

  std::string logText() {
    std::string out;
    for (const auto& l : engine.log().captured()) out += l.text + "\n";
    return out;
  }

  template <class T>
  T* component(const std::string& path) {
    SceneObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  // Finds inactive objects too, unlike Engine::findObject.
  SceneObject* find(const std::string& path) {
    const size_t slash = path.find('/');
    for (SceneObject* r : engine.roots()) {
      if (r->name() != path.substr(0, slash)) continue;
      return slash == std::string::npos ? r : r->find(path.substr(slash + 1));
    }
    return nullptr;
  }

  platform::Engine engine;
};

// ---------------------------------------------------------------------------------------------------------
// a sound scene
// ---------------------------------------------------------------------------------------------------------

TEST_F(SceneFileTest, GoodSceneSetsEveryKindOfFieldAndResolvesForwardReferences) {
  ASSERT_TRUE(engine.loadSceneNow("good")) << logText();
  SceneObject* level = find("Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tag(), "LevelRoot");
  EXPECT_EQ(level->layer(), 3);
  EXPECT_EQ(level->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(level->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(level->transform().localScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(find("Level/SubLevel2")->activeSelf());
  EXPECT_FALSE(component<Target>("Level/SubLevel2/Point")->enabled());

  auto* e = level->getComponent<Everything>();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->b);
  EXPECT_EQ(e->i, -7);
  EXPECT_EQ(e->f, 2.0f);
  EXPECT_EQ(e->s, "hello");
  EXPECT_EQ(e->v2, Vec2(1, 2));
  EXPECT_EQ(e->v3, Vec3(1, 2, 3));
  EXPECT_EQ(e->v4, Vec4(1, 2, 3, 4));
  EXPECT_EQ(e->c, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(e->mood, Mood::Angry);
  EXPECT_EQ(e->raw, Raw::Second);
  // Forward references: every target is declared after the component that names it.
  EXPECT_EQ(e->obj.get(), find("Level/SubLevel2/Point"));
  EXPECT_EQ(e->must.get(), level);
  EXPECT_EQ(e->target.get(), component<Special>("Level/SubLevel1/Point"));  // a subclass counts
  ASSERT_TRUE(e->signal);
  EXPECT_EQ(e->signal->label, "main");
  EXPECT_EQ(e->prefab.get(), engine.assets().findTemplate("Prefabs/Crate"));
  ASSERT_EQ(e->things.size(), 3u);
  EXPECT_EQ(e->things[0].get(), find("Level/SubLevel1"));
  EXPECT_FALSE(e->things[1]);
  EXPECT_EQ(e->things[2].get(), level);
  EXPECT_EQ(e->weights, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(component<Everything>("Second")->must.get(), find("Level/SubLevel2"));  // a reference across roots

  ASSERT_EQ(e->onDone.size(), 9u);
  e->onDone.invoke();
  EXPECT_FALSE(find("Level/SubLevel1")->activeSelf());
  EXPECT_TRUE(find("Level/SubLevel2")->activeSelf());
  auto* point2 = component<Target>("Level/SubLevel2/Point");
  EXPECT_EQ(point2->calls,
            (std::vector<std::string>{"SetCount 3", "SetSpeed 4.000000", "SetFlag true", "SetLabel go"}));
  EXPECT_EQ(point2->picked, find("Level/SubLevel1"));
  EXPECT_EQ(component<Special>("Level/SubLevel1/Point")->calls, (std::vector<std::string>{"Ping"}));
  EXPECT_EQ(e->signal->raised, 1);
}

TEST_F(SceneFileTest, LoadWakesTheBatchInTwoPassesWithReferencesAlreadySet) {
  // A path to a file works as a scene name too.
  ASSERT_TRUE(engine.loadSceneNow(kContent + "/scenes/wake.json"));
  EXPECT_EQ(gHooks, (std::vector<std::string>{"awake A peer=B", "awake B peer=C", "awake off", "awake C", "enable A",
                                              "enable B", "enable C"}));
  gHooks.clear();
  find("A/Hidden")->setActive(true);
  EXPECT_EQ(gHooks, (std::vector<std::string>{"awake hidden", "enable hidden"}));
}

TEST_F(SceneFileTest, SharedAssetsAreLoadedOnceAndOutliveScenes) {
  ASSERT_TRUE(engine.loadSceneNow("good"));
  Signal* first = component<Everything>("Level")->signal.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->level, 0.5f);
  first->level = 0.75f;  // run-time state a reload from the file would lose
  ASSERT_TRUE(engine.loadSceneNow("again"));
  EXPECT_EQ(find("Level"), nullptr);
  Signal* second = component<Everything>("Other")->signal.get();
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->level, 0.75f);
  EXPECT_EQ(engine.assets().get<Signal>("Channel_Main"), first);
}

// ---------------------------------------------------------------------------------------------------------
// templates
// ---------------------------------------------------------------------------------------------------------

TEST_F(SceneFileTest, TemplateInstancesAreIndependentAndKeepTheirReferencesInside) {
  ASSERT_TRUE(engine.loadSceneNow("instances"));
  SceneObject* a = find("Yard/CrateA");
  SceneObject* b = find("Yard/CrateB");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->transform().localPosition(), Vec3(5, 0, 0));
  auto* ea = a->getComponent<Everything>();
  auto* eb = b->getComponent<Everything>();
  EXPECT_EQ(ea->must.get(), a->find("Lid"));
  EXPECT_EQ(eb->must.get(), b->find("Lid"));
  EXPECT_EQ(ea->obj.get(), a->find("Lid/Hinge"));
  EXPECT_EQ(eb->obj.get(), b->find("Lid/Hinge"));
  EXPECT_EQ(eb->target.get(), b->find("Lid")->getComponent<Target>());
  // "/Crate" inside the template names the root of its own instance, whatever it is renamed to.
  EXPECT_EQ(a->find("Lid/Hinge")->getComponent<Everything>()->must.get(), a);
  EXPECT_EQ(b->find("Lid/Hinge")->getComponent<Everything>()->must.get(), b);

  // Overrides reach CrateB only.
  EXPECT_EQ(b->tag(), "heavy");
  EXPECT_EQ(a->tag(), "Untagged");
  EXPECT_FALSE(b->find("Lid")->activeSelf());
  EXPECT_TRUE(a->find("Lid")->activeSelf());
  EXPECT_FALSE(b->find("Lid")->getComponent<Target>()->enabled());
  EXPECT_TRUE(a->find("Lid")->getComponent<Target>()->enabled());
  auto* hingeB = b->find("Lid/Hinge")->getComponent<Everything>();
  EXPECT_EQ(hingeB->i, 42);
  EXPECT_EQ(hingeB->obj.get(), a);  // an override resolves in the scene that writes it
  EXPECT_EQ(b->find("Lid/Hinge")->layer(), 7);
  EXPECT_EQ(a->find("Lid/Hinge")->getComponent<Everything>()->i, 1);
  // Extra children of an instance sit after the template's own.
  ASSERT_EQ(b->transform().childCount(), 2u);
  EXPECT_EQ(b->transform().child(1).object().getComponent<Everything>()->must.get(), b->find("Lid"));
  // Only CrateA's lid is active: CrateB's recorder stays asleep.
  EXPECT_EQ(gHooks, (std::vector<std::string>{"awake lid peer=Hinge", "enable lid"}));
}

TEST_F(SceneFileTest, AnOverrideAddsComponentsAndChildrenToAPartOfTheCopy) {
  ASSERT_TRUE(engine.loadSceneNow("additions")) << logText();
  SceneObject* crate = find("Yard/CrateC");
  ASSERT_NE(crate, nullptr);
  SceneObject* hinge = crate->find("Lid/Hinge");
  ASSERT_NE(hinge, nullptr);
  // The template's own component stays first; the added ones follow, their paths read from the hinge.
  const auto everything = hinge->getComponents<Everything>();
  ASSERT_EQ(everything.size(), 2u);
  EXPECT_EQ(everything[0]->i, 1);
  EXPECT_EQ(everything[1]->must.get(), crate->find("Lid"));
  EXPECT_EQ(everything[1]->obj.get(), find("Yard/Post"));
  // A "Type.field" of the same override reaches the added component.
  ASSERT_NE(hinge->getComponent<Target>(), nullptr);
  EXPECT_FALSE(hinge->getComponent<Target>()->enabled());
  ASSERT_NE(hinge->find("Pin"), nullptr);
  EXPECT_EQ(hinge->find("Pin")->getComponent<Everything>()->must.get(), crate);
  // Children added at the root by an override come before the instance's own.
  ASSERT_EQ(crate->transform().childCount(), 3u);
  EXPECT_EQ(crate->transform().child(1).object().name(), "Label");
  EXPECT_EQ(crate->transform().child(2).object().name(), "Tail");
  // The template itself is untouched: a plain copy has none of it.
  SceneObject* plain = engine.instantiate(*engine.assets().findTemplate("Prefabs/Crate"));
  EXPECT_EQ(plain->find("Lid/Hinge")->getComponents<Everything>().size(), 1u);
  EXPECT_EQ(plain->find("Lid/Hinge/Pin"), nullptr);
}

TEST_F(SceneFileTest, EngineInstantiateBuildsAndWakesTemplateCopies) {
  platform::Template* tpl = engine.assets().findTemplate("Prefabs/Crate");
  ASSERT_NE(tpl, nullptr);
  SceneObject* holder = engine.createObject("Holder");
  SceneObject* one = engine.instantiate(*tpl, holder);
  const platform::Quat turn = platform::math::euler(0, 90, 0);
  SceneObject* two = engine.instantiate(*tpl, Vec3(10, 0, 0), turn);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->parentObject(), holder);
  EXPECT_EQ(two->parentObject(), nullptr);
  EXPECT_EQ(two->transform().position(), Vec3(10, 0, 0));
  EXPECT_NEAR(two->transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(one->getComponent<Everything>()->must.get(), one->find("Lid"));
  EXPECT_EQ(two->getComponent<Everything>()->must.get(), two->find("Lid"));
  EXPECT_EQ(gHooks, (std::vector<std::string>{"awake lid peer=Hinge", "enable lid", "awake lid peer=Hinge",
                                              "enable lid"}));
}

// ---------------------------------------------------------------------------------------------------------
// errors
// ---------------------------------------------------------------------------------------------------------

struct ErrorCase {
  const char* what;
  const char* json;
  const char* pointer;
  const char* fragment;
};

// An object "A" with an Everything and a Target; FIELDS goes into the Everything.
std::string withFields(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"must": ".", )" + fields +
         R"(}}, {"type": "Target"}], "children": [{"name": "Kid"}]}]})";
}

TEST_F(SceneFileTest, EachKindOfFaultIsReportedWithFileAndJsonPointer) {
  const std::string f = "/objects/0/components/0/fields/";
  const std::vector<std::pair<ErrorCase, std::string>> cases = {
      {{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Everythng"}]}]})",
        "/objects/0/components/0/type", "unknown component type 'Everythng' (did you mean 'Everything'?)"}, ""},
      {{"unknown field", nullptr, "mst", "has no field 'mst' (did you mean 'must'?)"}, R"("mst": 1)"},
      {{"wrong type", nullptr, "f", "wrong type: 'f' is a float"}, R"("f": "fast")"},
      {{"int out of range", nullptr, "i", "out of range"}, R"("i": 3000000000)"},
      {{"float for an int", nullptr, "i", "expected an integer"}, R"("i": 1.5)"},
      {{"short vector", nullptr, "v3", "an array of 3 numbers"}, R"("v3": [1, 2])"},
      {{"bad colour", nullptr, "c", "[r, g, b] or [r, g, b, a]"}, R"("c": [1, 2])"},
      {{"enum member", nullptr, "mood", "'Angy' is not a member of Mood (did you mean 'Angry'?)"}, R"("mood": "Angy")"},
      {{"enum value", nullptr, "mood", "3 is not a value of Mood"}, R"("mood": 3)"},
      {{"enum without names", nullptr, "raw", "takes an int"}, R"("raw": "First")"},
      {{"unresolved", nullptr, "obj", "unresolved reference 'Kidd': 'A' has no child 'Kidd' (did you mean 'Kid'?)"},
       R"("obj": "Kidd")"},
      {{"above the top", nullptr, "obj", "'..' climbs above the top of the file"}, R"("obj": "../..")"},
      {{"no such root", nullptr, "obj", "no top-level object 'B'"}, R"("obj": "/B/Kid")"},
      {{"component missing", nullptr, "target", "reference to the wrong type: 'Kid' (Kid) has no Target component"},
       R"("target": "Kid")"},
      {{"asset for an object", nullptr, "obj", "expected the path of an object"}, R"("obj": "asset:Channel_Main")"},
      {{"asset of the wrong type", nullptr, "signal", "asset 'Other' is a OtherAsset, but 'signal' needs a Signal"},
       R"("signal": "asset:Other")"},
      {{"unknown asset", nullptr, "signal", "unknown shared asset 'Chanel_Main'"}, R"("signal": "asset:Chanel_Main")"},
      {{"unknown template ref", nullptr, "prefab", "unknown template 'Prefabs/Crat'"}, R"("prefab": "template:Prefabs/Crat")"},
      {{"required null", nullptr, "must", "required reference 'must' can't be null"}, R"("must": null)"},
      {{"list given a number", nullptr, "weights", "'weights' is a list of float; expected an array"}, R"("weights": 3)"},
      {{"list of wrong things", nullptr, "things/1", "unresolved reference 'Nope'"}, R"("things": [".", "Nope"])"},
      {{"response: unknown method", nullptr, "onDone/0/method", "has no operation 'Pnig' (did you mean 'Ping'?)"},
       R"("onDone": [{"target": ".", "component": "Target", "method": "Pnig"}])"},
      {{"response: wrong argument", nullptr, "onDone/0/arg", "'SetSpeed' takes a float argument"},
       R"("onDone": [{"target": ".", "component": "Target", "method": "SetSpeed", "arg": "x"}])"},
      {{"response: missing argument", nullptr, "onDone/0", "'SetCount' takes an int argument; add \"arg\""},
       R"("onDone": [{"target": ".", "component": "Target", "method": "SetCount"}])"},
      {{"response: extra argument", nullptr, "onDone/0/arg", "'Ping' takes no argument"},
       R"("onDone": [{"target": ".", "component": "Target", "method": "Ping", "arg": 1}])"},
      {{"response: object call", nullptr, "onDone/0/method", "only SetActive can be called on an object"},
       R"("onDone": [{"target": "Kid", "method": "Ping"}])"},
      {{"response: no component", nullptr, "onDone/0/component", "'Kid' has no Target component"},
       R"("onDone": [{"target": "Kid", "component": "Target", "method": "Ping"}])"},
      {{"response: object arg", nullptr, "onDone/0/arg", "unresolved reference 'Gone'"},
       R"("onDone": [{"target": ".", "component": "Target", "method": "Pick", "arg": "Gone"}])"},
      {{"required left empty", R"({"objects": [{"name": "A", "components": [{"type": "Everything"}]}]})",
        "/objects/0/components/0", "required field 'must' of Everything is left empty"}, ""},
      {{"bad layer", R"({"objects": [{"name": "A", "layer": 32}]})", "/objects/0/layer", "0 to 31"}, ""},
      {{"unknown key", R"({"objects": [{"nmae": "A"}]})", "/objects/0/nmae", "(did you mean 'name'?)"}, ""},
      {{"nameless", R"({"objects": [{}]})", "/objects/0", "an object needs a \"name\""}, ""},
      {{"slash in a name", R"({"objects": [{"name": "A/B"}]})", "/objects/0/name", "can't hold '/'"}, ""},
      {{"asset type as component", R"({"objects": [{"name": "A", "components": [{"type": "Signal"}]}]})",
        "/objects/0/components/0/type", "is a shared-asset type"}, ""},
      {{"ambiguous component", R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields":
          {"must": ".", "target": "."}}, {"type": "Target"}, {"type": "Special"}]}]})",
        "/objects/0/components/0/fields/target", "2 Target components; the reference is ambiguous"}, ""},
      {{"unknown template", R"({"objects": [{"template": "Prefabs/Crat"}]})", "/objects/0/template",
        "unknown template 'Prefabs/Crat': there is no file"}, ""},
      {{"template near miss", R"({"objects": [{"template": "Prefabs/Crat"}]})", "/objects/0/template",
        "(did you mean 'Prefabs/Crate'?)"}, ""},
      {{"template outside", R"({"objects": [{"template": "../scenes/good"}]})", "/objects/0/template",
        "must name a file inside content/resources"}, ""},
      {{"override path", R"({"objects": [{"template": "Prefabs/Crate", "overrides": {"Lidd": {"active": false}}}]})",
        "/objects/0/overrides/Lidd", "the instance has no object at 'Lidd': 'Crate' has no child 'Lidd' (did you mean 'Lid'?)"}, ""},
      {{"override field", R"({"objects": [{"template": "Prefabs/Crate", "overrides": {"Lid/Hinge": {"Everything.ii": 1}}}]})",
        "/objects/0/overrides/Lid~1Hinge/Everything.ii", "Everything has no field 'ii' (did you mean 'i'?)"}, ""},
      {{"override component", R"({"objects": [{"template": "Prefabs/Crate", "overrides": {".": {"Target.x": 1}}}]})",
        "/objects/0/overrides/./Target.x", "'Crate' has no Target component (it has Everything)"}, ""},
      {{"override key", R"({"objects": [{"template": "Prefabs/Crate", "overrides": {".": {"activ": false}}}]})",
        "/objects/0/overrides/./activ", "(did you mean 'active'?)"}, ""},
      {{"override adds an unknown component", R"({"objects": [{"template": "Prefabs/Crate", "overrides": {"Lid": {"components": [{"type": "Targt"}]}}}]})",
        "/objects/0/overrides/Lid/components/0/type", "unknown component type 'Targt' (did you mean 'Target'?)"}, ""},
      {{"override adds a child with a bad path", R"({"objects": [{"template": "Prefabs/Crate", "overrides": {"Lid": {"children": [{"name": "K", "components": [{"type": "Everything", "fields": {"must": "../Hingee"}}]}]}}}]})",
        "/objects/0/overrides/Lid/children/0/components/0/fields/must", "'Lid' has no child 'Hingee' (did you mean 'Hinge'?)"}, ""},
      {{"override clears a required ref", R"({"objects": [{"template": "Prefabs/Crate", "overrides": {".": {"Everything.must": null}}}]})",
        "/objects/0/overrides/./Everything.must", "can't be null"}, ""},
      {{"duplicate key", R"({"objects": [{"name": "A", "children": [{"name": "B"}], "name": "C"}]})", "/objects/0/name",
        "duplicate key"}, ""},
      {{"duplicate key deeper", R"({"objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Target",
          "type": "Target"}]}]})", "/objects/0/components/1/type", "duplicate key"}, ""},
      {{"malformed", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "line 2, column 16", "malformed JSON: syntax error"}, ""},
      {{"number overflow", R"({"objects": [{"name": "A", "layer": 1e999}]})", "malformed JSON", "number overflow"}, ""},
      {{"not a scene", "[1, 2]", "/", "a scene file is an object"}, ""},
  };
  for (const auto& [c, fields] : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.json ? std::string(c.json) : withFields(fields);
    const std::string pointer = c.json ? std::string(c.pointer) : f + c.pointer;
    const std::vector<std::string> errors = check(text);
    EXPECT_TRUE(hasError(errors, "inline.json: " + pointer + ": ", c.fragment)) << joined(errors);
  }
}

TEST_F(SceneFileTest, ABrokenTemplateReportsItsOwnFileUnderTheInstance) {
  const std::vector<std::string> errors =
      check(R"({"objects": [{"template": "Prefabs/Broken"}, {"template": "Prefabs/Broken"}]})");
  EXPECT_TRUE(hasError(errors, "inline.json: /objects/0/template: ", "template 'Prefabs/Broken' doesn't load")) << joined(errors);
  EXPECT_TRUE(hasError(errors, kContent + "/resources/Prefabs/Broken.json: /components/0/fields/must: ",
                       "unresolved reference 'Nowhere'"))
      << joined(errors);
  // Instanced twice, its own fault is listed once.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("Nowhere") != std::string::npos; }),
            1);
}

TEST_F(SceneFileTest, ATemplateThatInstancesItselfIsRefused) {
  const std::vector<std::string> errors = check(R"({"objects": [{"template": "Prefabs/Loop"}]})");
  EXPECT_TRUE(hasError(errors, "inline.json: /objects/0/template: ", "template 'Prefabs/Loop' doesn't load")) << joined(errors);
  EXPECT_TRUE(hasError(errors, kContent + "/resources/Prefabs/LoopBack.json: /template: ",
                       "instances itself: Prefabs/Loop -> Prefabs/LoopBack -> Prefabs/Loop"))
      << joined(errors);
}

TEST_F(SceneFileTest, ABadSceneReportsEveryFaultAndLeavesTheRunningSceneAlone) {
  ASSERT_TRUE(engine.loadSceneNow("good"));
  SceneObject* level = find("Level");
  const std::string file = kContent + "/scenes/bad.json";
  const std::vector<std::string> errors = platform::scenefile::checkSceneFile(engine, file);
  EXPECT_TRUE(hasError(errors, file + ": /objects/0/layer: ", "0 to 31")) << joined(errors);
  EXPECT_TRUE(hasError(errors, file + ": /objects/0/components/0/type: ", "did you mean 'Target'?")) << joined(errors);
  EXPECT_TRUE(hasError(errors, file + ": /objects/0/components/1/fields/mst: ", "did you mean 'must'?")) << joined(errors);
  EXPECT_TRUE(hasError(errors, file + ": /objects/0/components/1/fields/f: ", "wrong type")) << joined(errors);
  EXPECT_TRUE(hasError(errors, file + ": /objects/0/components/1/fields/obj: ", "'..' climbs above")) << joined(errors);
  EXPECT_TRUE(hasError(errors, file + ": /objects/0/components/1: ", "required field 'must'")) << joined(errors);
  EXPECT_TRUE(hasError(errors, file + ": /objects/1/template: ", "unknown template 'Prefabs/Dumpr'")) << joined(errors);
  EXPECT_EQ(errors.size(), 7u) << joined(errors);

  EXPECT_FALSE(engine.loadSceneNow("bad"));
  EXPECT_EQ(find("Level"), level);
  EXPECT_EQ(engine.sceneName(), "good");
  EXPECT_NE(logText().find(file + ": /objects/0/components/1/fields/mst: "), std::string::npos);

  EXPECT_FALSE(engine.loadSceneNow("nowhere"));
  EXPECT_NE(logText().find("Scene 'nowhere' couldn't be loaded: no scene file"), std::string::npos);
  EXPECT_EQ(find("Level"), level);
}

TEST_F(SceneFileTest, MalformedFileNamesLineAndColumn) {
  const std::string file = kContent + "/scenes/malformed.json";
  const std::vector<std::string> errors = platform::scenefile::checkSceneFile(engine, file);
  ASSERT_EQ(errors.size(), 1u) << joined(errors);
  EXPECT_EQ(errors[0].rfind(file + ": line 4, column 45: malformed JSON: ", 0), 0u) << errors[0];
}

TEST_F(SceneFileTest, DeeplyNestedJsonIsRefusedWithoutExhaustingTheStack) {
  // Found by the fuzzer: describing a deeply nested value in a message overflowed the stack.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  for (const std::string& text : {deep, R"({"objects": [{"name": "A", "tag": [1, )" + deep + "]}]}"}) {
    const std::vector<std::string> errors = check(text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("malformed JSON: values nest deeper than 256 levels"), std::string::npos);
  }
  // Nesting a content file really uses is fine.
  EXPECT_TRUE(check(R"({"objects": [{"name": "A", "tag": "x"}]})").empty());
}

TEST_F(SceneFileTest, SharedAssetFilesAreCheckedToo) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"type": "Target"})", "/type: 'Target' is a component type"},
      {R"({"type": "Signl"})", "/type: unknown shared-asset type 'Signl' (did you mean 'Signal'?)"},
      {R"({"type": "Signal", "fields": {"levl": 1}})", "/fields/levl: Signal has no field 'levl' (did you mean 'level'?)"},
      {R"({"type": "Signal", "fields": {"level": true}})", "/fields/level: wrong type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> errors;
    EXPECT_EQ(platform::scenefile::readAsset(engine, c.json, "asset.json", errors), nullptr);
    EXPECT_TRUE(hasError(errors, "asset.json: ", c.error)) << joined(errors);
  }
}

}  // namespace

namespace {

// Templates written for the case into a content folder of their own: chains of files instancing the next.
class TemplateChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "resources" / "Chain");
    platform::scenefile::installContentLoader(engine, dir.path());
  }

  // Chain/T0 ... Chain/T<length - 1>, each holding `copies` instances of the next, the last one empty.
  void writeChain(int length, int copies) {
    for (int k = 0; k < length; ++k) {
      std::string children;
      for (int c = 0; c < copies && k + 1 < length; ++c)
        children += std::string(c ? ", " : "") + R"({"template": "Chain/T)" + std::to_string(k + 1) + R"("})";
      std::ofstream(dir.path() / "resources" / "Chain" / ("T" + std::to_string(k) + ".json"))
          << R"({"name": "T)" << k << R"(", "children": [)" << children << "]}";
    }
  }

  std::string load() {
    std::vector<std::string> errors;
    auto build = platform::scenefile::readScene(engine, R"({"objects": [{"template": "Chain/T0"}]})", "inline.json", errors);
    EXPECT_EQ(static_cast<bool>(build), errors.empty());
    std::string out;
    for (const auto& e : errors) out += e + "\n";
    return out;
  }

  testing_support::TempDir dir{"roadcrew-chains"};
  platform::Engine engine;
};

// Found with hostile content: each file read is a level of recursion, and a few thousand overflowed the
// stack already in a level's pre-check.
TEST_F(TemplateChainTest, AChainThousandsOfFilesDeepIsRefusedNamingItsStart) {
  writeChain(3000, 1);
  const std::string errors = load();
  EXPECT_NE(errors.find("templates nest more than 48 files deep, from 'Chain/T0'; the chain is refused"),
            std::string::npos) << errors.substr(0, 2000);
}

TEST_F(TemplateChainTest, AChainWithinTheLimitLoads) {
  writeChain(40, 1);
  EXPECT_EQ(load(), "");
}

// A few kilobytes of templates that each instance the next twice: two to the 40th objects, refused
// instead of taking minutes and gigabytes.
TEST_F(TemplateChainTest, TemplatesThatMultiplyPastTheObjectLimitAreRefusedNamingTheFile) {
  writeChain(40, 2);
  const std::string errors = load();
  EXPECT_NE(errors.find("would make more than 100000 objects"), std::string::npos) << errors.substr(0, 2000);
  EXPECT_NE(errors.find("resources/Chain/T"), std::string::npos) << errors.substr(0, 2000);
}

TEST_F(TemplateChainTest, TemplatesThatMultiplyWithinTheLimitLoad) {
  writeChain(12, 2);  // 4095 objects
  EXPECT_EQ(load(), "");
}

}  // namespace

namespace {

// Engines that share the parsed files of one content folder, as the fuzz targets make them.
class SharedDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "resources");
    std::filesystem::create_directories(dir.path() / "assets");
    write("assets/Channel.json", R"({"type": "Signal", "fields": {"label": "main", "level": 0.5}})");
    write("resources/Box.json", R"({"name": "Box", "components": [{"type": "Everything", "fields": {"must": "."}}]})");
    write("scenes/Level.json", R"({"objects": [{"name": "Level", "components": [{"type": "Everything",
        "fields": {"must": ".", "signal": "asset:Channel", "prefab": "template:Box"}}]}]})");
  }

  void write(const std::string& file, const std::string& text) { std::ofstream(dir.path() / file) << text; }

  std::unique_ptr<platform::Engine> engine() {
    auto e = std::make_unique<platform::Engine>();
    registerTestTypes(e->registry());
    platform::scenefile::installContentLoader(*e, dir.path(), documents);
    return e;
  }

  static Everything* level(platform::Engine& e) {
    SceneObject* o = e.findObject("Level");
    return o ? o->getComponent<Everything>() : nullptr;
  }

  testing_support::TempDir dir{"roadcrew-shared"};
  std::shared_ptr<platform::scenefile::ParsedDocuments> documents = platform::scenefile::makeParsedDocuments();
};

TEST_F(SharedDocumentsTest, EachEngineBuildsItsOwnObjectsOnItsOwnAssets) {
  auto first = engine();
  ASSERT_TRUE(first->loadSceneNow("Level"));
  auto second = engine();
  ASSERT_TRUE(second->loadSceneNow("Level"));
  Everything* a = level(*first);
  Everything* b = level(*second);
  ASSERT_TRUE(a && b && a->signal && b->signal && a->prefab && b->prefab);
  EXPECT_EQ(b->signal.get(), second->assets().get<Signal>("Channel"));
  EXPECT_NE(b->signal.get(), a->signal.get());
  EXPECT_NE(b->prefab.get(), a->prefab.get());
  a->signal->level = 0.75f;  // run-time state of one engine is none of the other's
  EXPECT_EQ(b->signal->level, 0.5f);
  first.reset();  // the second outlives the first's assets
  SceneObject* copy = second->instantiate(*b->prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Box");
}

TEST_F(SharedDocumentsTest, AFileThatReadsOtherwiseIsParsedAgain) {
  ASSERT_TRUE(engine()->loadSceneNow("Level"));
  write("resources/Box.json", R"({"name": "Crate", "components": [{"type": "Everything", "fields": {"must": "."}}]})");
  write("assets/Channel.json", R"({"type": "Signal", "fields": {"label": "main", "level": 2}})");
  auto later = engine();
  ASSERT_TRUE(later->loadSceneNow("Level"));
  EXPECT_EQ(level(*later)->signal->level, 2.0f);
  EXPECT_EQ(later->instantiate(*level(*later)->prefab)->name(), "Crate");
}

TEST_F(SharedDocumentsTest, AFileWithFaultsReportsThemAtEveryLoad) {
  write("scenes/Twice.json", R"({"objects": [{"name": "A", "name": "B"}]})");
  write("scenes/Unknown.json", R"({"objects": [{"name": "A", "components": [{"type": "Nothing"}]}]})");
  for (int load = 0; load < 2; ++load) {
    auto e = engine();
    EXPECT_FALSE(e->loadSceneNow("Twice")) << load;
    EXPECT_FALSE(e->loadSceneNow("Unknown")) << load;
    std::string log;
    for (const auto& l : e->log().captured()) log += l.text + "\n";
    EXPECT_NE(log.find("duplicate key"), std::string::npos) << load << log;
    EXPECT_NE(log.find("Nothing"), std::string::npos) << load << log;
  }
}

}  // namespace
