/*
 * Orders vertex channels by where they sit and works out how wide each becomes once padded to
 * 4-byte units.
 */
#include "src/environment/terrain/AttributeMap.h"

#include "src/environment/terrain/DracoNativeSync.h"

namespace Draco {

int AttributeMapBase::CompareTo(const AttributeMapBase& other) const {
  if (stream != other.stream) return stream < other.stream ? -1 : 1;
  if (offset != other.offset) return offset < other.offset ? -1 : 1;
  return 0;
}

AttributeMap::AttributeMap(engine::VertexAttribute attribute, engine::VertexAttributeFormat format,
                           DracoAttribute* dracoAttribute, bool convertSpace)
    : AttributeMapBase(attribute, format), dracoAttribute(dracoAttribute), convertSpace(convertSpace) {
  const int size = DracoNativeSync::DataTypeSize(static_cast<DataType>(dracoAttribute->dataType));
  const int count = dracoAttribute->numComponents;
  const int bytes = size * count;
  // One 16-bit component takes 2 bytes, so (4 - 2) / 2 adds one and the element fills 4. Testing
  // for a size of zero or less first avoids dividing by zero.
  _numComponents = size <= 0 || bytes % 4 == 0 ? count : count + (4 - bytes % 4) / size;
  _elementSize = _numComponents * size;
}

}  // namespace Draco
