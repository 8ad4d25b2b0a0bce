/*
 * Carries a restart record through the settings store. IsCommandExist checks the raw text as well
 * as the loaded value, copies a live record out, then overwrites the stored one with defaults.
 */
#include "SubGames/line_games/four_in_a_row/core/c4_command_executer.h"

#include "engine/platform/data_folder.h"
#include "hub/persistence/player_settings.h"

namespace Connect4 {

namespace {

// The record's fields are flags; a file holding anything else in them is not such a record.
bool HoldsOnlyFlags(const std::string& text) {
  // With exceptions off, malformed text gives a value that is not an object, so it is refused
  // here.
  const auto j = engine::Json::parse(text, nullptr, false);
  if (!j.is_object()) return false;
  for (const char* name : {"isvalid", "pvcom", "isyellow"}) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_boolean()) return false;
  }
  return true;
}

}  // namespace

bool C4CommandExecuter::IsCommandExist(COMMAND& cmd) {
  using MORVIK_KIT::PlayerSettings;
  bool live = false;
  if (PlayerSettings::HasKey(connect4Key)) {
    const auto text = engine::DataFolder::ReadText(PlayerSettings::FileName(connect4Key));
    const auto stored = PlayerSettings::Load<COMMAND>(connect4Key);
    if (text && stored && HoldsOnlyFlags(*text) && stored->isvalid) {
      cmd = *stored;
      live = true;
    }
  }
  // Runs after the copy into cmd, and for refused records too, so neither kind is left for the
  // next start.
  ResetCommand();
  return live;
}

bool C4CommandExecuter::ResetCommand() { return MORVIK_KIT::PlayerSettings::Save(connect4Key, COMMAND{}); }

bool C4CommandExecuter::InjectCommand(const COMMAND& cmd) { return MORVIK_KIT::PlayerSettings::Save(connect4Key, cmd); }

}  // namespace Connect4
