/*
 * Defines the data that the approach, chipping, drive and putting charts receive as JSON. Each
 * record pairs its members with a field list that ties them to JSON names, so a new member must be
 * added in both places to be read. Larger records nest the smaller ones, down to the single shot.
 * The numeric members start at zero, so a default-built record holds no indeterminate numbers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonDateTime.h"
#include "engine/io/JsonField.h"

namespace Talvik::GameModes::ClubTrack {

// The chart records the host sends, read with the case-insensitive reader.

struct ShotOrientationDetail {
  // In metres where the chipping chart uses it: RadiusOf converts it to feet before scaling.
  float remainingDistance = 0;
  float startingDistanceToHole = 0;
  // Gives the point's direction from the chart's centre, while remainingDistance gives its radius.
  float offsetAngle = 0;
  std::int64_t shotId = 0;
  std::int32_t clubId = 0;
  std::int32_t scorecardId = 0;
  std::int32_t holeNumber = 0;
  std::string startingLieType;
  // ChippingChart compares this with "Green" exactly, including case, and plots no other value.
  std::string endingLieType;
  bool onePuttAfter = false;
  float strokesGained = 0;
  TALVIK_JSON_FIELDS(ShotOrientationDetail, remainingDistance, startingDistanceToHole, offsetAngle, shotId, clubId,
                     scorecardId, holeNumber, startingLieType, endingLieType, onePuttAfter, strokesGained)
};

struct ClubTrackingApproachData {
  bool usingClubTrack = false;
  std::int32_t numberOfRounds = 0;
  float percentHitGreen = 0;
  float percentHitGreen10 = 0;
  float percentHitGreen20 = 0;
  float percentHitGreen20Plus = 0;
  float percentMissedGreen = 0;
  float percentShortOfGreen = 0;
  float percentLongOfGreen = 0;
  float percentLeftOfGreen = 0;
  float percentRightOfGreen = 0;
  float percentGreenInRegulation = 0;
  // The entries are plain records here, whereas the chipping list can also hold null ones.
  std::vector<ShotOrientationDetail> shotOrientationDetail;
  TALVIK_JSON_FIELDS(ClubTrackingApproachData, usingClubTrack, numberOfRounds, percentHitGreen, percentHitGreen10,
                     percentHitGreen20, percentHitGreen20Plus, percentMissedGreen, percentShortOfGreen,
                     percentLongOfGreen, percentLeftOfGreen, percentRightOfGreen, percentGreenInRegulation,
                     shotOrientationDetail)
};

// Same fields as the approach per-shot record.
using ClubTrackingChippingShotDetail = ShotOrientationDetail;

struct ClubTrackingChippingData {
  std::int32_t numberOfRounds = 0;
  // Spelled with a small t, unlike the approach record's usingClubTrack. The reader ignores case,
  // so either spelling in the JSON matches.
  bool usingClubtrack = false;
  // This and the next two percentages fill the chipping chart's three labels, in this order.
  float percentHitGreen10 = 0;
  float percentHitGreen20 = 0;
  float percentHitGreen20Plus = 0;
  float percentMissedGreen = 0;
  float percentUpDown = 0;
  float percentSandies = 0;
  // A null entry keeps its place in the list, so later shots keep their index and their number in
  // the log.
  std::vector<std::optional<ClubTrackingChippingShotDetail>> shotOrientationDetail;
  TALVIK_JSON_FIELDS(ClubTrackingChippingData, numberOfRounds, usingClubtrack, percentHitGreen10, percentHitGreen20,
                     percentHitGreen20Plus, percentMissedGreen, percentUpDown, percentSandies, shotOrientationDetail)
};

struct ShotDispersionDetail {
  std::int64_t shotId = 0;
  std::int32_t scorecardId = 0;
  std::int32_t holeNumber = 0;
  engine::DateTime shotTime;
  std::int32_t clubId = 0;
  // Signed: DriveChart divides it by 6 to get the point's x, so 30 gives 5 and -30 gives -5.
  float dispersionDistance = 0;
  // Sets the point's place along the chart, relative to the shortest and longest distance in the
  // same list.
  float shotDistance = 0;
  std::string fairwayShotOutcome;
  // Written out by hand because shotTime is read through the JsonDateTime adapter, which has to be
  // named for that one field.
  static constexpr auto JsonFields() {
    return engine::JsonFields(engine::JsonField("shotId", &ShotDispersionDetail::shotId),
                              engine::JsonField("scorecardId", &ShotDispersionDetail::scorecardId),
                              engine::JsonField("holeNumber", &ShotDispersionDetail::holeNumber),
                              engine::JsonField<engine::JsonDateTime>("shotTime", &ShotDispersionDetail::shotTime),
                              engine::JsonField("clubId", &ShotDispersionDetail::clubId),
                              engine::JsonField("dispersionDistance", &ShotDispersionDetail::dispersionDistance),
                              engine::JsonField("shotDistance", &ShotDispersionDetail::shotDistance),
                              engine::JsonField("fairwayShotOutcome", &ShotDispersionDetail::fairwayShotOutcome));
  }
};

// PinPosition, StartLoc and EndLoc have the same shape but are separate types, so one cannot be
// assigned to another by mistake.
struct PinPosition {
  std::int32_t x = 0, y = 0;
  TALVIK_JSON_FIELDS(PinPosition, x, y)
};
struct StartLoc {
  std::int32_t x = 0, y = 0;
  TALVIK_JSON_FIELDS(StartLoc, x, y)
};
struct EndLoc {
  std::int32_t x = 0, y = 0;
  TALVIK_JSON_FIELDS(EndLoc, x, y)
};

struct Shot {
  std::int32_t id = 0;
  std::int32_t scorecardId = 0;
  std::int32_t playerProfileId = 0;
  // A plain integer here, whereas ShotDispersionDetail holds its shotTime as a DateTime.
  std::int64_t shotTime = 0;
  std::int32_t shotTimeZoneOffset = 0;
  std::int32_t clubId = 0;
  std::int32_t holeNumber = 0;
  std::string autoShotType;
  StartLoc startLoc;
  EndLoc endLoc;
  float meters = 0;
  TALVIK_JSON_FIELDS(Shot, id, scorecardId, playerProfileId, shotTime, shotTimeZoneOffset, clubId, holeNumber,
                     autoShotType, startLoc, endLoc, meters)
};

// Groups the shots of one hole with its image and pin position; LongestShot wraps it with the
// course details.
struct HoleShot {
  std::int32_t holeNumber = 0;
  std::string holeImageUrl;
  PinPosition pinPosition;
  std::vector<Shot> shots;
  TALVIK_JSON_FIELDS(HoleShot, holeNumber, holeImageUrl, pinPosition, shots)
};

struct LongestShot {
  HoleShot holeShot;
  std::int32_t courseSnapshotId = 0;
  std::string courseName;
  TALVIK_JSON_FIELDS(LongestShot, holeShot, courseSnapshotId, courseName)
};

struct ClubTrackingDriveData {
  std::int32_t numberOfRounds = 0;
  double percentFairwayLeft = 0, percentFairwayRight = 0, percentFairwayHit = 0;
  // DriveChart does not place its markers from these: it works out the shortest, longest and
  // 75th-percentile distances from shotDispersionDetails itself.
  double minShotDistance = 0, maxShotDistance = 0, avgShotDistance = 0;
  double minDispersionDistance = 0, maxDispersionDistance = 0;
  LongestShot longestShot;
  // An entry may be null; it is skipped when plotting and counts as 0 in the distance log.
  std::vector<std::optional<ShotDispersionDetail>> shotDispersionDetails;
  TALVIK_JSON_FIELDS(ClubTrackingDriveData, numberOfRounds, percentFairwayLeft, percentFairwayRight, percentFairwayHit,
                     minShotDistance, maxShotDistance, avgShotDistance, minDispersionDistance, maxDispersionDistance,
                     longestShot, shotDispersionDetails)
};

struct ClubTrackingPuttOutcome {
  // Optional, so that a missing text can be told apart from an empty one; the same holds for
  // numPutt.
  std::optional<std::string> distanceTier;
  std::optional<std::string> numPutt;
  float percentage = 0;
  TALVIK_JSON_FIELDS(ClubTrackingPuttOutcome, distanceTier, numPutt, percentage)
};

struct ClubTrackingPuttingData {
  std::int32_t numberOfRounds = 0;
  bool usingClubtrack = false;
  float avgPuttsPerHole = 0;
  // The entries cannot be null themselves, only their two texts can.
  std::vector<ClubTrackingPuttOutcome> puttOutcomes;
  TALVIK_JSON_FIELDS(ClubTrackingPuttingData, numberOfRounds, usingClubtrack, avgPuttsPerHole, puttOutcomes)
};

}  // namespace Talvik::GameModes::ClubTrack
