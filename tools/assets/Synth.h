// Synthesised placeholder sounds: short effects and looping music, written as 16-bit mono WAV.
#pragma once

#include <string>
#include <vector>

namespace Assets {

/// The names of every effect and music piece the game plays.
const std::vector<std::string>& EffectNames();
const std::vector<std::string>& MusicNames();

/// The WAV file of a sound name; an unknown name gets a neutral blip so every name has a sound.
std::string SynthesiseWav(const std::string& name);

}  // namespace Assets
