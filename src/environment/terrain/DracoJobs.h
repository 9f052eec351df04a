#pragma once

#include <cstdint>

#include "engine/render/MeshData.h"
#include "src/environment/terrain/DracoNative.h"

// The steps of one decode. Each runs to completion where it is scheduled, one
// after another; a negative result cell makes every later step do nothing.
namespace Draco {

// Slots of the temporary-resources array.
inline constexpr int kMeshPtrIndex = 0;
inline constexpr int kDecoderPtrIndex = 1;
inline constexpr int kBufferPtrIndex = 2;

struct DecodeJob {
  const std::uint8_t* encodedData = nullptr;
  int size = 0;
  std::int32_t* result = nullptr;
  void** dracoTempResources = nullptr;
  void Execute() const;
};

struct DecodeVerticesJob {
  std::int32_t* result = nullptr;
  void** dracoTempResources = nullptr;
  void Execute() const;
};

struct GetDracoIndicesJob {
  std::int32_t* result = nullptr;
  void** dracoTempResources = nullptr;
  bool flip = false;
  DataType dataType = DataType::DT_UINT16;
  engine::MeshData* mesh = nullptr;
  void Execute() const;
};

struct GetDracoDataJob {
  std::int32_t* result = nullptr;
  void** dracoTempResources = nullptr;
  DracoAttribute* attribute = nullptr;
  bool flip = false;
  int componentStride = 0;
  engine::MeshData* mesh = nullptr;
  int streamIndex = 0;
  void Execute() const;
};

struct GetDracoDataInterleavedJob {
  std::int32_t* result = nullptr;
  void** dracoTempResources = nullptr;
  DracoAttribute* attribute = nullptr;
  int stride = 0;
  bool flip = false;
  int componentStride = 0;
  engine::MeshData* mesh = nullptr;
  int streamIndex = 0;
  int offset = 0;
  void Execute() const;
};

struct ReleaseDracoMeshJob {
  void** dracoTempResources = nullptr;
  void Execute() const;
};

}  // namespace Draco
