#pragma once
// IWeighted: an item of a weighted list read from the configuration (chest items, slot-machine
// sets, interstitial rewards). GetWeight() is the item's configured weight; ReverseWeight is
// scratch that only WeightedRandomization::ChooseReverse writes.
//
// Records may derive from IWeighted or simply offer the same two members: the choices accept
// any type that has them.

class IWeighted {
 public:
  virtual ~IWeighted() = default;
  virtual int GetWeight() const = 0;

  int ReverseWeight = 0;

 protected:
  IWeighted() = default;
  IWeighted(const IWeighted&) = default;
  IWeighted& operator=(const IWeighted&) = default;
};
