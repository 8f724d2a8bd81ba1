#pragma once

class PlayerInteraction;

// The fists of the player's hands: a contact volume on each (off until a punch), the super
// punch's glow on each, the burst where a super punch lands, the punch settings and sound.
void BuildFists(PlayerInteraction& player);
