// Reading and writing JSON records: a shot-sized record (case-insensitive reader, compact
// writer) and a line of a few hundred points (indented writer with ".0", reader).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {

struct Ball {
  float launchAngle = 0, launchDirection = 0, ballSpeed = 0, spinAxis = 0, totalSpin = 0;
  TALVIK_JSON_FIELDS(Ball, launchAngle, launchDirection, ballSpeed, spinAxis, totalSpin)
};

// The fields are optional so that a null can be told from a zero: clubAngleFace is null in
// ShotText, while the plain floats of Ball are all given there.
struct Club {
  std::optional<float> clubHeadSpeed, clubAngleFace, clubAnglePath, attackAngle;
  TALVIK_JSON_FIELDS(Club, clubHeadSpeed, clubAngleFace, clubAnglePath, attackAngle)
};

// Mixes the kinds of field a record can hold: optional strings, integers of two widths, doubles, a
// nested record and an optional nested one.
struct Shot {
  std::optional<std::string> clientShotKey, clientSessionKey, videoClipPath, shotNotes;
  int shotNumber = 0, shotId = 0, clubId = 0, clubTypeId = 0;
  short shotType = 0, shotTag = 0;
  double backSwingTime = 0, downSwingTime = 0;
  Ball ballDataDTO;
  std::optional<Club> clubDataDTO;
  TALVIK_JSON_FIELDS(Shot, clientShotKey, clientSessionKey, shotNumber, shotId, shotType, videoClipPath, backSwingTime,
                     downSwingTime, clubId, clubTypeId, shotTag, shotNotes, ballDataDTO, clubDataDTO)
};

struct Point {
  float x = 0, y = 0, z = 0;
  TALVIK_JSON_FIELDS(Point, x, y, z)
};

struct Line {
  std::vector<Point> Points;
  std::string ColorHex;
  TALVIK_JSON_FIELDS(Line, Points, ColorHex)
};

// The adjacent raw literals join into one line of JSON with no whitespace between tokens.
// BallDataDTO is capitalised here but not in Shot, so reading it relies on the reader ignoring
// case.
const char* ShotText =
    R"({"clientShotKey":"3f2a-91","clientSessionKey":"s-77","shotNumber":12,"shotId":4411,"shotType":1,)"
    R"("videoClipPath":null,"backSwingTime":0.82,"downSwingTime":0.27,"clubId":5,"clubTypeId":3,"shotTag":0,)"
    R"("shotNotes":null,"BallDataDTO":{"launchAngle":12.5,"launchDirection":-1.25,"ballSpeed":68.4,)"
    R"("spinAxis":3.1,"totalSpin":2650},"clubDataDTO":{"clubHeadSpeed":46.2,"clubAngleFace":null,)"
    R"("clubAnglePath":1.5,"attackAngle":-2.25}})";

// Builds 300 points in which x and y are mostly fractional and z is always whole, which gives the
// writer's pointOnWholeFloats option work to do on every point. Point 100, for example, is about
// (37, 8, 100).
Line MakeLine() {
  Line line{{}, "FF8800FF"};
  for (int i = 0; i < 300; ++i) line.Points.push_back({i * 0.37f, i * 0.11f - 3.0f, static_cast<float>(i)});
  return line;
}

void BM_ReadShot(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonReader::Read<Shot>(ShotText));
}
BENCHMARK(BM_ReadShot);

void BM_WriteShot(benchmark::State& state) {
  // Read once outside the loop, so only the writing is timed. The dereference relies on ShotText
  // parsing; an edit to the text or to the fields must keep it readable as a Shot.
  const Shot shot = *engine::JsonReader::Read<Shot>(ShotText);
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonWriter::Write(shot));
}
BENCHMARK(BM_WriteShot);

void BM_WriteLineIndented(benchmark::State& state) {
  const Line line = MakeLine();
  // The line is built beforehand and written afresh on each iteration, so the time covers
  // formatting 900 floats and the indentation around them.
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonWriter::Write(line, {.indent = 2, .pointOnWholeFloats = true}));
}
BENCHMARK(BM_WriteLineIndented);

void BM_ReadLine(benchmark::State& state) {
  // The input comes from the writer with the same options as BM_WriteLineIndented, so the two
  // benchmarks handle the same text in opposite directions. The reader therefore also has the
  // indentation to skip, unlike in BM_ReadShot.
  const std::string text = engine::JsonWriter::Write(MakeLine(), {.indent = 2, .pointOnWholeFloats = true});
  for (auto _ : state) benchmark::DoNotOptimize(engine::JsonReader::Read<Line>(text));
}
BENCHMARK(BM_ReadLine);

}  // namespace

BENCHMARK_MAIN();
