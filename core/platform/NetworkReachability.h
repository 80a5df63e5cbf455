#pragma once

namespace marivel {

// How the device reaches the network, as the platform reports it.
enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

} // namespace marivel
