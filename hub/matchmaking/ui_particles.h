#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace QuorKit::UI {

// Particles drawn on a canvas as one widget (the engine's particle system draws through
// cameras only): confetti, sparks and coin bursts. Positions are in the widget's own units,
// y up, from its pivot; the whole swarm is one mesh, rebuilt each frame it is alive.
class UiParticles : public engine::Graphic {
 public:
  enum class Look { Confetti, Sprite };

  Look look = Look::Confetti;
  std::shared_ptr<engine::Sprite> sprite;  // the Sprite look
  std::vector<engine::Color> palette = {engine::Color::white()};
  int burstCount = 30;
  engine::Vector2 lifetime = {1.5f, 2.5f};
  engine::Vector2 speed = {300, 700};
  engine::Vector2 size = {14, 22};
  // Degrees around up within which particles leave, and their spin in degrees a second.
  float spread = 60;
  float spin = 540;
  engine::Vector2 gravity = {0, -900};
  float drag = 0.6f;
  // Where particles start, and a box around it they may start anywhere in.
  engine::Vector2 origin;
  engine::Vector2 originJitter;
  // Pulls particles toward this object (a force field), with this acceleration.
  engine::Ref<engine::RectTransform> attractor;
  float attraction = 0;
  // Particles this close to the attractor are taken in.
  float absorbRadius = 0;
  // Seconds to fade out at the end of each particle's life.
  float fadeOut = 0.4f;

  struct Piece {
    engine::Vector2 position, velocity;
    float rotation = 0, spin = 0, age = 0, life = 1, size = 1;
    engine::Color color;
  };

  // Emits one burst of burstCount.
  void Play();
  void Emit(int count);
  void Clear() {
    pieces_.clear();
    SetDirty();
  }
  bool IsAlive() const { return !pieces_.empty(); }
  int count() const { return static_cast<int>(pieces_.size()); }
  // The longest a particle of a burst can live.
  float maxStartLifetime() const { return lifetime.y; }
  const std::vector<Piece>& pieces() const { return pieces_; }

  UiParticles() { raycastTarget = false; }
  void Update() override;
  void PopulateMesh(engine::GraphicMesh& out, const engine::GraphicContext& context) override;

 private:
  engine::Vector2 AttractorPoint() const;
  std::vector<Piece> pieces_;
};

}  // namespace QuorKit::UI
