#pragma once
// The battle's countdowns (indicator, panel and start button): "01h 02m 03s" from an hour on,
// "02m 03s" below, every number with at least two digits.
#include <string>

std::string FormatCarnageTime(int seconds);
