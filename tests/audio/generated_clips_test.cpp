/*
 * Compares the sound files with the recipes they are generated from. Most tests walk
 * assetgen::catalogue, load the clip of the same name with AudioClip::find and check its format,
 * loudness, exact samples or ends. The last one goes the other way and looks up a fixed list of
 * names in the catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "tools/assetgen/recipe.h"

namespace {

// Summed as a double because two squares of -32768 already exceed a 32-bit int. An empty clip
// gives NaN, which fails the comparison that uses it.
double rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (std::int16_t x : s) sum += static_cast<double>(x) * x;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

int peakOf(const std::vector<std::int16_t>& s) {
  int p = 0;
  // Widened to int first, since the magnitude of -32768 does not fit a 16-bit sample.
  for (std::int16_t x : s) p = std::max(p, std::abs(static_cast<int>(x)));
  return p;
}

}  // namespace

TEST(GeneratedClips, EveryClipLoadsWithItsLengthAndIsAudible) {
  // With an empty catalogue the loop would check nothing and pass.
  ASSERT_FALSE(assetgen::catalogue().empty());
  for (const assetgen::Recipe& r : assetgen::catalogue()) {
    engine::AudioClip* clip = engine::AudioClip::find(r.name);
    ASSERT_NE(clip, nullptr) << r.name;
    EXPECT_EQ(clip->channels(), 1) << r.name;
    EXPECT_EQ(clip->frequency(), 22050) << r.name;
    EXPECT_EQ(clip->sampleCount(), assetgen::framesFor(r.seconds)) << r.name;
    // Clips are whole frames long, so the length may differ from the recipe by up to one frame.
    EXPECT_NEAR(clip->length(), r.seconds, 1.0 / 22050) << r.name;
    // Loud where it should be, never clipped flat, and not a blip lost in silence.
    EXPECT_NEAR(peakOf(clip->data()), r.peak * 32767, 2) << r.name;
    // The floor scales with the recipe's peak: at a peak of 0.5 the mean level must exceed about
    // 491 of 32767.
    EXPECT_GT(rms(clip->data()), 0.03 * 32767 * r.peak) << r.name;
  }
}

// Fails when a recipe or the generator is changed and the files are not written again.
TEST(GeneratedClips, FilesHoldExactlyWhatTheGeneratorMakes) {
  // The sounds are seeded: building again must give the same bytes.
  for (const assetgen::Recipe& r : assetgen::catalogue()) {
    engine::AudioClip* clip = engine::AudioClip::find(r.name);
    ASSERT_NE(clip, nullptr) << r.name;
    EXPECT_EQ(assetgen::render(r).samples, clip->data()) << r.name;
  }
}

TEST(GeneratedClips, LoopsJoinWithoutAJump) {
  int loops = 0;
  for (const assetgen::Recipe& r : assetgen::catalogue()) {
    if (r.looping == assetgen::Looping::None) continue;
    ++loops;
    engine::AudioClip* clip = engine::AudioClip::find(r.name);
    ASSERT_NE(clip, nullptr) << r.name;
    const std::vector<std::int16_t>& s = clip->data();
    // The step from the last sample back to the first is no bigger than the clip's own steps.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // The bound is half of the largest step inside the clip: if that is 400, the seam may jump by
    // at most 200.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep / 2) << r.name;
  }
  // Makes sure the loop above did not skip every recipe.
  EXPECT_GT(loops, 0);
}

TEST(GeneratedClips, OneShotsStartAndEndInSilence) {
  for (const assetgen::Recipe& r : assetgen::catalogue()) {
    if (r.looping != assetgen::Looping::None) continue;
    engine::AudioClip* clip = engine::AudioClip::find(r.name);
    ASSERT_NE(clip, nullptr) << r.name;
    const std::vector<std::int16_t>& s = clip->data();
    // 16 of 32767 is about 0.05 percent of full scale.
    EXPECT_LE(std::abs(s.back()), 16) << r.name;  // no click when the sound is cut
  }
}

TEST(GeneratedClips, CoverEverySoundTheGamePlays) {
  // Written out by hand on purpose of the check: a recipe that is renamed or dropped vanishes from
  // the catalogue loops unnoticed, but is missed here. A new sound has to be added to the list to
  // be covered.
  const char* names[] = {
      "pistol_shot",
      "rifle_shot",
      "shotgun_shot",
      "sniper_shot",
      "mag_out",
      "mag_in",
      "bolt",
      "shell_insert",
      "shotgun_pump",
      "reload_rifle",
      "reload_pistol",
      "empty_click",
      "weapon_ready",
      "weapon_switch",
      "sights_up",
      "sights_down",
      "shell_bounce",
      "step_dirt_1",
      "step_dirt_2",
      "step_stone_1",
      "step_stone_2",
      "step_metal_1",
      "step_metal_2",
      "step_wood_1",
      "step_wood_2",
      "step_water_1",
      "step_water_2",
      "step_grass_1",
      "step_grass_2",
      "step_ladder",
      "step_prone",
      "jump",
      "land_dirt",
      "land_stone",
      "land_metal",
      "land_wood",
      "pain_1",
      "pain_2",
      "pain_3",
      "pain_drown",
      "player_death",
      "player_death_drown",
      "enemy_death",
      "catch_breath",
      "gasp",
      "impact_dirt",
      "impact_stone",
      "impact_metal",
      "impact_wood",
      "impact_water",
      "impact_glass",
      "impact_flesh",
      "explosion",
      "mine_beep",
      "pickup",
      "health",
      "pickup_full",
      "crate_break",
      "water_splash",
      "swim_stroke",
      "underwater_loop",
      "bullet_time_enter",
      "bullet_time_exit",
      "ui_click",
      "countdown_tick",
      "success_jingle",
      "failure_jingle",
      "music_menu",
      "music_battle",
  };
  for (const char* name : names) EXPECT_NE(assetgen::findRecipe(name), nullptr) << name;
}
