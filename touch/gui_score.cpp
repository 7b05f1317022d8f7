#include "touch/gui_score.h"

namespace touch {

void GUI_Score::awake() {
  score = 0;
}

}  // namespace touch
