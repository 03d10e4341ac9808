// The boot step: checks the app services, registers the in-app defaults, fetches and activates the
// remote values, stores the master ad configuration and the global ad switch, then loads the first game
// scene. Every continuation runs on the main thread once the step before it has completed, whatever
// its outcome; every network step has a time limit, so a remote that never answers delays boot by that
// limit at most and the game goes on with the defaults.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace platform {
enum class DependencyStatus;
struct FetchOutcome;
}  // namespace platform

namespace ads {

class RemoteConfigInitialize : public platform::Component {
  ROADCREW_TYPE(RemoteConfigInitialize)
 public:
  // The scene loaded when boot is done; empty: none (a level run from the command line loads its own).
  std::string nextScene = "Startup";

  static void reflect(platform::TypeBuilder<RemoteConfigInitialize>& t);
  void start() override;
  bool finished() const { return finished_; }

 private:
  void OnDependencies(platform::DependencyStatus status);
  void OnFetched();
  void ReadValues();
  void LoadNextScene();

  bool finished_ = false;
};

}  // namespace ads
