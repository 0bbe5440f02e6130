#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// Names each instance of a parameterised test after its table row's name, or after the row
// itself where the row is only a name.
struct RowName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& rowInfo) const {
    if constexpr (std::is_convertible_v<const Row&, std::string>) {
      return rowInfo.param;
    } else {
      return rowInfo.param.name;
    }
  }
};
