#pragma once

#include "engine/render/VertexAttribute.h"
#include "src/environment/terrain/DracoNative.h"

namespace Draco {

// One vertex channel of the planned layout: where it goes (stream, byte
// offset) and in which format.
class AttributeMapBase {
 public:
  AttributeMapBase(engine::VertexAttribute attribute, engine::VertexAttributeFormat format)
      : attribute(attribute), format(format) {}
  virtual ~AttributeMapBase() = default;

  // By stream, then by offset.
  int CompareTo(const AttributeMapBase& other) const;
  virtual int numComponents() const = 0;
  virtual int elementSize() const = 0;
  virtual void Dispose() {}
  engine::VertexAttributeDescriptor GetVertexAttributeDescriptor() const {
    return {attribute, format, numComponents(), stream};
  }

  engine::VertexAttribute attribute;
  engine::VertexAttributeFormat format;
  int offset = 0;
  int stream = 0;
};

// A channel the file carries; owns the decoder's attribute handle until disposed.
class AttributeMap final : public AttributeMapBase {
 public:
  AttributeMap(engine::VertexAttribute attribute, engine::VertexAttributeFormat format,
               DracoAttribute* dracoAttribute, bool convertSpace);
  ~AttributeMap() override { Dispose(); }
  AttributeMap(const AttributeMap&) = delete;
  AttributeMap& operator=(const AttributeMap&) = delete;

  // The attribute's component count raised until the element fills whole 4-byte
  // units: three 8-bit or 16-bit components become 4, three floats stay 3.
  int numComponents() const override { return _numComponents; }
  int elementSize() const override { return _elementSize; }
  void Dispose() override { Native::ReleaseDracoAttribute(&dracoAttribute); }

  DracoAttribute* dracoAttribute;
  bool convertSpace;

 private:
  // Read while the handle is alive; disposing clears it.
  int _numComponents;
  int _elementSize;
};

// A channel reserved in the layout that no decode step fills.
class CalculatedAttributeMap final : public AttributeMapBase {
 public:
  CalculatedAttributeMap(engine::VertexAttribute attribute, engine::VertexAttributeFormat format,
                         int numComponents, int componentSize)
      : AttributeMapBase(attribute, format),
        m_numComponents(numComponents),
        m_elementSize(numComponents * componentSize) {}

  int numComponents() const override { return m_numComponents; }
  int elementSize() const override { return m_elementSize; }

 private:
  int m_numComponents;
  int m_elementSize;
};

}  // namespace Draco
