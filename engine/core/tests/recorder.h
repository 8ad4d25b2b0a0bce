/*
 * Turns hook calls into entries of the form label.Hook, such as a.Start, so that tests can compare
 * a whole run or look up one event. Recorders may share a journal and are told apart by label.
 * Each keeps only a pointer to it, so the journal must outlive them.
 */
#pragma once
// A component that writes every hook it hears into a shared journal, for order checks.

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  int updates = 0;

 private:
  void Note(const char* hook) {
    if (std::string(hook) == "Update") ++updates;
    journal_->push_back(label_ + "." + hook);
  }
  Journal* journal_;
  std::string label_;
};

inline int CountOf(const Journal& j, const std::string& entry) {
  int n = 0;
  for (const auto& e : j) n += e == entry;
  return n;
}

// Gives the first match. A missing entry gives -1, which compares as earlier than an entry that is
// present.
inline int IndexOf(const Journal& j, const std::string& entry) {
  for (size_t i = 0; i < j.size(); ++i)
    if (j[i] == entry) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::test
