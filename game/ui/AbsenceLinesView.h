#pragma once
// AbsenceLinesView: the "where the money came from" list of the welcome-back and money-box
// windows. The first line is the planet the player left on: its income per second times the
// time counted, and the money box limit when it cut the time away short; below it every other
// planet of the player with its income, which it earns only while it is on the board.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
struct AbsenceIncome;

class AbsenceLinesView : public engine::Component {
 public:
  // The other planets listed at most; the rest are counted on one line.
  static constexpr int kMaxOtherPlanets = 2;

  // The rows: a name and a figure each, and the muted note below the first.
  struct Row {
    engine::Node* node = nullptr;
    engine::Text* name = nullptr;
    engine::Text* figure = nullptr;
  };
  std::vector<Row> rows;
  engine::Text* capNote = nullptr;
  engine::Text* moreNote = nullptr;

  // Fills the rows and sizes the panel to them.
  void Fill(const AbsenceIncome& income);
  // The panel's height after the last Fill.
  float Height() const;

  // Builds the list on parent: `width` wide, its top `top` below the parent's top.
  static AbsenceLinesView* Build(engine::Node* parent, float width, float top);
};
