#pragma once
// The map's scene data ("Scenes/Map"): which planets the map shows, where and with which
// picture, the event planet's button (its planet and event), the height of the scrolling map and
// the ranges over which the starry background drifts as the player scrolls (parallax). The
// planets and their prices come from the planets table; this file only places them.
#include <string>
#include <vector>

#include "engine/scene/Math.h"

struct MapPlanetEntry {
  int planetId = 0;
  std::string picture;    // "emoji:🌍" or a picture path
  engine::Vec2 position;  // centre, canvas units from the top centre of the map
  float size = 300;       // the planet's diameter
};

struct MapEventEntry {
  int planetId = 0;
  int eventId = 0;
  std::string picture;
  engine::Vec2 position;
  float size = 300;
};

struct MapSceneData {
  static constexpr const char* ResourcePath = "Scenes/Map";

  float contentHeight = 2400;
  // x: from, y: to, over the scroll position 0..1 of each axis.
  engine::Vec2 backgroundMaxMinX{0, 0};
  engine::Vec2 backgroundMaxMinY{0, 0};
  std::vector<MapPlanetEntry> planets;
  std::vector<MapEventEntry> events;

  // Reads the scene data text; a broken file throws std::runtime_error naming the entry and
  // the field.
  static MapSceneData Parse(const std::string& text);
  // Reads "Scenes/Map" through the content's resources.
  static MapSceneData Load();
};
