#pragma once
// Whether the device has any network: a network interface that is up and running, is not the
// loopback one, and has an address. What analytics reports as "connection".
class NetworkReachability {
 public:
  static bool AnyNetwork();
};
