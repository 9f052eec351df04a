// Reading every entry of the bundled target-range hole (AES-256, entries opened
// one at a time as the hole loader does): through the component's zip reader,
// sequentially and on worker threads, beside the libzip reader it replaced (kept
// here only to compare; libzip cannot read 7-Zip's AE-2 entries).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bench/SampleHole.h"
#include "engine/io/ZipArchive.h"

namespace {

using bench::Die;

const std::string& Password() { return bench::SampleHolePassword(); }

const std::vector<std::uint8_t>& HoleBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    const std::string path = bench::SampleHolePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) Die("cannot read " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

void BM_ZipReaderAllEntries(benchmark::State& state) {
  const auto archive = engine::ZipArchive::OpenBytes(HoleBytes());
  archive->SetPassword(Password());
  std::int64_t bytes = 0;
  for (auto _ : state) {
    for (const engine::ZipEntry& entry : archive->Entries()) {
      const std::vector<std::uint8_t> content = archive->ReadEntry(entry);
      bytes += static_cast<std::int64_t>(content.size());
      benchmark::DoNotOptimize(content.data());
    }
  }
  state.SetBytesProcessed(bytes);
  state.counters["entries"] = static_cast<double>(archive->Entries().size());
}
BENCHMARK(BM_ZipReaderAllEntries)->Unit(benchmark::kMillisecond);

// One small entry: the fixed cost of an entry, mostly the AES key derivation.
void BM_ZipReaderHolemapEntry(benchmark::State& state) {
  const auto archive = engine::ZipArchive::OpenBytes(HoleBytes());
  archive->SetPassword(Password());
  const engine::ZipEntry* holemap = nullptr;
  for (const engine::ZipEntry& entry : archive->Entries())
    if (entry.name == "Holemap.json") holemap = &entry;
  if (holemap == nullptr) Die("no Holemap.json in the hole");
  for (auto _ : state) benchmark::DoNotOptimize(archive->ReadEntry(*holemap).data());
}
BENCHMARK(BM_ZipReaderHolemapEntry)->Unit(benchmark::kMicrosecond);

// Entries shared out to workers as the load does; wall time.
void BM_ZipReaderAllEntriesOnThreads(benchmark::State& state) {
  const auto archive = engine::ZipArchive::OpenBytes(HoleBytes());
  archive->SetPassword(Password());
  const auto& entries = archive->Entries();
  const int workers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
      threads.emplace_back([&] {
        for (std::size_t i = next++; i < entries.size(); i = next++) benchmark::DoNotOptimize(archive->ReadEntry(entries[i]).data());
      });
    for (auto& t : threads) t.join();
  }
}
BENCHMARK(BM_ZipReaderAllEntriesOnThreads)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The libzip reader the component used before: one archive, each entry opened
// with the password and read to its end (which checks the CRC).
class LibzipHole {
 public:
  LibzipHole() {
    const std::vector<std::uint8_t>& hole = HoleBytes();
    zip_error_init(&_error);
    zip_source_t* source = zip_source_buffer_create(hole.data(), hole.size(), 0, &_error);
    _archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &_error) : nullptr;
    if (_archive == nullptr) Die(std::string("libzip cannot open the hole: ") + zip_error_strerror(&_error));
  }
  ~LibzipHole() {
    zip_discard(_archive);
    zip_error_fini(&_error);
  }
  zip_int64_t Count() const { return zip_get_num_entries(_archive, 0); }
  zip_int64_t Find(const char* name) const { return zip_name_locate(_archive, name, 0); }

  void Read(zip_int64_t index) {
    zip_stat_t st;
    zip_stat_index(_archive, static_cast<zip_uint64_t>(index), 0, &st);
    zip_file_t* file = zip_fopen_index_encrypted(_archive, static_cast<zip_uint64_t>(index), 0, Password().c_str());
    if (file == nullptr) Die(std::string("libzip: ") + zip_strerror(_archive));
    _buffer.resize(st.size + 1);
    const zip_int64_t got = zip_fread(file, _buffer.data(), _buffer.size());
    if (got != static_cast<zip_int64_t>(st.size)) Die(std::string("libzip: ") + zip_file_strerror(file));
    zip_fclose(file);
    benchmark::DoNotOptimize(_buffer.data());
  }

 private:
  zip_error_t _error;
  zip_t* _archive = nullptr;
  std::vector<std::uint8_t> _buffer;
};

void BM_LibzipAllEntries(benchmark::State& state) {
  LibzipHole hole;
  for (auto _ : state)
    for (zip_int64_t i = 0; i < hole.Count(); ++i) hole.Read(i);
}
BENCHMARK(BM_LibzipAllEntries)->Unit(benchmark::kMillisecond);

void BM_LibzipHolemapEntry(benchmark::State& state) {
  LibzipHole hole;
  const zip_int64_t index = hole.Find("Holemap.json");
  if (index < 0) Die("no Holemap.json in the hole");
  for (auto _ : state) hole.Read(index);
}
BENCHMARK(BM_LibzipHolemapEntry)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
