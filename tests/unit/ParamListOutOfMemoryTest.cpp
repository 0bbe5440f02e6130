// Memory that runs out part of the way through appending an item leaves the list as it was before
// the item, whole, so that the entries read before it still count. A program of its own: it
// replaces the process's allocation functions to make the n-th allocation fail.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "shared/ParamList.h"

namespace {

// The allocations that may still succeed; negative: any number.
long allocationsLeft = -1;

}  // namespace

void* operator new(std::size_t size) {
  if (allocationsLeft == 0) throw std::bad_alloc();
  if (allocationsLeft > 0) --allocationsLeft;
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

namespace Quennick {
namespace {

// All that the list shows of itself.
struct TListState {
  std::string text;
  std::vector<std::string> entries;
  std::vector<std::string> written;
  std::vector<bool> continues;
  bool operator==(const TListState&) const = default;
};

TListState StateOf(const TParamList& list) {
  TListState state{.text = list.Text()};
  for (std::size_t index = 0; index < list.EntryCount(); ++index) {
    state.entries.emplace_back(list.Entry(index));
    state.written.emplace_back(list.AsWritten(index));
    state.continues.push_back(list.ContinuesItem(index));
  }
  return state;
}

void PrintTo(const TListState& state, std::ostream* out) {
  *out << "text '" << state.text << "'";
  for (std::size_t index = 0; index < state.entries.size(); ++index) {
    *out << "; '" << state.entries[index] << "' as '" << state.written[index] << "'"
         << (state.continues[index] ? " (continues)" : "");
  }
}

// Each allocation of the item in turn fails: the list is then as before it, and takes another item
// and then this one as a list that never ran short does. The item's first entry reads alike in
// both forms and the other two do not, so that the memory can run out between two entries, and
// between the two texts as written. Before it, the list holds no text as written of its own, or
// one.
TEST(ParamListOutOfMemory, AnItemCutShortLeavesTheListWhole) {
  const std::string ko = "\xE3\x81\x93";  // U+3053, "?" in the list
  const std::string item = "Force # Message=? # Path=D:\\?";
  const std::string written = "Force # Message=" + ko + ko + " # Path=D:\\" + ko;
  TParamList plain;
  plain.AppendItem("Restart # Delay=5");
  TParamList oneWritten = plain;
  oneWritten.AppendItem("Message=?", "Message=" + ko);

  for (const TParamList& before : {plain, oneWritten}) {
    SCOPED_TRACE("before: '" + before.Text() + "'");
    TParamList whole = before;
    whole.AppendItem("Logout");
    whole.AppendItem(item, written);
    int failures = 0;
    for (long allowed = 0;; ++allowed) {
      TParamList list = before;
      bool appended = false;
      allocationsLeft = allowed;
      try {
        list.AppendItem(item, written);
        appended = true;
      } catch (const std::bad_alloc&) {
      }
      allocationsLeft = -1;
      if (appended) break;
      ++failures;
      EXPECT_EQ(StateOf(list), StateOf(before)) << "allocation " << allowed << " failed";
      list.AppendItem("Logout");
      list.AppendItem(item, written);
      EXPECT_EQ(StateOf(list), StateOf(whole)) << "allocation " << allowed << " failed";
    }
    EXPECT_GE(failures, 3) << "the item takes several allocations, each of which may fail";
  }
}

// A text as written given to an entry afterwards: where the memory runs out, the entry keeps the
// text it had, and the list takes the same text later as if nothing had failed.
TEST(ParamListOutOfMemory, ATextAsWrittenCutShortLeavesTheListWhole) {
  const std::string ko = "\xE3\x81\x93";  // U+3053, "?" in the list
  TParamList before;
  before.AppendItem("Message=?", "Message=" + ko);
  before.AppendItem("Path=C:\\? # Restart");
  TParamList whole = before;
  whole.SetAsWritten(1, "Path=C:\\" + ko);

  int failures = 0;
  for (long allowed = 0;; ++allowed) {
    TParamList list = before;
    bool set = false;
    allocationsLeft = allowed;
    try {
      list.SetAsWritten(1, "Path=C:\\" + ko);
      set = true;
    } catch (const std::bad_alloc&) {
    }
    allocationsLeft = -1;
    if (set) break;
    ++failures;
    EXPECT_EQ(StateOf(list), StateOf(before)) << "allocation " << allowed << " failed";
    list.SetAsWritten(1, "Path=C:\\" + ko);
    EXPECT_EQ(StateOf(list), StateOf(whole)) << "allocation " << allowed << " failed";
  }
  EXPECT_GE(failures, 2) << "the text and its place each take an allocation, either may fail";
}

}  // namespace
}  // namespace Quennick
