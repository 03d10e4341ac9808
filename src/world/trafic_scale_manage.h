// Lays out the town's traffic and people for the level: five prepared layouts (entry i of each is a pose
// and scale for traffic item i) and five reference scales for the people. A road level picks one by its
// index; a bridge scene whose manager is for another level hides them. A sub-level's parking point calls
// resetTraficScale(), which brings back the traffic hidden at the start of road level index 8.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace world {

class TraficScaleManage : public platform::Component {
  ROADCREW_TYPE(TraficScaleManage)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  std::vector<ObjectRef> SmallScale;
  std::vector<ObjectRef> BTSSM;
  std::vector<ObjectRef> BetweenSM;
  std::vector<ObjectRef> MidScale;
  std::vector<ObjectRef> BigScale;
  std::vector<ObjectRef> Trafic;
  std::vector<ObjectRef> People;
  ObjectRef FirstSize;
  ObjectRef SecondSize;
  ObjectRef ThirdSize;
  ObjectRef ForthSize;
  ObjectRef FifthSize;
  int levelNumber = 0;

  static void reflect(platform::TypeBuilder<TraficScaleManage>& t);
  void start() override;
  void resetTraficScale();

 private:
  // Traffic item i takes the local pose and scale of entry i of the layout.
  void copyLocal(const std::vector<ObjectRef>& layout);
  void peopleScale(const ObjectRef& reference);
  void showAll(const std::vector<ObjectRef>& items, bool on);
};

}  // namespace world
