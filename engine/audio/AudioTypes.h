#pragma once
// Registers the audio components with the type registry under their class names.
namespace jobsite {
void registerAudioTypes();
}
