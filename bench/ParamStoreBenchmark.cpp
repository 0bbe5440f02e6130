// What the parameter store's start-up costs on large parameter files: the very start-up every
// program of the family runs (the command line, then the files read through the program's own line
// splitter in the pieces the program reads, the parameter directory resolved with its two look-ups
// of "Path=", repeated "Path=" entries reduced to the last, each source recorded), and the choice
// of action the main form makes. Bytes per second are of the files read; the fitted growth (BigO)
// should be linear.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/ActionWords.h"
#include "shared/ParamFiles.h"
#include "shared/ParamStartUp.h"
#include "tests/support/CodePages.h"
#include "tests/support/InMemoryParamFiles.h"

namespace {

using TestSupport::InMemoryParamFiles;

constexpr const char16_t* ProgramFilePath = u"C:\\Tools\\Tool.exe";
constexpr const char16_t* ParamDir = u"C:\\Cfg\\";

// The files as the program finds them; lines end with CR LF.
InMemoryParamFiles FilesWithOwnFile(std::string ownFile) {
  InMemoryParamFiles files;
  files.programFilePath = ProgramFilePath;
  files.files[ParamDir + Quennick::ProgramParamFileName(ProgramFilePath)] = std::move(ownFile);
  files.files[ParamDir + std::u16string(Quennick::CommonParamFileName)] = "Force\r\n";
  return files;
}

void RunStartUp(benchmark::State& state, InMemoryParamFiles& files, std::int64_t lineCount) {
  const std::vector<Platform::TArgument> arguments = {{"ShutDown", "ShutDown"},
                                                      {"Path=C:\\Cfg", "Path=C:\\Cfg"}};
  std::int64_t bytes = 0;
  for (const auto& file : files.files) bytes += static_cast<std::int64_t>(file.second.size());
  for ([[maybe_unused]] auto iteration : state) {
    files.namesAskedFor.clear();
    const Quennick::TParamStore store =
        Quennick::FillParamStore(arguments, files, TestSupport::IsSingleByteLeadByte);
    // What the main form then asks, for the command line's ShutDown.
    benchmark::DoNotOptimize(Marrowdene::ChooseAction(store.List));
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * lineCount);
  state.SetComplexityN(lineCount);
}

// Ordinary key=value lines, with one "Path=" line at the end that replaces the command line's.
void BM_StartUpWithLargeFile(benchmark::State& state) {
  const std::int64_t lineCount = state.range(0);
  std::string ownFile;
  for (std::int64_t i = 1; i < lineCount; ++i) {
    ownFile += "Setting" + std::to_string(i) + "=Value of setting\r\n";
  }
  ownFile += "Path=C:\\Other\r\n";
  InMemoryParamFiles files = FilesWithOwnFile(std::move(ownFile));
  RunStartUp(state, files, lineCount);
}
BENCHMARK(BM_StartUpWithLargeFile)
    ->RangeMultiplier(10)
    ->Range(100'000, 10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Nothing but "Path=" lines: all of them but the last are removed.
void BM_StartUpWithManyPathEntries(benchmark::State& state) {
  const std::int64_t lineCount = state.range(0);
  std::string ownFile;
  for (std::int64_t i = 0; i < lineCount; ++i) {
    ownFile += "Path=C:\\Config\\Dir" + std::to_string(i) + "\r\n";
  }
  InMemoryParamFiles files = FilesWithOwnFile(std::move(ownFile));
  RunStartUp(state, files, lineCount);
}
BENCHMARK(BM_StartUpWithManyPathEntries)
    ->RangeMultiplier(10)
    ->Range(1'000, 100'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
