/*
 * Tracks which of the 46 character keys show their shifted character, and applies the rules of the
 * Shift and Caps keys. Two parallel tables give each key's unshifted and shifted character. A
 * per-key flag array chooses which one the key shows and types. Shift and Caps toggle whole-array
 * updates, and characterTyped ends a one-shot Shift.
 */
#include "touch/keyboard_keys.h"

#include <cctype>
#include <string_view>

namespace vl::touch {
namespace {

// The standard US layout and its shifted twin, in key order.
constexpr std::string_view kUnshifted = "1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./";
constexpr std::string_view kShifted = "!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";
// Both tables must have one character per key, in the same order.
static_assert(kUnshifted.size() == kCharacterKeys && kShifted.size() == kCharacterKeys);

// Keys 13 to 46: everything below the top row of digits.
constexpr int kFirstBelowTopRow = 13;

// Keys are numbered from 1, and the arrays from 0.
std::size_t index(int key) { return static_cast<std::size_t>(key - 1); }

// Letter keys are those whose unshifted character is lower case. Key 13 is 'q' and counts, while
// key 11, '-', does not.
bool isLetterKey(int key) { return std::islower(static_cast<unsigned char>(kUnshifted[index(key)])) != 0; }

void showAll(KeyboardKeys& keys, bool shifted) { keys.shifted.fill(shifted); }

void showLettersShifted(KeyboardKeys& keys) {
  for (int key = 1; key <= kCharacterKeys; ++key) {
    if (isLetterKey(key)) keys.shifted[index(key)] = true;
  }
}

}  // namespace

char keyCharacter(const KeyboardKeys& keys, int key) {
  return (keys.shifted[index(key)] ? kShifted : kUnshifted)[index(key)];
}

std::string keyCaption(const KeyboardKeys& keys, int key) {
  const char c = keyCharacter(keys, key);
  return c == '&' ? "&&" : std::string(1, c);
}

void pressShift(KeyboardKeys& keys) {
  keys.shift = !keys.shift;
  showAll(keys, keys.shift);
  // Turning Shift off with Caps on clears every key, then shifts the letters again.
  if (!keys.shift && keys.caps) showLettersShifted(keys);
}

void pressCaps(KeyboardKeys& keys) {
  keys.caps = !keys.caps;
  if (keys.caps) {
    showLettersShifted(keys);
  } else {
    showAll(keys, false);
    keys.shift = false;
  }
}

void characterTyped(KeyboardKeys& keys) {
  // With Caps on, Shift is left on.
  if (!keys.shift || keys.caps) return;
  keys.shift = false;
  showAll(keys, false);
}

void capitaliseNext(KeyboardKeys& keys) {
  // The punctuation below the top row is shifted as well, and Caps is left as it was.
  for (int key = kFirstBelowTopRow; key <= kCharacterKeys; ++key) keys.shifted[index(key)] = true;
  keys.shift = true;
}

}  // namespace vl::touch
