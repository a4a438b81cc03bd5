#include "game/config/Price.h"

void Price::ReadJson(const JsonIn& in) {
  in.Get("priceType", priceType);
  in.GetBig("priceValueStr", priceValueStr, priceValue, true);
}
