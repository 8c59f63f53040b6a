// The resource snapshot from the model's record.
#include "backend/Resources.h"

#include "model/state/GameState.h"

namespace Network {

Resources::Resources(const Data::ResourcesState& snapshot) : json(snapshot.ToJson()) {}

}  // namespace Network
