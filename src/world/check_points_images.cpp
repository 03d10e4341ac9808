#include "world/check_points_images.h"

#include "platform/ui/render.h"

namespace world {

void CheckPointsImages::reflect(platform::TypeBuilder<CheckPointsImages>& t) {
  t.field("CheckPointSprite", &CheckPointsImages::CheckPointSprite)
      .field("Materials", &CheckPointsImages::Materials)
      .field("CandiesCount", &CheckPointsImages::CandiesCount)
      .method("ChangeCandies", &CheckPointsImages::ChangeCandies);
}

void CheckPointsImages::ChangeCandies() {
  CandiesCount = engine().random().range(0, 2);
  // A list shorter than the pick leaves the look as it is.
  if (!CheckPointSprite || CandiesCount >= static_cast<int>(Materials.size())) return;
  if (platform::Material* m = Materials[CandiesCount].get()) CheckPointSprite->setSharedMaterial(m);
}

}  // namespace world
