/*
 * Records the game's device requests in counters, flags and a list and logs them; only vibration
 * can go further, through the rumble callback.
 */
#include "platform/device_services.h"

#include "platform/log.h"

namespace playtown {

void DeviceServices::vibrate() {
  ++vibrations_;
  if (rumble_ && rumble_())
    logInfo("device: vibrate (rumble)");
  else
    logInfo("device: vibrate");
}

bool DeviceServices::openUrl(const std::string& url) {
  bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web || url.find_first_of(" \n\r\t\"'`") != std::string::npos) {
    logWarning("device: refused to open \"" + url + "\" (only plain http and https links)");
    return false;
  }
  openedUrls_.push_back(url);
  logInfo("device: open " + url);
  return true;
}

void DeviceServices::requestQuit() {
  quitRequested_ = true;
  logInfo("device: quit");
}

}  // namespace playtown
