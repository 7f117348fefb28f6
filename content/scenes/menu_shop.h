// The menu's accessory shop as a player meets it: on each of the three shop screens the accessory
// browser (PrevButton, NextButton, BuyButton with its "pieceText", "Text" and "Image", SelectButton),
// the arrows to the neighbouring screens (NextSceenType{n}, PreviousSceenType{n}) and the category
// buttons opening their types; the parts catalogue on the first screen with three parts for the dummy;
// the success banner `succesText`, the no-money panel `noMoneyUI` with its close control; and the
// labels of the menu texts that the shop reads at the moment it shows them.
#pragma once

namespace engine {
class Engine;
}

namespace game {
class gameManage_charSelect;
}

namespace content {

struct MenuLayout;

// Builds the shop's controls into the layout's shop screens, gives the layout's `texty` their labels,
// and wires them and the category buttons to `manager`. Before the menu's language takes `texty`.
void buildShop(engine::Engine& engine, MenuLayout& m, game::gameManage_charSelect& manager);

} // namespace content
