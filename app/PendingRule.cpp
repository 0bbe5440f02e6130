/*
 * Turns six registry reads into four signs and folds them into one decision: a single pending sign
 * is enough for the run to go on, and an unreadable one counts, through its error code, only when
 * none is pending. A failed read is kept apart from an absent key or value all the way, so it
 * never passes for "nothing pending". A sign's last write time becomes text by integer calendar
 * arithmetic alone.
 */
#include "app/PendingRule.h"

#include <algorithm>

#include "platform/SystemErrors.h"

namespace Marrowdene {
namespace {

using Frame::TRegistryAnswer;
using Frame::TRegistryRead;

TSignRead Unreadable(std::string_view name, const TRegistryRead& read) {
  return {name, TSignAnswer::Unreadable, Frame::ErrorOrUnexplained(read.Error), 0};
}

// A key whose presence is the sign.
TSignRead KeySign(std::string_view name, const TRegistryRead& key) {
  switch (key.Answer) {
    case TRegistryAnswer::Found:
      return {name, TSignAnswer::Pending, 0, key.LastWrite};
    case TRegistryAnswer::NotFound:
      return {name, TSignAnswer::NotPending, 0, 0};
    case TRegistryAnswer::Failed:
      break;
  }
  return Unreadable(name, key);
}

// The name the machine runs under against the one it takes at its next start. Where either is not
// there, no rename is waiting.
TSignRead RenameSign(std::string_view name, const TRegistryRead& active,
                     const TRegistryRead& next) {
  // Failures come first: with one name unread, the two cannot be compared, even if the other is
  // absent.
  if (active.Answer == TRegistryAnswer::Failed) return Unreadable(name, active);
  if (next.Answer == TRegistryAnswer::Failed) return Unreadable(name, next);
  if (active.Answer == TRegistryAnswer::Found && next.Answer == TRegistryAnswer::Found &&
      active.Text != next.Text) {
    return {name, TSignAnswer::Pending, 0, next.LastWrite};
  }
  return {name, TSignAnswer::NotPending, 0, 0};
}

// Either value, the one the join leaves for its restart, is the sign.
TSignRead JoinSign(std::string_view name, const TRegistryRead& joinDomain,
                   const TRegistryRead& avoidSpnSet) {
  // Two passes, so that a value found outweighs a failed read of the other: JoinDomain failed and
  // AvoidSpnSet found gives Pending, not Unreadable. With both found, JoinDomain's time is
  // reported.
  for (const TRegistryRead* read : {&joinDomain, &avoidSpnSet}) {
    if (read->Answer == TRegistryAnswer::Found) {
      return {name, TSignAnswer::Pending, 0, read->LastWrite};
    }
  }
  for (const TRegistryRead* read : {&joinDomain, &avoidSpnSet}) {
    if (read->Answer == TRegistryAnswer::Failed) return Unreadable(name, *read);
  }
  return {name, TSignAnswer::NotPending, 0, 0};
}

struct TCivilDate {
  long long Year;
  unsigned Month;
  unsigned Day;
};

// Days since 1970-01-01 to the civil date (proleptic Gregorian).
// https://howardhinnant.github.io/date_algorithms.html#civil_from_days
TCivilDate CivilFromDays(long long days) {
  days += 719468;
  // Division truncates toward zero, so a negative count is shifted first to round down: -1 gives
  // era -1 and day 146096 of it, not era 0.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Years are counted from 1 March here, which puts a leap day last. Day 306 gives shifted month
  // 10 and day 1, so 1 January, and the year goes up by one below.
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  return {static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string TwoDigits(unsigned value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

}  // namespace

TPendingDecision ReadPendingSigns(Frame::TMachineRegistrySystem& registry) {
  TPendingDecision decision;
  // Every sign is read even after a pending one, so the record is complete. The order also settles
  // whose error becomes the exit code.
  decision.Signs = {
      KeySign("servicing", registry.ReadKey(ServicingKey)),
      KeySign("Windows Update", registry.ReadKey(WindowsUpdateKey)),
      RenameSign("new computer name",
                 registry.ReadValue({ActiveComputerNameKey, ComputerNameValue}),
                 registry.ReadValue({ComputerNameKey, ComputerNameValue})),
      JoinSign("domain join", registry.ReadValue({NetlogonKey, JoinDomainValue}),
               registry.ReadValue({NetlogonKey, AvoidSpnSetValue})),
  };
  decision.Pending =
      std::any_of(decision.Signs.begin(), decision.Signs.end(),
                  [](const TSignRead& s) { return s.Answer == TSignAnswer::Pending; });
  // With servicing unreadable (error 5) and Windows Update pending, the exit code stays 0; with
  // nothing pending it would be 5.
  if (!decision.Pending) {
    for (const TSignRead& sign : decision.Signs) {
      if (sign.Answer == TSignAnswer::Unreadable) {
        decision.ExitCode = sign.Error;
        break;
      }
    }
  }
  return decision;
}

std::string FileTimeText(unsigned long long fileTime) {
  constexpr unsigned long long perSecond = 10000000ULL;  // 100-nanosecond intervals
  constexpr unsigned long long perDay = 86400;
  constexpr long long daysFrom1601To1970 = 134774;
  const unsigned long long seconds = fileTime / perSecond;
  const auto inDay = static_cast<unsigned>(seconds % perDay);
  // The day count is made signed before the subtraction, as dates before 1970 are negative: a
  // fileTime of 0 gives day -134774, which is 1601-01-01.
  const TCivilDate date =
      CivilFromDays(static_cast<long long>(seconds / perDay) - daysFrom1601To1970);
  return std::to_string(date.Year) + "-" + TwoDigits(date.Month) + "-" + TwoDigits(date.Day) + " " +
         TwoDigits(inDay / 3600) + ":" + TwoDigits(inDay / 60 % 60) + ":" + TwoDigits(inDay % 60) +
         " UTC";
}

}  // namespace Marrowdene
