/*
 * Shows an AbsenceIncome as a panel of planet rows, with notes on the time away and on planets
 * that found no row. Build creates a fixed set of rows and both notes once; Fill then writes the
 * texts, hides what is not needed and stacks the visible parts from the top. Fill can run again
 * with another result. Height fits the content only after Fill, because Build reserves room for
 * every row and note.
 */
#include "game/ui/AbsenceLinesView.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/numbers/NUtils.h"
#include "game/ui/AbsenceIncome.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr float kRowHeight = 56;
constexpr float kPad = 20;
constexpr float kNoteHeight = 48;

std::string PerSecond(const BigInt& income) {
  return UIText::Format("income_per_second", {NUtils::FormatMoney(income)});
}

// Time away can be days long: the two largest units ("2d 03h", "1h 05m", "9m 56s").
std::string Duration(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // Each unit is the remainder below the next larger one: 97500 seconds give d = 1, h = 27 % 24 =
  // 3 and m = 5, shown as "1d 03h".
  const int64_t d = seconds / 86400, h = seconds / 3600 % 24, m = seconds / 60 % 60,
                s = seconds % 60;
  auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (d > 0) return std::to_string(d) + "d " + two(h) + "h";
  if (h > 0) return std::to_string(h) + "h " + two(m) + "m";
  return std::to_string(m) + "m " + two(s) + "s";
}

}  // namespace

void AbsenceLinesView::Fill(const AbsenceIncome& income) {
  // The first line is the current planet, so it is not counted among the others. The empty case is
  // split off because size() - 1 would wrap around.
  const size_t others = income.lines.empty() ? 0 : income.lines.size() - 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const bool shown = i < income.lines.size();
    row.node->SetActive(shown);
    if (!shown) continue;
    const AbsenceIncome::PlanetLine& line = income.lines[i];
    row.name->SetText(UIText::Get(line.nameKey));
    if (line.current) {
      row.figure->SetText(PerSecond(line.perSecond) + " × " + Duration(line.seconds) + " = " +
                          NUtils::FormatMoney(line.amount));
    } else {
      // Only the rate is shown, since this planet's income is not part of the total.
      row.figure->SetText(PerSecond(line.perSecond) + " · " + UIText::Get("away_other_planet"));
    }
  }
  const bool capped = !income.lines.empty() && income.lines.front().capped;
  capNote->GetNode().SetActive(!income.lines.empty());
  if (capped)
    capNote->SetText(
        UIText::Format("away_capped", {Duration(income.capacity)}) + " · " +
        UIText::Format("away_time_away", {Duration(static_cast<int64_t>(income.absence))}));
  else
    capNote->SetText(
        UIText::Format("away_time_away", {Duration(static_cast<int64_t>(income.absence))}));
  // Rows left for other planets. With 4 rows and 7 lines, 6 others less 3 listed makes the note
  // say 3.
  const size_t listed = rows.empty() ? 0 : rows.size() - 1;
  const bool more = others > listed;
  moreNote->GetNode().SetActive(more);
  if (more)
    moreNote->SetText(UIText::Format("away_more_planets", {std::to_string(others - listed)}));
  // The panel is as tall as what it shows.
  const size_t shownRows = std::min(rows.size(), income.lines.size());
  // Positions run down from the panel's top as negative y. Two lines without the "more" note reach
  // -20 - 56 - 48 - 56 = -180, so the panel becomes 200 tall.
  float y = -kPad;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i >= shownRows) break;
    Rt(rows[i].node)->anchoredPosition.y = y;
    y -= kRowHeight;
    // The time note belongs to the current planet and sits right under its row.
    if (i == 0) {
      Rt(&capNote->GetNode())->anchoredPosition.y = y;
      y -= kNoteHeight;
    }
  }
  if (more) {
    Rt(&moreNote->GetNode())->anchoredPosition.y = y;
    y -= kNoteHeight;
  }
  Rt(&GetNode())->sizeDelta.y = -y + kPad;
}

AbsenceLinesView* AbsenceLinesView::Build(Node* parent, float width, float top) {
  Node* panel = Ui(parent, "Breakdown");
  const int rowCount = 1 + kMaxOtherPlanets;
  const float height = 2 * kPad + kRowHeight * rowCount + 2 * kNoteHeight;
  Place(panel, {0.5f, 1}, {0, top}, {width, height});
  auto* bg = panel->AddComponent<Image>();
  bg->shape = Image::Shape::RoundedRect;
  bg->cornerRadius = 28;
  bg->color = kCardAlt;
  bg->raycastTarget = false;
  auto* view = panel->AddComponent<AbsenceLinesView>();

  float y = -kPad;
  // Captures y by reference and moves it on, so rows must be added in index order, with the cap
  // note taking its place after row 0.
  auto addRow = [&](int index) {
    Row row;
    row.node = Ui(panel, "Line" + std::to_string(index));
    Place(row.node, {0.5f, 1}, {0, y}, {width - 48, kRowHeight});
    row.name = Label(row.node, "Name", "", 34, kInk, TextAnchor::MiddleLeft, index == 0);
    Rt(&row.name->GetNode())->Stretch(0, 0, (width - 48) * 0.58f, 0);
    FitOneLine(row.name, 20);
    row.figure = Label(row.node, "Figure", "", 32, index == 0 ? kInk : kMuted,
                       TextAnchor::MiddleRight, index == 0);
    Rt(&row.figure->GetNode())->Stretch((width - 48) * 0.34f, 0, 0, 0);
    FitOneLine(row.figure, 18);
    // The row is stored as a copy, so both labels must be set before this.
    view->rows.push_back(row);
    y -= kRowHeight;
    if (index == 0) {
      view->capNote = Label(panel, "CapNote", "", 28, kMuted, TextAnchor::MiddleLeft);
      Place(&view->capNote->GetNode(), {0.5f, 1}, {0, y}, {width - 48, kNoteHeight});
      FitOneLine(view->capNote, 16);
      y -= kNoteHeight;
    }
  };
  for (int i = 0; i < rowCount; ++i) addRow(i);
  view->moreNote = Label(panel, "More", "", 28, kMuted, TextAnchor::MiddleLeft);
  Place(&view->moreNote->GetNode(), {0.5f, 1}, {0, y}, {width - 48, kNoteHeight});
  return view;
}

float AbsenceLinesView::Height() const {
  return Rt(const_cast<Node*>(&GetNode()))->sizeDelta.y;
}
