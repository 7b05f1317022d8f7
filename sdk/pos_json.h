// Where a native ad and its info button go on screen, sent to the plugin as JSON.
#pragma once

#include <string>

// A native ad's rectangle: screen pixels (whole numbers), x and y the top-left corner measured
// from the left and from the top edge.
struct PosJson {
  float width = 0;
  float height = 0;
  float x = 0;
  float y = 0;
  float alpha = 1;
  std::string scene_name;

  // One JSON object, keys in field order.
  std::string ToJson() const;
};

// The info button of a native ad, laid out like PosJson.
struct ButtonPosJson {
  float btn_width = 0;
  float btn_height = 0;
  float btn_x = 0;
  float btn_y = 0;
  float btn_alpha = 1;
  std::string btn_name;  // the name of the button's picture
  bool btn_isscale = false;

  std::string ToJson() const;
};
