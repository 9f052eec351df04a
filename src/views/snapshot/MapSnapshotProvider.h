/*
 * Adds only a type name to the shared provider base; its behaviour comes from
 * AbstractProvider<IMapSnapshot>.
 */
#pragma once

#include "src/shared/util/AbstractProvider.h"
#include "src/views/snapshot/IMapSnapshot.h"

namespace Talvik::Features::MapView {

// Publishes the scene's IMapSnapshot.
class MapSnapshotProvider : public Shared::AbstractProvider<IMapSnapshot> {
  TALVIK_TYPE("Talvik.Features.MapView.MapSnapshotProvider")
};

}  // namespace Talvik::Features::MapView
