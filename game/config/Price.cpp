/*
 * Reads a price, whose amount must be present while its currency may default to Soft.
 */
#include "game/config/Price.h"

#include "game/config/JsonIn.h"

void Price::ReadJson(const JsonIn& in) {
  in.Get("priceType", priceType);
  in.GetBig("priceValueStr", priceValueStr, priceValue, true);
}
