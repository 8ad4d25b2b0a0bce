/*
 * Turns match and round moments into named events and passes them through one gate to the
 * analytics service. EventManager builds the parameters and hands them to its AnalyticsManager,
 * which sends at once while IsAnalyticsReady is set and otherwise keeps a closure in
 * PendingEvents. Init has to run first, since it stores the install time that the day events count
 * from and schedules the SetUp that opens the gate. The flag and the queue are static, so every
 * AnalyticsManager shares them and they outlive each one.
 */
#include "SubGames/pen_fight/event_manager.h"

#include <chrono>

#include "SubGames/pen_fight/core/event_margin.h"
#include "SubGames/pen_fight/pen.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/main_thread.h"
#include "engine/core/single_instance.h"
#include "engine/core/utc_text.h"
#include "engine/platform/preferences.h"
#include "engine/sdk/services.h"

namespace PenFight {

using engine::Preferences;

namespace {

std::string MatchType(GameType type) { return type == GameType::PvC ? "pvc" : "pvp"; }
std::string Winner(const Pen* pen) { return pen && pen->isAi ? "player_2" : "player_1"; }
std::string MatchId() { return std::to_string(EventManager::currentMatchID); }

std::vector<engine::AnalyticsParameter> ToParameters(const std::vector<EventParam>& pairs) {
  std::vector<engine::AnalyticsParameter> out;
  for (const auto& p : pairs) {
    // A monostate value matches none of the branches and is left out, so the result can be shorter
    // than the input.
    if (const auto* s = std::get_if<std::string>(&p.Value))
      out.push_back(engine::AnalyticsParameter::Text(p.Key, *s));
    else if (const auto* i = std::get_if<int32_t>(&p.Value))
      out.push_back(engine::AnalyticsParameter::Int(p.Key, *i));
    else if (const auto* f = std::get_if<float>(&p.Value))
      out.push_back(engine::AnalyticsParameter::Float(p.Key, *f));
  }
  return out;
}

}  // namespace

// ---- The road to the service

void AnalyticsManager::Awake() { RegisterInvokable("SetUp", [this] { SetUp(); }); }
// Drops a SetUp still waiting from Init, whose callback holds this component's pointer.
void AnalyticsManager::OnDestroy() { CancelInvoke(); }

void AnalyticsManager::Init() {
  // Written on the first run only; a later run must not overwrite it, or the day count would start
  // again.
  if (!Preferences::HasKey(INSTALL_TIME_KEY)) {
    engine::Log::Info("new user detected");
    Preferences::SetString(INSTALL_TIME_KEY, engine::FormatUtc(engine::Time::UtcNow()));
  }
  Invoke("SetUp", 2);
}

void AnalyticsManager::SetUp() {
  // The flag may already be set by an earlier component, and then only the queue has to be
  // emptied.
  if (IsAnalyticsReady) {
    SendPending();
    return;
  }
  // The answer comes on the service's thread; the queue is the main thread's.
  engine::Services::Analytics().CheckReady([](bool ready) {
    if (!ready) return;
    // Neither callback captures the component, so an answer that arrives after its destruction
    // still works on the static state alone.
    engine::MainThread::Post([] {
      IsAnalyticsReady = true;
      SendPending();
    });
  });
}

void AnalyticsManager::SendPending() {
  while (IsAnalyticsReady && !PendingEvents.empty()) {
    // Taken off the queue before it runs, so a send that itself changes the queue does not disturb
    // the one in progress.
    auto send = std::move(PendingEvents.front());
    PendingEvents.pop_front();
    if (send) send();
  }
}

void AnalyticsManager::Queue(std::function<void()> send) {
  // With 256 events waiting, the front one goes before the new one is added, so the queue never
  // grows past the limit and keeps the newest.
  if (PendingEvents.size() >= kMaxPendingEvents) {
    PendingEvents.pop_front();
    engine::Log::Warning("pen fight analytics: the service is not ready; the oldest queued event is dropped");
  }
  PendingEvents.push_back(std::move(send));
}

void AnalyticsManager::LogEvent(const std::string& name, const std::vector<EventParam>& pairs) {
  // The closure owns copies of the name and the converted parameters, because it may run long
  // after the caller's references have ended.
  auto send = [name, parameters = ToParameters(pairs)] { engine::Services::Analytics().LogEvent(name, parameters); };
  if (IsAnalyticsReady)
    send();
  else
    Queue(std::move(send));
}

void AnalyticsManager::LogEvent(const std::string& name) {
  if (IsAnalyticsReady) {
    engine::Services::Analytics().LogEvent(name);
    return;
  }
  engine::Log::Error("pen fight analytics: not ready, " + name + " is queued");
  Queue([name] { engine::Services::Analytics().LogEvent(name); });
}

void AnalyticsManager::SendStartEvent() {
  LogEvent("app_open");
  LogDayEvents();
}

void AnalyticsManager::LogDayEvents() {
  const auto installed = engine::ParseUtc(Preferences::GetString(INSTALL_TIME_KEY, ""));
  // Without a readable install time there is no age to measure, so no day event is sent.
  if (!installed) return;
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(engine::Time::UtcNow() - *installed).count();
  const int n = GetEventMargin(static_cast<int>(hours));
  // The preference holds the last margin reported, so each is sent once. With 1 stored and a
  // margin of 3, "d3" goes out and 3 is stored; the next call finds 3 < 3 false and sends nothing.
  if (n > 0 && Preferences::GetInt(DAY_COUNT_EVENT_NAME, 0) < n) {
    LogEvent(engine::Format("d{0}", n));
    Preferences::SetInt(DAY_COUNT_EVENT_NAME, n);
  }
}

// The namespace prefix is needed: without it the name would find this method again and recurse
// without end.
int AnalyticsManager::GetEventMargin(int hours) const { return PenFight::GetEventMargin(hours); }

// ---- Match moments

void EventManager::Awake() { instance = this; }
void EventManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void EventManager::Start() {
  if (analyticsManager) analyticsManager->Init();
}

void EventManager::GenerateNewMatchID() {
  currentMatchID =
      std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count();
}

void EventManager::Send(const char* name, std::vector<EventParam> params) {
  // With no analytics manager the event is dropped, not queued.
  if (analyticsManager) analyticsManager->LogEvent(name, params);
}

void EventManager::OnMatchStart(GameType type) {
  // The id must be renewed before the event is built, so that this event and the rounds after it
  // carry the same one.
  GenerateNewMatchID();
  Send(EventNames::MATCH_START, {{"id", MatchId()}, {"match_type", MatchType(type)}});
}

void EventManager::OnRoundStart(GameType type, int roundNumber) {
  Send(EventNames::ROUND_START, {{"id", MatchId()}, {"match_type", MatchType(type)}, {"round_number", std::to_string(roundNumber)}});
}

void EventManager::OnRoundEnd(const Pen* winnerPen, GameType type, int roundNumber) {
  Send(EventNames::ROUND_END, {{"id", MatchId()},
                               {"match_type", MatchType(type)},
                               {"round_number", std::to_string(roundNumber)},
                               {"match_winner", Winner(winnerPen)}});
}

void EventManager::OnMatchEnd(const Pen* winnerPen) {
  Send(EventNames::MATCH_END, {{"id", MatchId()}, {"match_winner", Winner(winnerPen)}});
}

void EventManager::OnMatchRestart(GameType type) {
  // A restart is reported under the id already in use; no new one is made here.
  Send(EventNames::MATCH_RESTART, {{"id", MatchId()}, {"match_type", MatchType(type)}});
}

void EventManager::OnMatchDismiss() {
  // With no game manager to ask, the event still goes out, marked as PvC.
  const GameType type = GameManager::instance ? GameManager::instance->gameType : GameType::PvC;
  Send(EventNames::MATCH_DISMISS, {{"id", MatchId()}, {"match_type", MatchType(type)}});
}

}  // namespace PenFight
