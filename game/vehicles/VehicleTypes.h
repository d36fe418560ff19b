#pragma once
// Registers the road vehicles' behaviours.
namespace jobsite::game {
void registerVehicleTypes();
}
