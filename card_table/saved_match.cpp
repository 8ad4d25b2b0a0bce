/*
 * Turns a match record into the .NET formatter's bytes and back, through a tree of nrbf values in
 * between. Shapes describes the classes for both directions; ToValues builds the tree for writing,
 * and FromValues rebuilds cards, tricks and deals from a tree that was read. Object ids carry
 * identity across, so a card list shared by two places is shared again after loading. Members are
 * matched by position, so the shapes, the writer and the reader must agree on their order. Reading
 * fills a scratch record first and moves it into the caller's only on success.
 */
#include "card_table/saved_match.h"

#include <unordered_map>

namespace MORVIK_KIT {

namespace nrbf = engine::nrbf;
using nrbf::Shape;
using nrbf::Value;

namespace {

// These type names go into the file, so changing one changes the classes that the saved bytes
// describe.
constexpr const char* kRoundDataClass = "MORVIK_KIT.RoundData";
constexpr const char* kGameDataClass = "MORVIK_KIT.GameData";
constexpr const char* kCardInterface = "MORVIK_KIT.ICard";

struct Shapes {
  Shape card, cards, cardsBySeat, round, rounds, game, games, ints, names;

  // Built from the inside out, because each shape is made from the ones before it. The member
  // order given here for round and game is the one Trick and Deal rely on, in ToValues as well as
  // in FromValues, so all of them have to change together.
  explicit Shapes(const SavedMatchLayout& l) {
    std::vector<nrbf::Member> cardMembers;
    for (const auto& m : l.cardMembers) cardMembers.push_back({m.first, Shape::Int32()});
    card = Shape::Class(l.cardClass, l.library, std::move(cardMembers));
    cards = Shape::List(Shape::Interface(kCardInterface, l.library, {card}));
    cardsBySeat = Shape::Dictionary(Shape::Int32(), cards);
    round = Shape::Class(kRoundDataClass, l.library, {{"playedCards", cardsBySeat}, {"winnerPlayerIndex", Shape::Int32()}});
    rounds = Shape::List(round);
    ints = Shape::Dictionary(Shape::Int32(), Shape::Int32());
    game = Shape::Class(kGameDataClass, l.library,
                        {{"scoreOfAllPlayers", ints}, {"extraDataOfAllPlayers", Shape::Dictionary(Shape::Int32(), Shape::Single())}});
    games = Shape::List(game);
    names = Shape::Dictionary(Shape::Int32(), Shape::String());
  }

  const Shape& Of(GameDataField f) const {
    switch (f) {
      case GameDataField::NonPlayedCards: return cardsBySeat;
      case GameDataField::PreviousRoundData: return rounds;
      case GameDataField::CurrentRoundData: return round;
      case GameDataField::AllGameData: return games;
      case GameDataField::AllPlayerAvatarNames: return names;
      // Calls and avatar indices both map a seat to an int. A new field with other content needs a
      // case of its own, or it would be described as such a map.
      default: return ints;
    }
  }
};

// Records to values; every object gets the number of its address, so one met twice is written
// once.
class ToValues {
 public:
  explicit ToValues(const SavedMatchLayout& l) : layout_(l) {}

  // Members are added in the layout's order, the same order SavedMatchShape uses, whatever the
  // order of the enum.
  Value Record(IGameData& r) {
    nrbf::Object o;
    for (const auto& [name, field] : layout_.recordMembers) {
      switch (field) {
        case GameDataField::NonPlayedCards: o.members.push_back(Hands(r.NonPlayedCards())); break;
        case GameDataField::PreviousRoundData: {
          nrbf::ObjectList list;
          for (const auto& t : r.PreviousRoundData()) list.items.push_back(Trick(t));
          o.members.push_back(std::move(list));
          break;
        }
        case GameDataField::CurrentRoundData: o.members.push_back(Trick(r.CurrentRoundData())); break;
        case GameDataField::AllGameData: {
          if (!r.AllGameData()) {
            // An absent list is written as null, but FromValues gives back an empty list for it.
            o.members.emplace_back();
            break;
          }
          nrbf::ObjectList list;
          list.id = Id(r.AllGameData().get());
          for (const auto& g : *r.AllGameData()) list.items.push_back(Deal(g));
          o.members.push_back(std::move(list));
          break;
        }
        case GameDataField::AllPlayerCallsInLastGame: o.members.push_back(Map(r.AllPlayerCallsInLastGame())); break;
        case GameDataField::AllPlayerAvatarIndices: o.members.push_back(Map(r.AllPlayerAvatarIndices())); break;
        case GameDataField::AllPlayerAvatarNames: o.members.push_back(Map(r.AllPlayerAvatarNames())); break;
      }
    }
    return o;
  }

 private:
  // Numbers run from 1 in the order objects are first met, and a known address gets its earlier
  // number back. 0 stays free because FromValues takes it to mean that there is no id. The record
  // must keep its objects alive during the run, since a reused address would merge two of them.
  int32_t Id(const void* p) { return ids_.try_emplace(p, static_cast<int32_t>(ids_.size() + 1)).first->second; }

  Value Card(const CardRef& c) {
    if (!c) return {};
    nrbf::Object o;
    // Suit and value follow the layout's member order, so a game may declare either one first.
    for (const auto& m : layout_.cardMembers)
      o.members.emplace_back(m.second == CardField::Suit ? static_cast<int32_t>(c->GetCardType()) : int32_t{c->GetValue()});
    o.id = Id(c.get());
    return o;
  }
  Value Cards(const CardListRef& l) {
    if (!l) return {};
    nrbf::ObjectList list;
    list.id = Id(l.get());
    for (const auto& c : *l) list.items.push_back(Card(c));
    return list;
  }
  // The dictionary gets no id, as a SeatMap is held by value and not shared; the card lists inside
  // it do get one.
  Value Hands(const SeatMap<CardListRef>& m) {
    nrbf::Dictionary d;
    for (const auto& [seat, cards] : m) {
      d.keys.emplace_back(int32_t{seat});
      d.values.push_back(Cards(cards));
    }
    return d;
  }
  Value Trick(const RoundDataRef& t) {
    if (!t) return {};
    nrbf::Object o{{Hands(t->playedCards), int32_t{t->winnerPlayerIndex}}};
    o.id = Id(t.get());
    return o;
  }
  Value Deal(const GameDataRef& g) {
    if (!g) return {};
    // Absent extra data becomes null rather than an empty map, so that Deal in FromValues can tell
    // the two apart.
    nrbf::Object o{{Map(g->scoreOfAllPlayers), g->extraDataOfAllPlayers ? Map(*g->extraDataOfAllPlayers) : Value()}};
    o.id = Id(g.get());
    return o;
  }
  template <typename V>
  Value Map(const SeatMap<V>& m) {
    nrbf::Dictionary d;
    for (const auto& [seat, v] : m) {
      d.keys.emplace_back(int32_t{seat});
      d.values.emplace_back(v);
    }
    return d;
  }

  const SavedMatchLayout& layout_;
  std::unordered_map<const void*, int32_t> ids_;
};

// Values to records; objects with one file id become one object.
class FromValues {
 public:
  explicit FromValues(const SavedMatchLayout& l) : layout_(l) {}
  std::string error;

  // Relies on nrbf::Read having matched the value to the shape: casts and member positions are
  // used here without another check. The record passed in must be empty, because tricks are
  // appended to its list.
  bool Record(const Value& v, IGameData& into) {
    const auto& o = *v.As<nrbf::Object>();
    for (size_t i = 0; i < layout_.recordMembers.size(); ++i) {
      const Value& m = o.members[i];
      switch (layout_.recordMembers[i].second) {
        case GameDataField::NonPlayedCards:
          if (!Hands(m, into.NonPlayedCards())) return false;
          break;
        case GameDataField::PreviousRoundData:
          if (auto list = m.As<nrbf::ObjectList>())
            for (const auto& t : list->items) {
              RoundDataRef trick;
              if (!Trick(t, trick)) return false;
              into.PreviousRoundData().push_back(trick);
            }
          break;
        case GameDataField::CurrentRoundData:
          if (!Trick(m, into.CurrentRoundData())) return false;
          break;
        case GameDataField::AllGameData:
          into.AllGameData() = std::make_shared<GameDataList>();
          if (auto list = m.As<nrbf::ObjectList>())
            for (const auto& g : list->items) into.AllGameData()->push_back(Deal(g));
          break;
        case GameDataField::AllPlayerCallsInLastGame: Map(m, into.AllPlayerCallsInLastGame()); break;
        case GameDataField::AllPlayerAvatarIndices: Map(m, into.AllPlayerAvatarIndices()); break;
        case GameDataField::AllPlayerAvatarNames: Map(m, into.AllPlayerAvatarNames()); break;
      }
    }
    return true;
  }

 private:
  // Keeps the first reason and returns false, so that a caller can report and leave in one
  // statement.
  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  bool Card(const Value& v, CardRef& out) {
    const auto* o = v.As<nrbf::Object>();
    if (!o) return true;  // a null entry stays null
    // The comma expression hands out the object built earlier for this id and then returns true.
    // Id 0 is not looked up, so objects without an id stay separate.
    if (auto it = cards_.find(o->id); o->id && it != cards_.end()) return out = it->second, true;
    // A member the layout lacks keeps -1. That is accepted as a suit, while a value of -1 has to
    // pass IsCardValue like any other.
    int suit = -1, value = -1;
    for (size_t i = 0; i < layout_.cardMembers.size(); ++i)
      (layout_.cardMembers[i].second == CardField::Suit ? suit : value) = *o->members[i].As<int32_t>();
    // Checked before the cast to CardType, so a suit of 4 in the file fails the whole read instead
    // of becoming an enum value outside -1 to 3.
    if (suit < -1 || suit > 3) return Fail("a card has the suit " + std::to_string(suit));
    if (!IsCardValue(value)) return Fail("a card has the value " + std::to_string(value));
    out = layout_.makeCard();
    out->SetCardType(static_cast<CardType>(suit));
    out->SetValue(value);
    if (o->id) cards_[o->id] = out;
    return true;
  }
  bool Cards(const Value& v, CardListRef& out) {
    const auto* l = v.As<nrbf::ObjectList>();
    if (!l) return true;
    if (auto it = lists_.find(l->id); l->id && it != lists_.end()) return out = it->second, true;
    out = std::make_shared<CardList>();
    for (const auto& c : l->items) {
      CardRef card;
      if (!Card(c, card)) return false;
      out->push_back(card);
    }
    // Entered only once it is complete, so a list that failed halfway is not handed out again.
    if (l->id) lists_[l->id] = out;
    return true;
  }
  // A seat whose list is null still gets an entry, holding a null list. One bad card stops the
  // loop and fails the read.
  bool Hands(const Value& v, SeatMap<CardListRef>& out) {
    const auto* d = v.As<nrbf::Dictionary>();
    if (!d) return true;
    for (size_t i = 0; i < d->keys.size(); ++i) {
      CardListRef cards;
      if (!Cards(d->values[i], cards)) return false;
      out.Set(*d->keys[i].As<int32_t>(), cards);
    }
    return true;
  }
  // A null leaves the target as it was, which is how a match without a trick in progress is read.
  // A trick with a known id comes back as the same object, so a change made through one holder
  // shows in the other.
  bool Trick(const Value& v, RoundDataRef& out) {
    const auto* o = v.As<nrbf::Object>();
    if (!o) return true;
    if (auto it = tricks_.find(o->id); o->id && it != tricks_.end()) return out = it->second, true;
    out = std::make_shared<RoundData>();
    if (!Hands(o->members[0], out->playedCards)) return false;
    out->winnerPlayerIndex = *o->members[1].As<int32_t>();
    if (o->id) tricks_[o->id] = out;
    return true;
  }
  // Has no way to fail, unlike Trick, because it holds only maps of plain values. A null entry
  // stays in the list as null and so still counts as a deal.
  GameDataRef Deal(const Value& v) {
    const auto* o = v.As<nrbf::Object>();
    if (!o) return nullptr;
    if (auto it = deals_.find(o->id); o->id && it != deals_.end()) return it->second;
    auto g = std::make_shared<GameData>();
    Map(o->members[0], g->scoreOfAllPlayers);
    if (!o->members[1].IsNull()) Map(o->members[1], g->extraDataOfAllPlayers.emplace());
    if (o->id) deals_[o->id] = g;
    return g;
  }
  // A value that is not of type V, such as a null name, becomes V's default, here an empty string.
  // If a seat occurs twice the later value stays, as Set replaces.
  template <typename V>
  void Map(const Value& v, SeatMap<V>& out) {
    const auto* d = v.As<nrbf::Dictionary>();
    if (!d) return;
    for (size_t i = 0; i < d->keys.size(); ++i) {
      const auto* value = d->values[i].As<V>();
      out.Set(*d->keys[i].As<int32_t>(), value ? *value : V{});
    }
  }

  const SavedMatchLayout& layout_;
  std::unordered_map<int32_t, CardRef> cards_;
  std::unordered_map<int32_t, CardListRef> lists_;
  std::unordered_map<int32_t, RoundDataRef> tricks_;
  std::unordered_map<int32_t, GameDataRef> deals_;
};

}  // namespace

// The record's own shape takes its member names and order from the layout, and Record in both
// classes walks that same list.
Shape SavedMatchShape(const SavedMatchLayout& layout) {
  Shapes s(layout);
  std::vector<nrbf::Member> members;
  for (const auto& [name, field] : layout.recordMembers) members.push_back({name, s.Of(field)});
  return Shape::Class(layout.recordClass, layout.library, std::move(members));
}

std::optional<std::vector<uint8_t>> WriteSavedMatch(IGameData& record, std::string* error) {
  const SavedMatchLayout& layout = record.Layout();
  // Each write gets its own ToValues, so ids start from 1 again and no address from an earlier
  // save is remembered.
  return nrbf::Write(SavedMatchShape(layout), ToValues(layout).Record(record), error);
}

bool ReadSavedMatch(std::span<const uint8_t> bytes, IGameData& into, std::string* error) {
  const SavedMatchLayout& layout = into.Layout();
  std::string reason;
  auto value = nrbf::Read(SavedMatchShape(layout), bytes, &reason);
  // Decoding goes into this scratch record, since FromValues may fail after filling some fields. A
  // field added to IGameData also has to be moved over below, or it would be read and then lost.
  auto fresh = into.MakeEmpty();
  FromValues from(layout);
  if (value && from.Record(*value, *fresh)) {
    into.NonPlayedCards() = std::move(fresh->NonPlayedCards());
    into.PreviousRoundData() = std::move(fresh->PreviousRoundData());
    into.CurrentRoundData() = std::move(fresh->CurrentRoundData());
    into.AllGameData() = std::move(fresh->AllGameData());
    into.AllPlayerCallsInLastGame() = std::move(fresh->AllPlayerCallsInLastGame());
    into.AllPlayerAvatarIndices() = std::move(fresh->AllPlayerAvatarIndices());
    into.AllPlayerAvatarNames() = std::move(fresh->AllPlayerAvatarNames());
    return true;
  }
  // If the bytes were decoded, the fault lay in the content, such as a bad suit, and FromValues
  // holds the reason; otherwise the decoder gave it.
  if (error) *error = value ? from.error : reason;
  return false;
}

}  // namespace MORVIK_KIT
