// What the host's screen lists for the partner to type: the machine's own
// addresses with the port ("192.0.2.7:7781", "[2001:db8::7]:7781"), IPv4 first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> HostAddresses(uint16_t port);
