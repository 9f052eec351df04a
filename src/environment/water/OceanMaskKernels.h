#pragma once

namespace Talvik::Features::Water {

// The compute assets of the ocean: "Talvik/OceanMask" (ThresholdBW, InitSeeds, JFAPass,
// ComputeDistance, GradientToFlow, BlurFlow) and "Talvik/FlowSampler" (SampleWorldXZ), with
// the C++ references of their GLSL kernels. Safe to call more than once.
void RegisterOceanKernels();

inline constexpr const char* OceanMaskComputeName = "Talvik/OceanMask";
inline constexpr const char* FlowSamplerComputeName = "Talvik/FlowSampler";

}  // namespace Talvik::Features::Water
