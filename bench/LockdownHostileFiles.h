// ".fly" files as an attacker would write them, made on the spot so that no large file is
// kept in the project: a stack of guards all standing on one spot, piles of doors, of doors
// on guards and of tiles on guards, and a level of nothing but records of unknown types.
#pragma once

#include <string>

namespace lockdown::scenario {

// `guards` guards on one spot on a floor, the zizuzu in their sight, so that every guard
// walks and shoots into the stack.
inline std::string StackedGuards(int guards) {
  std::string text = "1600 1200\n4 700 400\n";
  for (int x = 0; x < 1600; x += 40) text += "2 " + std::to_string(x) + " 560 0\n";
  text.reserve(text.size() + static_cast<size_t>(guards) * 12);
  for (int i = 0; i < guards; ++i) text += "0 400 560 1\n";
  return text + "-1\n";
}

// The floor of the piles below, 4000 wide at 1000, the zizuzu far from the piles.
inline std::string PileFloor() {
  std::string text = "4000 1200\n4 200 900\n";
  for (int x = 0; x < 4000; x += 40) text += "2 " + std::to_string(x) + " 1000 0\n";
  return text;
}
// A pile on one spot of a floor 4000 wide at 1000, the zizuzu far from it: `doors` copies of
// one closed door, `guards` guards standing under it, and `tiles` tiles on the guards' feet.
inline std::string Pile(int doors, int guards, int tiles) {
  std::string text = PileFloor();
  text.reserve(text.size() + static_cast<size_t>(doors + guards + tiles) * 28);
  for (int i = 0; i < tiles; ++i) text += "2 2000 960 0\n";
  for (int i = 0; i < guards; ++i) text += "0 2000 1000 1\n";
  // Doors come last, as the editor writes them.
  for (int i = 0; i < doors; ++i) text += "6 2000 880 2019 1000 1 2 0 0\n";
  return text + "-1\n";
}

// Piles a player's level file may hold, on the floor of Pile:
// `count` stairs over as many guards standing on the floor, the guards' left 5 pixels inside
// the stairs; `count` guards standing inside as many tiles, which cannot push them out; and
// `count` tall doors crossing as many wide ones over one square, a tall and a wide in turn.
inline std::string StairsOverGuards(int count) {
  std::string text = PileFloor();
  for (int i = 0; i < count; ++i) text += "3 2000 980 0\n";
  for (int i = 0; i < count; ++i) text += "0 2005 1000 1\n";
  return text + "-1\n";
}
inline std::string GuardsInTiles(int count) {
  std::string text = PileFloor();
  for (int i = 0; i < count; ++i) text += "0 2005 990 1\n";
  for (int i = 0; i < count; ++i) text += "2 2000 960 0\n";
  return text + "-1\n";
}
inline std::string CrossingDoors(int count) {
  std::string text = PileFloor();
  // One after the other, so that no two doors in a row find the same span.
  for (int i = 0; i < count; ++i)
    text += "6 2000 880 2019 1000 1 2 0 0\n6 1950 920 2070 939 1 2 1 0\n";
  return text + "-1\n";
}

// The piles above written in turn, as only a written file holds them (the editor lays one
// tile or stairs a spot), on the floor of Pile: what stands under the piles first, then a
// record of each pile in turn, `count` times over.
enum class InTurn {
  // A tile and a stairs on one spot, over `count` guards standing under them.
  kTileAndStairs,
  // A guard, a tile and a stairs on one spot.
  kGuardTileAndStairs,
  // Two stairs piles, and two tile piles, apart, over `count` guards under each.
  kTwoStairsPiles,
  kTwoTilePiles,
  // A guard and a door on one spot, the guard inside the door, which cannot push it out.
  kGuardAndDoor,
  // Two door piles, apart, over `count` guards inside each.
  kTwoDoorPiles,
};
inline std::string PilesInTurn(InTurn kind, int count) {
  std::string text = PileFloor();
  const std::string guard = "0 2005 1000 1\n", tile = "2 2000 960 0\n", stairs = "3 2000 980 0\n",
                    door = "6 2000 880 2019 1000 1 2 0 0\n";
  std::string under, turn;
  switch (kind) {
    case InTurn::kTileAndStairs:
      under = guard;
      turn = tile + stairs;
      break;
    case InTurn::kGuardTileAndStairs:
      turn = guard + tile + stairs;
      break;
    case InTurn::kTwoStairsPiles:
      under = guard + "0 2305 1000 1\n";
      turn = stairs + "3 2300 980 0\n";
      break;
    case InTurn::kTwoTilePiles:
      under = guard + "0 2305 1000 1\n";
      turn = tile + "2 2300 960 0\n";
      break;
    case InTurn::kGuardAndDoor:
      turn = "0 2001 1000 1\n" + door;
      break;
    case InTurn::kTwoDoorPiles:
      under = "0 2001 1000 1\n0 2301 1000 1\n";
      turn = door + "6 2300 880 2319 1000 1 2 0 0\n";
      break;
  }
  text.reserve(text.size() + static_cast<size_t>(count) * (under.size() + turn.size()));
  for (int i = 0; i < count; ++i) text += under;
  for (int i = 0; i < count; ++i) text += turn;
  return text + "-1\n";
}

// `doors` copies of Pile's door over `guards` guards standing inside it, which it cannot
// push out.
inline std::string DoorsOverGuardsInside(int doors, int guards) {
  std::string text = PileFloor();
  for (int i = 0; i < guards; ++i) text += "0 2001 1000 1\n";
  for (int i = 0; i < doors; ++i) text += "6 2000 880 2019 1000 1 2 0 0\n";
  return text + "-1\n";
}

// A zizuzu and `records` records of types that do not exist, each of three numbers, every
// one of which is read as a type of its own: three different types, or one type over and
// over (one line of the log over and over).
inline std::string UnknownRecords(int records, bool bOneType = false) {
  std::string text = "800 600\n4 400 300\n";
  text.reserve(text.size() + static_cast<size_t>(records) * 9);
  for (int i = 0; i < records; ++i) text += bOneType ? "11 11 11\n" : "11 12 13\n";
  return text + "-1\n";
}

}  // namespace lockdown::scenario
