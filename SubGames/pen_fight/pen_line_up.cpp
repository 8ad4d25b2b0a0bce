/*
 * Turns the pen fight's JSON resources into pen templates, coloured meshes and table measurements,
 * checking them on the way. LineUp::Parse reads each pen entry, fetches the mesh text for its kind
 * through a function given by the caller, and has ParseMesh build the mesh in that pen's colours.
 * A line-up with a fault is refused whole, with a reason and no pens, whereas a table with a fault
 * gives way to the built-in values. Both Authored functions read their file on the first call and
 * return the same object from then on.
 */
#include "SubGames/pen_fight/pen_line_up.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace PenFight {

using nlohmann::json;

namespace {

// The order matters: a mesh's vertexParts numbers index the colours collected in this order, so
// part 2 takes the clip's colour.
constexpr const char* kPartNames[] = {"body", "cap", "clip", "tip", "band"};
// The error text in ParseMesh spells this number out, so the two have to change together.
constexpr size_t kMaxMeshPoints = 20000;

// Writes to out after the checks have passed, so a failed read leaves the caller's default in
// place.
bool ReadVector(const json& j, engine::Vector3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

// Callers pass the field's present value as the fallback, so a key that is absent or not a number
// keeps the built-in default.
float Number(const json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// The template of one entry, or the reason it cannot be one.
std::string ReadPen(const json& j, const std::function<std::optional<std::string>(const std::string&)>& meshText,
                    PenTemplate& pen) {
  // An empty result means success; any other text is the reason for refusal, which Parse passes
  // on.
  if (!j.is_object()) return "a pen entry is not an object";
  pen.penName = j.value("penName", pen.penName);
  pen.kind = j.value("kind", std::string());
  // Unlike the physics values, the level has no default, because the line-up is checked level by
  // level.
  if (!j.contains("PenLevel") || !j["PenLevel"].is_number_integer()) return "pen " + pen.penName + " has no PenLevel";
  pen.PenLevel = j["PenLevel"].get<int>();
  if (pen.PenLevel < 0) return engine::Format("pen {0} has the negative PenLevel {1}", pen.penName, pen.PenLevel);
  pen.length = Number(j, "length", pen.length);
  pen.mass = Number(j, "mass", pen.mass);
  pen.drag = Number(j, "drag", pen.drag);
  pen.angularDrag = Number(j, "angularDrag", pen.angularDrag);
  pen.MovingLinearDrag = Number(j, "MovingLinearDrag", pen.MovingLinearDrag);
  pen.ForceAmount = Number(j, "ForceAmount", pen.ForceAmount);
  if (pen.length <= 0 || pen.mass <= 0 || pen.drag < 0 || pen.angularDrag < 0 || pen.MovingLinearDrag < 0)
    return "pen " + pen.penName + " needs a positive length and mass and drags of 0 or more";
  // The centre of mass may be left out, but one that is present and malformed refuses the pen.
  if (j.contains("centerOfMass") && !ReadVector(j["centerOfMass"], pen.centerOfMass))
    return "pen " + pen.penName + " has a centerOfMass that is not three numbers";
  std::vector<engine::Color> colours;
  // When there are no colours, the const reference keeps the temporary empty object alive until
  // the function ends.
  const json& paint = j.contains("colors") && j["colors"].is_object() ? j["colors"] : json::object();
  for (const char* part : kPartNames) {
    const auto c = paint.contains(part) && paint[part].is_string() ? engine::Color::ParseHex(paint[part].get<std::string>())
                                                                    : std::nullopt;
    // A missing or unreadable colour becomes white instead of being skipped, which keeps the later
    // parts at their own index.
    colours.push_back(c.value_or(engine::Color::white()));
  }
  const auto text = meshText(pen.kind);
  if (!text) return "pen " + pen.penName + " has no mesh of the kind \"" + pen.kind + "\"";
  std::string why;
  auto mesh = ParseMesh(*text, colours, why);
  if (!mesh) return "pen " + pen.penName + ": " + why;
  pen.mesh = std::move(mesh);
  // The picture's name is the pen's name in lower case, so "Blue_Gel" gives
  // PenFight/pens/blue_gel.svg. The unsigned char matters, since tolower is undefined for negative
  // values.
  std::string file = pen.penName;
  std::transform(file.begin(), file.end(), file.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  pen.picture = "PenFight/pens/" + file + ".svg";
  return {};
}

}  // namespace

// Colours passed in take precedence; with an empty list the mesh's own partColors are used. On
// failure the result is null and error holds the reason.
std::shared_ptr<engine::Mesh> ParseMesh(std::string_view text, const std::vector<engine::Color>& partColors,
                                        std::string& error) {
  // Parsing runs without exceptions; broken text gives a discarded value, which the object test
  // below turns away.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("vertices") || !j.contains("triangles") || !j["vertices"].is_array() ||
      !j["triangles"].is_array()) {
    error = "the mesh is not an object with vertices and triangles";
    return nullptr;
  }
  const json& points = j["vertices"];
  const json& parts = j.contains("vertexParts") && j["vertexParts"].is_array() ? j["vertexParts"] : json::array();
  const json& triangles = j["triangles"];
  std::vector<engine::Color> ownColors;
  if (partColors.empty() && j.contains("partColors") && j["partColors"].is_array())
    for (const auto& c : j["partColors"])
      ownColors.push_back(c.is_string() ? engine::Color::ParseHex(c.get<std::string>()).value_or(engine::Color::white())
                                        : engine::Color::white());
  const std::vector<engine::Color>& colours = partColors.empty() ? ownColors : partColors;
  // Three indices make a triangle, so 12 entries are 4 triangles and 13 are refused.
  if (points.size() < 4 || points.size() > kMaxMeshPoints || triangles.size() % 3 != 0 || triangles.empty()) {
    error = "the mesh needs 4 to 20000 points and whole triangles";
    return nullptr;
  }
  auto mesh = std::make_shared<engine::Mesh>();
  for (size_t i = 0; i < points.size(); ++i) {
    engine::Vector3 v;
    if (!ReadVector(points[i], v)) {
      error = engine::Format("point {0} is not three numbers", i);
      return nullptr;
    }
    mesh->vertices.push_back(v);
    // A point without a part number belongs to part 0, and a part beyond the list is white: with
    // five colours, part 4 takes the last one and part 5 is white.
    const int part = i < parts.size() && parts[i].is_number_integer() ? parts[i].get<int>() : 0;
    mesh->colors.push_back(part >= 0 && static_cast<size_t>(part) < colours.size() ? colours[static_cast<size_t>(part)]
                                                                                  : engine::Color::white());
  }
  for (const auto& t : triangles) {
    // The unsigned test turns away negative and fractional indices before the range check. With 8
    // points, 0 to 7 pass; the limit on points also means the index fits 32 bits.
    if (!t.is_number_unsigned() || t.get<size_t>() >= points.size()) {
      error = "a triangle names a point the mesh does not have";
      return nullptr;
    }
    mesh->triangles.push_back(t.get<uint32_t>());
  }
  return mesh;
}

std::shared_ptr<const engine::Mesh> LoadMesh(const std::string& path) {
  const auto text = engine::Resources::LoadText(path);
  // This reason stands when there is no text, because ParseMesh is not called then; otherwise
  // ParseMesh replaces it on failure.
  std::string why = "it is missing";
  std::shared_ptr<engine::Mesh> mesh = text ? ParseMesh(*text, {}, why) : nullptr;
  if (!mesh) engine::Log::Error("pen fight: the mesh " + path + " cannot be read: " + why);
  return mesh;
}

// The mesh source is a parameter, so a line-up can be parsed without touching the resource files.
LineUp LineUp::Parse(std::string_view text,
                     const std::function<std::optional<std::string>(const std::string& kind)>& meshText) {
  LineUp lineUp;
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("pens") || !j["pens"].is_array()) {
    lineUp.error = "the line-up is not an object with a list of pens";
    return lineUp;
  }
  // The file's number is a lower bound that the pens can raise. A file saying 3 with a pen of
  // level 5 ends at 5; a file saying 6 with pens up to 5 stays at 6 and is refused below, as level
  // 6 has no pens.
  lineUp.PenMaxLevel = j.contains("PenMaxLevel") && j["PenMaxLevel"].is_number_integer() ? j["PenMaxLevel"].get<int>() : 0;
  for (const auto& entry : j["pens"]) {
    auto pen = std::make_shared<PenTemplate>();
    // The first faulty pen refuses the whole line-up, and the pens already read are dropped with
    // it.
    if (std::string why = ReadPen(entry, meshText, *pen); !why.empty()) {
      lineUp.error = why;
      lineUp.pens.clear();
      return lineUp;
    }
    lineUp.PenMaxLevel = std::max(lineUp.PenMaxLevel, pen->PenLevel);
    lineUp.pens.push_back(std::move(pen));
  }
  std::map<int, int> perLevel;
  for (const auto& pen : lineUp.pens) ++perLevel[pen->PenLevel];
  if (lineUp.PenMaxLevel < 1) lineUp.error = "the line-up needs pens of at least two levels";
  // Looking up a level without pens yields 0, so gaps are caught as well: pens at levels 0 and 2
  // alone fail at level 1.
  for (int level = 0; lineUp.ok() && level <= lineUp.PenMaxLevel; ++level)
    if (perLevel[level] < 2) lineUp.error = engine::Format("level {0} has {1} pens; every level needs two", level, perLevel[level]);
  if (!lineUp.ok()) lineUp.pens.clear();
  return lineUp;
}

const LineUp& LineUp::Authored() {
  static const LineUp lineUp = [] {
    const auto text = engine::Resources::LoadText("PenFight/pens.json");
    LineUp read = text ? Parse(*text,
                               [](const std::string& kind) -> std::optional<std::string> {
                                 // The kind becomes part of a file name, so it is limited to
                                 // lower-case letters and underscores. "gel_pen" is looked up,
                                 // while "Gel" or "gel2" counts as having no mesh.
                                 if (kind.empty() || kind.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") != std::string::npos)
                                   return std::nullopt;
                                 return engine::Resources::LoadText("PenFight/meshes/" + kind + ".json");
                               })
                       : LineUp{.error = "PenFight/pens.json is missing"};
    if (!read.ok()) engine::Log::Error("pen fight line-up refused: " + read.error);
    return read;
  }();
  return lineUp;
}

const TableData& TableData::Authored() {
  static const TableData table = [] {
    TableData t;
    const auto text = engine::Resources::LoadText("PenFight/table.json");
    // A missing file gives a null value, which fails the object test just like broken text.
    const json j = text ? json::parse(*text, nullptr, false) : json();
    if (!j.is_object()) {
      engine::Log::Error("pen fight table: cannot read PenFight/table.json, using the built-in table");
      return t;
    }
    // Absent keys are fine and keep their defaults; a key that is present with the wrong shape
    // marks the table as malformed.
    bool ok = (!j.contains("tableSize") || ReadVector(j["tableSize"], t.tableSize)) &&
              (!j.contains("cameraOffset") || j["cameraOffset"].is_array());
    t.tableTopY = Number(j, "tableTopY", t.tableTopY);
    t.tableFriction = Number(j, "tableFriction", t.tableFriction);
    t.penFriction = Number(j, "penFriction", t.penFriction);
    t.knockOutBelowTop = Number(j, "knockOutBelowTop", t.knockOutBelowTop);
    t.floorY = Number(j, "floorY", t.floorY);
    t.floorSize = Number(j, "floorSize", t.floorSize);
    t.cameraHeight = Number(j, "cameraHeight", t.cameraHeight);
    t.horizontalFoV = Number(j, "horizontalFoV", t.horizontalFoV);
    if (j.contains("cameraOffset") && j["cameraOffset"].size() == 2 && j["cameraOffset"][0].is_number() &&
        j["cameraOffset"][1].is_number())
      t.cameraOffset = {j["cameraOffset"][0].get<float>(), j["cameraOffset"][1].get<float>(), 0};
    // The table needs a start for each of its two pens, so any other number of readable points
    // makes it malformed.
    if (j.contains("spawnPoints")) {
      std::vector<engine::Vector3> spawns;
      for (const auto& p : j["spawnPoints"]) {
        engine::Vector3 v;
        if (ReadVector(p, v)) spawns.push_back(v);
      }
      if (spawns.size() == 2)
        t.spawnPoints = spawns;
      else
        ok = false;
    }
    if (j.contains("ambientColor") && j["ambientColor"].is_string())
      if (auto c = engine::Color::ParseHex(j["ambientColor"].get<std::string>())) t.ambientColor = *c;
    if (!ok) {
      engine::Log::Error("pen fight table: PenFight/table.json is malformed, using the built-in table");
      // A fresh table is returned instead of t, which may already hold some of the file's values;
      // the two sets are not mixed.
      return TableData{};
    }
    return t;
  }();
  return table;
}

}  // namespace PenFight
