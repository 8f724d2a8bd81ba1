#pragma once

// The persistent Settings object with its panel (music, sound and vibration toggles, mute,
// privacy and reset), drawn over every scene while open.
void BuildSettingsPanel();
