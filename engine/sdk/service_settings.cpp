/*
 * Fills a settings struct in two layers: the defaults it is constructed with, then whatever the
 * JSON text supplies. Load reads the resource and passes it to Overlay, which opens a Reader for
 * each section and lets it write straight into the matching fields. A missing or mistyped entry
 * leaves its field as it was, so one bad value does not cost the rest of the file.
 */
#include "engine/sdk/service_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/resource_url.h"

namespace engine {

namespace {

using nlohmann::json;

void WrongType(std::string_view section, std::string_view key) {
  Log::Warning(Format("services.json: {0}.{1} has the wrong type; keeping the default", section, key));
}

// Gives typed access to one section of the document. It keeps pointers to the JSON and to the
// section name instead of copies, so both must outlive it.
class Reader {
 public:
  Reader(const json& root, const char* section) : section_(section) {
    auto it = root.find(section);
    // node_ stays null here, which makes Find return null and turns every later read into a no-op.
    if (it == root.end()) return;
    if (!it->is_object()) {
      Log::Warning(Format("services.json: {0} is not an object; keeping its defaults", section));
      return;
    }
    node_ = &*it;
  }

  void Text(const char* key, std::string& out) const {
    // The void cast gives both branches of the conditional the same type, since WrongType returns
    // nothing.
    if (const json* v = Find(key)) v->is_string() ? void(out = v->get<std::string>()) : WrongType(section_, key);
  }
  void Number(const char* key, float& out) const {
    if (const json* v = Find(key)) v->is_number() ? void(out = v->get<float>()) : WrongType(section_, key);
  }
  void Number(const char* key, double& out) const {
    if (const json* v = Find(key)) v->is_number() ? void(out = v->get<double>()) : WrongType(section_, key);
  }
  void Integer(const char* key, int& out) const {
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (const json* v = Find(key)) v->is_number_integer() ? void(out = v->get<int>()) : WrongType(section_, key);
  }
  void Integer(const char* key, uint32_t& out) const {
    // The parser stores integers without a minus sign as unsigned, so 7 is accepted and -1 is
    // reported as a wrong type.
    if (const json* v = Find(key)) v->is_number_unsigned() ? void(out = v->get<uint32_t>()) : WrongType(section_, key);
  }
  void Flag(const char* key, bool& out) const {
    if (const json* v = Find(key)) v->is_boolean() ? void(out = v->get<bool>()) : WrongType(section_, key);
  }
  // Limits the result to 0 through 1: 1.5 becomes 1 and -0.2 becomes 0. If the key is missing, the
  // value already in `out` goes through the same limits.
  void Rate(const char* key, float& out) const {
    float rate = out;
    Number(key, rate);
    out = rate < 0 ? 0 : rate > 1 ? 1 : rate;
  }
  void Units(const char* key, AdUnitIds& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) return WrongType(section_, key);
    for (auto [name, field] : {std::pair{"banner", &out.banner}, {"interstitial", &out.interstitial}, {"rewarded", &out.rewarded}}) {
      auto it = v->find(name);
      // Each format is optional, so a file can replace the banner id and leave the other two
      // alone.
      if (it == v->end()) continue;
      it->is_string() ? void(*field = it->get<std::string>()) : WrongType(section_, Format("{0}.{1}", key, name));
    }
  }
  void TextMap(const char* key, std::map<std::string, std::string, std::less<>>& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) return WrongType(section_, key);
    // Entries are merged into the map: a key it already holds is replaced, and keys the file does
    // not mention stay.
    for (auto it = v->begin(); it != v->end(); ++it) {
      it->is_string() ? void(out[it.key()] = it->get<std::string>()) : WrongType(section_, Format("{0}.{1}", key, it.key()));
    }
  }
  const json* Find(const char* key) const {
    if (!node_) return nullptr;
    auto it = node_->find(key);
    return it == node_->end() ? nullptr : &*it;
  }
  const char* section() const { return section_; }

 private:
  const char* section_;
  const json* node_ = nullptr;
};

}  // namespace

const std::string& AdUnitIds::For(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
  }
  // A value that matches no case gets the banner id.
  return banner;
}

const std::string& AdvertSettings::UnitFor(AdFormat format) const {
  // Development builds get the test units, whatever `units` holds.
  return (Build::IsDevelopment() ? testUnits : units).For(format);
}

bool ServiceSettings::Overlay(std::string_view text, ServiceSettings& s) {
  const json root = json::parse(text, nullptr, false);
  // Checked before any field is written, so a false result means `s` is unchanged.
  if (root.is_discarded() || !root.is_object()) {
    Log::Warning("services.json is not a JSON object; using the built-in service settings");
    return false;
  }
  const Reader ads(root, "adverts");
  ads.Text("appId", s.adverts.appId);
  ads.Units("units", s.adverts.units);
  ads.Units("testUnits", s.adverts.testUnits);
  ads.Units("legacyUnits", s.adverts.legacyUnits);
  ads.Number("initializeDelaySeconds", s.adverts.initializeDelaySeconds);
  ads.Number("fillDelaySeconds", s.adverts.fillDelaySeconds);
  ads.Rate("loadFailureRate", s.adverts.loadFailureRate);
  ads.Rate("showFailureRate", s.adverts.showFailureRate);
  ads.Number("interstitialCountdownSeconds", s.adverts.interstitialCountdownSeconds);
  ads.Number("rewardedCountdownSeconds", s.adverts.rewardedCountdownSeconds);
  ads.Text("rewardType", s.adverts.rewardType);
  ads.Number("rewardAmount", s.adverts.rewardAmount);
  ads.Integer("seed", s.adverts.seed);

  const Reader backend(root, "backend");
  backend.Text("databaseName", s.backend.databaseName);
  backend.Number("delaySeconds", s.backend.delaySeconds);
  backend.TextMap("failures", s.backend.failures);

  const Reader social(root, "social");
  social.Text("appId", s.social.appId);
  social.Number("initializeDelaySeconds", s.social.initializeDelaySeconds);
  social.Number("loginDelaySeconds", s.social.loginDelaySeconds);
  social.Number("graphDelaySeconds", s.social.graphDelaySeconds);
  // Starts empty so that a missing or mistyped entry keeps the current outcome. An unknown word
  // such as "maybe" also keeps it, with a warning.
  std::string outcome;
  social.Text("loginOutcome", outcome);
  if (outcome == "success") {
    s.social.loginOutcome = SocialLoginOutcome::Success;
  } else if (outcome == "cancel") {
    s.social.loginOutcome = SocialLoginOutcome::Cancel;
  } else if (outcome == "fail") {
    s.social.loginOutcome = SocialLoginOutcome::Fail;
  } else if (!outcome.empty()) {
    WrongType("social", "loginOutcome");
  }
  social.Text("failureText", s.social.failureText);
  social.Flag("graphFails", s.social.graphFails);
  social.Integer("tokenLifetimeDays", s.social.tokenLifetimeDays);
  if (const json* identity = social.Find("identity"); identity && identity->is_object()) {
    // Reader finds its section by name in a root object, so the nested identity is wrapped in a
    // small root of its own. That root must stay alive as long as `id`, and warnings name
    // "identity.name" without the "social" part.
    const json wrapped = {{"identity", *identity}};
    const Reader id(wrapped, "identity");
    id.Text("id", s.social.identity.id);
    id.Text("name", s.social.identity.name);
    id.Text("pictureUrl", s.social.identity.pictureUrl);
  }

  const Reader analytics(root, "analytics");
  analytics.Text("fileName", s.analytics.fileName);
  analytics.Number("readyDelaySeconds", s.analytics.readyDelaySeconds);
  analytics.Flag("available", s.analytics.available);

  const Reader remote(root, "remoteSettings");
  remote.TextMap("values", s.remote.values);
  remote.Text("overrideFileName", s.remote.overrideFileName);
  remote.Number("fetchDelaySeconds", s.remote.fetchDelaySeconds);

  const Reader internet(root, "internet");
  internet.Text("probeUrl", s.internet.probeUrl);
  // An empty address in the file would overwrite the default, so it is taken again from a freshly
  // made InternetSettings.
  if (s.internet.probeUrl.empty()) s.internet.probeUrl = InternetSettings{}.probeUrl;

  const Reader chessEngine(root, "chessEngine");
  chessEngine.Text("path", s.chessEngine.path);
  return true;
}

ServiceSettings ServiceSettings::Load() {
  ServiceSettings s;
  std::string error;
  if (auto text = ReadResourceUrl(kResource, error)) {
    // The result can be ignored: when Overlay refuses the text, `s` still holds the defaults.
    Overlay(*text, s);
  } else {
    Log::Warning(Format("No service settings ({0}); using the built-in ones", error));
  }
  return s;
}

}  // namespace engine
