#include "game/core/RegularIdentity.h"

#include <fstream>
#include <sstream>

#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "game/core/Sha256.h"

namespace {
// The hash's key is the machine id; this message makes the result ours alone.
constexpr std::string_view kApplicationKey = "merge-epochs device identifier";

std::string ReadTrimmed(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = text.find_last_not_of(" \t\r\n");
  return text.substr(b, e - b + 1);
}
}  // namespace

RegularIdentity::RegularIdentity()
    : machineIdFiles_{"/etc/machine-id", "/var/lib/dbus/machine-id"} {}

RegularIdentity::RegularIdentity(std::vector<std::filesystem::path> machineIdFiles)
    : machineIdFiles_(std::move(machineIdFiles)) {}

OperationResult<std::string> RegularIdentity::DeviceUniqueIdentifier() const {
  for (const auto& path : machineIdFiles_) {
    std::string machineId = ReadTrimmed(path);
    if (machineId.empty()) continue;
    return OperationResult<std::string>::Succeeded(
        Sha256::ToHex(Sha256::Hmac(machineId, kApplicationKey)));
  }
  // Nothing stable to derive it from (a container, a stripped-down system): an identifier of this
  // run alone, still hashed the same way so it has the same shape, rather than none at all.
  engine::Log::Warning(
      "[ApplicationIdentity]: the machine has no readable machine id; this run uses an identifier "
      "of its own");
  return OperationResult<std::string>::Succeeded(
      Sha256::ToHex(Sha256::Hmac(engine::Random().NewGuid(), kApplicationKey)));
}

engine::Task<OperationResult<std::string>> RegularIdentity::RequestAsync(
    CancellationToken, std::chrono::milliseconds) {
  co_return DeviceUniqueIdentifier();
}
