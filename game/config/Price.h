#pragma once
// Price: an amount in one currency. In the tables it is written as
//   { "priceType": <MoneyType>, "priceValueStr": "<decimal>" }
// and `priceValueStr` is required. Prices built by code set `priceValue` directly.
#include <string>

#include "game/config/MoneyType.h"
#include "game/numbers/BigInt.h"

class JsonIn;

struct Price {
  MoneyType priceType = MoneyType::Soft;
  std::string priceValueStr;
  BigInt priceValue;

  Price() = default;
  Price(MoneyType type, BigInt value)
      : priceType(type), priceValueStr(value.ToString()), priceValue(std::move(value)) {}

  void ReadJson(const JsonIn& in);
  // The companion text receives the amount before the record is written.
  void BeforeWrite() { priceValueStr = priceValue.ToString(); }
};
