#include "game/menu/shop_item.h"
