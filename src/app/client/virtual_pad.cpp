#include "app/client/virtual_pad.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <sstream>

namespace app {

namespace {

// A tap lets go on the next frame: SDL sees the press in one frame's events and the release in the next.
constexpr int kTapFrames = 1;

SDL_Joystick* joystickOf(void* p) { return static_cast<SDL_Joystick*>(p); }

}  // namespace

std::unique_ptr<VirtualPad> VirtualPad::fromEnvironment(std::string& reason) {
  const char* file = std::getenv("ROADCREW_VIRTUAL_PAD");
  if (!file || !*file) return nullptr;
  std::unique_ptr<VirtualPad> pad(new VirtualPad());
  // Without blocking: a pipe nobody writes to yet reads as empty, and the game plays on meanwhile.
  pad->fd_ = open(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (pad->fd_ < 0) {
    reason = std::string("ROADCREW_VIRTUAL_PAD: ") + file + ": " + std::strerror(errno);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0 || !pad->attach()) {
    reason = std::string("ROADCREW_VIRTUAL_PAD: no virtual pad: ") + SDL_GetError();
    return nullptr;
  }
  return pad;
}

VirtualPad::~VirtualPad() {
  detach();
  if (fd_ >= 0) close(fd_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool VirtualPad::attach() {
  if (joystick_) return true;
  device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device_ < 0) return false;
  joystick_ = SDL_JoystickOpen(device_);
  return joystick_ != nullptr;
}

void VirtualPad::detach() {
  if (!joystick_) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystickOf(joystick_));
  SDL_JoystickClose(joystickOf(joystick_));
  joystick_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  releases_.clear();
}

void VirtualPad::poll(std::ostream& err) {
  changed_.clear();
  for (auto it = releases_.begin(); it != releases_.end();) {
    if (--it->frames > 0) {
      ++it;
      continue;
    }
    if (joystick_) SDL_JoystickSetVirtualButton(joystickOf(joystick_), it->button, SDL_RELEASED);
    changed_.emplace_back(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(it->button)));
    it = releases_.erase(it);
  }
  char buffer[512];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    pending_.append(buffer, static_cast<size_t>(n));
  }
  // Each button or axis changes once a frame at most, so SDL sees every change however slow the frames
  // come: a line that would change one again waits for the next frame, and the lines after it with it.
  for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
    const std::string line = pending_.substr(0, end);
    if (!run(line, err)) break;
    pending_.erase(0, end + 1);
  }
}

bool VirtualPad::run(const std::string& line, std::ostream& err) {
  std::istringstream words(line);
  std::string command, name;
  words >> command;
  if (command.empty()) return true;
  if (command == "attach" || command == "detach") {
    // Plugging in and out is a change of every control.
    if (!changed_.empty()) return false;
    changed_.push_back("*");
    if (command == "detach") detach();
    else if (!attach()) err << "roadcrew: virtual pad: " << SDL_GetError() << '\n';
    return true;
  }
  words >> name;
  if (!joystick_) {
    err << "roadcrew: virtual pad: '" << line << "': the pad is not plugged in\n";
    return true;
  }
  const bool pendingRelease = std::any_of(releases_.begin(), releases_.end(), [&](const Release& r) {
    return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(r.button)) == name;
  });
  if (pendingRelease || std::find(changed_.begin(), changed_.end(), name) != changed_.end() ||
      std::find(changed_.begin(), changed_.end(), "*") != changed_.end())
    return false;
  changed_.push_back(name);
  if (command == "press" || command == "release" || command == "tap") {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) {
      err << "roadcrew: virtual pad: '" << line << "': no such button\n";
      return true;
    }
    SDL_JoystickSetVirtualButton(joystickOf(joystick_), b, command == "release" ? SDL_RELEASED : SDL_PRESSED);
    if (command == "tap") releases_.push_back({b, kTapFrames});
    return true;
  }
  if (command == "axis") {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(name.c_str());
    long value = 0;
    if (a == SDL_CONTROLLER_AXIS_INVALID || !(words >> value) || value < -32768 || value > 32767) {
      err << "roadcrew: virtual pad: '" << line << "': an axis and a value from -32768 to 32767\n";
      return true;
    }
    SDL_JoystickSetVirtualAxis(joystickOf(joystick_), a, static_cast<Sint16>(value));
    return true;
  }
  err << "roadcrew: virtual pad: '" << line << "': unknown command\n";
  return true;
}

}  // namespace app
