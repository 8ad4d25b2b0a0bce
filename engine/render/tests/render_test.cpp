/*
 * Checks cameras, frame building, the renderers, shape sprites and text by comparing what they
 * produce with values worked out by hand. Scene tests create a Harness before any object, set up
 * cameras and renderers, run frames, and then have BuildFrame fill a DrawList whose vertices,
 * indices and commands they inspect. The expected numbers rest on a 720 by 1280 screen with pixel
 * y growing downward and a camera that looks along +z unless turned. Sprite and text tests skip
 * the scene and call the shape, image and layout functions directly. Ambient light, the image
 * budget and the glyph atlas outlive a single object, so tests that touch them restore them or
 * work to their limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"

namespace engine::test {
namespace {

using testing::Harness;

// Compares each component on its own, so a failure names the axis that is off. The one default
// tolerance serves pixels, world units and unit directions alike.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The camera keeps its default rotation, so one placed at z = -10 faces the origin from 10 units
// away, which is where the depth of 10 in many expectations comes from. Further settings are made
// through the returned reference.
Camera& AddCamera(Vector3 at, bool ortho) {
  auto& go = GameObject::Create("Camera");
  go.transform().SetPosition(at);
  auto& cam = go.AddComponent<Camera>();
  cam.orthographic = ortho;
  return cam;
}

TEST(Camera, OrthographicConversionsAreScreenPixelsFromTheTopLeft) {
  Harness h;
  Camera& cam = AddCamera({0, 0, -10}, true);
  cam.orthographicSize = 6.4f;  // 100 pixels a unit on a 1280-high screen
  h.RunFrames(1);
  ExpectNear(cam.WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
  // From the centre (360, 640), 1 unit right adds 100 pixels and 2 units up take away 200, giving
  // (460, 440). The third value is the distance in front of the camera, not a world z.
  ExpectNear(cam.WorldToScreenPoint({1, 2, 0}), {460, 440, 10});
  // Half the width is 360 / 100 = 3.6 units, so this point is the bottom-left corner. Viewport y
  // runs down like screen y, hence 1 at the bottom.
  ExpectNear(cam.WorldToViewportPoint({-3.6f, -6.4f, 0}), {0, 1, 10});
  ExpectNear(cam.ScreenToWorldPoint({460, 440, 10}), {1, 2, 0});
  // Only x and y are scaled, by 720 and 1280; the depth passes through unchanged.
  ExpectNear(cam.ViewportToScreenPoint({0.5f, 0.25f, 3}), {360, 320, 3});
  const Ray ray = cam.ScreenPointToRay({460, 440});
  ExpectNear(ray.direction, {0, 0, 1});
  // The distance is shortened by nearClipPlane because it is measured from a ray that begins on
  // the near plane. Orthographic rays are parallel, so x stays 1 at whatever distance is taken.
  EXPECT_NEAR(ray.GetPoint(10 - cam.nearClipPlane).x, 1, 1e-3f);
}

TEST(Camera, PerspectiveShrinksWithDistanceAndRoundTrips) {
  Harness h;
  Camera& cam = AddCamera({0, 0, -10}, false);
  cam.fieldOfView = 90;  // half-height equals the distance
  h.RunFrames(1);
  ExpectNear(cam.WorldToViewportPoint({0, 10, 0}), {0.5f, 0, 10});
  // At distance 20 the view reaches 20 units up, so a height of 10 is halfway from the centre to
  // the top: 0.5 - 0.25 = 0.25. At distance 10 the same height lay on the top edge.
  ExpectNear(cam.WorldToViewportPoint({0, 10, 10}), {0.5f, 0.25f, 20});
  const Vector3 world(1.5f, -2, 7);
  // The depth returned by the first conversion is what lets the second find the point again; x and
  // y alone would only fix a ray.
  ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(world)), world);
  // The middle of the top edge lies at half the 90 degree field, so the ray climbs 45 degrees: one
  // up for each one forward.
  const Ray ray = cam.ScreenPointToRay({360, 0});
  ExpectNear(ray.direction, Vector3(0, 1, 1).normalized());
}

TEST(Camera, ViewportRectAndTurnedCameraConvert) {
  Harness h;
  Camera& cam = AddCamera({0, 0, 0}, true);
  cam.rect = Rect(0.5f, 0, 0.5f, 0.5f);  // top-right quarter of the screen
  cam.orthographicSize = 1;
  cam.transform().SetEulerAngles({0, 90, 0});  // looking along +x
  h.RunFrames(1);
  // The point is straight ahead after the turn, so it lands in the middle of the camera's own
  // rectangle: 360 + 360 / 2 = 540 across and 640 / 2 = 320 down.
  ExpectNear(cam.WorldToScreenPoint({5, 0, 0}), {540, 320, 5});
  EXPECT_EQ(cam.pixelRect(), Rect(360, 0, 360, 640));
}

// Records the order of drawing instead of drawing: each Draw appends the tag to a log shared by
// several probes. The log pointer must be set before a frame is built, because Draw writes through
// it unchecked.
struct Probe : Renderer {
  std::string tag;
  std::string* log = nullptr;
  void Draw(DrawContext&) override { *log += tag; }
};

TEST(BuildFrame, DrawsCamerasByDepthAndRenderersByLayerOrderThenDistance) {
  Harness h;
  std::string log;
  Camera& back = AddCamera({0, 0, -10}, true);
  back.depth = 0;
  back.backgroundColor = Color::blue();
  Camera& front = AddCamera({0, 0, -10}, true);
  front.depth = 1;
  front.clearFlags = CameraClearFlags::Depth;
  // Culling masks hold one bit per layer, so this camera sees layer 3 alone.
  front.cullingMask = 1 << 3;
  auto add = [&](const char* tag, int layer, int order, float z) {
    auto& go = GameObject::Create(tag);
    go.layer = layer;
    go.transform().SetPosition({0, 0, z});
    auto& p = go.AddComponent<Probe>();
    p.tag = tag;
    p.log = &log;
    p.sortingOrder = order;
  };
  add("n", 0, 0, 1);  // near
  add("f", 0, 0, 9);  // far: drawn before the near one
  add("o", 0, -1, 1);  // lower order first
  add("u", 3, 0, 1);  // the front camera's layer (the back camera sees every layer)
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  // The back camera gives "ofnu" and the front camera adds the second "u". The exact match also
  // relies on RunFrames not drawing, since that would leave extra tags in the log.
  EXPECT_EQ(log, "ofnuu");
  // The front camera clears depth only, so the frame keeps the clear and the colour asked for by
  // the back one.
  EXPECT_TRUE(list.clear);
  EXPECT_EQ(list.clearColor, Color::blue());
}

TEST(BuildFrame, ClearNothingKeepsThePreviousPixelsAndNoCameraClearsBlack) {
  Harness h;
  DrawList list;
  // Starts from the opposite of the expected value, so the check passes only if BuildFrame itself
  // sets the flag.
  list.clear = false;
  BuildFrame(list);
  EXPECT_TRUE(list.clear);
  EXPECT_EQ(list.clearColor, Color::black());
  Camera& cam = AddCamera({0, 0, -10}, true);
  cam.clearFlags = CameraClearFlags::Nothing;
  h.RunFrames(1);
  BuildFrame(list);
  EXPECT_FALSE(list.clear);
}

TEST(MeshRenderer, DrawsOnlyFacesTowardTheCameraFarthestFirst) {
  Harness h;
  AddCamera({0, 0, -10}, false);
  auto& go = GameObject::Create("Box");
  auto& mesh = go.AddComponent<MeshRenderer>();
  mesh.mesh = Mesh::Box();
  mesh.color = Color::red();
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  // One square face is two triangles of three indices each. The other five faces are turned away
  // or edge-on and must add nothing.
  EXPECT_EQ(list.indices().size(), 2u * 3) << "a cube seen face-on shows one face";
  go.transform().SetEulerAngles({30, 45, 0});
  list.Clear();
  BuildFrame(list);
  EXPECT_EQ(list.indices().size(), 6u * 3) << "turned, three faces";
  // The shading tells the faces apart.
  std::vector<float> shades;
  // Collects the distinct red values, treating those within 0.001 as one shade. Red is the channel
  // to read because the mesh is red, so its shading shows there.
  for (const DrawVertex& v : list.vertices())
    if (std::none_of(shades.begin(), shades.end(), [&](float s) { return std::fabs(s - v.color.r) < 1e-3f; }))
      shades.push_back(v.color.r);
  EXPECT_EQ(shades.size(), 3u);
  for (float s : shades) EXPECT_LE(s, 1.0f);
}

TEST(MeshRenderer, CylinderFacesOutwardAndBehindTheCameraIsDropped) {
  Harness h;
  AddCamera({0, 0, -10}, false);
  auto& go = GameObject::Create("Cyl");
  go.AddComponent<MeshRenderer>().mesh = Mesh::Cylinder(16);
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  const size_t tris = list.indices().size() / 3;
  // With two triangles for each of the 16 sides, the half facing the camera gives about 16. The
  // margin of 2 either way allows for sides seen almost edge-on, which perspective can hide.
  EXPECT_GE(tris, 14u);  // about half the side
  EXPECT_LE(tris, 18u);
  // The camera stands at z = -10 looking along +z, so z = -20 is 10 units behind it.
  go.transform().SetPosition({0, 0, -20});
  list.Clear();
  BuildFrame(list);
  EXPECT_TRUE(list.indices().empty());
}

TEST(SpriteRenderer, PlacesTheSpriteByPixelsPerUnitAndPivot) {
  Harness h;
  Camera& cam = AddCamera({0, 0, -10}, true);
  cam.orthographicSize = 6.4f;
  auto img = std::make_shared<Image>();
  img->width = 200;
  img->height = 100;
  img->rgba.assign(200 * 100 * 4, 255);
  auto& go = GameObject::Create("S");
  auto& sr = go.AddComponent<SpriteRenderer>();
  // Takes the left half of the image. At 100 pixels a unit it is one unit square, and pivot (0, 0)
  // puts its bottom-left corner on the object's position.
  sr.sprite = Sprite::FromImage(img, Rect(0, 0, 100, 100), 100, {0, 0});
  go.transform().SetPosition({1, 0, 0});
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  ASSERT_EQ(list.vertices().size(), 4u);
  // The bounds start inverted, so the first vertex replaces all four.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const DrawVertex& v : list.vertices()) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  // The object at x = 1 projects to (460, 640). The sprite extends 100 pixels right and up from
  // there, so its top edge is at 540.
  EXPECT_EQ(Rect::MinMax(x0, y0, x1, y1), Rect(460, 540, 100, 100));
  EXPECT_EQ(list.commands()[0].image, img);
  EXPECT_EQ(sr.sprite->uvRect(), Rect(0, 0, 0.5f, 1));
}

// Meshes and sprites keep what they drew through each camera while nothing it came from
// changes; whatever changes, the frame shows what a scene set up afresh in that state shows.
TEST(BuildFrame, KeptWorldDrawingsFollowEveryChange) {
  // Raw pointers into the current scene, so a World is used only while the Harness it was made
  // under is alive.
  struct World {
    Camera* main = nullptr;
    Camera* side = nullptr;
    MeshRenderer* mesh = nullptr;
    SpriteRenderer* sprite = nullptr;
  };
  // Both cameras see both objects, one in perspective and one orthographic in a corner, so a
  // drawing kept for one camera would be wrong if reused for the other.
  const auto make = [] {
    World w;
    w.main = &AddCamera({0, 0, -10}, false);
    w.side = &AddCamera({0, 0, -10}, true);
    w.side->rect = Rect(0.5f, 0, 0.5f, 0.5f);
    w.side->depth = 1;
    w.side->clearFlags = CameraClearFlags::Depth;
    auto& box = GameObject::Create("Box");
    box.transform().SetEulerAngles({30, 45, 0});
    w.mesh = &box.AddComponent<MeshRenderer>();
    w.mesh->mesh = Mesh::Box();
    auto& s = GameObject::Create("Sprite");
    s.transform().SetPosition({2, 1, 0});
    w.sprite = &s.AddComponent<SpriteRenderer>();
    w.sprite->sprite = Sprite::RoundedRectangle(10);
    return w;
  };
  using Change = std::pair<const char*, std::function<void(World&)>>;
  // The changes build on each other and their order matters: the second half replays the list up
  // to a given entry. "Nothing" stays last because the check that a change shows leaves out the
  // final entry.
  const std::vector<Change> changes = {
      {"the mesh's colour", [](World& w) { w.mesh->SetColor(Color::green()); }},
      {"the mesh moves", [](World& w) { w.mesh->transform().SetPosition({1, 0, 2}); }},
      {"the main camera moves", [](World& w) { w.main->transform().SetPosition({0, 1, -12}); }},
      {"its field of view", [](World& w) { w.main->fieldOfView = 40; }},
      {"the ambient light", [](World&) { MeshRenderer::ambientLight = Color(0.3f, 0.3f, 0.3f, 1); }},
      {"another mesh", [](World& w) { w.mesh->mesh = Mesh::Cylinder(12); }},
      {"the sprite's colour", [](World& w) { w.sprite->SetColor(Color::red()); }},
      {"the sprite flips", [](World& w) { w.sprite->flipX = true; }},
      {"the sprite's gradient", [](World& w) {
         MaterialPropertyBlock block;
         block.SetColor(kGradientTopColor, Color::blue());
         block.SetColor(kGradientBottomColor, Color::white());
         w.sprite->SetPropertyBlock(block);
       }},
      {"the side camera's viewport", [](World& w) { w.side->rect = Rect(0, 0.5f, 0.5f, 0.5f); }},
      {"the side camera's size", [](World& w) { w.side->orthographicSize = 3; }},
      {"nothing", [](World&) {}},
  };
  // Flattens a frame to eight floats a vertex, compared exactly. Texture coordinates are included
  // so a change that leaves positions and colours alone can still show.
  const auto vertices = [](const DrawList& list) {
    std::vector<float> out;
    for (const DrawVertex& v : list.vertices())
      out.insert(out.end(), {v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y});
    return out;
  };
  std::vector<std::vector<float>> kept;
  {
    Harness h;
    World w = make();
    h.RunFrames(1);
    DrawList list;
    // Lets the renderers keep a drawing of the unchanged scene first, so the first change already
    // has something stale to replace.
    BuildFrame(list);
    for (const Change& change : changes) {
      change.second(w);
      // The same list is reused without Clear, so matching a fresh list later requires BuildFrame
      // to replace the old contents rather than add to them.
      BuildFrame(list);
      kept.push_back(vertices(list));
    }
  }
  for (size_t k = 0; k < changes.size(); ++k) {
    SCOPED_TRACE(changes[k].first);
    // Ambient light is static and outlives the Harness. The first half left it changed, and
    // without this reset the fresh scenes for entries before the ambient change would be lit
    // wrongly.
    MeshRenderer::ambientLight = MeshRenderer::kDefaultAmbient;
    Harness h;
    World w = make();
    h.RunFrames(1);
    for (size_t i = 0; i <= k; ++i) changes[i].second(w);
    DrawList list;
    BuildFrame(list);
    EXPECT_EQ(kept[k], vertices(list));
    // The first entry has no recorded frame before it and the last changes nothing, so neither can
    // be required to differ.
    if (k > 0 && k + 1 < changes.size()) {
      EXPECT_NE(kept[k], kept[k - 1]) << "the change shows";
    }
  }
  // Leaves the shared light as other tests expect it.
  MeshRenderer::ambientLight = MeshRenderer::kDefaultAmbient;
}

TEST(LineRenderer, BuildsAStripOfTheGivenWidth) {
  Harness h;
  Camera& cam = AddCamera({0, 0, -10}, true);
  cam.orthographicSize = 6.4f;
  auto& line = GameObject::Create("L").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  line.SetWidth(0.2f);
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  // Two vertices for each of the three points; the two segments between them take two triangles
  // each, 12 indices in all.
  ASSERT_EQ(list.vertices().size(), 6u);
  EXPECT_EQ(list.indices().size(), 12u);
  // The first two vertices are the two sides of the strip at its start, so their distance is the
  // width: 0.2 units at 100 pixels a unit.
  EXPECT_NEAR(Vector2::Distance(list.vertices()[0].position, list.vertices()[1].position), 20, 0.01f);
}

TEST(TrailRenderer, ForgetsPointsOlderThanItsTime) {
  Harness h;
  AddCamera({0, 0, -10}, true);
  auto& go = GameObject::Create("T");
  auto& trail = go.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  for (int i = 0; i < 10; ++i) {
    // The object moves before each frame, so each frame has a new place to record. All ten points
    // survive only because ten frames take less than the half second the trail lasts.
    go.transform().SetPosition({i * 0.2f, 0, 0});
    h.RunFrames(1);
  }
  EXPECT_EQ(trail.positionCount(), 10);
  // A full second without moving outlasts every earlier point. One may remain for where the object
  // stands now.
  h.RunFor(1);
  EXPECT_LE(trail.positionCount(), 1);
}

TEST(TextMesh, DrawsALabelAtTheSizeItAppearsOnScreen) {
  Harness h;
  Camera& cam = AddCamera({0, 0, -10}, true);
  cam.orthographicSize = 6.4f;  // 100 pixels a unit
  auto& label = GameObject::Create("Label").AddComponent<TextMesh>();
  label.SetText("Hi");
  label.characterSize = 0.3f;
  label.anchor = TextAnchor::MiddleCenter;
  h.RunFrames(1);
  DrawList list;
  BuildFrame(list);
  // Two letters, one quad of four vertices each.
  ASSERT_EQ(list.vertices().size(), 8u);
  ASSERT_TRUE(list.commands()[0].image);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const DrawVertex& v : list.vertices()) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  EXPECT_NEAR((x0 + x1) / 2, 360, 3) << "centred on the object";
  EXPECT_NEAR((y0 + y1) / 2, 640, 6);
  // The font size is 0.3 units times 100 pixels. Letters fill only part of that height, so the
  // test gives a range instead of an exact value.
  EXPECT_GT(y1 - y0, 15);  // letters of a 30-pixel font
  EXPECT_LT(y1 - y0, 30);
}

TEST(Sprite, ShapesUseMoreSegmentsWhenDrawnBiggerAndKeepTheirArea) {
  auto circle = Sprite::Circle(Color::white());
  Geometry small, big;
  circle->TessellateShape(Rect(0, 0, 20, 20), 1, Color::white(), small);
  // The scale of 20 affects only how finely the curve is divided; the vertices stay in the units
  // of the 20 by 20 box, which is why the area below is that of a circle of radius 10.
  circle->TessellateShape(Rect(0, 0, 20, 20), 20, Color::white(), big);
  EXPECT_GT(big.vertices.size(), small.vertices.size() * 2);
  float area = 0;
  for (size_t i = 0; i + 2 < big.indices.size(); i += 3) {
    const Vector2 a = big.vertices[big.indices[i]].position, b = big.vertices[big.indices[i + 1]].position,
                  c = big.vertices[big.indices[i + 2]].position;
    // Half the cross product of two edges is a triangle's area, and fabs accepts either winding.
    // Overlapping triangles would count twice and fail the sum. A polygon of 64 sides gives about
    // 313.7 against 314.2 for the true circle, within the tolerance of 1.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  EXPECT_NEAR(area, 3.14159f * 100, 1.0f);
  EXPECT_GE(CircleSegments(400), 64) << "a large circle on a 720-wide screen looks round";
}

TEST(Sprite, OutlineAndRingColourTheirBands) {
  auto rect = Sprite::RoundedRectangle(10, Color::white(), Color::red(), 3);
  Geometry g;
  rect->TessellateShape(Rect(5, 5, 100, 50), 1, Color(1, 1, 1, 0.5f), g);
  bool sawRed = false, sawWhite = false;
  for (const DrawVertex& v : g.vertices) {
    EXPECT_GE(v.position.x, 5 - 1e-3f);
    EXPECT_LE(v.position.x, 105 + 1e-3f);
    EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    // The tint multiplies the shape's own colours, so outline and fill keep their hues and both
    // take on the alpha of 0.5.
    sawRed |= v.color == Color(1, 0, 0, 0.5f);
    sawWhite |= v.color == Color(1, 1, 1, 0.5f);
  }
  EXPECT_TRUE(sawRed && sawWhite);
  auto ring = Sprite::Ring(0.25f);
  Geometry r;
  ring->TessellateShape(Rect(0, 0, 100, 100), 1, Color::white(), r);
  for (const DrawVertex& v : r.vertices) {
    // The ring's thickness is a fraction of its radius: 50 less a quarter of 50 puts the inner
    // edge at 37.5. No vertex may lie between the two circles.
    const float d = Vector2::Distance(v.position, {50, 50});
    EXPECT_TRUE(std::fabs(d - 50) < 0.01f || std::fabs(d - 37.5f) < 0.01f) << d;
  }
}

// Shapes are drawn as one quad of a picture painted at the size drawn, kept per size.
TEST(Sprite, ShapesAreDrawnAsPicturesPaintedAtTheirDrawnSize) {
  auto rect = Sprite::RoundedRectangle(10, Color::white(), Color::red(), 3);
  Geometry g;
  rect->Tessellate(Rect(5, 5, 100, 50), 2, Color(1, 1, 1, 0.5f), g);
  EXPECT_EQ(g.indices.size(), 6u) << "one quad";
  // A box of 100 by 50 at a scale of 2 covers 200 by 100 pixels, so this asks for the picture at
  // the size just drawn.
  const auto image = rect->ImageFor({200, 100});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 200);
  EXPECT_EQ(image->height, 100);
  // Compares pointers, so an equal picture painted a second time would fail.
  EXPECT_EQ(rect->ImageFor({200, 100}), image) << "the same size is not painted again";
  EXPECT_NE(rect->ImageFor({100, 50}), image);
  // Pixels are stored row by row, four bytes each. The cast widens the index before the
  // multiplication.
  const auto at = [&](int x, int y) {
    const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * image->width + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
  };
  EXPECT_EQ(at(100, 1), Color::red()) << "the outline along the top";
  EXPECT_EQ(at(100, 50), Color::white()) << "the fill inside";
  EXPECT_EQ(at(0, 0).a, 0.0f) << "the rounded corner is clear";

  // A circle painted large covers its area, its edge pixels as far as the edge crosses them; a
  // plain rectangle stays triangles.
  auto circle = Sprite::Circle(Color::white());
  const auto disc = circle->ImageFor({400, 400});
  ASSERT_TRUE(disc);
  float covered = 0;
  int partial = 0;
  // Starts at byte 3 and steps by 4 to visit alpha alone. Summing coverage counts an edge pixel by
  // the share it is filled, so the total approximates the circle's area.
  for (size_t i = 3; i < disc->rgba.size(); i += 4) {
    covered += disc->rgba[i] / 255.0f;
    partial += disc->rgba[i] > 0 && disc->rgba[i] < 255;
  }
  EXPECT_NEAR(covered, 3.14159f * 200 * 200, 3.14159f * 200 * 200 * 0.005f);
  // The circumference is about 1257 pixels and at least half that many, 628, must be partly
  // covered.
  EXPECT_GT(partial, 2 * 3.14159f * 200 * 0.5f) << "the edge is smoothed all round";
  EXPECT_FALSE(Sprite::Rectangle(Color::red())->ImageFor({40, 40}));
}

// A shape drawn in a box keeps its proportions at any scale: its corner radius and outline are
// lengths of the box, so at half the pixels a unit they take half the pixels.
TEST(Sprite, ShapeLengthsScaleWithTheBoxAndSmoothTheirCurves) {
  // At 0.5625 the image is 225 pixels wide, the outline 4.5 and the radius 22.5; the integers used
  // for probing round the last two down to 4 and 22.
  for (const float scale : {1.0f, 0.5625f}) {
    auto button = Sprite::RoundedRectangle(40, Color::white(), Color::red(), 8);
    const auto image = button->ImageForBox({400, 100}, scale);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, static_cast<int>(std::lround(400 * scale)));
    const auto alpha = [&](int x, int y) { return image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + 3]; };
    // White and red differ in the green byte, so zero green means outline rather than fill. It
    // does not look at alpha, so it is used only on the straight part of the top edge.
    const auto red = [&](int x, int y) { return image->rgba[(static_cast<size_t>(y) * image->width + x) * 4 + 1] == 0; };
    const int outline = static_cast<int>(8 * scale), radius = static_cast<int>(40 * scale);
    const int mid = image->width / 2;
    EXPECT_TRUE(red(mid, outline / 2)) << "the outline is 8 units deep at " << scale;
    EXPECT_FALSE(red(mid, outline + 2)) << "the fill starts below it at " << scale;
    // At scale 1 this is pixel (10, 10), about 42 pixels from the curve's centre at (40, 40) and
    // so outside the radius of 40.
    EXPECT_EQ(alpha(radius / 4, radius / 4), 0) << "the corner is cut by a 40-unit curve at " << scale;
    // Along the curve pixels are partly covered, not a staircase of full and empty ones.
    int partial = 0;
    // A quarter circle is about 1.57 radii long, so asking for one partial pixel per pixel of
    // radius leaves room for places where the edge falls on pixel borders.
    for (int x = 0; x < radius; ++x)
      for (int y = 0; y < radius; ++y) partial += alpha(x, y) > 0 && alpha(x, y) < 255;
    EXPECT_GE(partial, radius) << scale;
  }
}

// A shape whose box keeps changing size (a card a carousel scales) is drawn from the nearest
// image made until a size holds still, as pictures are.
TEST(Sprite, ShapeSizesInMotionReuseTheNearestImage) {
  auto card = Sprite::RoundedRectangle(20, Color::white());
  // The caller supplies the time, so the test moves the clock itself, a sixtieth of a second per
  // draw, without waiting.
  float now = 5;
  const auto first = card->DrawnImageFor({200, 300}, now);
  ASSERT_TRUE(first);
  // The size differs on each of these 19 draws, so none has held still and the first image must
  // keep serving.
  for (float grow = 202; grow < 240; grow += 2)
    EXPECT_EQ(card->DrawnImageFor({grow, grow * 1.5f}, now += 1.0f / 60), first) << grow;
  // The clock stands near 5.3 here, so the limit of 7 gives the held size about 1.7 seconds to get
  // its own image and also ends the loop if none is made.
  const Vector2 held(240, 360);
  while (card->DrawnImageFor(held, now += 1.0f / 60) == first) ASSERT_LT(now, 7) << "a held size is made in time";
  EXPECT_EQ(card->DrawnImageFor(held, now)->width, 240);
}

// Past the budget the least recently drawn images go, whichever sprite holds them, and are made
// again when drawn again; the one just asked for stays.
TEST(Sprite, ImagesKeptForSizesStayWithinOneBudget) {
  const Vector2 big(1024, 1024);  // four megabytes an image
  // Four images more than the budget holds, so some must go whatever the budget is.
  const int count = static_cast<int>(kRasterBudgetBytes / (size_t{4} << 20)) + 4;
  // Keeps every sprite alive, so an image can vanish only by being dropped from the budget and not
  // because its sprite was destroyed.
  std::vector<std::shared_ptr<Sprite>> shapes;
  // A weak pointer lets the test see the image go without keeping it alive itself.
  std::weak_ptr<const Image> oldest;
  std::shared_ptr<const Image> newest;
  for (int i = 0; i < count; ++i) {
    shapes.push_back(Sprite::Circle(Color::white()));
    newest = shapes.back()->ImageFor(big);
    if (i == 0) oldest = newest;
  }
  // One image of slack, since the image just asked for is kept even when it takes the total over.
  EXPECT_LE(RastersKept().bytes, kRasterBudgetBytes + (size_t{4} << 20));
  EXPECT_TRUE(oldest.expired()) << "the first image made went";
  EXPECT_EQ(shapes.back()->ImageFor(big), newest) << "the last is still kept";
  EXPECT_TRUE(shapes.front()->ImageFor(big)) << "and the first is made again when asked for";
}

// However many sizes are drawn the glyph atlas keeps to its budget, its least recently used
// pages going first: a text laid out before keeps its glyphs, one laid out again gets them anew.
TEST(Text, TheGlyphAtlasKeepsToItsBudget) {
  const TextSettings first{.pixelSize = 300, .bold = true};
  auto early = LayoutText("Wg", first, {800, 800});
  ASSERT_EQ(early->glyphs.size(), 2u);
  // A plain pointer is enough for the comparison below: the early layout still holds the page, so
  // its address cannot be reused by a new one.
  const Image* page = early->pages[0].get();
  // Each pixel size needs its own glyphs, so these 79 large sizes push the first page out of the
  // atlas.
  for (int px = 301; px < 380; ++px) LayoutText("Wg", {.pixelSize = px, .bold = true}, {800, 800});
  EXPECT_LE(FontFace::CurrentUsage().atlasBytes, FontFace::kAtlasBudgetBytes);
  EXPECT_FALSE(early->pages[0]->rgba.empty()) << "a layout keeps the pages it draws from";
  auto again = LayoutText("Wg", first, {800, 800});
  ASSERT_EQ(again->glyphs.size(), 2u);
  // A layout handed back from the cache with its old page would fail here.
  EXPECT_NE(again->pages[0].get(), page) << "the glyphs drawn anew on a page the atlas holds";
}

TEST(Text, WrapsAlignsAndCachesLayouts) {
  const std::string s = "one two three four five six";
  // These settings are changed step by step below, so each later call also carries the earlier
  // changes.
  TextSettings st{.pixelSize = 20, .alignment = TextAnchor::UpperLeft, .wrap = true};
  auto wrapped = LayoutText(s, st, {120, 200});
  EXPECT_GT(wrapped->lineCount, 1);
  EXPECT_LE(wrapped->size.x, 120);
  EXPECT_EQ(LayoutText(s, st, {120, 200}), wrapped) << "the same text and box comes from the cache";
  st.wrap = false;
  auto line = LayoutText(s, st, {120, 200});
  EXPECT_EQ(line->lineCount, 1);
  EXPECT_GT(line->size.x, 120);
  st.alignment = TextAnchor::LowerRight;
  auto right = LayoutText("ab", st, {300, 100});
  ASSERT_FALSE(right->glyphs.empty());
  // The box is 300 wide, so right alignment puts the last glyph against x = 300, less the small
  // gap a letter may leave at its side. Bottom alignment is checked the same way against the
  // height of 100.
  EXPECT_NEAR(right->glyphs.back().quad.xMax(), 300, 3);
  EXPECT_LE(right->glyphs.back().quad.yMax(), 100);
  EXPECT_GT(right->glyphs.back().quad.yMax(), 80);
  // The trailing newline opens a third, empty line.
  EXPECT_EQ(LayoutText("a\nb\n", st, {100, 100})->lineCount, 3);
  // Malformed UTF-8 is drawn as a replacement character, not read past.
  EXPECT_EQ(DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
  // Three bytes make one code point: their payloads 2, 02 and 2C join as 2000 + 80 + 2C = 20AC in
  // hexadecimal.
  EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC"), std::u32string{U'\u20AC'});
  // Double the size should give about double the width; 1.8 leaves room for rounding of glyph
  // widths.
  EXPECT_GT(MeasureText("Hello", 40, true).x, MeasureText("Hello", 20, true).x * 1.8f);
  // Very large text still finds room in its atlas.
  auto big = LayoutText("W", {.pixelSize = 400, .bold = true}, {600, 600});
  ASSERT_EQ(big->glyphs.size(), 1u);
  EXPECT_GT(big->glyphs[0].quad.height, 250);
}

}  // namespace
}  // namespace engine::test
