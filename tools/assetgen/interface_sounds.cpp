// Menus and panels: button clicks, the countdown tick, the success and failure jingles.
#include "tools/assetgen/recipe.h"
#include "tools/assetgen/sound_parts.h"

namespace assetgen {
namespace {

struct Step {
  int midi;
  double at;      // seconds
  double length;  // seconds
};

// A little brass-like line: squares and saws through a soft low-pass, with a room.
Samples jingle(std::initializer_list<Step> steps, Shape shape, float cutoff) {
  Samples s;
  for (const Step& st : steps) {
    Samples n = note(shape, st.midi, st.length, 0.01, st.length * 0.6);
    mix(n, note(Shape::Triangle, st.midi - 12, st.length, 0.01, st.length * 0.6), 0, 0.5f);
    mix(s, n, st.at);
  }
  lowpass(s, cutoff);
  echo(s, 0.12, 0.25f, 2, 3000);
  return s;
}

Samples tick(Rng& rng, float hz) {
  Samples s = oscillator(Shape::Sine, hz, hz, 0.06);
  decay(s, 0.012, 0.0005);
  Samples edge = click(rng, hz * 2.5f, 0.002);
  mix(s, edge, 0, 0.4f);
  return s;
}

}  // namespace

void addInterfaceSounds(std::vector<Recipe>& out) {
  out.push_back({"ui_click", 0.08, 0.5f, Looping::None, [](Rng& rng) { return tick(rng, 1800); }});
  out.push_back(
      {"countdown_tick", 0.1, 0.5f, Looping::None, [](Rng& rng) { return tick(rng, 1000); }});
  // Rising C major arpeggio into a held chord.
  out.push_back({"success_jingle", 1.6, 0.7f, Looping::None, [](Rng&) {
                   Samples s = jingle({{72, 0.0, 0.14},
                                       {76, 0.12, 0.14},
                                       {79, 0.24, 0.14},
                                       {84, 0.36, 1.0},
                                       {79, 0.36, 1.0},
                                       {76, 0.36, 1.0}},
                                      Shape::Square, 3500);
                   return s;
                 }});
  // Falling minor line that sags at the end.
  out.push_back({"failure_jingle", 1.6, 0.7f, Looping::None, [](Rng&) {
                   Samples s =
                       jingle({{67, 0.0, 0.25}, {63, 0.25, 0.25}, {62, 0.5, 0.25}, {60, 0.75, 0.8}},
                              Shape::Saw, 1800);
                   return s;
                 }});
}

}  // namespace assetgen
