// The test game's saved-match classes as the standard .NET formatter sees them. "write DIR" writes
// the records the C++ side also builds; "read DIR" reads the C++ side's files and checks them.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace MORVIK_KIT {
public enum CardType { NONE = -1, CLUB = 0, DIAMOND = 1, HEART = 2, SPADE = 3 }

public interface ICard {
  CardType CardType { get; set; }
  int Value { get; set; }
}

[Serializable]
public class RoundData {
  public Dictionary<int, List<ICard>> playedCards = new Dictionary<int, List<ICard>>();
  public int winnerPlayerIndex;
}

[Serializable]
public class GameData {
  public Dictionary<int, int> scoreOfAllPlayers = new Dictionary<int, int>();
  public Dictionary<int, float> extraDataOfAllPlayers;
}

public interface IGameData {
  Dictionary<int, List<ICard>> NonPlayedCards { get; set; }
  List<RoundData> PreviousRoundData { get; set; }
  RoundData CurrentRoundData { get; set; }
  List<GameData> AllGameData { get; set; }
  Dictionary<int, int> AllPlayerCallsInLastGame { get; set; }
  Dictionary<int, int> AllPlayerAvatarIndices { get; set; }
  Dictionary<int, string> AllPlayerAvatarNames { get; set; }
}
}

namespace TrickTest {
using MORVIK_KIT;

[Serializable]
public class TrickCard : ICard {
  public int suit;
  public int value;
  public TrickCard(CardType s, int v) { suit = (int)s; value = v; }
  public CardType CardType { get { return (CardType)suit; } set { suit = (int)value; } }
  public int Value { get { return value; } set { this.value = value; } }
}

[Serializable]
public class TrickGameData : IGameData {
  public Dictionary<int, List<ICard>> nonPlayedCards = new Dictionary<int, List<ICard>>();
  public List<RoundData> previousRoundData = new List<RoundData>();
  public RoundData currentRoundData;
  public List<GameData> allGameData = new List<GameData>();
  public Dictionary<int, int> allPlayerCallsInLastGame = new Dictionary<int, int>();
  public Dictionary<int, int> allPlayerAvatarIndices = new Dictionary<int, int>();
  public Dictionary<int, string> allPlayerAvatarNames = new Dictionary<int, string>();
  public Dictionary<int, List<ICard>> NonPlayedCards { get { return nonPlayedCards; } set { nonPlayedCards = value; } }
  public List<RoundData> PreviousRoundData { get { return previousRoundData; } set { previousRoundData = value; } }
  public RoundData CurrentRoundData { get { return currentRoundData; } set { currentRoundData = value; } }
  public List<GameData> AllGameData { get { return allGameData; } set { allGameData = value; } }
  public Dictionary<int, int> AllPlayerCallsInLastGame { get { return allPlayerCallsInLastGame; } set { allPlayerCallsInLastGame = value; } }
  public Dictionary<int, int> AllPlayerAvatarIndices { get { return allPlayerAvatarIndices; } set { allPlayerAvatarIndices = value; } }
  public Dictionary<int, string> AllPlayerAvatarNames { get { return allPlayerAvatarNames; } set { allPlayerAvatarNames = value; } }
}

public static class Program {
  static ICard C(CardType s, int v) { return new TrickCard(s, v); }
  static List<ICard> L(params ICard[] cards) { var l = new List<ICard>(); foreach (var c in cards) l.Add(c); return l; }

  static RoundData Trick(int winner, params object[] seatsAndCards) {
    var t = new RoundData();
    for (int i = 0; i < seatsAndCards.Length; i += 2) t.playedCards.Add((int)seatsAndCards[i], L((ICard)seatsAndCards[i + 1]));
    t.winnerPlayerIndex = winner;
    return t;
  }

  // A deal saved after seats 0 and 1 played into the third trick; this game keeps a played card
  // in the hand until the trick is gathered, so those two cards stand in two places.
  static TrickGameData MidDeal() {
    var r = new TrickGameData();
    ICard aceOfSpades = C(CardType.SPADE, 14), tenOfDiamonds = C(CardType.DIAMOND, 10);
    r.nonPlayedCards.Add(0, L(aceOfSpades, C(CardType.HEART, 12), C(CardType.CLUB, 7)));
    r.nonPlayedCards.Add(1, L(tenOfDiamonds, C(CardType.SPADE, 2)));
    r.nonPlayedCards.Add(2, L(C(CardType.HEART, 5), C(CardType.CLUB, 13), C(CardType.DIAMOND, 3)));
    r.nonPlayedCards.Add(3, L(C(CardType.SPADE, 9)));
    r.previousRoundData.Add(Trick(2, 0, C(CardType.CLUB, 2), 1, C(CardType.CLUB, 9), 2, C(CardType.CLUB, 11), 3, C(CardType.CLUB, 4)));
    r.previousRoundData.Add(Trick(3, 2, C(CardType.HEART, 2), 3, C(CardType.HEART, 14), 0, C(CardType.HEART, 3), 1, C(CardType.HEART, 8)));
    r.currentRoundData = Trick(0, 0, aceOfSpades, 1, tenOfDiamonds);
    var first = new GameData();
    first.scoreOfAllPlayers.Add(0, 3); first.scoreOfAllPlayers.Add(1, -2); first.scoreOfAllPlayers.Add(2, 5); first.scoreOfAllPlayers.Add(3, 1);
    var second = new GameData();
    second.scoreOfAllPlayers.Add(0, 4); second.scoreOfAllPlayers.Add(1, 0); second.scoreOfAllPlayers.Add(2, -3); second.scoreOfAllPlayers.Add(3, 2);
    second.extraDataOfAllPlayers = new Dictionary<int, float>();
    second.extraDataOfAllPlayers.Add(0, 1.5f); second.extraDataOfAllPlayers.Add(1, 0f);
    second.extraDataOfAllPlayers.Add(2, -0.25f); second.extraDataOfAllPlayers.Add(3, 2f);
    r.allGameData.Add(first);
    r.allGameData.Add(second);
    r.allPlayerCallsInLastGame.Add(0, 3); r.allPlayerCallsInLastGame.Add(1, 2); r.allPlayerCallsInLastGame.Add(2, 4); r.allPlayerCallsInLastGame.Add(3, 1);
    r.allPlayerAvatarIndices.Add(0, -1); r.allPlayerAvatarIndices.Add(1, 12); r.allPlayerAvatarIndices.Add(2, 40); r.allPlayerAvatarIndices.Add(3, 7);
    r.allPlayerAvatarNames.Add(0, "You"); r.allPlayerAvatarNames.Add(1, "Aria"); r.allPlayerAvatarNames.Add(2, "Bo"); r.allPlayerAvatarNames.Add(3, "Aria");
    return r;
  }

  static Dictionary<string, TrickGameData> Records() {
    var d = new Dictionary<string, TrickGameData>();
    d.Add("fresh", new TrickGameData());
    d.Add("mid_deal", MidDeal());
    return d;
  }

  static string Text(ICard c) { return c == null ? "null" : c.CardType + ":" + c.Value; }
  static string Text(List<ICard> l) {
    if (l == null) return "null";
    var parts = new List<string>();
    foreach (var c in l) parts.Add(Text(c));
    return "[" + string.Join(",", parts) + "]";
  }
  static string Text<V>(Dictionary<int, V> d, Func<V, string> f) {
    if (d == null) return "null";
    var parts = new List<string>();
    foreach (var kv in d) parts.Add(kv.Key + "=" + f(kv.Value));
    return "{" + string.Join(",", parts) + "}";
  }
  static string Text(RoundData t) { return t == null ? "null" : Text(t.playedCards, Text) + "w" + t.winnerPlayerIndex; }
  static string Text(GameData g) {
    return g == null ? "null" : Text(g.scoreOfAllPlayers, v => v.ToString()) + Text(g.extraDataOfAllPlayers, v => v.ToString("R"));
  }
  static string Text(TrickGameData r) {
    var tricks = new List<string>();
    foreach (var t in r.previousRoundData) tricks.Add(Text(t));
    var deals = new List<string>();
    foreach (var g in r.allGameData) deals.Add(Text(g));
    return Text(r.nonPlayedCards, Text) + "|" + string.Join(";", tricks) + "|" + Text(r.currentRoundData) + "|" +
           string.Join(";", deals) + "|" + Text(r.allPlayerCallsInLastGame, v => v.ToString()) + "|" +
           Text(r.allPlayerAvatarIndices, v => v.ToString()) + "|" + Text(r.allPlayerAvatarNames, v => v);
  }

  public static int Main(string[] args) {
    var formatter = new BinaryFormatter();
    if (args.Length == 2 && args[0] == "write") {
      foreach (var kv in Records())
        using (var f = File.Create(Path.Combine(args[1], kv.Key + ".sav"))) formatter.Serialize(f, kv.Value);
      return 0;
    }
    if (args.Length == 2 && args[0] == "read") {
      int failures = 0;
      foreach (var kv in Records()) {
        TrickGameData read;
        using (var f = File.OpenRead(Path.Combine(args[1], kv.Key + ".sav"))) read = (TrickGameData)formatter.Deserialize(f);
        if (Text(read) != Text(kv.Value)) {
          Console.Error.WriteLine(kv.Key + ": read " + Text(read) + "\n expected " + Text(kv.Value));
          ++failures;
        }
        if (kv.Key == "mid_deal" && !(ReferenceEquals(read.currentRoundData.playedCards[0][0], read.nonPlayedCards[0][0]) &&
                                      ReferenceEquals(read.currentRoundData.playedCards[1][0], read.nonPlayedCards[1][0]))) {
          Console.Error.WriteLine("mid_deal: the played cards are not the hands' own card objects");
          ++failures;
        }
      }
      return failures == 0 ? 0 : 1;
    }
    Console.Error.WriteLine("usage: write|read DIR");
    return 2;
  }
}
}
