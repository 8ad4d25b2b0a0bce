#pragma once
// The pen fight's authored data: the table (PenFight/table.json) and the line-up of pen
// templates (PenFight/pens.json) with their meshes (PenFight/meshes/<kind>.json, made by
// tools/make_art.py). Data that would break a match is refused on load with the reason.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/mesh_renderer.h"

namespace PenFight {

// One authored pen: how it looks and moves, and the level it belongs to. A pen lies along its
// x axis; its mesh spans -0.5 to 0.5 there and is stretched to `length`.
struct PenTemplate {
  std::string penName = "Green";
  std::string kind;
  int PenLevel = 0;
  float length = 3.3f;
  float mass = 0.2f;
  float drag = 2;          // the resting linear drag
  float angularDrag = 2.5f;
  float MovingLinearDrag = 0.5f;
  float ForceAmount = 530;
  engine::Vector3 centerOfMass;  // mesh units
  std::shared_ptr<const engine::Mesh> mesh;  // painted in the template's colours; its hull collides
  std::string picture;  // its side view, for the screens
};

struct LineUp {
  int PenMaxLevel = 0;
  std::vector<std::shared_ptr<const PenTemplate>> pens;
  std::string error;  // why the authored line-up was refused; empty when it is sound
  bool ok() const { return error.empty(); }

  // The authored line-up, read once; refused (with a logged error) when a pen has a negative
  // level or no mesh, a level from 0 to the top has fewer than two pens, or there are fewer than
  // two levels.
  static const LineUp& Authored();
  // `meshText` gives the text of a kind's mesh file.
  static LineUp Parse(std::string_view text, const std::function<std::optional<std::string>(const std::string& kind)>& meshText);
};

// A mesh file: points, their parts and the triangles; each part is painted its colour, from
// `partColors` or, when that is empty, from the file's own.
std::shared_ptr<engine::Mesh> ParseMesh(std::string_view text, const std::vector<engine::Color>& partColors,
                                        std::string& error);
// A mesh painted in its file's colours; null (logged) when it cannot be read.
std::shared_ptr<const engine::Mesh> LoadMesh(const std::string& path);

struct TableData {
  engine::Vector3 tableSize{12, 0.6f, 11};
  float tableTopY = -0.2f;
  float tableFriction = 0.5f;
  float penFriction = 0.5f;
  std::vector<engine::Vector3> spawnPoints{{0, 0, -2.4f}, {0, 0, 2.4f}};
  float knockOutBelowTop = 0.45f;
  float floorY = -4;
  float floorSize = 60;
  float cameraHeight = 13.5f;
  engine::Vector3 cameraOffset;
  float horizontalFoV = 36;
  engine::Color ambientColor = engine::Color(0.6f, 0.63f, 0.72f, 1);

  // The authored table; the defaults above with a logged error when the file is missing or bad.
  static const TableData& Authored();
};

}  // namespace PenFight
