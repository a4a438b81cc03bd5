#pragma once
// The fallback identity: the device's unique identifier. On the desktop it is derived from the
// machine's id (/etc/machine-id, else /var/lib/dbus/machine-id) by a keyed SHA-256 hash, so the
// machine id itself never leaves the machine and other programs that hash it get other values.
// It answers at once and always succeeds: a machine without a readable id gets an identifier
// made for this run (hashed the same way), so the services never start without one.
#include <filesystem>
#include <vector>

#include "game/core/IApplicationIdentity.h"

class RegularIdentity : public IApplicationIdentity {
 public:
  RegularIdentity();
  // The machine-id files to try, in order.
  explicit RegularIdentity(std::vector<std::filesystem::path> machineIdFiles);

  engine::Task<OperationResult<std::string>> RequestAsync(
      CancellationToken token, std::chrono::milliseconds timeout) override;

  // 64 lowercase hexadecimal characters.
  OperationResult<std::string> DeviceUniqueIdentifier() const;

 private:
  std::vector<std::filesystem::path> machineIdFiles_;
};
