#pragma once

// Whether an entry is a near miss of one of the program's keys or words: "IfSigndIn=Skip" was
// meant as "IfSignedIn=Skip", "WhatIff" as "WhatIf", "Force " as "Force". A near miss is a guess
// about what was meant, so where only this program reads, the run asks nothing on one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Marrowdene {

// An entry read as a key and its value, the way an admin may have meant them: the key is the text
// before the first "=" or ":", its blanks taken out ("Delay" for "Delay = 600" or "delay:600"),
// and the value the text after it, its leading blanks taken out. An entry with neither is all key,
// its blanks taken out, and has no value.
struct TWrittenKey {
  std::string Key;
  bool OneWord = true;  // the key held no blank but at its ends as written
  std::optional<std::string_view> Value;
};

TWrittenKey ReadWrittenKey(std::string_view entry);

// Letters, digits and "_-." only, at least one: "Dely" or "Timeout", not a sentence with a colon in
// it.
bool LooksLikeKey(std::string_view key);

// The fewest letters to add, drop or change, or neighbours to swap, that make one text the other,
// ignoring the case of a to z; counting stops past limit, which is then returned plus one.
std::size_t NearMissDistance(std::string_view a, std::string_view b, std::size_t limit);

// Whether written is within reach of own, a key's name or a word: one edit for those of up to five
// letters, two for longer ones; or, where written was one word as it stood, one of the two begins
// with the other and they share at least four letters ("Delayed" for "Delay"). Equal texts are
// within reach.
bool IsNearMiss(std::string_view written, std::string_view own, bool oneWord);

// What the entry looks like where it is a near miss, and not the key or word itself nor a key
// written another way: "IfSignedIn=Skip" for "IfSigndIn=Skip", "Force" for "Forc", "Delay=<value>"
// for "Dely". The key is the text before the first "=" or ":", its blanks taken out; an entry with
// neither is compared whole, its blanks kept ("Force " is one letter off "Force").
std::optional<std::string> NearMissOf(std::string_view entry);

}  // namespace Marrowdene
