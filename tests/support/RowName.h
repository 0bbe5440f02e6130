#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each instance of a parameterised test after its table row's name.
struct RowName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& rowInfo) const {
    return rowInfo.param.name;
  }
};
