/*
 * Answers the stored identifier if the file holds a valid one, and otherwise makes, stores and
 * then answers a new one. Each path through GetAppId ends in a single call of onSuccess or
 * onError, made before it returns.
 */
#include "game/core/InstallationIdProvider.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"

namespace {
// Without trimming, a UUID saved with a final newline would have 37 characters and fail the length
// test.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}
}  // namespace

// Uppercase digits are refused, and the version digit is not examined.
bool InstallationIdProvider::IsUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

void InstallationIdProvider::GetAppId(engine::DataFolder& folder,
                                      std::shared_ptr<AppIdProviderCallback> callback) {
  engine::ReadResult read = folder.Read(kFileName);
  if (read.ok) {
    std::string id = Trim(read.content);
    if (IsUuid(id)) {
      callback->onSuccess(id);
      return;
    }
    engine::Log::Warning(std::string("the installation identifier file \"") + kFileName +
                         "\" does not hold an identifier; a new one is made");
  } else if (!read.notFound) {
    // Only a missing file leads to a new identifier; after another read error, writing could
    // replace a good one.
    callback->onError("could not read the installation identifier: " + read.error);
    return;
  }
  // A fresh generator seeded by the operating system: the identifier must differ between
  // installations even when the game's shared random source is seeded for a replay.
  std::string id = engine::Random().NewGuid();
  // Stored before it is answered, since an unsaved identifier would differ on the next run.
  engine::FileResult written = folder.Write(kFileName, id);
  if (!written.ok) {
    callback->onError("could not store the installation identifier: " + written.error);
    return;
  }
  callback->onSuccess(id);
}
