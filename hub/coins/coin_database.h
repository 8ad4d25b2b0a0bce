#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A stake: what a coin match costs and what winning it pays. Shared by reference.
struct GameMode {
  int EntryFee = 0;
  int WinAmount = 0;
};

// The app's fixed coin amounts and its five stakes, made on first use.
class CoinDatabase {
 public:
  static CoinDatabase& Instance();

  const std::string KeyCoin_PlayerDefault = "playerDefault";
  const std::string KeyCoin_DailyBonus = "dailyBonus";
  const std::string KeyCoin_RewardAdBonus = "rewardAdBonus";
  const std::string KeyCoin_MatchCost = "matchCost";
  const std::string KeyCoin_LoginBonus = "loginBonus";

  const std::string KeyGameMode_Stage1_key = "Stage1";
  const std::string KeyGameMode_Stage2_key = "Stage2";
  const std::string KeyGameMode_Stage3_key = "Stage3";
  const std::string KeyGameMode_Stage4_key = "Stage4";
  const std::string KeyGameMode_Stage5_key = "Stage5";

  const std::map<std::string, int>& CoinData() const { return _coinData; }
  // In insertion order, Stage1 to Stage5.
  const std::vector<std::pair<std::string, std::shared_ptr<GameMode>>>& GameModes() const { return _gameModes; }

  // A key outside the table is a programming error: logged, and 0 / none returned.
  int GetData(const std::string& key) const;
  void SetData(const std::string& key, int value);
  std::shared_ptr<GameMode> GetGameMode(const std::string& key) const;
  void SetGameMode(const std::string& key, std::shared_ptr<GameMode> value);

  // The dearest stake the balance can pay; none below the cheapest.
  std::shared_ptr<GameMode> GetCurrentGameMode(int PlayerDefaultCoins) const;

 private:
  CoinDatabase();
  std::map<std::string, int> _coinData;
  std::vector<std::pair<std::string, std::shared_ptr<GameMode>>> _gameModes;
};

// The player's coin balance, kept in the preference store, and the stake of the current match.
class CoinSystemHandler {
 public:
  static inline const std::string coinSysKey = "ijwdiegdc8734y62ds";

  static int CurrentCoin();
  static void SetCurrentCoin(int value);
  static void ChangeCoin(int amountOfCoin);
  static void SetCoin(int obj) { SetCurrentCoin(obj); }

  static inline std::shared_ptr<GameMode> CurrrentBet;

  // Forgets the cached balance, as a new run of the app would.
  static void ResetCache() { _currentCoin = -1; }

 private:
  static void Cache(int value);
  static inline int _currentCoin = -1;
};
