/*
 * Writes the two layout records as compact JSON text. ordered_json keeps insertion order, so the
 * order of the assignments is the order of the keys; a width of 120 prints as 120.0.
 */
#include "sdk/pos_json.h"

#include <nlohmann/json.hpp>

std::string PosJson::ToJson() const {
  nlohmann::ordered_json j;
  j["width"] = width;
  j["height"] = height;
  j["x"] = x;
  j["y"] = y;
  j["alpha"] = alpha;
  j["scene_name"] = scene_name;
  return j.dump();
}

std::string ButtonPosJson::ToJson() const {
  nlohmann::ordered_json j;
  j["btn_width"] = btn_width;
  j["btn_height"] = btn_height;
  j["btn_x"] = btn_x;
  j["btn_y"] = btn_y;
  j["btn_alpha"] = btn_alpha;
  j["btn_name"] = btn_name;
  j["btn_isscale"] = btn_isscale;
  return j.dump();
}
