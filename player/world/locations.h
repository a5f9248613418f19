// Locations: lookup by name and what entering one does.
#pragma once

#include <string_view>

namespace orb {

struct World;

// The first location whose name equals the trimmed name, case ignored; -1.
int FindLocation(const World& world, std::string_view name);

// Enters the location named by curLocName: the actions are cleared, the
// description shown (when asked), the base actions listed and the on-visit
// code run. A name that matches no location is error 4003.
void EnterLocation(World& world, bool showDescription);

} // namespace orb
