// Working a strip of road tiles: the leveler's blade, the roller's drum, the paver and the water tank's
// spray change the look of each tile they pass over. The player tells the tiles still to do by their
// look, as a person does: the look most tiles of the strip had when it came into view is the look of
// work not yet done; a tile that looks any other way is done.
//
// While a machine is driven (the driving keys are shown) and no route of rings is shown, the player
// drives along the tiles still to do, slowing for the "Stop" marks ahead, until none is left or the task
// shows it is over: a parking marker comes into view, or the tiles left stop changing however they are
// driven over. Then the route and parking behaviour takes over and drives to the parking marker.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay.h"

namespace platform {
class MeshRenderer;
}

namespace app {

// What a tile's surface shows.
struct TileLook {
  std::string texture;
  float metallic = 0;
  platform::Color color{1, 1, 1, 1};

  static TileLook of(const platform::MeshRenderer& renderer);
  bool matches(const platform::MeshRenderer& renderer) const;
};

// The look most of these renderers show; none for none.
std::optional<TileLook> commonLook(const std::vector<const platform::MeshRenderer*>& renderers);

// Where to steer to work the tiles still to do (their positions): the middle of those within a few
// metres of the nearest one ahead, so a wide strip is driven down its middle and a narrow one along its
// line. With none ahead, on over those still under the machine, else back to the nearest. None when
// nothing is left.
std::optional<platform::Vec3> chooseStripTarget(const GroundPose& vehicle, const std::vector<platform::Vec3>& undone);

// The speed to keep to with these "Stop" marks shown: slow for one just ahead, else no limit.
float speedNearStopMarks(const GroundPose& vehicle, const std::vector<platform::Vec3>& stops);

class DriveAlongStrip : public Behaviour {
 public:
  // The tags the road tiles carry: earth for the blade, the spray and the paver, stone for the roller.
  static constexpr std::string_view kTileTags[] = {"dirt", "stone"};
  static constexpr float kStopMarkSpeed = 3;
  // No tile done for this long: those left do not change, whatever the machine does.
  static constexpr double kGiveUpSeconds = 30;

  std::string_view activity() const override { return "working the strip"; }
  bool act(const PlayerView& view, PlayerHands& hands) override;

 private:
  void gatherUndone(const PlayerView& view);
  bool taskOver(const PlayerView& view);
  void forget();

  // For each tag, the look of the tiles still to do, from the first sight of them.
  std::optional<TileLook> undoneLook_[std::size(kTileTags)];
  // Watching the work since the strip came into view.
  bool watching_ = false;
  bool over_ = false;
  size_t parkingsAtFirstSight_ = 0;
  size_t fewestUndone_ = 0;
  double doneOneAt_ = 0;
  Driver driver_;
  std::vector<const platform::SceneObject*> tagged_;
  std::vector<const platform::MeshRenderer*> seen_;
  std::vector<platform::Vec3> undone_, rings_, stops_, parkings_;
};

}  // namespace app
