#include "src/environment/terrain/DracoJobs.h"

#include <cstddef>

#include "src/environment/terrain/DracoNativeSync.h"

namespace Draco {

namespace {

DracoMesh* MeshOf(void** resources) { return static_cast<DracoMesh*>(resources[kMeshPtrIndex]); }

// Copies the attribute's values of every vertex into the stream from byte
// `offset` on, one vertex every `stride` bytes; the decode is marked failed
// when the decoder cannot deliver them in the asked form or the stream cannot
// hold them.
void CopyIntoStream(std::int32_t* result, void** resources, DracoAttribute* attribute, bool flip,
                    int componentStride, engine::MeshData* mesh, int streamIndex, std::size_t offset,
                    std::size_t stride) {
  const auto stream = mesh->GetVertexData(streamIndex);
  if (mesh->vertexCount() == 0) return;
  if (offset > stream.size() ||
      !Native::CopyAttributeData(MeshOf(resources), attribute, stream.data() + offset, stream.size() - offset, stride,
                                 flip, componentStride)) {
    *result = -1;
  }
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

// Both copy straight from the decoder's attribute into the stream.
void GetDracoDataJob::Execute() const {
  if (*result < 0) return;
  const int size = DracoNativeSync::DataTypeSize(static_cast<DataType>(attribute->dataType));
  if (size <= 0) {
    *result = -1;
    return;
  }
  CopyIntoStream(result, dracoTempResources, attribute, flip, componentStride, mesh, streamIndex, 0,
                 static_cast<std::size_t>(size) * componentStride);
}

void GetDracoDataInterleavedJob::Execute() const {
  if (*result < 0) return;
  CopyIntoStream(result, dracoTempResources, attribute, flip, componentStride, mesh, streamIndex,
                 static_cast<std::size_t>(offset), static_cast<std::size_t>(stride));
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
