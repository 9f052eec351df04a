#include "src/environment/terrain/DracoJobs.h"

#include <cstring>

#include "src/environment/terrain/DracoNativeSync.h"

namespace Draco {

namespace {

// Fixed-size copies for the usual element sizes: this runs once per vertex.
template <std::size_t Size>
void Scatter(std::uint8_t* destination, std::size_t stride, const std::uint8_t* source, std::size_t count) {
  for (std::size_t v = 0; v < count; ++v) std::memcpy(destination + stride * v, source + Size * v, Size);
}

void Scatter(std::uint8_t* destination, std::size_t stride, const std::uint8_t* source, std::size_t element,
             std::size_t count) {
  switch (element) {
    case 4: return Scatter<4>(destination, stride, source, count);
    case 8: return Scatter<8>(destination, stride, source, count);
    case 12: return Scatter<12>(destination, stride, source, count);
    case 16: return Scatter<16>(destination, stride, source, count);
    default:
      for (std::size_t v = 0; v < count; ++v) std::memcpy(destination + stride * v, source + element * v, element);
  }
}

DracoMesh* MeshOf(void** resources) { return static_cast<DracoMesh*>(resources[kMeshPtrIndex]); }

// The attribute's values for every vertex, or none (and the decode marked
// failed) when the decoder cannot deliver them in the asked form.
DracoData* FetchData(std::int32_t* result, void** resources, DracoAttribute* attribute, bool flip,
                     int componentStride) {
  DracoData* data = nullptr;
  Native::GetAttributeData(MeshOf(resources), attribute, &data, flip, componentStride);
  if (!data || data->dataType != attribute->dataType) {
    Native::ReleaseDracoData(&data);
    *result = -1;
    return nullptr;
  }
  return data;
}

}  // namespace

void DecodeJob::Execute() const {
  DracoMesh* mesh = nullptr;
  void* decoder = nullptr;
  void* buffer = nullptr;
  *result = Native::DecodeDracoMeshStep1(encodedData, size, &mesh, &decoder, &buffer);
  if (*result < 0) return;
  dracoTempResources[kMeshPtrIndex] = mesh;
  dracoTempResources[kDecoderPtrIndex] = decoder;
  dracoTempResources[kBufferPtrIndex] = buffer;
  *result = 0;
}

void DecodeVerticesJob::Execute() const {
  if (*result < 0) return;
  DracoMesh* mesh = MeshOf(dracoTempResources);
  *result = Native::DecodeDracoMeshStep2(&mesh, dracoTempResources[kDecoderPtrIndex],
                                         dracoTempResources[kBufferPtrIndex]);
}

void GetDracoIndicesJob::Execute() const {
  const DracoMesh* dracoMesh = MeshOf(dracoTempResources);
  if (*result < 0 || dracoMesh->isPointCloud) return;
  bool ok = false;
  if (dataType == DataType::DT_UINT16) {
    const auto indices = mesh->GetIndexData16();
    ok = Native::GetMeshIndices(dracoMesh, dataType, indices.data(), static_cast<int>(indices.size()), flip);
  } else if (dataType == DataType::DT_UINT32) {
    const auto indices = mesh->GetIndexData32();
    ok = Native::GetMeshIndices(dracoMesh, dataType, indices.data(), static_cast<int>(indices.size()), flip);
  }
  // Indices that could not be written leave no usable mesh.
  if (!ok) *result = -1;
}

void GetDracoDataJob::Execute() const {
  if (*result < 0) return;
  DracoData* data = FetchData(result, dracoTempResources, attribute, flip, componentStride);
  if (!data) return;
  const std::size_t bytes = static_cast<std::size_t>(DracoNativeSync::DataTypeSize(
                                static_cast<DataType>(data->dataType))) *
                            componentStride * mesh->vertexCount();
  const auto stream = mesh->GetVertexData(streamIndex);
  if (bytes <= stream.size()) {
    if (bytes > 0) std::memcpy(stream.data(), data->data, bytes);
  } else {
    *result = -1;
  }
  Native::ReleaseDracoData(&data);
}

void GetDracoDataInterleavedJob::Execute() const {
  if (*result < 0) return;
  DracoData* data = FetchData(result, dracoTempResources, attribute, flip, componentStride);
  if (!data) return;
  const std::size_t element = static_cast<std::size_t>(DracoNativeSync::DataTypeSize(
                                  static_cast<DataType>(data->dataType))) *
                              componentStride;
  const auto stream = mesh->GetVertexData(streamIndex);
  const std::size_t count = static_cast<std::size_t>(mesh->vertexCount());
  if (count > 0 && offset + element + static_cast<std::size_t>(stride) * (count - 1) > stream.size()) {
    *result = -1;
  } else if (count > 0) {
    Scatter(stream.data() + offset, static_cast<std::size_t>(stride), static_cast<const std::uint8_t*>(data->data),
            element, count);
  }
  Native::ReleaseDracoData(&data);
}

void ReleaseDracoMeshJob::Execute() const {
  if (dracoTempResources[kMeshPtrIndex]) {
    auto* mesh = MeshOf(dracoTempResources);
    Native::ReleaseDracoMesh(&mesh);
  }
  dracoTempResources[kMeshPtrIndex] = nullptr;
  dracoTempResources[kDecoderPtrIndex] = nullptr;
  dracoTempResources[kBufferPtrIndex] = nullptr;
}

}  // namespace Draco
