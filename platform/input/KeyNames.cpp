/*
 * Maps key names to indices and back through one fixed table whose order is the numbering, so
 * Index and Name undo each other for every key in it.
 */
#include "platform/input/KeyNames.h"

#include <array>
#include <cassert>

namespace tarn {

namespace {

// New keys go at the end, so that indices stay put.
constexpr std::array<std::string_view, 72> kNames = {
    "a",         "b",         "c",          "d",           "e",         "f",          "g",
    "h",         "i",         "j",          "k",           "l",         "m",          "n",
    "o",         "p",         "q",          "r",           "s",         "t",          "u",
    "v",         "w",         "x",          "y",           "z",         "0",          "1",
    "2",         "3",         "4",          "5",           "6",         "7",          "8",
    "9",         "up",        "down",       "left",        "right",     "space",      "return",
    "escape",    "tab",       "backspace",  "delete",      "insert",    "home",       "end",
    "page up",   "page down", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
    "right alt", "f1",        "f2",         "f3",          "f4",        "f5",         "f6",
    "f7",        "f8",        "f9",         "f10",         "f11",       "f12",        "enter",
    "menu",      "back",
};

}  // namespace

// Scans the table for an exact match, case included: "a" gives 0 and "0" gives 26, while "A" gives
// nothing.
std::optional<int> KeyNames::Index(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

// The caller must keep the index in range, since the assert is gone under NDEBUG and operator[]
// does no check of its own. The returned view points at a string literal, so it stays valid for
// the whole run.
std::string_view KeyNames::Name(int index) {
  assert(index >= 0 && index < Count());
  return kNames[static_cast<size_t>(index)];
}

int KeyNames::Count() {
  return static_cast<int>(kNames.size());
}

}  // namespace tarn
