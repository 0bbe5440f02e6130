// IfNotPending=Skip and the uptime guard, from a fake registry and a given uptime: which sign says
// a restart is pending and since when, where a sign that cannot be read stops the run, and when a
// machine has been up long enough.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/PendingRule.h"
#include "app/UptimeRule.h"
#include "tests/support/RowName.h"

namespace {

using Marrowdene::TSignAnswer;
using Platform::TRegistryAnswer;
using Platform::TRegistryRead;

// Two different codes, so that a row can tell whose failure became the exit code: in
// FirstUnreadableNamed the servicing sign fails with 8 and Windows Update with 5, and the run must
// end with 8.
constexpr unsigned long ErrorAccessDenied = 5;
constexpr unsigned long ErrorNotEnoughMemory = 8;

// The registry as a table: "KEY" for a key, "KEY|NAME" for a value. What the table lacks is not
// there, as is every value of a key it lacks.
class FakeRegistry final : public Platform::TMachineRegistrySystem {
 public:
  explicit FakeRegistry(std::map<std::string, TRegistryRead> held) : held_(std::move(held)) {}
  TRegistryRead ReadKey(std::string_view path) override { return Look(std::string(path)); }
  TRegistryRead ReadValue(const Platform::TRegistryValueName& value) override {
    // Both parts must match what the constants below spell, letter for letter. A read of another
    // key or name finds nothing and counts as absent, not as a failure.
    return Look(std::string(value.Key) + "|" + std::string(value.Name));
  }

 private:
  TRegistryRead Look(const std::string& where) const {
    const auto found = held_.find(where);
    // Absence is the default TRegistryRead, so its Answer must start out as neither Found nor
    // Failed; NothingThereAtAll would otherwise report pending or unreadable signs.
    return found != held_.end() ? found->second : TRegistryRead{};
  }
  std::map<std::string, TRegistryRead> held_;
};

// Serves for the two Netlogon values as well as for keys: their rows need only presence and a
// time, so the text stays empty.
TRegistryRead Key(unsigned long long lastWrite) {
  return {TRegistryAnswer::Found, 0, lastWrite, {}};
}
// The time matters only where the row expects a rename. RenameWaiting gives the two names
// different times, 7 and 1003, to prove that Since comes from the key of the new name.
TRegistryRead Text(std::u16string text, unsigned long long lastWrite = 1) {
  return {TRegistryAnswer::Found, 0, lastWrite, std::move(text)};
}
TRegistryRead Fails(unsigned long error) { return {TRegistryAnswer::Failed, error, 0, {}}; }

// These strings must stay above signsCases, as objects of one file are initialised from top to
// bottom and the table copies them into its maps.
const std::string Servicing(Marrowdene::ServicingKey);
const std::string WindowsUpdate(Marrowdene::WindowsUpdateKey);
const std::string ActiveName = std::string(Marrowdene::ActiveComputerNameKey) + "|ComputerName";
const std::string NextName = std::string(Marrowdene::ComputerNameKey) + "|ComputerName";
const std::string JoinDomain = std::string(Marrowdene::NetlogonKey) + "|JoinDomain";
const std::string AvoidSpnSet = std::string(Marrowdene::NetlogonKey) + "|AvoidSpnSet";

// A machine that runs under the name it was given.
std::map<std::string, TRegistryRead> Settled(std::map<std::string, TRegistryRead> more = {}) {
  // try_emplace leaves an entry the caller already put in, so a row's own computer name would win
  // over PC1.
  more.try_emplace(ActiveName, Text(u"PC1"));
  more.try_emplace(NextName, Text(u"PC1"));
  return more;
}

// Each sign in its order: "-" not pending, "P@TIME" pending since TIME, "U ERROR" unreadable.
std::string Summary(const Marrowdene::TPendingDecision& decision) {
  std::string text;
  for (const Marrowdene::TSignRead& sign : decision.Signs) {
    if (!text.empty()) text += " ";
    // No default branch: an answer outside these three adds no mark, and the row then fails on the
    // missing sign.
    switch (sign.Answer) {
      case TSignAnswer::NotPending:
        text += "-";
        break;
      case TSignAnswer::Pending:
        text += "P@" + std::to_string(sign.Since);
        break;
      case TSignAnswer::Unreadable:
        text += "U" + std::to_string(sign.Error);
        break;
    }
  }
  // The verdict and the exit code are printed apart from the signs because neither follows from
  // one sign alone: "U5 P@2 - -" is pending with exit 0, while "U5 - - -" is not pending with exit
  // 5.
  return text + (decision.Pending ? ", pending" : ", not pending") + ", exit " +
         std::to_string(decision.ExitCode);
}

struct SignsCase {
  const char* name;
  std::map<std::string, TRegistryRead> registry;
  std::string expected;
};

class PendingSigns : public testing::TestWithParam<SignsCase> {};

TEST_P(PendingSigns, ReadsEachSign) {
  FakeRegistry registry(GetParam().registry);
  EXPECT_EQ(Summary(Marrowdene::ReadPendingSigns(registry)), GetParam().expected);
}

// The marks stand for servicing, Windows Update, the computer name and the domain join, in that
// order. The rows fix some rules that are easy to break: names are compared with case, so pc1 to
// PC1 is a rename; a missing active name is no rename; in the join sign, a value that is found
// outweighs one that cannot be read; and a failure with code 0 is reported as 1, so that a stopped
// run can't end with the code of success.
const SignsCase signsCases[] = {
    {"NoSign", Settled(), "- - - -, not pending, exit 0"},
    {"NothingThereAtAll", {}, "- - - -, not pending, exit 0"},
    // Each sign alone, since the last write of the key that holds it.
    {"Servicing", Settled({{Servicing, Key(1001)}}), "P@1001 - - -, pending, exit 0"},
    {"WindowsUpdate", Settled({{WindowsUpdate, Key(1002)}}), "- P@1002 - -, pending, exit 0"},
    {"RenameWaiting",
     {{ActiveName, Text(u"PC1", 7)}, {NextName, Text(u"PC2", 1003)}},
     "- - P@1003 -, pending, exit 0"},
    {"RenameOnlyInCase",
     {{ActiveName, Text(u"pc1")}, {NextName, Text(u"PC1", 1004)}},
     "- - P@1004 -, pending, exit 0"},
    {"RenameWithoutTheActiveName", {{NextName, Text(u"PC2")}}, "- - - -, not pending, exit 0"},
    {"JoinDomain", Settled({{JoinDomain, Key(1005)}}), "- - - P@1005, pending, exit 0"},
    {"AvoidSpnSet", Settled({{AvoidSpnSet, Key(1006)}}), "- - - P@1006, pending, exit 0"},
    {"AllAtOnce",
     {{Servicing, Key(1)},
      {WindowsUpdate, Key(2)},
      {ActiveName, Text(u"A")},
      {NextName, Text(u"B", 3)},
      {AvoidSpnSet, Key(4)}},
     "P@1 P@2 P@3 P@4, pending, exit 0"},
    // Never on a guess: unread alone stops the run with its code; beside a pending one, the run
    // goes on.
    {"ServicingUnreadable", Settled({{Servicing, Fails(ErrorAccessDenied)}}),
     "U5 - - -, not pending, exit 5"},
    {"UnreadableWithoutACode", Settled({{WindowsUpdate, Fails(0)}}),
     "- U1 - -, not pending, exit 1"},
    {"ActiveNameUnreadable",
     {{ActiveName, Fails(ErrorNotEnoughMemory)}, {NextName, Text(u"PC1")}},
     "- - U8 -, not pending, exit 8"},
    {"NextNameUnreadable",
     {{ActiveName, Text(u"PC1")}, {NextName, Fails(ErrorAccessDenied)}},
     "- - U5 -, not pending, exit 5"},
    {"JoinUnreadable", Settled({{AvoidSpnSet, Fails(ErrorAccessDenied)}}),
     "- - - U5, not pending, exit 5"},
    {"JoinFoundBesideAnUnreadable",
     Settled({{JoinDomain, Key(9)}, {AvoidSpnSet, Fails(ErrorAccessDenied)}}),
     "- - - P@9, pending, exit 0"},
    {"UnreadableBesidePending",
     Settled({{Servicing, Fails(ErrorAccessDenied)}, {WindowsUpdate, Key(2)}}),
     "U5 P@2 - -, pending, exit 0"},
    {"FirstUnreadableNamed",
     Settled({{Servicing, Fails(ErrorNotEnoughMemory)}, {WindowsUpdate, Fails(ErrorAccessDenied)}}),
     "U8 U5 - -, not pending, exit 8"},
};

INSTANTIATE_TEST_SUITE_P(Table, PendingSigns, testing::ValuesIn(signsCases), RowName());

TEST(PendingSince, IsTheFileTimeInUtc) {
  EXPECT_EQ(Marrowdene::FileTimeText(0), "1601-01-01 00:00:00 UTC");
  // A file time counts steps of 100 nanoseconds from 1601. The 134774 days up to 1970 are
  // 11644473600 seconds, times 10000000 steps.
  EXPECT_EQ(Marrowdene::FileTimeText(116444736000000000ULL), "1970-01-01 00:00:00 UTC");
  EXPECT_EQ(Marrowdene::FileTimeText(125911583990000000ULL), "1999-12-31 23:59:59 UTC");
  EXPECT_EQ(Marrowdene::FileTimeText(125963423990000000ULL), "2000-02-29 23:59:59 UTC")
      << "the last day of a cycle of 400 years";
  // Exactly 10000000 steps, one second, after the case above, so the leap day must give way to
  // March at midnight.
  EXPECT_EQ(Marrowdene::FileTimeText(125963424000000000ULL), "2000-03-01 00:00:00 UTC");
  // This is 36524 days after 1 March 2000: 100 times 365 plus 24 leap days. Code that took 2100
  // for a leap year would answer 29 February.
  EXPECT_EQ(Marrowdene::FileTimeText(157520160000000000ULL), "2100-03-01 00:00:00 UTC")
      << "a century that is no leap year";
  EXPECT_EQ(Marrowdene::FileTimeText(133563600000000000ULL), "2024-03-31 12:00:00 UTC")
      << "the last day of a month of 31 days";
  // One step short of midnight on 1 March, so rounding up would change the day and the month as
  // well as the second.
  EXPECT_EQ(Marrowdene::FileTimeText(133537247999999999ULL), "2024-02-29 23:59:59 UTC")
      << "a fraction of a second is left out, never rounded up";
  // Minutes and seconds below ten keep their leading zero.
  EXPECT_EQ(Marrowdene::FileTimeText(134420115030000000ULL), "2026-12-17 20:05:03 UTC");
}

TEST(UptimeGuard, AsksNothingBeforeTheMinimum) {
  // The uptime is in milliseconds and the minimum in seconds: 3600 seconds are 3600000
  // milliseconds, so this uptime is one short. The next case shows that reaching the minimum
  // exactly is enough.
  EXPECT_TRUE(Marrowdene::CheckUptime(3599999, 3600).TooSoon) << "just under an hour";
  EXPECT_FALSE(Marrowdene::CheckUptime(3600000, 3600).TooSoon) << "at the hour";
  EXPECT_FALSE(Marrowdene::CheckUptime(0, 0).TooSoon) << "MinUptime=0 guards nothing";
  // 315360000 seconds are 315360000000 milliseconds. Cut to 32 bits that product would be
  // 1827387392, and this uptime would wrongly pass as long enough.
  EXPECT_TRUE(Marrowdene::CheckUptime(315359999999ULL, 315360000).TooSoon)
      << "the longest minimum, in milliseconds beyond 32 bits";
  // The decision hands back both figures in the units they came in, even when it is too soon.
  const Marrowdene::TUptimeDecision decision = Marrowdene::CheckUptime(5000, 60);
  EXPECT_EQ(decision.UptimeMilliseconds, 5000u);
  EXPECT_EQ(decision.MinimumSeconds, 60u);
}

}  // namespace
