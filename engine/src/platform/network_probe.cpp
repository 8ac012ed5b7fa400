#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/platform.h"

namespace engine {
namespace {

// A link that is up and running and carries an IPv4 or IPv6 address counts as a network; loopback
// does not, since it reaches nothing beyond this machine.
bool nonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        const int family = a->ifa_addr->sa_family;
        up = running && (family == AF_INET || family == AF_INET6);
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace

void Platform::useSystemNetworkProbe() {
    _networkProbe = nonLoopbackInterfaceUp;
}

}  // namespace engine
