#pragma once

// Parameter lists for the tests: one made from items, and a list's entries as plain strings, to
// compare them whole.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ParamList.h"

namespace TestSupport {

inline Quennick::TParamList ListOf(std::initializer_list<std::string_view> items) {
  Quennick::TParamList list;
  for (std::string_view item : items) list.AppendItem(item);
  return list;
}

inline std::vector<std::string> EntriesOf(const Quennick::TParamList& list) {
  std::vector<std::string> entries;
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    entries.emplace_back(list.Entry(index));
  }
  return entries;
}

}  // namespace TestSupport
