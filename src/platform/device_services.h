#pragma once
// Device services the game asks for: network reachability, keeping the screen awake,
// vibration, the app's identifier, opening a link and quitting. On the desktop most of them are
// recorded rather than done; every request is in the log so scripts and tests can see it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace playtown {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceServices {
 public:
  // Reachable by local area network unless switched offline (--offline, or by a test).
  NetworkReachability reachability() const {
    return offline_ ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  bool isReachable() const { return reachability() != NetworkReachability::NotReachable; }
  void setOffline(bool offline) { offline_ = offline; }

  const std::string& appIdentifier() const { return appIdentifier_; }
  void setKeepScreenAwake(bool on) { keepScreenAwake_ = on; }
  bool keepScreenAwake() const { return keepScreenAwake_; }
  // Vibrates through the rumble when one is set (the window host sets SDL's haptic rumble where
  // the device has one); every request is counted and logged either way.
  void vibrate();
  void setRumble(std::function<bool()> rumble) { rumble_ = std::move(rumble); }
  int vibrations() const { return vibrations_; }
  // Only http and https links are accepted; the desktop build records them and opens nothing.
  bool openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void requestQuit();
  bool quitRequested() const { return quitRequested_; }

 private:
  bool offline_ = false;
  bool keepScreenAwake_ = false;
  bool quitRequested_ = false;
  int vibrations_ = 0;
  std::string appIdentifier_ = "com.playtown.pretendplay";
  std::vector<std::string> openedUrls_;
  std::function<bool()> rumble_;
};

}  // namespace playtown
