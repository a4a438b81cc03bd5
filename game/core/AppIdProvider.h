#pragma once
// The platform's source of the installation's identifier and its answer interface. On a phone
// this is the maker's device-side library; on the desktop it is InstallationIdProvider. A
// provider answers through the callback exactly once (success with an identifier, or an error
// text), now or later, possibly from another thread; or, when broken, never: the caller does not
// rely on an answer and applies its own time-out.
#include <memory>
#include <string>

namespace engine {
class DataFolder;
}

class AppIdProviderCallback {
 public:
  virtual ~AppIdProviderCallback() = default;
  virtual void onSuccess(const std::string& id) = 0;
  virtual void onError(const std::string& error) = 0;
};

class AppIdProvider {
 public:
  virtual ~AppIdProvider() = default;
  // `folder` is where this installation keeps its files (the desktop's counterpart of the
  // phone's current activity).
  virtual void GetAppId(engine::DataFolder& folder,
                        std::shared_ptr<AppIdProviderCallback> callback) = 0;
};
