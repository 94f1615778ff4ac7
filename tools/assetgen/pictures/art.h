// Shared pieces of the sheets' look: lettering styles, panels, player colours, and the small
// props (can, umbrella) several pictures show.
#pragma once

#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/text.h"

namespace assetgen::pic {

const Color kInk = Rgb(0x141826);     // outlines
const Color kGold = Rgb(0xFFE060), kOrange = Rgb(0xFF8A1E), kSky = Rgb(0xBFE8FF);

// Bold lettering with a vertical gradient and a dark outline.
TextStyle Lettering(float size, Color top, Color bottom, float outline = 3, Face face = Face::Gothic);

// Menu and panel lettering: light, outlined, in the rounded face the game's own texts use.
TextStyle MenuStyle(float size);
// Headings: warm gradient, thick outline, bold gothic.
TextStyle HeadingStyle(float size);

// Small print for keyed sheets: light letters on a dark plate, so that the letters keep their
// antialiasing and only the plate's edge meets the key.
void SmallLabel(const View& v, float x, float y, float w, float h, const std::string& text, Face face = Face::Gothic,
                Color plate = Rgb(0x101830), Color letters = Rgb(0xF4F6FA));

// The results' headings: warm gradient, thick outline, a soft drop shadow.
TextStyle ShadowedHeading(float size);
// A red ribbon across x0..x1, y0..y1 with notched ends, for the winner and a new record.
void RedRibbon(const View& v, float x0, float y0, float x1, float y1);

// A rounded panel with a vertical gradient and a rim.
void Panel(const View& v, float l, float t, float r, float b, float radius, Color top, Color bottom, Color rim,
           float rimWidth);

// The points scaled about a centre.
std::vector<P> Stretch(std::vector<P> pts, P centre, float sx, float sy);

// A stage's name plate (the stage select, the in-game menu) in the stage's colour c, its
// number in a disc on the left. A translation's plate gives its tag ("Stage 1") more room: the
// tag's Latin letters, with their descenders, come out smaller than the original's in its box.
void DrawStageNamePlate(const View& v, int number, const std::string& numberText, const std::string& name, Color c,
                        bool translated);
// The stage intro's title.
TextStyle IntroTitleStyle();

// The colour of player p (0..3): 1P red, 2P blue, 3P green, 4P yellow.
Color PlayerColor(int p);

// A drink can standing at centre c, height h, leaning by angle (radians, clockwise).
void DrawCan(const View& v, P c, float h, float angle, Color body, Color band);
// An open umbrella with its tip at the top, canopy width w, leaning by angle.
void DrawUmbrella(const View& v, P c, float w, float angle, Color canopy, Color stripe);

}  // namespace assetgen::pic
