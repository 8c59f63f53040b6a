// The placeholder art in one flat style: rounded shapes, soft gradients, readable initials.
#pragma once

#include "Canvas.h"
#include "SdlIo.h"

#include <string>

namespace Assets {

/// What a picture shows; chosen from the content key that names it.
enum class ArtKind {
    Portrait,    // a girl, half figure (view templates, offer foregrounds)
    Avatar,      // a girl's round small picture
    Background,  // full-screen or card backgrounds
    Icon,        // trends, seasons, events, offers, chat items: a badge with initials
    Chest,       // safes
    Photo,       // a girl's photo (album)
    Currency,    // dollars, martinis, hard currency, energy, event currencies
};

/// Width and height in pixels of a kind's pictures.
std::pair<int, int> ArtSize(ArtKind kind);

/// Draws one picture. `label` gives the letters shown (a name; its initials for badges), `seed` the colours
/// (the same seed always gives the same picture).
Canvas DrawArt(ArtKind kind, const std::string& label, const std::string& seed, TextRenderer& text);

/// Initials of a label: the first letter of its first two words ("Street style" -> "SS", "rachel" -> "R").
std::string Initials(const std::string& label);

/// A stable 32-bit hash of a text (FNV-1a).
std::uint32_t StableHash(const std::string& text);

}  // namespace Assets
