// Test helper: a program of the family that links Quennick, as other programs share the module.
// Before main runs, the module's start-up has filled the process-wide list from this program's
// command line and its parameter files (ParamQuery.PAR and AllProg.PAR beside it). It reads keys,
// one per line, from standard input, and prints each as "KEY=[VALUE]", with VALUE the text that
// Quennick::GetParamValue gives for it.

#include <iostream>
#include <string>

#include "shared/Quennick.h"

int main() {
  std::string key;
  while (std::getline(std::cin, key)) {
    if (!key.empty() && key.back() == '\r') key.pop_back();
    std::cout << key << "[" << Quennick::GetParamValue(key) << "]\n";
  }
  return 0;
}
