// A pad played by a script, for tests and recorded demonstrations: with ROADCREW_VIRTUAL_PAD naming a file
// (a named pipe, usually), the client plugs in one of SDL's virtual game controllers and reads lines from
// the file as they come, one command a line:
//
//   attach | detach            plug the pad in, pull it out (it starts plugged in)
//   press B | release B        hold or let go of a button: a b x y back start leftshoulder rightshoulder
//                              dpup dpdown dpleft dpright (SDL's names)
//   tap B                      press it now, let go on the next frame
//   axis A V                   set an axis (leftx lefty rightx righty lefttrigger righttrigger) to V,
//                              -32768 to 32767
//
// The pad reaches the game as any pad does: through SDL's events and the pad feeder. A control changes
// once a frame at most (a line changing it again waits a frame), so every change is seen however slowly
// the frames come. A line it can't read is said on standard error and skipped.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace app {

class VirtualPad {
 public:
  // Null when the variable is not set; null and why when the pad or the file can't be had.
  static std::unique_ptr<VirtualPad> fromEnvironment(std::string& reason);
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Reads what has come and applies it; once a frame, before SDL's events are pumped.
  void poll(std::ostream& err);

 private:
  VirtualPad() = default;
  bool attach();
  void detach();
  // False when the line must wait for the next frame.
  bool run(const std::string& line, std::ostream& err);

  int fd_ = -1;
  int device_ = -1;   // SDL's device index while attached
  void* joystick_ = nullptr;  // SDL_Joystick, opened so its state can be set
  std::string pending_;
  struct Release {
    int button;
    int frames;
  };
  std::vector<Release> releases_;
  std::vector<std::string> changed_;  // the controls changed this frame ("*": all, by a plug)
};

}  // namespace app
