#pragma once
// The desktop's installation identifier: a random version-4 UUID made on the first request and
// kept in the data folder under kFileName, so that it stays the same for as long as the
// player's data folder does. A file that does not hold a UUID (hand-edited, truncated) is
// replaced by a new one, with a warning. Answers synchronously.
#include "game/core/AppIdProvider.h"

class InstallationIdProvider : public AppIdProvider {
 public:
  static constexpr const char* kFileName = "installation-id";

  void GetAppId(engine::DataFolder& folder,
                std::shared_ptr<AppIdProviderCallback> callback) override;

  // True for a 36-character UUID text in lowercase hexadecimal.
  static bool IsUuid(const std::string& text);
};
