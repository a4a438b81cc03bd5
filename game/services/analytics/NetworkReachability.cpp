/*
 * Walks the system's interface list once and stops at the first interface that qualifies.
 */
#include "game/services/analytics/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

bool NetworkReachability::AnyNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool any = false;
  for (ifaddrs* a = list; a != nullptr && !any; a = a->ifa_next) {
    // The system may list an interface with no address, so the pointer is tested before its family
    // is read.
    if (a->ifa_addr == nullptr) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    any = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return any;
}
