// Writes the save records with the standard binary formatter and reads the files the C++ writer
// made, so both directions of the format are checked against the real thing.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class LobbyUserData {
  public int a;
  public string b;
  public List<string> c;
  public float d;
  public bool e;
  public string f;
  public string g;
  public double h;
  public long i;
}

namespace QuorKit.GameManagementSystem {
[Serializable]
public class GameData {
  public Dictionary<string, int> IntegerData = new Dictionary<string, int>();
  public Dictionary<string, float> FloatData = new Dictionary<string, float>();
  public Dictionary<string, string> StringData = new Dictionary<string, string>();
  public Dictionary<string, bool> BoolenData = new Dictionary<string, bool>();
}
}

// The lobby's saved record, in the library the app's lobby names.
namespace QuorLobbyV2 {
[Serializable]
[System.Runtime.CompilerServices.TypeForwardedFrom("QuorLobbyV2, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")]
public class LobbyData {
  public bool CardSeeAllActive;
  public bool BoardSeeAllActive;
  public bool CasualSeeAllActive;
  public List<string> ChoiceGameIdList = new List<string>();
  public List<string> FeaturedGameIdList = new List<string>();
  public List<string> RecentlyGameIdList = new List<string>();
  public List<string> CardGameIdList = new List<string>();
  public List<string> BoardGameIdList = new List<string>();
  public List<string> CasualGameIdList = new List<string>();
}
}

public static class Interop {
  // Records of the "QuorLobbyV2" library are this program's own.
  static Interop() {
    AppDomain.CurrentDomain.AssemblyResolve += (s, e) =>
        new System.Reflection.AssemblyName(e.Name).Name == "QuorLobbyV2" ? typeof(Interop).Assembly : null;
  }

  static Dictionary<string, Func<object>> Cases() {
    var cases = new Dictionary<string, Func<object>>();
    cases["class"] = () => new LobbyUserData {
      a = 42, b = "hello", c = new List<string> { "x", "hello", "y" }, d = 1.5f, e = true, f = "hello",
      g = null, h = -2.25, i = 1L << 40 };
    cases["class_nulls"] = () => new LobbyUserData();
    cases["list"] = () => new List<string> { "one", "two", "one", null, "three" };
    cases["list_empty"] = () => new List<string>();
    cases["list_long_null_run"] = () => { var l = new List<string>(300); l.Add("first"); l.Add("second"); return l; };
    cases["dict_string_int"] = () => new Dictionary<string, int> { { "coins", 120 }, { "level", 7 }, { "neg", -5 } };
    cases["dict_string_float"] = () => new Dictionary<string, float> { { "volume", 0.75f }, { "speed", -3.5f } };
    cases["dict_string_string"] = () => new Dictionary<string, string> { { "name", "Ann" }, { "alias", "Ann" }, { "none", null } };
    cases["dict_string_bool"] = () => new Dictionary<string, bool> { { "sound", true }, { "music", false } };
    cases["dict_int_int"] = () => new Dictionary<int, int> { { 1, 10 }, { 2, 20 }, { -3, 30 } };
    cases["dict_int_float"] = () => new Dictionary<int, float> { { 5, 2.5f }, { 6, 1e-3f } };
    cases["dict_int_string"] = () => new Dictionary<int, string> { { 1, "a" }, { 2, "b" }, { 3, "a" } };
    cases["game_data"] = () => {
      var g = new QuorKit.GameManagementSystem.GameData();
      g.IntegerData["level"] = 3;
      g.IntegerData["coins"] = 250;
      g.FloatData["volume"] = 0.5f;
      g.BoolenData["sound"] = true;
      return g;
    };
    cases["dict_int_list"] = () => new Dictionary<int, List<string>> {
      { 1, new List<string> { "p", "q" } }, { 2, new List<string>() }, { 3, null }, { 4, new List<string>() } };
    cases["list_null_runs"] = () => {
      var l = new List<string> { "a", null, null, "b" };
      for (int k = 0; k < 255; k++) l.Add(null);
      l.Add("c");
      for (int k = 0; k < 256; k++) l.Add(null);
      l.Add("d");
      return l;
    };
    cases["dict_empty"] = () => new Dictionary<string, int>();
    cases["dict_emptied"] = () => { var d = new Dictionary<string, int> { { "gone", 1 } }; d.Remove("gone"); return d; };
    cases["lobby_data"] = () => {
      var d = new QuorLobbyV2.LobbyData();
      d.BoardSeeAllActive = true;
      foreach (var id in new string[] { "ludo", null, "", "ttt", null, null, null }) d.ChoiceGameIdList.Add(id);
      d.FeaturedGameIdList.Add("snakes");
      d.RecentlyGameIdList.Add("ttt");
      d.RecentlyGameIdList.Add("ludo");
      d.CardGameIdList.Add("callbreak");
      d.BoardGameIdList.Add("snakes");
      d.BoardGameIdList.Add("ludo");
      return d;
    };
    cases["dict_string_int_many"] = () => {
      var d = new Dictionary<string, int>();
      for (int k = 0; k < 40; k++) d[String.Intern("key" + k)] = k * 3;
      return d;
    };
    cases["dict_string_int_1000"] = () => {
      var d = new Dictionary<string, int>();
      for (int k = 0; k < 1000; k++) d[String.Intern("entry" + k)] = k;
      return d;
    };
    // Reloaded from its stream, then changed: the version and hash size carry on from the file.
    cases["dict_reloaded_and_set"] = () => {
      var first = new Dictionary<string, int> { { "classic", 3 }, { "wood", 2 } };
      var formatter = new BinaryFormatter();
      var stream = new MemoryStream();
      formatter.Serialize(stream, first);
      stream.Position = 0;
      var d = (Dictionary<string, int>)formatter.Deserialize(stream);
      d["classic"] = 2;
      d["night"] = 3;
      d["ocean"] = 2;
      return d;
    };
    return cases;
  }

  static bool Same(object x, object y) {
    if (x == null || y == null) return x == null && y == null;
    if (x is LobbyUserData && y is LobbyUserData) {
      var p = (LobbyUserData)x; var q = (LobbyUserData)y;
      return p.a == q.a && p.b == q.b && Same(p.c, q.c) && p.d == q.d && p.e == q.e && p.f == q.f && p.g == q.g &&
             p.h == q.h && p.i == q.i;
    }
    if (x is QuorKit.GameManagementSystem.GameData && y is QuorKit.GameManagementSystem.GameData) {
      var p = (QuorKit.GameManagementSystem.GameData)x; var q = (QuorKit.GameManagementSystem.GameData)y;
      return Same(p.IntegerData, q.IntegerData) && Same(p.FloatData, q.FloatData) &&
             Same(p.StringData, q.StringData) && Same(p.BoolenData, q.BoolenData);
    }
    if (x is QuorLobbyV2.LobbyData && y is QuorLobbyV2.LobbyData) {
      var p = (QuorLobbyV2.LobbyData)x; var q = (QuorLobbyV2.LobbyData)y;
      return p.CardSeeAllActive == q.CardSeeAllActive && p.BoardSeeAllActive == q.BoardSeeAllActive &&
             p.CasualSeeAllActive == q.CasualSeeAllActive && Same(p.ChoiceGameIdList, q.ChoiceGameIdList) &&
             Same(p.FeaturedGameIdList, q.FeaturedGameIdList) && Same(p.RecentlyGameIdList, q.RecentlyGameIdList) &&
             Same(p.CardGameIdList, q.CardGameIdList) && Same(p.BoardGameIdList, q.BoardGameIdList) &&
             Same(p.CasualGameIdList, q.CasualGameIdList);
    }
    if (x is System.Collections.IList && y is System.Collections.IList) {
      var p = (System.Collections.IList)x; var q = (System.Collections.IList)y;
      if (p.Count != q.Count) return false;
      for (int k = 0; k < p.Count; k++) if (!Same(p[k], q[k])) return false;
      return true;
    }
    if (x is System.Collections.IDictionary && y is System.Collections.IDictionary) {
      var p = (System.Collections.IDictionary)x; var q = (System.Collections.IDictionary)y;
      if (p.Count != q.Count || x.GetType() != y.GetType()) return false;
      foreach (System.Collections.DictionaryEntry e in p)
        if (!q.Contains(e.Key) || !Same(e.Value, q[e.Key])) return false;
      return true;
    }
    return x.Equals(y) && x.GetType() == y.GetType();
  }

  public static int Main(string[] args) {
    if (args.Length != 2 || (args[0] != "write" && args[0] != "read")) {
      Console.Error.WriteLine("usage: interop write|read <folder>");
      return 2;
    }
    var formatter = new BinaryFormatter();
    int failures = 0;
    foreach (var c in Cases()) {
      string path = Path.Combine(args[1], c.Key + ".bin");
      if (args[0] == "write") {
        using (var s = File.Create(path)) formatter.Serialize(s, c.Value());
        continue;
      }
      if (!File.Exists(path)) { Console.Error.WriteLine("missing " + path); failures++; continue; }
      try {
        object got;
        using (var s = File.OpenRead(path)) got = formatter.Deserialize(s);
        if (!Same(got, c.Value())) { Console.Error.WriteLine("values differ in " + path); failures++; }
      } catch (Exception e) {
        Console.Error.WriteLine("could not read " + path + ": " + e.Message);
        failures++;
      }
    }
    return failures == 0 ? 0 : 1;
  }
}
